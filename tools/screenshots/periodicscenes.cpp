#include "scene.h"

#include <QApplication>
#include <QTest>

namespace ionora::shots {

void addPeriodicScenes(SceneList& scenes)
{
    // The whole main window, so that the table is seen as the student sees it.
    scenes.push_back({QStringLiteral("Form1"), true, [](Startup& startup) -> QWidget* {
                          openFromMainMenu(startup, QStringLiteral("mnuStart"));
                          return nullptr;
                      }});
    // After one key in the table: the cell reached shows the focus frame.
    scenes.push_back({QStringLiteral("Form1-keyboard"), true, [](Startup& startup) -> QWidget* {
                          openFromMainMenu(startup, QStringLiteral("mnuStart"));
                          if (QWidget* focus = QApplication::focusWidget())
                              QTest::keyClick(focus, Qt::Key_Down);
                          QApplication::processEvents();
                          return nullptr;
                      }});
}

} // namespace ionora::shots
