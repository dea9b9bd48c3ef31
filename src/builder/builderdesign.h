#pragma once

#include "shell/childform.h"

#include <QColor>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace ionora {

// A control's place within its parent, in twips.
struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// What an option of a group frame puts into its list when the list's button is
// pressed: rows 0 to rows - 1 show the codes from firstPosition on.
struct IonGroup {
    const char* prefix; // "C": the ions with their charge, "F": without
    int firstPosition;  // the code table position shown in row 0
    int rows;           // rows in use
    int frameHeight;    // twips: the list frame's lower edge lies just below the last row
};

constexpr int ListRows = 10;

// Where the ten rows of a list frame lie, in twips within the frame.
struct RowLayout {
    std::array<int, ListRows> optionTops;
    std::array<int, ListRows> optionWidths;
    std::array<int, ListRows> pictureTops;
};

inline constexpr std::array<int, ListRows> rowPictureTops = {480,  1200, 1920, 2640, 3360,
                                                             4080, 4800, 5520, 6360, 7200};

// The cation list (Option1, Picture2); the third option button is drawn wider.
inline constexpr RowLayout cationRows = {
    {720, 1440, 2160, 2880, 3600, 4320, 5040, 5760, 6480, 7320},
    {375, 375, 495, 375, 375, 375, 375, 375, 375, 375},
    rowPictureTops,
};

// The anion list (Option2, Picture3).
inline constexpr RowLayout anionRows = {
    {720, 1440, 2160, 2880, 3600, 4320, 5160, 5760, 6600, 7320},
    {375, 375, 375, 375, 375, 375, 375, 375, 375, 375},
    rowPictureTops,
};

// The six cation groups, by the index of their option in Frame4. Both builders list
// the same groups; only the captions and places of the options differ.
inline constexpr std::array<IonGroup, 6> cationGroups = {{
    {"C", 1, 7, 5415},
    {"F", 1, 7, 5415},
    {"C", 8, 6, 4815},
    {"F", 8, 6, 4815},
    {"C", 14, 10, 7935},
    {"F", 14, 10, 7935},
}};

struct OptionFace {
    QString caption;
    Place place;
};

// An option of the partner group frame (Frame5) with the list it prepares.
struct PartnerOption {
    int index; // the member of Option4
    QString caption;
    Place place;
    IonGroup group;
};

struct ButtonFace {
    QString name;
    QString caption;
    Place place;
};

// Everything in which the two builder windows differ in look. What a builder does
// differently lives in its class.
struct BuilderDesign {
    QString formName;
    QString caption;
    ChildForm::Frame frame;

    // Label2, the title.
    QString title;
    Place titlePlace;
    Qt::Alignment titleAlignment;
    std::optional<QColor> titleColour; // none: the system's text colour

    Place compoundPicture; // Picture1
    Place showCompound;    // Command2
    Place compoundName;    // Label1

    // Frame4 and its options, and the button that lists the chosen cation group.
    Place cationGroupFrame;
    std::array<OptionFace, 6> cationGroupOptions;
    ButtonFace cationButton;

    // Frame1: left and top; its height is set by the code.
    int cationListLeft;
    int cationListTop;

    // The partner of the cation: "Anions" or "Radicals". It captions Frame2 and
    // Frame5, and its button.
    QString partner;
    // One partner ion, where its name is unknown to assistive tools: "anion 51".
    QString partnerKind;
    int partnerListLeft;
    int partnerListTop;
    int partnerLoadHeight; // Frame2's height after the load
    RowLayout partnerRows;

    Place partnerGroupFrame;
    std::vector<PartnerOption> partnerOptions;
    int partnerOptionAtOpening;
    ButtonFace partnerButton;
    // For assistive tools, which hear both frames captioned with the partner alike:
    // Frame5's and Frame2's names, and what the partner button does.
    QString partnerGroupsName;
    QString partnerListName;
    QString partnerButtonDescription;

    // The window's menu: "Help" opening the directions screen, then "Exit".
    QString helpCommand;
    QString directionsForm;
    QString exitCommand;
};

} // namespace ionora
