/*
 * Runs the report program as a process of its own on a class folder made afresh for each data row,
 * and checks its exit status, its output and the files it writes. A row says what else lies in the
 * folder beside Ann's good file, which options are passed and what must come back. The rows expect
 * 0 when everything was read and written, 1 when a file or the folder could not be read, and 2 for
 * arguments that are wrong or a gradebook that cannot be written.
 */
#include "classfolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using ionora::test::sampleAnswers;
using ionora::test::writeResults;

namespace {

// The status stays -1 when the program did not start, crashed or ran out of time. No row expects
// that value, so such a run fails the test.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

Run report(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(IONORA_REPORT), arguments);
    Run run;
    // The limit turns a program that hangs, for example on the named pipe, into a failed row.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

class ReportToolTest : public QObject {
    Q_OBJECT

private slots:
    void exitStatusAndBadFiles_data();
    void exitStatusAndBadFiles();
};

void ReportToolTest::exitStatusAndBadFiles_data()
{
    QTest::addColumn<QString>("extra"); // what else lies in the class folder
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error"); // on standard error, "" for nothing

    const QStringList none;
    QTest::newRow("every file read") << "" << none << 0 << "";
    // An @ in an option becomes the path of a temporary output folder, which is not known until
    // the test runs.
    QTest::newRow("the gradebook and the PDF written")
        << "" << QStringList{QStringLiteral("--csv"),   QStringLiteral("@/7b.csv"),
                             QStringLiteral("--pdf"),   QStringLiteral("@/7b.pdf"),
                             QStringLiteral("--paper"), QStringLiteral("letter")}
        << 0 << "";
    QTest::newRow("a file of a newer format")
        << "future" << none << 1 << "future.ionora-results: format 9 is newer than this program";
    QTest::newRow("a named pipe") << "pipe" << none << 1
                                  << "pipe.ionora-results: not a results file (not a regular file)";
    QTest::newRow("a folder that is not there") << "missing" << none << 1 << "No such file";
    QTest::newRow("a gradebook that cannot be written")
        << "" << QStringList{QStringLiteral("--csv"), QStringLiteral("@/no-such-folder/x.csv")} << 2
        << "its folder is not there";
    // The @ alone names the output folder itself, so the gradebook would have to replace a folder.
    QTest::newRow("a gradebook where a folder stands")
        << "" << QStringList{QStringLiteral("--csv"), QStringLiteral("@")} << 2
        << "Cannot write file";
    QTest::newRow("no paper of that name")
        << "" << QStringList{QStringLiteral("--paper"), QStringLiteral("a5")} << 2 << "--paper";
    // The test passes its own folder first, which makes this option the second one.
    QTest::newRow("two folders") << "" << QStringList{QStringLiteral("/tmp")} << 2 << "one folder";
}

void ReportToolTest::exitStatusAndBadFiles()
{
    QFETCH(QString, extra);
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QString, error);

    QTemporaryDir out;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("7b"));
    QVERIFY(QDir().mkdir(folder));
    writeResults(folder, QStringLiteral("ann.ionora-results"),
                 {QStringLiteral("ann"), QStringLiteral("Ann Archer")},
                 sampleAnswers(50, 1, {QStringLiteral("roman-numeral")}));
    if (extra == "future") {
        QFile file(QDir(folder).filePath(QStringLiteral("future.ionora-results")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"kind": "ionora-results", "format": 9})");
    } else if (extra == "pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(
                              QDir(folder).filePath(QStringLiteral("pipe.ionora-results"))),
                          0600),
                 0);
    } else if (extra == "missing") {
        // Ann's file was already written, so the folder is removed again with its contents.
        QVERIFY(QDir(folder).removeRecursively());
    }
    QStringList arguments{folder};
    for (const QString& option : options)
        arguments.append(QString(option).replace(QStringLiteral("@"), out.path()));
    const Run run = report(arguments);
    QVERIFY2(run.status == status,
             qPrintable(QStringLiteral("status %1: %2").arg(run.status).arg(run.err)));
    if (!error.isEmpty())
        QVERIFY2(run.err.contains(error), qPrintable(run.err));
    // Rows with status 1 are included: a refused file beside Ann's must not keep her line from
    // being printed. The missing folder has no students, and with status 2 no output is asked for.
    if (extra != "missing" && status != 2)
        QVERIFY2(run.out.startsWith(QStringLiteral("Ann Archer\tann\t50 answers\t")),
                 qPrintable(run.out));
    for (const QString& option : options) {
        // The size is 0 for a file that does not exist, so this catches a missing file as well as
        // an empty one.
        if (option.startsWith(QLatin1Char('@')) && status == 0)
            QVERIFY(QFileInfo(QString(option).replace(QStringLiteral("@"), out.path())).size() > 0);
    }
}

QTEST_GUILESS_MAIN(ReportToolTest)
#include "tst_reporttool.moc"
