#pragma once

#include "filereplacement.h"

#include <QString>

namespace ionora {

// The parts of a file replacement that every system shares; each system's
// filereplacement.cpp makes the calls its own way.

// The calls FileCalls::use chose, else the system's own.
FileCalls& fileCalls();

[[noreturn]] void cannotWrite(const QString& path, const QString& why);

// A replacement writes "<name>.ionora-tmp-XXXXXX" beside the file, held by nobody else
// while it writes, and puts it in the file's place; a process killed in between leaves
// that file behind. A new file is written in far less than staleAfterSeconds: one this
// old that nobody holds is left over.
inline constexpr qint64 staleAfterSeconds = 60;

// Whether entry is named as a replacement of fileName names its new file (the name
// compared as the system compares names).
bool isUnfinishedReplacement(const QString& entry, const QString& fileName,
                             Qt::CaseSensitivity nameCase);

// "<name>.ionora-tmp-", which every such name starts with.
QString unfinishedPrefix(const QString& fileName);

// A new name of that form, with random letters.
QString newFileName(const QString& fileName);

} // namespace ionora
