#pragma once

#include <QString>

namespace ionora {

// The account the program runs as, as the system records it.
struct SystemAccount {
    QString login;
    QString fullName;
};

// The account of a user record's login and comment field ("Ann Archer,Room 7,,"): the
// full name is the comment's first field, the login where that is empty.
SystemAccount accountFromRecord(const QString& login, const QString& comment);

// The account the program runs as; an empty login where the system has no record of it.
// On Windows the full name is the login: the local account database is not asked.
SystemAccount currentSystemAccount();

} // namespace ionora
