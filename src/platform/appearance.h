#pragma once

namespace ionora {

// The program's look, set once at start-up: the design's fonts (see fonts.h) and
// the widget style.
void setUpAppearance();

} // namespace ionora
