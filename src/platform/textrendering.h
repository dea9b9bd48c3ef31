#pragma once

namespace ionora {

// Chooses how text is drawn, before the application object is made: on Windows by the
// toolkit's own FreeType, as on Linux where the windows are laid out, so that both
// systems draw the same glyphs with the same metrics (Wine's own rendering drops the
// stem of a small capital I). A platform the user chose (QT_QPA_PLATFORM) is kept.
void chooseTextRendering();

} // namespace ionora
