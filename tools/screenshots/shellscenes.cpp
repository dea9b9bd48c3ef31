#include "scene.h"
#include "shell/agreeform.h"
#include "shell/startup.h"

namespace ionora::shots {

void addShellScenes(SceneList& scenes)
{
    scenes.push_back({QStringLiteral("frmAgree"), false, [](Startup& startup) -> QWidget* {
                          return startup.gate();
                      }});
    scenes.push_back({QStringLiteral("MDIForm1-frmWelcome"), true, {}});
}

} // namespace ionora::shots
