#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace ionora {
class Startup;
}

namespace ionora::shots {

// One picture: a name for the PNG file and the steps that bring the program into
// the state to be grabbed. The steps return the widget to grab, or nullptr for the
// main window.
struct Scene {
    QString name;
    bool termsAccepted = true;
    std::function<QWidget*(Startup&)> stage;
};

using SceneList = std::vector<Scene>;

void addShellScenes(SceneList& scenes);
void addBuilderScenes(SceneList& scenes);
void addSelfTestScenes(SceneList& scenes);
void addPeriodicScenes(SceneList& scenes);
void addInfoScenes(SceneList& scenes);
void addPracticeScenes(SceneList& scenes);
void addReportScenes(SceneList& scenes);

// Helpers for scenes.
void openFromMainMenu(Startup& startup, const QString& actionName);
QWidget* child(Startup& startup, const QString& formName);
void clickButton(QWidget* form, const QString& objectName);
// Types the text into the named box of the form; with enter, Enter is then pressed there.
void typeAnswer(QWidget* form, const QString& boxName, const QString& text, bool enter);

} // namespace ionora::shots
