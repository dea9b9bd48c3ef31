#include "shell/windowregistry.h"

namespace ionora {

void registerBuilderWindows(WindowRegistry&)
{
}

} // namespace ionora
