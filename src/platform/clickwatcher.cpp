/*
 * Recognises left clicks by filtering a control's mouse events: a press is remembered in
 * m_pressed, and the left release after it emits clicked() if it lies inside the control. Events
 * are never swallowed, so the control still handles them itself.
 */
#include "clickwatcher.h"

#include <QMouseEvent>
#include <QWidget>

namespace ionora {

ClickWatcher::ClickWatcher(QWidget* control)
    : QObject(control)
    , m_control(control)
{
    control->installEventFilter(this);
}

bool ClickWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_control)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_pressed = true;
        break;
    case QEvent::MouseButtonDblClick:
        // Stands for the second press of a double-click, whose first click was
        // already counted.
        m_pressed = false;
        break;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // Qt sends the release to the control that took the press even when the pointer has left
        // it.
        const bool click = m_pressed && m_control->rect().contains(mouse->position().toPoint());
        m_pressed = false;
        if (click)
            emit clicked();
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace ionora
