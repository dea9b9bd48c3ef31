#pragma once

#include "module1.h"
#include "windowregistry.h"

#include <memory>

namespace ionora {

class AgreeForm;
class MainWindow;

// The program from its start: the terms-of-use gate first, then the main window.
// Owns the shared state and both top-level windows.
class Startup {
public:
    // The user's own agree.dat, if any, is looked for in userDataFolder(). The main
    // window opens its children from the registry.
    Startup(QString installFolder, WindowRegistry registry);
    ~Startup();

    // Runs the gate's load. False when a run-time failure was reported.
    bool start();

    Module1& module() { return m_module; }
    AgreeForm* gate() const { return m_gate.get(); }
    MainWindow* mainWindow() const { return m_mainWindow.get(); }

private:
    void openMainWindow();

    Module1 m_module;
    WindowRegistry m_registry;
    std::unique_ptr<AgreeForm> m_gate;
    std::unique_ptr<MainWindow> m_mainWindow;
};

} // namespace ionora
