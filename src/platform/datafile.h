#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

namespace ionora {

// The one way the program finds and reads its data files and pictures.

// The file that a data file's or picture's name stands for. The name itself when it
// exists; otherwise, as on the platform the data was first made for, the one entry of
// its folder whose name differs from it only in letter case (a teacher's copy from such
// a machine holds "ProductsA.DAT" or "fe2.bmp"); a missing folder on the way is found
// the same way. Two entries that differ only in letter case are a run-time error
// naming both; with none the name comes back as it was given.
//
// Each folder is listed once and the listing kept until the folder changes, so a
// window that looks up a hundred pictures lists their folder once, and only when a
// name is not there as written.
QString findDataFile(const QString& path);

struct DataFile {
    QString path;     // the file read, as findDataFile found it
    QByteArray bytes; // all of it
};

// Reads the whole of a data file or picture found by findDataFile. A missing file is
// "File not found"; anything but a regular file (a folder, a named pipe, a device) or a
// file that cannot be read is "Cannot read file", at once and without waiting on it.
// Every file the program reads has a limit fitted to what it holds (-1 for none): a
// file of more bytes than that is "Cannot read file" unread; one that grows past the
// limit while it is read is refused after one byte beyond it.
DataFile readDataFile(const QString& path, qint64 limit);

// The most bytes a file may take, and what sets that size ("its headers describe").
struct ReadLimit {
    qint64 bytes = -1;
    QString source;
};

// How many of a file's first bytes a limit is told from: room for any picture's headers.
inline constexpr qsizetype HeadBytes = 4096;

// Reads a file whose limit follows from its own first bytes (up to HeadBytes of them,
// all of a shorter file), as a picture's from the size its headers give. Over the limit
// it is "Cannot read file" with the limit and its source, unread beyond its head.
DataFile readDataFile(const QString& path,
                      const std::function<ReadLimit(QByteArrayView head)>& limitFromHead);

} // namespace ionora
