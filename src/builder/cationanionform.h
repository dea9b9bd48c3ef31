#pragma once

#include "builderform.h"

namespace ionora {

// Form3, the cation-anion builder: a cation and one of the five simple anions. The
// anions are always the same five; their options only choose whether they are
// drawn with their charge, and "Anions" hides the compound shown.
class CationAnionForm : public BuilderForm {
    Q_OBJECT

public:
    explicit CationAnionForm(Shell& shell);

    static const BuilderDesign& design();

private:
    void listPartnerGroup() override;
};

} // namespace ionora
