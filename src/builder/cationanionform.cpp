#include "cationanionform.h"

#include <QButtonGroup>

namespace ionora {

namespace {

// The five anions, AnionCode positions 1 to 5, with or without their charge.
constexpr IonGroup anionsCharged = {"C", 1, 5, 4095};
constexpr IonGroup anionsUncharged = {"F", 1, 5, 4095};

} // namespace

const BuilderDesign& CationAnionForm::design()
{
    static const BuilderDesign form3 = {
        QStringLiteral("Form3"),
        QStringLiteral("Cations And Anions"),
        ChildForm::Frame::ControlBox,

        QStringLiteral("Combine Cations With Anions"),
        {4200, 240, 5415, 495},
        Qt::AlignHCenter,
        std::nullopt,

        {3720, 1080, 1850, 540},
        {6000, 1080, 1455, 615},
        {7920, 1200, 4935, 495},

        {120, 3720, 3615, 3015},
        {{
            {QStringLiteral("Group A-Charge"), {120, 480, 1455, 255}},
            {QStringLiteral("GroupA=No Charge"), {1800, 480, 1695, 255}},
            {QStringLiteral("Group B-Charge"), {120, 960, 1455, 255}},
            {QStringLiteral("Group B-No Charge"), {1800, 960, 1695, 255}},
            {QStringLiteral("Group C-Charge"), {120, 1440, 1455, 255}},
            {QStringLiteral("group C-No Charge"), {1800, 1440, 1695, 255}},
        }},
        {QStringLiteral("Command15"), QStringLiteral("Cations"), {1200, 5640, 1455, 735}},
        3960,
        2160,

        QStringLiteral("Anions"),
        6960,
        2160,
        4095,
        anionRows,

        {10200, 3720, 2895, 2295},
        {
            {1, QStringLiteral("A. Charge"), {120, 480, 1215, 375}, anionsCharged},
            {0, QStringLiteral("A. No Charge"), {1440, 480, 1335, 375}, anionsUncharged},
        },
        1,
        {QStringLiteral("Command16"), QStringLiteral("Anions"), {10920, 4800, 1455, 735}},

        QStringLiteral("xform9"),
        QStringLiteral("Form9"),
        QStringLiteral("xForm3"),
    };
    return form3;
}

CationAnionForm::CationAnionForm(Shell& shell)
    : BuilderForm(shell, design())
{
}

// "Anions" (Command16): the five anions again in the form now chosen; the chosen
// row and SelectedAnion stay as they were.
void CationAnionForm::listPartnerGroup()
{
    hideCompound();
    // The form is read from the options at the press; it is not kept as a value.
    const IonGroup& form = partnerGroup(partnerOptions()->checkedId());
    partnerList().setHeight(form.frameHeight);
    partnerList().hideRowsFrom(0);
    fillPartnerRows(form);
}

} // namespace ionora
