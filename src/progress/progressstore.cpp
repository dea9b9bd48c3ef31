/*
 * Keeps a student's answers, sets and practice cards in an SQLite file. Reading and writing
 * methods alike call open() first, which connects on first need, sets a damaged file aside and
 * upgrades an older layout; later calls find the state Open and go straight on. Recording an
 * answer stores it and moves its card in one transaction, and changed() is sent only after the
 * data is committed. Trouble in opening or writing goes through fail(), which keeps the message
 * and tells the first one, while a query that fails in reading just yields an empty or partial
 * result.
 */
#include "progressstore.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QThread>
#include <QVariant>

namespace ionora::progress {

const QString ProgressStore::fileName = QStringLiteral("progress.sqlite");
const QString ProgressStore::cannotSave = QStringLiteral("Your progress cannot be saved: ");

namespace {

// How long a writer waits for another program's writer to finish.
constexpr int waitMilliseconds = 2000;

// SQLite's result codes that the reasons below name.
enum SqliteCode {
    Busy = 5,
    Locked = 6,
    ReadOnly = 8,
    IoError = 10,
    Corrupt = 11,
    Full = 13,
    CantOpen = 14,
    NotADatabase = 26,
};

QString askedWord(Asked asked)
{
    return nameOf(askedNames, asked);
}

// A word the store does not know reads as the last choice: either, not an answer.
template <typename Choice, size_t N>
Choice choiceOf(const std::array<std::pair<QLatin1StringView, Choice>, N>& names,
                const QString& word)
{
    for (const auto& [name, choice] : names) {
        if (word == name)
            return choice;
    }
    // The name tables must therefore keep that choice at the end.
    return names.back().second;
}

Asked askedOf(const QString& word)
{
    return choiceOf(askedNames, word);
}

QString outcomeWord(Outcome outcome)
{
    return nameOf(outcomeNames, outcome);
}

Outcome outcomeOf(const QString& word)
{
    return choiceOf(outcomeNames, word);
}

// A text as the store keeps it: never null, which the columns refuse.
QString text(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

qint64 msOf(const QDateTime& when)
{
    return when.isValid() ? when.toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

QDateTime timeOf(const QVariant& ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms.toLongLong(), Qt::UTC);
}

// The rule a wrong answer is counted under: its identifier, else its outcome.
const QString ruleColumn = QStringLiteral("CASE WHEN rule = '' THEN outcome ELSE rule END");

// The steps from each layout to the next: step n makes layout n + 1.
const QStringList layoutSteps[] = {
    {
        QStringLiteral("CREATE TABLE answers ("
                       " id INTEGER PRIMARY KEY,"
                       " at INTEGER NOT NULL," // milliseconds since 1970, UTC
                       " window TEXT NOT NULL,"
                       " compound TEXT NOT NULL,"
                       " asked TEXT NOT NULL," // formula, name, either
                       " typed TEXT NOT NULL,"
                       " outcome TEXT NOT NULL," // right, wrong, not-an-answer
                       " rule TEXT NOT NULL DEFAULT '',"
                       " counted INTEGER NOT NULL,"
                       " practice_set TEXT NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE TABLE sets ("
                       " id INTEGER PRIMARY KEY,"
                       " at INTEGER NOT NULL,"
                       " size INTEGER NOT NULL,"
                       " score INTEGER NOT NULL)"),
    },
    {
        QStringLiteral("CREATE TABLE cards ("
                       " compound TEXT NOT NULL,"
                       " asked TEXT NOT NULL,"
                       " box INTEGER NOT NULL,"
                       " due TEXT NOT NULL," // yyyy-MM-dd, local
                       " PRIMARY KEY (compound, asked)) WITHOUT ROWID"),
        QStringLiteral("CREATE INDEX answers_by_compound ON answers (compound, outcome)"),
        QStringLiteral(
            "CREATE INDEX answers_wrong ON answers (rule, outcome) WHERE outcome <> 'right'"),
    },
};
// The number of steps is the newest layout. A change of layout adds a step at the end and raises
// SchemaVersion; a step already applied to a store is not run on it again, so editing an old step
// would not reach that store.
static_assert(std::size(layoutSteps) == ProgressStore::SchemaVersion);

// The day an answer moves its card on: the student's own calendar day.
QDate dayOf(const QDateTime& when)
{
    // For a student one hour ahead of UTC, an answer at 23:30 UTC is made at 00:30 and moves its
    // card on the next day's date.
    return when.toLocalTime().date();
}

// Moves the card of a counted answer asked one way, within the transaction open.
bool moveCard(QSqlDatabase& db, const QString& compound, Asked asked, bool right,
              const QDateTime& when)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT box, due FROM cards WHERE compound = ? AND asked = ?"));
    query.addBindValue(compound);
    query.addBindValue(askedWord(asked));
    if (!query.exec())
        return false;
    // With no row yet, the default CardState stands for a card not answered before.
    CardState card;
    if (query.next())
        card = {query.value(0).toInt(), QDate::fromString(query.value(1).toString(), Qt::ISODate)};
    card = Leitner::answered(card, right, dayOf(when));
    query.finish();
    QSqlQuery write(db);
    // The primary key (compound, asked) makes the replace overwrite the card's old row, so each
    // pair has one.
    write.prepare(QStringLiteral("INSERT OR REPLACE INTO cards (compound, asked, box, due)"
                                 " VALUES (?, ?, ?, ?)"));
    write.addBindValue(compound);
    write.addBindValue(askedWord(asked));
    write.addBindValue(card.box);
    write.addBindValue(card.due.toString(Qt::ISODate));
    return write.exec();
}

bool schedules(const AnswerRecord& answer)
{
    // An answer asked either way belongs to no one card, as a card is a compound with one way of
    // asking.
    return answer.counted && answer.asked != Asked::Either;
}

} // namespace

// Only keeps its settings; no file is touched until a method calls open(). The object's address in
// the connection name keeps two stores in one program from sharing a Qt connection.
ProgressStore::ProgressStore(QString path, bool recording, Messenger messenger)
    : m_path(std::move(path))
    , m_recording(recording)
    , m_messenger(std::move(messenger))
    , m_connection(QStringLiteral("ionora-progress-%1").arg(quintptr(this), 0, 16))
{
}

ProgressStore::~ProgressStore()
{
    close();
}

void ProgressStore::close() const
{
    if (!QSqlDatabase::contains(m_connection))
        return;
    {
        // The handle must be gone before removeDatabase(), which otherwise finds the connection
        // still in use; hence the inner block. The false keeps Qt from opening the database just
        // to close it.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    // Refused stays as it is, so a store from a newer program is not tried again.
    if (m_state == State::Open)
        m_state = State::Closed;
}

void ProgressStore::tell(const QString& message) const
{
    if (m_messenger)
        m_messenger(message);
}

void ProgressStore::fail(const QString& reason) const
{
    m_problem = cannotSave + reason + QLatin1Char('.');
    // Only the first failure reaches the messenger; a full disk would otherwise be reported at
    // each answer. Later ones still replace m_problem.
    if (!m_failureTold) {
        m_failureTold = true;
        tell(m_problem);
    }
}

// Turns an SQLite error into the clause that fail() completes. Extended codes are reduced to their
// low byte: 522 & 255 = 10, IoError. An IoError with less than 65536 bytes free is reported as a
// full disk, and a code without a case of its own gives the driver's text.
QString ProgressStore::reasonOf(const QSqlError& error) const
{
    const QString folder = QFileInfo(m_path).absolutePath();
    // The primary code: an extended one says more in its upper bits.
    const int code = error.nativeErrorCode().toInt() & 0xff;
    // A disk that fills up may show as an error of writing, or of mapping the journal's
    // index.
    if (code == Full || (code == IoError && QStorageInfo(folder).bytesAvailable() < 65536))
        return QStringLiteral("the disk is full (%1)").arg(m_path);
    switch (code) {
    case ReadOnly:
        return QStringLiteral("%1 may only be read").arg(m_path);
    case Busy:
    case Locked:
        return QStringLiteral("another program holds %1 locked").arg(m_path);
    case CantOpen:
        if (!QFileInfo(folder).isWritable())
            return QStringLiteral("the folder %1 cannot be written").arg(folder);
        return QStringLiteral("%1 cannot be opened").arg(m_path);
    case IoError:
        return QStringLiteral("the disk could not write %1").arg(m_path);
    default:
        break;
    }
    return QStringLiteral("%1 (%2)").arg(error.text(), m_path);
}

// Makes the store ready for one operation and returns whether it is. Recording turned off, or a
// store refused earlier, gives false without a message. A failure other than a refusal leaves the
// store closed, so the next operation tries again.
bool ProgressStore::open(Use use) const
{
    if (!m_recording || m_state == State::Refused)
        return false;
    if (m_state == State::Open)
        return true;
    if (m_path.isEmpty()) {
        if (use == Use::Write)
            fail(QStringLiteral("there is no folder for your own files"));
        return false;
    }
    const QFileInfo file(m_path);
    // SQLite would create the missing file, so a read stops here and leaves no empty store behind.
    if (use == Use::Read && !file.exists())
        return false;
    if (use == Use::Write && !QDir().mkpath(file.absolutePath())) {
        fail(QStringLiteral("the folder %1 cannot be made").arg(file.absolutePath()));
        return false;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        fail(QStringLiteral("Qt's SQLite driver is not installed"));
        return false;
    }

    // A file that does not begin as a database does is set aside unopened.
    if (file.exists() && file.size() > 0) {
        QFile head(m_path);
        if (!head.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("%1 cannot be read").arg(m_path));
            return false;
        }
        // The 16 bytes include the closing zero. A shorter file does not match either, while an
        // empty one skips this check, as SQLite takes it for a new database.
        if (head.read(16) != QByteArrayLiteral("SQLite format 3\0") && !setAside())
            return false;
    }
    if (!openFile()) {
        close();
        return false;
    }
    m_state = State::Open;
    if (!upgrade()) {
        close();
        return false;
    }
    return m_state == State::Open;
}

bool ProgressStore::openFile() const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    // Makes SQLite itself wait up to two seconds for another program's lock before it reports
    // Busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(waitMilliseconds));
    if (!db.open()) {
        fail(reasonOf(db.lastError()));
        return false;
    }
    QSqlQuery query(db);
    // The first statement reads the file: one that is no database says so here.
    if (!query.exec(QStringLiteral("PRAGMA user_version"))) {
        const int code = query.lastError().nativeErrorCode().toInt() & 0xff;
        if (code != NotADatabase && code != Corrupt) {
            fail(reasonOf(query.lastError()));
            return false;
        }
        // Both handles let go of the connection first, so that close() can remove it. After the
        // damaged file is moved away, the second openFile() begins on a path with no file, and
        // SQLite creates a new one there.
        query = QSqlQuery();
        db = QSqlDatabase();
        close();
        return setAside() && openFile();
    }
    return true;
}

bool ProgressStore::setAside() const
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = m_path + QStringLiteral(".damaged-") + stamp;
    // Two files set aside within the same second get different names: the stamp alone, then with
    // -2, -3 and so on. An earlier damaged file is not overwritten.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside =
            m_path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(m_path, aside)) {
        fail(QStringLiteral("%1 is damaged and cannot be set aside").arg(m_path));
        return false;
    }
    // The journal belongs to the damaged file; the index of the journal is rebuilt.
    QFile::rename(m_path + QStringLiteral("-wal"), aside + QStringLiteral("-wal"));
    QFile::remove(m_path + QStringLiteral("-shm"));
    tell(QStringLiteral("Your progress file was damaged. It was set aside as %1, and a new one "
                        "was begun.")
             .arg(QFileInfo(aside).fileName()));
    return true;
}

// Brings the file to SchemaVersion. A file already there gets only its connection settings, an
// older one runs the missing steps in one transaction, and a newer one is refused before anything
// in it is changed. A new file reads as layout 0 and starts from the first step.
bool ProgressStore::upgrade() const
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    const auto version = [&]() -> std::optional<int> {
        if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
            return std::nullopt;
        return query.value(0).toInt();
    };
    const auto refuseNewer = [&](int found) {
        m_state = State::Refused;
        m_problem =
            cannotSave + QStringLiteral("it was kept by a newer Ionora (layout %1; this one knows "
                                        "layouts up to %2), and is left as it is.")
                             .arg(found)
                             .arg(SchemaVersion);
        tell(m_problem);
    };

    std::optional<int> found = version();
    if (!found) {
        fail(reasonOf(query.lastError()));
        return false;
    }
    if (*found > SchemaVersion) {
        refuseNewer(*found);
        return false;
    }
    // Only a store of a layout this program knows is changed in any way. Turning the
    // journal to write-ahead needs the file to itself for a moment, and SQLite does not
    // wait for that itself: another program opening the new store at the same moment
    // is waited for here.
    QElapsedTimer waited;
    waited.start();
    // Write-ahead mode cannot be set inside a transaction, so this comes before BEGIN. Busy and
    // Locked are tried again every 2 ms for up to waitMilliseconds; other errors end the upgrade
    // at once.
    while (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL"))) {
        const int code = query.lastError().nativeErrorCode().toInt() & 0xff;
        if ((code != Busy && code != Locked) || waited.elapsed() > waitMilliseconds) {
            fail(reasonOf(query.lastError()));
            return false;
        }
        QThread::msleep(2);
    }
    // These two hold for the connection only, so they are set at each opening, while write-ahead
    // mode stays in the file. secure_delete overwrites removed rows with zeros, which matters for
    // forget().
    for (const QString& pragma : {QStringLiteral("PRAGMA synchronous = FULL"),
                                  QStringLiteral("PRAGMA secure_delete = ON")}) {
        if (!query.exec(pragma)) {
            fail(reasonOf(query.lastError()));
            return false;
        }
    }
    if (*found == SchemaVersion)
        return true;

    // Another program may upgrade at the same moment: the layout is read again once
    // the writer's lock is held.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        fail(reasonOf(query.lastError()));
        return false;
    }
    // A failed step undoes them all: the file keeps its old layout and number, and the next
    // opening starts again from there.
    const auto rollBack = [&](const QSqlError& error) {
        fail(reasonOf(error));
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    };
    found = version();
    if (!found)
        return rollBack(query.lastError());
    if (*found > SchemaVersion) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        refuseNewer(*found);
        return false;
    }
    // From layout 0 both steps run; from layout 1 only the step with index 1. If another program
    // has finished the upgrade in the meantime, none runs.
    for (int step = *found; step < SchemaVersion; ++step) {
        for (const QString& statement : layoutSteps[step]) {
            if (!query.exec(statement))
                return rollBack(query.lastError());
        }
        // Layout 2 brought practice cards: the answers already kept set them.
        if (step == 1) {
            // A card's state depends on the order of its answers, so they are replayed by id, the
            // order in which they were stored. The WHERE clause is the SQL form of schedules(). In
            // a new file the table is still empty and the loop does nothing.
            QSqlQuery answers(db);
            answers.setForwardOnly(true);
            if (!answers.exec(QStringLiteral("SELECT compound, asked, outcome, at FROM answers "
                                             "WHERE counted <> 0 AND asked <> 'either' "
                                             "ORDER BY id")))
                return rollBack(answers.lastError());
            while (answers.next()) {
                if (!moveCard(db, answers.value(0).toString(), askedOf(answers.value(1).toString()),
                              answers.value(2).toString() == QLatin1String("right"),
                              timeOf(answers.value(3))))
                    return rollBack(db.lastError());
            }
        }
    }
    if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion)) ||
        !query.exec(QStringLiteral("COMMIT")))
        return rollBack(query.lastError());
    return true;
}

// Stores one answer and, when it schedules a card, moves that card in the same transaction, so
// neither is kept without the other. Returns false if nothing was stored.
bool ProgressStore::record(const AnswerRecord& answer)
{
    if (!open(Use::Write))
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    const auto rollBack = [&](const QSqlError& error) {
        fail(reasonOf(error));
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    };
    // Takes the writer's lock at once, waiting for it here if need be, so that the card is read
    // and written back with no other program writing in between.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        fail(reasonOf(query.lastError()));
        return false;
    }
    query.prepare(QStringLiteral(
        "INSERT INTO answers (at, window, compound, asked, typed, outcome, rule, counted,"
        " practice_set) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    query.addBindValue(msOf(answer.when));
    query.addBindValue(text(answer.window));
    query.addBindValue(text(answer.compoundKey));
    query.addBindValue(askedWord(answer.asked));
    query.addBindValue(text(answer.typed));
    query.addBindValue(outcomeWord(answer.outcome));
    query.addBindValue(text(answer.rule));
    query.addBindValue(answer.counted ? 1 : 0);
    query.addBindValue(text(answer.set));
    if (!query.exec())
        return rollBack(query.lastError());
    if (schedules(answer) &&
        !moveCard(db, answer.compoundKey, answer.asked, answer.outcome == Outcome::Right,
                  answer.when.isValid() ? answer.when : QDateTime::currentDateTimeUtc()))
        return rollBack(db.lastError());
    if (!query.exec(QStringLiteral("COMMIT")))
        return rollBack(query.lastError());
    // After COMMIT, so that a listener that reads the store sees the new answer.
    emit changed();
    return true;
}

bool ProgressStore::record(const SetRecord& set)
{
    if (!open(Use::Write))
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    // One statement is a transaction of its own.
    query.prepare(QStringLiteral("INSERT INTO sets (at, size, score) VALUES (?, ?, ?)"));
    query.addBindValue(msOf(set.when));
    query.addBindValue(set.size);
    query.addBindValue(set.score);
    if (!query.exec()) {
        fail(reasonOf(query.lastError()));
        return false;
    }
    emit changed();
    return true;
}

// Oldest first, by id and not by time, so a clock set back does not change the order. Empty when
// there is no store, recording is off or the query fails.
QList<AnswerRecord> ProgressStore::answers() const
{
    QList<AnswerRecord> records;
    if (!open(Use::Read))
        return records;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT at, window, compound, asked, typed, outcome, rule,"
                                   " counted, practice_set FROM answers ORDER BY id")))
        return records;
    while (query.next()) {
        AnswerRecord record;
        record.when = timeOf(query.value(0));
        record.window = query.value(1).toString();
        record.compoundKey = query.value(2).toString();
        record.asked = askedOf(query.value(3).toString());
        record.typed = query.value(4).toString();
        record.outcome = outcomeOf(query.value(5).toString());
        record.rule = query.value(6).toString();
        record.counted = query.value(7).toInt() != 0;
        record.set = query.value(8).toString();
        records << record;
    }
    return records;
}

QList<SetRecord> ProgressStore::sets() const
{
    return latestSets(-1);
}

// The inner query takes the newest, the outer one turns them back to oldest first: of ids 1 to 5
// with count 2 it takes 5 and 4, and returns 4 and 5.
QList<SetRecord> ProgressStore::latestSets(int count) const
{
    QList<SetRecord> records;
    if (!open(Use::Read))
        return records;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    // A negative limit is none.
    query.prepare(QStringLiteral("SELECT at, size, score FROM"
                                 " (SELECT id, at, size, score FROM sets ORDER BY id DESC LIMIT ?)"
                                 " ORDER BY id"));
    query.addBindValue(count);
    if (!query.exec())
        return records;
    while (query.next())
        records << SetRecord{timeOf(query.value(0)), query.value(1).toInt(),
                             query.value(2).toInt()};
    return records;
}

Totals ProgressStore::totals() const
{
    Totals totals;
    if (!open(Use::Read))
        return totals;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    // TOTAL gives 0 for an empty table where SUM gives NULL, and it adds up the comparison's 1s
    // and 0s. Milliseconds are divided down to the seconds that date() expects, and days are the
    // student's local ones.
    if (query.exec(QStringLiteral(
            "SELECT COUNT(*), TOTAL(outcome = 'right'),"
            " COUNT(DISTINCT date(at / 1000, 'unixepoch', 'localtime')) FROM answers")) &&
        query.next()) {
        totals.answers = query.value(0).toInt();
        totals.right = query.value(1).toInt();
        totals.days = query.value(2).toInt();
    }
    if (query.exec(QStringLiteral("SELECT COUNT(*), TOTAL(size), TOTAL(score) FROM sets")) &&
        query.next()) {
        totals.sets = query.value(0).toInt();
        totals.setProblems = query.value(1).toInt();
        totals.setRight = query.value(2).toInt();
    }
    return totals;
}

QList<RuleMistakes> ProgressStore::mistakes(int limit) const
{
    QList<RuleMistakes> found;
    if (!open(Use::Read))
        return found;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Groups the answers that were not right by rule, or by outcome where the rule is empty.
    // MAX(id) is each group's newest answer: it breaks ties in the count, and the second query
    // uses it to fetch that answer.
    query.prepare(QStringLiteral("SELECT %1 AS broken, COUNT(*), MAX(id) FROM answers"
                                 " WHERE outcome <> 'right' GROUP BY broken"
                                 " ORDER BY COUNT(*) DESC, MAX(id) DESC LIMIT ?")
                      .arg(ruleColumn));
    query.addBindValue(limit);
    if (!query.exec())
        return found;
    QList<qint64> latest;
    while (query.next()) {
        found.append({query.value(0).toString(), query.value(1).toInt(), {}, {}, Asked::Name});
        latest << query.value(2).toLongLong();
    }
    QSqlQuery answer(db);
    answer.prepare(QStringLiteral("SELECT typed, compound, asked FROM answers WHERE id = ?"));
    for (qsizetype i = 0; i < found.size(); ++i) {
        // Each exec() starts the positions over, so this binds the one placeholder anew on every
        // turn.
        answer.addBindValue(latest[i]);
        if (answer.exec() && answer.next()) {
            found[i].latestTyped = answer.value(0).toString();
            found[i].latestCompound = answer.value(1).toString();
            found[i].latestAsked = askedOf(answer.value(2).toString());
        }
    }
    return found;
}

QList<Card> ProgressStore::cardsMissedUnder(const QStringList& rules, int limit) const
{
    QList<Card> cards;
    if (rules.isEmpty() || !open(Use::Read))
        return cards;
    // One placeholder for each rule, so three rules give IN (?,?,?). The rules are bound and not
    // pasted in, and the limit must be bound last to match its place.
    QStringList marks;
    for (qsizetype i = 0; i < rules.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    // A card missed many times comes once, placed by its latest miss.
    query.prepare(QStringLiteral("SELECT compound, asked FROM answers"
                                 " WHERE outcome <> 'right' AND asked <> 'either' AND %1 IN (%2)"
                                 " GROUP BY compound, asked ORDER BY MAX(id) DESC LIMIT ?")
                      .arg(ruleColumn, marks.join(QLatin1Char(','))));
    for (const QString& rule : rules)
        query.addBindValue(rule);
    query.addBindValue(limit);
    if (!query.exec())
        return cards;
    while (query.next())
        cards.append({query.value(0).toString(), askedOf(query.value(1).toString())});
    return cards;
}

// Compounds with no answer have no entry, so a lookup must allow for that.
QHash<QString, CompoundTally> ProgressStore::compoundTallies() const
{
    QHash<QString, CompoundTally> tallies;
    if (!open(Use::Read))
        return tallies;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT compound, COUNT(*), TOTAL(outcome = 'right')"
                                   " FROM answers GROUP BY compound")))
        return tallies;
    while (query.next())
        tallies.insert(query.value(0).toString(), {query.value(1).toInt(), query.value(2).toInt()});
    return tallies;
}

QHash<Card, CardState> ProgressStore::cards() const
{
    QHash<Card, CardState> cards;
    if (!open(Use::Read))
        return cards;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT compound, asked, box, due FROM cards")))
        return cards;
    while (query.next()) {
        cards.insert(
            {query.value(0).toString(), askedOf(query.value(1).toString())},
            {query.value(2).toInt(), QDate::fromString(query.value(3).toString(), Qt::ISODate)});
    }
    return cards;
}

// Empties the tables but keeps the file and its layout. If the store cannot be opened, returns
// true only when no file is there; with recording off, an existing file is left untouched and the
// result is false.
bool ProgressStore::forget()
{
    // Without a store there is nothing to forget.
    if (!open(Use::Read))
        return !QFileInfo::exists(m_path);
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    const auto failed = [&] {
        fail(reasonOf(query.lastError()));
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    };
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failed();
    for (const QString& table :
         {QStringLiteral("answers"), QStringLiteral("sets"), QStringLiteral("cards")}) {
        if (!query.exec(QStringLiteral("DELETE FROM ") + table))
            return failed();
    }
    if (!query.exec(QStringLiteral("COMMIT")))
        return failed();
    // What was removed leaves the journal too.
    query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    emit changed();
    return true;
}

} // namespace ionora::progress
