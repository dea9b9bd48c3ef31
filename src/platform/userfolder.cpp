#include "userfolder.h"

#include "localpath.h"

#include <QCoreApplication>
#include <QDir>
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
    return fromLocalPath(found->pw_dir);
}

// A folder the environment names, as the system gives its bytes; only an absolute one
// counts, as the base-directory convention has it for its own variables: a relative
// one would put the folder below wherever the program was started.
QString absoluteFolderIn(const char* variable)
{
    const QByteArray value = qgetenv(variable);
    return value.startsWith('/') ? fromLocalPath(value) : QString();
}

} // namespace

void nameApplication()
{
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("ionora"));
}

QString userDataFolder()
{
    const QString dataHome = absoluteFolderIn("XDG_DATA_HOME");
    if (!dataHome.isEmpty())
        return QDir::cleanPath(dataHome + QLatin1Char('/') + QCoreApplication::applicationName());
    // Without HOME the user's home folder is the one the system's user database names,
    // as a login would have set it; a user with neither has no data folder.
    QString home = absoluteFolderIn("HOME");
    if (home.isEmpty())
        home = homeOfUser();
    if (!home.startsWith(QLatin1Char('/')))
        return {};
    return QDir::cleanPath(home + QStringLiteral("/.local/share/") +
                           QCoreApplication::applicationName());
}

QString sharedDataFolder(const QString& installFolder)
{
    return installFolder;
}

} // namespace ionora
