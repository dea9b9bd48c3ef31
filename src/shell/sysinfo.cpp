#include "sysinfo.h"

#include "platform/messagebox.h"
#include "platform/programstart.h"
#include "platform/registry.h"
#include "platform/runtimeerror.h"

#include <QDir>

namespace ionora {

namespace {

const QString toolPathKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString toolPathValue = QStringLiteral("PATH");
const QString toolFolderKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString toolFolderValue = QStringLiteral("MSINFO");
const QString toolFileName = QStringLiteral("MSINFO32.EXE");

// True when a tool was started.
bool startTool(RegistryBackend& registry)
{
    QString SysInfoPath;
    if (GetKeyValue(registry, HKEY_LOCAL_MACHINE, toolPathKey, toolPathValue, SysInfoPath)) {
        // The administrator named the tool itself: it is started as named, and a
        // start that fails is not made good from the tool's folder.
        startProgram(SysInfoPath);
        return true;
    }
    if (GetKeyValue(registry, HKEY_LOCAL_MACHINE, toolFolderKey, toolFolderValue, SysInfoPath)) {
        const QString tool = SysInfoPath + QDir::separator() + toolFileName;
        if (fileExists(tool)) {
            startProgram(tool);
            return true;
        }
    }
    return false;
}

} // namespace

void StartSysInfo(RegistryBackend& registry, QWidget* parent)
{
    // The one place where a run-time failure does not end the program: whatever
    // goes wrong on the way to the tool only means that it is unavailable.
    bool started = false;
    try {
        started = startTool(registry);
    } catch (const RuntimeError&) {
        started = false;
    }
    if (!started)
        MessageBox::show(parent, QStringLiteral("System Information Is Unavailable At This Time"));
}

} // namespace ionora
