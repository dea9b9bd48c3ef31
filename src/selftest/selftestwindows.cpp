/*
 * Registers the test window and its directions as factories. The test factory holds the shared
 * progress and hands it to each form it makes, once that form is constructed.
 */
#include "selftestwindows.h"

#include "shell/windowregistry.h"
#include "testdirectionsform.h"
#include "testform.h"

namespace ionora {

void registerSelfTestWindows(WindowRegistry& registry,
                             std::shared_ptr<progress::StudentProgress> progress)
{
    registry.add(QStringLiteral("Form7"), [progress](Shell& shell) {
        auto* form = new TestForm(shell);
        form->recordTo(progress);
        return form;
    });
    registry.add(QStringLiteral("Form11"),
                 [](Shell& shell) { return new TestDirectionsForm(shell); });
}

} // namespace ionora
