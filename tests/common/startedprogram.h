#pragma once

#include "installfolder.h"
#include "reportcatcher.h"

#include <QString>
#include <functional>
#include <memory>

namespace ionora {
class ChildForm;
class MainWindow;
class Startup;
struct Module1;
} // namespace ionora

namespace ionora::test {

// The whole program started through its gate with the terms accepted, from a fresh
// copy of the generated install folder that the caller may change first, its main
// window in the normal state at 1280 x 860. Message boxes and run-time failures are
// caught while it lives.
class StartedProgram {
public:
    explicit StartedProgram(const std::function<void(const InstallFolder&)>& prepare = {});
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool started() const { return m_started; }
    MainWindow* main() const;
    Module1& module() const;
    ChildForm* form(const QString& name) const;

    // Chooses a command of the menu bar as it stands; false when it is not there.
    bool choose(const QString& command) const;

    InstallFolder folder;
    ReportCatcher catcher;

private:
    std::unique_ptr<Startup> m_startup;
    bool m_started = false;
};

} // namespace ionora::test
