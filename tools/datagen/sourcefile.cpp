/*
 * Reads the generator's sources within a byte limit and turns a RuntimeError or a failed
 * allocation into a SourceError, the type main reports. One line for a short file of three helpers
 * that share this way of refusing.
 */
#include "sourcefile.h"

#include "platform/datafile.h"
#include "platform/runtimeerror.h"
#include "sourceerror.h"

#include <new>

namespace ionora::datagen {

QByteArray readSourceBytes(const QString& path, qint64 limit)
{
    const QString limitText =
        QStringLiteral("a source is read only as a regular file of at most %1 bytes").arg(limit);
    try {
        return readDataFile(path, limit).bytes;
    } catch (const RuntimeError& error) {
        const QString why = error.detail().isEmpty() ? error.failure() : error.detail();
        // One arg call with all three texts fills the places in a single pass, so a "%2" inside a
        // path stays as it is.
        throw SourceError(QStringLiteral("cannot read %1: %2 (%3)").arg(path, why, limitText));
    } catch (const std::bad_alloc&) {
        throw SourceError(
            QStringLiteral("cannot read %1: out of memory (%2)").arg(path, limitText));
    }
}

QString readSourceText(const QString& path, qint64 limit)
{
    // Bytes that are not valid UTF-8 do not throw here: fromUtf8 puts U+FFFD in their place.
    return QString::fromUtf8(readSourceBytes(path, limit));
}

void checkOutputSize(const QString& sourcePath, const QString& output, qint64 size, qint64 limit)
{
    // A size equal to the limit still passes.
    if (size > limit)
        throw SourceError(QStringLiteral("%1: it makes %2 of %3 bytes, and the program reads "
                                         "no %2 of more than %4 bytes")
                              .arg(sourcePath, output)
                              .arg(size)
                              .arg(limit));
}

} // namespace ionora::datagen
