#pragma once

#include <functional>

#include "progress/progressstore.h"
#include "shell/childform.h"

#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;

namespace ionora {

namespace progress {
class StudentProgress;
}

// frmProgress, "My Progress": what the student's store holds. lblTotals counts it;
// tblMistakes lists the rules broken most, each with its count and the latest wrong
// answer, and "Practise these" takes their compounds to practice; chartSets draws each
// finished set's score over time, with the same in tblSets and a sentence; tblCompounds
// is the grid of cations by anions coloured by how often each compound was right, with
// a sentence; "Forget my progress" removes everything after a question. Everything is
// counted by the store itself, so the window opens at once over a long history.
class ProgressForm : public ChildForm {
    Q_OBJECT

public:
    ProgressForm(Shell& shell, std::shared_ptr<progress::StudentProgress> progress);

    // How many rules tblMistakes lists.
    static constexpr int MistakesListed = 10;

    static QString totalsText(const progress::Totals& totals);
    static QString setsSummary(const QList<progress::SetRecord>& sets);
    static const QString notRecordedText;
    static const QString forgetQuestion;

    // How "Save my results…" asks where to save; tests answer instead of a person. An
    // empty answer is a cancel. Gives back the chooser it replaces.
    using SaveChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
    static SaveChooser setSaveChooser(SaveChooser chooser);

private:
    void buildControls();
    // Reads the store again and shows what it holds.
    void refresh();
    void showMistakes();
    void showSets();
    void showCompounds();
    void practiseMistakes();
    void forget();
    void saveResults();

    std::shared_ptr<progress::StudentProgress> m_progress;
    progress::ProgressStore* m_store = nullptr;
    QStringList m_rulesListed;
    bool m_refreshWanted = false;

    QLabel* m_totals = nullptr;           // lblTotals
    QTableWidget* m_mistakes = nullptr;   // tblMistakes
    QPushButton* m_practise = nullptr;    // cmdPractiseMistakes
    QWidget* m_chart = nullptr;           // chartSets
    QTableWidget* m_sets = nullptr;       // tblSets
    QLabel* m_setsSummary = nullptr;      // lblSetsSummary
    QTableWidget* m_compounds = nullptr;  // tblCompounds
    QLabel* m_compoundsSummary = nullptr; // lblCompoundsSummary
    QPushButton* m_forget = nullptr;      // cmdForget
    QPushButton* m_saveResults = nullptr; // cmdSaveResults
};

} // namespace ionora
