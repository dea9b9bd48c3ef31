#include "childform.h"

#include "platform/errorguard.h"
#include "shell.h"

#include <QAction>
#include <QChildEvent>
#include <QKeyEvent>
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
        if (!control->isWindow() && control->isVisibleTo(this))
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
        if (!control->isWindow())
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
        if (parentWidget())
            parentWidget()->installEventFilter(this);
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
             (event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
             parentWidget() && parentWidget()->isMaximized())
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

void ChildForm::closeForm()
{
    m_shell.closeChild(this);
}

} // namespace ionora
