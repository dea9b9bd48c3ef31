#include "childform.h"

#include "platform/errorguard.h"
#include "platform/readingorder.h"
#include "shell.h"

#include <QAction>
#include <QChildEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <algorithm>

namespace ionora {

ChildForm::ChildForm(Shell& shell, const QString& objectName, const QString& caption, Frame frame,
                     Opening opening)
    : m_shell(shell)
    , m_frame(frame)
    , m_opening(opening)
{
    setObjectName(objectName);
    setWindowTitle(caption);
}

Module1& ChildForm::module() const
{
    return m_shell.module();
}

QSize ChildForm::sizeHint() const
{
    if (m_normalSize.isValid())
        return m_normalSize;
    // Counted before the window is first shown, so not childrenRect(), which sees
    // the controls as hidden until then.
    QRect extent;
    const auto controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* control : controls) {
        if (!control->isWindow() && control->isVisibleTo(this) && control != m_reading)
            extent |= control->geometry();
    }
    if (extent.isEmpty())
        return QWidget::sizeHint();
    return {extent.right() + 1 + std::max(extent.left(), 0),
            extent.bottom() + 1 + std::max(extent.top(), 0)};
}

QSize ChildForm::contentSize() const
{
    QRect extent;
    const auto controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* control : controls) {
        if (!control->isWindow() && control != m_reading)
            extent |= control->geometry();
    }
    return extent.isEmpty() ? QSize() : QSize(extent.right() + 1, extent.bottom() + 1);
}

bool ChildForm::event(QEvent* event)
{
    switch (event->type()) {
    // The frame the window is shown in tells when it is maximized.
    case QEvent::ParentAboutToChange:
        if (parentWidget())
            parentWidget()->removeEventFilter(this);
        break;
    case QEvent::ParentChange:
        if (parentWidget()) {
            parentWidget()->installEventFilter(this);
            watchArrival();
        }
        break;
    // A control that grows or moves (a list frame that "Cations" makes taller) may
    // change the extent of the content.
    case QEvent::ChildAdded:
        if (auto* control = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            control->installEventFilter(this);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool ChildForm::eventFilter(QObject* watched, QEvent* event)
{
    // Seen before the frame takes its new state, so a maximized frame is laid out no
    // smaller than this window's content.
    if (watched == parentWidget() && event->type() == QEvent::WindowStateChange)
        keepContentInReach();
    else if (watched->parent() == this &&
             (event->type() == QEvent::Resize || event->type() == QEvent::Move) && parentWidget() &&
             parentWidget()->isMaximized())
        keepContentInReach();
    return QWidget::eventFilter(watched, event);
}

void ChildForm::keepContentInReach()
{
    QWidget* frame = parentWidget();
    setMinimumSize(frame->isMaximized() ? contentSize() : QSize(0, 0));
    // Some styles' maximized frame (Windows') is laid out again only when the area is;
    // it takes the larger size at once, and the area its scroll range from it.
    if (frame->isMaximized())
        frame->resize(frame->size().expandedTo(frame->minimumSizeHint()));
}

QAction* ChildForm::addMenuCommand(const QString& objectName, const QString& caption,
                                   std::function<void()> handler)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(objectName);
    connect(action, &QAction::triggered, this, guarded(std::move(handler)));
    m_menuCommands.append(action);
    return action;
}

// A push button takes Enter only in a dialog; in the child windows, where a student
// reaches every button with Tab, Enter reaches this window instead and presses the
// button that has the focus.
void ChildForm::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (enter && modifiers == Qt::NoModifier && !event->isAutoRepeat() && button &&
        isAncestorOf(button) && button->isEnabled()) {
        button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ChildForm::readTextsOnArrival()
{
    const QString texts = readingOrderText(this);
    if (!m_reading) {
        // A stop of its own that no one sees, takes no room and that Tab passes by:
        // only the window's arrival gives it the focus.
        m_reading = new QWidget(this);
        m_reading->setObjectName(QStringLiteral("ionoraWindowTexts"));
        m_reading->setFocusPolicy(Qt::ClickFocus);
        m_reading->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_reading->setGeometry(0, 0, 1, 1);
        m_reading->lower();
    }
    // Its first line is its name, the rest its description, so that a screen reader
    // tells the texts of one window from those of another that stands in the same place.
    m_reading->setAccessibleName(texts.section(u'\n', 0, 0));
    m_reading->setAccessibleDescription(texts.section(u'\n', 1));
    watchArrival();
}

// Each time the window becomes active the focus goes to its texts, which a screen
// reader then reads, before the frame would hand it on to a control.
void ChildForm::watchArrival()
{
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame || !m_reading || m_watchedFrame == frame)
        return;
    m_watchedFrame = frame;
    QWidget* reading = m_reading;
    connect(frame, &QMdiSubWindow::windowStateChanged, reading,
            [reading](Qt::WindowStates before, Qt::WindowStates now) {
                if ((now & Qt::WindowActive) && !(before & Qt::WindowActive))
                    reading->setFocus(Qt::ActiveWindowFocusReason);
            });
}

QList<QWidget*> ChildForm::tabStops() const
{
    QList<QWidget*> stops;
    // The chain is a ring through every widget of the main window; this window's
    // controls are the descendants met on the way round, in the chain's order.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            !w->focusProxy() && w->isVisibleTo(this) && w->isEnabled())
            stops.append(w);
    }
    return stops;
}

bool ChildForm::focusNextPrevChild(bool next)
{
    const QList<QWidget*> stops = tabStops();
    if (stops.isEmpty())
        return true;
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    QWidget* from = focusWidget();
    const qsizetype at = stops.indexOf(from);
    if (at >= 0) {
        const qsizetype count = stops.size();
        stops[(at + (next ? 1 : count - 1)) % count]->setFocus(reason);
        return true;
    }
    // From a widget that is no stop (the texts, an option not chosen): the next stop
    // along the chain in that direction.
    for (QWidget* w = from ? (next ? from->nextInFocusChain() : from->previousInFocusChain())
                           : nullptr;
         w && w != from; w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (stops.contains(w)) {
            w->setFocus(reason);
            return true;
        }
    }
    (next ? stops.first() : stops.last())->setFocus(reason);
    return true;
}

void ChildForm::closeForm()
{
    m_shell.closeChild(this);
}

} // namespace ionora
