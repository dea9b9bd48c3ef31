#include "shell/windowregistry.h"

namespace ionora {

void registerPeriodicWindows(WindowRegistry& /*registry*/) {}

} // namespace ionora
