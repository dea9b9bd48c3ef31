#pragma once

#include "marking/marker.h"
#include "progress/scheduler.h"
#include "shell/childform.h"

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ionora {

namespace progress {
class CompoundTable;
class SetChoiceModel;
class StudentProgress;
struct TeacherSet;
}
class PictureBox;
class VerdictView;

// frmPractice: one problem at a time, chosen by the student's own practice cards
// (PracticeSession): "Write the name of Fe₂O₃" with the formula picture, or "Write the
// formula of iron(III) oxide". "Check" (or Enter) marks what was typed as every window
// marks it and records it; "Next" asks the next problem. A card answered wrong comes
// back a few problems later and on the following days.
class PracticeForm : public ChildForm {
    Q_OBJECT

public:
    PracticeForm(Shell& shell, std::shared_ptr<progress::StudentProgress> progress);

    // "Write the name of Fe₂O₃", "Write the formula of iron(III) oxide".
    static QString problemText(progress::Asked asked, const QString& formula, const QString& name);
    // "12 to review today".
    static QString dueText(int due);
    static const QString notRecordedText;
    static const QString cannotMarkText;

private:
    void buildControls();
    // A new session over the catalogue, taking up the cards chosen elsewhere.
    void startSession();
    void nextProblem();
    void check();
    void showDue();
    // The set chosen in cboSet: practice draws from it alone and marks by its rules.
    void chooseSet(int row);

    std::shared_ptr<progress::StudentProgress> m_progress;
    std::optional<marking::Marker> m_marker;
    std::unique_ptr<progress::PracticeSession> m_session;
    std::optional<progress::Card> m_card;
    // Only the first answer to a problem moves its card.
    bool m_answered = false;

    QLabel* m_problem = nullptr;     // lblProblem
    PictureBox* m_picture = nullptr; // picProblem
    QLineEdit* m_answer = nullptr;   // txtAnswer
    QPushButton* m_check = nullptr;  // cmdCheck
    QPushButton* m_next = nullptr;   // cmdNext
    QLabel* m_verdict = nullptr;     // lblVerdict
    VerdictView* m_verdictView = nullptr; // the verdict's sign and cmdHow
    QLabel* m_due = nullptr;         // lblDue
    QComboBox* m_sets = nullptr;     // cboSet

    std::unique_ptr<progress::CompoundTable> m_table;
    progress::SetChoiceModel* m_setChoices = nullptr;
    std::unique_ptr<progress::TeacherSet> m_set; // none: all compounds
    QString m_setName;
};

} // namespace ionora
