#include "installfolder.h"
#include "platform/appearance.h"
#include "reportcatcher.h"
#include "shell/childform.h"
#include "shell/mainwindow.h"
#include "shell/module1.h"
#include "shell/startup.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

using namespace ionora;
using ionora::test::InstallFolder;
using ionora::test::ReportCatcher;

namespace {

int probeLoads = 0;

// A child window with a menu of its own, standing in for the activity windows.
class ProbeForm : public ChildForm {
public:
    explicit ProbeForm(Shell& shell)
        : ChildForm(shell, QStringLiteral("Form7"), QStringLiteral("Probe"), Frame::NoControlBox,
                    Opening::Maximized)
    {
        ++probeLoads;
        addMenuCommand(QStringLiteral("xform11"), QStringLiteral("Help"), [] {});
        addMenuCommand(QStringLiteral("xForm7"), QStringLiteral("Exit"), [this] { closeForm(); });
    }
};

// A child window whose load fails.
class BrokenForm : public ChildForm {
public:
    explicit BrokenForm(Shell& shell)
        : ChildForm(shell, QStringLiteral("Form1"), QStringLiteral("Broken"), Frame::NoControlBox,
                    Opening::Maximized)
    {
        throw RuntimeError(QStringLiteral("File not found"), QStringLiteral("elements.dat"));
    }
};

WindowRegistry probeWindows()
{
    WindowRegistry registry;
    registerShellWindows(registry);
    registry.add(QStringLiteral("Form7"), [](Shell& shell) { return new ProbeForm(shell); });
    registry.add(QStringLiteral("Form1"), [](Shell& shell) { return new BrokenForm(shell); });
    return registry;
}

QStringList names(const QList<QAction*>& actions)
{
    QStringList list;
    for (const QAction* action : actions)
        list << action->objectName();
    return list;
}

QAction* menuCommand(MainWindow* window, const QString& name)
{
    for (QAction* action : window->menuBar()->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

QString activeName(MainWindow* window)
{
    QMdiSubWindow* sub = window->mdiArea()->currentSubWindow();
    return sub ? sub->widget()->objectName() : QString();
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpAppearance(); }
    void init();
    void cleanup();

    void startsWithWelcome();
    void mainMenuInOrder();
    void welcomeScreen();
    void openingTwiceDoesNothing();
    void childMenuReplacesMainMenu();
    void closingDestroysAndReopeningLoadsAfresh();
    void welcomeReloadsCatalogue();
    void exitEndsAtOnce();
    void failingLoadEndsProgram();
    void missingProductsEndsStart_data();
    void missingProductsEndsStart();
    void brokenCatalogueSaysWhere_data();
    void brokenCatalogueSaysWhere();

private:
    std::unique_ptr<InstallFolder> m_folder;
    std::unique_ptr<ReportCatcher> m_catcher;
    std::unique_ptr<Startup> m_startup;
    MainWindow* m_main = nullptr;
};

void MainWindowTest::init()
{
    probeLoads = 0;
    m_folder = std::make_unique<InstallFolder>();
    m_folder->write("agree.dat", "yes\r\n");
    m_catcher = std::make_unique<ReportCatcher>();
    m_startup = std::make_unique<Startup>(m_folder->path(), probeWindows());
    QVERIFY(m_startup->start());
    m_main = m_startup->mainWindow();
    QVERIFY(m_main);
}

void MainWindowTest::cleanup()
{
    m_startup.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
            std::none_of(QApplication::topLevelWidgets().cbegin(),
                         QApplication::topLevelWidgets().cend(),
                         [](QWidget* w) { return w->isVisible(); }));
    m_catcher.reset();
    m_folder.reset();
}

void MainWindowTest::startsWithWelcome()
{
    QCOMPARE(m_main->objectName(), QStringLiteral("MDIForm1"));
    // A maximized child adds its own caption in brackets, as MDI frames do.
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Ionora - [Welcome]"));
    QVERIFY(m_main->isMaximized());
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);
    QCOMPARE(activeName(m_main), QStringLiteral("frmWelcome"));
    QVERIFY(m_main->mdiArea()->currentSubWindow()->isMaximized());
    QCOMPARE(m_main->menuBar()->actions(), m_main->mainMenuCommands());
}

void MainWindowTest::mainMenuInOrder()
{
    const QList<QAction*> actions = m_main->menuBar()->actions();
    QCOMPARE(names(actions),
             (QStringList{"mnuHelp", "xform8", "xform3", "xform2", "xform7", "mnuStart",
                          "mnuResources", "gmake", "mnuabout", "mnuExit"}));
    QStringList captions;
    for (const QAction* action : actions)
        captions << action->text();
    QCOMPARE(captions,
             (QStringList{"Help", "Introduction", "Cation-Anions", "Cation-Radicals", "Test",
                          "Periodic Table", "Resources", "Make File", "About", "Exit"}));
    for (const QAction* action : actions) {
        QVERIFY(action->menu() == nullptr);
        QVERIFY(action->shortcut().isEmpty());
        QVERIFY(!action->text().contains('&'));
    }
    QAction* makeFile = menuCommand(m_main, "gmake");
    QVERIFY(!makeFile->isVisible());
    QVERIFY(!makeFile->isEnabled());
    makeFile->trigger();
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);
}

void MainWindowTest::welcomeScreen()
{
    ChildForm* welcome = m_main->findChild("frmWelcome");
    QVERIFY(welcome);
    QCOMPARE(welcome->windowTitle(), QStringLiteral("Welcome"));
    QCOMPARE(welcome->findChild<QLabel*>("Label5")->text(), QStringLiteral("Version 3.0.0"));
    QCOMPARE(welcome->findChild<QLabel*>("Label3")->text(), QStringLiteral("Ionora"));
    QCOMPARE(welcome->palette().color(QPalette::Window), QColor(192, 255, 255));
    const QLabel* title = welcome->findChild<QLabel*>("Label3");
    QCOMPARE(title->font().pointSize(), 24);
    QVERIFY(title->font().bold() && title->font().italic());
    QCOMPARE(title->geometry(), QRect(272, 48, 441, 81));
    const QLabel* logo = welcome->findChild<QLabel*>("Picture1");
    QCOMPARE(logo->pixmap().size(), QSize(239, 203));
    QVERIFY(!(m_main->mdiArea()->currentSubWindow()->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(m_main->mdiArea()->currentSubWindow()->windowFlags() & Qt::WindowMinimizeButtonHint));
    // The catalogue was loaded by the welcome screen.
    QCOMPARE(m_startup->module().catalogue.ProductCount, 450);
    QVERIFY(!m_startup->module().catalogue.CationCode[23].isEmpty());
}

void MainWindowTest::openingTwiceDoesNothing()
{
    menuCommand(m_main, "xform7")->trigger();
    QCOMPARE(probeLoads, 1);
    QPointer<ChildForm> probe = m_main->findChild("Form7");
    QVERIFY(probe);
    QCOMPARE(activeName(m_main), QStringLiteral("Form7"));

    // Another child in front; opening the open window again neither loads it nor
    // brings it forward.
    m_main->mdiArea()->setActiveSubWindow(
        qobject_cast<QMdiSubWindow*>(m_main->findChild("frmWelcome")->parentWidget()));
    QCOMPARE(activeName(m_main), QStringLiteral("frmWelcome"));
    m_main->openChild("Form7");
    QCOMPARE(probeLoads, 1);
    QCOMPARE(m_main->findChild("Form7"), probe.data());
    QCOMPARE(activeName(m_main), QStringLiteral("frmWelcome"));
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 2);
}

void MainWindowTest::childMenuReplacesMainMenu()
{
    menuCommand(m_main, "xform7")->trigger();
    QCOMPARE(names(m_main->menuBar()->actions()), (QStringList{"xform11", "xForm7"}));

    m_main->mdiArea()->setActiveSubWindow(
        qobject_cast<QMdiSubWindow*>(m_main->findChild("frmWelcome")->parentWidget()));
    QCOMPARE(m_main->menuBar()->actions(), m_main->mainMenuCommands());

    m_main->mdiArea()->setActiveSubWindow(
        qobject_cast<QMdiSubWindow*>(m_main->findChild("Form7")->parentWidget()));
    QCOMPARE(names(m_main->menuBar()->actions()), (QStringList{"xform11", "xForm7"}));

    menuCommand(m_main, "xForm7")->trigger();
    QTRY_COMPARE(m_main->menuBar()->actions(), m_main->mainMenuCommands());
    QCOMPARE(activeName(m_main), QStringLiteral("frmWelcome"));
}

void MainWindowTest::closingDestroysAndReopeningLoadsAfresh()
{
    menuCommand(m_main, "xform7")->trigger();
    QPointer<ChildForm> probe = m_main->findChild("Form7");
    menuCommand(m_main, "xForm7")->trigger();
    QCOMPARE(m_main->findChild("Form7"), nullptr);
    QTRY_VERIFY(probe.isNull());
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);

    menuCommand(m_main, "xform7")->trigger();
    QCOMPARE(probeLoads, 2);
    QVERIFY(m_main->findChild("Form7"));
    // The shared tables are not touched by closing a window.
    QCOMPARE(m_startup->module().catalogue.ProductCount, 450);
}

void MainWindowTest::welcomeReloadsCatalogue()
{
    Catalogue& catalogue = m_startup->module().catalogue;
    const auto firstKeys = catalogue.ProductKey;
    m_folder->write("productsA.dat", "1151,\"changed name\"\r\n");
    m_main->closeChild(m_main->findChild("frmWelcome"));
    QCOMPARE(m_main->findChild("frmWelcome"), nullptr);
    m_main->openChild("frmWelcome");
    QVERIFY(m_main->findChild("frmWelcome"));
    QCOMPARE(catalogue.ProductCount, 2);
    QCOMPARE(catalogue.FindProductName("1151"), QStringLiteral("changed name"));
    QCOMPARE(catalogue.ProductKey[2], firstKeys[2]); // beyond the records: left as it was
}

void MainWindowTest::exitEndsAtOnce()
{
    menuCommand(m_main, "xform7")->trigger();
    m_main->mdiArea()->setActiveSubWindow(
        qobject_cast<QMdiSubWindow*>(m_main->findChild("frmWelcome")->parentWidget()));
    menuCommand(m_main, "mnuExit")->trigger();
    QCOMPARE(m_catcher->endStatus, 0);
    QVERIFY(m_catcher->messages.isEmpty());
}

void MainWindowTest::failingLoadEndsProgram()
{
    menuCommand(m_main, "mnuStart")->trigger();
    QVERIFY(m_catcher->runtimeError);
    QCOMPARE(m_catcher->runtimeError->file(), QStringLiteral("elements.dat"));
    QCOMPARE(m_catcher->endStatus, 1);
    QCOMPARE(m_main->findChild("Form1"), nullptr);
}

void MainWindowTest::missingProductsEndsStart_data()
{
    QTest::addColumn<QString>("missing");
    QTest::newRow("products") << "productsA.dat";
    QTest::newRow("cation codes") << "elementsA.txt";
    QTest::newRow("anion codes") << "elementsB.txt";
    QTest::newRow("logo") << "logo.bmp";
}

void MainWindowTest::missingProductsEndsStart()
{
    QFETCH(QString, missing);
    InstallFolder folder;
    folder.write("agree.dat", "yes\r\n");
    folder.remove(missing);
    ReportCatcher catcher;
    Startup startup(folder.path(), probeWindows());
    startup.start();
    QVERIFY(catcher.runtimeError);
    QCOMPARE(catcher.runtimeError->failure(), QStringLiteral("File not found"));
    QCOMPARE(catcher.runtimeError->file(), folder.filePath(missing));
    QCOMPARE(catcher.messages, QStringList{catcher.runtimeError->message()});
    QCOMPARE(catcher.endStatus, 1);
    QCOMPARE(startup.mainWindow()->findChild("frmWelcome"), nullptr);
}

void MainWindowTest::brokenCatalogueSaysWhere_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message"); // %1: the file's path

    QTest::newRow("open quote on line 3")
        << "productsA.dat" << QByteArray("1151,\"one\"\r\n1152,\"two\"\r\n1153,\"three\r\n")
        << "Bad record: %1 (line 3: unterminated quote)";
    QTest::newRow("key without a name") << "productsA.dat" << QByteArray("1151,\"one\"\r\n1152\r\n")
                                        << "Record cut short: %1 (record 2 has a key and no name)";
}

// The message shown names the failure, the file and where in the file it lies.
void MainWindowTest::brokenCatalogueSaysWhere()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    InstallFolder folder;
    folder.write("agree.dat", "yes\r\n");
    folder.write(file, content);
    ReportCatcher catcher;
    Startup startup(folder.path(), probeWindows());
    startup.start();
    QCOMPARE(catcher.messages, QStringList{message.arg(folder.filePath(file))});
    QCOMPARE(catcher.endStatus, 1);
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
