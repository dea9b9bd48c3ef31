#pragma once

class QCommandLineParser;

namespace ionora::report {

// The class report's part of the command line: the folder of results files, and the
// gradebook file and the printed report it can write.
void addReportOptions(QCommandLineParser& parser);

// Reads the folder, lists the class on standard output and every file it could not
// read on standard error, and writes what was asked for. The exit status: 0 when every
// file was read and everything written, 1 when a file or the folder could not be
// read, 2 when the command line is wrong or a file could not be written.
int runReport(const QCommandLineParser& parser);

} // namespace ionora::report
