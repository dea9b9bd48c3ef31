#include "welcomeform.h"
#include "windowregistry.h"

namespace ionora {

void registerShellWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("frmWelcome"), [](Shell& shell) { return new WelcomeForm(shell); });
}

} // namespace ionora
