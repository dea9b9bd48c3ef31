/*
 * Ties two window names to factories; each factory call builds a new form on the Shell it is
 * given.
 */
#include "shellwindows.h"

#include "aboutform.h"
#include "welcomeform.h"
#include "windowregistry.h"

namespace ionora {

void registerShellWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("frmWelcome"), [](Shell& shell) { return new WelcomeForm(shell); });
    registry.add(QStringLiteral("frmAbout"), [](Shell& shell) { return new AboutForm(shell); });
}

} // namespace ionora
