/*
 * Ties four form names to factories that build the matching window on the shell they are given.
 * Both builder windows record into one shared progress object, while both directions screens are
 * the same class opened with a different design.
 */
#include "builderwindows.h"

#include "cationanionform.h"
#include "cationradicalform.h"
#include "directionsform.h"
#include "shell/windowregistry.h"

namespace ionora {

void registerBuilderWindows(WindowRegistry& registry,
                            std::shared_ptr<progress::StudentProgress> progress)
{
    // The capture copies the shared pointer, so the progress object lives at least as long as this
    // factory.
    registry.add(QStringLiteral("Form3"), [progress](Shell& shell) {
        auto* form = new CationAnionForm(shell);
        form->recordTo(progress);
        return form;
    });
    registry.add(QStringLiteral("Form9"),
                 [](Shell& shell) { return new DirectionsForm(shell, DirectionsForm::form9()); });
    registry.add(QStringLiteral("Form2"), [progress](Shell& shell) {
        auto* form = new CationRadicalForm(shell);
        form->recordTo(progress);
        return form;
    });
    registry.add(QStringLiteral("Form10"),
                 [](Shell& shell) { return new DirectionsForm(shell, DirectionsForm::form10()); });
}

} // namespace ionora
