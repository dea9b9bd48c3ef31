#pragma once

#include "installfolder.h"
#include "reportcatcher.h"

#include <QString>
#include <memory>

namespace ionora {
class ChildForm;
class MainWindow;
class Startup;
} // namespace ionora

namespace ionora::test {

// The whole program started through its gate with the terms accepted, from a fresh
// copy of the generated install folder, its main window in the normal state at
// 1280 x 860. Message boxes and run-time failures are caught while it lives.
class StartedProgram {
public:
    StartedProgram();
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    MainWindow* main() const;
    ChildForm* form(const QString& name) const;

    // Chooses a command of the menu bar as it stands; false when it is not there.
    bool choose(const QString& command) const;

    InstallFolder folder;
    ReportCatcher catcher;

private:
    std::unique_ptr<Startup> m_startup;
};

} // namespace ionora::test
