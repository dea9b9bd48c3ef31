/*
 * Registers Form1 with a factory that builds a new PeriodicForm at each call.
 */
#include "periodicwindows.h"

#include "periodicform.h"
#include "shell/windowregistry.h"

namespace ionora {

void registerPeriodicWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("Form1"), [](Shell& shell) { return new PeriodicForm(shell); });
}

} // namespace ionora
