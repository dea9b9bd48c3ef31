/*
 * Ties four form names to functions that each create a new window. Form9 and Form10 share one
 * class with different designs, and their names must match the directionsForm entries by which the
 * builders' "Help" opens them.
 */
#include "builderwindows.h"

#include "cationanionform.h"
#include "cationradicalform.h"
#include "directionsform.h"
#include "shell/windowregistry.h"

namespace ionora {

void registerBuilderWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("Form3"), [](Shell& shell) { return new CationAnionForm(shell); });
    registry.add(QStringLiteral("Form9"),
                 [](Shell& shell) { return new DirectionsForm(shell, DirectionsForm::form9()); });
    registry.add(QStringLiteral("Form2"),
                 [](Shell& shell) { return new CationRadicalForm(shell); });
    registry.add(QStringLiteral("Form10"),
                 [](Shell& shell) { return new DirectionsForm(shell, DirectionsForm::form10()); });
}

} // namespace ionora
