#pragma once

#include "builderdesign.h"
#include "shell/childform.h"

#include <QStringList>

namespace ionora {

// What the two directions screens differ in.
struct DirectionsDesign {
    QString formName;
    QString headingName; // the label that reads "Directions"
    Place headingPlace;
    Place textPlace; // Label1, the directions
    QStringList items;
    QString exitCommand;
};

// The directions text: the items with an empty line between two of them and
// nothing after the last.
QString directionsText(const QStringList& items);

// A directions screen (Form9 of the cation-anion builder, Form10 of the
// cation-radical builder): a white window with a heading and the numbered steps,
// and one "Exit" command. It opens in the normal state at the default size of a
// child window.
class DirectionsForm : public ChildForm {
    Q_OBJECT

public:
    DirectionsForm(Shell& shell, const DirectionsDesign& design);

    static const DirectionsDesign& form9();
    static const DirectionsDesign& form10();

    QSize sizeHint() const override;
};

} // namespace ionora
