#pragma once

#include <QByteArray>
#include <QStringList>

namespace ionora::datagen {

// A field as the program's reader gives it back unchanged: enclosed in double quotes
// when it holds a comma or begins or ends with a blank, which the reader would
// otherwise split at or drop. The text holds no double quote and no line end.
QString dataField(const QString& text);

// The lines of a data file in the 8-bit form the program reads, each ended by CR LF.
QByteArray dataFileBytes(const QStringList& lines);

} // namespace ionora::datagen
