#pragma once

#include "records.h"
#include "resultsfile.h"

#include <QList>
#include <QString>
#include <functional>

namespace ionora::progress {

// Everything the progress store holds of a student, as a results file carries it.
struct StudentRecords {
    QList<AnswerRecord> answers;
    QList<SetRecord> sets;
};

// Keeps the student's results file in the class folder up to date: the program asks
// after every finished set and when it closes. The records come from a callable (the
// store), read only when a file is to be written.
class ClassFolderSync {
public:
    using RecordsSource = std::function<StudentRecords()>;

    struct Outcome {
        bool written = false;
        QString failure;          // why the file could not be written, else empty
        bool tellStudent = false; // the first failure of this run: show it once
    };

    ClassFolderSync(QString classFolder, RecordsSource records, Account account = currentAccount());

    // Whether a class folder is set at all; without one, sync does nothing.
    bool isOn() const { return !m_folder.isEmpty(); }
    QString filePath() const;

    // Replaces the student's file with what the records hold now, in one step, never
    // through a link another user placed and only over a results file. The folder is
    // never made: a missing one is a share that is not there. Nothing is written while
    // the records are empty.
    Outcome sync(const QDateTime& now = QDateTime::currentDateTimeUtc());

    // The message the student sees once, for a failure sync reported.
    QString message(const QString& failure) const;

private:
    QString m_folder;
    RecordsSource m_records;
    Account m_account;
    bool m_told = false;
};

// "Save my results…": the same file where the student chooses, replaced in one step
// (whatever stood there before, as the save dialog has asked). Empty when written, else
// why not.
QString saveResultsAs(const QString& path, const Account& account, const StudentRecords& records,
                      const QDateTime& now = QDateTime::currentDateTimeUtc());

} // namespace ionora::progress
