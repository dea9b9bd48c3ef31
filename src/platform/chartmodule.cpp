#include "chartmodule.h"

#include <QDir>
#include <QLibrary>

namespace ionora {

void (*ChartModule::resolve(const QString& installFolder, const char* name))()
{
    // Kept loaded for the rest of the run: the charts it made live on.
    static QLibrary library;
    static const bool loaded = [&] {
        library.setFileName(QDir(installFolder).filePath(fileName));
        return library.load();
    }();
    return loaded ? library.resolve(name) : nullptr;
}

} // namespace ionora
