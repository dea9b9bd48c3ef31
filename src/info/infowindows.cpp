/*
 * Registers a factory for each information window under its form name, so that a window is built
 * only when its factory is called with a shell.
 */
#include "infowindows.h"

#include "helpform.h"
#include "introductionform.h"
#include "resourcesform.h"
#include "shell/windowregistry.h"

namespace ionora {

void registerInfoWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("Form5"), [](Shell& shell) { return new ResourcesForm(shell); });
    registry.add(QStringLiteral("frmhelp"), [](Shell& shell) { return new HelpForm(shell); });
    registry.add(QStringLiteral("Form8"), [](Shell& shell) { return new IntroductionForm(shell); });
}

} // namespace ionora
