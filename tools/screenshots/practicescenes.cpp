/*
 * Adds the scenes of the practice window, the progress screen and the test window's set summary.
 * The practice scenes share practise, which reads each problem from the window itself and looks
 * the right answer up in the program's own catalogue, so they work whichever problems are drawn.
 * The stages return null, which leaves the whole main window as the picture.
 */
#include "scene.h"
#include "shell/mainwindow.h"
#include "shell/module1.h"
#include "shell/startup.h"

#include <QApplication>
#include <QLabel>

namespace ionora::shots {

namespace {

// Practice opened from the main menu, with answers typed to as many problems: the
// right one where the entry is true, a wrong one where it is false.
QWidget* practise(Startup& startup, const QList<bool>& answers)
{
    openFromMainMenu(startup, QStringLiteral("xPractice"));
    QWidget* form = child(startup, QStringLiteral("frmPractice"));
    if (!form)
        return nullptr;
    const Catalogue& catalogue = startup.module().catalogue;
    for (qsizetype i = 0; i < answers.size(); ++i) {
        // Next is pressed before each answer except the first, so the last problem stays on show
        // with its verdict: three answers mean two presses.
        if (i > 0)
            clickButton(form, QStringLiteral("cmdNext"));
        // Read after Next, so that key and asked belong to the problem now on show.
        const auto* problem = form->findChild<QLabel*>(QStringLiteral("lblProblem"));
        const QString key = problem->property("key").toString();
        // A name is looked up only when the problem asks for one; otherwise the catalogue's text
        // for the compound is typed. A key without a name gives an empty answer.
        const QString right = problem->property("asked").toString() == QLatin1String("name")
                                  ? catalogue.FindProductName(key).value_or(QString())
                                  : catalogue.texts.compound(key);
        typeAnswer(form, QStringLiteral("txtAnswer"),
                   answers[i] ? right : QStringLiteral("sodium chloride sodium"), true);
    }
    return nullptr;
}

} // namespace

void addPracticeScenes(SceneList& scenes)
{
    // With no answers the loop does not run, and the window is shown as it opened.
    scenes.push_back({QStringLiteral("frmPractice-opened"), true, [](Startup& startup) {
                          return practise(startup, {});
                      }});
    scenes.push_back({QStringLiteral("frmPractice-wrong"), true, [](Startup& startup) {
                          return practise(startup, {false});
                      }});
    scenes.push_back({QStringLiteral("frmPractice-right"), true, [](Startup& startup) {
                          return practise(startup, {true});
                      }});
    scenes.push_back({QStringLiteral("frmProgress"), true, [](Startup& startup) {
                          // Four right and three wrong. practise presses Next six times, and the
                          // press below leaves the seventh problem too before the progress screen
                          // is opened.
                          practise(startup, {true, false, true, false, false, true, true});
                          clickButton(child(startup, QStringLiteral("frmPractice")),
                                      QStringLiteral("cmdNext"));
                          openFromMainMenu(startup, QStringLiteral("xProgress"));
                          return nullptr;
                      }});
    // The test window's first set finished: entry 2 right, 3 wrong, 4 and 5 left.
    scenes.push_back(
        {QStringLiteral("Form7-set-summary"), true, [](Startup& startup) {
             openFromMainMenu(startup, QStringLiteral("xform7"));
             QWidget* form = child(startup, QStringLiteral("Form7"));
             if (!form)
                 return static_cast<QWidget*>(nullptr);
             clickButton(form, QStringLiteral("Command3"));
             // The right answer is taken from the window's own Label1, so it fits whatever entry
             // is on show.
             typeAnswer(form, QStringLiteral("txtAnswer"),
                        form->findChild<QLabel*>(QStringLiteral("Label1"))->text(), true);
             // The first press leads to entry 3, which gets the wrong answer; the other two pass
             // on to 4 and 5 with nothing typed.
             for (int press = 0; press < 3; ++press) {
                 clickButton(form, QStringLiteral("Command3"));
                 if (press == 0)
                     typeAnswer(form, QStringLiteral("txtAnswer"), QStringLiteral("sodium"), true);
             }
             clickButton(form, QStringLiteral("Command2"));
             return static_cast<QWidget*>(nullptr);
         }});
}

} // namespace ionora::shots
