#pragma once

namespace ionora {

class WindowRegistry;

// Adds this subsystem's child windows to the registry, each under its form name.
void registerBuilderWindows(WindowRegistry& registry);

} // namespace ionora
