/*
 * Builds the about box and handles its way back to the welcome screen. The constructor does most
 * of the work: it lays out the controls through addLabel, addButton and addLine from twip
 * coordinates, then closes the welcome window and fills in the texts. From then on the window
 * reacts to input: "OK", Enter or Escape closes it and reopens the welcome screen, while the other
 * button starts the system information tool on a registry backend made for that click.
 */
#include "aboutform.h"

#include "module1.h"
#include "platform/apptitle.h"
#include "platform/errorguard.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/openlink.h"
#include "platform/picturetwin.h"
#include "platform/systemregistry.h"
#include "settings.h"
#include "shell.h"
#include "sysinfo.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace ionora {

namespace {

// Written in BGR order, but the three bytes of each value are equal, so the conversion leaves the
// shades unchanged.
constexpr QRgb lightGrey = fromBgr(0xC0C0C0);
constexpr QRgb white = fromBgr(0xFFFFFF);
constexpr QRgb grey = fromBgr(0x808080);

QString makerBlock()
{
    // The empty second entry leaves a blank line between the rights line and the company name:
    // five entries joined by four line breaks.
    return QStringList{QString(settings::makerRightsLine), QString(),
                       QString(settings::makerCompany).toUpper(), QString(settings::makerStreet),
                       QString(settings::makerCityLine)}
        .join(QStringLiteral("\r\n"));
}

// The compiled-in logo; on a screen of a higher scale, its twin drawn at twice the
// resolution, shown at the same size. Both are built into the program, so the box
// cannot fail on them.
QPixmap aboutLogo(qreal devicePixelRatio)
{
    const QString logo = QStringLiteral(":/about/logosmall.bmp");
    if (devicePixelRatio <= 1)
        return QPixmap(logo);
    // Any scale above 1 takes the twin, 1.25 as well as 2. The ratio set is 2 whatever the
    // screen's, because it describes how the twin was drawn.
    QPixmap twin(doubleResolutionTwin(logo));
    twin.setDevicePixelRatio(2);
    return twin;
}

} // namespace

AboutForm::AboutForm(Shell& shell)
    : ChildForm(shell, QStringLiteral("frmAbout"), QString(), Frame::FixedDialog, Opening::Normal)
{
    setFixedSize(twipsSize(5865, 4125));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(aboutLogo(devicePixelRatioF()));
    icon->setAccessibleName(logoName());
    setBackground(icon, QColor(lightGrey));
    icon->move(twips(120), twips(240));
    // Measured in device-independent units: a twin 200 pixels wide at ratio 2 makes the label 100
    // wide, as the plain logo would.
    icon->resize(icon->pixmap().deviceIndependentSize().toSize());

    QLabel* title = addLabel(QStringLiteral("lblTitle"), QString(), 1650, 240, 3135, 480);
    title->setFont(sansFont(12, true));
    QLabel* version = addLabel(QStringLiteral("lblVersion"), QString(), 1650, 780, 4095, 225);
    QLabel* description =
        addLabel(QStringLiteral("lblDescription"), QString(), 1650, 1125, 2895, 1050);
    // The etched separator: a grey line over the upper half of a white one.
    addLine(QStringLiteral("Line1(0)"), QColor(white), 240, 5657, 2760, 2);
    // Created after the white line because later siblings stack above earlier ones; in the other
    // order the two-pixel white line would hide most of this one.
    addLine(QStringLiteral("Line1(1)"), QColor(grey), 225, 5657, 2760, 1);

    QLabel* disclaimer = addLabel(QStringLiteral("lblDisclaimer"), QString(), 255, 2880, 3870, 825);
    disclaimer->setWordWrap(true);

    m_ok = addButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), 4245, 2880, 1467, 345);
    // Outside a QDialog this does not make Enter press the button from elsewhere; keyPressEvent
    // does that.
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, guarded([this] { cmdOK_Click(); }));
    QPushButton* sysInfo = addButton(QStringLiteral("cmdSysInfo"),
                                     QStringLiteral("&System Info..."), 4260, 3315, 1452, 345);
    connect(sysInfo, &QPushButton::clicked, this, guarded([this] { cmdSysInfo_Click(); }));
    // Whoever activates the box lands on "OK". The link comes after the buttons, so
    // that Tab reaches it last.
    setFocusProxy(m_ok);
    auto* link = new QLabel(this);
    link->setObjectName(QStringLiteral("lblLink"));
    link->move(twips(1560), twips(2400));

    // The load.
    shell.closeChild(QStringLiteral("frmWelcome"));
    version->setText(versionText());
    title->setText(applicationTitle());
    setWindowTitle(QStringLiteral("About ") + applicationTitle());
    description->setText(makerBlock());
    disclaimer->setText(QString(settings::distributionNotice));
    makeLinkLabel(link, QString(settings::makerWebAddress), LinkBackground::AsLaidOut);
    setLinkTopic(link, QString(settings::makerCompany) + QStringLiteral(" on the web"));
    // Must follow the texts above: it stores a copy of them for screen readers, so a text set
    // later would not be read out.
    readTextsOnArrival();
}

QString AboutForm::registryPath() const
{
    return QDir(module().installFolder()).filePath(QStringLiteral("registry.reg"));
}

QLabel* AboutForm::addLabel(const QString& name, const QString& text, int left, int top, int width,
                            int height)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(label, Qt::black);
    placeTwips(label, left, top, width, height);
    return label;
}

QPushButton* AboutForm::addButton(const QString& name, const QString& caption, int left, int top,
                                  int width, int height)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // A button with the focus is pressed by Enter, as "OK" is from anywhere else.
    button->setAutoDefault(true);
    placeTwips(button, left, top, width, height);
    return button;
}

void AboutForm::addLine(const QString& name, const QColor& colour, int x1, int x2, int y, int width)
{
    auto* line = new QWidget(this);
    line->setObjectName(name);
    setBackground(line, colour);
    // The y and both ends are in twips, but the thickness is in pixels. Converting the ends
    // separately makes lines with the same x2 finish at the same pixel.
    line->setGeometry(twips(x1), twips(y), twips(x2) - twips(x1), width);
}

void AboutForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        m_ok->click();
        return;
    default:
        ChildForm::keyPressEvent(event);
    }
}

void AboutForm::cmdOK_Click()
{
    // Taken before closeForm() so that nothing after the close goes through this form.
    Shell& owner = shell();
    closeForm();
    owner.openChild(QStringLiteral("frmWelcome"));
}

void AboutForm::cmdSysInfo_Click()
{
    // Owned here for the length of the call; StartSysInfo gets a reference that ends with this
    // function.
    const std::unique_ptr<RegistryBackend> registry = systemRegistry(module().installFolder());
    StartSysInfo(*registry, this);
}

} // namespace ionora
