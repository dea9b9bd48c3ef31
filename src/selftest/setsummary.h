#pragma once

#include "marking/marker.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QWidget;

namespace ionora {

namespace progress {
class StudentProgress;
}

// The end of a test set in the test window: once the set's last problem is answered
// or shown, "This set: 3 right of 5", each problem that was not right with what its
// verdict said, and "Practise these" (cmdPractiseSet), which takes those problems to
// practice. A set in which nothing was typed shows nothing and records nothing; any
// other is recorded as a finished set.
class SetSummary : public QObject {
    Q_OBJECT

public:
    // practise opens practice on the cards chosen.
    SetSummary(QWidget* form, const QFont& font, std::function<void()> practise);

    void setProgress(std::shared_ptr<progress::StudentProgress> progress,
                     const QString& installFolder);

    // "This set: 3 right of 5".
    static QString totalText(int right, int problems);

    // A new set begins; the summary of the last one goes.
    void beginSet();
    // A problem of the set is on screen, asked one way; shown is what the problem shows.
    void problemShown(const QString& key, marking::AnswerKind asked, const QString& shown);
    // The answer that counts for the problem on screen.
    void answered(const marking::Verdict& verdict);
    // The set's last problem was answered or shown: the summary appears (once) and the
    // set is recorded. Returns what a screen reader is to say of it, else nothing.
    QString finish();

private:
    struct Problem {
        QString key;
        marking::AnswerKind asked;
        QString shown;
        bool answered = false;
        bool right = false;
        QString verdict;
    };

    QLabel* m_summary;       // lblSummary
    QPushButton* m_practise; // cmdPractiseSet
    std::function<void()> m_openPractice;
    std::shared_ptr<progress::StudentProgress> m_progress;
    QString m_installFolder;
    QList<Problem> m_problems;
    bool m_finished = false;
};

} // namespace ionora
