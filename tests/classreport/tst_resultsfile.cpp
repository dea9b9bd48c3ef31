/*
 * Checks how results files are written, read back and refused, and how ClassFolderSync keeps a
 * student's own file in the class folder. Most of the work goes through resultsFileBytes: its
 * output is written to disk and read back, or compared with what a sync or a save left there. That
 * comparison needs equal records and an equal time to give equal bytes, which is why the time is
 * fixed. Content that must be refused is made by altering one good answer as text, and the last
 * test kills a child process in the middle of its syncs.
 */
#include "classfolder.h"
#include "progress/classfoldersync.h"
#include "progress/resultsfile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ionora::progress;
using ionora::test::sampleAnswers;
using ionora::test::sampleSets;

Q_DECLARE_METATYPE(QList<AnswerRecord>)
Q_DECLARE_METATYPE(QList<SetRecord>)

namespace {

// A fixed time in UTC keeps the bytes the same in every run and time zone.
const QDateTime writtenAt(QDate(2027, 1, 2), QTime(10, 30), Qt::UTC);
const Account alice{QStringLiteral("alice"), QStringLiteral("Alice Example")};

// Compares field by field, so a field added to AnswerRecord goes unchecked in the round trip until
// it is added here too.
bool sameAnswer(const AnswerRecord& a, const AnswerRecord& b)
{
    return a.when == b.when && a.window == b.window && a.compoundKey == b.compoundKey &&
           a.asked == b.asked && a.typed == b.typed && a.outcome == b.outcome && a.rule == b.rule &&
           a.counted == b.counted && a.set == b.set;
}

// The file is closed, and so flushed, on return; the tests read it straight afterwards.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty, which differs from any content the tests expect and
// so fails their comparison.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A results file with one line of it changed: the head and one answer as written.
QByteArray withAnswer(const QByteArray& answer)
{
    // Written by hand so that an answer can be put in that the program itself would not write.
    // Some rows below replace the login or the empty sets list by its exact text, so a change of
    // spelling here would leave them with an unaltered file.
    return "{\"kind\": \"ionora-results\", \"format\": 1,\n\"login\": \"alice\", \"fullName\": "
           "\"Alice\", \"written\": \"2027-01-02T10:30:00Z\",\n\"answers\": [" +
           answer + "],\n\"sets\": []}";
}

// The rows of refusedContent_data replace single values in this text. A replacement that finds
// nothing changes nothing, so the values here and the search texts there must stay the same.
const QByteArray goodAnswer =
    R"({"when": "2026-10-01T09:00:00Z", "window": "Form3", "compound": "AB", "asked": "formula", )"
    R"("typed": "NaCl", "outcome": "wrong", "rule": "charges-unbalanced", "counted": false})";

} // namespace

class ResultsFileTest : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void accountFromTheSystem_data();
    void accountFromTheSystem();
    void refusedContent_data();
    void refusedContent();
    void refusedFiles_data();
    void refusedFiles();
    void headTellsAResultsFile();

    void syncWritesTheStudentsOwnFile();
    void syncNeverMakesTheFolder();
    void syncLeavesAForeignFile_data();
    void syncLeavesAForeignFile();
    void syncWritesNothingWithoutRecords_data();
    void syncWritesNothingWithoutRecords();
    void savedWhereTheStudentChooses();
    void replacedWholeUnderKills();
};

void ResultsFileTest::roundTrip_data()
{
    QTest::addColumn<Account>("account");
    QTest::addColumn<QList<AnswerRecord>>("answers");
    QTest::addColumn<QList<SetRecord>>("sets");

    const QStringList rules = {QStringLiteral("charges-unbalanced"),
                               QStringLiteral("roman-numeral")};
    QTest::newRow("no records") << alice << QList<AnswerRecord>() << QList<SetRecord>();
    QTest::newRow("a term of answers and sets")
        << alice << sampleAnswers(300, 7, rules) << sampleSets(12, 7);

    // Gathers what a JSON string has to escape or encode: quotes, a backslash, a line break,
    // letters beyond ASCII and a character that takes two UTF-16 units. It also fills the set's
    // name and the counted flag, and leaves the rule empty.
    AnswerRecord odd;
    odd.when = writtenAt.addDays(-1);
    odd.window = QStringLiteral("frmPractice");
    odd.compoundKey = QStringLiteral("GH");
    odd.asked = Asked::Name;
    odd.typed = QStringLiteral("\"quoted\", a back\\slash,\na line break and ä ₂ 🧪");
    odd.outcome = Outcome::NotAnAnswer;
    odd.counted = true;
    odd.set = QStringLiteral("Week 3: sulfates");
    // A score of 20 in a set of 20 is the highest that is allowed; refusedContent_data has the
    // case just above the limit.
    QTest::newRow("text that JSON must escape, and a set's name")
        << Account{QStringLiteral("o.brien-2"), QStringLiteral("Seán \"Shane\" O'Brien, 7B")}
        << QList<AnswerRecord>{odd} << QList<SetRecord>{{writtenAt, 20, 20}};
}

void ResultsFileTest::roundTrip()
{
    QFETCH(Account, account);
    QFETCH(QList<AnswerRecord>, answers);
    QFETCH(QList<SetRecord>, sets);

    QTemporaryDir folder;
    const QString path = folder.filePath(resultsFileName(account.login));
    // Goes through a real file instead of parsing the bytes directly, because the owner in the
    // reading comes from the file on disk.
    writeFile(path, resultsFileBytes(account, answers, sets, writtenAt));
    const ResultsReading reading = readResultsFile(path);
    QVERIFY2(reading.results, qPrintable(reading.refusal));
    QVERIFY(reading.owner);
    // This process has just created the file, so its owner is the effective user.
    QCOMPARE(reading.owner->id, qint64(::geteuid()));
    const ResultsFile& read = *reading.results;
    QCOMPARE(read.account.login, account.login);
    QCOMPARE(read.account.fullName, account.fullName);
    QCOMPARE(read.written, writtenAt);
    // The sizes are compared first, since the loop uses the indexes of one list on the other.
    QCOMPARE(read.answers.size(), answers.size());
    for (qsizetype i = 0; i < answers.size(); ++i)
        QVERIFY2(sameAnswer(read.answers[i], answers[i]), qPrintable(QString::number(i)));
    QCOMPARE(read.sets.size(), sets.size());
    for (qsizetype i = 0; i < sets.size(); ++i) {
        QCOMPARE(read.sets[i].when, sets[i].when);
        QCOMPARE(read.sets[i].size, sets[i].size);
        QCOMPARE(read.sets[i].score, sets[i].score);
    }
}

void ResultsFileTest::accountFromTheSystem_data()
{
    // The full name is the part of the comment before the first comma, with the blanks around it
    // removed: "  Ann Archer ,7b" gives "Ann Archer". If nothing is left, as in ",Room 7", the
    // login takes its place.
    QTest::addColumn<QByteArray>("comment");
    QTest::addColumn<QString>("fullName");
    QTest::newRow("a name alone") << QByteArray("Ann Archer") << "Ann Archer";
    QTest::newRow("a name with room and telephone")
        << QByteArray("Ann Archer,Room 7,555-0101,,") << "Ann Archer";
    QTest::newRow("blanks around the name") << QByteArray("  Ann Archer ,7b") << "Ann Archer";
    QTest::newRow("no name: the login") << QByteArray(",Room 7") << "ann";
    // The two escaped bytes are the UTF-8 form of á, so the comment has to be decoded as UTF-8.
    QTest::newRow("letters beyond ASCII") << QByteArray("Se\xc3\xa1n O'Brien") << "Seán O'Brien";
}

void ResultsFileTest::accountFromTheSystem()
{
    QFETCH(QByteArray, comment);
    QFETCH(QString, fullName);
    const Account account = accountOf("ann", comment);
    QCOMPARE(account.login, QStringLiteral("ann"));
    QCOMPARE(account.fullName, fullName);
    // The account the tests run as, from the system's own record.
    QVERIFY(!currentAccount().login.isEmpty());
}

void ResultsFileTest::refusedContent_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // An empty reason marks content that must be accepted.
    QTest::addColumn<QString>("reason");

    const QString notResults = QStringLiteral("not a results file");
    QTest::newRow("empty") << QByteArray() << notResults;
    QTest::newRow("bad JSON") << QByteArray("{\"kind\": \"ionora-results\", \"format\": 1,")
                              << notResults;
    QTest::newRow("a list") << QByteArray("[1, 2]") << notResults;
    QTest::newRow("another kind") << QByteArray(R"({"kind": "ionora-set", "format": 1})")
                                  << notResults;
    QTest::newRow("no format") << QByteArray(R"({"kind": "ionora-results"})") << notResults;
    QTest::newRow("format as text")
        << QByteArray(R"({"kind": "ionora-results", "format": "1"})") << notResults;
    // This has no login and no answers, yet the reason names the format: the version is judged
    // before the rest, so a student with a newer program gets a useful message.
    QTest::newRow("a newer format")
        << QByteArray(R"({"kind": "ionora-results", "format": 9, "anything": []})")
        << QStringLiteral("format 9 is newer than this program");
    // The value is a valid JSON number but fits no integer type, so it must be checked before it
    // is converted. It counts as a broken file, not as a newer one.
    QTest::newRow("a format past any number")
        << QByteArray(R"({"kind": "ionora-results", "format": 1e300})") << notResults;
    // Shows that the unaltered text is accepted, so the rows below are refused for the one value
    // they change.
    QTest::newRow("a good answer") << withAnswer(goodAnswer) << QString();
    // The login becomes part of a file name, where a slash would lead to another folder.
    QTest::newRow("login with a slash")
        << QByteArray(withAnswer(goodAnswer)).replace("\"alice\"", "\"../bob\"") << notResults;
    QTest::newRow("answer not a record") << withAnswer("17") << notResults;
    QTest::newRow("unknown outcome")
        << withAnswer(QByteArray(goodAnswer).replace("\"wrong\"", "\"maybe\"")) << notResults;
    QTest::newRow("time that is none")
        << withAnswer(QByteArray(goodAnswer).replace("2026-10-01T09:00:00Z", "yesterday"))
        << notResults;
    // Rule names become column headings in the gradebook, and a spreadsheet takes a cell that
    // starts with an equals sign for a formula.
    QTest::newRow("rule that is no identifier")
        << withAnswer(QByteArray(goodAnswer).replace("charges-unbalanced", "=HYPERLINK(1)"))
        << notResults;
    QTest::newRow("counted as text")
        << withAnswer(QByteArray(goodAnswer).replace("false", "\"no\"")) << notResults;
    // The text is valid in every other way; 1001 characters are more than an answer may have.
    QTest::newRow("typed past any answer's length")
        << withAnswer(QByteArray(goodAnswer).replace("NaCl", QByteArray(1001, 'x'))) << notResults;
    // Uses the empty sets list of withAnswer as the place to put a set in; the answer beside it
    // stays good.
    QTest::newRow("a size past any number")
        << QByteArray(withAnswer(goodAnswer))
               .replace("\"sets\": []",
                        R"("sets": [{"when": "2026-10-01T09:00:00Z", "size": -1e300, "score": 1}])")
        << notResults;
    QTest::newRow("score above the set's size")
        << QByteArray(withAnswer(goodAnswer))
               .replace("\"sets\": []",
                        R"("sets": [{"when": "2026-10-01T09:00:00Z", "size": 5, "score": 6}])")
        << notResults;
}

void ResultsFileTest::refusedContent()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const ResultsReading reading = parseResultsFile(bytes);
    // With an empty reason this holds for any text, so for accepted content it is the next check
    // that decides: results must be present exactly when no reason is expected.
    QVERIFY2(reading.refusal.startsWith(reason), qPrintable(reading.refusal));
    QCOMPARE(bool(reading.results), reason.isEmpty());
}

void ResultsFileTest::refusedFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("larger than any student's") << "huge"
                                               << "too large";
    QTest::newRow("sparse, a terabyte long") << "sparse"
                                             << "too large";
    QTest::newRow("a named pipe with no writer") << "pipe"
                                                 << "not a results file";
    QTest::newRow("a link to /dev/zero") << "zero link"
                                         << "a link, not a results file";
    QTest::newRow("a link to a good file") << "good link"
                                           << "a link, not a results file";
    QTest::newRow("a folder") << "folder"
                              << "not a results file";
}

void ResultsFileTest::refusedFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("mallory.ionora-results"));
    const QByteArray local = QFile::encodeName(path);
    const QByteArray good = resultsFileBytes(alice, {}, {}, writtenAt);
    if (kind == "huge") {
        QByteArray bytes = good;
        // The blanks go in two bytes before the end. They alone are as long as the limit, so
        // together with the good content the file is past it.
        bytes.insert(bytes.size() - 2, QByteArray(ResultsFileLimit, ' '));
        writeFile(path, bytes);
    } else if (kind == "sparse") {
        writeFile(path, good);
        // Extends the file to 2 to the power of 40 bytes without filling the disk, so reading it
        // whole before looking at its size would exhaust memory. The shift is done in off_t
        // because the result does not fit an int.
        QCOMPARE(::truncate(local.constData(), off_t(1) << 40), 0);
    } else if (kind == "pipe") {
        // Opening a pipe for reading normally waits for a writer. None ever comes here, so a
        // reader that opened it that way would hang the test.
        QCOMPARE(::mkfifo(local.constData(), 0600), 0);
    } else if (kind == "zero link") {
        // The device never reaches an end, and its size gives no warning of that.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == "good link") {
        writeFile(folder.filePath(QStringLiteral("alice.ionora-results")), good);
        // The link is relative and leads to a good file in the same folder, so it can only be
        // refused for being a link.
        QVERIFY(QFile::link(QStringLiteral("alice.ionora-results"), path));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(path));
    }
    const ResultsReading reading = readResultsFile(path);
    QVERIFY(!reading.results);
    QVERIFY2(reading.refusal.startsWith(reason), qPrintable(reading.refusal));
}

void ResultsFileTest::headTellsAResultsFile()
{
    // The first 40 bytes are enough to tell the kind, so a caller need not load a whole file to
    // recognise it.
    QVERIFY(looksLikeResultsFile(resultsFileBytes(alice, {}, {}, writtenAt).first(40)));
    QVERIFY(!looksLikeResultsFile("{\"kind\": \"ionora-set\", \"format\": 1"));
    QVERIFY(!looksLikeResultsFile("#!/bin/sh\n"));
}

void ResultsFileTest::syncWritesTheStudentsOwnFile()
{
    QTemporaryDir folder;
    const QList<AnswerRecord> answers = sampleAnswers(20, 3, {QStringLiteral("roman-numeral")});
    // Counts how often the sync asks for the student's records: once for each sync that is on.
    int asked = 0;
    ClassFolderSync sync(
        folder.path(),
        [&] {
            ++asked;
            return StudentRecords{answers, sampleSets(2, 3)};
        },
        alice);
    QVERIFY(sync.isOn());
    const ClassFolderSync::Outcome outcome = sync.sync(writtenAt);
    QVERIFY2(outcome.written, qPrintable(outcome.failure));
    QCOMPARE(asked, 1);
    QCOMPARE(sync.filePath(), folder.filePath(QStringLiteral("alice.ionora-results")));
    QCOMPARE(readAll(sync.filePath()),
             resultsFileBytes(alice, answers, sampleSets(2, 3), writtenAt));
    // Hidden files are listed too, so a temporary file left behind by the writing would show up
    // here.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("alice.ionora-results")});

    // An empty folder path switches the sync off. It then writes nothing and does not ask for the
    // records either, so the count stays at 1.
    ClassFolderSync off(
        QString(), [&] { return ++asked, StudentRecords{}; }, alice);
    QVERIFY(!off.isOn());
    QVERIFY(!off.sync(writtenAt).written);
    QCOMPARE(asked, 1);
}

void ResultsFileTest::syncNeverMakesTheFolder()
{
    QTemporaryDir parent;
    const QString missing = parent.filePath(QStringLiteral("7b"));
    const StudentRecords records{sampleAnswers(3, 1, {}), {}};
    ClassFolderSync sync(
        missing, [&] { return records; }, alice);
    const ClassFolderSync::Outcome first = sync.sync(writtenAt);
    QVERIFY(!first.written);
    QVERIFY(!first.failure.isEmpty());
    QVERIFY(first.tellStudent);
    QVERIFY(sync.message(first.failure).contains(missing));
    // If the sync made the folder itself while a share is not mounted, the results would land on
    // the local disk where the teacher does not see them.
    QVERIFY(!QFileInfo::exists(missing));
    // The student is told once a run, however often it fails.
    const ClassFolderSync::Outcome second = sync.sync(writtenAt);
    // The failure is still reported to the caller each time; only the request to tell the student
    // is dropped. That memory lives in the sync object, so both calls have to use the same one.
    QVERIFY(!second.failure.isEmpty());
    QVERIFY(!second.tellStudent);
    // Once the share is back, the file is kept again.
    QVERIFY(QDir().mkdir(missing));
    // A failure does not switch the object off: the next call tries again and succeeds without a
    // restart.
    QVERIFY(sync.sync(writtenAt).written);
}

void ResultsFileTest::syncLeavesAForeignFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a file that is no results file") << "other file";
    QTest::newRow("another user's link to a file of theirs") << "foreign link";
    QTest::newRow("a folder") << "folder";
}

// Whatever stands at the student's name that is not their results file is left as it
// was, and nothing is written through it.
void ResultsFileTest::syncLeavesAForeignFile()
{
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("alice.ionora-results"));
    // This is the file the foreign link points to. It is checked in every row, since writing
    // through the link would change it.
    const QString aim = folder.filePath(QStringLiteral("bobs-notes.txt"));
    const QByteArray notes = "Bob's own notes\n";
    writeFile(aim, notes);
    if (kind == "other file") {
        writeFile(path, notes);
    } else if (kind == "foreign link") {
        if (::geteuid() != 0)
            QSKIP("only root can give a link to another user");
        QVERIFY(QFile::link(aim, path));
        // lchown changes the owner of the link itself, where chown would follow it and change the
        // notes file.
        QCOMPARE(::lchown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    } else {
        QVERIFY(QDir().mkdir(path));
    }
    ClassFolderSync sync(
        folder.path(),
        [] {
            // There are records to write, so the sync cannot hold back merely because the student
            // has none.
            return StudentRecords{sampleAnswers(3, 1, {}), {}};
        },
        alice);
    const ClassFolderSync::Outcome outcome = sync.sync(writtenAt);
    QVERIFY(!outcome.written);
    QVERIFY(outcome.tellStudent);
    QCOMPARE(readAll(aim), notes);
    if (kind == "other file")
        QCOMPARE(readAll(path), notes);
    // The link must not have been replaced by a regular file either.
    if (kind == "foreign link")
        QVERIFY(QFileInfo(path).isSymLink());
}

void ResultsFileTest::syncWritesNothingWithoutRecords_data()
{
    QTest::addColumn<bool>("fileBefore");
    QTest::newRow("a student who typed no answer gets no file") << false;
    QTest::newRow("an empty store leaves the file another computer wrote") << true;
}

void ResultsFileTest::syncWritesNothingWithoutRecords()
{
    QFETCH(bool, fileBefore);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("alice.ionora-results"));
    const QByteArray before = resultsFileBytes(alice, sampleAnswers(10, 5, {}), {}, writtenAt);
    if (fileBefore)
        writeFile(path, before);
    ClassFolderSync sync(
        folder.path(), [] { return StudentRecords{}; }, alice);
    // Runs with a time one day later, so even rewriting the same records would change the bytes
    // and be noticed.
    const ClassFolderSync::Outcome outcome = sync.sync(writtenAt.addDays(1));
    QVERIFY(!outcome.written);
    // Having nothing to write is not a failure, so there is no message for the student.
    QVERIFY(outcome.failure.isEmpty());
    // Lists folders and hidden entries as well, so that nothing at all may have been created.
    const QStringList entries =
        QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QCOMPARE(entries.size(), fileBefore ? 1 : 0);
    if (fileBefore)
        QCOMPARE(readAll(path), before);
}

void ResultsFileTest::savedWhereTheStudentChooses()
{
    QTemporaryDir folder;
    const StudentRecords records{sampleAnswers(5, 4, {}), sampleSets(1, 4)};
    const QString path = folder.filePath(QStringLiteral("for the teacher.ionora-results"));
    // Here, unlike in the sync, a file that is no results file is overwritten, because the student
    // picked the path.
    writeFile(path, "an older copy");
    // An empty string means success; otherwise the text says what went wrong, as for the folder
    // used as a file name below.
    QCOMPARE(saveResultsAs(path, alice, records, writtenAt), QString());
    QCOMPARE(readAll(path), resultsFileBytes(alice, records.answers, records.sets, writtenAt));
    QVERIFY(!saveResultsAs(folder.path(), alice, records, writtenAt).isEmpty());
}

// A program killed at any moment while it replaces the file leaves the old file or the
// new one, whole: a child process replaces it again and again, alternating between two
// contents, and is killed at a random moment, many times over.
void ResultsFileTest::replacedWholeUnderKills()
{
    QTemporaryDir folder;
    const QStringList rules = {QStringLiteral("charges-unbalanced")};
    // The two contents differ in length and records, so neither a cut-off file nor a mixture of
    // both can pass for one of them.
    const StudentRecords shorter{sampleAnswers(200, 1, rules), {}};
    const StudentRecords longer{sampleAnswers(3000, 2, rules), sampleSets(30, 2)};
    const QByteArray first = resultsFileBytes(alice, shorter.answers, shorter.sets, writtenAt);
    const QByteArray second = resultsFileBytes(alice, longer.answers, longer.sets, writtenAt);
    const QString path = folder.filePath(QStringLiteral("alice.ionora-results"));
    // The file is in place before the first round, so a child killed before it has written
    // anything still leaves valid content.
    writeFile(path, first);

    // The fixed seed gives the same waiting times in every run, though the exact point of each
    // kill still depends on scheduling.
    QRandomGenerator random(28);
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            // The child never leaves this loop, so it cannot return into the test framework and
            // run the remaining tests a second time. Even turns write the shorter content, odd
            // turns the longer.
            for (int turn = 0;; ++turn) {
                ClassFolderSync sync(
                    folder.path(), [&] { return turn % 2 ? longer : shorter; }, alice);
                sync.sync(writtenAt);
            }
        }
        // This must come before the kill: a failed fork gives -1, and kill with -1 signals every
        // process the user may signal. The wait after it is between 2 and 30 milliseconds.
        QVERIFY(child > 0);
        ::usleep(useconds_t(random.bounded(2000, 30000)));
        QCOMPARE(::kill(child, SIGKILL), 0);
        int status = 0;
        // Waits until the child is really gone, so that nothing writes while the file is read, and
        // no dead processes pile up over the 40 rounds.
        QCOMPARE(::waitpid(child, &status, 0), child);
        const QByteArray now = readAll(path);
        // A missing file reads as empty and fails here too, so the old file must not be removed
        // before the new one takes its place.
        QVERIFY2(now == first || now == second,
                 qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(now.size())));
    }
}

QTEST_GUILESS_MAIN(ResultsFileTest)
#include "tst_resultsfile.moc"
