#include "studentprogress.h"

#include "platform/userfolder.h"
#include "programsettings.h"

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
}

StudentProgress::~StudentProgress() = default;

ProgressStore& StudentProgress::store(const QString& installFolder)
{
    if (!m_store) {
        QString path = m_path;
        if (path.isEmpty()) {
            const QString folder = userDataFolder();
            if (!folder.isEmpty())
                path = QDir(folder).filePath(ProgressStore::fileName);
        }
        m_store = std::make_unique<ProgressStore>(
            path, ProgramSettings::fromInstallFolder(installFolder).record, m_messenger);
    }
    return *m_store;
}

void StudentProgress::recordAnswer(const QString& installFolder, const QString& window,
                                   const QString& key, marking::AnswerKind asked,
                                   const QString& typed, const marking::Verdict& verdict,
                                   bool counted)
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
    store(installFolder).record(answer);
}

void StudentProgress::recordSet(const QString& installFolder, int size, int score)
{
    store(installFolder).record(SetRecord{now(), size, score});
}

void StudentProgress::practise(QList<Card> cards)
{
    m_chosen = std::move(cards);
    emit practiseChosen();
}

} // namespace ionora::progress
