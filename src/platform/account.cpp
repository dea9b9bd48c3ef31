/*
 * Builds an account from a user record; a first field of only spaces also yields the login.
 */
#include "account.h"

namespace ionora {

SystemAccount accountFromRecord(const QString& login, const QString& comment)
{
    SystemAccount account{login, comment.section(QLatin1Char(','), 0, 0).trimmed()};
    if (account.fullName.isEmpty())
        account.fullName = account.login;
    return account;
}

} // namespace ionora
