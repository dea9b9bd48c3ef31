#include "installfolder.h"
#include "platform/appearance.h"
#include "platform/messagebox.h"
#include "reportcatcher.h"
#include "shell/childform.h"
#include "shell/mainwindow.h"
#include "shell/module1.h"
#include "shell/shellwindows.h"
#include "shell/startup.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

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

// A child window with a control box, as the cation-anion builder has: it can be
// minimized, maximized and restored from its frame.
class BoxedForm : public ChildForm {
public:
    explicit BoxedForm(Shell& shell)
        : ChildForm(shell, QStringLiteral("Form3"), QStringLiteral("Boxed"), Frame::ControlBox,
                    Opening::Maximized)
    {
        auto* label = new QLabel(QStringLiteral("controls"), this);
        label->setGeometry(20, 30, 300, 200);
        addMenuCommand(QStringLiteral("xform9"), QStringLiteral("Help"), [] {});
        addMenuCommand(QStringLiteral("xForm3"), QStringLiteral("Exit"), [this] { closeForm(); });
    }
};

// A child window that opens in the normal state, without control box or maximize
// button, and with no place of its own, as the resources window does.
class NormalForm : public ChildForm {
public:
    explicit NormalForm(Shell& shell)
        : ChildForm(shell, QStringLiteral("Form5"), QStringLiteral("Normal"), Frame::NoControlBox,
                    Opening::Normal)
    {
        auto* label = new QLabel(QStringLiteral("links"), this);
        label->setGeometry(20, 20, 280, 180);
        addMenuCommand(QStringLiteral("mnuExit"), QStringLiteral("Exit"), [this] { closeForm(); });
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
    registry.add(QStringLiteral("Form3"), [](Shell& shell) { return new BoxedForm(shell); });
    registry.add(QStringLiteral("Form1"), [](Shell& shell) { return new BrokenForm(shell); });
    registry.add(QStringLiteral("Form5"), [](Shell& shell) { return new NormalForm(shell); });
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

// Chooses a command of the menu bar as it stands; false if it is not there.
bool choose(MainWindow* window, const QString& name)
{
    QAction* action = menuCommand(window, name);
    if (action)
        action->trigger();
    return action;
}

QMdiSubWindow* subWindow(MainWindow* window, const QString& name)
{
    ChildForm* form = window->findChild(name);
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
}

// The children that show less than themselves: neither minimized nor maximized,
// and cutting off some of their controls (a title bar over grey, at worst).
QStringList stubs(MainWindow* window)
{
    QStringList names;
    const auto children = window->mdiArea()->subWindowList();
    for (QMdiSubWindow* sub : children) {
        const QWidget* form = sub->widget();
        if (!sub->isMinimized() && !sub->isMaximized() &&
            !form->rect().contains(form->childrenRect()))
            names << form->objectName();
    }
    return names;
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
    void titleFollowsActiveChild();
    void childStatesLeaveNoStubs();
    void restoredMainWindowFitsScreen();
    void maximizedWindowComesBackMaximized_data();
    void maximizedWindowComesBackMaximized();
    void windowWithoutMaximizeButtonStaysNormal_data();
    void windowWithoutMaximizeButtonStaysNormal();
    void builderTakesOnMaximizedState();
    void restoredBuilderStaysRestored();
    void normalWindowOpensAtDefaultPlace();
    void cascadePassesOverRestorePlace();
    void workAreaScrollsToChildren();
    void messageBoxHasNoIcons();
    void brokenCatalogueSaysWhere_data();
    void brokenCatalogueSaysWhere();
    void windowKeysGoRoundTheChildren_data();
    void windowKeysGoRoundTheChildren();
    void menuBarMarksTheFocusedCommand();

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
    QCOMPARE(names(actions), (QStringList{"mnuHelp", "xform8", "xform3", "xform2", "xform7",
                                          "xPractice", "xProgress", "xClassReport", "mnuStart",
                                          "mnuResources", "gmake", "mnuabout", "mnuExit"}));
    QStringList captions;
    for (const QAction* action : actions)
        captions << action->text();
    QCOMPARE(captions, (QStringList{"Help", "Introduction", "Cation-Anions", "Cation-Radicals",
                                    "Test", "Practice", "My Progress", "Class Report",
                                    "Periodic Table", "Resources", "Make File", "About",
                                    "Exit"}));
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

// The caption names the active child while it is maximized, and only then.
void MainWindowTest::titleFollowsActiveChild()
{
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Ionora - [Welcome]"));
    QVERIFY(choose(m_main, "xform7"));
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Ionora - [Probe]"));
    QVERIFY(choose(m_main, "xForm7"));
    QTRY_COMPARE(activeName(m_main), QStringLiteral("frmWelcome"));
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Ionora - [Welcome]"));

    QVERIFY(choose(m_main, "xform3"));
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Ionora - [Boxed]"));
    subWindow(m_main, "Form3")->showNormal();
    QCOMPARE(activeName(m_main), QStringLiteral("Form3"));
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Ionora"));
    subWindow(m_main, "Form3")->showMaximized();
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Ionora - [Boxed]"));
    m_main->openChild("Form7");
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Ionora - [Probe]"));
    QVERIFY(choose(m_main, "xForm7"));
    QTRY_COMPARE(activeName(m_main), QStringLiteral("Form3"));
    QCOMPARE(m_main->windowTitle(), subWindow(m_main, "Form3")->isMaximized()
                                        ? QStringLiteral("Ionora - [Boxed]")
                                        : QStringLiteral("Ionora"));
}

// Minimizing or restoring the builder with the control box: every child keeps its
// contents on show, the menu bar and caption follow the active child, and a
// double-click on the minimized window brings it back whole.
void MainWindowTest::childStatesLeaveNoStubs()
{
    m_main->setGeometry(0, 0, 1000, 800);
    QVERIFY(choose(m_main, "xform3"));
    QMdiSubWindow* boxed = subWindow(m_main, "Form3");
    QVERIFY(boxed->isMaximized());
    QVERIFY(boxed->windowFlags() & Qt::WindowMinimizeButtonHint);

    boxed->showNormal();
    QCOMPARE(boxed->widget()->size(), QSize(340, 260));
    QCOMPARE(activeName(m_main), QStringLiteral("Form3"));
    QCOMPARE(names(m_main->menuBar()->actions()), (QStringList{"xform9", "xForm3"}));
    QCOMPARE(stubs(m_main), QStringList());

    boxed->showMaximized();
    boxed->showMinimized();
    QCOMPARE(activeName(m_main), QStringLiteral("frmWelcome"));
    QCOMPARE(m_main->menuBar()->actions(), m_main->mainMenuCommands());
    QCOMPARE(stubs(m_main), QStringList());
    QCOMPARE(m_main->windowTitle(), subWindow(m_main, "frmWelcome")->isMaximized()
                                        ? QStringLiteral("Ionora - [Welcome]")
                                        : QStringLiteral("Ionora"));

    // A double-click on the minimized window's title bar, as the mouse gives it.
    const QPoint title(boxed->width() / 3, boxed->height() / 2);
    QTest::mousePress(boxed, Qt::LeftButton, {}, title);
    QTest::mouseRelease(boxed, Qt::LeftButton, {}, title);
    QTest::mouseDClick(boxed, Qt::LeftButton, {}, title);
    QTest::mouseRelease(boxed, Qt::LeftButton, {}, title);
    QVERIFY(!boxed->isMinimized());
    QCOMPARE(activeName(m_main), QStringLiteral("Form3"));
    QCOMPARE(names(m_main->menuBar()->actions()), (QStringList{"xform9", "xForm3"}));
    QCOMPARE(stubs(m_main), QStringList());
}

// Restored from maximized, the main window leaves room on the screen for its title
// bar instead of keeping the whole screen as its normal size.
void MainWindowTest::restoredMainWindowFitsScreen()
{
    QVERIFY(m_main->isMaximized());
    m_main->showNormal();
    const QRect available = m_main->screen()->availableGeometry();
    const QRect frame = m_main->frameGeometry();
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(frame.x())
                                                       .arg(frame.y())
                                                       .arg(frame.width())
                                                       .arg(frame.height())));
    QVERIFY(frame.width() < available.width() && frame.height() < available.height());
    QVERIFY(frame.width() >= available.width() / 2 && frame.height() >= available.height() / 2);
    // Maximized again and restored again, it comes back the same.
    m_main->showMaximized();
    m_main->showNormal();
    QCOMPARE(m_main->frameGeometry(), frame);
}

namespace {

// Ways in which the welcome screen stops being the maximized active child.
enum class LeaveWelcome {
    BuilderRestoredThenClosed,
    BuilderMovedPastTheCornerThenClosed,
    BuilderMinimizedThenClosed,
    AreaCascaded,
};

} // namespace

void MainWindowTest::maximizedWindowComesBackMaximized_data()
{
    QTest::addColumn<LeaveWelcome>("leave");
    QTest::newRow("builder restored, then its Exit") << LeaveWelcome::BuilderRestoredThenClosed;
    QTest::newRow("builder restored and moved past the corner, then its Exit")
        << LeaveWelcome::BuilderMovedPastTheCornerThenClosed;
    QTest::newRow("builder minimized, then closed") << LeaveWelcome::BuilderMinimizedThenClosed;
    QTest::newRow("every child cascaded, so restored") << LeaveWelcome::AreaCascaded;
}

// A window that opens maximized and has no control box offers no way back to the
// maximized state; whenever it becomes active it is maximized again.
void MainWindowTest::maximizedWindowComesBackMaximized()
{
    QFETCH(LeaveWelcome, leave);
    QMdiSubWindow* welcome = subWindow(m_main, "frmWelcome");
    switch (leave) {
    case LeaveWelcome::BuilderRestoredThenClosed:
        QVERIFY(choose(m_main, "xform3"));
        subWindow(m_main, "Form3")->showNormal();
        QVERIFY(choose(m_main, "xForm3"));
        break;
    case LeaveWelcome::BuilderMovedPastTheCornerThenClosed: {
        QVERIFY(choose(m_main, "xform3"));
        QMdiSubWindow* boxed = subWindow(m_main, "Form3");
        boxed->showNormal();
        const QSize work = m_main->mdiArea()->viewport()->size();
        boxed->move(work.width() - 100, work.height() - 100);
        QVERIFY(choose(m_main, "xForm3"));
        break;
    }
    case LeaveWelcome::BuilderMinimizedThenClosed:
        QVERIFY(choose(m_main, "xform3"));
        subWindow(m_main, "Form3")->showMinimized();
        m_main->closeChild("Form3");
        break;
    case LeaveWelcome::AreaCascaded:
        QVERIFY(choose(m_main, "xform7"));
        m_main->mdiArea()->cascadeSubWindows();
        m_main->mdiArea()->setActiveSubWindow(welcome);
        break;
    }
    QTRY_COMPARE(activeName(m_main), QStringLiteral("frmWelcome"));
    QVERIFY(welcome->isMaximized());
    // It fills the whole work area, with no scroll bars beside it.
    QMdiArea* area = m_main->mdiArea();
    QTRY_VERIFY(!area->horizontalScrollBar()->isVisible() &&
                !area->verticalScrollBar()->isVisible());
    QTRY_COMPARE(welcome->geometry(), area->viewport()->rect());
    QCOMPARE(area->viewport()->size(), area->maximumViewportSize());
    QCOMPARE(stubs(m_main), QStringList());
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Ionora - [Welcome]"));
    QCOMPARE(m_main->menuBar()->actions(), m_main->mainMenuCommands());
}

namespace {

// Ways in which a window without maximize button becomes active beside a
// maximized child.
enum class ReachNormal {
    ClosingTheMaximized,
    WindowSwitch,
};

} // namespace

void MainWindowTest::windowWithoutMaximizeButtonStaysNormal_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<ReachNormal>("reach");
    QTest::addColumn<QString>("title");
    QTest::newRow("About, left active when the maximized child closes")
        << "frmAbout" << ReachNormal::ClosingTheMaximized << "About Ionora";
    QTest::newRow("About, reached by the window switch")
        << "frmAbout" << ReachNormal::WindowSwitch << "About Ionora";
    QTest::newRow("resources, left active when the maximized child closes")
        << "Form5" << ReachNormal::ClosingTheMaximized << "Normal";
    QTest::newRow("resources, reached by the window switch")
        << "Form5" << ReachNormal::WindowSwitch << "Normal";
}

// A window without maximize button never shows maximized, however it becomes
// active; the maximized child beside it stays maximized, and the main window's
// caption is the application title alone.
void MainWindowTest::windowWithoutMaximizeButtonStaysNormal()
{
    QFETCH(QString, form);
    QFETCH(ReachNormal, reach);
    QFETCH(QString, title);
    m_main->openChild(form);
    QMdiSubWindow* normal = subWindow(m_main, form);
    QVERIFY(normal);
    QCOMPARE(normal->widget()->windowTitle(), title);
    const QRect placed = normal->geometry();

    m_main->openChild("Form7");
    QMdiSubWindow* probe = subWindow(m_main, "Form7");
    QVERIFY(probe->isMaximized());
    QMdiSubWindow* other = nullptr; // a maximized child that stays open
    switch (reach) {
    case ReachNormal::ClosingTheMaximized:
        QVERIFY(choose(m_main, "xForm7"));
        break;
    case ReachNormal::WindowSwitch:
        other = probe;
        m_main->mdiArea()->activatePreviousSubWindow();
        break;
    }
    QTRY_COMPARE(activeName(m_main), form);
    QVERIFY(!normal->isMaximized());
    QCOMPARE(normal->geometry(), placed);
    if (other)
        QVERIFY(other->isMaximized());
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Ionora"));
    QCOMPARE(stubs(m_main), QStringList());
}

// The builder has a maximize button: reached from a maximized child, it shows
// maximized as well, as any window of a multiple-document frame does.
void MainWindowTest::builderTakesOnMaximizedState()
{
    QVERIFY(choose(m_main, "xform3"));
    QMdiSubWindow* boxed = subWindow(m_main, "Form3");
    boxed->showNormal();
    QMdiSubWindow* welcome = subWindow(m_main, "frmWelcome");
    m_main->mdiArea()->setActiveSubWindow(welcome);
    QVERIFY(welcome->isMaximized());
    QVERIFY(!boxed->isMaximized());

    m_main->mdiArea()->setActiveSubWindow(boxed);
    QVERIFY(boxed->isMaximized());
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Ionora - [Boxed]"));
}

// A window that opens maximized but has a control box can be restored by the student,
// and stays restored when it becomes active again beside windows in the normal state.
void MainWindowTest::restoredBuilderStaysRestored()
{
    QVERIFY(choose(m_main, "xform3"));
    QMdiSubWindow* boxed = subWindow(m_main, "Form3");
    QVERIFY(boxed->isMaximized());
    boxed->showNormal();
    m_main->openChild("Form5");
    QTRY_COMPARE(activeName(m_main), QStringLiteral("Form5"));

    m_main->mdiArea()->setActiveSubWindow(boxed);
    QTRY_COMPARE(activeName(m_main), QStringLiteral("Form3"));
    QVERIFY(!boxed->isMaximized());
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Ionora"));
}

// A maximized window keeps the place it is restored to taken, wherever that is: a
// window opened beside it steps over that place, not over the corner it fills.
void MainWindowTest::cascadePassesOverRestorePlace()
{
    m_main->openChild("Form5");
    QCOMPARE(subWindow(m_main, "Form5")->pos(), QPoint(0, 0));
    m_main->openChild("Form3");
    QMdiSubWindow* boxed = subWindow(m_main, "Form3");
    QVERIFY(boxed->isMaximized());
    boxed->showNormal();
    const QPoint restorePlace = boxed->pos();
    const int step = restorePlace.y();
    QVERIFY(step > 0);
    QCOMPARE(restorePlace, QPoint(step, step));
    boxed->showMaximized();

    m_main->closeChild("Form5");
    QTRY_COMPARE(subWindow(m_main, "Form5"), nullptr);
    m_main->openChild("Form5");
    QCOMPARE(subWindow(m_main, "Form5")->pos(), QPoint(0, 0));
    m_main->openChild("frmAbout");
    QCOMPARE(subWindow(m_main, "frmAbout")->pos(), QPoint(2 * step, 2 * step));
}

// A window in the normal state with no place of its own opens at the platform's
// default place: the top-left corner of the work area, and the next one a title
// bar further down and right, so the first one's caption stays in sight. A window
// that opens maximized is restored to its default place, which it keeps taken
// while it can be restored.
void MainWindowTest::normalWindowOpensAtDefaultPlace()
{
    m_main->openChild("Form5");
    QMdiSubWindow* first = subWindow(m_main, "Form5");
    QCOMPARE(first->pos(), QPoint(0, 0));

    m_main->openChild("frmAbout");
    const int step = subWindow(m_main, "frmAbout")->y();
    QCOMPARE(subWindow(m_main, "frmAbout")->pos(), QPoint(step, step));
    const int firstTitleBottom = first->widget()->mapTo(first, QPoint(0, 0)).y();
    QVERIFY2(step > 0 && step <= firstTitleBottom, qPrintable(QString::number(step)));

    // The corner is free again once its window has closed.
    m_main->closeChild("Form5");
    QTRY_COMPARE(subWindow(m_main, "Form5"), nullptr);
    m_main->openChild("Form3");
    QMdiSubWindow* boxed = subWindow(m_main, "Form3");
    QVERIFY(boxed->isMaximized());
    boxed->showNormal();
    QCOMPARE(boxed->pos(), QPoint(0, 0));

    boxed->showMaximized();
    m_main->openChild("Form5");
    QCOMPARE(subWindow(m_main, "Form5")->pos(), QPoint(2 * step, 2 * step));
    QVERIFY(m_main->mdiArea()->viewport()->rect().contains(subWindow(m_main, "Form5")->geometry()));
}

// Restored to a smaller size, the main window's work area gets scroll bars that
// reach a child lying beyond its lower right edge.
void MainWindowTest::workAreaScrollsToChildren()
{
    m_main->openChild("Form5");
    QMdiSubWindow* normal = subWindow(m_main, "Form5");
    QMdiArea* area = m_main->mdiArea();
    const QSize work = area->viewport()->size();
    normal->move(work.width() - 100, work.height() - 100);
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
    QVERIFY(area->verticalScrollBar()->isVisible());
    QVERIFY(!area->viewport()->rect().contains(normal->geometry()));

    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QVERIFY2(area->viewport()->rect().contains(normal->geometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                            .arg(normal->x())
                            .arg(normal->y())
                            .arg(normal->width())
                            .arg(normal->height())
                            .arg(area->viewport()->width())
                            .arg(area->viewport()->height())));
}

// A message box is its text and a plain OK, even where the desktop's style puts
// icons on dialog buttons.
void MainWindowTest::messageBoxHasNoIcons()
{
    class ButtonIconsStyle : public QProxyStyle {
    public:
        int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                      QStyleHintReturn* returnData) const override
        {
            if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
                return 1;
            return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    };
    QApplication::setStyle(programStyle(new ButtonIconsStyle));
    const MessageBox::Presenter caught = MessageBox::setPresenter({});

    QString text;
    QString caption;
    QList<QAbstractButton*> buttons;
    bool iconShown = true;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        text = box->text();
        caption = box->windowTitle();
        buttons = box->buttons();
        iconShown = !box->iconPixmap().isNull();
        for (QAbstractButton* button : std::as_const(buttons))
            iconShown = iconShown || !button->icon().isNull();
        box->accept();
    });
    MessageBox::show(m_main, QStringLiteral("File not found: elements.dat"));

    MessageBox::setPresenter(caught);
    setUpAppearance();
    QCOMPARE(text, QStringLiteral("File not found: elements.dat"));
    QCOMPARE(caption, QStringLiteral("Ionora"));
    QCOMPARE(buttons.size(), 1);
    QVERIFY(!iconShown);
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

void MainWindowTest::windowKeysGoRoundTheChildren_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QStringList>("reached");
    // Opened in this order, the test window last and active.
    QTest::newRow("Ctrl+F6: next, round to the first")
        << Qt::KeyboardModifiers(Qt::ControlModifier)
        << QStringList{"frmWelcome", "Form5", "Form3", "Form7", "frmWelcome"};
    QTest::newRow("Ctrl+Shift+F6: previous")
        << (Qt::ControlModifier | Qt::ShiftModifier)
        << QStringList{"Form3", "Form5", "frmWelcome", "Form7", "Form3"};
    QTest::newRow("F6 alone: nothing")
        << Qt::KeyboardModifiers(Qt::NoModifier) << QStringList{"Form7", "Form7"};
}

// Ctrl+F6 and Ctrl+Shift+F6 go round the open child windows, whichever control has the
// focus, and the window reached brings its menu; a key forward and one back come home.
void MainWindowTest::windowKeysGoRoundTheChildren()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QStringList, reached);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowActive(m_main));
    m_main->openChild("Form5");
    m_main->openChild("Form3");
    m_main->openChild("Form7");
    QCOMPARE(activeName(m_main), QStringLiteral("Form7"));

    QStringList seen;
    for (qsizetype step = 0; step < reached.size(); ++step) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : m_main, Qt::Key_F6, modifiers);
        seen << activeName(m_main);
    }
    QCOMPARE(seen, reached);
    const ChildForm* active = m_main->findChild(seen.last());
    const QList<QAction*>& menu =
        active->menuCommands().isEmpty() ? m_main->mainMenuCommands() : active->menuCommands();
    QCOMPARE(names(m_main->menuBar()->actions()), names(menu));
}

// Alt and the arrow keys move along the menu bar, and the command that has the focus
// is drawn marked in the highlight colour, none of the others; so it is before Alt too.
void MainWindowTest::menuBarMarksTheFocusedCommand()
{
    m_main->show();
    QVERIFY(QTest::qWaitForWindowActive(m_main));
    QMenuBar* bar = m_main->menuBar();
    const auto marked = [bar] {
        const QImage shown = bar->grab().toImage();
        const QColor highlight = bar->palette().color(QPalette::Active, QPalette::Highlight);
        QStringList names;
        for (QAction* action : bar->actions()) {
            const QRect place = bar->actionGeometry(action);
            const QPoint middle = place.center() * shown.devicePixelRatio();
            // The middle of the command's box, left of its text.
            const QPoint inside(int((place.left() + 3) * shown.devicePixelRatio()), middle.y());
            if (action->isVisible() && shown.pixelColor(inside) == highlight)
                names << action->objectName();
        }
        return names;
    };
    QCOMPARE(marked(), QStringList());

    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : m_main, Qt::Key_Alt);
    QTRY_VERIFY(bar->hasFocus());
    QCOMPARE(marked(), QStringList{"mnuHelp"});
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(marked(), QStringList{"xform3"});
    QTest::keyClick(bar, Qt::Key_Escape);
    QTRY_VERIFY(!bar->hasFocus());
    QCOMPARE(marked(), QStringList());
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
