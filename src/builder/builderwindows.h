#pragma once

#include <memory>

namespace ionora {

namespace progress {
class StudentProgress;
}
class WindowRegistry;

// Adds this subsystem's child windows to the registry, each under its form name; the
// answers marked in them are recorded in progress.
void registerBuilderWindows(WindowRegistry& registry,
                            std::shared_ptr<progress::StudentProgress> progress);

} // namespace ionora
