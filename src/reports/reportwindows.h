#pragma once

namespace ionora {

class WindowRegistry;

// The teacher's windows: the class report.
void registerReportWindows(WindowRegistry& registry);

} // namespace ionora
