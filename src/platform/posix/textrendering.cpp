#include "platform/textrendering.h"

namespace ionora {

// Text is drawn through fontconfig and FreeType here already.
void chooseTextRendering() {}

} // namespace ionora
