#pragma once

#include <QByteArray>
#include <QString>

namespace ionora {

// File names as the system holds them: bytes, mostly UTF-8, but not always (a folder
// named in Latin-1 on an old school share). A name is held as text with every byte that
// is not part of a valid UTF-8 character kept as one of the characters U+DC80 to U+DCFF,
// so that it goes back to the system byte for byte; the toolkit's own conversion would
// make each such byte a replacement character and name a file that does not exist.

// The bytes the system knows the file by.
QByteArray localPath(const QString& path);

// The name the system gives, as text that localPath turns back into the same bytes.
QString fromLocalPath(const QByteArray& bytes);

// The name as a person is shown it: each byte that is no character as U+FFFD.
QString shownPath(const QString& path);

// True when something of that name exists (links followed).
bool pathExists(const QString& path);

// The folder the running program's own file lies in, found from the system's record of
// it, never from the folder it was started in. A run-time error when there is none.
QString programFolder();

} // namespace ionora
