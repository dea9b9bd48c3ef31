#include "userfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace ionora {

namespace {

// The home folder the system's user database gives this user; empty when it has none.
QString homeOfUser()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    return QFile::decodeName(found->pw_dir);
}

} // namespace

void nameApplication()
{
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("ionora"));
}

QString userDataFolder()
{
    // Without HOME the toolkit would put the folder below the root folder
    // ("//.local/share/ionora"); the user's home folder is then the one the system's
    // user database names, as a login would have set it.
    if (qEnvironmentVariableIsEmpty("XDG_DATA_HOME") && qEnvironmentVariableIsEmpty("HOME")) {
        const QString home = homeOfUser();
        if (home.isEmpty())
            return {};
        return QDir(home).filePath(QStringLiteral(".local/share/") +
                                   QCoreApplication::applicationName());
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace ionora
