/*
 * Supplies the layout, captions and ion groups of the cation-anion window and the action of its
 * "Anions" button; the base class does the rest. Both anion groups cover the same table positions,
 * so switching between them changes how the ions are drawn and never which row stands for which
 * anion. The chosen row therefore stays valid when the list is refilled.
 */
#include "cationanionform.h"

#include <QButtonGroup>

namespace ionora {

namespace {

// The five anions, AnionCode positions 1 to 5, with or without their charge.
constexpr IonGroup anionsCharged = {"C", 1, 5, 4095};
// Differs from the charged group only in its prefix, which makes fillRows ask for the other
// pictures and the uncharged texts.
constexpr IonGroup anionsUncharged = {"F", 1, 5, 4095};

} // namespace

const BuilderDesign& CationAnionForm::design()
{
    // Built on the first call and kept until the program ends, as BuilderForm holds a reference to
    // it. Designated initializers must follow the order in which BuilderDesign declares its
    // members.
    static const BuilderDesign form3 = {
        .formName = QStringLiteral("Form3"),
        .caption = QStringLiteral("Cations And Anions"),
        .frame = ChildForm::Frame::ControlBox,
        .title = QStringLiteral("Combine Cations With Anions"),
        .titlePlace = {4200, 240, 5415, 495},
        .titleAlignment = Qt::AlignHCenter,
        .titleColour = std::nullopt,
        .compoundPicture = {3720, 1080, 1850, 540},
        .showCompound = {6000, 1080, 1455, 615},
        .compoundName = {7920, 1200, 4935, 495},
        .cationGroupFrame = {120, 3720, 3615, 3015},
        .cationGroupOptions = {{
            {QStringLiteral("Group A-Charge"), {120, 480, 1455, 255}},
            {QStringLiteral("GroupA=No Charge"), {1800, 480, 1695, 255}},
            {QStringLiteral("Group B-Charge"), {120, 960, 1455, 255}},
            {QStringLiteral("Group B-No Charge"), {1800, 960, 1695, 255}},
            {QStringLiteral("Group C-Charge"), {120, 1440, 1455, 255}},
            {QStringLiteral("group C-No Charge"), {1800, 1440, 1695, 255}},
        }},
        .cationButton = {QStringLiteral("Command15"),
                         QStringLiteral("Cations"),
                         {1200, 5640, 1455, 735}},
        .cationListLeft = 3960,
        .cationListTop = 2160,
        .partner = QStringLiteral("Anions"),
        .partnerKind = QStringLiteral("anion"),
        .partnerListLeft = 6960,
        .partnerListTop = 2160,
        .partnerLoadHeight = 4095,
        .partnerRows = anionRows,
        .partnerGroupFrame = {10200, 3720, 2895, 2295},
        .partnerOptions =
            {
                {1, QStringLiteral("A. Charge"), {120, 480, 1215, 375}, anionsCharged},
                {0, QStringLiteral("A. No Charge"), {1440, 480, 1335, 375}, anionsUncharged},
            },
        .partnerOptionAtOpening = 1,
        .partnerButton = {QStringLiteral("Command16"),
                          QStringLiteral("Anions"),
                          {10920, 4800, 1455, 735}},
        .partnerGroupsName = QStringLiteral("Anion forms"),
        .partnerListName = QStringLiteral("Anion list"),
        .partnerButtonDescription =
            QStringLiteral("Lists the anions in the form chosen in Anion forms"),
        .helpCommand = QStringLiteral("xform9"),
        .directionsForm = QStringLiteral("Form9"),
        .exitCommand = QStringLiteral("xForm3"),
    };
    return form3;
}

// design() is static, so it can be called before the base class exists. The base constructor only
// connects listPartnerGroup to the button and does not call it, which matters because it is pure
// virtual there.
CationAnionForm::CationAnionForm(Shell& shell)
    : BuilderForm(shell, design())
{
}

// "Anions" (Command16): the five anions again in the form now chosen; the chosen
// row and SelectedAnion stay as they were.
void CationAnionForm::listPartnerGroup()
{
    // Needed explicitly: the chosen row does not change here, so no row handler runs to hide the
    // compound.
    hideCompound();
    // The form is read from the options at the press; it is not kept as a value.
    const IonGroup& form = partnerGroup(partnerOptions()->checkedId());
    partnerList().setHeight(form.frameHeight);
    partnerList().hideRowsFrom(0);
    fillPartnerRows(form);
}

} // namespace ionora
