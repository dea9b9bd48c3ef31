/*
 * Drives the two compound builder windows, Form3 and Form2, inside the whole started program, and
 * checks what a person would see. Each test starts a Session on its own copy of the install
 * folder, opens a builder from the menu, presses controls found by object name, and compares
 * visible rows, pictures, texts and menus with the live catalogue tables and the picture files.
 * The differences between the windows are held in one Builder record each, so most tests run the
 * same steps for both. Pressing a group option, pressing a list button and showing a compound are
 * separate steps, and much of the checking is about which of them changes what. Later tests add
 * typed answers, whose expected verdicts come from a marker made from the same folder.
 */
#include "builder/cationradicalform.h"
#include "installfolder.h"
#include "marking/marker.h"
#include "platform/appearance.h"
#include "platform/picturebox.h"
#include "platform/verdictview.h"
#include "shell/childform.h"
#include "shell/mainwindow.h"
#include "shell/module1.h"
#include "startedprogram.h"
#include "typedanswers.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <functional>

using namespace ionora;
using ionora::test::InstallFolder;

namespace {

// What the tests need to know of each builder to drive it.
struct Builder {
    // Object name of the window. Session finds the window by it, and the data rows use it as their
    // window column.
    QString form;
    QString opener; // its main menu command
    // Menu command that opens the directions window.
    QString help;
    // Differs from the opener only in one capital letter, xForm3 against xform3, so command names
    // must be compared with their case.
    QString exit;
    // Lists the cation group whose option is chosen; the option alone changes no row.
    QString cationsButton;
    QString partnerButton;
    // The option that stands checked when the window opens. It is index 1 on Form3 and index 0 on
    // Form2.
    QString partnerOptionAtOpening;
    int partnerFirst;         // AnionCode position of the partner list's row 0 at opening
    int partnerRows;          // rows every partner group fills
    // Height of the partner frame before its button is pressed. On Form2 it is 5535, while
    // pressing the button sets 5415 even for the same group.
    int partnerOpeningHeight; // twips
    bool titleCentred;
    // Object name of the directions window that the help command opens.
    QString directions;
    // Command that closes the directions. For Form2 it has the same name as the builder's help
    // command, xform10, so which one is meant depends on the menu that the bar shows at that
    // moment.
    QString directionsExit;
};

// The records are static, so the returned reference stays valid for as long as the tests run.
const Builder& builder(const QString& form)
{
    // Filled by position: the values must stay in the order of the struct's members.
    static const Builder form3{"Form3",     "xform3",     "xform9", "xForm3", "Command15",
                               "Command16", "Option4(1)", 1,        5,        4095,
                               true,        "Form9",      "xform9h"};
    static const Builder form2{"Form2",    "xform2",     "xform10", "xForm2", "Command1",
                               "Command3", "Option4(0)", 6,         7,        5535,
                               false,      "Form10",     "xform10"};
    // Every name other than Form3 gives the Form2 record. That serves Form10, whose builder is
    // Form2, but Form9 has to be turned into Form3 by the caller.
    return form == QLatin1String("Form3") ? form3 : form2;
}

// The cation groups by the index of their option: first CationCode position, rows.
constexpr int groupFirst[] = {1, 1, 8, 8, 14, 14};
// Options come in pairs, with and without charge, that list the same codes. Index 5 starts at 14
// and fills 10 rows, so its last row is position 23.
constexpr int groupRows[] = {7, 7, 6, 6, 10, 10};

// Builds the object name of one control of an array, for example "Option1(3)" for the fourth
// cation row.
QString member(const QString& array, int index)
{
    return QStringLiteral("%1(%2)").arg(array).arg(index);
}

// The whole program, started with the terms accepted, from a fresh copy of the
// generated install folder that a test may change first. The main window is as large
// as the builders are laid out for.
class Session : public test::StartedProgram {
public:
    using StartedProgram::StartedProgram;

    // A reference to the running program's own tables, not a copy. CompoundKey read through it
    // changes with the next compound shown, so a test that needs the earlier value must copy it
    // first.
    Catalogue& catalogue() const { return module().catalogue; }

    // Chooses a command of the menu bar as it stands.
    void choose(const QString& command) const
    {
        // QFAIL leaves only this function. The test is marked as failed but its next lines still
        // run.
        if (!StartedProgram::choose(command))
            QFAIL(qPrintable(QStringLiteral("no command %1 on the menu bar").arg(command)));
    }

    // Gives null when the window did not open. The tests of missing data count on that, and the
    // others verify the result before use.
    ChildForm* open(const Builder& b) const
    {
        choose(b.opener);
        return form(b.form);
    }

    // Makes an open child window the active one, as a click on it would.
    void activate(const QString& name) const
    {
        main()->mdiArea()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow*>(form(name)->parentWidget()));
    }

    // Asks for the current child window, which the area keeps even while the application itself is
    // not the active one.
    bool isActive(const QString& name) const
    {
        QMdiSubWindow* sub = main()->mdiArea()->currentSubWindow();
        return sub && sub->widget() && sub->widget()->objectName() == name;
    }
};

// Searches the whole tree below the form, so controls inside the group frames are found as well. A
// missing name or a wrong type ends the test program at once, so the result needs no check; where
// a control may be absent, use findChild directly.
template <typename T = QWidget> T* control(QWidget* form, const QString& name)
{
    T* found = form ? form->findChild<T*>(name) : nullptr;
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// Works for option buttons and push buttons alike. click() needs neither focus nor a visible
// button, but does nothing on a disabled one.
void press(QWidget* form, const QString& name)
{
    control<QAbstractButton>(form, name)->click();
}

// Reads the option's checked state, which tells the chosen row or group without looking at the
// list itself.
bool chosen(QWidget* form, const QString& option)
{
    return control<QRadioButton>(form, option)->isChecked();
}

// True only when formula picture and name label are both visible. False also covers one of them
// being shown alone, so tests that need both hidden ask for each by itself.
bool compoundShown(QWidget* form)
{
    const bool picture = control<PictureBox>(form, "Picture1")->isVisible();
    const bool name = control<QLabel>(form, "Label1")->isVisible();
    return picture && name;
}

// Gives each command as its object name, a blank and its text, such as "xform9 Help", in menu
// order. Comparing such lists checks names, captions and order together.
QStringList namesOf(const QList<QAction*>& actions)
{
    QStringList names;
    for (const QAction* action : actions)
        names << action->objectName() + QLatin1Char(' ') + action->text();
    return names;
}

// The expected counterpart of listed(): the codes from position first on, counted from 1 as the
// tables are used here. codes(CationCode, 8, 6) gives positions 8 to 13, which is group B.
QStringList codes(const std::array<QString, Catalogue::CodeCapacity + 1>& table, int first,
                  int rows)
{
    QStringList list;
    for (int position = first; position < first + rows; ++position)
        list << table[position];
    return list;
}

// The codes of a list's rows as a person sees them, top row first. A row whose
// option button and picture are not shown together, or that its frame cuts off, is
// marked; a hidden row above a shown one shows as an empty entry.
QStringList listed(QWidget* form, const QString& frameName, const QString& optionArray,
                   const QString& pictureArray)
{
    // Rows are placed inside the frame, so their own coordinates can be held against its height.
    const int frameHeight = control<QGroupBox>(form, frameName)->height();
    QStringList rows;
    // Ten is the length of the longest list, group C. Every list needs all ten controls of both
    // arrays, hidden ones included, because control() stops the program on a missing one.
    for (int row = 0; row < 10; ++row) {
        auto* picture = control<PictureBox>(form, member(pictureArray, row));
        auto* option = control<QRadioButton>(form, member(optionArray, row));
        // A null string stands for a hidden row, so that the trimming below can tell where the
        // list ends.
        if (!picture->isVisible() && !option->isVisible()) {
            rows << QString();
            continue;
        }
        QString entry = picture->code();
        // The marks become part of the entry, so a comparison with plain codes fails and its
        // message tells what is wrong with the row.
        if (picture->isVisible() != option->isVisible())
            entry += QStringLiteral(" (half shown)");
        // bottom() is the last pixel inside, so a bottom equal to the height is already outside.
        // Picture2(8) starts at 6360 twips, 424 pixels, and ends at pixel 459: cut off in a frame
        // of 5535 twips (369 pixels), inside one of 7935 (529).
        if (picture->geometry().bottom() >= frameHeight ||
            option->geometry().bottom() >= frameHeight)
            entry += QStringLiteral(" (cut off)");
        rows << entry;
    }
    // Only hidden rows after the last shown one are dropped, so a list of seven compares equal to
    // seven codes. A gap further up stays and makes the comparison fail.
    while (!rows.isEmpty() && rows.last().isNull())
        rows.removeLast();
    return rows;
}

// The numbers of the arrays do not run in step: cations are Option1 with Picture2, partners are
// Option2 with Picture3, and Picture1 is the compound's formula.
QStringList listedCations(QWidget* form)
{
    return listed(form, "Frame1", "Option1", "Picture2");
}

QStringList listedPartners(QWidget* form)
{
    return listed(form, "Frame2", "Option2", "Picture3");
}

// Compares pixel by pixel after bringing both images to one format, since the pixmap and the file
// may be stored differently. A file that cannot be loaded counts as not shown; without that test
// two null images could pass as equal.
bool showsPicture(const PictureBox* box, const QString& path)
{
    const QImage expected(path);
    return !expected.isNull() && box->pixmap().toImage().convertToFormat(QImage::Format_RGB32) ==
                                     expected.convertToFormat(QImage::Format_RGB32);
}

// The first of the rows whose picture is not the Store picture of its code with the
// prefix; empty when all are.
QString wrongPicture(const Session& s, QWidget* form, const QString& pictureArray,
                     const QString& prefix, int rows)
{
    // The path is built from the code the picture box itself reports, so this shows only that
    // picture and code agree. Whether it is the right code is checked by listed(), and the tests
    // use both.
    for (int row = 0; row < rows; ++row) {
        auto* box = control<PictureBox>(form, member(pictureArray, row));
        if (!showsPicture(box, s.catalogue().StorePicturePath(prefix, box->code())))
            return box->objectName();
    }
    return {};
}

// The window works in pixels, 15 twips each. The result is exact for the frame heights compared
// here because they are multiples of 15: 369 pixels give 5535.
int heightTwips(QWidget* form, const QString& frame)
{
    return control<QGroupBox>(form, frame)->height() * 15;
}

// What the screen shows of a window at this moment, after the repaints already asked
// for and without painting anything again: the offscreen screen hands back what the
// window last put on it. A window's own grab() would repaint it whole and so could
// not see a repaint that was never asked for.
QImage shownImage(QWidget* form)
{
    // Lets repaints that are already queued reach the screen before it is read.
    QCoreApplication::processEvents();
    QWidget* top = form->window();
    // The form is a child inside the main window and the screen is asked by top-level window, so
    // the form's corner is first turned into the coordinates of that window.
    const QPoint at = form->mapTo(top, QPoint(0, 0));
    return top->screen()
        ->grabWindow(top->winId(), at.x(), at.y(), form->width(), form->height())
        .toImage();
}

// The number of text lines shown from the top-left corner of the window: bands one
// line high, from the top, that hold dark pixels.
int inkedLines(QWidget* form)
{
    // Works on one image taken at the start, so all bands show the same moment.
    const QImage image = shownImage(form);
    const int lineHeight = QFontMetrics(form->font()).height();
    int lines = 0;
    // Looks at six bands at most and stops at the first one without ink, so a line written below
    // an empty band is not counted. Three written lines fill bands 0 to 2, and band 3 ends the
    // count at 3.
    for (int band = 0; band < 6; ++band) {
        bool ink = false;
        for (int y = band * lineHeight; y < (band + 1) * lineHeight && !ink; ++y) {
            // The first 40 pixels are enough, since writing starts at the left edge. The light
            // green background has a grey value of 223 and so lies well above the threshold of
            // 100, while dark text falls below it.
            for (int x = 0; x < 40 && !ink; ++x)
                ink = qGray(image.pixel(x, y)) < 100;
        }
        if (!ink)
            break;
        ++lines;
    }
    return lines;
}

// "Store/F{A1}{B6}.bmp": {A n} and {B n} stand for CationCode and AnionCode at n.
QString expand(const QString& pattern, const Catalogue& catalogue)
{
    // Compiled once and kept for later calls. The first group tells the table, the second the
    // position.
    static const QRegularExpression placeholder(QStringLiteral("\\{([AB])(\\d+)\\}"));
    QString text = pattern;
    QRegularExpressionMatch match;
    // Each round replaces the first placeholder left and searches again, so positions found
    // earlier cannot go stale when a code is shorter than its placeholder. If position A1 held 11
    // and B6 held 56, "Store/F{A1}{B6}.bmp" would become "Store/F1156.bmp".
    while ((match = placeholder.match(text)).hasMatch()) {
        const int position = match.captured(2).toInt();
        const QString& code = match.captured(1) == QLatin1String("A")
                                  ? catalogue.CationCode[position]
                                  : catalogue.AnionCode[position];
        text.replace(match.capturedStart(), match.capturedLength(), code);
    }
    return text;
}

// Everything a builder shows when it has just opened.
void verifyOpenState(const Session& s, ChildForm* form, const Builder& b)
{
    // A failed check here leaves only this function. A caller with more to check on the form has
    // to ask currentTestFailed() first, as the form may be null.
    QVERIFY(form);
    const Catalogue& tables = s.catalogue();

    // Both builders open with cation group A listed, positions 1 to 7, in the pictures with
    // charge, whose prefix is C.
    QCOMPARE(listedCations(form), codes(tables.CationCode, 1, 7));
    QCOMPARE(wrongPicture(s, form, "Picture2", "C", 7), QString());
    // The height at opening. Pressing the cation button later sets 5415 for the same seven rows,
    // so the two values are not interchangeable.
    QCOMPARE(heightTwips(form, "Frame1"), 5535);
    QCOMPARE(listedPartners(form), codes(tables.AnionCode, b.partnerFirst, b.partnerRows));
    QCOMPARE(wrongPicture(s, form, "Picture3", "C", b.partnerRows), QString());
    QCOMPARE(heightTwips(form, "Frame2"), b.partnerOpeningHeight);

    QVERIFY(chosen(form, "Option1(0)"));
    QVERIFY(chosen(form, "Option2(0)"));
    QVERIFY(chosen(form, "Option3(0)"));
    QVERIFY(chosen(form, b.partnerOptionAtOpening));
    // Picture and name are asked for one by one, because compoundShown() would also be false with
    // one of them still visible.
    QVERIFY(!control<PictureBox>(form, "Picture1")->isVisible());
    QVERIFY(!control<QLabel>(form, "Label1")->isVisible());
    // While a builder is active the bar holds its two commands alone, help before exit.
    QCOMPARE(namesOf(s.main()->menuBar()->actions()),
             QStringList({b.help + QStringLiteral(" Help"), b.exit + QStringLiteral(" Exit")}));
}

// Compared character by character with the label, so the runs of blanks and the CR LF pairs are
// part of what is expected.
const QString form9Text = QStringLiteral(
    "1. Make a selection from The Cation Group:   (a) Charge or ( b) No Charge.\r\n\r\n"
    "2. Make a selection from the Anion Group:(a) Charge or (b) No Charge.\r\n\r\n"
    "3. Select a Cation. Select an Anion.\r\n\r\n"
    "4. On a piece of pager write the formula and the name of the compound formed when      "
    "the Cation combines with the Anion.\r\n\r\n"
    "5. Press the Show Compound button to check your answer.");

const QString form10Text = QStringLiteral(
    "1. Make a selection from The Cation Group: (a) Charge or ( b) No Charge.\r\n\r\n"
    "2. Make a selection from the Radical Group:  (a) Charge or (b) No Charge.\r\n\r\n"
    "3. Select a Cation. Select an Radical.\r\n\r\n"
    "4. On a piece of pager write the formula and the name of the compound formed when      "
    "the Cation combines with the Radical.\r\n\r\n"
    "5. Press the Show Compound button to check your answer.");

} // namespace

// Each slot whose name ends in _data fills the table for the slot of the same name, which runs
// once per row. The test functions create their own Session as a local variable, so the program is
// ended and its folder given up before cleanup() runs.
class BuilderTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test. The font and colour checks depend on the application's
    // appearance being set before a window is made.
    void initTestCase() { setUpAppearance(); }
    void cleanup();

    void controls_data();
    void controls();
    void openState_data();
    void openState();
    void cationGroups_data();
    void cationGroups();
    void partnerGroups_data();
    void partnerGroups();
    void cationsReset_data();
    void cationsReset();
    void partnerButtonKeepsRow_data();
    void partnerButtonKeepsRow();
    void showCompound_data();
    void showCompound();
    void keyWithoutRecordKeepsName_data();
    void keyWithoutRecordKeepsName();
    void missingData_data();
    void missingData();
    void writingSurface();
    void pictureClicks_data();
    void pictureClicks();
    void reopeningStartsAfresh_data();
    void reopeningStartsAfresh();
    void menus_data();
    void menus();
    void directions_data();
    void directions();

    void answerBoxes_data();
    void answerBoxes();
    void typedAnswers_data();
    void typedAnswers();
    void nothingTyped_data();
    void nothingTyped();
    void verdictCleared_data();
    void verdictCleared();
    void answerLength_data();
    void answerLength();
    void verdictSignsAndHow_data();
    void verdictSignsAndHow();
};

// Runs after every row. Windows may be deleted only when the event loop next runs, so it waits for
// them to go; a window left over would otherwise be carried into the next row.
void BuilderTest::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void BuilderTest::controls_data()
{
    // Places are written in twips relative to the control's parent and turned into pixels by
    // controls().
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twipsPlace");
    QTest::addColumn<double>("points"); // 0: a picture box, whose font shows nowhere
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("text"); // invalid: not checked

    // A default QColor is invalid, which tells controls() to leave the text colour unchecked.
    const QColor none;
    const QColor black(0, 0, 0);
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    // Names each row after window and control, such as "Form3 Option3(0)", so that a failure
    // points at the control.
    const auto row = [](const QString& window, const QString& name, const QString& caption,
                        QRect place, double points, bool bold, const QColor& text) {
        QTest::newRow(qPrintable(window + QLatin1Char(' ') + name))
            << window << name << caption << place << points << bold << text;
    };

    const QString f3 = QStringLiteral("Form3");
    row(f3, "Label2", "Combine Cations With Anions", {4200, 240, 5415, 495}, 18, true, black);
    row(f3, "Picture1", "", {3720, 1080, 1850, 540}, 8, false, none);
    row(f3, "Command2", "Show Compound", {6000, 1080, 1455, 615}, 8, false, none);
    row(f3, "Label1", "", {7920, 1200, 4935, 495}, 12, true, none);
    row(f3, "Frame4", "Cations", {120, 3720, 3615, 3015}, 12, true, red);
    row(f3, "Option3(0)", "Group A-Charge", {120, 480, 1455, 255}, 8, false, red);
    row(f3, "Option3(1)", "GroupA=No Charge", {1800, 480, 1695, 255}, 8, false, red);
    row(f3, "Option3(2)", "Group B-Charge", {120, 960, 1455, 255}, 8, false, red);
    row(f3, "Option3(3)", "Group B-No Charge", {1800, 960, 1695, 255}, 8, false, red);
    row(f3, "Option3(4)", "Group C-Charge", {120, 1440, 1455, 255}, 8, false, red);
    row(f3, "Option3(5)", "group C-No Charge", {1800, 1440, 1695, 255}, 8, false, red);
    row(f3, "Command15", "Cations", {1200, 5640, 1455, 735}, 8, false, none);
    row(f3, "Frame1", "Cations", {3960, 2160, 2655, 5535}, 12, true, red);
    // Single rows of the lists are checked because their spacing is not even. Rows 0 and 2 lie 720
    // twips apart per row, at 720 and 2160, but row 9 is at 7320 where even steps would give 7200.
    row(f3, "Option1(0)", "", {120, 720, 375, 255}, 12, false, none);
    row(f3, "Option1(2)", "", {120, 2160, 495, 255}, 12, false, none);
    row(f3, "Option1(9)", "", {120, 7320, 375, 255}, 12, false, none);
    row(f3, "Picture2(0)", "", {600, 480, 1850, 540}, 0, false, none);
    row(f3, "Picture2(8)", "", {600, 6360, 1850, 540}, 0, false, none);
    row(f3, "Frame2", "Anions", {6960, 2160, 2655, 4095}, 12, true, blue);
    row(f3, "Option2(6)", "", {120, 5160, 375, 255}, 12, false, none);
    row(f3, "Option2(8)", "", {120, 6600, 375, 255}, 12, false, none);
    row(f3, "Picture3(7)", "", {600, 5520, 1850, 540}, 0, false, none);
    row(f3, "Frame5", "Anions", {10200, 3720, 2895, 2295}, 12, true, blue);
    // On Form3 index 1 is the option with charge and stands on the left, while index 0 is the one
    // without. On Form2 the order is the other way round, so an index must not be carried over
    // from one window to the other.
    row(f3, "Option4(1)", "A. Charge", {120, 480, 1215, 375}, 8, false, blue);
    row(f3, "Option4(0)", "A. No Charge", {1440, 480, 1335, 375}, 8, false, blue);
    row(f3, "Command16", "Anions", {10920, 4800, 1455, 735}, 8, false, none);

    const QString f2 = QStringLiteral("Form2");
    row(f2, "Label2", "Combine Cations With Radicals", {4440, 240, 6255, 495}, 18, true,
        QColor(64, 64, 64));
    row(f2, "Picture1", "", {4560, 840, 1850, 540}, 8, false, none);
    row(f2, "Command2", "Show Compound", {6840, 840, 1455, 615}, 8, false, none);
    row(f2, "Label1", "", {8640, 960, 5175, 495}, 12, true, none);
    row(f2, "Frame4", "Cations", {480, 2880, 3975, 3495}, 12, true, red);
    row(f2, "Option3(0)", "Group A -charge", {120, 480, 1695, 255}, 8, false, red);
    row(f2, "Option3(1)", "Group A  - no charge", {1920, 480, 1815, 255}, 8, false, red);
    row(f2, "Option3(2)", "Group B- charge", {120, 1200, 1695, 255}, 8, false, red);
    row(f2, "Option3(3)", "Group B - no charge", {1920, 1200, 1815, 255}, 8, false, red);
    row(f2, "Option3(4)", "Group C - charge", {120, 1920, 1695, 255}, 8, false, red);
    row(f2, "Option3(5)", "Group C- no charge", {1920, 1920, 1695, 255}, 8, false, red);
    row(f2, "Command1", "Cations", {1320, 5280, 1335, 615}, 8, false, none);
    row(f2, "Frame1", "Cations", {4680, 1680, 2655, 5535}, 12, true, red);
    row(f2, "Option1(2)", "", {120, 2160, 495, 255}, 12, false, none);
    row(f2, "Frame2", "Radicals", {7440, 1680, 2655, 5535}, 12, true, blue);
    row(f2, "Option2(6)", "", {120, 5160, 375, 255}, 12, false, none);
    // Rows 6 and 7 lie 840 twips apart, 4800 and 5640, again not the 720 found elsewhere, so both
    // are given.
    row(f2, "Picture3(6)", "", {600, 4800, 1850, 540}, 0, false, none);
    row(f2, "Picture3(7)", "", {600, 5640, 1850, 540}, 0, false, none);
    row(f2, "Frame5", "Radicals", {10320, 3000, 4095, 2775}, 12, true, blue);
    row(f2, "Option4(0)", "Group D - charge", {240, 480, 1695, 375}, 8, false, blue);
    row(f2, "Option4(1)", "Group D - no charge", {2040, 480, 1935, 375}, 8, false, blue);
    row(f2, "Option4(2)", "Group E - charge", {240, 1200, 1575, 375}, 8, false, blue);
    row(f2, "Option4(3)", "Group E - no charge", {2040, 1200, 1815, 375}, 8, false, blue);
    row(f2, "Command3", "Radicals", {11640, 4920, 1215, 615}, 8, false, none);

    // The heading is Label3 on Form9 but Label2 on Form10, while the text is Label1 on both.
    row("Form9", "Label3", "Directions", {5400, 480, 2295, 615}, 18, true, none);
    row("Form9", "Label1", form9Text, {1920, 1560, 10335, 6615}, 12, true, none);
    row("Form10", "Label2", "Directions", {5280, 600, 3855, 735}, 18, true, none);
    row("Form10", "Label1", form10Text, {1560, 2160, 10335, 3900}, 12, true, none);
}

// A directions window can be reached only through its builder, so that is opened first and its
// help command chosen from the menu it brings.
void BuilderTest::controls()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, twipsPlace);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(QColor, text);

    Session s;
    QVERIFY(s.started());
    const bool directions = window == QLatin1String("Form9") || window == QLatin1String("Form10");
    // Form9 is mapped to Form3 by hand. Form10 needs no mapping, since builder() gives the Form2
    // record for it.
    const Builder& b = builder(window == QLatin1String("Form9") ? QStringLiteral("Form3") : window);
    s.open(b);
    if (directions)
        s.choose(b.help);
    QWidget* widget = control(s.form(window), name);

    // The division drops the remainder: a picture 1850 twips wide is expected to be 123 pixels
    // wide, not 124.
    QCOMPARE(widget->geometry(), QRect(twipsPlace.x() / 15, twipsPlace.y() / 15,
                                       twipsPlace.width() / 15, twipsPlace.height() / 15));
    QString shown;
    // Each kind of widget keeps its caption elsewhere. A control of none of these kinds leaves the
    // string null, which compares equal to the empty caption of its row.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        shown = button->text();
    else if (auto* label = qobject_cast<QLabel*>(widget))
        shown = label->text();
    else if (auto* frame = qobject_cast<QGroupBox*>(widget))
        shown = frame->title();
    QCOMPARE(shown, caption);
    if (points > 0) {
        QCOMPARE(widget->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(widget->font().pointSizeF(), points);
        QCOMPARE(widget->font().bold(), bold);
    }
    if (text.isValid())
        QCOMPARE(widget->palette().color(QPalette::WindowText), text);
    // Every control shows the window's background: light green, or white on a
    // directions screen.
    QCOMPARE(widget->palette().color(QPalette::Window),
             directions ? QColor(Qt::white) : QColor(192, 255, 192));
}

void BuilderTest::openState_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");

    QTest::newRow("Form3") << "Form3"
                           << "Cations And Anions";
    QTest::newRow("Form2") << "Form2"
                           << "Cations And Radicals";
}

// Looks at a builder right after opening: first the state that reopening must restore too, then
// the window's own properties.
void BuilderTest::openState()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    const Builder& b = builder(window);

    Session s;
    QVERIFY(s.started());
    ChildForm* form = s.open(b);
    verifyOpenState(s, form, b);
    // The checks in verifyOpenState() leave only that function when they fail. Without this return
    // the lines below would go on with a form that may be null.
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(form->windowTitle(), caption);
    QVERIFY(form->parentWidget()->isMaximized());
    QCOMPARE(form->palette().color(QPalette::Window), QColor(192, 255, 192));
    QVERIFY(form->autoFillBackground());
    // The child window that the area holds is the form's parent widget, not the form itself.
    QCOMPARE(s.main()->mdiArea()->currentSubWindow(), form->parentWidget());
    // Only the cation-anion builder can be closed from its frame.
    const auto flags = form->parentWidget()->windowFlags();
    // Form2 offers neither a close button nor a window menu, so its Exit command is the way out.
    // That is why the reopening test closes only Form3 from its frame.
    if (window == QLatin1String("Form3")) {
        QCOMPARE(form->frame(), ChildForm::Frame::ControlBox);
    } else {
        QCOMPARE(form->frame(), ChildForm::Frame::NoControlBox);
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    }

    const Qt::Alignment title = control<QLabel>(form, "Label2")->alignment();
    QCOMPARE(title.testFlag(Qt::AlignHCenter), b.titleCentred);

    // The list buttons lie over their group frames and are drawn in front of them.
    for (const QString& button : {b.cationsButton, b.partnerButton}) {
        // childAt() gives the topmost child at a point. The centre of each button lies within a
        // frame, so a frame raised above the button would be found instead and would also take its
        // clicks.
        QWidget* widget = control(form, button);
        QCOMPARE(form->childAt(widget->geometry().center()), widget);
    }
    QVERIFY(s.catcher.messages.isEmpty());
}

void BuilderTest::cationGroups_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("height");

    // Prefix C names the pictures with charge, F those without. The options alternate between the
    // two.
    const char* prefixes[] = {"C", "F", "C", "F", "C", "F"};
    // Heights after the cation button is pressed, one pair for each group. They follow the number
    // of rows: 5415 twips for seven, 4815 for six, 7935 for ten.
    const int heights[] = {5415, 5415, 4815, 4815, 7935, 7935};
    for (const char* window : {"Form3", "Form2"}) {
        for (int group = 0; group < 6; ++group) {
            QTest::newRow(qPrintable(QStringLiteral("%1 Option3(%2)").arg(window).arg(group)))
                << window << group << prefixes[group] << heights[group];
        }
    }
}

// Takes each of the six options through its two steps. Option3(2), for example, first leaves
// positions 1 to 7 listed; the button then lists 8 to 13 and shrinks the frame to 4815 twips.
void BuilderTest::cationGroups()
{
    QFETCH(QString, window);
    QFETCH(int, group);
    QFETCH(QString, prefix);
    QFETCH(int, height);

    Session s;
    ChildForm* form = s.open(builder(window));
    QVERIFY(form);
    const Catalogue& tables = s.catalogue();

    // For group 0 this presses the option that is checked already, and the button must still list
    // the group and set its height.
    press(form, member("Option3", group));
    // The option only prepares the next "Cations".
    QCOMPARE(listedCations(form), codes(tables.CationCode, 1, 7));
    QCOMPARE(wrongPicture(s, form, "Picture2", "C", 7), QString());

    press(form, builder(window).cationsButton);
    QCOMPARE(listedCations(form), codes(tables.CationCode, groupFirst[group], groupRows[group]));
    QCOMPARE(wrongPicture(s, form, "Picture2", prefix, groupRows[group]), QString());
    // The height matters beyond looks: listed() marks rows that the frame cuts off, so group C
    // passes only if the frame has grown for its ten rows.
    QCOMPARE(heightTwips(form, "Frame1"), height);
    QVERIFY(chosen(form, "Option1(0)"));
    QVERIFY(s.catcher.messages.isEmpty());
}

// Anions and radicals share the one table AnionCode. Form3 lists positions 1 to 5, Form2 lists 6
// to 12 for group D and 13 to 19 for group E.
void BuilderTest::partnerGroups_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("height");

    QTest::newRow("Form3 A. Charge") << "Form3"
                                     << "Option4(1)"
                                     << "C" << 1 << 4095;
    QTest::newRow("Form3 A. No Charge") << "Form3"
                                        << "Option4(0)"
                                        << "F" << 1 << 4095;
    // The same group is listed at opening, yet the expected height is 5415 and not the 5535 of the
    // opening.
    QTest::newRow("Form2 Group D - charge") << "Form2"
                                            << "Option4(0)"
                                            << "C" << 6 << 5415;
    QTest::newRow("Form2 Group D - no charge") << "Form2"
                                               << "Option4(1)"
                                               << "F" << 6 << 5415;
    QTest::newRow("Form2 Group E - charge") << "Form2"
                                            << "Option4(2)"
                                            << "C" << 13 << 5415;
    QTest::newRow("Form2 Group E - no charge") << "Form2"
                                               << "Option4(3)"
                                               << "F" << 13 << 5415;
}

void BuilderTest::partnerGroups()
{
    QFETCH(QString, window);
    QFETCH(QString, option);
    QFETCH(QString, prefix);
    QFETCH(int, first);
    QFETCH(int, height);
    const Builder& b = builder(window);

    Session s;
    ChildForm* form = s.open(b);
    QVERIFY(form);
    const Catalogue& tables = s.catalogue();

    // Choosing the option must leave both the codes and the pictures of the old list in place
    // until the button is pressed.
    press(form, option);
    // The option only prepares the next press of the list's button.
    QCOMPARE(listedPartners(form), codes(tables.AnionCode, b.partnerFirst, b.partnerRows));
    QCOMPARE(wrongPicture(s, form, "Picture3", "C", b.partnerRows), QString());

    // Pressed twice, the button lists the same rows again.
    for (int pressing = 1; pressing <= 2; ++pressing) {
        // The second press finds the list already as wanted. Rows, pictures and height must come
        // out the same, so nothing may add up from one press to the next.
        press(form, b.partnerButton);
        QCOMPARE(listedPartners(form), codes(tables.AnionCode, first, b.partnerRows));
        QCOMPARE(wrongPicture(s, form, "Picture3", prefix, b.partnerRows), QString());
        QCOMPARE(heightTwips(form, "Frame2"), height);
    }
    QVERIFY(s.catcher.messages.isEmpty());
}

// Pressing the cation button puts both selections back to row 0. The compound disappears only if
// one of them really moves, so the rows vary which selection is away from 0.
void BuilderTest::cationsReset_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("listedGroup"); // listed before the compound is shown
    QTest::addColumn<int>("cationRow");
    QTest::addColumn<int>("partnerRow");
    QTest::addColumn<int>("nextGroup");
    QTest::addColumn<bool>("stillShown");

    for (const char* window : {"Form3", "Form2"}) {
        const QString w = QString::fromLatin1(window);
        // Both selections already stand at row 0. Nothing moves, and the compound of the old group
        // stays visible although another group is listed.
        QTest::newRow(qPrintable(w + " rows 0 and 0 keep the compound shown"))
            << w << 0 << 0 << 0 << 2 << true;
        // Row 9 exists only in group C, where it is position 14 + 9 = 23. Going back to group A
        // also hides that row, so a selection kept there would point at a row no longer shown.
        QTest::newRow(qPrintable(w + " group C row 9 back to group A"))
            << w << 4 << 9 << 2 << 0 << false;
        QTest::newRow(qPrintable(w + " only the partner row changes"))
            << w << 0 << 0 << 3 << 4 << false;
        QTest::newRow(qPrintable(w + " only the cation row changes"))
            << w << 2 << 5 << 0 << 2 << false;
    }
}

void BuilderTest::cationsReset()
{
    QFETCH(QString, window);
    QFETCH(int, listedGroup);
    QFETCH(int, cationRow);
    QFETCH(int, partnerRow);
    QFETCH(int, nextGroup);
    QFETCH(bool, stillShown);
    const Builder& b = builder(window);

    Session s;
    ChildForm* form = s.open(b);
    QVERIFY(form);
    const Catalogue& tables = s.catalogue();
    // Group 0 is listed from the opening, so its button need not be pressed first.
    if (listedGroup != 0) {
        press(form, member("Option3", listedGroup));
        press(form, b.cationsButton);
    }
    press(form, member("Option1", cationRow));
    press(form, member("Option2", partnerRow));
    press(form, "Command2");
    QVERIFY(compoundShown(form));
    // A copy on purpose: the table behind the reference would show a later key and the comparison
    // below could not fail.
    const QString key = tables.CompoundKey;
    const QString name = control<QLabel>(form, "Label1")->text();
    const QImage picture = control<PictureBox>(form, "Picture1")->pixmap().toImage();

    press(form, member("Option3", nextGroup));
    press(form, b.cationsButton);

    QVERIFY(chosen(form, "Option1(0)"));
    QVERIFY(chosen(form, "Option2(0)"));
    // Picture and name are compared separately, so that a compound only half hidden is noticed.
    QCOMPARE(control<PictureBox>(form, "Picture1")->isVisible(), stillShown);
    QCOMPARE(control<QLabel>(form, "Label1")->isVisible(), stillShown);
    if (stillShown) {
        // The compound of the earlier list stays as it was shown.
        QCOMPARE(control<QLabel>(form, "Label1")->text(), name);
        QCOMPARE(control<PictureBox>(form, "Picture1")->pixmap().toImage(), picture);
        QCOMPARE(tables.CompoundKey, key);
    }
    QCOMPARE(listedCations(form),
             codes(tables.CationCode, groupFirst[nextGroup], groupRows[nextGroup]));

    // Both selections are back at row 0.
    press(form, "Command2");
    // Shows the compound again to read the selections back as a key. With group C listed next on
    // Form3 it must be CationCode[14] followed by AnionCode[1], which proves that both rows went
    // back and that the new list is in use.
    QCOMPARE(tables.CompoundKey,
             tables.CationCode[groupFirst[nextGroup]] + tables.AnionCode[b.partnerFirst]);
    QVERIFY(s.catcher.messages.isEmpty());
}

// The partner button, unlike the cation button, keeps the chosen row. The builders then differ:
// Form3 hides the compound that was shown, Form2 leaves it visible.
void BuilderTest::partnerButtonKeepsRow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("stillShown");

    QTest::newRow("Form3 A. No Charge keeps anion row 3, hides the compound")
        << "Form3" << 3 << "Option4(0)"
        << "F" << 1 << false;
    // The option is the one checked at opening, so the list does not change at all, and still the
    // compound is hidden on Form3.
    QTest::newRow("Form3 A. Charge again keeps anion row 4, hides the compound")
        << "Form3" << 4 << "Option4(1)"
        << "C" << 1 << false;
    QTest::newRow("Form2 Group E - no charge keeps radical row 3 and the compound")
        << "Form2" << 3 << "Option4(3)"
        << "F" << 13 << true;
    QTest::newRow("Form2 Group D - charge again keeps radical row 6 and the compound")
        << "Form2" << 6 << "Option4(0)"
        << "C" << 6 << true;
}

// Shows a compound, lists a partner group, and looks at what is left of the earlier state. The
// compound is then shown once more, to prove that the kept row is read from the new list.
void BuilderTest::partnerButtonKeepsRow()
{
    QFETCH(QString, window);
    QFETCH(int, row);
    QFETCH(QString, option);
    QFETCH(QString, prefix);
    QFETCH(int, first);
    QFETCH(bool, stillShown);
    const Builder& b = builder(window);

    Session s;
    ChildForm* form = s.open(b);
    QVERIFY(form);
    const Catalogue& tables = s.catalogue();
    press(form, member("Option2", row));
    press(form, "Command2");
    const QString name = control<QLabel>(form, "Label1")->text();

    press(form, option);
    press(form, b.partnerButton);

    QVERIFY(chosen(form, member("Option2", row)));
    QCOMPARE(compoundShown(form), stillShown);
    // Where the compound stays, its name must still be the one for the ion listed before, not one
    // for the ion that now stands in the row.
    if (stillShown)
        QCOMPARE(control<QLabel>(form, "Label1")->text(), name);
    QCOMPARE(listedPartners(form), codes(tables.AnionCode, first, b.partnerRows));
    QCOMPARE(wrongPicture(s, form, "Picture3", prefix, b.partnerRows), QString());

    // The kept row now names the ion listed there.
    press(form, "Command2");
    // No cation option was pressed, so the cation is position 1. The partner is the first position
    // of the new group plus the kept row: group E with row 3 gives 13 + 3 = 16.
    QCOMPARE(tables.CompoundKey, tables.CationCode[1] + tables.AnionCode[first + row]);
    QVERIFY(s.catcher.messages.isEmpty());
}

// The expected positions are the first position of the listed group plus the chosen row. A group
// counts as listed only after its button was pressed.
void BuilderTest::showCompound_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("steps"); // buttons and options pressed in turn
    QTest::addColumn<int>("cationPosition");
    QTest::addColumn<int>("partnerPosition");

    QTest::newRow("Form3 first rows right after opening") << "Form3" << QStringList() << 1 << 1;
    QTest::newRow("Form2 first rows right after opening") << "Form2" << QStringList() << 1 << 6;
    // Group B starts at 8, so row 5 is position 13; anion row 2 is 1 + 2 = 3.
    QTest::newRow("Form3 group B row 5 with anion row 2")
        << "Form3" << QStringList{"Option3(2)", "Command15", "Option1(5)", "Option2(2)"} << 13 << 3;
    // Group B is chosen but never listed, so row 2 still counts from group A: 1 + 2 = 3, not 10.
    QTest::newRow("Form3 group option without Cations uses the group A row")
        << "Form3" << QStringList{"Option3(3)", "Option1(2)"} << 3 << 1;
    // The option without charge changes the pictures in the lists, not the codes: row 3 of group C
    // is 14 + 3 = 17 and anion row 1 is position 2, the same as with charge.
    QTest::newRow("Form3 forms without charge give the same compound")
        << "Form3" << QStringList{"Option3(5)", "Command15",  "Option4(0)",
                                  "Command16",  "Option1(3)", "Option2(1)"}
        << 17 << 2;
    // The last rows of the last groups, 14 + 9 = 23 and 13 + 6 = 19, so the upper end of both
    // tables is reached.
    QTest::newRow("Form2 group C row 9 with group E radical row 6")
        << "Form2" << QStringList{"Option3(4)", "Command1",   "Option4(2)",
                                  "Command3",   "Option1(9)", "Option2(6)"}
        << 23 << 19;
    // Group E is chosen but not listed, so radical row 4 counts from group D: 6 + 4 = 10.
    QTest::newRow("Form2 radical option without Radicals uses the group D row")
        << "Form2" << QStringList{"Option4(3)", "Option1(1)", "Option2(4)"} << 2 << 10;
}

// Presses the steps in order, then shows the compound and checks key, picture and name against the
// tables.
void BuilderTest::showCompound()
{
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QFETCH(int, cationPosition);
    QFETCH(int, partnerPosition);

    Session s;
    ChildForm* form = s.open(builder(window));
    QVERIFY(form);
    for (const QString& step : steps)
        press(form, step);
    press(form, "Command2");

    const Catalogue& tables = s.catalogue();
    // The key is the cation's code followed directly by the partner's, in that order and with
    // nothing between. It names both the product record and the formula picture, which has the
    // prefix F whichever list is shown.
    const QString key = tables.CationCode[cationPosition] + tables.AnionCode[partnerPosition];
    QCOMPARE(tables.CompoundKey, key);
    QVERIFY(compoundShown(form));
    QVERIFY(showsPicture(control<PictureBox>(form, "Picture1"), tables.StorePicturePath("F", key)));
    // The lookup gives no value for an unknown key. The check makes sure that a real name exists
    // before it is compared, and its message is the key.
    const std::optional<QString> name = tables.FindProductName(key);
    QVERIFY2(name && !name->isEmpty(), qPrintable(key));
    QCOMPARE(control<QLabel>(form, "Label1")->text(), *name);
    QVERIFY(s.catcher.messages.isEmpty());
}

void BuilderTest::keyWithoutRecordKeepsName_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("Form3") << "Form3";
    QTest::newRow("Form2") << "Form2";
}

// Removes one product record and shows its compound before and after one that has a name. The
// picture must follow the key each time, while the name label keeps the last name found.
void BuilderTest::keyWithoutRecordKeepsName()
{
    QFETCH(QString, window);
    const Builder& b = builder(window);

    Session s;
    const Catalogue& tables = s.catalogue();
    // The two compounds differ in the cation alone, rows 0 and 1, so a single option switches
    // between them.
    const QString missing = tables.CationCode[1] + tables.AnionCode[b.partnerFirst];
    const QString found = tables.CationCode[2] + tables.AnionCode[b.partnerFirst];
    // The products without the record of the first rows' compound; the builder reads
    // them afresh when it opens.
    QByteArrayList records = s.folder.read("productsA.dat").split('\n');
    const qsizetype before = records.size();
    // The comma after the key keeps a longer key with the same beginning from matching.
    records.removeIf(
        [&](const QByteArray& record) { return record.startsWith(missing.toLatin1() + ','); });
    // Exactly one record must go. If none matched, the name would still be found, and the test
    // would not reach the case it is about.
    QCOMPARE(records.size(), before - 1);
    // Splitting and joining at the line feed leaves any carriage return with its record, so the
    // other records are written back unchanged. This has to happen before the builder opens.
    s.folder.write("productsA.dat", records.join('\n'));

    ChildForm* form = s.open(b);
    QVERIFY(form);
    auto* picture = control<PictureBox>(form, "Picture1");
    auto* name = control<QLabel>(form, "Label1");

    // Found nowhere before any name was shown: the name label shows nothing yet.
    press(form, "Command2");
    QCOMPARE(tables.CompoundKey, missing);
    QVERIFY(compoundShown(form));
    QVERIFY(showsPicture(picture, tables.StorePicturePath("F", missing)));
    QCOMPARE(name->text(), QString());

    press(form, "Option1(1)");
    press(form, "Command2");
    // The label is checked for text as well, because value_or() would let an empty label pass if
    // the second key were not found either.
    QCOMPARE(name->text(), tables.FindProductName(found).value_or(QString()));
    QVERIFY(!name->text().isEmpty());

    // The new formula shows beside the name found before.
    press(form, "Option1(0)");
    press(form, "Command2");
    QCOMPARE(tables.CompoundKey, missing);
    QVERIFY(compoundShown(form));
    QVERIFY(showsPicture(picture, tables.StorePicturePath("F", missing)));
    // The key is the missing one again, but the name is still that of the second compound.
    QCOMPARE(name->text(), tables.FindProductName(found).value_or(QString()));
    QVERIFY(s.catcher.messages.isEmpty());
}

void BuilderTest::missingData_data()
{
    // Each row takes away or changes one file at a chosen point. Rows with steps must open
    // normally and fail only at the last press; rows without steps must fail while the window
    // opens.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("file"); // {A n}, {B n}: the codes at position n
    // Null: the file is removed once the program has started. Otherwise the file has
    // this content from the start.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("steps"); // empty: the opening fails
    QTest::addColumn<QString>("failing");   // the file the error names

    const QByteArray removed;
    // The first cation row. The row below uses B5, the last anion row, so that both ends of what
    // Form3 loads at opening are tried.
    QTest::newRow("Form3 cation picture, at opening")
        << "Form3"
        << "Store/C{A1}.bmp" << removed << QStringList() << "Store/C{A1}.bmp";
    QTest::newRow("Form3 anion picture, at opening")
        << "Form3"
        << "Store/C{B5}.bmp" << removed << QStringList() << "Store/C{B5}.bmp";
    QTest::newRow("Form3 code file, at opening")
        << "Form3"
        << "elementsB.txt" << removed << QStringList() << "elementsB.txt";
    // Position 8 is the first row of group B. Its picture without charge is needed only when that
    // group is listed, so the window still opens.
    QTest::newRow("Form3 cation picture without charge, at Cations")
        << "Form3"
        << "Store/F{A8}.bmp" << removed << QStringList{"Option3(3)", "Command15"}
        << "Store/F{A8}.bmp";
    QTest::newRow("Form3 anion picture without charge, at Anions")
        << "Form3"
        << "Store/F{B2}.bmp" << removed << QStringList{"Option4(0)", "Command16"}
        << "Store/F{B2}.bmp";
    QTest::newRow("Form3 formula picture, at Show Compound")
        << "Form3"
        << "Store/F{A1}{B1}.bmp" << removed << QStringList{"Command2"} << "Store/F{A1}{B1}.bmp";
    // Position 12 is the last row of group D, 6 + 6.
    QTest::newRow("Form2 radical picture, at opening")
        << "Form2"
        << "Store/C{B12}.bmp" << removed << QStringList() << "Store/C{B12}.bmp";
    QTest::newRow("Form2 products file, at opening")
        << "Form2"
        << "productsA.dat" << removed << QStringList() << "productsA.dat";
    // The five codes fill positions 1 to 5, and Form2 lists from position 6 on. Those codes are
    // empty, so the first picture asked for is the prefix alone, Store/C.bmp.
    QTest::newRow("Form2 code file without radicals: rows name no picture")
        << "Form2"
        << "elementsB.txt" << QByteArray("51\r\n52\r\n53\r\n54\r\n55\r\n") << QStringList()
        << "Store/C.bmp";
    // Position 19 is the last row of group E, 13 + 6.
    QTest::newRow("Form2 group E picture without charge, at Radicals")
        << "Form2"
        << "Store/F{B19}.bmp" << removed << QStringList{"Option4(3)", "Command3"}
        << "Store/F{B19}.bmp";
    QTest::newRow("Form2 formula picture, at Show Compound")
        << "Form2"
        << "Store/F{A1}{B6}.bmp" << removed << QStringList{"Command2"} << "Store/F{A1}{B6}.bmp";
}

// Checks that a failed read ends the program in an orderly way: one message, end status 1 and an
// error that names the file.
void BuilderTest::missingData()
{
    QFETCH(QString, window);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, steps);
    QFETCH(QString, failing);

    // Runs on the folder before the program starts. It writes only when the row has content; a
    // null array means the file is removed further down.
    Session s([&](const InstallFolder& folder) {
        if (!content.isNull())
            folder.write(file, content);
    });
    QVERIFY(s.started());
    // The placeholders can be filled in only now, since the codes come from the tables of the
    // started program. A file to be removed therefore stays until after the start.
    const QString path = expand(file, s.catalogue());
    const QString failingPath = expand(failing, s.catalogue());
    if (content.isNull())
        s.folder.remove(path);

    ChildForm* form = s.open(builder(window));
    // A window whose opening failed must not be left behind, so there is no form to find.
    if (steps.isEmpty()) {
        QVERIFY(!form);
    } else {
        QVERIFY(form);
        // Rules out that the opening failed already, which would otherwise pass for the failure
        // expected from the steps.
        QVERIFY(!s.catcher.runtimeError);
        for (const QString& step : steps)
            press(form, step);
    }
    QVERIFY(s.catcher.runtimeError);
    // The error holds the full path, of which the row knows only the part inside the install
    // folder.
    QVERIFY2(s.catcher.runtimeError->file().endsWith(failingPath),
             qPrintable(s.catcher.runtimeError->message()));
    QCOMPARE(s.catcher.endStatus, std::optional<int>(1));
    QCOMPARE(s.catcher.messages.size(), 1);
}

// Follows the codes that clicks on radical pictures write on the form of Form2. It checks the list
// of lines and what reaches the screen, because a list that changes without a repaint being asked
// for would go unnoticed otherwise.
void BuilderTest::writingSurface()
{
    Session s;
    auto* form = qobject_cast<CationRadicalForm*>(s.open(builder("Form2")));
    QVERIFY(form);
    const Catalogue& tables = s.catalogue();
    const auto click = [form](int row) {
        QTest::mouseClick(control<PictureBox>(form, member("Picture3", row)), Qt::LeftButton);
    };
    // Group D is listed throughout, so picture row 0 stands for position 6 of the table.
    const auto code = [&tables](int row) {
        return tables.AnionCode[6 + row];
    };

    // Clicked out of order, so that lines sorted by row would not pass.
    click(0);
    click(4);
    click(2);
    QCOMPARE(form->writtenLines(), QStringList({code(0), code(4), code(2)}));
    // The repaint comes through the event loop, so the count is tried until it fits.
    QTRY_COMPARE(inkedLines(form), 3);
    // A click writes and does nothing else: the row is not chosen.
    QVERIFY(chosen(form, "Option2(0)"));
    QVERIFY(!compoundShown(form));

    // The lines are drawn again after another window has covered them.
    s.activate("frmWelcome");
    // Nothing is written between the two changes of window, so the three lines must come from the
    // form's own repaint.
    s.activate("Form2");
    QVERIFY(s.isActive("Form2"));
    QTRY_COMPARE(inkedLines(form), 3);

    press(form, "Command2");
    QVERIFY(form->writtenLines().isEmpty());
    QTRY_COMPARE(inkedLines(form), 0);
    // The key has the radical of row 0 although pictures 0, 4 and 2 were clicked: writing never
    // moved the selection.
    QCOMPARE(tables.CompoundKey, tables.CationCode[1] + code(0));

    // Writing starts again at the top-left corner.
    click(6);
    // One line only: the three from before must not come back with the new one.
    QCOMPARE(form->writtenLines(), QStringList{code(6)});
    QTRY_COMPARE(inkedLines(form), 1);
    // Writing leaves a compound that is already shown in place.
    QVERIFY(compoundShown(form));

    // "Radicals" leaves the lines; "Cations" clears them.
    click(1);
    press(form, "Command3");
    QCOMPARE(form->writtenLines(), QStringList({code(6), code(1)}));
    // The two list buttons differ here as they do with the selections: the partner button keeps
    // what is there, the cation button starts afresh.
    press(form, "Command1");
    QVERIFY(form->writtenLines().isEmpty());
    QTRY_COMPARE(inkedLines(form), 0);
    QVERIFY(s.catcher.messages.isEmpty());
}

// Plays raw mouse events instead of calling click(), since the rule to check is which sequence of
// them counts as a click.
void BuilderTest::pictureClicks_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("events"); // as the mouse delivers them to the picture
    QTest::addColumn<int>("clicks");

    const int left = Qt::LeftButton;
    const int right = Qt::RightButton;
    const QStringList click{"press", "release"};
    // Qt delivers the second press of a double-click as an event of its own kind, followed by a
    // second release. That release must not be taken for the end of another click.
    const QStringList doubleClick{"press", "release", "double", "release"};
    QTest::newRow("left click") << left << click << 1;
    QTest::newRow("double-click counts once") << left << doubleClick << 1;
    QTest::newRow("two clicks") << left << click + click << 2;
    QTest::newRow("right click is no click") << right << click << 0;
    QTest::newRow("right double-click") << right << doubleClick << 0;
    // The button goes down on the picture but comes up outside it, which takes the click back.
    QTest::newRow("released off the picture") << left << QStringList{"press", "release away"} << 0;
    QTest::newRow("pressed, not released") << left << QStringList{"press"} << 0;
}

// A click on a radical picture is a left press and release on that picture.
void BuilderTest::pictureClicks()
{
    QFETCH(int, button);
    QFETCH(QStringList, events);
    QFETCH(int, clicks);
    Session s;
    auto* form = qobject_cast<CationRadicalForm*>(s.open(builder("Form2")));
    QVERIFY(form);
    auto* picture = control<PictureBox>(form, "Picture3(2)");
    const QPoint inside = picture->rect().center();
    // Twenty pixels beyond the lower right corner, so clearly outside the picture while the event
    // is still sent to it.
    const QPoint away = picture->rect().bottomRight() + QPoint(20, 20);
    const auto pressed = Qt::MouseButton(button);
    for (const QString& event : events) {
        // Names other than "press" and "double" are releases, and only the exact name "release"
        // falls inside the picture.
        if (event == "press")
            QTest::mousePress(picture, pressed, {}, inside);
        else if (event == "double")
            QTest::mouseDClick(picture, pressed, {}, inside);
        else
            QTest::mouseRelease(picture, pressed, {}, event == "release" ? inside : away);
    }
    // The list repeats the code once for each expected click and is empty for 0. Row 2 of group D
    // is position 8.
    QCOMPARE(form->writtenLines(), QStringList(clicks, s.catalogue().AnionCode[6 + 2]));
}

// Closing from the frame is tried for Form3 alone, because Form2 has no close button there.
void BuilderTest::reopeningStartsAfresh_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("partnerOption");
    QTest::addColumn<bool>("fromFrame");

    QTest::newRow("Form3 Exit") << "Form3"
                                << "Option4(0)" << false;
    QTest::newRow("Form3 closed from its frame") << "Form3"
                                                 << "Option4(0)" << true;
    QTest::newRow("Form2 Exit") << "Form2"
                                << "Option4(3)" << false;
}

// Changes as much as it can, closes the window and opens it again. The new window must look
// exactly like a first opening.
void BuilderTest::reopeningStartsAfresh()
{
    QFETCH(QString, window);
    QFETCH(QString, partnerOption);
    QFETCH(bool, fromFrame);
    const Builder& b = builder(window);

    Session s;
    ChildForm* form = s.open(b);
    QVERIFY(form);
    // Moves both groups and both rows away from their opening state and shows a compound. Anything
    // remembered in the program's shared tables and not in the window would show up after
    // reopening.
    for (const QString& step :
         {QStringLiteral("Option3(4)"), b.cationsButton, QStringLiteral("Option1(9)"),
          partnerOption, b.partnerButton, QStringLiteral("Option2(3)"), QStringLiteral("Command2")})
        press(form, step);
    QVERIFY(compoundShown(form));

    if (fromFrame)
        form->parentWidget()->close();
    else
        s.choose(b.exit);
    // The window disappears only once the event loop has run, so this waits before the menu is
    // checked and the window opened again.
    QTRY_VERIFY(!s.form(window));
    // The opener is a command of the main menu, so the bar has to carry that menu again before
    // open() can work.
    QCOMPARE(s.main()->menuBar()->actions(), s.main()->mainMenuCommands());

    verifyOpenState(s, s.open(b), b);
    QVERIFY(s.catcher.messages.isEmpty());
}

void BuilderTest::menus_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("Form3 and Form9") << "Form3";
    QTest::newRow("Form2 and Form10") << "Form2";
}

// Follows the menu bar through opening, help, closing the directions and leaving the builder. The
// bar belongs to whichever child window is active, so each step changes which commands can be
// chosen.
void BuilderTest::menus()
{
    QFETCH(QString, window);
    const Builder& b = builder(window);
    const QStringList builderMenu{b.help + QStringLiteral(" Help"),
                                  b.exit + QStringLiteral(" Exit")};

    Session s;
    QVERIFY(s.open(b));
    QCOMPARE(namesOf(s.main()->menuBar()->actions()), builderMenu);

    s.choose(b.help);
    QVERIFY(s.form(b.directions));
    QCOMPARE(namesOf(s.main()->menuBar()->actions()),
             QStringList{b.directionsExit + QStringLiteral(" Exit")});

    // For Form2 this is the very name that opened the directions. It closes them now because the
    // bar shows the menu of the directions window.
    s.choose(b.directionsExit);
    QTRY_VERIFY(!s.form(b.directions));
    QVERIFY(s.form(window));
    // Closing the directions brings back the builder that opened them, with its menu.
    QVERIFY(s.isActive(window));
    QCOMPARE(namesOf(s.main()->menuBar()->actions()), builderMenu);

    s.choose(b.exit);
    QTRY_VERIFY(!s.form(window));
    // Waits once more, as the window may be gone a moment before the bar is filled again.
    QTRY_COMPARE(s.main()->menuBar()->actions(), s.main()->mainMenuCommands());
}

// The window column holds the builder that opens the directions, while the row is named after the
// directions window itself.
void BuilderTest::directions_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("text");

    QTest::newRow("Form9") << "Form3"
                           << "Label3" << form9Text;
    QTest::newRow("Form10") << "Form2"
                            << "Label2" << form10Text;
}

// Opens the directions twice and then closes the builder beneath them. The first part looks at the
// window's fixed properties, the second at what must not pile up or vanish.
void BuilderTest::directions()
{
    QFETCH(QString, window);
    QFETCH(QString, heading);
    QFETCH(QString, text);
    const Builder& b = builder(window);

    Session s;
    ChildForm* form = s.open(b);
    QVERIFY(form);
    s.choose(b.help);
    ChildForm* directions = s.form(b.directions);
    QVERIFY(directions);
    QCOMPARE(directions->windowTitle(), QStringLiteral("Directions"));
    QCOMPARE(directions->frame(), ChildForm::Frame::NoControlBox);
    QCOMPARE(directions->opening(), ChildForm::Opening::Normal);
    QCOMPARE(directions->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(control<QLabel>(directions, heading)->text(), QStringLiteral("Directions"));
    auto* label = control<QLabel>(directions, "Label1");
    QCOMPARE(label->text(), text);
    QVERIFY(label->wordWrap());

    // Closed and opened again, it shows each item once.
    s.choose(b.directionsExit);
    QTRY_VERIFY(!s.form(b.directions));
    s.choose(b.help);
    // The window found is a new one: the pointers taken before the closing are stale and must not
    // be used here.
    QTRY_VERIFY(s.form(b.directions));
    QCOMPARE(control<QLabel>(s.form(b.directions), "Label1")->text(), text);

    // The builder closed first leaves its directions open.
    s.activate(window);
    s.choose(b.exit);
    QTRY_VERIFY(!s.form(window));
    // The directions do not belong to their builder, so its end must not take them along.
    QVERIFY(s.form(b.directions));
    QVERIFY(s.catcher.messages.isEmpty());
}

// The boxes and verdict added where the data can mark typed answers.
const QStringList answerControls{"txtFormulaLabel", "txtFormula", "txtNameLabel",
                                 "txtName",         "lblVerdict", "cmdHow"};

void BuilderTest::answerBoxes_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("Form3") << "Form3";
    QTest::newRow("Form2") << "Form2";
}

// Compares a builder with marking data against one without. The plain window serves as the
// measure: its tab order must come back unchanged in front of the new boxes.
void BuilderTest::answerBoxes()
{
    QFETCH(QString, window);
    const Builder& b = builder(window);

    // Without marking data the window is the one of its design: no box, no verdict.
    Session old([](const InstallFolder& folder) { test::writeIonsWithoutMarking(folder); });
    ChildForm* plain = old.open(b);
    QVERIFY(plain);
    // Uses findChild and not control(), because absence is expected here and control() would end
    // the program.
    for (const QString& name : answerControls)
        QVERIFY2(!plain->findChild<QWidget*>(name), qPrintable(name));
    QVERIFY(!plain->findChild<QLineEdit*>());
    press(plain, "Command2");
    QVERIFY(compoundShown(plain));
    // Kept as a list of names, so it can be compared with a window of another Session.
    const QStringList designOrder = test::tabOrder(plain);

    Session s;
    ChildForm* form = s.open(b);
    QVERIFY(form);
    for (const char* name : {"txtFormula", "txtName"}) {
        auto* box = control<QLineEdit>(form, name);
        // The limit must be the marker's own, so that a box never takes more than can be marked.
        QCOMPARE(box->maxLength(), int(marking::Marker::MaxAnswerLength));
        QVERIFY(box->text().isEmpty());
        QVERIFY(box->isVisible());
        // The label names the box for screen readers.
        auto* label = control<QLabel>(form, QString::fromLatin1(name) + "Label");
        QCOMPARE(label->buddy(), box);
        QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name),
                 label->text());
        QVERIFY(label->isVisible());
    }
    QCOMPARE(control<QLabel>(form, "txtFormulaLabel")->text(), QStringLiteral("Formula:"));
    QCOMPARE(control<QLabel>(form, "txtNameLabel")->text(), QStringLiteral("Name:"));
    auto* verdict = control<QLabel>(form, "lblVerdict");
    QVERIFY(verdict->text().isEmpty());
    QVERIFY(verdict->wordWrap());
    QCOMPARE(verdict->textFormat(), Qt::PlainText);

    // The controls of the design keep their order; the boxes come after them.
    const QStringList boxes{"txtFormula", "txtName"};
    // "How?" is not in this list: it is hidden until there is a verdict to explain.
    QCOMPARE(test::tabOrder(form), designOrder + boxes);

    // In free space: clear of every control of the design, the cation list at its
    // longest (group C), and inside the window.
    press(form, "Option3(4)");
    press(form, b.cationsButton);
    QCOMPARE(heightTwips(form, "Frame1"), 7935);
    for (const QString& name : answerControls) {
        const QRect place = control(form, name)->geometry();
        QVERIFY2(form->rect().contains(place), qPrintable(name));
        // The answer controls share the form's coordinates with its direct children only. Controls
        // inside a frame have coordinates of their own, and the frame's rectangle stands for them.
        // Hidden controls are compared too, since they may appear later.
        for (QWidget* other : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (answerControls.contains(other->objectName()))
                continue;
            QVERIFY2(!place.intersects(other->geometry()),
                     qPrintable(name + " over " + other->objectName()));
        }
    }
}

// The two flags tell whether each answer is right, and are looked at only for an answer that is
// not empty. Each row types at least one answer.
void BuilderTest::typedAnswers_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("formula"); // typed into txtFormula
    QTest::addColumn<QString>("name");    // typed into txtName
    QTest::addColumn<QString>("enterIn"); // empty: "Show Compound" pressed instead
    QTest::addColumn<int>("cationPosition");
    QTest::addColumn<int>("partnerPosition");
    QTest::addColumn<bool>("formulaRight");
    QTest::addColumn<bool>("nameRight");

    const QStringList opening;
    QTest::newRow("Form3 formula right, Show Compound") << "Form3" << opening << "LiF"
                                                        << ""
                                                        << "" << 1 << 1 << true << false;
    QTest::newRow("Form3 name right, Enter in the name box")
        << "Form3" << opening << ""
        << "lithium fluoride"
        << "txtName" << 1 << 1 << false << true;
    // Row 3 is position 4 and anion row 1 is position 2. Magnesium takes two chlorides, so "MgCl"
    // is wrong while the name is right, and the two answers must be judged apart from each other.
    QTest::newRow("Form3 both, charges not balanced, Enter in the formula box")
        << "Form3" << QStringList{"Option1(3)", "Option2(1)"} << "MgCl"
        << "magnesium chloride"
        << "txtFormula" << 4 << 2 << false << true;
    // Lists the anions without charge and takes row 2, position 3. The marking goes by the code,
    // so it does not matter which picture was shown.
    QTest::newRow("Form3 anions without charge mark the same ions")
        << "Form3" << QStringList{"Option4(0)", "Command16", "Option2(2)"} << "Li2O"
        << "lithium oxide"
        << "" << 1 << 3 << true << true;
    // Row 1 of group C is 14 + 1 = 15. The formula is right, but this metal needs its charge in
    // the name, iron(III).
    QTest::newRow("Form3 group C, Roman numeral missing")
        << "Form3" << QStringList{"Option3(4)", "Command15", "Option1(1)", "Option2(1)"} << "FeCl3"
        << "iron chloride"
        << "txtName" << 15 << 2 << true << false;
    // Row 4 is position 5 and the radical is the first one, position 6. The hydroxide taken twice
    // has to stand in brackets, Ca(OH)2.
    QTest::newRow("Form2 hydroxide taken twice without brackets")
        << "Form2" << QStringList{"Option1(4)"} << "CaOH2"
        << ""
        << "txtFormula" << 5 << 6 << false << false;
    // No radical row is pressed after group E is listed, so row 0 counts: position 13. Subscript
    // digits must be read like plain ones.
    QTest::newRow("Form2 group E with subscripts and British spelling")
        << "Form2" << QStringList{"Option4(2)", "Command3", "Option1(6)"}
        << QStringLiteral("Al\u2082(SO\u2084)\u2083") << "aluminium sulphate"
        << "" << 7 << 13 << true << true;
    // Group E is chosen but not listed, so row 3 is 6 + 3 = 9, the radical in "LiHCO3". The name
    // of a nitrate is therefore wrong.
    QTest::newRow("Form2 radical group chosen but not listed marks the listed radical")
        << "Form2" << QStringList{"Option4(3)", "Option2(3)"} << "LiHCO3"
        << "lithium nitrate"
        << "txtName" << 1 << 9 << true << false;
}

// Types the answers, shows the compound by button or by Enter, and checks three things: the
// compound appears as without answers, each verdict is shown with its sign, and a screen reader
// gets the same in words.
void BuilderTest::typedAnswers()
{
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QFETCH(QString, formula);
    QFETCH(QString, name);
    QFETCH(QString, enterIn);
    QFETCH(int, cationPosition);
    QFETCH(int, partnerPosition);
    QFETCH(bool, formulaRight);
    QFETCH(bool, nameRight);

    Session s;
    ChildForm* form = s.open(builder(window));
    QVERIFY(form);
    for (const QString& step : steps)
        press(form, step);
    auto* formulaBox = control<QLineEdit>(form, "txtFormula");
    auto* nameBox = control<QLineEdit>(form, "txtName");
    formulaBox->setText(formula);
    nameBox->setText(name);
    const Catalogue& tables = s.catalogue();
    const QString cation = tables.CationCode[cationPosition];
    const QString partner = tables.AnionCode[partnerPosition];
    // A second marker made from the same folder gives the expected wording. The flags of the row
    // guard the judgement itself, since a comparison of two markers alone could not tell whether
    // both are wrong.
    const auto marker = marking::Marker::fromInstallFolder(s.folder.path());
    // Each verdict shown with its sign, and told a screen reader with the sign in words.
    const auto right = [](const marking::Verdict& verdict) {
        return verdict.outcome == marking::Verdict::Outcome::Right;
    };
    const auto shownOf = [&](const marking::Verdict& verdict) {
        return (right(verdict) ? "✓ " : "✗ ") + verdict.text;
    };
    // The sign is not spoken. A right verdict is told as it stands, any other gets "Wrong: " in
    // front.
    const auto spokenOf = [&](const marking::Verdict& verdict) {
        return right(verdict) ? verdict.text : "Wrong: " + verdict.text;
    };
    if (enterIn == "txtFormula" && !formula.isEmpty()) {
        // Enter in the formula box marks the formula alone and goes on to the name box,
        // the compound not shown.
        form->activateWindow();
        formulaBox->setFocus();
        QTest::keyClick(formulaBox, Qt::Key_Return);
        const auto verdict = marker.mark(cation, partner, marking::AnswerKind::Formula, formula);
        QCOMPARE(control<QLabel>(form, "lblVerdict")->text(), shownOf(verdict));
        QVERIFY(!compoundShown(form));
        QTRY_COMPARE(QApplication::focusWidget(), nameBox);
        // The first Enter marked the formula and moved on, so the second has to come from the name
        // box. It shows the compound and marks whatever stands in both boxes. In the "CaOH2" row
        // the name box is empty, and the formula's verdict stands alone.
        enterIn = "txtName";
    }
    if (enterIn.isEmpty())
        press(form, "Command2");
    else
        QTest::keyClick(control(form, enterIn), Qt::Key_Return);

    // "Show Compound" did all it does without typed answers.
    QCOMPARE(tables.CompoundKey, cation + partner);
    QVERIFY(compoundShown(form));
    QCOMPARE(control<QLabel>(form, "Label1")->text(),
             tables.FindProductName(cation + partner).value_or(QString()));

    // Each answer typed is marked against the two chosen ions.
    QStringList verdicts;
    QStringList spoken;
    // Built in the order in which the verdicts are shown: formula first, then name.
    if (!formula.isEmpty()) {
        const auto verdict = marker.mark(cation, partner, marking::AnswerKind::Formula, formula);
        QCOMPARE(right(verdict), formulaRight);
        verdicts << shownOf(verdict);
        spoken << spokenOf(verdict);
    }
    if (!name.isEmpty()) {
        const auto verdict = marker.mark(cation, partner, marking::AnswerKind::Name, name);
        QCOMPARE(right(verdict), nameRight);
        verdicts << shownOf(verdict);
        spoken << spokenOf(verdict);
    }
    const QString shown = control<QLabel>(form, "lblVerdict")->text();
    QString said;
    // A single verdict stands without a heading. Two get "Formula: " and "Name: " in front, on a
    // line each when shown and in one run when spoken. As each row types something, the other
    // branch has two entries to read.
    if (verdicts.size() == 1) {
        QCOMPARE(shown, verdicts.first());
        said = spoken.first();
    } else {
        QCOMPARE(shown, "Formula: " + verdicts[0] + "\nName: " + verdicts[1]);
        said = "Formula: " + spoken[0] + " Name: " + spoken[1];
    }
    QVERIFY(!shown.isEmpty());
    // A screen reader is told the verdict first, then the compound.
    auto* notice = s.main()->QObject::findChild<QWidget*>("ionoraResult");
    QVERIFY(notice);
    // The verdict ends its own sentence, so only a blank follows it.
    QVERIFY(shown.endsWith(u'.'));
    QCOMPARE(control<QLabel>(form, "lblVerdict")->accessibleName(), said);
    // The spoken result joins the verdict, the compound's text and the name on the label, so it
    // also shows that the compound was announced and not just drawn.
    QCOMPARE(notice->accessibleName(), said + " " + tables.texts.compound(cation + partner) + ", " +
                                           control<QLabel>(form, "Label1")->text());
    // What was typed stays for another try.
    QCOMPARE(formulaBox->text(), formula);
    QCOMPARE(nameBox->text(), name);
    QVERIFY(s.catcher.messages.isEmpty());
}

void BuilderTest::nothingTyped_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("typed"); // in both boxes
    QTest::addColumn<QString>("enterIn");
    for (const char* window : {"Form3", "Form2"}) {
        const QString w = QString::fromLatin1(window);
        QTest::newRow(qPrintable(w + " empty, Show Compound")) << w << ""
                                                               << "";
        QTest::newRow(qPrintable(w + " empty, Enter")) << w << ""
                                                       << "txtName";
        // Blanks count as nothing typed. Enter in the formula box therefore shows the compound at
        // once and does not stop to mark the formula and move to the name box.
        QTest::newRow(qPrintable(w + " blanks only")) << w << "   "
                                                      << "txtFormula";
    }
}

// Nothing typed changes nothing: "Show Compound" shows the compound, and the verdict
// shown before stays as it was.
void BuilderTest::nothingTyped()
{
    QFETCH(QString, window);
    QFETCH(QString, typed);
    QFETCH(QString, enterIn);

    Session s;
    ChildForm* form = s.open(builder(window));
    QVERIFY(form);
    auto* verdict = control<QLabel>(form, "lblVerdict");
    auto* formulaBox = control<QLineEdit>(form, "txtFormula");
    auto* nameBox = control<QLineEdit>(form, "txtName");
    // Puts the same text into both boxes and then shows the compound in the way the row asks for.
    const auto showWith = [&](const QString& text) {
        formulaBox->setText(text);
        nameBox->setText(text);
        if (enterIn.isEmpty())
            press(form, "Command2");
        else
            QTest::keyClick(control(form, enterIn), Qt::Key_Return);
    };

    showWith(typed);
    QVERIFY(compoundShown(form));
    QVERIFY(verdict->text().isEmpty());

    // Sets up a verdict that the next call could wrongly wipe. Where Enter is pressed in the
    // formula box only the formula is marked, which is enough for that.
    showWith("LiX");
    const QString earlier = verdict->text();
    QVERIFY(!earlier.isEmpty());
    // setText() does not count as an edit by the user, so it does not clear the verdict the way
    // typing does. What is tested is the showing itself.
    showWith(typed);
    QCOMPARE(verdict->text(), earlier);
    QVERIFY(s.catcher.messages.isEmpty());
}

// What counts is whether the ions asked for may have changed. New rows, new groups and both list
// buttons clear the verdict, the buttons even when the same group is listed again. Pressing the
// row already chosen, opening the help and writing a radical do not.
void BuilderTest::verdictCleared_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("step"); // a control pressed, a picture clicked or a command
    QTest::addColumn<bool>("cleared");

    QTest::newRow("Form3 another cation") << "Form3"
                                          << "Option1(2)" << true;
    QTest::newRow("Form3 another anion") << "Form3"
                                         << "Option2(4)" << true;
    // The option alone clears the answers, although the list does not change until the button is
    // pressed.
    QTest::newRow("Form3 another cation group") << "Form3"
                                                << "Option3(2)" << true;
    QTest::newRow("Form3 anions without charge") << "Form3"
                                                 << "Option4(0)" << true;
    QTest::newRow("Form3 Cations") << "Form3"
                                   << "Command15" << true;
    QTest::newRow("Form3 Anions") << "Form3"
                                  << "Command16" << true;
    QTest::newRow("Form3 the chosen cation again") << "Form3"
                                                   << "Option1(0)" << false;
    QTest::newRow("Form3 Help") << "Form3"
                                << "xform9" << false;
    QTest::newRow("Form2 another cation") << "Form2"
                                          << "Option1(3)" << true;
    QTest::newRow("Form2 another radical") << "Form2"
                                           << "Option2(6)" << true;
    QTest::newRow("Form2 another cation group") << "Form2"
                                                << "Option3(5)" << true;
    QTest::newRow("Form2 another radical group") << "Form2"
                                                 << "Option4(2)" << true;
    QTest::newRow("Form2 Cations") << "Form2"
                                   << "Command1" << true;
    QTest::newRow("Form2 Radicals") << "Form2"
                                    << "Command3" << true;
    QTest::newRow("Form2 the chosen radical again") << "Form2"
                                                    << "Option2(0)" << false;
    QTest::newRow("Form2 a radical picture written") << "Form2"
                                                     << "Picture3(2)" << false;
}

// Leaves a verdict and two typed answers behind, takes one step, and looks whether all three were
// cleared or all three kept.
void BuilderTest::verdictCleared()
{
    QFETCH(QString, window);
    QFETCH(QString, step);
    QFETCH(bool, cleared);

    Session s;
    ChildForm* form = s.open(builder(window));
    QVERIFY(form);
    auto* verdict = control<QLabel>(form, "lblVerdict");
    // Typed by keys and marked by Enter first; the name is then set and the compound shown, so
    // that both answers are in the verdict.
    test::typeAndEnter(control<QLineEdit>(form, "txtFormula"), "LiCl");
    control<QLineEdit>(form, "txtName")->setText("lithium chlorite");
    press(form, "Command2");
    const QString shown = verdict->text();
    QVERIFY(!shown.isEmpty());

    // The step's first letters tell its kind: menu commands begin with x, radical pictures with
    // Picture, and the rest are buttons.
    if (step.startsWith('x'))
        s.choose(step);
    else if (step.startsWith("Picture"))
        QTest::mouseClick(control(form, step), Qt::LeftButton);
    else
        press(form, step);
    // Other ions take away the verdict and what was typed for the ones before.
    QCOMPARE(verdict->text(), cleared ? QString() : shown);
    QCOMPARE(control<QLineEdit>(form, "txtFormula")->text(),
             cleared ? QString() : QStringLiteral("LiCl"));
    QCOMPARE(control<QLineEdit>(form, "txtName")->text(),
             cleared ? QString() : QStringLiteral("lithium chlorite"));
}

void BuilderTest::answerLength_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::newRow("Form3 formula") << "Form3"
                                   << "txtFormula";
    QTest::newRow("Form3 name") << "Form3"
                                << "txtName";
    QTest::newRow("Form2 formula") << "Form2"
                                   << "txtFormula";
    QTest::newRow("Form2 name") << "Form2"
                                << "txtName";
}

// A box takes 200 characters, typed or pasted, and what it holds is marked at once.
void BuilderTest::answerLength()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    // Written out as a number and not taken from the marker, so that a change of the marker's
    // limit is noticed here.
    constexpr int cap = 200;

    Session s;
    ChildForm* form = s.open(builder(window));
    QVERIFY(form);
    auto* field = control<QLineEdit>(form, box);
    // 220 keystrokes, of which the last 20 must have no effect.
    QTest::keyClicks(field, QString(cap + 20, 'N'));
    QCOMPARE(field->text(), QString(cap, 'N'));

    field->clear();
    // Pasting reaches the box as one long piece and not key by key, so the limit has to hold there
    // on its own.
    QGuiApplication::clipboard()->setText(test::megabyteOfText());
    field->paste();
    QCOMPARE(field->text().size(), cap);
    QTest::keyClick(field, Qt::Key_Return);
    // Enter in the formula box marks the formula alone; in the name box it shows the
    // compound as well.
    QCOMPARE(compoundShown(form), box == "txtName");
    QVERIFY(!control<QLabel>(form, "lblVerdict")->text().isEmpty());
}

// A verdict is told by its sign and its colour, each of enough contrast; beside one
// that is not right, "How?" comes after the boxes and shows the steps; an edit takes
// the verdict away.
void BuilderTest::verdictSignsAndHow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("wrong");
    QTest::addColumn<QStringList>("presses"); // before the answers are typed
    // Takes plain character strings, so that the rows below stay short, and turns them into the
    // QString columns.
    const auto row = [](const char* name, const char* window, const char* box, const char* right,
                        const char* wrong, const QStringList& presses) {
        QTest::newRow(name) << QString(window) << QString(box) << QString(right) << QString(wrong)
                            << presses;
    };
    row("Form3 formula", "Form3", "txtFormula", "LiF", "LiF2", {});
    row("Form3 name", "Form3", "txtName", "lithium fluoride", "lithium fluorine", {});
    row("Form2 formula", "Form2", "txtFormula", "LiOH", "LiOH2", {});
    row("Form2 name", "Form2", "txtName", "lithium hydroxide", "lithium oxide", {});
    // The longest steps in the narrowest place.
    row("Form2 name, lead(IV) acetate", "Form2", "txtName", "lead(IV) acetate", "lead acetate",
        {"Option3(4)", "Command1", "Option1(9)", "Option2(6)"});
}

// Goes through the life of a verdict: right, wrong, explained by its steps, and taken away by an
// edit. The label's colour, height and spoken name are followed all the way.
void BuilderTest::verdictSignsAndHow()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, right);
    QFETCH(QString, wrong);
    QFETCH(QStringList, presses);

    Session s;
    ChildForm* form = s.open(builder(window));
    QVERIFY(form);
    for (const QString& name : presses)
        press(form, name);
    auto* verdict = control<QLabel>(form, "lblVerdict");
    // The height of the empty label, to which it must return once the steps are gone.
    const int ownHeight = verdict->height();
    auto* how = control<QPushButton>(form, "cmdHow");
    auto* field = control<QLineEdit>(form, box);
    // Taken while "How?" is hidden, so that its place in the order can be checked once it appears.
    const QStringList designAndBoxes = test::tabOrder(form);
    QVERIFY(!how->isVisible());
    const QColor background = form->palette().color(QPalette::Window);
    // Reads the palette anew at each call, because the colour changes with the verdict.
    const auto colour = [&] {
        return verdict->palette().color(QPalette::WindowText);
    };

    field->setText(right);
    press(form, "Command2");
    // Only one box is filled, so the verdict has no heading in front and begins with its sign.
    QVERIFY2(verdict->text().startsWith("✓ Right"), qPrintable(verdict->text()));
    QCOMPARE(colour(), VerdictView::rightColour());
    // 4.5 to 1 is the contrast that WCAG asks for text of normal size.
    QVERIFY(test::contrastRatio(colour(), background) >= 4.5);
    QVERIFY(!how->isVisible());

    field->setText(wrong);
    press(form, "Command2");
    QVERIFY2(verdict->text().startsWith("✗ "), qPrintable(verdict->text()));
    QVERIFY(verdict->accessibleName().startsWith("Wrong: "));
    QCOMPARE(colour(), VerdictView::wrongColour());
    QVERIFY(test::contrastRatio(colour(), background) >= 4.5);
    QVERIFY(how->isVisible());
    QCOMPARE(test::tabOrder(form), designAndBoxes + QStringList{"cmdHow"});

    // The steps of this compound, from the marker, in the verdict's place and spoken.
    const Catalogue& tables = s.catalogue();
    const auto marker = marking::Marker::fromInstallFolder(s.folder.path());
    // The first two characters of the key are the cation's code and the rest is the partner's:
    // 1151 splits into 11 and 51. The steps depend on the kind of answer, formula or name.
    const QStringList steps = marker.workedSteps(
        tables.CompoundKey.left(2), tables.CompoundKey.mid(2),
        box == "txtName" ? marking::AnswerKind::Name : marking::AnswerKind::Formula);
    QVERIFY(steps.size() >= 3);
    how->click();
    QCOMPARE(verdict->text(), steps.join('\n'));
    // Tall enough for all the steps, none cut off below.
    QVERIFY(verdict->height() >= verdict->heightForWidth(verdict->width()));
    // The label grows only when it must: its height is the larger of its own and the one its text
    // needs at this width, so short steps leave it as it was.
    QCOMPARE(verdict->height(), std::max(ownHeight, verdict->heightForWidth(verdict->width())));
    auto* notice = s.main()->QObject::findChild<QWidget*>("ionoraResult");
    QVERIFY(notice);
    // The notice may be filled a moment later, so this waits. It has the steps in one run, while
    // the label gives each a line.
    QTRY_COMPARE(notice->accessibleName(), steps.join(' '));

    // Typing in the box takes the verdict and the button away.
    field->setFocus();
    // After setText() the caret is at the end, so Backspace takes the last character. "LiF2"
    // becomes "LiF", which is right, and still no new verdict may appear: an edit clears and does
    // not mark.
    QTest::keyClick(field, Qt::Key_Backspace);
    QVERIFY(verdict->text().isEmpty());
    QVERIFY(!how->isVisible());
    // Were the height to stay, the empty label would go on covering the place it needed for the
    // steps.
    QCOMPARE(verdict->height(), ownHeight);
    QCOMPARE(field->text(), wrong.chopped(1));
    QVERIFY(s.catcher.messages.isEmpty());
}

// Runs the slots under a QApplication. The class is defined in a .cpp, so the code that moc makes
// for it is included after it.
QTEST_MAIN(BuilderTest)
#include "tst_builder.moc"
