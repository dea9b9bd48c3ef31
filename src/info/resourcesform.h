#pragma once

#include "shell/childform.h"

#include <QLatin1StringView>
#include <array>

namespace ionora {

// The resources window (Form5): six study topics, each a heading with a link label
// below it that opens the topic's web address.
class ResourcesForm : public ChildForm {
    Q_OBJECT

public:
    struct Topic {
        QString heading; // Label1(1) to Label1(6), top to bottom
        int headingLeft; // twips
        int headingTop;  // twips
        QString link;    // the link label's name
        int linkLeft;    // twips
        int linkTop;     // twips
        QLatin1StringView address;
    };

    explicit ResourcesForm(Shell& shell);

    static const std::array<Topic, 6>& topics();

    QSize sizeHint() const override;
};

} // namespace ionora
