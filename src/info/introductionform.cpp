#include "introductionform.h"

#include "bondingfigures.h"
#include "infolabel.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/picturebox.h"

#include <QLabel>

namespace ionora {

namespace {

// The explanations are single paragraphs that their labels wrap; the line breaks here are those of
// the source alone.
const QString figure1Text = QStringLiteral(
    "In Fig. 1 we see the sodium atom and the chlorine atom both have the same number of "
    "electrons orbiting their nucleus as they have protons in the nucleus. We call these "
    "neutral atoms. They have no electric charge. The red dot indicates the outer most "
    "electrons in the sodium atom. The white dot indicates that the chlorine atom is lacking "
    "in one electron to complete its outer most  shell.");

const QString figure2Text = QStringLiteral(
    "In Fig. 2 the sodium atom has lost one election and has become the sodium ion with a "
    "charge of +1. The chlorine atom has gained one electron and has become the chloride ion "
    "with a charge of -1. The white dot indicates the loss of the electron. The red dot "
    "indicates the gain of the electron");

const QString closingText =
    QStringLiteral("The sodium ion is attracted to the chloride ion and forms sodium chloride. "
                   "The sodium ion forms an ionic bond with the chloride ion.");

// What a screen reader says first of each figure; the full account of the drawing
// follows as its description.
const QString figure1Name =
    QStringLiteral("Figure 1: sodium atom, 2, 8, 1 electrons, beside a chlorine atom, 2, 8, 7 "
                   "electrons");
const QString figure2Name =
    QStringLiteral("Figure 2: the sodium atom has given its outer electron to the chlorine "
                   "atom: sodium ion, 2, 8 electrons, and chloride ion, 2, 8, 8 electrons");

// The two texts a screen reader gets for a figure: a short name and a full description. They
// travel together so that a figure cannot be added without them.
struct FigureTexts {
    QString name;
    QString description;
};

PictureBox* addFigure(QWidget* form, const QString& name, int left, int top, int width, int height,
                      const QPixmap& figure, const FigureTexts& texts)
{
    auto* box = new PictureBox(form);
    box->setObjectName(name);
    box->setFrameShape(QFrame::NoFrame);
    setBackground(box, Qt::white);
    placeTwips(box, left, top, width, height);
    box->setPixmap(figure);
    box->setAccessibleName(texts.name);
    box->setAccessibleDescription(texts.description);
    // Tab reaches each figure, so that a screen reader reads what it shows; a click
    // gives it no focus, and nothing of it changes on screen.
    box->setFocusPolicy(Qt::TabFocus);
    return box;
}

} // namespace

IntroductionForm::IntroductionForm(Shell& shell)
    : ChildForm(shell, QStringLiteral("Form8"), QStringLiteral("Ionic Bonding"),
                Frame::NoControlBox, Opening::Maximized)
{
    const QFont textFont = sansFont(9.75, true);
    setBackground(this, Qt::white);
    addInfoLabel(this, QStringLiteral("Label6"), sansFont(18, true), {5760, 0, 4215, 375},
                 QStringLiteral("Atoms and Ions"));
    addInfoLabel(this, QStringLiteral("Label1"), textFont, {1320, 480, 12135, 975}, figure1Text);
    // The figures are drawn for the screen the window opens on, as sharp as its text.
    const qreal ratio = devicePixelRatioF();
    addFigure(this, QStringLiteral("Picture1"), 5040, 1320, 5415, 3135,
              bonding::paintFigure1(ratio), {figure1Name, bonding::figure1Description()});
    addInfoLabel(this, QStringLiteral("Label4"), sansFont(12, true), {3360, 3000},
                 QStringLiteral("Figure 1"));
    addInfoLabel(this, QStringLiteral("Label2"), textFont, {1200, 4560, 12015, 735}, figure2Text);
    addFigure(this, QStringLiteral("Picture2"), 5280, 5400, 5415, 4095,
              bonding::paintFigure2(ratio), {figure2Name, bonding::figure2Description()});
    addInfoLabel(this, QStringLiteral("Label5"), sansFont(12, true), {3360, 6840},
                 QStringLiteral("Figure 2"));
    addInfoLabel(this, QStringLiteral("Label3"), textFont, {1320, 9600, 11895, 615}, closingText);
    addMenuCommand(QStringLiteral("xForm8"), QStringLiteral("Exit"), [this] { closeForm(); });
    readTextsOnArrival();
}

// Restored from maximized, the window is as large as its layout.
QSize IntroductionForm::sizeHint() const
{
    return controlsExtent(this);
}

} // namespace ionora
