/*
 * Turns an element into its periodic-table cell: the category picks the ground colour,
 * elementCellFace gathers the texts and colours, and paintElementCell has that face draw itself.
 */
#include "elementcells.h"

#include "periodic/cellface.h"

namespace ionora::datagen {

QColor categoryColour(ElementCategory category)
{
    switch (category) {
    case ElementCategory::AlkaliMetal:
        return QColor(0xF4, 0xA6, 0xA0);
    case ElementCategory::AlkalineEarthMetal:
        return QColor(0xFF, 0xE3, 0xA3);
    case ElementCategory::TransitionMetal:
        return QColor(0xA9, 0xC8, 0xEE);
    case ElementCategory::PostTransitionMetal:
        return QColor(0xE4, 0xE4, 0xE4);
    case ElementCategory::Metalloid:
        return QColor(0xD2, 0xC4, 0x7E);
    case ElementCategory::ReactiveNonmetal:
        return QColor(0xC2, 0xEE, 0xB4);
    case ElementCategory::Halogen:
        return QColor(0x78, 0xC8, 0xC4);
    case ElementCategory::NobleGas:
        return QColor(0xE4, 0xD0, 0xF6);
    case ElementCategory::Lanthanoid:
        return QColor(0xF9, 0xC8, 0xE0);
    case ElementCategory::Actinoid:
        return QColor(0xE0, 0xB0, 0x88);
    }
    // Reached only by a value outside the enumeration, since each category returns above.
    return Qt::white;
}

CellFace elementCellFace(const Element& element)
{
    CellFace face;
    face.number = QString::number(element.number);
    face.symbol = element.symbol;
    face.weight = element.shownWeight();
    face.background = categoryColour(element.category);
    // A factor of 170 divides the ground's brightness by 1.7, so the border follows its category's
    // colour without a second table.
    face.border = face.background.darker(170);
    face.ink = QColor(0x1A, 0x1A, 0x1A);
    return face;
}

QImage paintElementCell(const Element& element)
{
    return elementCellFace(element).paint();
}

} // namespace ionora::datagen
