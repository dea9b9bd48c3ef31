#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

namespace ionora::report {

// The teacher-set commands of ionora-report:
//   --worksheet [SET] --pdf FILE [--count N] [--seed S] [--paper a4|letter]
//   --gift FILE [--set SET]
//   --moodle-xml FILE [--set SET]
// (--gift and --moodle-xml may be given together). Without a set, every compound of
// the catalogue. args are the program's arguments with its name first, as
// QCoreApplication::arguments() gives them. Gives back the exit status, or nothing
// when the arguments are for none of these commands. Needs a QGuiApplication: a
// worksheet is drawn with fonts.
std::optional<int> runSetCommands(const QStringList& args, QTextStream& out, QTextStream& err);

// The same with the install folder whose catalogue and marker are used.
std::optional<int> runSetCommands(const QStringList& args, const QString& installFolder,
                                  QTextStream& out, QTextStream& err);

// The lines a usage message gives for these commands.
QString setCommandsUsage();

} // namespace ionora::report
