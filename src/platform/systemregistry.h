#pragma once

#include "registry.h"

#include <QString>
#include <memory>

namespace ionora {

// The registry the About box's "System Info..." looks the tool up in: on Windows the
// system's own; elsewhere registry.reg in the install folder, as an administrator
// wrote it (see registryfile.h).
std::unique_ptr<RegistryBackend> systemRegistry(const QString& installFolder);

} // namespace ionora
