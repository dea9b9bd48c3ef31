#pragma once

#include "builderdesign.h"

#include <QString>
#include <array>

class QButtonGroup;
class QGroupBox;
class QRadioButton;
class QWidget;

namespace ionora {

class PictureBox;

// A list frame of ten rows, each an option button that chooses the row beside a
// picture box that shows one ion and carries its code: Frame1 with Option1(i) and
// Picture2(i), or Frame2 with Option2(i) and Picture3(i).
class IonList {
public:
    struct Names {
        QString frame;   // "Frame1"
        QString option;  // "Option1", members "Option1(0)" ...
        QString picture; // "Picture2"
    };

    IonList(QWidget* form, const Names& names, const QString& caption, const QColor& colour,
            int left, int top, const RowLayout& rows);

    QGroupBox* frame() const { return m_frame; }
    QButtonGroup* options() const { return m_group; }
    PictureBox* picture(int row) const { return m_pictures[row]; }

    // Loads the row's picture, gives its box the code and shows the row. The row's
    // option button and picture are named with the ion's text for assistive tools.
    void fillRow(int row, const QString& picturePath, const QString& code,
                 const QString& ionText);
    void clearPictures();
    // Hidden rows say nothing to assistive tools.
    void hideRowsFrom(int row);

    // Cuts the frame's lower edge; rows below it are cut off.
    void setHeight(int heightTwips);

    // Chooses the row; the options' toggle signals run only if this changes the choice.
    void choose(int row);

    QString code(int row) const;

private:
    QGroupBox* m_frame;
    QButtonGroup* m_group;
    std::array<QRadioButton*, ListRows> m_options{};
    std::array<PictureBox*, ListRows> m_pictures{};
};

// "Option1" and 3 give "Option1(3)", the name of a control-array member.
QString memberName(const QString& array, int index);

} // namespace ionora
