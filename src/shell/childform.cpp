#include "childform.h"

#include "platform/errorguard.h"
#include "shell.h"

#include <QAction>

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
