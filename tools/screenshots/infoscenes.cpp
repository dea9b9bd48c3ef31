#include "scene.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace ionora::shots {

// The three information screens, each opened from the main menu and shown in the
// main window as the student sees it.
void addInfoScenes(SceneList& scenes)
{
    const std::pair<QString, QString> openers[] = {
        {QStringLiteral("Form5"), QStringLiteral("mnuResources")},
        {QStringLiteral("frmhelp"), QStringLiteral("mnuHelp")},
        {QStringLiteral("Form8"), QStringLiteral("xform8")},
    };
    for (const auto& [form, command] : openers)
        scenes.push_back({form, true, [opener = command](Startup& startup) -> QWidget* {
                              openFromMainMenu(startup, opener);
                              return nullptr;
                          }});

    // The resources window at its first size: over the maximized welcome screen it
    // opens maximized, so it is restored here as the student would restore it.
    scenes.push_back({QStringLiteral("Form5-restored"), true, [](Startup& startup) -> QWidget* {
                          openFromMainMenu(startup, QStringLiteral("mnuResources"));
                          if (QMdiSubWindow* sub =
                                  startup.mainWindow()->mdiArea()->activeSubWindow())
                              sub->showNormal();
                          QApplication::processEvents();
                          return nullptr;
                      }});
}

} // namespace ionora::shots
