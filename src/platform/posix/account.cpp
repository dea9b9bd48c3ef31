/*
 * Looks up accounts in the system's user database and turns its records into the program's own
 * types; the effective user id stands for whoever runs the program.
 */
#include "platform/account.h"

#include "platform/fileowner.h"
#include "platform/localpath.h"

#include <pwd.h>
#include <unistd.h>

namespace ionora {

SystemAccount currentSystemAccount()
{
    const passwd* entry = ::getpwuid(::geteuid());
    // The record belongs to the C library and a later lookup may overwrite it, so its texts are
    // copied at once.
    return entry ? accountFromRecord(QString::fromLocal8Bit(entry->pw_name),
                                     QString::fromLocal8Bit(entry->pw_gecos))
                 : SystemAccount{};
}

std::optional<FileOwner> ownerOfLogin(const QString& login)
{
    if (const passwd* named = ::getpwnam(localPath(login).constData()))
        return FileOwner{qint64(named->pw_uid)};
    return std::nullopt;
}

std::optional<FileOwner> currentFileOwner()
{
    return FileOwner{qint64(::geteuid())};
}

QString ownerName(const FileOwner& owner)
{
    if (const passwd* entry = ::getpwuid(uid_t(owner.id)))
        return QString::fromLocal8Bit(entry->pw_name);
    // An id with no account still gets a name: 1234 gives "user 1234".
    return QStringLiteral("user %1").arg(owner.id);
}

} // namespace ionora
