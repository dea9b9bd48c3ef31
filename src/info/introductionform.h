#pragma once

#include "shell/childform.h"

namespace ionora {

// The introduction to ionic bonding (Form8): two figures of sodium and chlorine, as
// atoms and as ions, each with its explanation, and a closing sentence.
class IntroductionForm : public ChildForm {
    Q_OBJECT

public:
    explicit IntroductionForm(Shell& shell);

    QSize sizeHint() const override;
};

} // namespace ionora
