/*
 * Gives the registry a factory for each of the two windows; both capture the same shared progress,
 * which therefore lives at least as long as they do.
 */
#include "practicewindows.h"

#include "practiceform.h"
#include "progressform.h"
#include "shell/windowregistry.h"

namespace ionora {

void registerPracticeWindows(WindowRegistry& registry,
                             std::shared_ptr<progress::StudentProgress> progress)
{
    registry.add(QStringLiteral("frmPractice"),
                 [progress](Shell& shell) { return new PracticeForm(shell, progress); });
    registry.add(QStringLiteral("frmProgress"),
                 [progress](Shell& shell) { return new ProgressForm(shell, progress); });
}

} // namespace ionora
