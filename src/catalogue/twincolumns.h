#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ionora {

// Reads a tab-separated text twin the generator writes beside the data (ions.tsv,
// catalogue.tsv) line by line: calls take(row, line) for each line after the header,
// with the columns named in wanted, in that order, whatever their order in the file.
// take says why it passes the row over, or nothing when it takes it or there is
// nothing to say (a row that only follows from another line passed over).
//
// The twin is read as every data file is (any letter case, never a pipe that would
// wait), but it is never an error: nothing happens when the file cannot be read or its
// header lacks a column. It is UTF-8, with or without a byte-order mark, or UTF-16 with
// its mark; a line ends at CR LF, CR or LF. A bad line costs only that line: one cut
// short, without its first wanted column, or passed over by take is reported once on
// standard error, and the next line is read as if it had not been there.
void readTwinLines(const QString& path, const QList<QByteArrayView>& wanted,
                   const std::function<QString(const QStringList& row, int line)>& take);

// The same for a reader that takes every row it is given.
void readTwinColumns(const QString& path, const QList<QByteArrayView>& wanted,
                     const std::function<void(const QStringList& row)>& take);

// Says once on standard error, for as long as the program runs, that a twin's line is
// passed over and why; a second report of the same line says nothing.
void reportTwinLine(const QString& path, int line, const QString& why);

} // namespace ionora
