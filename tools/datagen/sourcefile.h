#pragma once

#include <QByteArray>
#include <QString>

namespace ionora::datagen {

// The most bytes each source may take: many times what a real one holds, and never more
// than the program reads of what the generator makes from it.
namespace sourcelimit {
inline constexpr qint64 KiB = 1024;
inline constexpr qint64 Ions = 1024 * KiB;     // at most 400 rows and the header comment
inline constexpr qint64 Elements = 1024 * KiB; // 118 rows and the header comment
inline constexpr qint64 Terms = 1024 * KiB;    // the program's own limit for license.txt
inline constexpr qint64 Registry = 1024 * KiB; // the program's own limit for registry.reg
inline constexpr qint64 Names = 1024 * KiB;    // a few hundred words and the header comment
} // namespace sourcelimit

// Reads a source as the program reads its data files: only a regular file (or a link to
// one) of at most limit bytes, and never a byte beyond the limit, so that a link to an
// endless device, a huge sparse file or a named pipe is refused at once. Anything else
// throws a SourceError naming the file and the limit.
QByteArray readSourceBytes(const QString& path, qint64 limit);

// The same, as UTF-8 text.
QString readSourceText(const QString& path, qint64 limit);

// Refuses an output file that the program would refuse as larger than its limit: what
// the source at sourcePath makes takes size bytes as output, of at most limit.
void checkOutputSize(const QString& sourcePath, const QString& output, qint64 size, qint64 limit);

} // namespace ionora::datagen
