/*
 * Collects a file's bytes in memory under a size limit. Both readDataFile forms go through
 * readLimited, which opens the file and gives readWithin a callback to read it; refusals leave as
 * a RuntimeError, never as partial bytes.
 */
#include "datafileread.h"

#include "runtimeerror.h"

#include <limits>

namespace ionora {

void cannotRead(const QString& path, const QString& why)
{
    throw RuntimeError(QStringLiteral("Cannot read file"), path, why);
}

void tooLarge(const QString& path, const ReadLimit& limit)
{
    cannotRead(
        path,
        limit.source.isEmpty()
            ? QStringLiteral("larger than %1 bytes").arg(limit.bytes)
            : QStringLiteral("larger than the %1 bytes %2").arg(limit.bytes).arg(limit.source));
}

QByteArray readWithin(const QString& path, qint64 sizeSaid, const ReadLimit& limit,
                      const std::function<qsizetype(char* into, qsizetype count)>& readSome)
{
    if (limit.bytes >= 0 && sizeSaid > limit.bytes)
        tooLarge(path, limit);
    const qint64 most = limit.bytes >= 0 ? limit.bytes : std::numeric_limits<qsizetype>::max() - 1;
    // One byte of room beyond the expected size lets the end, or growth, show without enlarging
    // the buffer: for 100 bytes, 101 are allocated and the second read returns 0.
    QByteArray bytes(qMin<qint64>(sizeSaid, most) + 1, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        // Growing a full buffer first keeps count above zero, so a 0 from readSome can only mean
        // the end.
        if (size == bytes.size()) {
            if (size > most)
                tooLarge(path, limit);
            bytes.resize(qMin<qint64>(size * 2, most + 1));
        }
        const qsizetype got = readSome(bytes.data() + size, bytes.size() - size);
        if (got == 0)
            break;
        size += got;
    }
    if (size > most)
        tooLarge(path, limit);
    bytes.truncate(size);
    return bytes;
}

DataFile readDataFile(const QString& path, qint64 limit)
{
    return readLimited(path, nullptr, ReadLimit{limit, {}});
}

DataFile readDataFile(const QString& path,
                      const std::function<ReadLimit(QByteArrayView head)>& limitFromHead)
{
    return readLimited(path, &limitFromHead, {});
}

} // namespace ionora
