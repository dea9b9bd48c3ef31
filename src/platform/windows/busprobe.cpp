#include "platform/busprobe.h"

namespace ionora {

// Windows has no desktop bus: its screen readers reach the program through UI
// Automation, which never keeps a window waiting.
BusProbe probeBuses(std::chrono::milliseconds)
{
    return {};
}

void avoidSilentBuses(std::chrono::milliseconds) {}

} // namespace ionora
