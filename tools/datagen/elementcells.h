#pragma once

#include "element.h"

#include <QColor>
#include <QImage>

namespace ionora::datagen {

// The light ground of a category's cells. Neighbouring categories of the table differ
// in lightness as well as in hue, so that a colour-blind student can still tell them
// apart.
QColor categoryColour(ElementCategory category);

// An element's cell picture: dark text on its category's ground, a darker border; drawn
// for a device pixel ratio as the cell face is.
QImage paintElementCell(const Element& element, qreal devicePixelRatio = 1);

} // namespace ionora::datagen
