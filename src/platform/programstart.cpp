/*
 * Launches detached programs, throwing when that fails, and checks paths.
 */
#include "programstart.h"

#include "runtimeerror.h"

#include <QFileInfo>
#include <QProcess>

namespace ionora {

void startProgram(const QString& path)
{
    // An empty path throws without a launch attempt.
    if (path.isEmpty() || !QProcess::startDetached(path, {}))
        throw RuntimeError(QStringLiteral("Cannot start program"), path);
}

bool fileExists(const QString& path)
{
    // A dangling symbolic link gives false.
    return QFileInfo::exists(path);
}

} // namespace ionora
