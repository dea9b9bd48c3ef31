#pragma once

#include <QFont>

namespace ionora {

// Serves the design's font families from the fonts installed here: "MS Sans Serif"
// from Liberation Sans (DejaVu Sans as a fall-back), "Times New Roman" from
// Liberation Serif. Called once at start-up; the program's default font becomes
// MS Sans Serif 8 point.
void installFontSubstitutes();

QFont sansFont(qreal pointSize, bool bold = false);
QFont serifFont(qreal pointSize, bool bold = false, bool italic = false);

} // namespace ionora
