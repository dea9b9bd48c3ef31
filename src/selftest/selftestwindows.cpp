#include "shell/windowregistry.h"

namespace ionora {

void registerSelfTestWindows(WindowRegistry&)
{
}

} // namespace ionora
