#include "shell/windowregistry.h"

namespace ionora {

void registerInfoWindows(WindowRegistry& /*registry*/) {}

} // namespace ionora
