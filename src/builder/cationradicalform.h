#pragma once

#include "builderform.h"

#include <QStringList>

namespace ionora {

// Form2, the cation-radical builder: the twin of the cation-anion builder for a
// cation and a radical. It differs in that
// - the radical options choose one of four groups (D or E, with or without charge),
//   kept as AnionGroup;
// - "Radicals" leaves the compound display as it is;
// - a click on a radical picture writes that radical's code as a line on the
//   window's client area, which "Show Compound" and "Cations" clear.
class CationRadicalForm : public BuilderForm {
    Q_OBJECT

public:
    explicit CationRadicalForm(Shell& shell);

    static const BuilderDesign& design();

    // The lines written on the window, top line first.
    const QStringList& writtenLines() const { return m_writtenLines; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void listPartnerGroup() override;
    void partnerGroupChosen(int option) override;
    void showCompound() override;
    void cationListResized() override;

    void writeLine(const QString& text);
    void clearWriting();
    void updateWrittenText();
    QRect linesRect(int first, int count) const;

    int m_anionGroup = 0; // AnionGroup: the chosen radical group, from 0 at opening
    QStringList m_writtenLines;
};

} // namespace ionora
