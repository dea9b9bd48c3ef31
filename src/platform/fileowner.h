#pragma once

#include <QString>
#include <optional>

namespace ionora {

// Who owns a file, as the file system says: an identity to compare and to name, no more.
struct FileOwner {
    qint64 id = -1;
    friend bool operator==(const FileOwner&, const FileOwner&) = default;
};

// The owner of the files of the account with this login; none for an unknown login.
std::optional<FileOwner> ownerOfLogin(const QString& login);

// The owner of the files the program itself makes.
std::optional<FileOwner> currentFileOwner();

// The owner's login, or "user 1234" for one the system has no record of.
QString ownerName(const FileOwner& owner);

} // namespace ionora
