/*
 * Checks ProgressStore by recording answers and sets through it, then reading them back through
 * the same store, a fresh one or a plain SQLite connection, so that the file on disk is tested as
 * well as what the store reports. The program has two roles: normally main runs the test class,
 * but started with --writer it becomes a separate recording process, which the two-writer and kill
 * tests launch. Both roles build records with answer(), whose content follows from a number, so
 * the number alone is enough to rebuild what the other process wrote. Each test works in its own
 * temporary folder.
 */
#include "lockedfolders.h"
#include "progress/progressstore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <csignal>
#include <cstdio>

using namespace ionora::progress;
using ionora::test::FullFileSystem;
using ionora::test::ReadOnlyFolder;

namespace {

// Builds a record from n alone, so two calls with the same arguments give equal records, even in
// different processes. Only the typed text is unique to n; the compound repeats every 7 and the
// day every 28. For example, answer(8) is 9 September 2026 at 10:08 UTC, compound K1, typed "typed
// 8", and answer(1) is K1 too.
AnswerRecord answer(int n, Outcome outcome = Outcome::Right, Asked asked = Asked::Name,
                    bool counted = true, const QString& rule = {})
{
    AnswerRecord record;
    // The remainders keep the date and time valid for every n from 0 up: days 1 to 28, minutes 0
    // to 59.
    record.when = QDateTime(QDate(2026, 9, 1 + n % 28), QTime(10, n % 60), Qt::UTC);
    record.window = QStringLiteral("Form7");
    record.compoundKey = QStringLiteral("K%1").arg(n % 7);
    record.asked = asked;
    record.typed = QStringLiteral("typed %1").arg(n);
    record.outcome = outcome;
    record.rule = rule;
    record.counted = counted;
    return record;
}

// Compares every field that the tests set, including the set name. QDateTime equality compares the
// moment, so a time read back in another time zone still matches. A field added to AnswerRecord
// has to be added here, or its loss in the file would go unnoticed.
bool same(const AnswerRecord& a, const AnswerRecord& b)
{
    return a.when == b.when && a.window == b.window && a.compoundKey == b.compoundKey &&
           a.asked == b.asked && a.typed == b.typed && a.outcome == b.outcome && a.rule == b.rule &&
           a.counted == b.counted && a.set == b.set;
}

// The messages a store gave.
struct Messages {
    QStringList texts;
    // The returned function holds a pointer to this struct, so the struct must stay in place and
    // outlive the store. The tests declare Messages before the store for that reason, as locals
    // are destroyed in reverse order.
    ProgressStore::Messenger messenger()
    {
        return [this](const QString& text) {
            texts << text;
        };
    }
};

// A query on the file through a connection of the test's own.
class Raw {
public:
    // Qt keeps connections in a table by name, and adding a second under the same name replaces
    // the first, so the counter gives each Raw its own. The local handle ends with the
    // constructor; later calls look the connection up by name.
    explicit Raw(const QString& path)
        : m_name(QStringLiteral("raw-%1").arg(++s_count))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("cannot open %s", qPrintable(path));
    }
    ~Raw()
    {
        // The temporary handle is gone at the end of this statement. That matters because
        // removeDatabase expects no handle or query to be still using the connection, which is
        // also why value() and run() keep theirs local.
        QSqlDatabase::database(m_name).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    // Gives the first column of the first row, or an invalid QVariant when there is no row. SQL
    // that fails ends the whole program, since it means the test itself is wrong.
    QVariant value(const QString& sql)
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        if (!query.exec(sql))
            qFatal("%s failed", qPrintable(sql));
        return query.next() ? query.value(0) : QVariant();
    }
    void run(const QString& sql)
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        if (!query.exec(sql))
            qFatal("%s failed", qPrintable(sql));
    }

private:
    static inline int s_count = 0;
    QString m_name;
};

// Reads the main database file only, not the -wal file beside it. The tests take one hash before
// the store under test is made and one after, to show that the file's bytes did not change.
QByteArray hashOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The test program run again as a writer: records answers numbered from its first
// argument on, to its count (for ever when 0), and prints each number once it is in.
int runWriter(const QString& path, int from, int count)
{
    // A message from the store means trouble, so the writer passes it on to standard error and
    // ends with code 3. The parent test shows that text when the exit code is not 0.
    ProgressStore store(path, true, [](const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::exit(3);
    });
    // With count 0 the first condition holds every time, so the loop ends only by a failure or by
    // the process being killed.
    for (int n = from; count == 0 || n < from + count; ++n) {
        if (!store.record(answer(n)))
            return 2;
        // Printed only after record() has succeeded, so a number on standard output is a promise
        // that the answer is in the store. killedWriters rests on this order.
        std::printf("%d\n", n);
        // Standard output to a pipe is buffered in blocks. Without the flush a kill would lose
        // numbers already printed, and the parent would wait long for the first one.
        std::fflush(stdout);
    }
    return 0;
}

// Starts this same executable in its writer role and returns at once, so two writers can run side
// by side. The caller owns the process; destroying a QProcess that still runs kills it, so a test
// that returns early leaves no writer behind.
QProcess* startWriter(const QString& path, int from, int count)
{
    auto* writer = new QProcess;
    writer->setProgram(QCoreApplication::applicationFilePath());
    writer->setArguments(
        {QStringLiteral("--writer"), path, QString::number(from), QString::number(count)});
    writer->start();
    return writer;
}

} // namespace

// Qt Test finds the private slots through the moc data and runs them as tests, except init and
// cleanup, which it runs around every test and every data row, and the slots ending in _data,
// which supply those rows. A new test must therefore be declared among the slots to run at all.
class TestProgressStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recordsReadBack();
    void aggregates();
    void cardsMoveWithCountedAnswers();
    void nothingOpenedBeforeFirstRecord();
    void recordingOff();
    void upgradeFromLayout1();
    void damagedFileSetAside_data();
    void damagedFileSetAside();
    void newerLayoutLeftAlone();
    void cannotWrite_data();
    void cannotWrite();
    void forget();
    void twoWriters_data();
    void twoWriters();
    void killedWriters();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Lies in a subfolder that init() does not make, so the store has to create it. Tests that put
    // a file there first call mkpath themselves.
    QString path() const
    {
        return QDir(m_dir->path()).filePath(QStringLiteral("ionora/progress.sqlite"));
    }
};

void TestProgressStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestProgressStore::cleanup()
{
    // Deletes the folder with all it holds. The stores and connections are locals of the tests, so
    // they are already gone by now.
    m_dir.reset();
}

// Every kind of record written comes back as it was, oldest first, also in a store
// opened afresh.
void TestProgressStore::recordsReadBack()
{
    const QList<AnswerRecord> answers{
        answer(1),
        answer(2, Outcome::Wrong, Asked::Formula, true, QStringLiteral("charges-unbalanced")),
        answer(3, Outcome::NotAnAnswer, Asked::Name, false),
        [] {
            AnswerRecord record = answer(4, Outcome::Right, Asked::Either, false);
            record.window = QStringLiteral("frmPractice");
            // Non-ASCII characters, both kinds of quote and a piece of SQL must come back as plain
            // text, which fails if the text is pasted into a statement unescaped.
            record.typed = QStringLiteral("Fe₂O₃ 'quoted' \"and\" ; DROP TABLE answers");
            record.set = QStringLiteral("week 3");
            return record;
        }(),
    };
    const QList<SetRecord> sets{{QDateTime(QDate(2026, 9, 2), QTime(9, 0), Qt::UTC), 5, 3},
                                {QDateTime(QDate(2026, 9, 3), QTime(9, 0), Qt::UTC), 20, 20}};
    {
        // The inner scope destroys this store before the next one is made, so the second reading
        // can come only from the file.
        ProgressStore store(path(), true);
        for (const AnswerRecord& record : answers)
            QVERIFY(store.record(record));
        for (const SetRecord& set : sets)
            QVERIFY(store.record(set));
        QCOMPARE(store.answers().size(), answers.size());
    }
    ProgressStore again(path(), true);
    const QList<AnswerRecord> read = again.answers();
    QCOMPARE(read.size(), answers.size());
    for (qsizetype i = 0; i < answers.size(); ++i)
        QVERIFY2(same(read[i], answers[i]), qPrintable(QString::number(i)));
    const QList<SetRecord> setsRead = again.sets();
    QCOMPARE(setsRead.size(), sets.size());
    for (qsizetype i = 0; i < sets.size(); ++i) {
        QCOMPARE(setsRead[i].when, sets[i].when);
        QCOMPARE(setsRead[i].size, sets[i].size);
        QCOMPARE(setsRead[i].score, sets[i].score);
    }
    // Asking for one set must give the newer of the two, the one of 3 September with size 20.
    QCOMPARE(again.latestSets(1).size(), 1);
    QCOMPARE(again.latestSets(1).first().size, 20);
    Raw raw(path());
    // SQLite keeps the WAL mode in the file itself, so a separate connection sees what the store
    // chose.
    QCOMPARE(raw.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")).toInt(),
             ProgressStore::SchemaVersion);
}

// What My Progress shows is counted by the store.
void TestProgressStore::aggregates()
{
    ProgressStore store(path(), true);
    const QString unbalanced = QStringLiteral("charges-unbalanced");
    const QString numeral = QStringLiteral("numeral-missing");
    QList<AnswerRecord> records{
        answer(1),
        answer(2, Outcome::Wrong, Asked::Formula, true, unbalanced),
        answer(3, Outcome::Wrong, Asked::Name, true, numeral),
        answer(4, Outcome::Wrong, Asked::Formula, true, unbalanced),
        answer(5, Outcome::NotAnAnswer, Asked::Name, true),
        answer(8, Outcome::Right), // K1 again, a day later than 1
    };
    for (const AnswerRecord& record : records)
        QVERIFY(store.record(record));
    QVERIFY(store.record(SetRecord{records[0].when, 5, 2}));

    const Totals totals = store.totals();
    QCOMPARE(totals.answers, 6);
    QCOMPARE(totals.right, 2);
    QCOMPARE(totals.sets, 1);
    QCOMPARE(totals.setProblems, 5);
    QCOMPARE(totals.setRight, 2);
    // Days are counted by local date, so the expected number is worked out from the records rather
    // than written down: near the ends of the time zone range, 10:00 UTC falls on another date.
    QSet<QDate> days;
    for (const AnswerRecord& record : records)
        days.insert(record.when.toLocalTime().date());
    QCOMPARE(totals.days, int(days.size()));

    const QList<RuleMistakes> mistakes = store.mistakes(10);
    QCOMPARE(mistakes.size(), 3);
    // Answers 2 and 4 share this rule, which gives the count of 2 and puts it first. The details
    // shown with it come from the later of them, answer 4: "typed 4", K4, asked by formula.
    QCOMPARE(mistakes[0].rule, unbalanced);
    QCOMPARE(mistakes[0].count, 2);
    QCOMPARE(mistakes[0].latestTyped, records[3].typed);
    QCOMPARE(mistakes[0].latestCompound, records[3].compoundKey);
    QCOMPARE(mistakes[0].latestAsked, Asked::Formula);
    // Among equals the latest first; an answer without a rule counts under its outcome.
    QCOMPARE(mistakes[1].rule, QStringLiteral("not-an-answer"));
    QCOMPARE(mistakes[2].rule, numeral);
    QCOMPARE(store.mistakes(1).size(), 1);

    // Cards come latest miss first, so K4 stands before K2. The outer parentheses keep the
    // preprocessor from taking the commas in the braces as separators of macro arguments.
    QCOMPARE(store.cardsMissedUnder({unbalanced}, 10),
             (QList<Card>{{QStringLiteral("K4"), Asked::Formula},
                          {QStringLiteral("K2"), Asked::Formula}}));
    QCOMPARE(store.cardsMissedUnder({unbalanced}, 1).size(), 1);

    const QHash<QString, CompoundTally> tallies = store.compoundTallies();
    // Answers 1 and 8 both fall on K1, as 8 % 7 is 1, and both are right.
    QCOMPARE(tallies.value(QStringLiteral("K1")).answers, 2);
    QCOMPARE(tallies.value(QStringLiteral("K1")).right, 2);
    QCOMPARE(tallies.value(QStringLiteral("K2")).answers, 1);
    QCOMPARE(tallies.value(QStringLiteral("K2")).right, 0);
}

// A counted answer asked one way moves that card through the boxes by its own day;
// an answer that does not count, or asked either way, moves none.
void TestProgressStore::cardsMoveWithCountedAnswers()
{
    ProgressStore store(path(), true);
    // 7, 14 and 21 are all multiples of 7, so every record here is about K0. The two that must
    // move nothing would otherwise have a chance to disturb the very card being checked.
    AnswerRecord first = answer(7, Outcome::Right, Asked::Name);
    AnswerRecord second = answer(7, Outcome::Right, Asked::Name);
    second.when = first.when.addDays(1);
    AnswerRecord wrong = answer(7, Outcome::Wrong, Asked::Name);
    wrong.when = first.when.addDays(3);
    QVERIFY(store.record(first));
    QVERIFY(store.record(answer(14, Outcome::Wrong, Asked::Name, false)));
    QVERIFY(store.record(answer(21, Outcome::Wrong, Asked::Either, true)));
    const Card card{QStringLiteral("K0"), Asked::Name};
    // One right answer puts the card in box 1, due the next day. Comparing the whole hash also
    // shows that the uncounted and the either-way answer made no card of their own.
    QCOMPARE(store.cards(),
             (QHash<Card, CardState>{{card, {1, first.when.toLocalTime().date().addDays(1)}}}));
    // In UTC the card goes like this: right on 8 September gives box 1, due the 9th; right on the
    // 9th gives box 2, due the 11th; wrong on the 11th sends it back to box 1, due the 12th.
    QVERIFY(store.record(second));
    QCOMPARE(store.cards().value(card),
             (CardState{2, second.when.toLocalTime().date().addDays(2)}));
    QVERIFY(store.record(wrong));
    QCOMPARE(store.cards().value(card), (CardState{1, wrong.when.toLocalTime().date().addDays(1)}));
}

// Making a store and reading one that is not there writes nothing at all.
void TestProgressStore::nothingOpenedBeforeFirstRecord()
{
    Messages messages;
    ProgressStore store(path(), true, messages.messenger());
    QVERIFY(store.answers().isEmpty());
    QCOMPARE(store.totals().answers, 0);
    QVERIFY(store.mistakes(5).isEmpty());
    QVERIFY(store.forget());
    // Looks for the folder, not just the file, since making the folder would already be a write.
    // It has to come before the first record, which creates both.
    QVERIFY(!QFileInfo::exists(QFileInfo(path()).absolutePath()));
    QVERIFY(store.record(answer(1)));
    QVERIFY(QFileInfo::exists(path()));
    QVERIFY(messages.texts.isEmpty());
}

void TestProgressStore::recordingOff()
{
    {
        ProgressStore store(path(), true);
        QVERIFY(store.record(answer(1)));
    }
    const QByteArray before = hashOf(path());
    Messages messages;
    // With recording off the store refuses answers and sets, and shows no answers although the
    // file holds one. This is a choice and not trouble, so no message is given.
    ProgressStore store(path(), false, messages.messenger());
    QVERIFY(!store.recording());
    QVERIFY(!store.record(answer(2)));
    QVERIFY(!store.record(SetRecord{QDateTime::currentDateTimeUtc(), 5, 5}));
    QVERIFY(store.answers().isEmpty());
    QVERIFY(messages.texts.isEmpty());
    QCOMPARE(hashOf(path()), before);
}

// A store of the first layout (answers and sets only) is upgraded when it is opened:
// its records stay, and its counted answers set the practice cards.
void TestProgressStore::upgradeFromLayout1()
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    {
        Raw raw(path());
        raw.run(QStringLiteral(
            "CREATE TABLE answers (id INTEGER PRIMARY KEY, at INTEGER NOT NULL, window TEXT NOT "
            "NULL, compound TEXT NOT NULL, asked TEXT NOT NULL, typed TEXT NOT NULL, outcome TEXT "
            "NOT NULL, rule TEXT NOT NULL DEFAULT '', counted INTEGER NOT NULL, practice_set TEXT "
            "NOT NULL DEFAULT '')"));
        raw.run(QStringLiteral("CREATE TABLE sets (id INTEGER PRIMARY KEY, at INTEGER NOT NULL, "
                               "size INTEGER NOT NULL, score INTEGER NOT NULL)"));
        const qint64 day = 86400000;
        const qint64 start =
            QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();
        // The times are milliseconds since 1970. Compound A is answered right and counted on 2 and
        // 3 March; B is wrong but not counted. The second arg() fills both places marked %2.
        raw.run(QStringLiteral("INSERT INTO answers (at, window, compound, asked, typed, outcome, "
                               "counted) VALUES (%1, 'Form7', 'A', 'name', 'x', 'right', 1), "
                               "(%2, 'Form7', 'A', 'name', 'y', 'right', 1), "
                               "(%2, 'Form3', 'B', 'formula', 'z', 'wrong', 0)")
                    .arg(start)
                    .arg(start + day));
        raw.run(QStringLiteral("INSERT INTO sets (at, size, score) VALUES (%1, 5, 4)").arg(start));
        // SQLite leaves this number at 0 unless told otherwise, so the hand-made file has to state
        // its layout itself.
        raw.run(QStringLiteral("PRAGMA user_version = 1"));
    }
    Messages messages;
    ProgressStore store(path(), true, messages.messenger());
    QCOMPARE(store.answers().size(), 3);
    QCOMPARE(store.sets().size(), 1);
    const QDate second = QDateTime(QDate(2026, 3, 3), QTime(12, 0), Qt::UTC).toLocalTime().date();
    // Replaying the old answers by their own dates takes A to box 2, due two days after the second
    // answer, and leaves B without a card.
    QCOMPARE(store.cards(), (QHash<Card, CardState>{
                                {{QStringLiteral("A"), Asked::Name}, {2, second.addDays(2)}}}));
    QVERIFY(store.record(answer(9)));
    QCOMPARE(store.answers().size(), 4);
    QVERIFY(messages.texts.isEmpty());
    Raw raw(path());
    QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), 2);
}

void TestProgressStore::damagedFileSetAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("a text file") << QByteArray("my notes, not a database\n");
    // The length is given because the header text ends in a zero byte, at which a plain C string
    // would be cut. The 16 bytes and 84 more make 100, the size of SQLite's file header, with no
    // page content after it.
    QTest::newRow("a database's header and nothing else")
        << QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\x01');
    QTest::newRow("a database's header over garbage")
        << QByteArray("SQLite format 3\0", 16) + QByteArray(8192, '\xa5');
}

// A file that is no store is never written over: it is renamed beside itself with the
// time, a new store is begun, and a message names the file set aside.
void TestProgressStore::damagedFileSetAside()
{
    QFETCH(QByteArray, content);
    QDir().mkpath(QFileInfo(path()).absolutePath());
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    Messages messages;
    ProgressStore store(path(), true, messages.messenger());
    QVERIFY(store.record(answer(1)));
    QCOMPARE(store.answers().size(), 1);

    const QStringList aside = QFileInfo(path()).dir().entryList(
        {QStringLiteral("progress.sqlite.damaged-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^progress\\.sqlite\\.damaged-\\d{8}-\\d{6}$"))
                 .match(aside.first())
                 .hasMatch(),
             qPrintable(aside.first()));
    QFile kept(QFileInfo(path()).dir().filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The file set aside must hold the same bytes as before, so whatever the student kept there
    // can still be recovered.
    QCOMPARE(kept.readAll(), content);
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY(messages.texts.first().contains(aside.first()));
}

// A store made by a newer program is left exactly as it is and nothing is recorded in
// it; one message says why, once.
void TestProgressStore::newerLayoutLeftAlone()
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    {
        Raw raw(path());
        raw.run(QStringLiteral("CREATE TABLE future (x)"));
        // One above the version this program knows, so the test stays right when SchemaVersion is
        // raised.
        raw.run(QStringLiteral("PRAGMA user_version = %1").arg(ProgressStore::SchemaVersion + 1));
    }
    const QByteArray before = hashOf(path());
    Messages messages;
    ProgressStore store(path(), true, messages.messenger());
    QVERIFY(!store.record(answer(1)));
    QVERIFY(!store.record(answer(2)));
    QVERIFY(store.answers().isEmpty());
    // Forgetting is refused too, since it would have to change a file whose layout is not known
    // here.
    QVERIFY(!store.forget());
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY(messages.texts.first().startsWith(ProgressStore::cannotSave));
    QVERIFY(messages.texts.first().contains(QStringLiteral("newer")));
    QCOMPARE(hashOf(path()), before);
}

void TestProgressStore::cannotWrite_data()
{
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<QString>("reason"); // in the message
    QTest::newRow("read-only folder") << "read-only"
                                      << "cannot be written";
    QTest::newRow("full disk") << "full"
                               << "the disk is full";
    QTest::newRow("locked by another program") << "locked"
                                               << "locked";
    QTest::newRow("no data folder") << "no folder"
                                    << "no folder";
}

// The lesson goes on: the record is dropped, one message gives the reason for the
// whole run, and the store writes again once it can.
void TestProgressStore::cannotWrite()
{
    QFETCH(QString, trouble);
    QFETCH(QString, reason);

    QString at = path();
    // At most one of these is filled, according to the row. They are declared before the store so
    // that it is destroyed first, also when a failed check returns early.
    std::optional<ReadOnlyFolder> readOnly;
    std::optional<FullFileSystem> full;
    std::optional<Raw> holder;
    if (trouble == QLatin1String("read-only")) {
        QDir().mkpath(QFileInfo(at).absolutePath());
        readOnly.emplace(QFileInfo(at).absolutePath());
        if (!readOnly->holds())
            QSKIP("this machine cannot keep this user out of a folder");
    } else if (trouble == QLatin1String("full")) {
        full.emplace("1m");
        if (!full->mounted())
            QSKIP("only root may make a small file system");
        at = QDir(full->path()).filePath(QStringLiteral("progress.sqlite"));
        {
            // The store is made while there is still room, so the later failure comes from writing
            // to an existing store and not from creating one.
            ProgressStore store(at, true);
            QVERIFY(store.record(answer(0)));
        }
        full->fill();
    } else if (trouble == QLatin1String("locked")) {
        {
            ProgressStore store(at, true);
            QVERIFY(store.record(answer(0)));
        }
        holder.emplace(at);
        // The transaction stays open as long as holder lives, which keeps other connections from
        // writing.
        holder->run(QStringLiteral("BEGIN EXCLUSIVE"));
    } else {
        at.clear();
    }

    Messages messages;
    ProgressStore store(at, true, messages.messenger());
    const AnswerRecord big = [] {
        AnswerRecord record = answer(1);
        record.typed = QString(200, QLatin1Char('x'));
        return record;
    }();
    for (int n = 0; n < 40; ++n) {
        // One try is enough for the lock. Qt's SQLite driver by default waits up to five seconds
        // for a locked file, so 40 tries could take over three minutes.
        if (trouble == QLatin1String("locked") && n == 1)
            break;
        QVERIFY(!store.record(big));
    }
    // Up to 40 refused records have still given a single message.
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts.first().startsWith(ProgressStore::cannotSave),
             qPrintable(messages.texts.first()));
    QVERIFY2(messages.texts.first().contains(reason), qPrintable(messages.texts.first()));
    QCOMPARE(store.problem(), messages.texts.first());

    // The trouble gone, the next record is written; the message is not given again.
    if (trouble == QLatin1String("no folder"))
        return;
    readOnly.reset();
    // Closing the connection rolls back its open transaction, which frees the lock.
    holder.reset();
    // Removing the file that took up the space makes room again on the small file system.
    if (full)
        QVERIFY(QFile::remove(QDir(full->path()).filePath(QStringLiteral("filler"))));
    QVERIFY(store.record(answer(2)));
    QCOMPARE(messages.texts.size(), 1);
    Raw raw(at);
    QCOMPARE(raw.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

void TestProgressStore::forget()
{
    ProgressStore store(path(), true);
    QSignalSpy changed(&store, &ProgressStore::changed);
    for (int n = 0; n < 5; ++n)
        QVERIFY(store.record(answer(n, Outcome::Wrong)));
    QVERIFY(store.record(SetRecord{QDateTime::currentDateTimeUtc(), 5, 0}));
    // One signal for each of the five answers and one for the set; forget() then adds a single
    // one, however much it removes.
    QCOMPARE(changed.size(), 6);
    QVERIFY(store.forget());
    QCOMPARE(changed.size(), 7);
    QVERIFY(store.answers().isEmpty());
    QVERIFY(store.sets().isEmpty());
    QVERIFY(store.cards().isEmpty());
    QCOMPARE(store.totals().answers, 0);
    // Nothing of the answers is left in the file or its journal.
    for (const QString& name : {path(), path() + QStringLiteral("-wal")}) {
        QFile file(name);
        // Reads the raw bytes, because SQLite may leave deleted text in unused parts of a file
        // where no query would find it. The -wal file need not exist, so one that cannot be opened
        // is passed over.
        if (file.open(QIODevice::ReadOnly))
            QVERIFY2(!file.readAll().contains("typed 3"), qPrintable(name));
    }
}

void TestProgressStore::twoWriters_data()
{
    QTest::addColumn<bool>("storeBefore");
    QTest::addColumn<int>("rounds"); // each with a store of its own
    QTest::addColumn<int>("each");   // answers per writer
    QTest::newRow("into a store") << true << 1 << 150;
    // Opening a new store races for a moment only: often, with few answers.
    QTest::newRow("both making the store") << false << 20 << 20;
}

// Two programs of one student recording at the same moment both keep every answer,
// also when both begin the store.
void TestProgressStore::twoWriters()
{
    QFETCH(bool, storeBefore);
    QFETCH(int, rounds);
    QFETCH(int, each);
    for (int round = 0; round < rounds; ++round) {
        const QString at =
            QDir(m_dir->path()).filePath(QStringLiteral("%1/progress.sqlite").arg(round));
        if (storeBefore) {
            ProgressStore store(at, true);
            QVERIFY(store.record(answer(0)));
        }
        // Both are started before either is waited for, so that they overlap. Their numbers begin
        // at 1000 and 2000, so each may be at most 1000 before the typed texts would collide.
        std::unique_ptr<QProcess> one(startWriter(at, 1000, each));
        std::unique_ptr<QProcess> other(startWriter(at, 2000, each));
        QVERIFY(one->waitForFinished(30000));
        QVERIFY(other->waitForFinished(30000));
        QVERIFY2(one->exitCode() == 0, one->readAllStandardError().constData());
        QVERIFY2(other->exitCode() == 0, other->readAllStandardError().constData());
        ProgressStore store(at, true);
        const QList<AnswerRecord> answers = store.answers();
        // For the first row this is 1 + 2 * 150 = 301, for the second 2 * 20 = 40 in each round.
        // The count alone would miss one answer lost and another doubled, so the texts are checked
        // as well.
        QCOMPARE(answers.size(), (storeBefore ? 1 : 0) + 2 * each);
        QSet<QString> typed;
        for (const AnswerRecord& record : answers)
            typed.insert(record.typed);
        for (int n = 0; n < each; ++n) {
            QVERIFY(typed.contains(answer(1000 + n).typed));
            QVERIFY(typed.contains(answer(2000 + n).typed));
        }
    }
}

// A writer killed at any moment, over and over, leaves a sound store holding every
// answer it said was recorded.
void TestProgressStore::killedWriters()
{
    constexpr int kills = 200;
    QSet<int> recorded;
    // The fixed seed gives the same series of delays in every run, though the moment each kill
    // hits still depends on the machine.
    QRandomGenerator random(27);
    int from = 0;
    for (int kill = 0; kill < kills; ++kill) {
        std::unique_ptr<QProcess> writer(startWriter(path(), from, 0));
        // Waits for the first printed number, so each writer has recorded at least one answer
        // before it is killed.
        QVERIFY(writer->waitForReadyRead(10000)); // it records
        QTest::qWait(0);
        // A delay of less than 4 milliseconds spreads the kills over different points of a write.
        // The call after it needs its leading colons because the loop variable hides the function
        // of that name.
        QThread::usleep(random.bounded(4000));
        ::kill(pid_t(writer->processId()), SIGKILL);
        QVERIFY(writer->waitForFinished(10000));
        const QList<QByteArray> lines = writer->readAllStandardOutput().split('\n');
        int last = from;
        for (const QByteArray& line : lines) {
            if (line.isEmpty())
                continue;
            last = line.toInt();
            recorded.insert(last);
        }
        // A writer may be killed after storing a number but before printing it. If 0 to 2 were
        // printed and 3 was stored, the next writer starts at 3 and stores it again, so the store
        // may hold duplicates and the check below compares texts, not counts.
        from = last + 1;
    }
    Raw raw(path());
    QCOMPARE(raw.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    ProgressStore store(path(), true);
    QSet<QString> typed;
    for (const AnswerRecord& record : store.answers())
        typed.insert(record.typed);
    for (int n : std::as_const(recorded))
        QVERIFY2(typed.contains(answer(n).typed), qPrintable(QString::number(n)));
    // Every writer printed at least one new number, which alone gives 200. More than that shows
    // that some were killed in the middle of a run of records.
    QVERIFY(recorded.size() > kills);
}

int main(int argc, char** argv)
{
    // The program name and the four arguments from startWriter make 5. This has to be settled
    // before Qt Test sees the arguments, as it would reject an option it does not know.
    if (argc == 5 && QByteArray(argv[1]) == "--writer") {
        QCoreApplication app(argc, argv);
        return runWriter(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(),
                         QByteArray(argv[4]).toInt());
    }
    QCoreApplication app(argc, argv);
    TestProgressStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_progressstore.moc"
