/*
 * Times two uses of the progress store: recording a single answer, and opening the My Progress
 * window over a large store. Both take their data from answerOf, which derives an answer from its
 * number and the key list, so every run works on the same data. For the window, fillStore writes
 * the database before the program starts, and the main menu command then opens the form again and
 * again. There is no main here, so the one linked in must create the QApplication.
 */
#include "app/allwindows.h"
#include "datahome.h"
#include "installfolder.h"
#include "marking/ionfacts.h"
#include "progress/progressstore.h"
#include "reportcatcher.h"
#include "shell/childform.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace ionora;

namespace {

// Makes answer number n by remainders, so that windows, compounds, questions and outcomes are
// mixed in fixed proportions: every fourth answer is wrong. The key list must not be empty, since
// its size is the divisor.
progress::AnswerRecord answerOf(int n, const QStringList& keys)
{
    progress::AnswerRecord record;
    // Answers lie 97 seconds apart: number 100 comes 9,700 seconds after the start, at 10:41:40 on
    // the first day.
    record.when = QDateTime(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC).addSecs(qint64(n) * 97);
    record.window = n % 3 == 0 ? QStringLiteral("frmPractice") : QStringLiteral("Form7");
    record.compoundKey = keys[n % keys.size()];
    record.asked = n % 2 == 0 ? progress::Asked::Name : progress::Asked::Formula;
    record.typed = QStringLiteral("answer %1").arg(n);
    record.outcome = n % 4 == 0 ? progress::Outcome::Wrong : progress::Outcome::Right;
    static const QStringList rules{QStringLiteral("charges-unbalanced"),
                                   QStringLiteral("numeral-missing"),
                                   QStringLiteral("brackets-missing"), QString()};
    // Wrong answers have an n divisible by 4, so n / 4 walks through the list: 4 gives
    // numeral-missing, 8 brackets-missing, 12 the null string and 16 charges-unbalanced again.
    record.rule =
        record.outcome == progress::Outcome::Wrong ? rules[(n / 4) % rules.size()] : QString();
    record.counted = true;
    return record;
}

// A store of answers answers and one finished set per 20 of them, written as the
// program writes them but in one transaction, so that it is made in seconds.
void fillStore(const QString& path, const QStringList& keys, int answers)
{
    {
        // The SQL below creates no tables, so the store has to make the file with its tables
        // first. The block ends the store's life before the second connection opens.
        progress::ProgressStore store(path, true);
        store.record(answerOf(0, keys));
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
    db.setDatabaseName(path);
    db.open();
    {
        // The queries live in this block because they must be gone before their connection is
        // closed and removed.
        QSqlQuery query(db);
        query.exec(QStringLiteral("BEGIN"));
        query.prepare(QStringLiteral("INSERT INTO answers (at, window, compound, asked, typed, "
                                     "outcome, rule, counted) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"));
        // Starts at 1, as answer 0 is already in the store. Values are bound by position, so their
        // order must follow the column list above.
        for (int n = 1; n < answers; ++n) {
            const progress::AnswerRecord record = answerOf(n, keys);
            query.addBindValue(record.when.toMSecsSinceEpoch());
            query.addBindValue(record.window);
            query.addBindValue(record.compoundKey);
            query.addBindValue(record.asked == progress::Asked::Name ? QStringLiteral("name")
                                                                     : QStringLiteral("formula"));
            query.addBindValue(record.typed);
            query.addBindValue(record.outcome == progress::Outcome::Right
                                   ? QStringLiteral("right")
                                   : QStringLiteral("wrong"));
            // A null string would be bound as SQL NULL; the empty text is stored instead.
            query.addBindValue(record.rule.isNull() ? QStringLiteral("") : record.rule);
            query.exec();
        }
        QSqlQuery sets(db);
        sets.prepare(QStringLiteral("INSERT INTO sets (at, size, score) VALUES (?, 20, ?)"));
        for (int n = 20; n < answers; n += 20) {
            sets.addBindValue(answerOf(n, keys).when.toMSecsSinceEpoch());
            // The remainder keeps the score between 0 and the set size of 20: n = 20 scores 20, n
            // = 40 scores 19, n = 60 scores 18.
            sets.addBindValue(n % 21);
            sets.exec();
        }
        query.exec(QStringLiteral("COMMIT"));
    }
    db.close();
    // This handle still refers to the connection, and Qt warns that a connection is in use if it
    // is removed while one does.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
}

// The cation's code comes first: cation 11 with anion 51 gives 1151. Pairs that the facts hold no
// compound for are left out.
QStringList compoundKeys(const QString& installFolder)
{
    const marking::IonFacts facts = marking::IonFacts::read(installFolder);
    QStringList keys;
    for (const marking::IonFact& cation : facts.cations())
        for (const marking::IonFact& anion : facts.anions())
            if (facts.compound(cation.code, anion.code))
                keys << cation.code + anion.code;
    return keys;
}

// An unknown name triggers nothing; the caller notices by the form that is not there.
void trigger(MainWindow* main, const QString& name)
{
    for (QAction* action : main->mainMenuCommands())
        if (action->objectName() == name)
            action->trigger();
}

} // namespace

// One answer recorded as the windows record it: in a transaction of its own, on the
// disk when the call returns.
static void BM_RecordOneAnswer(benchmark::State& state)
{
    // Placed under the current directory, not in the system's temporary folder, which may be kept
    // in memory and would then hide the cost of writing to disk.
    const QTemporaryDir dir(QDir::current().filePath(QStringLiteral("bench-progress-XXXXXX")));
    const QString path = QDir(dir.path()).filePath(QStringLiteral("progress.sqlite"));
    const QStringList keys{QStringLiteral("0102"), QStringLiteral("0305")};
    progress::ProgressStore store(path, true);
    // Whatever the first record costs beyond the later ones stays out of the timing.
    store.record(answerOf(0, keys));
    int n = 1;
    for (auto _ : state) {
        if (!store.record(answerOf(n++, keys)))
            state.SkipWithError("the answer was not recorded");
    }
}
BENCHMARK(BM_RecordOneAnswer)->Unit(benchmark::kMillisecond);

// My Progress opened from the main menu over a store of 100,000 answers, to the window
// made and shown.
static void BM_MyProgressWith100000Answers(benchmark::State& state)
{
    const test::DataHome home;
    const test::InstallFolder folder;
    folder.write(QStringLiteral("agree.dat"), "yes\r\n");
    // SQLite creates a missing database file but not the folders above it.
    QDir().mkpath(QFileInfo(home.storePath()).absolutePath());
    fillStore(home.storePath(), compoundKeys(folder.path()), 100000);
    test::ReportCatcher catcher;
    Startup startup(folder.path(), allWindows());
    startup.start();
    MainWindow* main = startup.mainWindow();
    for (auto _ : state) {
        trigger(main, QStringLiteral("xProgress"));
        QApplication::processEvents();
        ChildForm* form = main->findChild(QStringLiteral("frmProgress"));
        if (!form) {
            state.SkipWithError("My Progress did not open");
            break;
        }
        // The form is closed off the clock, so that the next round has to open it anew.
        state.PauseTiming();
        main->closeChild(form);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (!catcher.messages.isEmpty())
        state.SkipWithError(qPrintable(catcher.messages.first()));
}
BENCHMARK(BM_MyProgressWith100000Answers)->Unit(benchmark::kMillisecond);
