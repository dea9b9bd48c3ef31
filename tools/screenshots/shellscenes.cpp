#include "scene.h"
#include "shell/agreeform.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace ionora::shots {

namespace {

// The cation-anion builder, which keeps its control box, put into another state from
// its frame: the whole main window is grabbed with the welcome screen behind it.
Scene builderInState(const QString& name, void (QMdiSubWindow::*change)())
{
    return {name, true, [change](Startup& startup) -> QWidget* {
                openFromMainMenu(startup, QStringLiteral("xform3"));
                if (QMdiSubWindow* sub = startup.mainWindow()->mdiArea()->currentSubWindow())
                    (sub->*change)();
                QApplication::processEvents();
                return nullptr;
            }};
}

} // namespace

void addShellScenes(SceneList& scenes)
{
    scenes.push_back({QStringLiteral("frmAgree"), false, [](Startup& startup) -> QWidget* {
                          return startup.gate();
                      }});
    scenes.push_back({QStringLiteral("MDIForm1-frmWelcome"), true, {}});
    // The About box in the main window, where the welcome screen was, and on its own.
    scenes.push_back({QStringLiteral("MDIForm1-frmAbout"), true, [](Startup& startup) -> QWidget* {
                          openFromMainMenu(startup, QStringLiteral("mnuabout"));
                          return nullptr;
                      }});
    scenes.push_back({QStringLiteral("frmAbout"), true, [](Startup& startup) -> QWidget* {
                          openFromMainMenu(startup, QStringLiteral("mnuabout"));
                          QWidget* about = child(startup, QStringLiteral("frmAbout"));
                          return about ? about->parentWidget() : nullptr;
                      }});
    scenes.push_back(
        builderInState(QStringLiteral("MDIForm1-Form3-restored"), &QMdiSubWindow::showNormal));
    scenes.push_back(
        builderInState(QStringLiteral("MDIForm1-Form3-minimized"), &QMdiSubWindow::showMinimized));
}

} // namespace ionora::shots
