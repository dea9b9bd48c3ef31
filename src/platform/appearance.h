#pragma once

class QStyle;

namespace ionora {

// The widget style: the platform's own, or base (taken over), with the program's
// changes.
QStyle* programStyle(QStyle* base = nullptr);

// The program's look, set once at start-up: the design's fonts (see fonts.h) and
// the widget style.
void setUpAppearance();

} // namespace ionora
