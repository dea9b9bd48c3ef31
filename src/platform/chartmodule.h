#pragma once

#include <QString>

namespace ionora {

// The charts are drawn by Qt Charts from a module of the program's own beside it
// (modules/ionora_charts.so in the install folder), loaded when the first chart is made,
// so that starting the program never loads Qt Charts. Where the module cannot be loaded
// there are no charts, and each window's table and sentence say everything.
class ChartModule {
public:
    // "modules/ionora_charts.so" in the install folder (".dll" on Windows), each system's
    // name given in its chartmodulename.cpp.
    static const QString fileName;

    // One of the module's functions, loaded at the first call (from the install folder
    // given then) and kept for the rest of the run; null without the module.
    template <typename Function>
    static Function function(const QString& installFolder, const char* name)
    {
        return reinterpret_cast<Function>(resolve(installFolder, name));
    }

private:
    static void (*resolve(const QString& installFolder, const char* name))();
};

} // namespace ionora
