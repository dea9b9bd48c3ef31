#include "mainwindow.h"

#include "childform.h"
#include "platform/apptitle.h"
#include "platform/errorguard.h"
#include "platform/program.h"
#include "workareaaccess.h"
#include "platform/scrollintoview.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

namespace ionora {

MainWindow::MainWindow(Module1& module, WindowRegistry registry)
    : m_module(module)
    , m_registry(std::move(registry))
    , m_mdiArea(new QMdiArea(this))
{
    setObjectName(QStringLiteral("MDIForm1"));
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    describeWorkArea(m_mdiArea);
    m_mdiArea->setBackground(palette().dark());
    // Closing a child brings back the one that was active before it, as a
    // directions screen closing returns to the window that opened it.
    m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // The area would restore a maximized child whenever another one is activated
    // and maximize that one instead, whatever its frame allows; which child shows
    // maximized is decided here instead (keepDesignedState).
    m_mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // A child in the normal state may lie beyond the edge of a smaller main window;
    // the area scrolls to it.
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    keepFocusInView(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::followActiveChild);
    createActions();
    addWindowKeys();
    updateMenus();
}

MainWindow::~MainWindow()
{
    // The children close while the base class is torn down; by then no menu may be
    // updated from their activation or their state.
    disconnect(m_mdiArea, nullptr, this, nullptr);
    disconnect(qApp, nullptr, m_mdiArea, nullptr);
    const QList<QMdiSubWindow*> children = m_mdiArea->subWindowList();
    for (QMdiSubWindow* sub : children)
        disconnect(sub, nullptr, this, nullptr);
}

void MainWindow::createActions()
{
    addOpener(QStringLiteral("mnuHelp"), QStringLiteral("Help"), QStringLiteral("frmhelp"));
    addOpener(QStringLiteral("xform8"), QStringLiteral("Introduction"), QStringLiteral("Form8"));
    addOpener(QStringLiteral("xform3"), QStringLiteral("Cation-Anions"), QStringLiteral("Form3"));
    addOpener(QStringLiteral("xform2"), QStringLiteral("Cation-Radicals"), QStringLiteral("Form2"));
    addOpener(QStringLiteral("xform7"), QStringLiteral("Test"), QStringLiteral("Form7"));
    addOpener(QStringLiteral("xPractice"), QStringLiteral("Practice"),
              QStringLiteral("frmPractice"));
    addOpener(QStringLiteral("xProgress"), QStringLiteral("My Progress"),
              QStringLiteral("frmProgress"));
    addOpener(QStringLiteral("xClassReport"), QStringLiteral("Class Report"),
              QStringLiteral("frmClassReport"));
    addOpener(QStringLiteral("mnuStart"), QStringLiteral("Periodic Table"),
              QStringLiteral("Form1"));
    addOpener(QStringLiteral("mnuResources"), QStringLiteral("Resources"), QStringLiteral("Form5"));

    QAction* makeFile = addMainCommand(QStringLiteral("gmake"), QStringLiteral("Make File"));
    makeFile->setVisible(false);
    makeFile->setEnabled(false);

    addOpener(QStringLiteral("mnuabout"), QStringLiteral("About"), QStringLiteral("frmAbout"));

    QAction* exit = addMainCommand(QStringLiteral("mnuExit"), QStringLiteral("Exit"));
    connect(exit, &QAction::triggered, this, &MainWindow::endProgram);
}

// Ctrl+F6 and Ctrl+Shift+F6 go to the next and the previous child window, as in other
// multiple-document programs (Ctrl+Tab stays the area's own). They are keys of the
// main window, not menu commands: the menus stay as they are.
void MainWindow::addWindowKeys()
{
    const auto addKey = [this](const QString& name, const QKeySequence& keys, int step) {
        auto* key = new QAction(this);
        key->setObjectName(name);
        key->setShortcut(keys);
        connect(key, &QAction::triggered, this, [this, step] { activateNeighbour(step); });
        addAction(key);
    };
    addKey(QStringLiteral("nextWindowKey"), QKeySequence(Qt::CTRL | Qt::Key_F6), 1);
    addKey(QStringLiteral("previousWindowKey"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6),
           -1);
}

// The children in the order they were opened, gone round in either direction: a
// press forward and one back return to the window where the student was.
void MainWindow::activateNeighbour(int step)
{
    QList<QMdiSubWindow*> children = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    children.removeIf([](const QMdiSubWindow* sub) { return sub->isHidden(); });
    if (children.size() < 2)
        return;
    const qsizetype count = children.size();
    const qsizetype at = children.indexOf(m_mdiArea->currentSubWindow());
    const qsizetype next = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
    m_mdiArea->setActiveSubWindow(children[next]);
}

QAction* MainWindow::addMainCommand(const QString& objectName, const QString& caption)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(objectName);
    m_mainMenu.append(action);
    return action;
}

void MainWindow::addOpener(const QString& objectName, const QString& caption, const QString& window)
{
    QAction* action = addMainCommand(objectName, caption);
    connect(action, &QAction::triggered, this, [this, window] { openChild(window); });
}

void MainWindow::load()
{
    m_title = applicationTitle();
    updateTitle();
    openChild(QStringLiteral("frmWelcome"));
}

QMdiSubWindow* MainWindow::subWindowOf(const QString& name) const
{
    const auto windows = m_mdiArea->subWindowList();
    for (QMdiSubWindow* sub : windows) {
        if (sub->widget() && sub->widget()->objectName() == name)
            return sub;
    }
    return nullptr;
}

ChildForm* MainWindow::findChild(const QString& name) const
{
    QMdiSubWindow* sub = subWindowOf(name);
    return sub ? qobject_cast<ChildForm*>(sub->widget()) : nullptr;
}

namespace {

// Where a child was first placed, which a maximized child comes back to.
constexpr char placedProperty[] = "ionoraPlaced";

Qt::WindowFlags flagsFor(ChildForm::Frame frame)
{
    switch (frame) {
    case ChildForm::Frame::ControlBox:
        return Qt::SubWindow;
    case ChildForm::Frame::NoControlBox:
    case ChildForm::Frame::FixedDialog:
        // The program's fixed dialog frames have no control box; openChild fixes
        // their size. The fixed-size dialog hint is not given, since the sub-window
        // answers it with a system menu and a close button.
        return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    }
    return Qt::SubWindow;
}

} // namespace

void MainWindow::openChild(const QString& name)
{
    if (subWindowOf(name))
        return;
    const WindowRegistry::Factory* factory = m_registry.find(name);
    if (!factory)
        return;

    runGuarded([&] {
        ChildForm* form = (*factory)(*this);
        QMdiSubWindow* sub = m_mdiArea->addSubWindow(form, flagsFor(form->frame()));
        sub->setAttribute(Qt::WA_DeleteOnClose);
        if (form->frame() == ChildForm::Frame::FixedDialog)
            sub->setFixedSize(sub->sizeHint());
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this, sub] { childStateChanged(sub); });
        // Every child starts at the default place, which a window that opens
        // maximized comes back to when it is restored.
        const QPoint place = defaultPlace(sub);
        sub->setProperty(placedProperty, place);
        sub->move(place);
        if (form->opening() == ChildForm::Opening::Maximized)
            sub->showMaximized();
        else
            sub->show();
        m_mdiArea->setActiveSubWindow(sub);
    });
}

void MainWindow::closeChild(ChildForm* form)
{
    // The sub-window deletes itself and the form with it; the area then activates
    // the next child, which brings its menu back.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        sub->close();
}

void MainWindow::closeChild(const QString& name)
{
    if (ChildForm* form = findChild(name))
        closeChild(form);
}

void MainWindow::endProgram()
{
    Program::end(0);
}

// The platform's default place for a new child window: the first free step of a
// cascade from the top-left corner of the work area, each step one title bar down
// and to the right, so every earlier window's title stays in sight. A step is taken
// by a child in the normal state standing there, or by a maximized one that can be
// restored to it. The cascade starts again at the corner before it reaches the
// lower two thirds of the area.
QPoint MainWindow::defaultPlace(const QMdiSubWindow* sub) const
{
    QStyleOptionTitleBar titleBar;
    titleBar.initFrom(sub);
    const int step =
        std::max(1, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &titleBar, sub));
    const int steps = m_mdiArea->viewport()->height() / (3 * step);

    QList<QPoint> taken;
    const auto children = m_mdiArea->subWindowList();
    for (const QMdiSubWindow* other : children) {
        if (other == sub || !other->isVisible() || other->isMinimized())
            continue;
        if (!other->isMaximized())
            taken << other->pos();
        else if (other->windowFlags() & Qt::WindowMaximizeButtonHint)
            taken << other->property(placedProperty).toPoint();
    }
    for (int k = 0; k <= steps; ++k) {
        const QPoint place(k * step, k * step);
        if (!taken.contains(place))
            return place;
    }
    return {};
}

void MainWindow::followActiveChild()
{
    QMdiSubWindow* active = m_mdiArea->currentSubWindow();
    if (active && active != m_lastActive) {
        m_lastActive = active;
        keepDesignedState(active, m_lastActiveMaximized);
    }
    if (active)
        m_lastActiveMaximized = active->isMaximized();
    updateMenus();
    updateTitle();
}

// The states a child shows when it becomes active. A window that opens maximized
// and has no control box has no way back from any other state, so it is maximized
// again. A window with a maximize button takes on the maximized state of the child
// that was active before it, as in any multiple-document frame. A window without
// one stays as it is, and so does the maximized child beside it.
void MainWindow::keepDesignedState(QMdiSubWindow* sub, bool previousMaximized)
{
    auto* form = qobject_cast<ChildForm*>(sub->widget());
    if (!form || sub->isMaximized())
        return;
    if (form->opening() == ChildForm::Opening::Maximized &&
        form->frame() != ChildForm::Frame::ControlBox)
        sub->showMaximized();
    else if (previousMaximized && (sub->windowFlags() & Qt::WindowMaximizeButtonHint))
        sub->showMaximized();
}

void MainWindow::childStateChanged(QMdiSubWindow* sub)
{
    // A child minimized while active hands on to the most recent of the others that
    // still shows itself, and its menu comes with it.
    if (sub->isMinimized() && sub == m_mdiArea->currentSubWindow()) {
        const QList<QMdiSubWindow*> recent =
            m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = recent.crbegin(); it != recent.crend(); ++it) {
            if (*it != sub && !(*it)->isMinimized()) {
                m_mdiArea->setActiveSubWindow(*it);
                break;
            }
        }
    }
    followActiveChild();
}

void MainWindow::updateMenus()
{
    QMdiSubWindow* active = m_mdiArea->currentSubWindow();
    auto* form = active ? qobject_cast<ChildForm*>(active->widget()) : nullptr;
    const QList<QAction*>& wanted =
        form && !form->menuCommands().isEmpty() ? form->menuCommands() : m_mainMenu;

    QMenuBar* bar = menuBar();
    if (bar->actions() == wanted)
        return;
    bar->clear();
    bar->addActions(wanted);
}

// One rule at all times: a maximized active child has no title bar of its own, so
// the main window's caption names it, "Ionora - [Test]"; otherwise the caption is the
// application title alone.
void MainWindow::updateTitle()
{
    QString title = m_title;
    const QMdiSubWindow* active = m_mdiArea->currentSubWindow();
    if (!title.isEmpty() && active && active->isMaximized() && active->widget())
        title = QStringLiteral("%1 - [%2]").arg(title, active->widget()->windowTitle());
    if (windowTitle() != title)
        setWindowTitle(title);
}

// Restored from maximized, the main window would keep the whole screen as its
// normal size and push its title bar off the top. It gets three quarters of the
// screen instead, centred, title bar and all.
void MainWindow::fitRestoredWindow()
{
    const QScreen* display = screen();
    if (!display)
        return;
    const QRect available = display->availableGeometry();
    const QRect frame = frameGeometry();
    if (available.contains(frame) && frame.width() < available.width() &&
        frame.height() < available.height())
        return;
    const QSize frameExtra = frame.size() - size();
    const QSize client = available.size() * 3 / 4;
    QRect placed(QPoint(), client + frameExtra);
    placed.moveCenter(available.center());
    setGeometry(QRect(placed.topLeft() + (geometry().topLeft() - frame.topLeft()), client));
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    switch (event->type()) {
    case QEvent::WindowTitleChange:
        // A maximized child writes its own caption into the main window's; the
        // caption follows the rule above whatever it wrote.
        updateTitle();
        break;
    case QEvent::WindowStateChange:
        if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
            fitRestoredWindow();
        break;
    default:
        break;
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    endProgram();
}

} // namespace ionora
