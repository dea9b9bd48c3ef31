#pragma once

#include "shell/childform.h"

namespace ionora {

// The general-information help screen (frmhelp): the distribution notice, the
// maker's catalogue of other software as a link, and the maker's address.
class HelpForm : public ChildForm {
    Q_OBJECT

public:
    explicit HelpForm(Shell& shell);

    QSize sizeHint() const override;
};

} // namespace ionora
