#pragma once

#include "records.h"
#include "scheduler.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlError>
#include <QString>
#include <functional>
#include <optional>

namespace ionora::progress {

// What My Progress counts.
struct Totals {
    int answers = 0;
    int right = 0;
    int sets = 0;
    int days = 0;        // days on which anything was recorded, in local time
    int setProblems = 0; // the finished sets' problems, all together
    int setRight = 0;    // and of those, right
};

// A rule the student broke, with how often and the latest wrong answer given for it.
struct RuleMistakes {
    QString rule; // the verdict's rule identifier, else the outcome ("wrong", "not-an-answer")
    int count = 0;
    QString latestTyped;
    QString latestCompound;
    Asked latestAsked = Asked::Name;
};

// How often the answers about one compound were right.
struct CompoundTally {
    int answers = 0;
    int right = 0;
};

// The student's own store of progress: a SQLite file (through Qt SQL), by default
// progress.sqlite in the user's data folder. Nothing is opened until it is first
// needed: the first record, or a read of a file that exists. Every record is written
// in a transaction of its own and is on the disk when record() returns, so a program
// killed at any moment leaves every earlier record.
//
// Failures never end the lesson: a store that cannot be written (a full disk, a
// folder that cannot be written, a file another program holds) gives a message once
// for the run, "Your progress cannot be saved: ..." with the reason, and the records
// are dropped; every later record is tried afresh. A file that is not a database is
// set aside beside itself as "progress.sqlite.damaged-YYYYMMDD-HHMMSS" and a new store
// begun, with a message; a store of a newer layout than this program knows is left
// untouched and nothing is recorded this run, with a message. Each message is given
// to the messenger once.
//
// Two programs of the same student may use one store at once: the journal is
// write-ahead and a writer waits a while for the other.
class ProgressStore : public QObject {
    Q_OBJECT

public:
    // The layout this program writes; an older one is upgraded step by step when the
    // store is opened.
    static constexpr int SchemaVersion = 2;
    static const QString fileName;   // "progress.sqlite"
    static const QString cannotSave; // "Your progress cannot be saved: "

    using Messenger = std::function<void(const QString&)>;

    // recording false: nothing is ever written or read (the administrator's setting).
    ProgressStore(QString path, bool recording, Messenger messenger = {});
    ~ProgressStore() override;
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    const QString& path() const { return m_path; }
    bool recording() const { return m_recording; }

    // False when the record was not written. A counted answer asked as a formula or a
    // name also moves its practice card, in the same transaction.
    bool record(const AnswerRecord& answer);
    bool record(const SetRecord& set);

    // All records, oldest first; nothing where there is no store.
    QList<AnswerRecord> answers() const;
    QList<SetRecord> sets() const;
    // The latest count finished sets, oldest first.
    QList<SetRecord> latestSets(int count) const;

    Totals totals() const;
    // The rules broken most, most often first (the latest first among equals).
    QList<RuleMistakes> mistakes(int limit) const;
    // The compounds answered wrong under these rules, latest first, each once.
    QList<Card> cardsMissedUnder(const QStringList& rules, int limit) const;
    QHash<QString, CompoundTally> compoundTallies() const;
    // Wrong answers (anything not right) per compound key.
    QHash<QString, int> wrongPerCompound() const;
    QHash<Card, CardState> cards() const;

    // Removes every record; false (with the message) when that failed.
    bool forget();

    // What went wrong last (empty when nothing did): for a window that shows it.
    const QString& problem() const { return m_problem; }

signals:
    // A record was written or the store emptied.
    void changed();

private:
    enum class State { Closed, Open, Refused };
    enum class Use { Write, Read };

    bool open(Use use) const;
    bool openFile() const;
    bool upgrade() const;
    bool setAside() const;
    void fail(const QString& reason) const;
    void tell(const QString& message) const;
    QString reasonOf(const QSqlError& error) const;
    void close() const;

    QString m_path;
    bool m_recording;
    Messenger m_messenger;
    QString m_connection;
    mutable State m_state = State::Closed;
    mutable bool m_failureTold = false;
    mutable QString m_problem;
};

} // namespace ionora::progress
