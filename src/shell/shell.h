#pragma once

#include <QString>

namespace ionora {

class ChildForm;
struct Module1;

// What the main window offers every child window.
class Shell {
public:
    virtual ~Shell() = default;

    // Opens the named child window: creates it, runs its load and makes it the
    // active child. A window that is already open is left exactly as it is.
    virtual void openChild(const QString& name) = 0;

    // Destroys the child window; its next opening runs its load afresh.
    virtual void closeChild(ChildForm* form) = 0;
    // The same for the child window of that name, when it is open.
    virtual void closeChild(const QString& name) = 0;

    // Ends the program at once; nothing is saved.
    virtual void endProgram() = 0;

    virtual Module1& module() = 0;
};

} // namespace ionora
