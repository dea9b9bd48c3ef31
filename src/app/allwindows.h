#pragma once

#include "shell/windowregistry.h"

namespace ionora {

// Every child window of the program, by subsystem: the one place that knows them
// all, above the shell and the windows alike.
WindowRegistry allWindows();

} // namespace ionora
