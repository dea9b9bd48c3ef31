/*
 * Registers the scenes of the test window, each replaying button presses or typed text on a form
 * opened from the main menu. The helper test() opens the window and does the presses; scenes that
 * need more fetch the form again afterwards and carry on from there. Every stage returns nullptr,
 * so the main window is what gets grabbed.
 */
#include "scene.h"
#include "shell/childform.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QAction>
#include <QApplication>

namespace ionora::shots {

namespace {

// The test window opened from the main menu, then its buttons and option buttons
// pressed in turn.
QWidget* test(Startup& startup, const QStringList& presses)
{
    openFromMainMenu(startup, QStringLiteral("xform7"));
    QWidget* form = child(startup, QStringLiteral("Form7"));
    // Without the form the presses are skipped, and the result is the same nullptr as on success,
    // so a caller can't tell the two apart.
    if (!form)
        return nullptr;
    for (const QString& name : presses)
        clickButton(form, name);
    return nullptr; // the whole main window, menu bar included
}

} // namespace

void addSelfTestScenes(SceneList& scenes)
{
    scenes.push_back({QStringLiteral("Form7-opened"), true, [](Startup& startup) {
                          return test(startup, {});
                      }});
    scenes.push_back({QStringLiteral("Form7-formula"), true, [](Startup& startup) {
                          return test(startup, {QStringLiteral("Command3")});
                      }});
    scenes.push_back(
        {QStringLiteral("Form7-name"), true, [](Startup& startup) {
             // Presses run in list order, so Option4 is chosen before Command3 is pressed.
             return test(startup, {QStringLiteral("Option4"), QStringLiteral("Command3")});
         }});
    scenes.push_back(
        {QStringLiteral("Form7-answer"), true, [](Startup& startup) {
             return test(startup, {QStringLiteral("Command3"), QStringLiteral("Command2")});
         }});
    // An answer typed and marked: the verdict and the score below the buttons.
    scenes.push_back({QStringLiteral("Form7-typed-answer"), true, [](Startup& startup) {
                          test(startup, {QStringLiteral("Command3")});
                          // test() returns nullptr even when it succeeds, so the form has to be
                          // fetched by name here.
                          if (QWidget* form = child(startup, QStringLiteral("Form7")))
                              typeAnswer(form, QStringLiteral("txtAnswer"),
                                         QStringLiteral("lithium oxide"), true);
                          return nullptr;
                      }});
    // A wrong answer and the steps "How?" shows for it.
    scenes.push_back({QStringLiteral("Form7-how"), true, [](Startup& startup) {
                          test(startup, {QStringLiteral("Command3")});
                          if (QWidget* form = child(startup, QStringLiteral("Form7"))) {
                              typeAnswer(form, QStringLiteral("txtAnswer"),
                                         QStringLiteral("lithium oxygen"), true);
                              clickButton(form, QStringLiteral("cmdHow"));
                          }
                          return nullptr;
                      }});
    scenes.push_back(
        {QStringLiteral("Form11"), true, [](Startup& startup) -> QWidget* {
             // The empty list opens Form7 without pressing anything; it must be open first,
             // because xform11 is looked for among the menu commands of that form.
             test(startup, {});
             for (QAction* action :
                  startup.mainWindow()->findChild(QStringLiteral("Form7"))->menuCommands()) {
                 if (action->objectName() == QLatin1String("xform11"))
                     action->trigger();
             }
             // Handles events still pending after the trigger, before the stage returns and the
             // window is grabbed.
             QApplication::processEvents();
             return nullptr;
         }});
}

} // namespace ionora::shots
