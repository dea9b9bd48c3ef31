/*
 * Serves registry lookups from registry.reg in the install folder; a file that cannot be read
 * gives an empty registry.
 */
#include "platform/systemregistry.h"

#include "platform/registryfile.h"

#include <QDir>

namespace ionora {

std::unique_ptr<RegistryBackend> systemRegistry(const QString& installFolder)
{
    return std::make_unique<RegistryFile>(
        RegistryFile::load(QDir(installFolder).filePath(QStringLiteral("registry.reg"))));
}

} // namespace ionora
