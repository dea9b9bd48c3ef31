#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ionora {

// Reads a tab-separated text twin the generator writes beside the data (ions.tsv,
// catalogue.tsv): calls take(row) for each line after the header, with the columns
// named in wanted, in that order, whatever their order in the file. The twin is read
// as every data file is (any letter case, never a pipe that would wait), but it is
// never an error: nothing happens when the file cannot be read or its header lacks a
// column, and a line cut short, or without its first wanted column, is passed over.
void readTwinColumns(const QString& path, const QList<QByteArrayView>& wanted,
                     const std::function<void(const QStringList& row)>& take);

} // namespace ionora
