#pragma once

#include "datafile.h"

#include <functional>

namespace ionora {

// The parts of reading a data file that every system shares; each system's
// datafile.cpp opens and looks at the file its own way and defines readLimited.

[[noreturn]] void cannotRead(const QString& path, const QString& why);
[[noreturn]] void tooLarge(const QString& path, const ReadLimit& limit);

// Reads the open file to its end, within the limit. sizeSaid is the system's size of
// it, only a first guess: a file may grow or shrink while it is read. readSome reads
// up to count bytes where the file was left (0 at its end) or reports the failure.
QByteArray readWithin(const QString& path, qint64 sizeSaid, const ReadLimit& limit,
                      const std::function<qsizetype(char* into, qsizetype count)>& readSome);

// Finds the file as findDataFile does and reads it within the limit given or, with
// limitFromHead, within the limit its first bytes set.
DataFile readLimited(const QString& path,
                     const std::function<ReadLimit(QByteArrayView head)>* limitFromHead,
                     ReadLimit limit);

} // namespace ionora
