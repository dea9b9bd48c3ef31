#pragma once

#include "marking/marker.h"
#include "classfoldersync.h"
#include "progressstore.h"
#include "scheduler.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>

namespace ionora::progress {

// What every window of one program shares of the student's progress: the store, made
// at the first use (the install folder's settings say whether anything is recorded),
// the clock records are stamped with, and the cards a window asks practice to take up.
class StudentProgress : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>; // UTC

    // messenger shows the store's messages; path: the store, by default
    // progress.sqlite in the user's data folder.
    explicit StudentProgress(ProgressStore::Messenger messenger = {}, QString path = {});
    ~StudentProgress() override;

    // The store for a program run from this install folder.
    ProgressStore& store(const QString& installFolder);

    void setClock(Clock clock) { m_clock = std::move(clock); }
    QDateTime now() const { return m_clock(); }

    // Records a marked answer; nothing where nothing was typed. set names the teacher's
    // set it was practised in.
    void recordAnswer(const QString& installFolder, const QString& window, const QString& key,
                      marking::AnswerKind asked, const QString& typed,
                      const marking::Verdict& verdict, bool counted, const QString& set = {});
    void recordSet(const QString& installFolder, int size, int score);

    // Brings the student's results file in the class folder up to date, where the
    // install folder's settings name one; done after every finished set and when the
    // program closes, and only once something was recorded in this run.
    void syncClassFolder();

    // The cards a window chose for practice (its "Practise these"); taken by practice.
    void practise(QList<Card> cards);
    QList<Card> takeChosen() { return std::exchange(m_chosen, {}); }

signals:
    // Cards were chosen for practice.
    void practiseChosen();

private:
    ProgressStore::Messenger m_messenger;
    QString m_path;
    Clock m_clock;
    std::unique_ptr<ProgressStore> m_store;
    std::unique_ptr<ClassFolderSync> m_sync; // made with the store
    bool m_unsynced = false;                 // recorded since the file was last written
    QList<Card> m_chosen;
};

Asked askedOf(marking::AnswerKind kind);
Outcome outcomeOf(marking::Verdict::Outcome outcome);

} // namespace ionora::progress
