#include "programsettings.h"

#include "platform/userfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace ionora::progress {

ProgramSettings ProgramSettings::fromInstallFolder(const QString& installFolder)
{
    ProgramSettings settings;
    // Beside the acceptance for every user: the install folder here, %ProgramData%\Ionora
    // on Windows, where students cannot write.
    const QString path =
        QDir(sharedDataFolder(installFolder)).filePath(QStringLiteral("ionora.conf"));
    // Only a regular file (or a link to one) is read: a folder or a device in its place
    // means the defaults, as a missing file does.
    if (!QFileInfo(path).isFile())
        return settings;
    const QSettings conf(path, QSettings::IniFormat);
    settings.record = conf.value(QStringLiteral("progress/record"), true).toBool();
    settings.classFolder = conf.value(QStringLiteral("class/folder")).toString().trimmed();
    settings.emailDomain = conf.value(QStringLiteral("class/email-domain")).toString().trimmed();
    return settings;
}

} // namespace ionora::progress
