/*
 * Records a student's answers and finished sets and carries them to the class folder. The store
 * and the folder sync are made on first use from the program's settings. m_unsynced remembers that
 * something recorded has not reached the folder; a finished set, the application's quitting and
 * the destructor each try to bring it up to date.
 */
#include "studentprogress.h"

#include "platform/userfolder.h"
#include "programsettings.h"

#include <QCoreApplication>
#include <QDir>

namespace ionora::progress {

Asked askedOf(marking::AnswerKind kind)
{
    switch (kind) {
    case marking::AnswerKind::Formula:
        return Asked::Formula;
    case marking::AnswerKind::Name:
        return Asked::Name;
    case marking::AnswerKind::Either:
        break;
    }
    return Asked::Either;
}

Outcome outcomeOf(marking::Verdict::Outcome outcome)
{
    switch (outcome) {
    case marking::Verdict::Outcome::Right:
        return Outcome::Right;
    case marking::Verdict::Outcome::Wrong:
        return Outcome::Wrong;
    case marking::Verdict::Outcome::NotAnAnswer:
        break;
    }
    return Outcome::NotAnAnswer;
}

StudentProgress::StudentProgress(ProgressStore::Messenger messenger, QString path)
    : m_messenger(std::move(messenger))
    , m_path(std::move(path))
    , m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
    // Without an application object there is no signal to connect to, and the destructor's sync is
    // the one left at closing.
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this,
                &StudentProgress::syncClassFolder);
}

// The program closes; the file is brought up to date even where the application's
// own signal came too late (a window torn down first).
StudentProgress::~StudentProgress()
{
    // Runs before any member is destroyed, so the store that the sync reads from is still there.
    // The outcome is ignored: the student is told nothing at this point.
    if (m_sync && m_unsynced)
        m_sync->sync(now());
}

ProgressStore& StudentProgress::store(const QString& installFolder)
{
    // Only the first call uses the install folder; later calls get the same store whatever folder
    // they pass.
    if (!m_store) {
        QString path = m_path;
        if (path.isEmpty()) {
            const QString folder = userDataFolder();
            if (!folder.isEmpty())
                path = QDir(folder).filePath(ProgressStore::fileName);
        }
        const ProgramSettings settings = ProgramSettings::fromInstallFolder(installFolder);
        m_store = std::make_unique<ProgressStore>(path, settings.record, m_messenger);
        // Otherwise m_sync stays null, and syncClassFolder and the destructor do nothing.
        if (settings.record && !settings.classFolder.isEmpty()) {
            const ProgressStore* store = m_store.get();
            m_sync = std::make_unique<ClassFolderSync>(settings.classFolder, [store] {
                return StudentRecords{store->answers(), store->sets()};
            });
        }
    }
    return *m_store;
}

void StudentProgress::recordAnswer(const QString& installFolder, const QString& window,
                                   const QString& key, marking::AnswerKind asked,
                                   const QString& typed, const marking::Verdict& verdict,
                                   bool counted, const QString& set)
{
    if (typed.isEmpty())
        return;
    AnswerRecord answer;
    answer.when = now();
    answer.window = window;
    answer.compoundKey = key;
    answer.asked = askedOf(asked);
    answer.typed = typed.left(marking::Marker::MaxAnswerLength);
    answer.outcome = outcomeOf(verdict.outcome);
    answer.rule = verdict.rule;
    answer.counted = counted;
    answer.set = set;
    // The |= keeps an earlier unsynced record marked even if this one gives false, and still makes
    // the call.
    m_unsynced |= store(installFolder).record(answer);
}

void StudentProgress::recordSet(const QString& installFolder, int size, int score)
{
    m_unsynced |= store(installFolder).record(SetRecord{now(), size, score});
    // Also carries over the answers recorded since the last sync, as the whole store is handed to
    // it.
    syncClassFolder();
}

void StudentProgress::syncClassFolder()
{
    if (!m_sync || !m_unsynced)
        return;
    const ClassFolderSync::Outcome outcome = m_sync->sync(now());
    // A failed write leaves the mark set, so the next finished set or the closing tries again.
    m_unsynced = !outcome.written;
    if (outcome.tellStudent && m_messenger)
        m_messenger(m_sync->message(outcome.failure));
}

void StudentProgress::practise(QList<Card> cards)
{
    // Stored before the signal, so a slot called directly already finds the new cards.
    m_chosen = std::move(cards);
    emit practiseChosen();
}

} // namespace ionora::progress
