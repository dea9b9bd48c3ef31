/*
 * Shows the fixed directions of the test window as a heading and a text on a white, maximized
 * form. The text is put together once, as a static constant, and the constructor places it in a
 * label; the Exit command closes the form.
 */
#include "testdirectionsform.h"

#include "platform/fonts.h"
#include "platform/geometry.h"

#include <QLabel>

namespace ionora {

namespace {

// Each item is followed by an empty line, the last one included.
QString directionsText()
{
    const QString itemEnd = QStringLiteral("\r\n\r\n");
    return QStringLiteral("1. Select the Format") + itemEnd +
           QStringLiteral("2. Select the Number of Problems") + itemEnd +
           QStringLiteral("3. On paper write either the Formula or Name of the Compount") +
           itemEnd + QStringLiteral("4. Press Show Compound to check your answer.") + itemEnd;
}

// The label belongs to its parent, which deletes it. Position and size are in twips.
QLabel* addLabel(QWidget* parent, const QString& name, const QFont& font, int left, int top,
                 int width, int height)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    setBackground(label, Qt::white);
    placeTwips(label, left, top, width, height);
    return label;
}

} // namespace

const QString TestDirectionsForm::directions = directionsText();

TestDirectionsForm::TestDirectionsForm(Shell& shell)
    : ChildForm(shell, QStringLiteral("Form11"), QStringLiteral("Directions"), Frame::NoControlBox,
                Opening::Maximized)
{
    // White reads the same in either byte order and matches the labels, so their edges do not
    // show.
    setBackground(this, QColor(fromBgr(0xFFFFFF)));

    QLabel* title =
        addLabel(this, QStringLiteral("Label2"), sansFont(18, true), 4920, 960, 2295, 615);
    title->setText(QStringLiteral("Directions"));
    QLabel* text =
        addLabel(this, QStringLiteral("Label1"), sansFont(12, true), 2280, 2160, 9015, 4215);

    addMenuCommand(QStringLiteral("xform11A"), QStringLiteral("Exit"), [this] { closeForm(); });

    text->setText(directions);
    // Comes last, when both labels already hold their texts.
    readTextsOnArrival();
}

} // namespace ionora
