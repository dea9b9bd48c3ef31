/*
 * Takes a picture of each scene and saves it as a PNG file named after the scene. The scene files
 * fill one list through their add functions; main then starts the program afresh for every entry,
 * lets the scene's stage drive it, and grabs the widget that the stage returns or else the main
 * window. The helpers at the top are what the stages drive the windows with, and those that act
 * let pending events run before returning, so that the next step finds the windows up to date.
 */
#include "app/allwindows.h"
#include "datahome.h"
#include "installfolder.h"
#include "platform/appearance.h"
#include "platform/textrendering.h"
#include "reportcatcher.h"
#include "scene.h"
#include "shell/childform.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <cstdio>

namespace ionora::shots {

// A name that matches no command is passed over in silence, and the picture then shows whatever
// was open.
void openFromMainMenu(Startup& startup, const QString& actionName)
{
    for (QAction* action : startup.mainWindow()->mainMenuCommands()) {
        if (action->objectName() == actionName)
            action->trigger();
    }
    QApplication::processEvents();
}

QWidget* child(Startup& startup, const QString& formName)
{
    return startup.mainWindow()->findChild(formName);
}

// click() acts as a user's click would, so a disabled button does nothing.
void clickButton(QWidget* form, const QString& objectName)
{
    if (auto* button = form->findChild<QAbstractButton*>(objectName))
        button->click();
    QApplication::processEvents();
}

// The text replaces what the box held. With enter, a Return key follows, which is what makes a
// line edit report its text as entered.
void typeAnswer(QWidget* form, const QString& boxName, const QString& text, bool enter)
{
    if (auto* box = form->findChild<QLineEdit*>(boxName)) {
        box->setText(text);
        if (enter)
            QTest::keyClick(box, Qt::Key_Return);
    }
    QApplication::processEvents();
}

#ifndef IONORA_HAS_BUILDER_SCENES
// Empty versions for scene files that are not built in, so that main can call every add function
// without conditions. A build that includes such a file must define its macro, or the function
// would be defined twice.
void addBuilderScenes(SceneList&) {}
#endif
#ifndef IONORA_HAS_SELFTEST_SCENES
void addSelfTestScenes(SceneList&) {}
#endif
#ifndef IONORA_HAS_PERIODIC_SCENES
void addPeriodicScenes(SceneList&) {}
#endif
#ifndef IONORA_HAS_INFO_SCENES
void addInfoScenes(SceneList&) {}
#endif
#ifndef IONORA_HAS_PRACTICE_SCENES
void addPracticeScenes(SceneList&) {}
#endif
#ifndef IONORA_HAS_REPORT_SCENES
void addReportScenes(SceneList&) {}
#endif

} // namespace ionora::shots

int main(int argc, char* argv[])
{
    using namespace ionora;
    chooseTextRendering();
    QApplication app(argc, argv);
    setUpAppearance();

    const QString outDir =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(outDir);

    shots::SceneList scenes;
    shots::addShellScenes(scenes);
    shots::addBuilderScenes(scenes);
    shots::addSelfTestScenes(scenes);
    shots::addPeriodicScenes(scenes);
    shots::addInfoScenes(scenes);
    shots::addPracticeScenes(scenes);
    shots::addReportScenes(scenes);

    int failures = 0;
    for (const shots::Scene& scene : scenes) {
        // What a scene types is recorded in a data folder of its own, never the user's.
        const test::DataHome home;
        // Everything a scene uses is made anew in each round, so no scene sees what another left.
        // Startup is declared last and so destroyed first, while its folders still exist.
        test::InstallFolder folder;
        folder.write(QStringLiteral("agree.dat"), scene.termsAccepted ? "yes\r\n" : "no\r\n");
        test::ReportCatcher catcher;
        Startup startup(folder.path(), allWindows());
        startup.start();
        if (startup.mainWindow()) {
            // Brought out of the maximized state first, so that the fixed size takes effect and
            // the pictures come out alike.
            startup.mainWindow()->showNormal();
            startup.mainWindow()->setGeometry(0, 0, 1280, 860);
        }
        QApplication::processEvents();

        // A scene without a stage and a stage that returns null both mean the whole main window.
        QWidget* target = scene.stage ? scene.stage(startup) : nullptr;
        if (!target)
            target = startup.mainWindow();
        QApplication::processEvents();
        const QString file = QDir(outDir).filePath(scene.name + QStringLiteral(".png"));
        // The order matters: a caught runtime error fails the scene before anything is grabbed,
        // and target is tested before it is used.
        if (catcher.runtimeError || !target || !target->grab().save(file)) {
            std::fprintf(stderr, "%s: failed%s\n", qPrintable(scene.name),
                         catcher.runtimeError
                             ? qPrintable(QStringLiteral(" (") + catcher.runtimeError->message() +
                                          QLatin1Char(')'))
                             : "");
            ++failures;
            continue;
        }
        std::printf("%s\n", qPrintable(file));
    }
    // The count is not returned itself, because many systems keep only the low 8 bits of an exit
    // status and 256 failures would read as success.
    return failures == 0 ? 0 : 1;
}
