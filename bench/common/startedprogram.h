#pragma once

#include "installfolder.h"
#include "reportcatcher.h"
#include "shell/childform.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QAction>
#include <QMenuBar>

namespace ionora::bench {

// The program started to its welcome screen, with the terms accepted, from a copy of
// the generated install folder; run-time failures are caught, not ended on.
class StartedProgram {
public:
    StartedProgram()
        : m_startup((m_folder.write(QStringLiteral("agree.dat"), "yes\r\n"), m_folder.path()))
    {
        m_startup.start();
    }

    // Chooses a command of the menu bar as it stands; false when it is not there.
    bool choose(const char* command)
    {
        MainWindow* main = m_startup.mainWindow();
        if (!main)
            return false;
        for (QAction* action : main->menuBar()->actions()) {
            if (action->objectName() == QLatin1String(command)) {
                action->trigger();
                return true;
            }
        }
        return false;
    }

    ChildForm* form(const char* name) const
    {
        return m_startup.mainWindow() ? m_startup.mainWindow()->findChild(QLatin1String(name))
                                      : nullptr;
    }

    QString folder() const { return m_folder.path(); }
    bool failed() const { return m_catcher.runtimeError.has_value(); }

private:
    test::InstallFolder m_folder;
    test::ReportCatcher m_catcher;
    Startup m_startup;
};

} // namespace ionora::bench
