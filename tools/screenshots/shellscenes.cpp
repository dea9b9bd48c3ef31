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
    scenes.push_back(
        builderInState(QStringLiteral("MDIForm1-Form3-restored"), &QMdiSubWindow::showNormal));
    scenes.push_back(
        builderInState(QStringLiteral("MDIForm1-Form3-minimized"), &QMdiSubWindow::showMinimized));
}

} // namespace ionora::shots
