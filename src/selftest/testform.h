#pragma once

#include "shell/childform.h"

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

namespace ionora {

class PictureBox;

// Form7, the test window: presents the compounds of the catalogue one at a time in
// the order of ProblemOrder, showing either the formula picture or the name, in sets
// of 5, 10, 15 or 20 problems.
class TestForm : public ChildForm {
    Q_OBJECT

public:
    explicit TestForm(Shell& shell);

    static const QString setEndMessage;
    static const QString resetMessage;

    // The number of problems in a set for each count option, "5" to "20".
    static constexpr std::array<int, 4> problemCounts{5, 10, 15, 20};

private:
    void buildControls();
    void prepareProblem(int n);
    void seedAndFill();

    void nextExample();
    void showCompound();
    void reset();

    QRadioButton* m_showFormula = nullptr; // Option3
    QRadioButton* m_showName = nullptr;    // Option4
    PictureBox* m_picture = nullptr;       // Picture1
    QLabel* m_name = nullptr;              // Label1
    QPushButton* m_showButton = nullptr;   // Command2, "Show Compound"
    QPushButton* m_nextButton = nullptr;   // Command3, "Next Example"

    // ProblemCountOption: the index of the chosen count option, read at each
    // "Next Example"; no other window sees it.
    int m_problemCountOption = 0;
};

} // namespace ionora
