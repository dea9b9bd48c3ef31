#pragma once

#include "shell/childform.h"

namespace ionora {

// Form11, the directions of the test window.
class TestDirectionsForm : public ChildForm {
    Q_OBJECT

public:
    explicit TestDirectionsForm(Shell& shell);

    static const QString directions;
};

} // namespace ionora
