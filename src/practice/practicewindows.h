#pragma once

#include <memory>

namespace ionora {

namespace progress {
class StudentProgress;
}
class WindowRegistry;

// Adds Practice (frmPractice) and My Progress (frmProgress) to the registry, both over
// the student's progress.
void registerPracticeWindows(WindowRegistry& registry,
                             std::shared_ptr<progress::StudentProgress> progress);

} // namespace ionora
