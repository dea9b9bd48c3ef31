#pragma once

#include "marking/marker.h"
#include "shell/childform.h"

#include <array>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ionora {

namespace progress {
class StudentProgress;
}

class VerdictView;

class PictureBox;
class SetSummary;

// Form7, the test window: presents the compounds of the catalogue one at a time in
// the order of ProblemOrder, showing either the formula picture or the name, in sets
// of 5, 10, 15 or 20 problems.
//
// Where the install folder's data can mark typed answers, the student may also type
// the answer (the name when the formula is shown, the formula when the name is; either
// before the first problem is shown): "Show Compound" or Enter marks it, and a score
// counts the set's answered problems.
class TestForm : public ChildForm {
    Q_OBJECT

public:
    explicit TestForm(Shell& shell);

    static const QString setEndMessage;
    static const QString resetMessage;
    // What a screen reader says after "Reset".
    static const QString resetDone;

    // The number of problems in a set for each count option, "5" to "20".
    static constexpr std::array<int, 4> problemCounts{5, 10, 15, 20};

    // "This set: 3 right of 4 answered".
    static QString scoreText(int right, int answered);
    // Added to the verdict of an answer that does not count.
    static const QString notCountedNote;

    // Where marked answers and finished sets are recorded.
    void recordTo(std::shared_ptr<progress::StudentProgress> progress);

private:
    void buildControls();
    void prepareProblem(int n);
    void seedAndFill();

    void nextExample();
    void showCompound();
    void reset();

    // Typed answers: the box, the verdict and the score, after every control of the
    // window's design.
    void addAnswerControls();
    // A new problem is on screen: its answer is not known yet, nothing typed for it.
    void beginProblem(bool newSet);
    // Marks what was typed and returns the verdict and the score to be spoken; nothing
    // typed changes nothing and returns nothing.
    QString markAnswer();
    void showScore();

    QRadioButton* m_showFormula = nullptr; // Option3
    QRadioButton* m_showName = nullptr;    // Option4
    PictureBox* m_picture = nullptr;       // Picture1
    QLabel* m_name = nullptr;              // Label1
    QPushButton* m_showButton = nullptr;   // Command2, "Show Compound"
    QPushButton* m_nextButton = nullptr;   // Command3, "Next Example"

    // ProblemCountOption: the index of the chosen count option, read at each
    // "Next Example"; no other window sees it.
    int m_problemCountOption = 0;

    // The compound of the problem on screen. After the last problem of a set the
    // counter is 0, but that problem stays on screen to be answered.
    QString m_problemKey;

    // Typed answers: none of these where the data cannot mark them.
    std::optional<marking::Marker> m_marker;
    QLineEdit* m_answerBox = nullptr;     // txtAnswer
    QLabel* m_verdict = nullptr;          // lblVerdict
    VerdictView* m_verdictView = nullptr; // the verdict's sign and cmdHow
    QLabel* m_score = nullptr;            // lblScore
    // What the problem on screen asks for; either before the first problem is shown.
    marking::AnswerKind m_asked = marking::AnswerKind::Either;
    // One answer counts for each problem: the first one marked before its answer was
    // shown. Later answers are marked, not counted.
    bool m_answerShown = false;
    int m_right = 0;    // the set's problems answered right
    int m_answered = 0; // the set's problems answered
    // Nothing is marked before "Next Example" first shows a problem.
    bool m_problemShown = false;
    // The problem on screen is the last of its set.
    bool m_lastOfSet = false;
    SetSummary* m_summary = nullptr; // lblSummary, cmdPractiseSet
    std::shared_ptr<progress::StudentProgress> m_progress;
};

} // namespace ionora
