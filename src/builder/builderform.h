#pragma once

#include "builderdesign.h"
#include "catalogue/catalogue.h"
#include "ionlist.h"
#include "marking/marker.h"
#include "shell/childform.h"

#include <memory>
#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ionora {

namespace progress {
class StudentProgress;
}

class VerdictView;

class PictureBox;

// What the cation-anion builder (Form3) and the cation-radical builder (Form2) have
// in common: a list of cations and a list of partner ions (anions or radicals), the
// group options that prepare each list, and "Show Compound", which shows the formula
// picture and the name of the compound of the two chosen rows.
//
// The constructor is the window's load: it refills the catalogue, lists the cation
// group and the partner group chosen at opening, and leaves rows 0 chosen and the
// compound display hidden.
//
// Where the install folder's data can mark typed answers, the window also has a
// "Formula" and a "Name" box: "Show Compound" (or Enter in the name box) marks what was
// typed against the two chosen ions; Enter in the formula box marks the formula alone
// and goes on to the name box. An edit clears the verdict; choosing other ions or
// another group clears the verdict and what was typed.
class BuilderForm : public ChildForm {
    Q_OBJECT

public:
    BuilderForm(Shell& shell, const BuilderDesign& design);

    // Where marked answers are recorded.
    void recordTo(std::shared_ptr<progress::StudentProgress> progress)
    {
        m_progress = std::move(progress);
    }

protected:
    Catalogue& catalogue() const;
    IonList& partnerList() { return m_partnerList; }
    QButtonGroup* partnerOptions() const { return m_partnerOptions; }
    const IonGroup& partnerGroup(int option) const;

    // Fills rows 0 to group.rows - 1 of the partner list from AnionCode.
    void fillPartnerRows(const IonGroup& group);
    void hideCompound();

    // "Show Compound" (Command2).
    virtual void showCompound();
    // The partner list's button: "Anions" or "Radicals".
    virtual void listPartnerGroup() = 0;
    // A click on an option of Frame5 that changed the choice.
    virtual void partnerGroupChosen(int option);
    // Within "Cations": the cation list frame has its new height and the rows are
    // about to be filled.
    virtual void cationListResized();

private:
    void buildControls();
    void load();
    void connectHandlers();

    using CodeTable = std::array<QString, Catalogue::CodeCapacity + 1>;
    // kind names an ion whose name is unknown: "cation", "anion", "radical".
    void fillRows(IonList& list, const QString& kind, const IonGroup& group,
                  const CodeTable& codes);

    // "Cations": both lists back to row 0, then the chosen cation group listed.
    void listCationGroup();
    void announceList(IonList& list, const QButtonGroup* groups, const QString& kind,
                      QWidget* origin);

    // The answer boxes and the verdict, after every control of the window's design,
    // so that they come last when Tab moves through the window.
    void addAnswerControls();
    // Marks each box that holds an answer (only the formula's where asked) and returns
    // what a screen reader is told of the verdict; with the boxes empty nothing changes
    // and nothing is returned.
    QString markAnswers(bool formulaOnly = false);

    const BuilderDesign& m_design;

    PictureBox* m_compoundPicture = nullptr;  // Picture1
    QPushButton* m_showButton = nullptr;      // Command2, "Show Compound"
    QLabel* m_compoundName = nullptr;         // Label1
    QButtonGroup* m_cationOptions = nullptr;  // Option3 in Frame4
    QPushButton* m_cationButton = nullptr;    // "Cations"
    QButtonGroup* m_partnerOptions = nullptr; // Option4 in Frame5
    QPushButton* m_partnerButton = nullptr;   // "Anions" or "Radicals"
    IonList m_cationList;                     // Frame1: Option1, Picture2
    IonList m_partnerList;                    // Frame2: Option2, Picture3

    // Typed answers: none of these where the data cannot mark them.
    std::optional<marking::Marker> m_marker;
    QLineEdit* m_formulaBox = nullptr;    // txtFormula
    QLineEdit* m_nameBox = nullptr;       // txtName
    QLabel* m_verdict = nullptr;          // lblVerdict
    VerdictView* m_verdictView = nullptr; // the verdict's signs and cmdHow
    std::shared_ptr<progress::StudentProgress> m_progress;

    // The window's own choices; every opening starts from 0.
    int m_cationGroup = 0;    // CationGroup
    int m_selectedCation = 0; // SelectedCation
    int m_selectedAnion = 0;  // SelectedAnion
};

} // namespace ionora
