/*
 * Shows the numbered steps for a builder window as a screen driven by a design record. form9 and
 * form10 each supply one record; the constructor turns it into a heading, a text label and an
 * "Exit" command, and keeps no reference to it afterwards. The opening size comes from the
 * surrounding MDI area, not from the record.
 */
#include "directionsform.h"

#include "platform/answerbox.h"
#include "platform/fonts.h"
#include "platform/geometry.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace ionora {

QString directionsText(const QStringList& items)
{
    // The separator goes only between items: "a" and "b" give a, two line breaks, b. A single item
    // comes back unchanged, and an empty list gives an empty string.
    return items.join(QStringLiteral("\r\n\r\n"));
}

const DirectionsDesign& DirectionsForm::form9()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for every window opened from it.
    static const DirectionsDesign design = {
        .formName = QStringLiteral("Form9"),
        .headingName = QStringLiteral("Label3"),
        .headingPlace = {5400, 480, 2295, 615},
        .textPlace = {1920, 1560, 10335, 6615},
        .items =
            {
                QStringLiteral(
                    "1. Make a selection from The Cation Group:   (a) Charge or ( b) No Charge."),
                QStringLiteral(
                    "2. Make a selection from the Anion Group:(a) Charge or (b) No Charge."),
                QStringLiteral("3. Select a Cation. Select an Anion."),
                QStringLiteral(
                    "4. On a piece of pager write the formula and the name of the compound "
                    "formed when      the Cation combines with the Anion."),
                QStringLiteral("5. Press the Show Compound button to check your answer."),
            },
        .exitCommand = QStringLiteral("xform9h"),
    };
    return design;
}

const DirectionsDesign& DirectionsForm::form10()
{
    // The step numbers are part of the strings, so inserting or moving an item means renumbering
    // the others by hand.
    static const DirectionsDesign design = {
        .formName = QStringLiteral("Form10"),
        .headingName = QStringLiteral("Label2"),
        .headingPlace = {5280, 600, 3855, 735},
        .textPlace = {1560, 2160, 10335, 3900},
        .items =
            {
                QStringLiteral(
                    "1. Make a selection from The Cation Group: (a) Charge or ( b) No Charge."),
                QStringLiteral(
                    "2. Make a selection from the Radical Group:  (a) Charge or (b) No Charge."),
                QStringLiteral("3. Select a Cation. Select an Radical."),
                QStringLiteral(
                    "4. On a piece of pager write the formula and the name of the compound "
                    "formed when      the Cation combines with the Radical."),
                QStringLiteral("5. Press the Show Compound button to check your answer."),
            },
        // This window's "Exit" has the name of the builder's "Help".
        .exitCommand = QStringLiteral("xform10"),
    };
    return design;
}

namespace {

QLabel* addLabel(QWidget* form, const QString& name, const QFont& font, const Place& at)
{
    // QRect takes a width and a height here, not a right and a bottom edge, so the four values
    // pass through unchanged.
    return addWrappedLabel(form, name, font, QRect(at.left, at.top, at.width, at.height));
}

} // namespace

DirectionsForm::DirectionsForm(Shell& shell, const DirectionsDesign& design)
    : ChildForm(shell, design.formName, QStringLiteral("Directions"), Frame::NoControlBox,
                Opening::Normal)
{
    setFont(sansFont(8));
    setBackground(this, Qt::white);
    addLabel(this, design.headingName, sansFont(18, true), design.headingPlace)
        ->setText(QStringLiteral("Directions"));
    QLabel* text = addLabel(this, QStringLiteral("Label1"), sansFont(12, true), design.textPlace);
    addMenuCommand(design.exitCommand, QStringLiteral("Exit"), [this] { closeForm(); });

    text->setText(directionsText(design.items));
    readTextsOnArrival();
}

// A child window without a size of its own opens at three quarters of the main
// window's client area, as the desktop's default for a new document window.
QSize DirectionsForm::sizeHint() const
{
    // The cast gives null when there is no parent or the parent is not an MDI subwindow; the base
    // class then decides the size.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // The multiplication runs first, then QSize rounds the quotient: a 1001 by 600 viewport
        // gives 751 by 450. Grouping it as (3 / 4) would be integer division and give zero.
        if (QMdiArea* area = sub->mdiArea())
            return area->viewport()->size() * 3 / 4;
    }
    return ChildForm::sizeHint();
}

} // namespace ionora
