/*
 * Starts a whole program for a test in the constructor and takes it down in the destructor; the
 * other methods reach its window, module, forms and menu commands through m_startup.
 */
#include "startedprogram.h"

#include "app/allwindows.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>

namespace ionora::test {

StartedProgram::StartedProgram(const std::function<void(const InstallFolder&)>& prepare)
{
    folder.write(QStringLiteral("agree.dat"), "yes\r\n");
    // prepare runs after agree.dat is written, so it may overwrite it, and before Startup gets the
    // folder.
    if (prepare)
        prepare(folder);
    m_startup = std::make_unique<Startup>(folder.path(), allWindows());
    m_started = m_startup->start();
    if (MainWindow* window = main()) {
        window->showNormal();
        window->setGeometry(0, 0, 1280, 860);
    }
}

StartedProgram::~StartedProgram()
{
    m_startup.reset();
    // Deletes what deleteLater() queued while folder and catcher still exist; members go after
    // this body.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

MainWindow* StartedProgram::main() const
{
    return m_startup->mainWindow();
}

Module1& StartedProgram::module() const
{
    return m_startup->module();
}

ChildForm* StartedProgram::form(const QString& name) const
{
    return main() ? main()->findChild(name) : nullptr;
}

bool StartedProgram::choose(const QString& command) const
{
    if (!main())
        return false;
    for (QAction* action : main()->menuBar()->actions()) {
        if (action->objectName() == command) {
            action->trigger();
            return true;
        }
    }
    return false;
}

} // namespace ionora::test
