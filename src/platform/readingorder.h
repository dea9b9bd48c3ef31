#pragma once

#include <QString>

class QWidget;

namespace ionora {

// The texts of a window's labels as a reader meets them: from the top down, and along a
// line from left to right. Labels that stand on one line are joined with a blank, lines
// with a line break; a label's own line breaks are kept. Hidden and empty labels are
// left out, and so is everything that is not a label (a picture, a button).
QString readingOrderText(const QWidget* window);

} // namespace ionora
