/*
 * Runs the class report for the command line: reads a folder of results files, lists the students
 * on stdout and writes the gradebook and the PDF where they are asked for. addReportOptions must
 * have been called on the parser before it processes the arguments, since runReport looks up the
 * same option objects. Messages go to stderr, which keeps the listing on stdout fit for a pipe.
 * After the arguments are accepted, a problem is printed and remembered while the work goes on,
 * and the exit status sums it up: 0 when all results were taken, 1 when some were not, 2 for wrong
 * arguments or an output that was not written.
 */
#include "reportcommands.h"

#include "platform/filereplacement.h"
#include "platform/localpath.h"
#include "platform/runtimeerror.h"
#include "progress/classreport.h"
#include "progress/programsettings.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTextStream>
#include <cstdio>

namespace ionora::report {

namespace {

using progress::ClassReport;

const QCommandLineOption csvOption(QStringLiteral("csv"),
                                   QStringLiteral("Write the gradebook file (UTF-8 CSV)."),
                                   QStringLiteral("file"));
const QCommandLineOption pdfOption(QStringLiteral("pdf"),
                                   QStringLiteral("Write the printed report as a PDF."),
                                   QStringLiteral("file"));
// The default given here is what parser.value returns without --paper, so runReport needs no case
// for a missing option.
const QCommandLineOption paperOption(QStringLiteral("paper"),
                                     QStringLiteral("The PDF's paper: a4 (the default) or letter."),
                                     QStringLiteral("size"), QStringLiteral("a4"));
// Has no default value, because runReport asks isSet to choose between the option and the install
// folder's setting.
const QCommandLineOption domainOption(
    QStringLiteral("email-domain"),
    QStringLiteral("The domain of the gradebook's e-mail column; by default the install "
                   "folder's [class] email-domain."),
    QStringLiteral("domain"));

void printError(const QString& text)
{
    std::fprintf(stderr, "ionora-report: %s\n", text.toLocal8Bit().constData());
}

// The install folder of the program this tool came with: beside it in a build tree,
// or <prefix>/lib/ionora beside <prefix>/bin.
QString installFolder()
{
    const QString folder = programFolder();
    const QString installed = QDir(folder).filePath(QStringLiteral("../lib/ionora"));
    // The installed folder wins where it exists: from /usr/bin the path /usr/bin/../lib/ionora is
    // cleaned to /usr/lib/ionora. Otherwise the tool's own folder is used.
    return QDir(installed).exists() ? QDir::cleanPath(installed) : folder;
}

// Replaces the file in one step; its folder must be there already.
bool writeOut(const QString& path, const QByteArray& bytes)
{
    // A relative path counts from the current folder. The message about a missing folder still
    // shows the path as the user gave it.
    const QString absolute = QDir::current().absoluteFilePath(path);
    if (!QFileInfo(absolute).dir().exists()) {
        printError(QStringLiteral("%1: its folder is not there").arg(shownPath(path)));
        return false;
    }
    try {
        replaceFile(absolute, bytes, {});
        return true;
    } catch (const RuntimeError& error) {
        // The failure ends here as a false result, so that runReport can go on to the next output.
        printError(error.message());
        return false;
    }
}

// Lays the report out in memory, so that an existing PDF is not touched when the layout fails. An
// empty array is the sign of failure that runReport tests for.
QByteArray pdfOf(const ClassReport& report, QPageSize::PageSizeId paper)
{
    // Declared before the buffer and the writer, which write into it and so must be destroyed
    // first.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QStringLiteral("Class report: %1").arg(shownPath(report.folder)));
    writer.setCreator(QStringLiteral("ionora-report"));
    writer.setPageSize(QPageSize(paper));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    if (!printClassReport(report, writer))
        return {};
    return bytes;
}

// Writes one line for each student, in seven columns parted by tabs; an owner note, where there is
// one, makes an eighth. Students whom runReport names as left out of the gradebook are listed too.
void listClass(const ClassReport& report)
{
    QTextStream out(stdout);
    for (const progress::StudentReport& student : report.students) {
        const progress::Account& account = student.results.account;
        out << account.fullName << '\t' << account.login << '\t' << student.answers << " answers\t"
            << student.right << " right (" << student.percent() << "%)\t" << student.sets
            << " sets\t"
            << (student.lastActive.isValid() ? student.lastActive.toString(Qt::ISODate)
                                             : QStringLiteral("never"))
            << '\t' << student.mostBroken;
        if (!student.ownerNote.isEmpty())
            out << "\t(" << student.ownerNote << ')';
        out << '\n';
    }
}

} // namespace

void addReportOptions(QCommandLineParser& parser)
{
    parser.addPositionalArgument(QStringLiteral("folder"),
                                 QStringLiteral("The folder of students' results files."));
    parser.addOptions({csvOption, pdfOption, paperOption, domainOption});
}

int runReport(const QCommandLineParser& parser)
{
    const QStringList folders = parser.positionalArguments();
    // Wrong arguments return before any results file is read or any output written.
    if (folders.size() != 1) {
        printError(QStringLiteral("give one folder of results files (--help says more)"));
        return 2;
    }
    const QString paperName = parser.value(paperOption).toLower();
    if (paperName != QLatin1String("a4") && paperName != QLatin1String("letter")) {
        printError(QStringLiteral("--paper is a4 or letter, not %1").arg(paperName));
        return 2;
    }
    // An option given on the command line wins even when its value is empty, and the settings are
    // then not read at all.
    const QString domain =
        parser.isSet(domainOption)
            ? parser.value(domainOption)
            : progress::ProgramSettings::fromInstallFolder(installFolder()).emailDomain;

    const ClassReport report = ClassReport::read(QDir::cleanPath(folders.front()));
    // Printed without returning: the listing and the files asked for are still made from whatever
    // the report holds.
    if (!report.folderProblem.isEmpty())
        printError(QStringLiteral("%1: %2").arg(shownPath(report.folder), report.folderProblem));
    for (const progress::RefusedFile& file : report.refused)
        printError(QStringLiteral("%1: %2").arg(
            shownPath(QDir(report.folder).filePath(file.fileName)), file.reason));
    // Starts from whether the files could be read. A file that was read may still count as not
    // taken: one whose ownership is Other turns this false in the loop below.
    bool allTaken = report.allRead();
    for (const progress::StudentReport& student : report.students) {
        if (student.ownership != progress::Ownership::Other)
            continue;
        allTaken = false;
        printError(
            QStringLiteral("%1: %2; left out of the gradebook")
                .arg(shownPath(QDir(report.folder).filePath(student.fileName)), student.ownerNote));
    }
    listClass(report);

    bool written = true;
    // The call stands before "&& written", so it runs whatever the flag holds, and a failure once
    // noted is not overwritten by a later success.
    if (parser.isSet(csvOption))
        written =
            writeOut(parser.value(csvOption), progress::gradebookCsv(report, domain)) && written;
    if (parser.isSet(pdfOption)) {
        const QByteArray pdf =
            pdfOf(report, paperName == QLatin1String("letter") ? QPageSize::Letter : QPageSize::A4);
        if (pdf.isEmpty()) {
            printError(QStringLiteral("%1: the report could not be laid out")
                           .arg(parser.value(pdfOption)));
            written = false;
        } else {
            // With the operands the other way round, a failed gradebook would keep the PDF from
            // being written.
            written = writeOut(parser.value(pdfOption), pdf) && written;
        }
    }
    // A failed output outranks results left out: when both happen the status is 2, not 1.
    if (!written)
        return 2;
    return allTaken ? 0 : 1;
}

} // namespace ionora::report
