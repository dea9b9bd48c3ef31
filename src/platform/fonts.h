#pragma once

#include <QFont>

namespace ionora {

// Serves the design's font families from the fonts installed here: "MS Sans Serif"
// from Liberation Sans (Microsoft Sans Serif on Windows, DejaVu Sans as a fall-back),
// "Times New Roman" from Liberation Serif. Only outline fonts are taken: a bitmap
// MS Sans Serif, as Windows and Wine have, is passed over. Called once at start-up;
// the program's default font becomes MS Sans Serif 8 point.
void installFontSubstitutes();

QFont sansFont(qreal pointSize, bool bold = false);
QFont serifFont(qreal pointSize, bool bold = false, bool italic = false);

} // namespace ionora
