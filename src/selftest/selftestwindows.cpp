/*
 * Enters both self-test windows in the registry by name; each entry holds a function that creates
 * its window when called.
 */
#include "selftestwindows.h"

#include "shell/windowregistry.h"
#include "testdirectionsform.h"
#include "testform.h"

namespace ionora {

void registerSelfTestWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("Form7"), [](Shell& shell) { return new TestForm(shell); });
    registry.add(QStringLiteral("Form11"),
                 [](Shell& shell) { return new TestDirectionsForm(shell); });
}

} // namespace ionora
