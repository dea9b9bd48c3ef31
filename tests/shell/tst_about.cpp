#include "app/allwindows.h"
#include "installfolder.h"
#include "linkrecorder.h"
#include "platform/appearance.h"
#include "platform/openlink.h"
#include "platform/registryfile.h"
#include "recordingregistry.h"
#include "reportcatcher.h"
#include "shell/aboutform.h"
#include "shell/mainwindow.h"
#include "shell/module1.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "shell/sysinfo.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSysInfo>
#include <QTest>

using namespace ionora;
using ionora::test::InstallFolder;
using ionora::test::RecordingRegistry;
using ionora::test::ReportCatcher;

namespace {

// Tests compare the catcher's whole list with this one text, so a second message would fail them
// as well as a wrong one.
const QString unavailable = QStringLiteral("System Information Is Unavailable At This Time");
// Both keys are written as the recorder reports them, without the root; the registry files below
// put HKEY_LOCAL_MACHINE in front of the same paths.
const QString toolKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString folderKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

// Looks only at the top-level entries of the menu bar, by object name and not by caption. Returns
// null if the command is absent, so callers must check.
QAction* menuCommand(MainWindow* window, const QString& name)
{
    for (QAction* action : window->menuBar()->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

// QMdiSubWindow becomes the parent of the widget it holds, so the frame is one step up. The result
// is null for a form that does not lie directly in a sub-window.
QMdiSubWindow* subWindow(QWidget* form)
{
    return qobject_cast<QMdiSubWindow*>(form->parentWidget());
}

QString activeName(MainWindow* window)
{
    // currentSubWindow() still answers when the application is not the active one, where
    // activeSubWindow() may give null. That keeps the result independent of the desktop's focus.
    QMdiSubWindow* sub = window->mdiArea()->currentSubWindow();
    return sub ? sub->widget()->objectName() : QString();
}

// A stand-in for the system information tool: a script that leaves a file named
// marker beside itself when it runs.
void writeTool(const QString& path, const QString& marker)
{
    QFile file(path);
    // A failed QVERIFY returns from this helper only; the failure is recorded, but the calling
    // test carries on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The single quotes let the marker's path contain spaces. A path with a single quote in it
    // would end the shell string early.
    file.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
    file.close();
    // The execute bit is added to the permissions the file already has; without it the script
    // could not be started as a program.
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
}

// The cases that start a tool write it as a shell script, and the button's registry is
// registry.reg only where the system has no registry of its own; on Windows the
// system's registry is tested in test_windowsplatform.
bool toolsAreScripts()
{
    return QSysInfo::kernelType() != QLatin1String("winnt");
}

// Every label of the box as "name: text", to see that nothing changed.
QStringList labelTexts(const QWidget* form)
{
    // findChildren() searches at every depth and keeps a stable order while the children stay the
    // same, so two lists taken at different times can be compared directly.
    QStringList texts;
    for (const QLabel* label : form->findChildren<QLabel*>())
        texts.append(label->objectName() + QStringLiteral(": ") + label->text());
    return texts;
}

// Puts the format's first line and a blank line before the body. Encoding as UTF-8 keeps folder
// names with accented letters intact.
QByteArray registryFile(const QString& body)
{
    return (QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n") + body).toUtf8();
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each row of those with a
// _data function, so no row sees files or windows left by another.
class AboutTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first init() creates a window, so every window is built with the same
    // appearance.
    void initTestCase() { setUpAppearance(); }
    void init();
    void cleanup();

    void showsTitleVersionAndMaker();
    void layout_data();
    void layout();
    void frameAndSize();
    void takesTurnsWithWelcome();
    void aboutWhileOpenDoesNothing();
    void okBringsWelcomeBack_data();
    void okBringsWelcomeBack();
    void enterOnSystemInfoPressesIt();
    void catalogueRemovedWhileOpenEnds();
    void linkOpensItsText();

    void startSysInfo_data();
    void startSysInfo();
    void systemInfoButton_data();
    void systemInfoButton();

private:
    AboutForm* openAbout();

    std::unique_ptr<InstallFolder> m_folder;
    std::unique_ptr<ReportCatcher> m_catcher;
    std::unique_ptr<Startup> m_startup;
    // Borrowed from m_startup and fetched again in each init(). It must not be used once cleanup()
    // has reset m_startup.
    MainWindow* m_main = nullptr;
};

// Builds the fixtures in order of need: the folder before the program that reads it, and the
// catcher before start(), so that reports made while starting are collected too.
void AboutTest::init()
{
    m_folder = std::make_unique<InstallFolder>();
    // Must be written before start(), so that the program finds the file already in its folder.
    m_folder->write("agree.dat", "yes\r\n");
    m_catcher = std::make_unique<ReportCatcher>();
    m_startup = std::make_unique<Startup>(m_folder->path(), allWindows());
    QVERIFY(m_startup->start());
    m_main = m_startup->mainWindow();
    QVERIFY(m_main);
}

// Takes the fixtures down in the reverse order of init(), so the program goes while its folder and
// the catcher still exist.
void AboutTest::cleanup()
{
    m_startup.reset();
    // Objects handed to deleteLater() normally wait for an event loop. Sending these events here
    // destroys them now, before the catcher and the folder go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_catcher.reset();
    m_folder.reset();
}

// Opens the box the way a user does, through the menu command. Returns null if the command is
// missing or no AboutForm is found afterwards, so each test checks the result first.
AboutForm* AboutTest::openAbout()
{
    QAction* about = menuCommand(m_main, "mnuabout");
    if (!about)
        return nullptr;
    about->trigger();
    return qobject_cast<AboutForm*>(m_main->findChild("frmAbout"));
}

void AboutTest::showsTitleVersionAndMaker()
{
    AboutForm* about = openAbout();
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("About Ionora"));
    QCOMPARE(about->findChild<QLabel*>("lblTitle")->text(), QStringLiteral("Ionora"));
    QCOMPARE(about->findChild<QLabel*>("lblVersion")->text(), QStringLiteral("Version 3.0.0"));
    // Expected text: the rights line, an empty line, the company in capitals, the street and the
    // city line, separated by CR LF. The parts come from the settings, so a changed setting needs
    // no change here.
    QCOMPARE(about->findChild<QLabel*>("lblDescription")->text(),
             QString(settings::makerRightsLine) + "\r\n\r\n" +
                 QString(settings::makerCompany).toUpper() + "\r\n" + settings::makerStreet +
                 "\r\n" + settings::makerCityLine);
    QCOMPARE(about->findChild<QLabel*>("lblDisclaimer")->text(),
             QString(settings::distributionNotice));
    QCOMPARE(about->findChild<QLabel*>("lblLink")->text(), QString(settings::makerWebAddress));
    QCOMPARE(about->findChild<QPushButton*>("cmdOK")->text(), QStringLiteral("OK"));
    QPushButton* sysInfo = about->findChild<QPushButton*>("cmdSysInfo");
    // The ampersand is part of the stored text: it underlines the S and gives the button the Alt+S
    // shortcut checked next.
    QCOMPARE(sysInfo->text(), QStringLiteral("&System Info..."));
    QCOMPARE(sysInfo->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));

    // The logo is the program's own, drawn at its small size.
    const QLabel* icon = about->findChild<QLabel*>("picIcon");
    QCOMPARE(icon->pixmap().size(), QSize(83, 71));
    // The label has exactly the picture's size, so the logo is neither cropped nor surrounded by a
    // margin.
    QCOMPARE(icon->size(), QSize(83, 71));
    QCOMPARE(icon->palette().color(QPalette::Window), QColor(192, 192, 192));
    QVERIFY(icon->autoFillBackground());
    const QImage generated(InstallFolder::generatedFolder() + "/logosmall.bmp");
    // A missing or unreadable file gives a null image; checking here reports that plainly instead
    // of as a picture mismatch.
    QVERIFY(!generated.isNull());
    // QImage's comparison also looks at the format, so both sides are brought to RGB32 and only
    // the pixels' colours decide.
    QCOMPARE(icon->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
             generated.convertToFormat(QImage::Format_RGB32));
}

// Place and size of every control, in pixels (twips / 15).
void AboutTest::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    QTest::addRow("picIcon") << "picIcon" << QRect(8, 16, 83, 71);
    QTest::addRow("lblTitle") << "lblTitle" << QRect(110, 16, 209, 32);
    QTest::addRow("lblVersion") << "lblVersion" << QRect(110, 52, 273, 15);
    QTest::addRow("lblDescription") << "lblDescription" << QRect(110, 75, 193, 70);
    // The two lines overlap: this one covers pixel rows 184 and 185, the next only row 184. Both
    // end at column 376, since 16 + 361 and 15 + 362 are both 377.
    QTest::addRow("Line1(0)") << "Line1(0)" << QRect(16, 184, 361, 2);
    QTest::addRow("Line1(1)") << "Line1(1)" << QRect(15, 184, 362, 1);
    QTest::addRow("lblDisclaimer") << "lblDisclaimer" << QRect(17, 192, 258, 55);
    QTest::addRow("cmdOK") << "cmdOK" << QRect(283, 192, 97, 23);
    QTest::addRow("cmdSysInfo") << "cmdSysInfo" << QRect(284, 221, 96, 23);
}

void AboutTest::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    AboutForm* about = openAbout();
    QVERIFY(about);
    // Searching for a plain QWidget lets one test serve labels, buttons and lines alike. The
    // geometry is relative to the control's parent.
    QWidget* control = about->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
}

void AboutTest::frameAndSize()
{
    AboutForm* about = openAbout();
    QVERIFY(about);
    QCOMPARE(about->size(), QSize(391, 275));
    QMdiSubWindow* sub = subWindow(about);
    QVERIFY(!sub->isMaximized());
    // Equal minimum and maximum sizes mean that the user cannot resize the frame.
    QCOMPARE(sub->minimumSize(), sub->maximumSize());
    const Qt::WindowFlags flags = sub->windowFlags();
    QVERIFY(flags & Qt::WindowTitleHint);
    // On failure the hint is printed as a hexadecimal number, for example 2000 for
    // WindowSystemMenuHint, which tells which of the four was set.
    for (Qt::WindowType hint : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
        QVERIFY2(!(flags & hint), qPrintable(QString::number(hint, 16)));

    // The separator is etched: white below, grey on top of it.
    const QWidget* white = about->findChild<QWidget*>("Line1(0)");
    const QWidget* grey = about->findChild<QWidget*>("Line1(1)");
    QCOMPARE(white->palette().color(QPalette::Window), QColor(255, 255, 255));
    QCOMPARE(grey->palette().color(QPalette::Window), QColor(128, 128, 128));
    // The palettes alone do not show which line lies on top, so the box is drawn and read back.
    // Column 200 crosses both lines: row 184 must be grey, row 185 white.
    const QImage picture = about->grab().toImage();
    QCOMPARE(picture.pixelColor(200, 184), QColor(128, 128, 128));
    QCOMPARE(picture.pixelColor(200, 185), QColor(255, 255, 255));

    // The link keeps the window's background.
    const QLabel* link = about->findChild<QLabel*>("lblLink");
    QCOMPARE(link->pos(), QPoint(104, 160));
    // Without a fill of its own the label lets the form's background show through.
    QVERIFY(!link->autoFillBackground());
}

void AboutTest::takesTurnsWithWelcome()
{
    // Checked first, so that its absence after the box opens is known to be a change.
    QVERIFY(m_main->findChild("frmWelcome"));
    AboutForm* about = openAbout();
    QVERIFY(about);
    QCOMPARE(m_main->findChild("frmWelcome"), nullptr);
    // The count also catches an empty sub-window left behind after its form has gone.
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);
    QCOMPARE(activeName(m_main), QStringLiteral("frmAbout"));
    // The box has no menu of its own: the main menu stays.
    QCOMPARE(m_main->menuBar()->actions(), m_main->mainMenuCommands());
}

void AboutTest::aboutWhileOpenDoesNothing()
{
    QPointer<AboutForm> about = openAbout();
    QVERIFY(about);
    // The marked text tells a box left alone from one that was loaded again, which would show the
    // version once more.
    about->findChild<QLabel*>("lblVersion")->setText("marked");
    const QPoint place = subWindow(about)->pos();

    QAction* command = menuCommand(m_main, "mnuabout");
    QVERIFY(command);
    command->trigger();
    // The same object must still be there, not a new box under the same name.
    QCOMPARE(m_main->findChild("frmAbout"), about.data());
    QCOMPARE(about->findChild<QLabel*>("lblVersion")->text(), QStringLiteral("marked"));
    QCOMPARE(subWindow(about)->pos(), place);
    QCOMPARE(m_main->findChild("frmWelcome"), nullptr);
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);
}

void AboutTest::okBringsWelcomeBack_data()
{
    QTest::addColumn<int>("key"); // 0: a click on "OK"

    QTest::addRow("click") << 0;
    QTest::addRow("Enter") << int(Qt::Key_Enter);
    QTest::addRow("Return") << int(Qt::Key_Return);
    QTest::addRow("Escape") << int(Qt::Key_Escape);
}

void AboutTest::okBringsWelcomeBack()
{
    QFETCH(int, key);

    // The QPointer turns null when the form is destroyed, which lets the test see that the box is
    // deleted and not merely hidden.
    QPointer<AboutForm> about = openAbout();
    QVERIFY(about);
    // The catalogue changes while the box is open; the welcome screen's load reads it.
    m_folder->write("productsA.dat", "1151,\"changed name\"\r\n");

    QPushButton* ok = about->findChild<QPushButton*>("cmdOK");
    if (key == 0) {
        QTest::mouseClick(ok, Qt::LeftButton);
    } else {
        // The key goes where the keyboard is: the box hands its focus to "OK".
        m_main->activateWindow();
        // Activating a window is asynchronous, so the test waits until the focus is inside the
        // box; a key sent earlier might have no receiver.
        QTRY_VERIFY(about->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    }

    // The main window must no longer list the box right after the click or key, while the object
    // itself may be deleted later by the event loop. Hence the plain check here and the polling
    // one next.
    QCOMPARE(m_main->findChild("frmAbout"), nullptr);
    QTRY_VERIFY(about.isNull());
    QVERIFY(m_main->findChild("frmWelcome"));
    QCOMPARE(activeName(m_main), QStringLiteral("frmWelcome"));
    QVERIFY(m_main->mdiArea()->currentSubWindow()->isMaximized());
    const Catalogue& catalogue = m_startup->module().catalogue;
    QCOMPARE(catalogue.ProductCount, 2);
    // The new name was written after the box opened, so finding it proves that the catalogue was
    // read again on the way back to the welcome screen.
    QCOMPARE(catalogue.FindProductName("1151"), QStringLiteral("changed name"));
    QVERIFY(m_catcher->messages.isEmpty());
}

void AboutTest::enterOnSystemInfoPressesIt()
{
    // With no registry file, pressing the button must end in the message, which makes the key
    // press visible without starting a tool.
    m_folder->remove("registry.reg");
    AboutForm* about = openAbout();
    QVERIFY(about);
    QPushButton* sysInfo = about->findChild<QPushButton*>("cmdSysInfo");
    m_main->activateWindow();
    sysInfo->setFocus();
    // Return must reach this button and not "OK", so the key is sent only when the focus has
    // really arrived.
    QTRY_COMPARE(QApplication::focusWidget(), sysInfo);
    QTest::keyClick(sysInfo, Qt::Key_Return);
    // No registry file in the install folder: the message, and the box stays.
    QCOMPARE(m_catcher->messages, QStringList{unavailable});
    QCOMPARE(m_main->findChild("frmAbout"), about);
    QCOMPARE(m_main->findChild("frmWelcome"), nullptr);
}

void AboutTest::catalogueRemovedWhileOpenEnds()
{
    AboutForm* about = openAbout();
    QVERIFY(about);
    // Removed after a successful start, so only the reload set off by "OK" can notice that the
    // file is gone.
    m_folder->remove("elementsB.txt");
    QTest::mouseClick(about->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    // Tested before it is dereferenced on the next line, since it holds nothing when no error
    // occurred.
    QVERIFY(m_catcher->runtimeError);
    QVERIFY(m_catcher->runtimeError->file().endsWith("elementsB.txt"));
    QCOMPARE(m_catcher->endStatus, 1);
}

void AboutTest::linkOpensItsText()
{
    // Must exist before the first click, so that the link is recorded.
    test::LinkRecorder browser;
    AboutForm* about = openAbout();
    QVERIFY(about);
    QLabel* link = about->findChild<QLabel*>("lblLink");
    QVERIFY(isLinkLabel(link));
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(link->font().underline());
    // The label is as large as its text needs, so the clickable area does not reach into the empty
    // space beside it.
    QCOMPARE(link->size(), link->sizeHint());

    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(browser.opened(), QStringList{QString(settings::makerWebAddress)});

    // What it opens is what it shows at the time.
    setLinkText(link, QStringLiteral("https://www.example.org/other"));
    QTest::mouseClick(link, Qt::LeftButton);
    // The recorder keeps adding to its list, so the first address is expected again in front of
    // the second.
    QCOMPARE(browser.opened(), (QStringList{QString(settings::makerWebAddress),
                                            QStringLiteral("https://www.example.org/other")}));
    QCOMPARE(m_main->findChild("frmAbout"), about);
    QVERIFY(m_catcher->messages.isEmpty());
}

// StartSysInfo over a registry file written in a temporary install folder. In the
// file, %TOOL% stands for a script that marks "first" when it runs, %FOLDER% for the
// folder that holds MSINFO32.EXE (a script that marks "second") when the row asks
// for it, and %EMPTY% for a folder without it.
void AboutTest::startSysInfo_data()
{
    QTest::addColumn<QString>("registry"); // empty: no registry file at all
    QTest::addColumn<bool>("folderHoldsTool");
    QTest::addColumn<QString>("ran");         // marker left by the tool started, if any
    QTest::addColumn<QStringList>("lookups"); // the keys asked for, in order

    // The value is filled in by arg(), which replaces %1 only; %TOOL% and the other marks pass
    // through and are replaced later in startSysInfo().
    const QString path = QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared "
                                        "Tools\\MSINFO]\r\n\"PATH\"=%1\r\n");
    const QString folder = QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools "
                                          "Location]\r\n\"MSINFO\"=%1\r\n");
    const QString toolPath = path.arg("\"%TOOL%\"");
    const QString toolFolder = folder.arg("\"%FOLDER%\"");
    // The rule the rows spell out: a tool path that can be read settles the outcome, even if it is
    // useless, and the folder key is not asked for. Only when that read fails are both keys asked
    // for, in this order.
    const QStringList both{toolKey, folderKey};
    const QStringList first{toolKey};

    QTest::addRow("tool path starts, folder not read")
        << toolPath + toolFolder << true << "first" << first;
    QTest::addRow("tool path names nothing: message, folder not read")
        << path.arg("\"%FOLDER%/missing\"") + toolFolder << true << "" << first;
    QTest::addRow("tool path names a folder: message, folder not read")
        << path.arg("\"%FOLDER%\"") + toolFolder << true << "" << first;
    QTest::addRow("tool path empty: message, folder not read")
        << path.arg("\"\"") + toolFolder << true << "" << first;
    QTest::addRow("tool path a number: message, folder not read")
        << path.arg("dword:00000001") + toolFolder << true << "" << first;
    // hex(2) is the registry's expandable string type, a different type from the quoted strings of
    // the other rows. The value counts as found, so the folder is not tried.
    QTest::addRow("tool path of another type: message, folder not read")
        << path.arg("hex(2):2f,62,69,6e,00") + toolFolder << true << "" << first;
    // hex(1) gives a plain string as raw bytes, here without the closing zero byte that the row
    // above has.
    QTest::addRow("tool path without NUL: message, folder not read")
        << path.arg("hex(1):2f,62,69,6e") + toolFolder << true << "" << first;
    // With its closing zero this value takes 1025 bytes. Unlike an unusable path, it counts as a
    // failed read, so the search goes on to the folder.
    QTest::addRow("tool path of 1024 characters: the folder's tool")
        << path.arg('"' + QString(1024, 'x') + '"') + toolFolder << true << "second" << both;
    // The closing quote is missing. The broken line loses only its own value: the folder entry
    // after it must still be read.
    QTest::addRow("tool path malformed: the folder's tool")
        << path.arg("\"%TOOL%") + toolFolder << true << "second" << both;
    QTest::addRow("only the folder, with the tool") << toolFolder << true << "second" << both;
    // The folder exists but MSINFO32.EXE is not written into it, so both keys are asked for and
    // the message follows.
    QTest::addRow("only the folder, without the tool") << toolFolder << false << "" << both;
    QTest::addRow("folder elsewhere, without the tool")
        << folder.arg("\"%EMPTY%\"") << true << "" << both;
    QTest::addRow("folder without NUL") << folder.arg("hex(1):2f") << true << "" << both;
    // The root key is present but neither subkey is, so both lookups fail.
    QTest::addRow("neither value")
        << QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n") << true << "" << both;
    // The key's closing bracket is missing, so the well-formed value below it must not be found
    // either.
    QTest::addRow("malformed file")
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO\r\n\"PATH\"=\"%TOOL%\""
        << true << "" << both;
    // A null string, which startSysInfo() recognises with isNull() and then writes no file.
    QTest::addRow("no file") << QString() << true << "" << both;
}

void AboutTest::startSysInfo()
{
    QFETCH(QString, registry);
    QFETCH(bool, folderHoldsTool);
    QFETCH(QString, ran);
    QFETCH(QStringList, lookups);
    if (!toolsAreScripts())
        QSKIP("the tools started here are shell scripts");

    // The tools lie in a folder whose name is not all ASCII, as a school's folders may
    // be named: the path read from the registry keeps its letters.
    const QString tools = m_folder->filePath(QStringLiteral("outils-caf\u00e9"));
    const QString empty = m_folder->filePath("empty");
    QVERIFY(QDir().mkpath(tools) && QDir().mkpath(empty));
    writeTool(tools + "/first-tool", m_folder->filePath("first"));
    if (folderHoldsTool)
        writeTool(tools + "/MSINFO32.EXE", m_folder->filePath("second"));
    m_folder->remove("registry.reg");
    if (!registry.isNull()) {
        m_folder->write("registry.reg", registryFile(QString(registry)
                                                         .replace("%TOOL%", tools + "/first-tool")
                                                         .replace("%FOLDER%", tools)
                                                         .replace("%EMPTY%", empty)));
    }

    RegistryFile file = RegistryFile::load(m_folder->filePath("registry.reg"));
    RecordingRegistry recorder(file);
    StartSysInfo(recorder, m_main);

    QCOMPARE(recorder.keysAsked, lookups);
    QCOMPARE(recorder.openKeys, 0);
    if (ran.isEmpty()) {
        QCOMPARE(m_catcher->messages, QStringList{unavailable});
    } else {
        QVERIFY(m_catcher->messages.isEmpty());
        QTRY_VERIFY(QFile::exists(m_folder->filePath(ran)));
    }
    QVERIFY(!m_catcher->runtimeError);
    QVERIFY(!m_catcher->endStatus);
}

// The button reads registry.reg in the install folder and leaves the box as it was.
void AboutTest::systemInfoButton_data()
{
    QTest::addColumn<bool>("toolNamed");

    QTest::addRow("tool named") << true;
    QTest::addRow("nothing named") << false;
}

void AboutTest::systemInfoButton()
{
    QFETCH(bool, toolNamed);
    if (!toolsAreScripts())
        QSKIP("the tool started here is a shell script named in registry.reg");

    writeTool(m_folder->filePath("tool"), m_folder->filePath("ran"));
    m_folder->remove("registry.reg");
    if (toolNamed) {
        m_folder->write("registry.reg",
                        registryFile("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared "
                                     "Tools\\MSINFO]\r\n\"PATH\"=\"" +
                                     m_folder->filePath("tool") + "\"\r\n"));
    }
    AboutForm* about = openAbout();
    QVERIFY(about);
    QCOMPARE(about->registryPath(), m_folder->filePath("registry.reg"));
    const QStringList before = labelTexts(about);

    QTest::mouseClick(about->findChild<QPushButton*>("cmdSysInfo"), Qt::LeftButton);

    if (toolNamed) {
        QTRY_VERIFY(QFile::exists(m_folder->filePath("ran")));
        QVERIFY(m_catcher->messages.isEmpty());
    } else {
        QCOMPARE(m_catcher->messages, QStringList{unavailable});
    }
    QCOMPARE(m_main->findChild("frmAbout"), about);
    QCOMPARE(labelTexts(about), before);
    QCOMPARE(m_main->findChild("frmWelcome"), nullptr);
    QVERIFY(!m_catcher->endStatus);
}

// Supplies a main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AboutTest)
#include "tst_about.moc"
