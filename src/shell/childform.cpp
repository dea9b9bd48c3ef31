#include "childform.h"

#include "platform/errorguard.h"
#include "shell.h"

#include <QAction>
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

QAction* ChildForm::addMenuCommand(const QString& objectName, const QString& caption,
                                   std::function<void()> handler)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(objectName);
    connect(action, &QAction::triggered, this, guarded(std::move(handler)));
    m_menuCommands.append(action);
    return action;
}

void ChildForm::closeForm()
{
    m_shell.closeChild(this);
}

} // namespace ionora
