/*
 * Builds the opening window: a light cyan form with title, logo, version and maker lines at fixed
 * places. The constructor creates the controls first, then fills in the version text, and last has
 * the shared module load its catalogue. Labels go through one helper, so they share colours and
 * differ in font, place and alignment.
 */
#include "welcomeform.h"

#include "module1.h"
#include "platform/apptitle.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/picturebox.h"
#include "settings.h"

#include <QDir>
#include <QLabel>

namespace ionora {

namespace {

// The bytes run blue, green, red: FF, FF, C0 gives red 192, green 255, blue 255. Read as RGB it
// would be light yellow.
constexpr QRgb lightCyan = fromBgr(0xFFFFC0);

} // namespace

WelcomeForm::WelcomeForm(Shell& shell)
    : ChildForm(shell, QStringLiteral("frmWelcome"), QStringLiteral("Welcome"), Frame::NoControlBox,
                Opening::Maximized)
{
    setBackground(this, QColor(lightCyan));

    addLabel(QStringLiteral("Label3"), applicationTitle(), serifFont(24, true, true), 4080, 720,
             6615, 1215, Qt::AlignHCenter | Qt::AlignTop);

    auto* logo = new PictureBox(this);
    logo->setObjectName(QStringLiteral("Picture1"));
    placeTwips(logo, 5640, 2160, 3615, 3015);
    logo->loadPicture(QDir(module().installFolder()).filePath(QStringLiteral("logo.bmp")));
    logo->setAccessibleName(logoName());

    // Created empty; the pointer is kept so the text can be set below.
    QLabel* version = addLabel(QStringLiteral("Label5"), QString(), serifFont(22.5, true, true),
                               5400, 6600, 4455, 495, Qt::AlignHCenter | Qt::AlignTop);
    addLabel(QStringLiteral("Label4"), QString(settings::makerRightsLine),
             serifFont(14.25, true, true), 5160, 7680, 5175, 495, Qt::AlignLeft | Qt::AlignTop);
    addLabel(QStringLiteral("Label1"), QString(settings::makerNameLine),
             serifFont(14.25, true, true), 6000, 9000, 3735, 495, Qt::AlignLeft | Qt::AlignTop);

    version->setText(versionText());
    readTextsOnArrival();
    module().catalogue.LoadCatalogue();
}

// The form is the label's parent and deletes it, so callers must not. Positions are in twips, 1440
// to the inch: a width of 720 is half an inch.
QLabel* WelcomeForm::addLabel(const QString& name, const QString& text, const QFont& font, int left,
                              int top, int width, int height, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setFont(font);
    label->setAlignment(alignment);
    setBackground(label, QColor(lightCyan));
    setTextColour(label, Qt::black);
    placeTwips(label, left, top, width, height);
    return label;
}

} // namespace ionora
