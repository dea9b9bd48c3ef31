/*
 * Builds the program's comma-separated data files: dataField quotes a single field where needed,
 * and dataFileBytes encodes the finished lines as Latin-1.
 */
#include "datafile.h"

namespace ionora::datagen {

QString dataField(const QString& text)
{
    const bool needsQuotes = text.contains(QLatin1Char(',')) || text != text.trimmed();
    return needsQuotes ? QLatin1Char('"') + text + QLatin1Char('"') : text;
}

QByteArray dataFileBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

} // namespace ionora::datagen
