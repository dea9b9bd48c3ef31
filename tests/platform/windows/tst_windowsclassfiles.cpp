// The class results on Windows: the account a student's file is named for, the reading
// of files that others put in a class folder, and the listing of that folder.

#include "classfolder.h"
#include "platform/account.h"
#include "platform/folderentries.h"
#include "platform/untrustedfile.h"
#include "progress/classreport.h"
#include "progress/resultsfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ionora;
using ionora::test::answerAt;
using ionora::test::writeResults;

namespace {

// A failed check here returns from this helper only: it marks the test as failed, but the calling
// test goes on. The file is closed on return, so the bytes are in place for whatever reads them
// next.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class WindowsClassFilesTest : public QObject {
    Q_OBJECT

private slots:
    void accountIsTheLogin();
    void untrustedFiles_data();
    void untrustedFiles();
    void folderEntriesListed();
    void classReportSaysNothingOfOwners();
};

void WindowsClassFilesTest::accountIsTheLogin()
{
    // The login the system gives the process, as Windows also puts it in USERNAME.
    const SystemAccount account = currentSystemAccount();
    // Checked first, because an empty login would match an unset USERNAME in the next comparison.
    QVERIFY(!account.login.isEmpty());
    // Compared without regard to case, since the two sources may spell the same login differently.
    QCOMPARE(account.login.toCaseFolded(), qEnvironmentVariable("USERNAME").toCaseFolded());
    // There is no separate full name here: the login stands in both fields.
    QCOMPARE(account.fullName, account.login);
    QCOMPARE(progress::currentAccount().login, account.login);
}

void WindowsClassFilesTest::untrustedFiles_data()
{
    QTest::addColumn<QString>("name"); // written with the bytes unless "folder" or "missing"
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("failure"); // empty for a file read

    // The text is 2 + 2 + 3 = 7 bytes in UTF-8, exactly the limit, which is therefore inclusive.
    // Its CRLF must come back unchanged.
    QTest::newRow("a file within the limit") << "ok.txt" << QByteArray("ä\r\n₂") << qint64(7) << "";
    QTest::newRow("an empty file") << "empty.txt" << QByteArray() << qint64(0) << "";
    // A limit of -1 means no limit.
    QTest::newRow("any size") << "big.txt" << QByteArray(70000, 'x') << qint64(-1) << "";
    QTest::newRow("one byte over the limit")
        << "over.txt" << QByteArray("12345678") << qint64(7) << "larger than 7 bytes";
    QTest::newRow("a folder") << "folder" << QByteArray() << qint64(100) << "a folder, not a file";
    QTest::newRow("missing") << "missing" << QByteArray() << qint64(100) << "File not found";
}

void WindowsClassFilesTest::untrustedFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, limit);
    QFETCH(QString, failure);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    // A folder is made in place of the file, and for "missing" nothing is made at all, so that the
    // read meets each case on a real path.
    if (name == QLatin1String("folder"))
        QVERIFY(QDir(folder.path()).mkdir(name));
    else if (name != QLatin1String("missing"))
        writeFile(path, bytes);
    const UntrustedFile file = readUntrustedFile(path, limit);
    QCOMPARE(file.failure, failure);
    QCOMPARE(file.refusal,
             failure.isEmpty() ? UntrustedFile::Refusal::None : UntrustedFile::Refusal::Failed);
    // A failed read gives no bytes at all: the file of eight bytes does not come back as its first
    // seven.
    QCOMPARE(file.bytes, failure.isEmpty() ? bytes : QByteArray());
    // The owner is left unset here, for files that were read as well as for those that were not.
    QVERIFY(!file.owner);
}

void WindowsClassFilesTest::folderEntriesListed()
{
    QTemporaryDir folder;
    // Sorted as QStringList::sort sorts, by UTF-16 code unit.
    const QStringList names{QStringLiteral("7B"), QStringLiteral("Seán ₂.ionora-results"),
                            QStringLiteral("ann.ionora-results")};
    // The first name is a folder, so the listing is shown to hold folders as well as files.
    QVERIFY(QDir(folder.path()).mkdir(names[0]));
    writeFile(folder.filePath(names[1]), "b");
    writeFile(folder.filePath(names[2]), "a");
    QString problem;
    QStringList listed = folderEntries(folder.path(), &problem);
    // The listing promises no order, so it is sorted before the comparison. By code unit, 7 comes
    // before S and S before a.
    listed.sort();
    QCOMPARE(listed, names);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // An empty list alone could also mean an empty folder; the problem text is what tells a folder
    // that cannot be listed from one with nothing in it.
    listed = folderEntries(folder.filePath(QStringLiteral("none")), &problem);
    QVERIFY(listed.isEmpty());
    QVERIFY(!problem.isEmpty());
}

void WindowsClassFilesTest::classReportSaysNothingOfOwners()
{
    QTemporaryDir folder;
    writeResults(folder.path(), QStringLiteral("Seán.ionora-results"),
                 {QStringLiteral("Seán"), QStringLiteral("Seán Ó")},
                 {answerAt(1, progress::Outcome::Right), answerAt(2, progress::Outcome::Wrong)});
    // Well-formed JSON but no results: the file is reported by name among the refused ones and
    // does not keep the good file from being read.
    writeFile(folder.filePath(QStringLiteral("bad.ionora-results")), "{}");
    const progress::ClassReport report = progress::ClassReport::read(folder.path());
    QVERIFY2(report.folderProblem.isEmpty(), qPrintable(report.folderProblem));
    QCOMPARE(report.students.size(), 1);
    QCOMPARE(report.students[0].results.account.fullName, QStringLiteral("Seán Ó"));
    QCOMPARE(report.students[0].answers, 2);
    // The results count as the student's own although no owner was looked up; the note is what
    // tells the reader so.
    QCOMPARE(report.students[0].ownership, progress::Ownership::Owned);
    QCOMPARE(report.students[0].ownerNote, QStringLiteral("owner not checked on this system"));
    QCOMPARE(report.refused.size(), 1);
    QCOMPARE(report.refused[0].fileName, QStringLiteral("bad.ionora-results"));
}

QTEST_MAIN(WindowsClassFilesTest)
#include "tst_windowsclassfiles.moc"
