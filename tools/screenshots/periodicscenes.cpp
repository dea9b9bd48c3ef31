#include "scene.h"

namespace ionora::shots {

void addPeriodicScenes(SceneList& scenes)
{
    // The whole main window, so that the table is seen as the student sees it.
    scenes.push_back({QStringLiteral("Form1"), true, [](Startup& startup) -> QWidget* {
                          openFromMainMenu(startup, QStringLiteral("mnuStart"));
                          return nullptr;
                      }});
}

} // namespace ionora::shots
