#include "platform/picturebox.h"
#include "scene.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>

namespace ionora::shots {

namespace {

// A builder opened from the main menu, then driven: buttons and option buttons
// pressed in turn, radical pictures clicked, and a command of its menu bar chosen.
struct BuilderSteps {
    QString scene;
    QString opener; // main menu command
    QString form;
    QStringList buttons;
    QStringList pictures;
    QString menuCommand;
    bool restoreDirections = false;
    // Typed into the answer boxes before the pictures are clicked, then Enter pressed in
    // the name box.
    QString formula = {};
    QString name = {};
    bool how = false; // "How?" pressed after the answers are marked
};

void chooseFromMenuBar(Startup& startup, const QString& actionName)
{
    for (QAction* action : startup.mainWindow()->menuBar()->actions()) {
        if (action->objectName() == actionName) {
            action->trigger();
            break;
        }
    }
    QApplication::processEvents();
}

// A left click in the middle of a picture, as the mouse delivers it.
void clickPicture(QWidget* picture)
{
    const QPointF centre = QRectF(picture->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, picture->mapToGlobal(centre),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, picture->mapToGlobal(centre),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picture, &press);
    QCoreApplication::sendEvent(picture, &release);
}

QWidget* run(Startup& startup, const BuilderSteps& steps)
{
    openFromMainMenu(startup, steps.opener);
    QWidget* form = child(startup, steps.form);
    if (!form)
        return nullptr;
    for (const QString& name : steps.buttons)
        clickButton(form, name);
    if (!steps.formula.isEmpty() || !steps.name.isEmpty()) {
        typeAnswer(form, QStringLiteral("txtFormula"), steps.formula, false);
        typeAnswer(form, QStringLiteral("txtName"), steps.name, true);
    }
    for (const QString& name : steps.pictures) {
        if (auto* picture = form->findChild<PictureBox*>(name))
            clickPicture(picture);
    }
    if (steps.how)
        clickButton(form, QStringLiteral("cmdHow"));
    if (!steps.menuCommand.isEmpty())
        chooseFromMenuBar(startup, steps.menuCommand);
    if (steps.restoreDirections) {
        // A directions screen opens maximized over a maximized builder; restored, it
        // shows the default size of a child window.
        if (QWidget* directions = startup.mainWindow()->mdiArea()->activeSubWindow())
            directions->showNormal();
    }
    QApplication::processEvents();
    return nullptr; // the whole main window
}

} // namespace

void addBuilderScenes(SceneList& scenes)
{
    const QString form3 = QStringLiteral("Form3");
    const QString form2 = QStringLiteral("Form2");
    const QString anions = QStringLiteral("xform3");
    const QString radicals = QStringLiteral("xform2");

    const BuilderSteps all[] = {
        // As each builder opens: seven cations of group A, and the anions or the
        // radicals of group D, all with their charge.
        {QStringLiteral("Form3-open"), anions, form3, {}, {}, {}},
        {QStringLiteral("Form2-open"), radicals, form2, {}, {}, {}},
        // The longest cation list, the forms without charge, a compound shown and, in
        // the radical builder, three codes written.
        {QStringLiteral("Form3-groupC-compound"),
         anions,
         form3,
         {QStringLiteral("Option3(5)"), QStringLiteral("Command15"), QStringLiteral("Option4(0)"),
          QStringLiteral("Command16"), QStringLiteral("Option1(9)"), QStringLiteral("Option2(4)"),
          QStringLiteral("Command2")},
         {},
         {}},
        {QStringLiteral("Form2-groupC-compound-written"),
         radicals,
         form2,
         {QStringLiteral("Option3(4)"), QStringLiteral("Command1"), QStringLiteral("Option4(3)"),
          QStringLiteral("Command3"), QStringLiteral("Option1(9)"), QStringLiteral("Option2(6)"),
          QStringLiteral("Command2")},
         {QStringLiteral("Picture3(0)"), QStringLiteral("Picture3(3)"),
          QStringLiteral("Picture3(6)")},
         {}},
        // The directions screens, over their builders.
        {QStringLiteral("Form3-Form9"), anions, form3, {}, {}, QStringLiteral("xform9")},
        {QStringLiteral("Form2-Form10"), radicals, form2, {}, {}, QStringLiteral("xform10")},
        {QStringLiteral("Form9-restored"), anions, form3, {}, {}, QStringLiteral("xform9"), true},
        // Typed answers marked, with the longest cation list beside the verdict.
        {QStringLiteral("Form3-typed-answers"),
         anions,
         form3,
         {QStringLiteral("Option3(4)"), QStringLiteral("Command15"), QStringLiteral("Option1(1)"),
          QStringLiteral("Option2(1)")},
         {},
         {},
         false,
         QStringLiteral("FeCl"),
         QStringLiteral("iron chloride")},
        {QStringLiteral("Form2-typed-answers"),
         radicals,
         form2,
         {QStringLiteral("Option3(4)"), QStringLiteral("Command1"), QStringLiteral("Option1(9)"),
          QStringLiteral("Option2(6)")},
         {QStringLiteral("Picture3(0)"), QStringLiteral("Picture3(3)")},
         {},
         false,
         QStringLiteral("Pb(C2H3O2)4"),
         QStringLiteral("lead acetate")},
        // A wrong formula, and the steps "How?" shows for it.
        {QStringLiteral("Form3-how"),
         anions,
         form3,
         {QStringLiteral("Option3(4)"), QStringLiteral("Command15"), QStringLiteral("Option1(1)"),
          QStringLiteral("Option2(2)")},
         {},
         {},
         false,
         QStringLiteral("FeO"),
         {},
         true},
        {QStringLiteral("Form2-how"),
         radicals,
         form2,
         {QStringLiteral("Option3(4)"), QStringLiteral("Command1"), QStringLiteral("Option1(9)"),
          QStringLiteral("Option2(6)")},
         {},
         {},
         false,
         {},
         QStringLiteral("lead acetate"),
         true},
    };
    for (const BuilderSteps& steps : all)
        scenes.push_back({steps.scene, true, [steps](Startup& startup) {
                              return run(startup, steps);
                          }});
}

} // namespace ionora::shots
