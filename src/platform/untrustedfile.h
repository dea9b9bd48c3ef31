#pragma once

#include "fileowner.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace ionora {

// A file that someone else may have put there (a student's results, a teacher's set),
// read or refused.
struct UntrustedFile {
    enum class Refusal {
        None,
        Link,       // a symbolic link, not followed
        NotRegular, // a folder, a pipe, a device: nothing that acts on being opened
        TooLarge,   // over the limit, by its size or by growing while it was read
        Failed,     // the system's failure, in failure
    };
    Refusal refusal = Refusal::None;
    QString failure;
    QByteArray bytes; // all of it, when not refused
    // Its owner, wherever the file could be looked at. Windows files are not asked for
    // their owner yet, so there is none there and nothing is said about whose they are.
    std::optional<FileOwner> owner;
};

// Reads the file if it is a regular file of at most limit bytes (-1 for any size): the
// size checked before a byte is read, and no more than one byte past the limit taken
// should it grow meanwhile.
UntrustedFile readUntrustedFile(const QString& path, qint64 limit);

} // namespace ionora
