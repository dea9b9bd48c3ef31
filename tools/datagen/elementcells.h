#pragma once

#include "element.h"
#include "periodic/cellface.h"

#include <QColor>
#include <QImage>

namespace ionora::datagen {

// The light ground of a category's cells. Neighbouring categories of the table differ
// in lightness as well as in hue, so that a colour-blind student can still tell them
// apart.
QColor categoryColour(ElementCategory category);

// An element's cell: its number, its symbol and its weight (a mass number in
// brackets), dark on its category's ground inside a darker border.
CellFace elementCellFace(const Element& element);
QImage paintElementCell(const Element& element);

} // namespace ionora::datagen
