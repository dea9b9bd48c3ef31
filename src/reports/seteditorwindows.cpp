/*
 * Registers under frmSetEditor a factory that makes a new set editor when called.
 */
#include "seteditorwindows.h"

#include "seteditorform.h"
#include "shell/windowregistry.h"

namespace ionora {

void registerSetEditorWindows(WindowRegistry& registry)
{
    registry.add(SetEditorForm::formName(), [](Shell& shell) { return new SetEditorForm(shell); });
}

} // namespace ionora
