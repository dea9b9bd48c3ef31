/*
 * Drives the test window, Form7, as a user would: it triggers menu actions, clicks buttons and
 * types keys, then checks what is shown, counted and recorded. The tests start the whole program
 * through a Rig, which swaps in counted seeds before start-up. orderOfSeed() can therefore work
 * out the drawn order on its own, and holdsEntry() can tell which compound is loaded. Expected
 * verdicts come from a Marker built on the same installation folder, and recorded answers are read
 * back from the store. Functions ending in _data supply the rows for the test of the same name.
 * The counter is 1 as soon as the window opens, so the first press of "Next Example" shows entry
 * 2.
 */
#include "app/allwindows.h"
#include "datahome.h"
#include "installfolder.h"
#include "marking/marker.h"
#include "platform/appearance.h"
#include "platform/picturebox.h"
#include "progress/progressstore.h"
#include "reportcatcher.h"
#include "scriptedrandom.h"
#include "selftest/problemorder.h"
#include "shell/childform.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "typedanswers.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace ionora;
using namespace ionora::test;

namespace {

// Shown when the counter reaches the chosen number of problems. Tests compare it as a whole, so
// any change of wording in the window has to be made here too.
const QString setEnd = QStringLiteral("Select a new number of problems or continue working.");
// Shown when the counter reaches ProblemTotal without having met the chosen count. It differs from
// setEnd, so a list of caught messages tells which of the two ends was reached.
const QString resetNow = QStringLiteral("You must now Reset the system.");

// Joins each action's object name and caption, for example "xform11 Help", so that one list
// comparison checks identity, text and order of a menu together.
QStringList namesOf(const QList<QAction*>& actions)
{
    QStringList names;
    for (const QAction* action : actions)
        names << action->objectName() + QLatin1Char(' ') + action->text();
    return names;
}

// The whole program on a copy of the installation data, with the terms accepted and
// the clock seeding replaced by seeds 1, 2, 3, ...
class Rig {
public:
    // WithoutMarking rewrites the ions data before the program starts. The test window then has no
    // answer box, verdict or score, so helpers such as answer() and score() would abort on such a
    // Rig.
    enum class Data { Generated, WithoutMarking };

    // The order of the steps matters. The files are written before Startup is given the folder,
    // and the generator is replaced before start() runs, so a seeding from then on goes through
    // CountingSeeds and not the clock.
    explicit Rig(Data data = Data::Generated)
    {
        folder.write(QStringLiteral("agree.dat"), "yes\r\n");
        if (data == Data::WithoutMarking)
            writeIonsWithoutMarking(folder);
        startup = std::make_unique<Startup>(folder.path(), allWindows());
        auto seeds = std::make_unique<CountingSeeds>();
        // Taken before the move below empties the unique_ptr. The module owns the generator from
        // then on; this pointer only lets the tests read how often it was seeded.
        random = seeds.get();
        startup->module().random = std::move(seeds);
        startup->start();
    }

    Module1& module() { return startup->module(); }
    MainWindow* main() { return startup->mainWindow(); }
    // Gives null when no such window is open. Tests rely on that to see that a window has closed,
    // so it must not abort the way control() does.
    ChildForm* form(const QString& name = QStringLiteral("Form7"))
    {
        // MainWindow's own findChild(name) yields a child form and hides QObject's template of the
        // same name. That is why tests looking for another widget in the main window write
        // QObject::findChild.
        return main()->findChild(name);
    }

    void mainCommand(const QString& name) { trigger(main()->mainMenuCommands(), name); }
    // The named form must be open already, because its menu is read straight from the pointer that
    // form() gives.
    void formCommand(const QString& form, const QString& name)
    {
        trigger(this->form(form)->menuCommands(), name);
    }
    // Goes through the main menu like a user. Opening draws an order and loads entry 1 into the
    // hidden controls, so the counter stands at 1 before any press.
    void openTest() { mainCommand(QStringLiteral("xform7")); }

    // Finds a control of the test window by name and type, and aborts the run if there is none, so
    // callers can use the result unchecked. A control of that name but another class also counts
    // as missing. Where absence is what a test expects, it calls findChild itself.
    template <typename T = QWidget> T* control(const QString& name)
    {
        T* widget = form()->findChild<T*>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }

    // click() runs the button's handlers before it returns, including a message they raise, so the
    // checks after a press see its finished effect.
    void press(const QString& name) { control<QAbstractButton>(name)->click(); }
    void next() { press(QStringLiteral("Command3")); }
    // Each press moves the counter on by one within a set: from 1 after opening, next(2) leaves it
    // at 3.
    void next(int times)
    {
        for (int i = 0; i < times; ++i)
            next();
    }
    // Uses click() and not setChecked(), so that the option also emits clicked, as it does under
    // the mouse.
    void choose(const QString& option) { control<QRadioButton>(option)->click(); }

    // isVisible() also needs the parents to be visible, so this says more than that the control
    // itself has not been hidden.
    bool pictureShown() { return control(QStringLiteral("Picture1"))->isVisible(); }
    bool nameShown() { return control(QStringLiteral("Label1"))->isVisible(); }

    // True when the window holds the compound of the given entry of the order: its
    // name in Label1 and its formula picture in Picture1.
    bool holdsEntry(int entry)
    {
        const Catalogue& catalogue = module().catalogue;
        // Two steps lead to a compound: the entry gives a product number, and the product number
        // indexes the catalogue's names and keys. Entries are counted from 1; a counter of 0 means
        // that a set has just ended, not that entry 0 is on screen.
        const int p = module().ProblemOrder[entry];
        const QString path =
            catalogue.StorePicturePath(QStringLiteral("F"), catalogue.ProductKey[p]);
        // Compares contents only, so it also holds while both controls are hidden. The picture is
        // loaded again from its file and compared as an image, because two pixmaps loaded
        // separately are different objects even when they look the same.
        return control<QLabel>(QStringLiteral("Label1"))->text() == catalogue.ProductName[p] &&
               control<PictureBox>(QStringLiteral("Picture1"))->pixmap().toImage() ==
                   loadPictureFile(path).toImage();
    }

    // The compound of the given entry of the order.
    QString keyOf(int entry) { return module().catalogue.ProductKey[module().ProblemOrder[entry]]; }
    // Looks the entry up in the module's current order. After Reset or reopening, the same entry
    // can stand for another compound, so take the text first if the old one is meant.
    QString nameOf(int entry)
    {
        return module().catalogue.ProductName[module().ProblemOrder[entry]];
    }
    // The formula as plain text, in the form in which it is typed as an answer and listed in the
    // summary, not the picture shown in Picture1.
    QString formulaOf(int entry) { return module().catalogue.texts.compound(keyOf(entry)); }

    QLineEdit* answerBox() { return control<QLineEdit>(QStringLiteral("txtAnswer")); }
    // Includes the leading sign, so compare it with shown(), or strip the sign before comparing it
    // with plain verdict text.
    QString verdict() { return control<QLabel>(QStringLiteral("lblVerdict"))->text(); }
    // A verdict as the window shows it, with its sign, and as a screen reader is told it.
    static QString shown(const marking::Verdict& verdict)
    {
        // Any outcome other than Right gets the cross.
        return (verdict.outcome == marking::Verdict::Outcome::Right ? "✓ " : "✗ ") + verdict.text;
    }
    static QString spoken(const marking::Verdict& verdict)
    {
        // The sign is replaced by a word for speech. A right verdict needs none, since its own
        // text already begins with "Right".
        return verdict.outcome == marking::Verdict::Outcome::Right ? verdict.text
                                                                   : "Wrong: " + verdict.text;
    }
    QString score() { return control<QLabel>(QStringLiteral("lblScore"))->text(); }
    void answer(const QString& text) { typeAndEnter(answerBox(), text); }

    // What the marker says of this answer to the compound of the entry.
    marking::Verdict marked(int entry, marking::AnswerKind kind, const QString& typed)
    {
        // Builds a new marker from the installation folder, apart from the one the window uses.
        // Tests thus check that the window passes on the right entry, kind and text, without
        // repeating the wording of verdicts. The compound must have ions in the marking data, or
        // the run aborts.
        const auto marker = marking::Marker::fromInstallFolder(folder.path());
        const auto ions = marker.ionsOfCompound(keyOf(entry));
        if (!ions)
            qFatal("no ions for %s", qPrintable(keyOf(entry)));
        return marker.mark(ions->first, ions->second, kind, typed);
    }

    // What the program recorded, read as another program would.
    QList<progress::AnswerRecord> answersRecorded()
    {
        // Opens a new ProgressStore for each call, so the result is what reached the store's path
        // and not what the window holds in memory.
        return progress::ProgressStore(home.storePath(), true).answers();
    }
    QList<progress::SetRecord> setsRecorded()
    {
        return progress::ProgressStore(home.storePath(), true).sets();
    }
    QString summary() { return control<QLabel>(QStringLiteral("lblSummary"))->text(); }
    // The label exists even while no summary is on screen, so visibility is what tells whether
    // there is one. Without the label control() would abort.
    bool summaryShown() { return control(QStringLiteral("lblSummary"))->isVisible(); }

    // These three are declared ahead of startup because members are destroyed in reverse order:
    // the program is taken down while its store location, its folder and the message catcher still
    // exist.
    DataHome home;
    InstallFolder folder;
    ReportCatcher catcher;
    std::unique_ptr<Startup> startup;
    // Not owned here: the module holds the generator, so this must not be deleted or used once
    // startup is gone.
    CountingSeeds* random = nullptr;

private:
    // Matches the object name exactly, including case: the commands are called "xform11" but
    // "xForm7". A name that is not found aborts the run, so a misspelt command cannot pass as one
    // that did nothing.
    static void trigger(const QList<QAction*>& actions, const QString& name)
    {
        for (QAction* action : actions) {
            if (action->objectName() == name) {
                action->trigger();
                // Leaves at once, because the command may have closed the form whose actions are
                // being walked.
                return;
            }
        }
        qFatal("no command %s", qPrintable(name));
    }
};

// The order the window draws at its n-th seeding.
std::array<int, 501> orderOfSeed(int n)
{
    // Starts with all 501 elements at 0. The tests compare whole arrays with ==, so elements that
    // the fill leaves alone take part in the comparison too.
    std::array<int, 501> order{};
    RandomSource random;
    // CountingSeeds ignores the seed it is given and passes on its own count, so a plain generator
    // seeded with n yields the same values: n = 1 for the first opening, n = 2 for the Reset or
    // reopening after it.
    random.seed(n);
    FillProblemOrder(order, random);
    return order;
}

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot with a _data partner runs
// once for each row of it, initTestCase runs once at the start, and cleanup runs after every test
// or row.
class TestTestWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void controls_data();
    void controls();
    void menus();
    void opensWithNothingShown();
    void setEnds_data();
    void setEnds();
    void loweredCountRunsOnTo449();
    void resetKeepsCounterAndScreen();
    void formatTakesEffectAtNextPress();
    void reopeningStartsAfresh();
    void directions();
    void failures_data();
    void failures();

    void answerBox();
    void typedAnswers_data();
    void typedAnswers();
    void scoreOverSets();
    void scoreStartsAgainAfterLastProblem();
    void nothingTyped_data();
    void nothingTyped();
    void answerLength();

    void nothingMarkedBeforeFirstProblem_data();
    void nothingMarkedBeforeFirstProblem();
    void answersRecorded();
    void setSummary_data();
    void setSummary();
    void practiseTheSet_data();
    void practiseTheSet();
    void typingOnTheButtons_data();
    void typingOnTheButtons();
    void howAndEditInTheTestWindow();
};

// Sets the appearance before any window exists, so that the fonts and colours compared in
// controls() apply from the first Rig on.
void TestTestWindow::initTestCase()
{
    setUpAppearance();
}

// The test's own Rig is gone by now, but widgets may still be waiting for deferred deletion.
// QTRY_VERIFY runs the event loop until they are gone, so that no window of one test is left for
// the next to find.
void TestTestWindow::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

// One row for each window or control with its expected look. The places are in twips and are
// turned into pixels in controls(). The captions are compared letter for letter, so their spelling
// must match what the window shows.
void TestTestWindow::controls_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twipsPlace");
    QTest::addColumn<double>("points"); // 0: not checked
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("text");       // invalid: not checked
    QTest::addColumn<QColor>("background"); // invalid: not checked
    QTest::addColumn<bool>("checked");

    const QString f7 = QStringLiteral("Form7");
    const QString f11 = QStringLiteral("Form11");
    // A default-constructed QColor is invalid, which controls() takes as a sign to skip that
    // colour.
    const QColor none;
    const QColor yellow(255, 255, 192);
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    const QColor white(255, 255, 255);

    // A row whose name equals its form stands for the window itself. Its empty place is not
    // compared, since the window is maximized.
    QTest::newRow("Form7") << f7 << f7 << "QWidget"
                           << "Test" << QRect() << 12.0 << true << none << yellow << false;
    QTest::newRow("Label2") << f7 << "Label2"
                            << "QLabel"
                            << "Test Your Knowledge" << QRect(5160, 120, 4575, 855) << 18.0 << true
                            << QColor(64, 64, 64) << yellow << false;
    QTest::newRow("Frame3") << f7 << "Frame3"
                            << "QGroupBox"
                            << "Select Format" << QRect(2160, 2520, 5055, 975) << 12.0 << true
                            << red << yellow << false;
    QTest::newRow("Option3") << f7 << "Option3"
                             << "QRadioButton"
                             << "Show Forumula" << QRect(600, 360, 1575, 375) << 8.25 << false
                             << red << none << true;
    QTest::newRow("Option4") << f7 << "Option4"
                             << "QRadioButton"
                             << "Show Name" << QRect(3120, 360, 1215, 375) << 8.25 << false << red
                             << none << false;
    QTest::newRow("Frame1") << f7 << "Frame1"
                            << "QGroupBox"
                            << "Select Number of Problems" << QRect(7560, 2520, 5175, 975) << 12.0
                            << true << blue << yellow << false;
    const int lefts[] = {360, 1440, 2640, 3960};
    const char* counts[] = {"5", "10", "15", "20"};
    // The four options differ in left edge and caption only. For i = 2 the row is "Option1(2)",
    // caption "15", at 2640 twips, which is 176 pixels. Only index 0 starts checked, so a new
    // window asks 5 problems.
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("Option1(%1)").arg(i);
        QTest::newRow(qPrintable(name))
            << f7 << name << "QRadioButton" << counts[i] << QRect(lefts[i], 480, 735, 255) << 8.25
            << false << blue << none << (i == 0);
    }
    // The class name carries its namespace because inherits() compares it with the full name in
    // the meta-object. The picture has no font to check, hence the 0 points.
    QTest::newRow("Picture1") << f7 << "Picture1"
                              << "ionora::PictureBox"
                              << "" << QRect(4800, 4920, 1850, 540) << 0.0 << false << none << none
                              << false;
    QTest::newRow("Command2") << f7 << "Command2"
                              << "QPushButton"
                              << "Show Compound" << QRect(7080, 4800, 1455, 615) << 8.25 << false
                              << none << none << false;
    // The empty caption means "not compared". The label already holds the name of entry 1 at this
    // point, though it is hidden.
    QTest::newRow("Label1") << f7 << "Label1"
                            << "QLabel"
                            << "" << QRect(8880, 4920, 5655, 495) << 12.0 << true << none << yellow
                            << false;
    QTest::newRow("Command3") << f7 << "Command3"
                              << "QPushButton"
                              << "Next Example" << QRect(5280, 6600, 1575, 615) << 8.25 << false
                              << none << none << false;
    QTest::newRow("Command4") << f7 << "Command4"
                              << "QPushButton"
                              << "Reset" << QRect(7440, 6600, 1575, 615) << 8.25 << false << none
                              << none << false;

    QTest::newRow("Form11") << f11 << f11 << "QWidget"
                            << "Directions" << QRect() << 0.0 << false << none << white << false;
    // The row titles carry the form's name because Form7 has a Label1 and a Label2 of its own, and
    // equal titles could not be told apart in the results.
    QTest::newRow("Form11 Label2")
        << f11 << "Label2"
        << "QLabel"
        << "Directions" << QRect(4920, 960, 2295, 615) << 18.0 << true << none << white << false;
    // The text is left out of this row; directions() compares it in full.
    QTest::newRow("Form11 Label1")
        << f11 << "Label1"
        << "QLabel"
        << "" << QRect(2280, 2160, 9015, 4215) << 12.0 << true << none << white << false;
}

void TestTestWindow::controls()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QRect, twipsPlace);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(bool, checked);

    Rig rig;
    rig.openTest();
    // The directions are opened from the menu of the test window, so Form7 has to be open first.
    if (form == QLatin1String("Form11"))
        rig.formCommand(QStringLiteral("Form7"), QStringLiteral("xform11"));
    ChildForm* window = rig.form(form);
    QVERIFY(window);
    // findChild searches below a widget and never returns the widget itself, so the window's own
    // row is handled apart.
    QWidget* widget = name == form ? window : window->findChild<QWidget*>(name);
    QVERIFY(widget);

    // inherits() also accepts a class derived from the named one. On failure the message gives the
    // actual class.
    QVERIFY2(widget->inherits(qPrintable(kind)), widget->metaObject()->className());
    if (name == form) {
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(window->frame(), ChildForm::Frame::NoControlBox);
        auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        // The form's parent has to be the MDI frame, and a maximized one; that is why no place is
        // compared for windows.
        QVERIFY(sub && sub->isMaximized());
        QVERIFY(!sub->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!sub->windowFlags().testFlag(Qt::WindowSystemMenuHint));
    } else {
        // One pixel is 15 twips, and the division drops the remainder. Label2 at 5160, 120 sized
        // 4575 by 855 must be at 344, 8 sized 305 by 57; the picture's width of 1850 becomes 123.
        QCOMPARE(widget->geometry(), QRect(twipsPlace.x() / 15, twipsPlace.y() / 15,
                                           twipsPlace.width() / 15, twipsPlace.height() / 15));
        // Stays empty for a widget that is none of the three kinds, such as the picture, whose row
        // gives no caption to compare.
        QString shown;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            shown = button->text();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            shown = label->text();
        else if (auto* frame = qobject_cast<QGroupBox*>(widget))
            shown = frame->title();
        if (!caption.isEmpty())
            QCOMPARE(shown, caption);
    }
    if (points > 0) {
        QCOMPARE(widget->font().pointSizeF(), points);
        QCOMPARE(widget->font().bold(), bold);
        QCOMPARE(widget->font().family(), QStringLiteral("MS Sans Serif"));
    }
    if (text.isValid())
        QCOMPARE(widget->palette().color(QPalette::WindowText), text);
    if (background.isValid()) {
        // A child widget paints its own background colour only with autoFillBackground on; without
        // this check the palette could hold the right colour while the screen shows another.
        QVERIFY(widget->autoFillBackground());
        QCOMPARE(widget->palette().color(QPalette::Window), background);
    }
    // The column "checked" has a meaning for radio buttons alone. Other rows hold false there, and
    // it is not looked at.
    if (auto* option = qobject_cast<QRadioButton*>(widget))
        QCOMPARE(option->isChecked(), checked);
}

// Follows the menu bar through a whole visit. The open child form's commands replace those of the
// main window, the directions replace those of the test window, and each closing brings the former
// ones back.
void TestTestWindow::menus()
{
    Rig rig;
    rig.openTest();
    const QStringList testMenu{QStringLiteral("xform11 Help"), QStringLiteral("xForm7 Exit")};
    QCOMPARE(namesOf(rig.form()->menuCommands()), testMenu);
    QCOMPARE(namesOf(rig.main()->menuBar()->actions()), testMenu);

    rig.formCommand(QStringLiteral("Form7"), QStringLiteral("xform11"));
    QVERIFY(rig.form(QStringLiteral("Form11")));
    QCOMPARE(namesOf(rig.main()->menuBar()->actions()),
             QStringList{QStringLiteral("xform11A Exit")});

    rig.formCommand(QStringLiteral("Form11"), QStringLiteral("xform11A"));
    // Closing finishes in the event loop, so the test waits for the window to go before it looks
    // at what became current.
    QTRY_VERIFY(!rig.form(QStringLiteral("Form11")));
    // Closing the directions brings back the window that opened them, with its menu.
    QCOMPARE(rig.main()->mdiArea()->currentSubWindow(), rig.form()->parentWidget());
    QCOMPARE(namesOf(rig.main()->menuBar()->actions()), testMenu);

    rig.formCommand(QStringLiteral("Form7"), QStringLiteral("xForm7"));
    QTRY_VERIFY(!rig.form());
    // Compares the action pointers themselves, so the bar has to carry the main window's own
    // actions again and not others with the same names.
    QTRY_COMPARE(rig.main()->menuBar()->actions(), rig.main()->mainMenuCommands());
}

void TestTestWindow::opensWithNothingShown()
{
    Rig rig;
    // The window reads the products afresh when it opens: a changed file shows.
    QByteArray products = rig.folder.read(QStringLiteral("productsA.dat"));
    // Changes the file after the program has started but before the window opens. Only a reading
    // made at opening can bring the edited names into the catalogue.
    products.replace("chloride", "chloride (edited)");
    rig.folder.write(QStringLiteral("productsA.dat"), products);
    rig.openTest();

    // Opening seeds once and draws once from that seed, and the counter starts at 1.
    QCOMPARE(rig.random->seeds, 1);
    QVERIFY(rig.module().ProblemOrder == orderOfSeed(1));
    QCOMPARE(rig.module().ProblemNumber, 1);
    QCOMPARE(rig.module().catalogue.ProductCount, ProblemTotal + 1);
    QVERIFY(rig.module().catalogue.ProductName[2].endsWith(QStringLiteral("(edited)")));
    QVERIFY(!rig.pictureShown());
    QVERIFY(!rig.nameShown());
    // The first compound is already loaded into both controls although neither is visible, so
    // "Show Compound" has only to show them.
    QVERIFY(rig.holdsEntry(1));

    // The second press must change nothing: showing the compound neither advances the counter nor
    // hides anything again.
    for (int press = 1; press <= 2; ++press) {
        rig.press(QStringLiteral("Command2"));
        QVERIFY(rig.pictureShown());
        QVERIFY(rig.nameShown());
        QVERIFY(rig.holdsEntry(1));
        QCOMPARE(rig.module().ProblemNumber, 1);
    }
    QVERIFY(rig.catcher.messages.isEmpty());
}

// An empty option leaves the choice made at opening, so the first row checks that 5 applies
// without a click.
void TestTestWindow::setEnds_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("limit");
    QTest::newRow("5 kept from the opening") << QString() << 5;
    QTest::newRow("10") << QStringLiteral("Option1(1)") << 10;
    QTest::newRow("15") << QStringLiteral("Option1(2)") << 15;
    QTest::newRow("20") << QStringLiteral("Option1(3)") << 20;
}

// Walks through three sets in a row and checks every press, with the set-end message caught on the
// way. The problem on screen at opening takes the first place of the first set, which therefore
// ends one press sooner than the later ones.
void TestTestWindow::setEnds()
{
    QFETCH(QString, option);
    QFETCH(int, limit);

    Rig rig;
    rig.openTest();
    if (!option.isEmpty())
        rig.choose(option);

    // Declared outside the loop because the message handler below reads it to note at which press
    // the message came.
    int press = 0;
    QList<int> endingPresses;
    // Runs inside next(), while the message is up. A failing check here leaves only the handler,
    // but Qt Test still records the failure for the test.
    rig.catcher.onMessage = [&](const QString& text) {
        QCOMPARE(text, setEnd);
        endingPresses << press;
        // The last problem of the set is on screen behind the message, and the counter
        // drops only once it is dismissed.
        QCOMPARE(rig.module().ProblemNumber, limit);
        QVERIFY(rig.pictureShown());
        QVERIFY(rig.holdsEntry(limit));
    };

    // For a limit of 5 this makes 14 presses, with messages at presses 4, 9 and 14.
    const int presses = 3 * limit - 1;
    for (press = 1; press <= presses; ++press) {
        rig.next();
        QCOMPARE(rig.module().ProblemLimit, limit);
        // The first set asks entries 2 to limit; every later set 1 to limit again.
        const int entry = press < limit ? press + 1 : (press - limit) % limit + 1;
        // With a limit of 5, press 4 gives entry 5, press 5 gives (5 - 5) % 5 + 1 = 1, and press 9
        // gives (9 - 5) % 5 + 1 = 5.
        QVERIFY2(rig.holdsEntry(entry), qPrintable(QStringLiteral("press %1").arg(press)));
        QVERIFY(rig.pictureShown());
        QVERIFY(!rig.nameShown());
    }
    QCOMPARE(endingPresses, (QList<int>{limit - 1, 2 * limit - 1, 3 * limit - 1}));
    // The last press ended the third set, so the counter is back at 0 while that set's last
    // problem is still on screen.
    QCOMPARE(rig.module().ProblemNumber, 0);
    // No seeding takes place between sets, so each set asks the same entries of the same order
    // again.
    QCOMPARE(rig.random->seeds, 1);
}

// The counter is taken to 7 under a count of 20, and the count is then lowered to 5. The counter
// is already past 5, so no set end is met on the way, and the run goes on until the problems are
// used up.
void TestTestWindow::loweredCountRunsOnTo449()
{
    Rig rig;
    rig.openTest();
    rig.choose(QStringLiteral("Option1(3)"));
    rig.next(6);
    QCOMPARE(rig.module().ProblemNumber, 7);
    rig.choose(QStringLiteral("Option1(0)"));
    QCOMPARE(rig.module().ProblemNumber, 7);
    // A copy, to be compared with the module's order after the second seeding.
    const auto order = rig.module().ProblemOrder;

    // While the message is up, the counter still stands at the last problem and the second seeding
    // has not yet happened; both change only after it is dismissed.
    rig.catcher.onMessage = [&](const QString&) {
        QCOMPARE(rig.module().ProblemNumber, ProblemTotal);
        QVERIFY(rig.holdsEntry(ProblemTotal));
        QCOMPARE(rig.random->seeds, 1);
    };
    // From 7, ProblemTotal - 8 presses lead to ProblemTotal - 1, one short of the message.
    rig.next(ProblemTotal - 8);
    QVERIFY(rig.catcher.messages.isEmpty());
    QCOMPARE(rig.module().ProblemNumber, ProblemTotal - 1);

    rig.next();
    QCOMPARE(rig.catcher.messages, QStringList{resetNow});
    QCOMPARE(rig.module().ProblemNumber, 0);
    QCOMPARE(rig.random->seeds, 2);
    // The generator has been seeded again, but the order is still the old one: a new order comes
    // from Reset or from reopening, not from this message.
    QVERIFY(rig.module().ProblemOrder == order);
    QVERIFY(rig.holdsEntry(ProblemTotal));
    QVERIFY(rig.pictureShown());

    // The handler's checks fit the last problem only, so it is taken off before the presses go on.
    rig.catcher.onMessage = nullptr;
    rig.next();
    QCOMPARE(rig.module().ProblemNumber, 1);
    QVERIFY(rig.holdsEntry(1));
    QCOMPARE(rig.catcher.messages.size(), 1);
}

// Reset draws a new order and touches nothing else: the counter, the text and picture on screen,
// their visibility and the chosen options stay. The new order shows itself from the next press on.
void TestTestWindow::resetKeepsCounterAndScreen()
{
    Rig rig;
    rig.openTest();
    rig.next(2);
    rig.press(QStringLiteral("Command2"));
    const QString name = rig.control<QLabel>(QStringLiteral("Label1"))->text();
    QCOMPARE(rig.module().ProblemNumber, 3);

    rig.press(QStringLiteral("Command4"));
    QCOMPARE(rig.random->seeds, 2);
    QVERIFY(rig.module().ProblemOrder == orderOfSeed(2));
    // Makes sure that the two seeds really give different orders; otherwise the check before it
    // could pass without Reset having drawn anything.
    QVERIFY(orderOfSeed(2) != orderOfSeed(1));
    QCOMPARE(rig.module().ProblemNumber, 3);
    QCOMPARE(rig.control<QLabel>(QStringLiteral("Label1"))->text(), name);
    QVERIFY(rig.pictureShown());
    QVERIFY(rig.nameShown());
    QVERIFY(rig.control<QRadioButton>(QStringLiteral("Option3"))->isChecked());
    QVERIFY(rig.control<QRadioButton>(QStringLiteral("Option1(0)"))->isChecked());

    // The counter goes on from 3, so this is entry 4 of the new order, and the set still ends at
    // entry 5.
    rig.next();
    QVERIFY(rig.holdsEntry(4));
    QVERIFY(rig.catcher.messages.isEmpty());
    rig.next();
    QVERIFY(rig.holdsEntry(5));
    QCOMPARE(rig.catcher.messages, QStringList{setEnd});
}

// Choosing a format changes nothing on screen. The next press applies it: Option3 shows the
// picture alone, Option4 the name alone.
void TestTestWindow::formatTakesEffectAtNextPress()
{
    Rig rig;
    rig.openTest();
    rig.next();
    QVERIFY(rig.pictureShown());
    QVERIFY(!rig.nameShown());

    rig.choose(QStringLiteral("Option4"));
    QVERIFY(rig.pictureShown());
    QVERIFY(!rig.nameShown());
    QVERIFY(rig.holdsEntry(2));
    rig.next();
    QVERIFY(!rig.pictureShown());
    QVERIFY(rig.nameShown());
    QVERIFY(rig.holdsEntry(3));

    // Brings up both parts first, so that choosing Option3 can be seen to hide neither until the
    // next press.
    rig.press(QStringLiteral("Command2"));
    rig.choose(QStringLiteral("Option3"));
    QVERIFY(rig.pictureShown());
    QVERIFY(rig.nameShown());
    rig.next();
    QVERIFY(rig.pictureShown());
    QVERIFY(!rig.nameShown());
    QVERIFY(rig.holdsEntry(4));
}

// Leaves the window with another count, another format and an advanced counter, then checks that
// none of these survive closing and reopening.
void TestTestWindow::reopeningStartsAfresh()
{
    Rig rig;
    rig.openTest();
    rig.choose(QStringLiteral("Option1(3)"));
    rig.choose(QStringLiteral("Option4"));
    rig.next(3);
    // Choosing "Test" again while the window is open leaves it as it is.
    rig.openTest();
    QCOMPARE(rig.module().ProblemNumber, 4);
    QCOMPARE(rig.random->seeds, 1);

    rig.formCommand(QStringLiteral("Form7"), QStringLiteral("xForm7"));
    // The old window has to be gone before the command is given again, since the command leaves an
    // open window as it is.
    QTRY_VERIFY(!rig.form());
    rig.openTest();
    QVERIFY(rig.form());

    // The reopening is the second seeding, so its order is that of seed 2.
    QCOMPARE(rig.random->seeds, 2);
    QVERIFY(rig.module().ProblemOrder == orderOfSeed(2));
    QCOMPARE(rig.module().ProblemNumber, 1);
    QVERIFY(rig.control<QRadioButton>(QStringLiteral("Option3"))->isChecked());
    QVERIFY(rig.control<QRadioButton>(QStringLiteral("Option1(0)"))->isChecked());
    QVERIFY(!rig.pictureShown());
    QVERIFY(!rig.nameShown());
    QVERIFY(rig.holdsEntry(1));

    // The count is "5" again: the first set ends at the 4th press.
    rig.next(3);
    QVERIFY(rig.catcher.messages.isEmpty());
    rig.next();
    QCOMPARE(rig.catcher.messages, QStringList{setEnd});
    QVERIFY(rig.pictureShown());
}

// Opens the directions in the middle of a set and checks their exact text, carriage returns
// included. Closing them must leave the counter and the problem on screen where they were.
void TestTestWindow::directions()
{
    Rig rig;
    rig.openTest();
    rig.next(2);
    rig.formCommand(QStringLiteral("Form7"), QStringLiteral("xform11"));
    ChildForm* directions = rig.form(QStringLiteral("Form11"));
    QVERIFY(directions);
    QCOMPARE(directions->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
             QStringLiteral("1. Select the Format\r\n\r\n"
                            "2. Select the Number of Problems\r\n\r\n"
                            "3. On paper write either the Formula or Name of the Compount\r\n\r\n"
                            "4. Press Show Compound to check your answer.\r\n\r\n"));
    QVERIFY(directions->findChild<QLabel*>(QStringLiteral("Label1"))->wordWrap());
    QVERIFY(directions->isVisible());

    rig.formCommand(QStringLiteral("Form11"), QStringLiteral("xform11A"));
    QTRY_VERIFY(!rig.form(QStringLiteral("Form11")));
    QVERIFY(rig.form());
    QCOMPARE(rig.module().ProblemNumber, 3);
    QVERIFY(rig.holdsEntry(3));
}

void TestTestWindow::failures_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<int>("entry"); // entry whose picture is missing; 0: the products file
    QTest::newRow("products file missing at opening") << "open" << 0;
    QTest::newRow("picture of problem 1 missing at opening") << "open" << 1;
    QTest::newRow("picture missing at next example") << "next" << 2;
}

// Takes away a file the window needs and expects a runtime error that names it, followed by an end
// status of 1.
void TestTestWindow::failures()
{
    QFETCH(QString, when);
    QFETCH(int, entry);

    Rig rig;
    // Removed through the install folder, which never touches the generated data.
    const QString missing =
        entry == 0 ? QStringLiteral("productsA.dat")
                   : QStringLiteral("Store/F%1.bmp")
                         .arg(rig.module().catalogue.ProductKey[orderOfSeed(1)[entry]]);
    // orderOfSeed(1) tells which compound will be entry 1 or 2 before the window has drawn
    // anything, so its picture can be removed ahead of the opening.
    if (when == QLatin1String("open"))
        rig.folder.remove(missing);
    rig.openTest();
    if (when == QLatin1String("next")) {
        // The opening has to succeed first, so that the error caught afterwards belongs to the
        // press.
        QVERIFY(!rig.catcher.runtimeError);
        rig.folder.remove(missing);
        rig.next();
    }
    QVERIFY(rig.catcher.runtimeError);
    QCOMPARE(rig.catcher.runtimeError->file(), rig.folder.filePath(missing));
    QCOMPARE(rig.catcher.endStatus, std::optional<int>(1));
}

// The score line of the window: scoreOf(1, 2) gives "This set: 1 right of 2 answered". Problems
// passed over do not appear in it; the summary, by contrast, counts out of the whole set.
QString scoreOf(int right, int answered)
{
    return QStringLiteral("This set: %1 right of %2 answered").arg(right).arg(answered);
}

// Follows the verdict after a blank when the problem's answer had already been on screen, whether
// through an earlier answer or through "Show Compound" alone.
const QString notCounted =
    QStringLiteral("Not counted: the answer to this problem was shown before.");

void TestTestWindow::answerBox()
{
    // Without marking data the window is the one of its design: no box, no score.
    QStringList designOrder;
    {
        // Lives in a block of its own, so this first program is taken down completely before the
        // second one starts. Only its tab order is kept.
        Rig old(Rig::Data::WithoutMarking);
        old.openTest();
        // Uses findChild directly, because control() would abort on the missing controls that are
        // expected here.
        for (const char* name : {"txtAnswer", "txtAnswerLabel", "lblVerdict", "lblScore"})
            QVERIFY2(!old.form()->findChild<QWidget*>(name), name);
        QVERIFY(!old.form()->findChild<QLineEdit*>());
        old.press(QStringLiteral("Command2"));
        QVERIFY(old.pictureShown());
        QVERIFY(old.nameShown());
        designOrder = tabOrder(old.form());
    }

    Rig rig;
    rig.openTest();
    QLineEdit* box = rig.answerBox();
    // The box accepts just as much as the marker's limit. The cast is there because QCOMPARE needs
    // both sides to have the same type.
    QCOMPARE(box->maxLength(), int(marking::Marker::MaxAnswerLength));
    QCOMPARE(rig.control<QLabel>(QStringLiteral("txtAnswerLabel"))->buddy(), box);
    // A screen reader names the box by its label.
    QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name),
             QStringLiteral("Your answer:"));
    QCOMPARE(rig.score(), scoreOf(0, 0));
    QVERIFY(rig.verdict().isEmpty());
    QVERIFY(rig.control<QLabel>(QStringLiteral("lblVerdict"))->wordWrap());
    // The controls of the design keep their order; the box comes after them.
    const QStringList boxes{QStringLiteral("txtAnswer")};
    QCOMPARE(tabOrder(rig.form()), designOrder + boxes);

    // Below "Next Example" and "Reset", clear of every control of the design, inside the
    // window as the builders' tests size it.
    rig.main()->showNormal();
    rig.main()->setGeometry(0, 0, 1280, 860);
    // The new size reaches the maximized child form through the event loop, so the test waits for
    // it before it measures any control.
    QTRY_VERIFY(rig.form()->width() > 1200);
    const QStringList added{"txtAnswer", "txtAnswerLabel", "lblVerdict", "lblScore"};
    // QRect::bottom() is the last row inside the rectangle. "Next Example" starts at 6600 / 15 =
    // 440 and is 615 / 15 = 41 high, so this is 480 and the added controls must start at 481 or
    // lower down.
    const int below = rig.control(QStringLiteral("Command3"))->geometry().bottom();
    for (const QString& name : added) {
        const QRect place = rig.control(name)->geometry();
        QVERIFY2(place.top() > below, qPrintable(name));
        QVERIFY2(rig.form()->rect().contains(place), qPrintable(name));
        // Direct children only, since geometry() is relative to the parent: the option buttons
        // inside the frames use other coordinates and could not be compared with these.
        for (QWidget* other : rig.form()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!added.contains(other->objectName()))
                QVERIFY2(!place.intersects(other->geometry()),
                         qPrintable(name + " over " + other->objectName()));
        }
    }
}

// The format decides what is asked: the name when the formula is shown, the formula when the name
// is shown. Giving back what is on screen is therefore wrong, and so is a formula in lower case.
void TestTestWindow::typedAnswers_data()
{
    QTest::addColumn<QString>("format"); // chosen before "Next Example"
    QTest::addColumn<QString>("typed");  // "name", "formula", "formula in lower case"
    QTest::addColumn<bool>("enter");     // else "Show Compound"
    QTest::addColumn<bool>("right");

    QTest::newRow("formula shown, the name") << "Option3"
                                             << "name" << true << true;
    QTest::newRow("formula shown, the formula given back") << "Option3"
                                                           << "formula" << true << false;
    QTest::newRow("name shown, the formula") << "Option4"
                                             << "formula" << false << true;
    QTest::newRow("name shown, the formula in lower case")
        << "Option4"
        << "formula in lower case" << true << false;
    QTest::newRow("name shown, the name given back") << "Option4"
                                                     << "name" << true << false;
}

void TestTestWindow::typedAnswers()
{
    QFETCH(QString, format);
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    QFETCH(bool, right);

    Rig rig;
    rig.openTest();
    rig.choose(format);
    rig.next();
    // One press after opening shows entry 2.
    const int entry = 2;
    const auto kind = format == QLatin1String("Option3") ? marking::AnswerKind::Name
                                                         : marking::AnswerKind::Formula;
    const QString text = typed == QLatin1String("name")      ? rig.nameOf(entry)
                         : typed == QLatin1String("formula") ? rig.formulaOf(entry)
                                                             : rig.formulaOf(entry).toLower();
    // Both ways of handing in an answer must give the same result: Enter in the box, or "Show
    // Compound" with text already in it.
    if (enter) {
        rig.answer(text);
    } else {
        rig.answerBox()->setText(text);
        rig.press(QStringLiteral("Command2"));
    }

    // "Show Compound" did all it does without a typed answer.
    QVERIFY(rig.pictureShown());
    QVERIFY(rig.nameShown());
    QVERIFY(rig.holdsEntry(entry));

    const marking::Verdict verdict = rig.marked(entry, kind, text);
    // Ties the marker's outcome to the one written in the row. Without it, window and marker could
    // agree on a wrong outcome and still pass.
    QCOMPARE(verdict.outcome == marking::Verdict::Outcome::Right, right);
    QCOMPARE(rig.verdict(), Rig::shown(verdict));
    QCOMPARE(rig.score(), scoreOf(right ? 1 : 0, 1));
    // A screen reader is told the verdict and the score first, then the compound.
    auto* notice = rig.main()->QObject::findChild<QWidget*>(QStringLiteral("ionoraResult"));
    QVERIFY(notice);
    // The verdict ends its own sentence, so only a blank follows it.
    QVERIFY(verdict.text.endsWith(u'.'));
    // The text told is the verdict, a blank, then score, formula and name separated by commas. The
    // sign is not part of it.
    QCOMPARE(notice->accessibleName(),
             Rig::spoken(verdict) + " " +
                 QStringList({rig.score(), rig.formulaOf(entry), rig.nameOf(entry)})
                     .join(QStringLiteral(", ")));
    // Marking leaves the typed text in the box; it goes when the next problem is shown.
    QCOMPARE(rig.answerBox()->text(), text);
    QVERIFY(rig.catcher.messages.isEmpty());
}

// Two sets of 5 answered through the window: one answer counts for each problem, the
// last problem of a set is answered after the set-end message and counts in that set,
// and the next set starts from nothing.
void TestTestWindow::scoreOverSets()
{
    using marking::AnswerKind;
    Rig rig;
    rig.openTest();
    // The expected verdict for an entry with its sign, worked out by the marker and not written
    // out in the test.
    const auto verdictOf = [&](int entry, AnswerKind kind, const QString& typed) {
        return Rig::shown(rig.marked(entry, kind, typed));
    };
    const auto verifyCleared = [&] {
        QVERIFY(rig.answerBox()->text().isEmpty());
        QVERIFY(rig.verdict().isEmpty());
    };

    // Entry 2, formula shown, right; then entry 3: a wrong name, then the right one,
    // which no longer counts.
    rig.next();
    verifyCleared();
    rig.answer(rig.nameOf(2));
    QCOMPARE(rig.score(), scoreOf(1, 1));
    rig.next();
    verifyCleared();
    QCOMPARE(rig.score(), scoreOf(1, 1));
    // Which compound entry 3 is depends on the drawn order, so the wrong answer is a text that
    // fits no compound's name.
    rig.answer(QStringLiteral("sodium chloride sodium"));
    QCOMPARE(rig.score(), scoreOf(1, 2));
    // The wrong answer is still in the box after Enter, so it is emptied before the next one is
    // typed.
    rig.answerBox()->clear();
    rig.answer(rig.nameOf(3));
    // The second answer gets its ordinary verdict with the note added, and the score stays at 1 of
    // 2.
    QCOMPARE(rig.verdict(),
             verdictOf(3, AnswerKind::Name, rig.nameOf(3)) + QLatin1Char(' ') + notCounted);
    QVERIFY(rig.verdict().startsWith(QStringLiteral("✓ Right")));
    QCOMPARE(rig.score(), scoreOf(1, 2));

    // Entry 4: the answer shown first with nothing typed; an answer after it is marked
    // but not counted.
    rig.next();
    verifyCleared();
    rig.press(QStringLiteral("Command2"));
    // Showing the compound with nothing typed is not an answer: there is no verdict, and the
    // number answered stays the same.
    QVERIFY(rig.verdict().isEmpty());
    QCOMPARE(rig.score(), scoreOf(1, 2));
    rig.answer(rig.nameOf(4));
    QVERIFY(rig.verdict().endsWith(notCounted));
    QCOMPARE(rig.score(), scoreOf(1, 2));

    // Entry 5 ends the set behind the message.
    rig.choose(QStringLiteral("Option4"));
    // By the time the message is up, the box has been cleared for entry 5, but the score still
    // belongs to the set that is ending.
    rig.catcher.onMessage = [&](const QString& text) {
        QCOMPARE(text, setEnd);
        QVERIFY(rig.answerBox()->text().isEmpty());
        QCOMPARE(rig.score(), scoreOf(1, 2));
    };
    rig.next();
    QCOMPARE(rig.catcher.messages, QStringList{setEnd});
    QVERIFY(rig.holdsEntry(5));
    rig.answer(rig.formulaOf(5));
    QCOMPARE(rig.verdict(), verdictOf(5, AnswerKind::Formula, rig.formulaOf(5)));
    // The counter is back at 0 here, yet the answer goes to the set just ended: 1 of 2 becomes 2
    // of 3.
    QCOMPARE(rig.score(), scoreOf(2, 3));

    // The second set: five problems, each answered right when shown.
    rig.catcher.onMessage = nullptr;
    // Option4 is still chosen, so formulas are asked. The first press takes the score from 2 of 3
    // to 0 of 0, and the fifth brings the message before entry 5 is answered.
    for (int entry = 1; entry <= 5; ++entry) {
        rig.next();
        verifyCleared();
        QVERIFY(rig.holdsEntry(entry));
        QCOMPARE(rig.score(), scoreOf(entry - 1, entry - 1));
        rig.answer(rig.formulaOf(entry));
        QVERIFY(rig.verdict().startsWith(QStringLiteral("✓ Right")));
        QCOMPARE(rig.score(), scoreOf(entry, entry));
    }
    QCOMPARE(rig.catcher.messages, (QStringList{setEnd, setEnd}));
    rig.next();
    QCOMPARE(rig.score(), scoreOf(0, 0));

    // Opening the window again starts from nothing.
    rig.answer(rig.formulaOf(1));
    // Entry 1 was answered in the set before, but it counts again, since what has been shown is
    // remembered for one set only.
    QCOMPARE(rig.score(), scoreOf(1, 1));
    rig.formCommand(QStringLiteral("Form7"), QStringLiteral("xForm7"));
    QTRY_VERIFY(!rig.form());
    rig.openTest();
    QCOMPARE(rig.score(), scoreOf(0, 0));
    verifyCleared();
}

// A count lowered below the counter runs on to the last problem; the press after its
// message starts a new set, with a new score.
void TestTestWindow::scoreStartsAgainAfterLastProblem()
{
    Rig rig;
    rig.openTest();
    rig.choose(QStringLiteral("Option1(3)"));
    // Six presses lead to entry 7, past the count of 5 chosen next.
    rig.next(6);
    rig.choose(QStringLiteral("Option1(0)"));
    rig.answer(rig.nameOf(7));
    QCOMPARE(rig.score(), scoreOf(1, 1));
    // Leads from entry 7 to the last problem. The many problems passed over are not counted as
    // answered, so the score is still 1 of 1.
    rig.next(ProblemTotal - 7);
    QCOMPARE(rig.catcher.messages, QStringList{resetNow});
    QCOMPARE(rig.score(), scoreOf(1, 1));
    // The seeding after the message leaves the order as it was, so the last entry still names the
    // compound on screen.
    rig.answer(rig.nameOf(ProblemTotal));
    QCOMPARE(rig.score(), scoreOf(2, 2));
    rig.next();
    QVERIFY(rig.holdsEntry(1));
    QCOMPARE(rig.score(), scoreOf(0, 0));
}

// Three ways of handing in nothing. Blanks are included because they count as nothing typed and
// not as a wrong answer.
void TestTestWindow::nothingTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enter");
    QTest::newRow("empty, Show Compound") << "" << false;
    QTest::newRow("empty, Enter") << "" << true;
    QTest::newRow("blanks, Enter") << "   " << true;
}

// Answers entry 2 right first, so that a score of 1 of 1 afterwards shows that the empty answer to
// entry 3 neither counted nor cleared anything.
void TestTestWindow::nothingTyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, enter);

    Rig rig;
    rig.openTest();
    rig.next();
    rig.answer(rig.nameOf(2));
    QVERIFY(rig.verdict().startsWith(QStringLiteral("✓ Right")));
    rig.next();
    for (int press = 1; press <= 2; ++press) {
        rig.answerBox()->setText(typed);
        // The key goes straight to the box, as its text has already been set.
        if (enter)
            QTest::keyClick(rig.answerBox(), Qt::Key_Return);
        else
            rig.press(QStringLiteral("Command2"));
        QVERIFY(rig.pictureShown());
        QVERIFY(rig.nameShown());
        QVERIFY(rig.verdict().isEmpty());
        QCOMPARE(rig.score(), scoreOf(1, 1));
    }
}

// The box takes 200 characters, typed or pasted, and what it holds is marked at once.
void TestTestWindow::answerLength()
{
    // Written as a number, so a change of the marker's limit shows up here; the comparison in
    // answerBox() uses the constant and would follow it.
    constexpr int cap = 200;
    Rig rig;
    rig.openTest();
    rig.next();
    QLineEdit* box = rig.answerBox();
    // Types 220 characters, of which the last 20 must be refused.
    QTest::keyClicks(box, QString(cap + 20, QLatin1Char('N')));
    QCOMPARE(box->text(), QString(cap, QLatin1Char('N')));

    box->clear();
    QGuiApplication::clipboard()->setText(megabyteOfText());
    box->paste();
    QCOMPARE(box->text().size(), cap);
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!rig.verdict().isEmpty());
    // A text of full length is still marked like any other, here as one wrong answer.
    QCOMPARE(rig.score(), scoreOf(0, 1));
}

void TestTestWindow::nothingMarkedBeforeFirstProblem_data()
{
    QTest::addColumn<QString>("typed"); // the name or the formula of the hidden problem
    QTest::addColumn<bool>("enter");    // else "Show Compound"
    QTest::newRow("the name, Enter") << "name" << true;
    QTest::newRow("the formula, Show Compound") << "formula" << false;
}

// Before "Next Example" first shows a problem there is nothing to mark: an answer is
// neither marked nor counted nor recorded, and the first problem shown counts as ever.
void TestTestWindow::nothingMarkedBeforeFirstProblem()
{
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    Rig rig;
    rig.openTest();
    // The text is the correct name or formula of entry 1. Were it marked at all, a verdict would
    // appear, so the empty verdict below shows that it was not.
    const QString text = typed == QLatin1String("name") ? rig.nameOf(1) : rig.formulaOf(1);
    if (enter) {
        rig.answer(text);
    } else {
        rig.answerBox()->setText(text);
        rig.press(QStringLiteral("Command2"));
    }
    QVERIFY(rig.pictureShown());
    QVERIFY(rig.verdict().isEmpty());
    QCOMPARE(rig.score(), scoreOf(0, 0));
    // Not even the store is created, as nothing has been recorded.
    QVERIFY(!rig.home.storeExists());

    rig.next();
    rig.answer(rig.nameOf(2));
    QVERIFY(rig.verdict().startsWith(QStringLiteral("✓ Right")));
    QCOMPARE(rig.score(), scoreOf(1, 1));
    // The one record is that of entry 2; the text typed before it has left none.
    QCOMPARE(rig.answersRecorded().size(), 1);
}

// Every marked answer is recorded with the window, the compound, what was asked, what
// was typed, the outcome and whether it counted; nothing typed records nothing.
void TestTestWindow::answersRecorded()
{
    Rig rig;
    rig.openTest();
    rig.next();
    // Entry 2 is shown and then answered with blanks. Neither may create the store.
    rig.press(QStringLiteral("Command2"));
    rig.answer(QStringLiteral("   "));
    QVERIFY(!rig.home.storeExists());

    rig.next();
    rig.answer(QStringLiteral("sodium chloride sodium"));
    rig.answerBox()->clear();
    rig.answer(rig.nameOf(3));
    rig.choose(QStringLiteral("Option4"));
    rig.next();
    rig.answer(rig.formulaOf(4));

    const QList<progress::AnswerRecord> answers = rig.answersRecorded();
    struct Expected {
        int entry;
        progress::Asked asked;
        QString typed;
        progress::Outcome outcome;
        bool counted;
    };
    // In the order in which they were given. The second answer to entry 3 is recorded like the
    // first, but with counted false, since the first had already shown the compound.
    const QList<Expected> expected{
        {3, progress::Asked::Name, QStringLiteral("sodium chloride sodium"),
         progress::Outcome::Wrong, true},
        {3, progress::Asked::Name, rig.nameOf(3), progress::Outcome::Right, false},
        {4, progress::Asked::Formula, rig.formulaOf(4), progress::Outcome::Right, true},
    };
    // Compared before the loop, which uses the same index for both lists.
    QCOMPARE(answers.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const progress::AnswerRecord& answer = answers[i];
        QCOMPARE(answer.window, QStringLiteral("Form7"));
        QCOMPARE(answer.compoundKey, rig.keyOf(expected[i].entry));
        QCOMPARE(answer.asked, expected[i].asked);
        QCOMPARE(answer.typed, expected[i].typed);
        QCOMPARE(answer.outcome, expected[i].outcome);
        QCOMPARE(answer.counted, expected[i].counted);
        // The record also keeps the rule that the marker applied; it is compared with a marking of
        // the same text done here.
        QCOMPARE(answer.rule, rig.marked(expected[i].entry,
                                         expected[i].asked == progress::Asked::Name
                                             ? marking::AnswerKind::Name
                                             : marking::AnswerKind::Formula,
                                         expected[i].typed)
                                  .rule);
        // The record's time has to lie within a minute of now, in either direction.
        QVERIFY(qAbs(answer.when.secsTo(QDateTime::currentDateTimeUtc())) < 60);
    }
    // Only entries 2 to 4 have been shown, so the set of 5 has not ended and no set is recorded
    // yet.
    QVERIFY(rig.setsRecorded().isEmpty());
}

// The rows differ in how the last problem is settled. A press of "Next Example" settles it too:
// the set is recorded, but its summary is not left on screen.
void TestTestWindow::setSummary_data()
{
    QTest::addColumn<QString>("last");  // what is done with the set's last problem
    QTest::addColumn<bool>("typedAny"); // an answer typed earlier in the set
    QTest::addColumn<int>("right");     // problems right in the set
    QTest::addColumn<bool>("shown");    // the summary is on screen at the end

    QTest::newRow("last answered wrong") << "wrong" << true << 1 << true;
    QTest::newRow("last answered right") << "right" << true << 2 << true;
    QTest::newRow("last only shown") << "show" << true << 1 << true;
    QTest::newRow("last passed over: the next set begins") << "next" << true << 1 << false;
    QTest::newRow("nothing typed in the set") << "show" << false << 0 << false;
}

// The first set shows entries 2 to 5: entry 2 answered right, 3 wrong, 4 left, and the
// last as the row says. The summary counts the set's problems and lists each one not
// right with its verdict; the set is recorded unless nothing was typed in it.
void TestTestWindow::setSummary()
{
    QFETCH(QString, last);
    QFETCH(bool, typedAny);
    QFETCH(int, right);
    QFETCH(bool, shown);

    Rig rig;
    rig.openTest();
    // Entry 1 was up before the first press and is not part of the set, so a count of 5 gives a
    // first set of 4 problems.
    rig.next();
    if (typedAny)
        rig.answer(rig.nameOf(2));
    rig.next();
    if (typedAny)
        rig.answer(QStringLiteral("sodium chloride sodium"));
    // The summary lists only what was not right, so its verdicts go without the sign.
    const QString wrongVerdict = rig.verdict().remove(QStringLiteral("✗ "));
    // The verdict on entry 3 had to be read before this press, which clears it. Entry 4 is now
    // passed over, and the next press brings entry 5 with the message.
    rig.next();
    rig.next();
    QCOMPARE(rig.catcher.messages, QStringList{setEnd});
    // The message alone brings no summary, because the last problem can still be answered.
    QVERIFY(!rig.summaryShown());

    if (last == QLatin1String("wrong"))
        rig.answer(QStringLiteral("sodium"));
    else if (last == QLatin1String("right"))
        rig.answer(rig.nameOf(5));
    else if (last == QLatin1String("show"))
        rig.press(QStringLiteral("Command2"));
    // Goes into the expected lines only when the last answer was wrong; the other rows do not use
    // it.
    const QString lastVerdict = rig.verdict().remove(QStringLiteral("✗ "));
    if (last == QLatin1String("next"))
        rig.next();

    QCOMPARE(rig.summaryShown(), shown);
    // The button to practise the set comes and goes together with the summary.
    QCOMPARE(rig.control(QStringLiteral("cmdPractiseSet"))->isVisible(), shown);
    const QList<progress::SetRecord> sets = rig.setsRecorded();
    if (!typedAny) {
        // A set in which nothing was typed leaves no trace: neither a set record nor a store.
        QVERIFY(sets.isEmpty());
        QVERIFY(!rig.home.storeExists());
        return;
    }
    QCOMPARE(sets.size(), 1);
    // The size is the number of problems shown, including those left unanswered, so it is 4 in
    // every row that gets this far.
    QCOMPARE(sets[0].size, 4);
    QCOMPARE(sets[0].score, right);
    if (!shown)
        return;
    // The total comes first, then the problems not right in the order they were shown. In the row
    // "last answered wrong" that is "This set: 1 right of 4" and a line each for entries 3, 4 and
    // 5.
    QStringList lines{QStringLiteral("This set: %1 right of 4").arg(right),
                      rig.formulaOf(3) + QStringLiteral(": ") + wrongVerdict,
                      rig.formulaOf(4) + QStringLiteral(": not answered.")};
    if (last == QLatin1String("wrong"))
        lines << rig.formulaOf(5) + QStringLiteral(": ") + lastVerdict;
    else if (last == QLatin1String("show"))
        lines << rig.formulaOf(5) + QStringLiteral(": not answered.");
    QCOMPARE(rig.summary(), lines.join(QLatin1Char('\n')));
    // The set-end message and the counter are as they always were.
    QCOMPARE(rig.catcher.messages, QStringList{setEnd});
    QCOMPARE(rig.module().ProblemNumber, 0);
    // A screen reader hears the set's total with the verdict.
    auto* notice = rig.main()->QObject::findChild<QWidget*>(QStringLiteral("ionoraResult"));
    QVERIFY(notice->accessibleName().contains(lines.first() + QLatin1Char('.')));

    // The next set takes the summary away.
    rig.next();
    // The summary belongs to the set that ended, so the first press of the new set must hide it.
    QVERIFY(!rig.summaryShown());
}

void TestTestWindow::practiseTheSet_data()
{
    QTest::addColumn<bool>("practiceOpen"); // Practice already open behind the test
    QTest::newRow("practice opened by the button") << false;
    QTest::newRow("practice already open") << true;
}

// "Practise these" takes practice to the set's problems that were not right, first
// the first of them, whether or not practice was open already.
void TestTestWindow::practiseTheSet()
{
    // Entry 2 is answered right, 3 wrong, 4 passed over and 5 right, which leaves entries 3 and 4
    // to be practised.
    QFETCH(bool, practiceOpen);
    Rig rig;
    if (practiceOpen)
        rig.mainCommand(QStringLiteral("xPractice"));
    rig.openTest();
    rig.next();
    rig.answer(rig.nameOf(2));
    rig.next();
    rig.answer(QStringLiteral("sodium chloride sodium"));
    // Passes over entry 4 and reaches entry 5, where the set-end message comes.
    rig.next(2);
    rig.answer(rig.nameOf(5));
    rig.press(QStringLiteral("cmdPractiseSet"));
    ChildForm* practice = rig.form(QStringLiteral("frmPractice"));
    QVERIFY(practice);
    // Practice has to come to the front, even when it was already open behind the test window.
    QCOMPARE(rig.main()->mdiArea()->activeSubWindow()->widget(), practice);
    const auto* problem = practice->findChild<QLabel*>(QStringLiteral("lblProblem"));
    // Entry 3 is the first problem that was not right. It was shown as a formula, so practice asks
    // for its name too.
    QCOMPARE(problem->text(), QStringLiteral("Write the name of ") + rig.formulaOf(3));
    rig.formCommand(QStringLiteral("frmPractice"), QStringLiteral("xPracticeExit"));
}

// Letters typed while "Next Example" or "Show Compound" has the focus go into the
// answer box, which takes the focus; Space and Enter still press the button.
void TestTestWindow::typingOnTheButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Next Example") << "Command3";
    QTest::newRow("Show Compound") << "Command2";
}

void TestTestWindow::typingOnTheButtons()
{
    QFETCH(QString, button);
    Rig rig;
    rig.openTest();
    rig.next();
    // A widget gets the keyboard focus only in an active window, so the focus checks below depend
    // on this.
    rig.form()->activateWindow();
    auto* pressed = rig.control<QAbstractButton>(button);
    pressed->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), pressed);
    // keyClicks sends each key to the button, even after the focus has moved to the box, so the
    // button has to hand on every letter and not just the first.
    QTest::keyClicks(pressed, "NaCl");
    QCOMPARE(rig.answerBox()->text(), QStringLiteral("NaCl"));
    QCOMPARE(QApplication::focusWidget(), rig.answerBox());
    // Keys with Ctrl keep their meaning on the button: nothing is typed.
    pressed->setFocus();
    QTest::keyClick(pressed, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(rig.answerBox()->text(), QStringLiteral("NaCl"));
    QCOMPARE(QApplication::focusWidget(), pressed);
    // Space presses the button.
    QSignalSpy clicks(pressed, &QAbstractButton::clicked);
    QTest::keyClick(pressed, Qt::Key_Space);
    // The box is not compared any more, since a press of "Next Example" clears it.
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(QApplication::focusWidget(), pressed);
}

// Beside a verdict that is not right, "How?" shows the steps of the problem's compound;
// an edit of the answer takes the verdict away, and a right answer has no "How?".
void TestTestWindow::howAndEditInTheTestWindow()
{
    Rig rig;
    rig.openTest();
    rig.next();
    auto* how = rig.control<QPushButton>(QStringLiteral("cmdHow"));
    // The button exists from the start but is hidden until there is a verdict that is not right.
    QVERIFY(!how->isVisible());
    rig.answer(QStringLiteral("XyZ"));
    QVERIFY(rig.verdict().startsWith(QStringLiteral("✗ ")));
    QVERIFY(how->isVisible());
    // The button joins the tab order last, after the answer box.
    QVERIFY(tabOrder(rig.form()).endsWith(QStringLiteral("cmdHow")));
    const auto ions =
        marking::Marker::fromInstallFolder(rig.folder.path()).ionsOfCompound(rig.keyOf(2));
    QVERIFY(ions);
    // The formula is on screen, so the steps expected are those for finding the name.
    const QStringList steps =
        marking::Marker::fromInstallFolder(rig.folder.path())
            .workedSteps(ions->first, ions->second, marking::AnswerKind::Name);
    auto* verdict = rig.control<QLabel>(QStringLiteral("lblVerdict"));
    // Measured before the click, because the label may grow to hold the steps and has to return to
    // this height later.
    const int ownHeight = verdict->height();
    how->click();
    // The steps take the place of the verdict in the same label, one on each line.
    QCOMPARE(rig.verdict(), steps.join(QLatin1Char('\n')));
    // The label holds every step, none cut off below, and is its own height again once
    // the verdict goes.
    QCOMPARE(verdict->height(), std::max(ownHeight, verdict->heightForWidth(verdict->width())));

    rig.answerBox()->setFocus();
    // Any edit is enough: removing one letter of "XyZ" takes away the steps, the button and the
    // extra height.
    QTest::keyClick(rig.answerBox(), Qt::Key_Backspace);
    QVERIFY(rig.verdict().isEmpty());
    QVERIFY(!how->isVisible());
    QCOMPARE(verdict->height(), ownHeight);

    rig.answerBox()->clear();
    rig.answer(rig.nameOf(2));
    // The problem had been answered before, so only the start of the verdict is compared; a note
    // about the count may follow it.
    QVERIFY(rig.verdict().startsWith(QStringLiteral("✓ Right")));
    QVERIFY(!how->isVisible());
    QVERIFY(rig.catcher.messages.isEmpty());
}

QTEST_MAIN(TestTestWindow)
#include "tst_testwindow.moc"
