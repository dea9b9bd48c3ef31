#include "platform/account.h"

#include "platform/fileowner.h"

#include <windows.h>

namespace ionora {

SystemAccount currentSystemAccount()
{
    std::wstring name(257, L'\0'); // UNLEN + 1
    DWORD size = DWORD(name.size());
    if (!GetUserNameW(name.data(), &size)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return {};
        name.resize(size);
        if (!GetUserNameW(name.data(), &size))
            return {};
    }
    // size counts the terminating NUL.
    name.resize(size > 0 ? size - 1 : 0);
    const QString login = QString::fromStdWString(name);
    return {login, login};
}

// Windows files are not asked for their owner (a security descriptor's SID) yet: the
// untrusted reader gives none, so a class report there says nothing of whose a file is.
std::optional<FileOwner> ownerOfLogin(const QString&)
{
    return std::nullopt;
}

std::optional<FileOwner> currentFileOwner()
{
    return std::nullopt;
}

QString ownerName(const FileOwner& owner)
{
    return QStringLiteral("user %1").arg(owner.id);
}

} // namespace ionora
