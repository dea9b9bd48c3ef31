/*
 * Adds the pictures of the terms gate, the welcome screen and the About box, the last both inside
 * the main window and alone.
 */
#include "scene.h"
#include "shell/agreeform.h"
#include "shell/startup.h"

namespace ionora::shots {

void addShellScenes(SceneList& scenes)
{
    // With the terms not accepted, the gate itself is returned for the picture.
    scenes.push_back({QStringLiteral("frmAgree"), false, [](Startup& startup) -> QWidget* {
                          return startup.gate();
                      }});
    // The empty stage leaves the program as it started.
    scenes.push_back({QStringLiteral("MDIForm1-frmWelcome"), true, {}});
    // The About box in the main window, where the welcome screen was, and on its own.
    scenes.push_back({QStringLiteral("MDIForm1-frmAbout"), true, [](Startup& startup) -> QWidget* {
                          openFromMainMenu(startup, QStringLiteral("mnuabout"));
                          return nullptr;
                      }});
    scenes.push_back({QStringLiteral("frmAbout"), true, [](Startup& startup) -> QWidget* {
                          openFromMainMenu(startup, QStringLiteral("mnuabout"));
                          QWidget* about = child(startup, QStringLiteral("frmAbout"));
                          // The parent is grabbed so that the picture takes in what holds the
                          // form.
                          return about ? about->parentWidget() : nullptr;
                      }});
}

} // namespace ionora::shots
