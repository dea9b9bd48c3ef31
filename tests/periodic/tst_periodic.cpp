/*
 * Checks the periodic table window from the record files on disk to the cells' pictures, places,
 * focus and accessible table. Window tests build a Session, which fills an install folder, starts
 * the program and opens the window through its menu. Reader tests call ElementTable::read on a
 * folder directly, and drawing tests call the paint functions alone. Qt Test fills the rows in a
 * _data slot and then runs its partner once per row, so rows share no window or folder. Design
 * positions are written in twips, 15 to a pixel, and session-wide errors are read back from the
 * catcher.
 */
#include "app/allwindows.h"
#include "installfolder.h"
#include "periodic/cellface.h"
#include "periodic/elementtable.h"
#include "periodic/imagecell.h"
#include "periodic/periodicform.h"
#include "periodic/tableplaces.h"
#include "platform/picturetwin.h"
#include "reportcatcher.h"
#include "shell/childform.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QAccessible>
#include <QAction>
#include <QBuffer>
#include <QDrag>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QtMath>
#include <functional>
#include <optional>

using namespace ionora;
using ionora::test::InstallFolder;
using ionora::test::ReportCatcher;

namespace {

// The grid's pitch is 600 twips, which is 40 pixels, so a cell of 38 leaves two pixels of the
// pitch for the line between neighbours.
constexpr int cellPixels = 38;

// The fixture picture each cell should show, by cell number.
using CellPictures = QHash<int, QString>;

// Builds the object name of one element of a control array: member("Image1", 26) gives
// "Image1(26)", the name that control() then looks up.
QString member(const QString& array, int index)
{
    return QStringLiteral("%1(%2)").arg(array).arg(index);
}

// A fixture picture: one colour, the size of a cell.
QByteArray solidPicture(QRgb colour)
{
    // The colour goes through an uncompressed format without loss, so tests can compare a single
    // pixel of a shown cell with the exact value they started from.
    QImage image(cellPixels, cellPixels, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before save(), which otherwise has nowhere to put the
    // picture and leaves the bytes empty.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The fixture pictures Pictures/<stem>2.bmp, by stem.
const QHash<QString, QRgb>& fixtureColours()
{
    // Built once and shared by the tests. The values serve twice: to write the pictures, and in
    // records() as the colour expected in a cell, so both sides change together.
    static const QHash<QString, QRgb> colours{
        {"Red", qRgb(255, 0, 0)}, {"Green", qRgb(0, 255, 0)}, {"Blue", qRgb(0, 0, 255)}};
    return colours;
}

void writeFixturePictures(const InstallFolder& folder)
{
    // The stem is a record's third field, and the reader adds "2.bmp" to it: a record naming Red
    // shows Pictures/Red2.bmp.
    for (auto it = fixtureColours().cbegin(); it != fixtureColours().cend(); ++it)
        folder.write("Pictures/" + it.key() + "2.bmp", solidPicture(it.value()));
}

// count records "<cell>,name,<stem>,weight", the cells counting up from first.
QByteArray recordLines(int count, int first = 1, const QString& stem = "Red")
{
    // recordLines(2, 59, "Blue") gives records for cells 59 and 60, the first being 59,name
    // 59,Blue,"1.0, kind". The last field has a comma inside quotes, so a reader that split at
    // plain commas would find five fields in place of four.
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += QString("%1,name %1,%2,\"1.0, kind\"\r\n").arg(first + i).arg(stem).toLatin1();
    return bytes;
}

// The whole program, started with the terms accepted, from a fresh copy of the
// generated install folder that a test may change first.
class Session {
public:
    // The order here matters: the folder must hold its final content before Startup is made, since
    // a test's changes are meant to be what the program finds from its first moment.
    explicit Session(const std::function<void(const InstallFolder&)>& prepare = {})
    {
        // Records the acceptance of the terms, so that the start goes on to the main window. It is
        // written before prepare runs, so a test could still replace it.
        folder.write("agree.dat", "yes\r\n");
        // The default argument is an empty function, which tests as false; calling it would throw.
        if (prepare)
            prepare(folder);
        startup = std::make_unique<Startup>(folder.path(), allWindows());
        startup->start();
        // The start may end without a main window, and then there is nothing to size. The fixed
        // size gives the tests the same room on any screen.
        if (main()) {
            main()->showNormal();
            main()->setGeometry(0, 0, 1280, 860);
        }
    }
    ~Session()
    {
        // The program goes first, while the folder and the catcher it was started with still
        // exist. Its windows may be waiting in deleteLater(), and no event loop runs between
        // tests, so the deletions are sent by hand; otherwise cleanup() would find a top-level
        // widget left over.
        startup.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Null when the start produced no main window. form() and choose() use the result without a
    // check, so they need a session that started.
    MainWindow* main() const { return startup->mainWindow(); }
    // Looks the window up afresh at each call, so the answer is null before it is opened, after
    // Exit and after a failed load. Tests use that null as the sign that no window is there.
    ChildForm* form() const { return main()->findChild(QStringLiteral("Form1")); }

    // Chooses a command of the menu bar as it stands.
    bool choose(const QString& command) const
    {
        // Only the commands now on the bar are searched. While the table window is open the bar
        // holds its own menu alone, so asking for mnuStart then returns false.
        for (QAction* action : main()->menuBar()->actions()) {
            if (action->objectName() == command) {
                action->trigger();
                // A command that closes a window may only schedule its deletion. Sending those
                // deletions now lets form() tell the truth as soon as choose() returns.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                // Leaves the loop at once, because the command may have replaced the menu and
                // deleted the actions still to be visited.
                return true;
            }
        }
        return false;
    }

    // Ignores whether the command was found and answers with the window itself. A load that fails
    // gives null, so callers verify the result before using it.
    ChildForm* open() const
    {
        choose(QStringLiteral("mnuStart"));
        return form();
    }

    // Members are built in this order and destroyed in reverse, so the folder and the catcher are
    // ready before the program starts and outlast it.
    InstallFolder folder;
    ReportCatcher catcher;
    std::unique_ptr<Startup> startup;
};

// Finds a control by type and name, and stops the whole test run when there is none, a null form
// included. Callers can therefore use the result without a check; a misspelt name shows up as this
// message and not as a crash further on.
template <typename T = QWidget> T* control(QWidget* form, const QString& name)
{
    T* found = form ? form->findChild<T*>(name) : nullptr;
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

ImageCell* cell(QWidget* form, int n)
{
    return control<ImageCell>(form, member("Image1", n));
}

// Converts to one fixed format, because images of different formats do not compare equal even
// where they look alike.
QImage shown(QWidget* form, int n)
{
    return cell(form, n)->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

// Everything a person sees of the cells: each one's picture, place and visibility.
struct CellsView {
    // The three lists run in step. Entries 0 to 118 belong to the cells Image1(0) to Image1(118),
    // and entries 119 and 120 to the markers Image4(0) and Image4(1).
    QList<QImage> pictures;
    QList<QRect> places;
    QList<bool> visible;
    // Two views are equal only when the three lists match entry by entry, which lets handling()
    // and moves() state in one line that nothing moved or changed.
    bool operator==(const CellsView&) const = default;
};

CellsView view(QWidget* form)
{
    CellsView v;
    // Starts at 0 to take in the hidden template cell too, so a gesture that brought it into view
    // would be noticed.
    for (int n = 0; n <= 118; ++n) {
        v.pictures.append(shown(form, n));
        v.places.append(cell(form, n)->geometry());
        // Asks whether the cell would show if its form did, so the answer does not depend on the
        // state of the windows around the form.
        v.visible.append(cell(form, n)->isVisibleTo(form));
    }
    for (int i = 0; i < 2; ++i) {
        auto* marker = control<ImageCell>(form, member("Image4", i));
        v.pictures.append(marker->pixmap().toImage().convertToFormat(QImage::Format_RGB32));
        v.places.append(marker->geometry());
        v.visible.append(marker->isVisibleTo(form));
    }
    return v;
}

// How many colours a band of a cell's picture holds, in the picture's own pixels: two
// (ground and ink) where its text is drawn in whole pixels, more where it is smoothed.
int shadesIn(const QImage& picture, const QRect& strip)
{
    // The strip is in the cell's own pixels while pixel() counts the picture's, so the strip is
    // scaled by the picture's ratio. A picture loaded from a file needs its ratio set beforehand,
    // or the wrong band is read.
    const qreal ratio = picture.devicePixelRatio();
    // Rounds inwards, so that only pixels lying wholly in the strip count and a neighbouring band
    // adds no colours. With x from 1 to 36 at a ratio of 1.25, the left is qCeil(1.25) = 2 and the
    // right is qFloor(37 * 1.25) - 1 = 45. The + 1 is there because QRect::right() is the last
    // pixel inside, not the edge after it.
    const QRect pixels(
        QPoint(qCeil(strip.left() * ratio), qCeil(strip.top() * ratio)),
        QPoint(qFloor((strip.right() + 1) * ratio) - 1, qFloor((strip.bottom() + 1) * ratio) - 1));
    QSet<QRgb> colours;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            colours.insert(picture.pixel(x, y));
    }
    return int(colours.size());
}

// Stops at the first pixel of another colour. An image without pixels counts as white, since the
// loops never run.
bool allWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

// A line of the design, in twips: level when y1 == y2.
struct Segment {
    // The start must come before the end, left to right or top to bottom, or the lengths in
    // lineRect() turn negative. A line that is not level is taken as upright and its x2 is
    // ignored.
    int x1, y1, x2, y2;
};

// Where a 2-pixel line from (x1, y1) to (x2, y2) lies: its pixels straddle the
// position, and it runs one pixel past each end so that lines meet at the corners.
QRect lineRect(const Segment& s)
{
    // From (1800, 1800) to (2400, 1800): left and top are 120 - 1 = 119, and the width is 40 + 2 =
    // 42, so it covers x 119 to 160. An upright line at 2400 covers x 159 and 160, so the corner
    // is filled.
    if (s.y1 == s.y2)
        return {s.x1 / 15 - 1, s.y1 / 15 - 1, (s.x2 - s.x1) / 15 + 2, 2};
    // The same with the axes changed over: the left edge of group 1, from y 1800 to 6000, becomes
    // 2 pixels wide and 280 + 2 = 282 high.
    return {s.x1 / 15 - 1, s.y1 / 15 - 1, 2, (s.y2 - s.y1) / 15 + 2};
}

} // namespace

// Lets a Segment travel in a test's data column. The macro has to stand outside any namespace and
// after the full definition of the type.
Q_DECLARE_METATYPE(Segment)

class PeriodicTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this by its name after each test function, and after each row of one that has
    // data.
    void cleanup();

    void window();
    // The pairing is by name: the slot with the _data suffix declares the columns and rows, and
    // the slot without it fetches them one row at a time.
    void cellPlacement_data();
    void cellPlacement();
    void cellsFillTheGrid();
    void gridLines_data();
    void gridLines();
    void labels_data();
    void labels();
    void markers_data();
    void markers();
    void generatedCells_data();
    void generatedCells();
    void cellTextSmoothing_data();
    void cellTextSmoothing();

    void records_data();
    void records();
    void secondFileContinuesTheNumbering();
    void generatedTableNamesEveryCellOnce();
    void failures_data();
    void failures();
    void messagesKeepTheirOwnWords_data();
    void messagesKeepTheirOwnWords();

    void handling_data();
    void handling();
    void exitAndReopenReadsAgain();

    void moves_data();
    void moves();
    void focusOnOpening();
    void focusFrame_data();
    void focusFrame();
    void tableInterface_data();
    void tableInterface();
    void tableEmptyPlaces();
    void keypadMoves_data();
    void keypadMoves();
    void tabFromOutsideTheCells();
    void tableHeaders_data();
    void tableHeaders();
    void childrenPastTheLast();
};

void PeriodicTest::cleanup()
{
    // The Session of the test just run is gone by now, so a widget still here means that closing
    // the program left a window behind, which could disturb the next test.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void PeriodicTest::window()
{
    Session session;
    ChildForm* form = session.open();
    QVERIFY(form);
    QVERIFY(!session.catcher.runtimeError);

    QCOMPARE(form->windowTitle(), "Marovant");
    QCOMPARE(form->frame(), ChildForm::Frame::NoControlBox);
    // The form sits inside an MDI sub-window, which carries the frame, so the maximized state and
    // the title bar flags are read there and not from the form.
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    QVERIFY(sub);
    QVERIFY(sub->isMaximized());
    // Without the system menu hint the title bar has no control box, which agrees with the frame
    // kind checked above.
    QVERIFY(!(sub->windowFlags() & Qt::WindowSystemMenuHint));
    // The palette only names the colour; a child widget paints it as its ground only with
    // autoFillBackground on, so both are checked.
    QCOMPARE(form->palette().color(QPalette::Window), QColor(255, 255, 192));
    QVERIFY(form->autoFillBackground());

    // Its own menu, "Exit" alone, replaces the main menu.
    const QList<QAction*> bar = session.main()->menuBar()->actions();
    // One command in place of the main menu's shows that the bar was replaced and not added to.
    QCOMPARE(bar.size(), 1);
    QCOMPARE(bar[0]->objectName(), "xForm1");
    QCOMPARE(bar[0]->text(), "Exit");
}

void PeriodicTest::cellPlacement_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QPoint>("twips");

    // The template keeps its design position, away from the grid, and is the one cell expected to
    // be hidden.
    QTest::addRow("template cell, hidden after the load") << 0 << QPoint(9120, 360);
    // Rows lie 600 twips apart from y 1800, so period p is at 1800 + 600 * (p - 1). Groups 1 and 2
    // start at x 1800 and 2400; groups 3 to 18 are at 1800 + 600 * g, which leaves a free column
    // at 3000. Iron, period 4 and group 8, is thus at (6600, 3600).
    QTest::addRow("1 H: period 1, group 1") << 1 << QPoint(1800, 1800);
    QTest::addRow("2 He: period 1, group 18") << 2 << QPoint(12600, 1800);
    QTest::addRow("3 Li: period 2, group 1") << 3 << QPoint(1800, 2400);
    QTest::addRow("4 Be: period 2, group 2") << 4 << QPoint(2400, 2400);
    QTest::addRow("5 B: period 2, group 13") << 5 << QPoint(9600, 2400);
    QTest::addRow("10 Ne: period 2, group 18") << 10 << QPoint(12600, 2400);
    QTest::addRow("12 Mg: period 3, group 2") << 12 << QPoint(2400, 3000);
    QTest::addRow("13 Al: period 3, group 13") << 13 << QPoint(9600, 3000);
    QTest::addRow("18 Ar: period 3, group 18") << 18 << QPoint(12600, 3000);
    QTest::addRow("19 K: period 4, group 1") << 19 << QPoint(1800, 3600);
    QTest::addRow("21 Sc: period 4, group 3") << 21 << QPoint(3600, 3600);
    QTest::addRow("26 Fe: period 4, group 8") << 26 << QPoint(6600, 3600);
    QTest::addRow("30 Zn: period 4, group 12") << 30 << QPoint(9000, 3600);
    QTest::addRow("36 Kr: period 4, group 18") << 36 << QPoint(12600, 3600);
    QTest::addRow("38 Sr: period 5, group 2") << 38 << QPoint(2400, 4200);
    QTest::addRow("39 Y: period 5, group 3") << 39 << QPoint(3600, 4200);
    QTest::addRow("54 Xe: period 5, group 18") << 54 << QPoint(12600, 4200);
    QTest::addRow("55 Cs: period 6, group 1") << 55 << QPoint(1800, 4800);
    QTest::addRow("56 Ba: period 6, group 2") << 56 << QPoint(2400, 4800);
    QTest::addRow("71 Lu: period 6, group 3") << 71 << QPoint(3600, 4800);
    QTest::addRow("79 Au: period 6, group 11") << 79 << QPoint(8400, 4800);
    QTest::addRow("86 Rn: period 6, group 18") << 86 << QPoint(12600, 4800);
    QTest::addRow("87 Fr: period 7, group 1") << 87 << QPoint(1800, 5400);
    QTest::addRow("88 Ra: period 7, group 2") << 88 << QPoint(2400, 5400);
    QTest::addRow("103 Lr: period 7, group 3") << 103 << QPoint(3600, 5400);
    QTest::addRow("118 Og: period 7, group 18") << 118 << QPoint(12600, 5400);
    // The detached rows have their own origin at x 4080 and count straight on: element n of the
    // lanthanoids is at 4080 + 600 * (n - 57), so europium is at 4080 + 3600 = 7680. The actinoids
    // repeat this from 89, one row lower.
    QTest::addRow("57 La: first lanthanoid") << 57 << QPoint(4080, 6120);
    QTest::addRow("63 Eu: lanthanoid row") << 63 << QPoint(7680, 6120);
    QTest::addRow("70 Yb: last lanthanoid") << 70 << QPoint(11880, 6120);
    QTest::addRow("89 Ac: first actinoid") << 89 << QPoint(4080, 6720);
    QTest::addRow("90 Th: blank at first") << 90 << QPoint(4680, 6720);
    QTest::addRow("102 No: last actinoid") << 102 << QPoint(11880, 6720);
}

void PeriodicTest::cellPlacement()
{
    QFETCH(int, n);
    QFETCH(QPoint, twips);

    Session session;
    ChildForm* form = session.open();
    QVERIFY(form);
    // The positions used here divide by 15 without a remainder, so no rounding enters the
    // comparison: 4080 / 15 is 272 and 6120 / 15 is 408.
    QCOMPARE(cell(form, n)->geometry(), QRect(twips / 15, QSize(38, 38)));
    QCOMPARE(cell(form, n)->isVisibleTo(form), n != 0);
}

void PeriodicTest::cellsFillTheGrid()
{
    // Every element has a square of its own on the 600-twip grid: no two share one.
    Session session;
    ChildForm* form = session.open();
    QVERIFY(form);
    QSet<QPair<int, int>> squares;
    for (int n = 1; n <= 118; ++n) {
        const QRect at = cell(form, n)->geometry();
        // Goes back from pixels to twips so that the grid can be tested in the units of the
        // design.
        const QPoint twips = at.topLeft() * 15;
        // Two column patterns are allowed, the main grid's from 1800 and the detached rows' from
        // 4080. They never meet, since 4080 - 1800 = 2280 leaves 480 when divided by 600.
        QVERIFY2((twips.x() - 1800) % 600 == 0 || (twips.x() - 4080) % 600 == 0,
                 qPrintable(member("Image1", n)));
        // Must come before the insertion below, or each cell would find its own square taken.
        QVERIFY2(!squares.contains({twips.x(), twips.y()}), qPrintable(member("Image1", n)));
        squares.insert({twips.x(), twips.y()});
    }
}

void PeriodicTest::gridLines_data()
{
    QTest::addColumn<QString>("array");
    QTest::addColumn<Segment>("segment");

    // Line1 rules the main grid and Line2 the two detached rows. A line runs only where there are
    // cells on one of its sides, so y 3000 appears in pieces and the length tells which: 9600 to
    // 13200 is six squares, groups 13 to 18.
    QTest::addRow("top of group 1") << "Line1" << Segment{1800, 1800, 2400, 1800};
    QTest::addRow("top of group 18") << "Line1" << Segment{12600, 1800, 13200, 1800};
    QTest::addRow("y 2400 over groups 1 and 2") << "Line1" << Segment{1800, 2400, 3000, 2400};
    QTest::addRow("y 3000 over groups 13 to 18") << "Line1" << Segment{9600, 3000, 13200, 3000};
    QTest::addRow("y 3600 over groups 3 to 18") << "Line1" << Segment{3600, 3600, 13200, 3600};
    QTest::addRow("y 4200 over groups 1 and 2") << "Line1" << Segment{1800, 4200, 3000, 4200};
    QTest::addRow("y 4800 across the table") << "Line1" << Segment{1800, 4800, 13200, 4800};
    QTest::addRow("y 6000 across the table") << "Line1" << Segment{1800, 6000, 13200, 6000};
    QTest::addRow("left edge of group 1") << "Line1" << Segment{1800, 1800, 1800, 6000};
    QTest::addRow("x 3000 from period 2") << "Line1" << Segment{3000, 2400, 3000, 6000};
    QTest::addRow("x 3600 from period 4") << "Line1" << Segment{3600, 3600, 3600, 6000};
    QTest::addRow("x 9000 from period 4") << "Line1" << Segment{9000, 3600, 9000, 6000};
    QTest::addRow("x 9600 from period 2") << "Line1" << Segment{9600, 2400, 9600, 6000};
    QTest::addRow("x 12000 from period 2") << "Line1" << Segment{12000, 2400, 12000, 6000};
    QTest::addRow("x 12600 from period 1") << "Line1" << Segment{12600, 1800, 12600, 6000};
    QTest::addRow("right edge of group 18") << "Line1" << Segment{13200, 1800, 13200, 6000};
    // The detached rows hold fourteen squares, 14 * 600 = 8400 twips from 4080 to 12480, and their
    // three level lines are at 6120, 6720 and 7320.
    QTest::addRow("top of the lanthanoids") << "Line2" << Segment{4080, 6120, 12480, 6120};
    QTest::addRow("between the detached rows") << "Line2" << Segment{4080, 6720, 12480, 6720};
    QTest::addRow("bottom of the actinoids") << "Line2" << Segment{4080, 7320, 12480, 7320};
    QTest::addRow("left of the detached rows") << "Line2" << Segment{4080, 6120, 4080, 7320};
    QTest::addRow("x 7680 in the detached rows") << "Line2" << Segment{7680, 6120, 7680, 7320};
    QTest::addRow("right of the detached rows") << "Line2" << Segment{12480, 6120, 12480, 7320};
}

void PeriodicTest::gridLines()
{
    QFETCH(QString, array);
    QFETCH(Segment, segment);

    Session session;
    ChildForm* form = session.open();
    QVERIFY(form);
    // Matches the array's elements whatever their index, because a row fixes where a line lies and
    // not which element draws it. The brackets are escaped and the ends anchored, so Line1 does
    // not pick up controls with longer names. This local name hides the helper member() in this
    // function.
    const QRegularExpression member("^" + array + "\\(\\d+\\)$");
    QStringList found;
    for (QWidget* line : form->findChildren<QWidget*>(member)) {
        // Position and size have to match exactly. The first line that fits decides the test, and
        // the return passes it.
        if (line->geometry() == lineRect(segment)) {
            QVERIFY(line->isVisibleTo(form));
            QCOMPARE(line->palette().color(QPalette::Window), QColor(Qt::black));
            return;
        }
        // Lines that do not fit are kept as text, so a failure lists where the lines of the array
        // really are.
        found.append(QString("%1 %2,%3 %4x%5")
                         .arg(line->objectName())
                         .arg(line->x())
                         .arg(line->y())
                         .arg(line->width())
                         .arg(line->height()));
    }
    QFAIL(qPrintable("no line of " + array + " there; lines: " + found.join("; ")));
}

void PeriodicTest::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");

    // The rectangles divide evenly into pixels: the title's 5520, 1200, 4215 by 615 twips become
    // 368, 80, 281 by 41.
    QTest::addRow("title") << "Label4"
                           << "Periodic Table of the Elements" << QRect(5520, 1200, 4215, 615) << 12
                           << true;
    QTest::addRow("lanthanoids") << "Label1"
                                 << "*Lanthanoids" << QRect(2520, 6240, 1215, 255) << 8 << false;
    QTest::addRow("actinoids") << "Label2"
                               << "**Actinoids" << QRect(2520, 6840, 1215, 255) << 8 << false;
}

void PeriodicTest::labels()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, twips);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);

    Session session;
    ChildForm* form = session.open();
    QVERIFY(form);
    auto* label = control<QLabel>(form, name);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->geometry(),
             QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    QCOMPARE(label->font().pointSize(), pointSize);
    QCOMPARE(label->font().bold(), bold);
    // The label has the form's own ground colour, so that no box shows around the text.
    QCOMPARE(label->palette().color(QPalette::Window), QColor(255, 255, 192));
}

void PeriodicTest::markers_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("top");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("asterisks");

    // The indexes run against the order of the periods: Image4(1) is the upper marker, in period
    // 6, and Image4(0) the lower, in period 7.
    QTest::addRow("lanthanoids, in period 6") << 1 << 4800 << "57-70"
                                              << "*";
    QTest::addRow("actinoids, in period 7") << 0 << 5400 << "89-102"
                                            << "**";
}

// A marker cell stands in the column between groups 2 and 3, in its period's row, and
// shows its detached row's range above that row's asterisks, inside a border.
void PeriodicTest::markers()
{
    QFETCH(int, index);
    QFETCH(int, top);
    QFETCH(QString, range);
    QFETCH(QString, asterisks);

    const QList<CellBand> bands = markerBands(range, asterisks);
    QCOMPARE(bands.size(), 2);
    QCOMPARE(bands[0].text, range);
    QCOMPARE(bands[1].text, asterisks);
    // The last pixel row of the first band lies above the first row of the second, so the two
    // texts cannot run into each other.
    QVERIFY(bands[0].strip().bottom() < bands[1].strip().bottom());

    // Each text is painted in its own band: leaving it out changes nothing else.
    const QImage face = markerCellImage(range, asterisks);
    // An empty text gives the same face with one band left blank, which makes the difference
    // between two faces the ink of that text alone.
    const QImage withoutRange = markerCellImage(QString(), asterisks);
    const QImage withoutAsterisks = markerCellImage(range, QString());
    for (const auto& [without, band] :
         {std::pair{withoutRange, bands[0]}, std::pair{withoutAsterisks, bands[1]}}) {
        // Grows to the smallest rectangle around the pixels that differ. If it stays empty the
        // text was never painted; if it reaches outside the strip, the text spills out of its
        // band.
        QRect ink;
        for (int y = 0; y < cellPixels; ++y) {
            for (int x = 0; x < cellPixels; ++x) {
                if (face.pixel(x, y) != without.pixel(x, y))
                    ink |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY2(!ink.isEmpty() && band.strip().contains(ink), qPrintable(band.text));
    }
    // Walks the four edges at once. Pixel 37 is the last of 38, so the border is checked as black
    // on the outermost pixels, corners included.
    for (int i = 0; i < cellPixels; ++i) {
        for (const QPoint& p : {QPoint(i, 0), QPoint(i, 37), QPoint(0, i), QPoint(37, i)})
            QCOMPARE(face.pixel(p), qRgb(0, 0, 0));
    }

    Session session;
    ChildForm* form = session.open();
    QVERIFY(form);
    auto* marker = control<ImageCell>(form, member("Image4", index));
    // 200 pixels is 3000 twips, the column left free between group 2, which ends there, and group
    // 3, which starts at 3600. The tops come to 320 and 360.
    QCOMPARE(marker->geometry(), QRect(200, top / 15, 38, 38));
    QVERIFY(marker->isVisibleTo(form));
    QVERIFY(!marker->isDraggable());
    // Links the two halves of the test: the face checked pixel by pixel above is the very picture
    // that the window shows.
    QCOMPARE(marker->pixmap().toImage().convertToFormat(QImage::Format_RGB32), face);
}

void PeriodicTest::generatedCells_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("accessibleName");

    // A name is made of the cell number, the symbol, the element's name and the record's last
    // field, weight and kind together. A mass number stands in square brackets in place of a
    // weight.
    QTest::addRow("hydrogen") << 1 << "1 H hydrogen 1.008, reactive nonmetal";
    QTest::addRow("iron") << 26 << "26 Fe iron 55.845, transition metal";
    QTest::addRow("technetium, a mass number") << 43 << "43 Tc technetium [97], transition metal";
    QTest::addRow("cesium, last of the first file") << 55 << "55 Cs cesium 132.91, alkali metal";
    QTest::addRow("neodymium, last of the first file")
        << 60 << "60 Nd neodymium 144.24, lanthanoid";
    // The first file ends at record 60, so 60 and 61 stand on either side of the change from one
    // file to the next.
    QTest::addRow("promethium, first of the second file")
        << 61 << "61 Pm promethium [145], lanthanoid";
    QTest::addRow("thorium, blank until loaded") << 90 << "90 Th thorium 232.04, actinoid";
    QTest::addRow("protactinium, blank until loaded")
        << 91 << "91 Pa protactinium 231.04, actinoid";
    QTest::addRow("oganesson") << 118 << "118 Og oganesson [294], noble gas";
}

void PeriodicTest::generatedCells()
{
    QFETCH(int, n);
    QFETCH(QString, accessibleName);

    Session session;
    ChildForm* form = session.open();
    QVERIFY(form);
    QCOMPARE(cell(form, n)->accessibleName(), accessibleName);
    // Takes the second word of the name, "Fe" from "26 Fe iron 55.845, transition metal". The
    // symbol is also the picture's stem, so the name and the picture are checked against each
    // other.
    const QString symbol = accessibleName.section(' ', 1, 1);
    const QImage picture(session.folder.filePath("Pictures/" + symbol + "2.bmp"));
    QCOMPARE(shown(form, n), picture.convertToFormat(QImage::Format_RGB32));
}

void PeriodicTest::records_data()
{
    QTest::addColumn<QByteArray>("first");      // elements.dat
    QTest::addColumn<QByteArray>("second");     // elements2.dat
    QTest::addColumn<CellPictures>("pictures"); // cell: fixture stem it shows

    // Only cells that should show a fixture picture are listed. For the others records() expects
    // the placeholder, or plain white for 90 and 91.
    QTest::addRow("each record fills its cell")
        << QByteArray("1,a,Red,x\r\n2,b,Green,x\r\n") << QByteArray("118,c,Blue,x\r\n")
        << CellPictures{{1, "Red"}, {2, "Green"}, {118, "Blue"}};
    // Records are applied in the order read, so the second one for cell 5 replaces Red with Green.
    // The next row carries the same rule across the two files.
    QTest::addRow("later record wins within a file")
        << QByteArray("5,a,Red,x\r\n5,b,Green,x\r\n") << QByteArray() << CellPictures{{5, "Green"}};
    QTest::addRow("second file wins over the first")
        << QByteArray("5,a,Red,x\r\n5,b,Green,x\r\n") << QByteArray("5,c,Blue,x\r\n")
        << CellPictures{{5, "Blue"}};
    QTest::addRow("blank cells 90 and 91 take their records")
        << QByteArray("90,a,Red,x\r\n") << QByteArray("91,b,Green,x\r\n")
        << CellPictures{{90, "Red"}, {91, "Green"}};
    QTest::addRow("empty second file")
        << QByteArray("7,a,Red,x\r\n") << QByteArray() << CellPictures{{7, "Red"}};
    QTest::addRow("blank lines after the last record")
        << QByteArray("7,a,Red,x\r\n\r\n\r\n") << QByteArray("\r\n") << CellPictures{{7, "Red"}};
    // Blanks around a field do not count, a comma inside quotes does not divide, and a line may
    // end in LF without CR. The cell number " 8 " is therefore 8 and the stem is "Green".
    QTest::addRow("quoted fields, blanks and a lone LF")
        << QByteArray(" 8 , \"b, with comma\", Green ,\"x, y\"\n") << QByteArray()
        << CellPictures{{8, "Green"}};
    QTest::addRow("stems in other letter case than the pictures")
        << QByteArray("7,a,red,x\r\n8,b,GREEN,x\r\n") << QByteArray("9,c,bLUE,x\r\n")
        << CellPictures{{7, "Red"}, {8, "Green"}, {9, "Blue"}};
    // Zero is a valid number and the record is accepted, but its picture goes to the hidden
    // template, so no visible cell is expected to change.
    QTest::addRow("cell number 0: the hidden template")
        << QByteArray("0,a,Red,x\r\n") << QByteArray() << CellPictures{};
    // The first file fills cells 1 to 60 with Red and the second 59 to 118 with Blue. Cells 59 and
    // 60 are named twice and end up Blue, hence the limit of 59. The 120 records are also the most
    // that are accepted; failures_data() has the case of 121.
    CellPictures all;
    for (int n = 1; n <= 118; ++n)
        all.insert(n, n < 59 ? "Red" : "Blue");
    QTest::addRow("120 records in all: the last two overwrite")
        << recordLines(60) << recordLines(60, 59, "Blue") << all;
}

void PeriodicTest::records()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(CellPictures, pictures);

    // The lambda runs inside the constructor, so holding the fetched values by reference is
    // enough.
    Session session([&](const InstallFolder& folder) {
        writeFixturePictures(folder);
        folder.write("elements.dat", first);
        folder.write("elements2.dat", second);
    });
    ChildForm* form = session.open();
    // When no window came, the reason is most likely in the error the catcher holds, so its text
    // becomes the failure message.
    QVERIFY2(form, session.catcher.runtimeError
                       ? qPrintable(session.catcher.runtimeError->message())
                       : "no window");

    // Every cell that no record names shows the same inked placeholder.
    std::optional<QImage> placeholder;
    for (int n = 1; n <= 118; ++n) {
        const QImage picture = shown(form, n);
        const QString where = member("Image1", n);
        QVERIFY2(cell(form, n)->isVisibleTo(form), qPrintable(where));
        if (pictures.contains(n)) {
            QCOMPARE(picture.size(), QSize(38, 38));
            // The middle pixel is enough, since a fixture picture has one colour throughout and a
            // name in the expected list always has a colour in the fixtures.
            QVERIFY2(picture.pixel(19, 19) == fixtureColours().value(pictures[n]),
                     qPrintable(where + " should show " + pictures[n]));
        } else if (n == 90 || n == 91) {
            // These two cells have no placeholder and stay blank until a record names them. In the
            // row where both are named, the branch above takes them instead.
            QVERIFY2(allWhite(picture), qPrintable(where + " should be blank white"));
        } else {
            // The first cell without a record supplies the picture that the later ones must equal.
            // It is checked for ink once, so a window of blank cells cannot pass merely by being
            // uniform.
            if (!placeholder) {
                placeholder = picture;
                QVERIFY2(!allWhite(picture), qPrintable(where + " lost its placeholder"));
            }
            QVERIFY2(picture == *placeholder, qPrintable(where + " should keep its placeholder"));
        }
    }
    // The template stays hidden even when a record named cell 0.
    QVERIFY(!cell(form, 0)->isVisibleTo(form));
}

void PeriodicTest::secondFileContinuesTheNumbering()
{
    InstallFolder folder;
    writeFixturePictures(folder);
    folder.write("elements.dat", recordLines(60));
    // The second file starts at cell 61, but the slot comes from the order of reading: its first
    // record follows the sixty of the first file and takes slot 61.
    folder.write("elements2.dat", "61,first of the second,Green,x\r\n62,b,Blue,x\r\n");

    const ElementTable table = ElementTable::read(folder.path());
    // Slots count from 1, so the last filled one equals the count and slot 0 stays empty, as the
    // final check confirms.
    QCOMPARE(table.count, 62);
    QCOMPARE(table.records[60].value2, "name 60");
    // The cell field keeps the text as read, while cellNumber, checked on slot 62, holds the
    // number made from it.
    QCOMPARE(table.records[61].cell, "61");
    QCOMPARE(table.records[61].value2, "first of the second");
    QCOMPARE(table.records[61].stem, "Green");
    QCOMPARE(table.records[61].value4, "x");
    QCOMPARE(table.records[62].cellNumber, 62);
    QVERIFY(table.records[0].cell.isEmpty());
}

void PeriodicTest::generatedTableNamesEveryCellOnce()
{
    const ElementTable table = ElementTable::read(InstallFolder::generatedFolder());
    QCOMPARE(table.count, 118);
    QSet<QString> stems;
    // In the generated files the records stand in order of cell number. With 118 records and slot
    // equal to cell, no cell is left out and none is named twice.
    for (int slot = 1; slot <= table.count; ++slot) {
        const ElementRecord& record = table.records[slot];
        QCOMPARE(record.cellNumber, slot);
        // A repeated stem would put the same picture in two cells, which the numbers alone would
        // not reveal.
        QVERIFY2(!stems.contains(record.stem), qPrintable(record.stem));
        stems.insert(record.stem);
        QVERIFY(!record.value2.isEmpty());
        QCOMPARE(record.picture.size(), QSize(38, 38));
    }
}

void PeriodicTest::failures_data()
{
    // One of the two files carries the fault and the other is a good one-record file or is itself
    // needed for the count, so the failure can be tied to a file by its name in the message.
    QTest::addColumn<QByteArray>("first");  // elements.dat; "-" leaves it out
    QTest::addColumn<QByteArray>("second"); // elements2.dat; "-" leaves it out
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("file");   // the file the message names
    QTest::addColumn<QString>("record"); // and the record, where there is one

    const QByteArray good("1,a,Red,x\r\n");
    QTest::addRow("first file missing") << QByteArray("-") << good << "File not found"
                                        << "elements.dat"
                                        << "";
    QTest::addRow("second file missing") << good << QByteArray("-") << "File not found"
                                         << "elements2.dat"
                                         << "";
    // Records are numbered from 1 within each file, so the short one is record 2 of the second
    // file, although three have been read in all. It has three fields where four are needed.
    QTest::addRow("record cut short")
        << good << QByteArray("2,b,Green,x\r\n3,c,Blue\r\n") << "Record cut short"
        << "elements2.dat"
        << "record 2";
    QTest::addRow("record of one field") << QByteArray("1\r\n") << good << "Record cut short"
                                         << "elements.dat"
                                         << "record 1";
    QTest::addRow("picture missing")
        << QByteArray("1,a,Red,x\r\n2,b,Gold,x\r\n") << good << "File not found"
        << "Gold2.bmp"
        << "record 2";
    // The stem is acceptable and the file exists, as failures() writes it, so the fault appears
    // only when the bytes are read as a picture.
    QTest::addRow("picture that is no picture")
        << good << QByteArray("2,b,Text,x\r\n") << "Bad picture"
        << "Text2.bmp"
        << "record 1";
    QTest::addRow("cell number not a number")
        << QByteArray("Fe,a,Red,x\r\n") << good << "Bad record"
        << "elements.dat"
        << "record 1";
    // The cell numbers end at 118, so this is the first one past the range; -1 below is the first
    // before it.
    QTest::addRow("cell number 119") << good << QByteArray("119,a,Red,x\r\n") << "Bad record"
                                     << "elements2.dat"
                                     << "record 1";
    QTest::addRow("negative cell number") << QByteArray("-1,a,Red,x\r\n") << good << "Bad record"
                                          << "elements.dat"
                                          << "record 1";
    QTest::addRow("fractional cell number") << QByteArray("2.5,a,Red,x\r\n") << good << "Bad record"
                                            << "elements.dat"
                                            << "record 1";
    // 65538 is 65536 + 2. A number cut to 16 bits would come out as cell 2 and be accepted, so the
    // range has to be tested on the full value.
    QTest::addRow("cell number beyond 16 bits")
        << QByteArray("65538,a,Red,x\r\n") << good << "Bad record"
        << "elements.dat"
        << "record 1";
    QTest::addRow("empty cell number") << QByteArray(",a,Red,x\r\n") << good << "Bad record"
                                       << "elements.dat"
                                       << "record 1";
    // 60 + 61 = 121 is one more than the table takes, and the record that breaks the limit is the
    // 61st of the second file.
    QTest::addRow("121 records") << recordLines(60) << recordLines(61) << "Too many records"
                                 << "elements2.dat"
                                 << "record 61";
    QTest::addRow("stem that climbs out of Pictures")
        << QByteArray("1,a,../Store/C11,x\r\n") << good << "Bad file name"
        << "elements.dat"
        << "record 1";
    QTest::addRow("stem with a path separator")
        << good << QByteArray("1,a,sub/Red,x\r\n") << "Bad file name"
        << "elements2.dat"
        << "record 1";
    QTest::addRow("stem with a backslash")
        << QByteArray("1,a,..\\Red,x\r\n") << good << "Bad file name"
        << "elements.dat"
        << "record 1";
    // 251 letters and the five of "2.bmp" make a name of 256, one more than the 255 that common
    // file systems allow.
    QTest::addRow("stem too long for a file name")
        << good << "1,a," + QByteArray(251, 's') + ",x\r\n"
        << "Bad file name"
        << "elements2.dat"
        << "record 1";
    // The stem is huge but the file is still small enough to be read, so the refusal comes from
    // the name. The 2 MB row below is refused for the size of the file, before there is a record
    // to name, so its last column holds words of the message instead.
    QTest::addRow("stem of 512 KB") << "1,a," + QByteArray(512 * 1024, 's') + ",x\r\n"
                                    << good << "Bad file name"
                                    << "elements.dat"
                                    << "record 1";
    QTest::addRow("record file larger than any holds")
        << "1,a," + QByteArray(2 * 1024 * 1024, 's') + ",x\r\n"
        << good << "Cannot read file"
        << "elements.dat"
        << "larger than";
    // The folder has both Green2.bmp and GREEN2.bmp, and the stem "green" matches neither exactly
    // but both when case is ignored. There is no ground to prefer one, so the load fails and does
    // not guess.
    QTest::addRow("two pictures that differ only in letter case")
        << QByteArray("1,a,Red,x\r\n2,a,green,x\r\n") << good << "Ambiguous file name"
        << "green2.bmp"
        << "record 2";
}

void PeriodicTest::failures()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QString, failure);
    QFETCH(QString, file);
    QFETCH(QString, record);

    if (QByteArray(QTest::currentDataTag()) == "two pictures that differ only in letter case") {
        // Where names are one in any letter case, the second picture replaces the first.
        const InstallFolder probe(InstallFolder::Content::Empty);
        probe.write("probe", "x");
        if (QFileInfo::exists(probe.filePath("PROBE")))
            QSKIP("the file system keeps one file for names that differ only in letter case");
    }
    Session session([&](const InstallFolder& folder) {
        writeFixturePictures(folder);
        folder.write("Pictures/Text2.bmp", "not a picture at all");
        // Where the file system ignores letter case this overwrites Green2.bmp, but with the same
        // colour, so the other rows are not affected.
        folder.write("Pictures/GREEN2.bmp", solidPicture(qRgb(0, 255, 0)));
        for (const auto& [name, bytes] :
             {std::pair{"elements.dat", first}, std::pair{"elements2.dat", second}}) {
            // A missing file and an empty one are different cases: an empty second file is
            // accepted in records_data(), while a missing one is a failure. The dash stands for
            // the first.
            if (bytes == "-")
                folder.remove(name);
            else
                folder.write(name, bytes);
        }
    });
    session.choose("mnuStart");

    // A failed load leaves no half-filled window, hands an error to the catcher and asks the
    // program to end with status 1, which the last line of the test checks.
    QVERIFY(!session.form());
    QVERIFY(session.catcher.runtimeError);
    const RuntimeError& error = *session.catcher.runtimeError;
    const QString message = error.message();
    QVERIFY2(error.failure() == failure, qPrintable(message));
    // The name has to follow a path separator, so the message must give the file as part of a
    // path. The escape keeps the dot in "elements.dat" from matching other characters.
    QVERIFY2(message.contains(QRegularExpression("[/\\\\]" + QRegularExpression::escape(file))),
             qPrintable(message));
    // The word boundaries keep "record 1" from matching "record 12". Where a row names no record
    // the pattern is two boundaries, which any message with a word in it satisfies.
    QVERIFY2(message.contains(QRegularExpression("\\b" + record + "\\b")), qPrintable(message));
    // Whatever the record held, the message is a line, not a page.
    QVERIFY2(message.size() < 400, qPrintable(message.left(400)));
    QCOMPARE(session.catcher.endStatus, 1);
}

void PeriodicTest::messagesKeepTheirOwnWords_data()
{
    QTest::addColumn<QByteArray>("records");
    // <f> stands for the install folder, <n> for it with a separator after it, both
    // written in the system's own way (as the record's file is named)
    QTest::addColumn<QString>("message");

    QTest::addRow("missing picture")
        << QByteArray("1,a,Red,x\r\n2,b,Gold,x\r\n")
        << "File not found: <f>/Pictures/Gold2.bmp (record 2 of <n>elements.dat)";
    QTest::addRow("cell number that is no number")
        << QByteArray("Fe,a,Red,x\r\n")
        << "Bad record: <f>/elements.dat (record 1: cell number \"Fe\" is not a whole number "
           "from 0 to 118)";
    // The field is 200 digits, a 1 and 199 nines. The message quotes the first 60, the 1 and 59
    // nines, and then an ellipsis, while the explanation after the quote stays complete.
    QTest::addRow("long cell number: only its quote is cut")
        << "1" + QByteArray(199, '9') + ",a,Red,x\r\n"
        << "Bad record: <f>/elements.dat (record 1: cell number \"1" + QString(59, '9') +
               QChar(0x2026) + "\" is not a whole number from 0 to 118)";
    // The same limit of 60 characters holds for a stem half a megabyte long, and the record and
    // file named after the quote survive.
    QTest::addRow("512 KB picture name: only its quote is cut")
        << "1,a," + QByteArray(512 * 1024, 's') + ",x\r\n"
        << "Bad file name: <f>/Pictures (\"" + QString(60, 's') + QChar(0x2026) +
               "\"; record 1 of <n>elements.dat)";
}

// On a long install path (a build tree, a school's share), the message keeps the file
// names, the record and its own explanation whole; only a quoted field is cut.
void PeriodicTest::messagesKeepTheirOwnWords()
{
    QFETCH(QByteArray, records);
    QFETCH(QString, message);
    const InstallFolder folder(InstallFolder::Content::Empty);
    // Nested folders lengthen the path, so that a limit applied to the whole message, and not to
    // the quoted field, would cut into the names and be caught.
    const QString relative = "school-share/classroom-computers/chemistry-department/ionora";
    const QString install = folder.filePath(relative);
    for (auto it = fixtureColours().cbegin(); it != fixtureColours().cend(); ++it)
        folder.write(relative + "/Pictures/" + it.key() + "2.bmp", solidPicture(it.value()));
    folder.write(relative + "/elements.dat", records);
    // The second file must exist, though it may be empty; otherwise its absence could be reported
    // in place of the fault under test.
    folder.write(relative + "/elements2.dat", {});
    try {
        ElementTable::read(install);
        QFAIL("the records were read");
    } catch (const RuntimeError& error) {
        // Compares the whole text, so the wording, the order and the separators all have to agree.
        // The two marks are filled in here because the folder's path is known only while the test
        // runs.
        QCOMPARE(error.message(), QString(message)
                                      .replace("<f>", install)
                                      .replace("<n>", QDir::toNativeSeparators(install + '/')));
    }
}

void PeriodicTest::handling_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<bool>("drags");

    // Of the cells tried, those numbered from 1 start a drag, the blank one included; the template
    // and the two markers do not. The gestures that are no drag have to leave the window exactly
    // as it was too.
    QTest::addRow("drag an element cell") << "Image1(26)"
                                          << "drag" << true;
    QTest::addRow("drag the first cell") << "Image1(1)"
                                         << "drag" << true;
    QTest::addRow("drag the last cell") << "Image1(118)"
                                        << "drag" << true;
    QTest::addRow("drag the blank cell") << "Image1(90)"
                                         << "drag" << true;
    QTest::addRow("drag the template cell") << "Image1(0)"
                                            << "drag" << false;
    QTest::addRow("drag a marker cell") << "Image4(1)"
                                        << "drag" << false;
    QTest::addRow("drag the other marker") << "Image4(0)"
                                           << "drag" << false;
    QTest::addRow("press without moving") << "Image1(26)"
                                          << "press" << false;
    QTest::addRow("click an element cell") << "Image1(26)"
                                           << "click" << false;
    QTest::addRow("double-click a cell") << "Image1(8)"
                                         << "double-click" << false;
    QTest::addRow("key on a cell") << "Image1(26)"
                                   << "key" << false;
}

void PeriodicTest::handling()
{
    QFETCH(QString, target);
    QFETCH(QString, gesture);
    QFETCH(bool, drags);

    Session session;
    ChildForm* form = session.open();
    QVERIFY(form);
    // Lets events left over from opening run first, so that a late change of theirs is not blamed
    // on the gesture.
    QApplication::processEvents();
    const CellsView before = view(form);
    auto* widget = control<ImageCell>(form, target);

    const QPoint at(10, 10);
    // Well beyond the distance at which a press turns into a drag: the two offsets together exceed
    // it by 70 pixels, whatever the platform's setting.
    const QPoint away = at + QPoint(QApplication::startDragDistance() + 30, 40);
    if (gesture == "drag" || gesture == "press") {
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        if (gesture == "drag") {
            // The event is built by hand because a move must report the left button as held, in
            // the fifth argument, while no button changes, in the fourth. Without the held button
            // it would be a plain hover.
            QMouseEvent move(QEvent::MouseMove, away, widget->mapToGlobal(away), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &move);
        }
        // A drag that ran to its end leaves its object for the event loop to delete.
        const QPointer<QDrag> drag = widget->findChild<QDrag*>();
        // The drag object is a child of the cell, so its presence tells whether a drag was
        // started.
        QCOMPARE(!drag.isNull(), drags);
        if (drag) {
            QCOMPARE(drag->pixmap().size(), QSize(38, 38));
            QCOMPARE(drag->source(), static_cast<QObject*>(widget));
            // Delivers a deletion only if one was scheduled, which happens when the drag has been
            // carried out. The guarded pointer turns null on deletion, so a drag that was created
            // but never started is still there and fails the next line.
            QCoreApplication::sendPostedEvents(drag, QEvent::DeferredDelete);
            QVERIFY2(drag.isNull(), "the drag never ran");
        }
        // Completes the gesture outside the cell, so that no button is left pressed from the
        // cell's point of view.
        QMouseEvent release(QEvent::MouseButtonRelease, away, widget->mapToGlobal(away),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    } else if (gesture == "click") {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    } else if (gesture == "double-click") {
        QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    } else {
        widget->setFocus();
        // Delete and Space are keys that might be expected to clear or activate a cell; here
        // neither does.
        QTest::keyClick(widget, Qt::Key_Delete);
        QTest::keyClick(widget, Qt::Key_Space);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();

    // The same pointer as before: the gesture neither closed the window nor opened another.
    QCOMPARE(session.form(), form);
    QVERIFY(view(form) == before);
    QVERIFY(!session.catcher.runtimeError);
}

void PeriodicTest::exitAndReopenReadsAgain()
{
    Session session([](const InstallFolder& folder) { writeFixturePictures(folder); });
    ChildForm* form = session.open();
    QVERIFY(form);
    // Read before the file is overwritten below, as the first opening is compared with the
    // original picture.
    const QImage iron(session.folder.filePath("Pictures/Fe2.bmp"));
    QCOMPARE(shown(form, 26), iron.convertToFormat(QImage::Format_RGB32));

    QVERIFY(session.choose("xForm1"));
    QVERIFY(!session.form());
    // The main menu's commands are back, and in their own order, as the two lists are compared
    // entry by entry.
    QCOMPARE(session.main()->menuBar()->actions(), session.main()->mainMenuCommands());

    // Between the two openings cell 26 gets another picture and cell 27 another record.
    session.folder.write("Pictures/Fe2.bmp", solidPicture(qRgb(0, 255, 0)));
    QByteArray first = session.folder.read("elements.dat");
    // Changes only the stem, so record 27 names the blue picture. If the text were not found
    // nothing would be replaced, and the check of cell 27 would fail.
    first.replace("27,cobalt,Co,", "27,cobalt,Blue,");
    session.folder.write("elements.dat", first);

    form = session.open();
    QVERIFY(form);
    // One cell tests a changed picture under an unchanged record and the other a changed record,
    // so a copy kept from the first opening, of either kind, would show.
    QCOMPARE(shown(form, 26).pixel(19, 19), qRgb(0, 255, 0));
    QCOMPARE(shown(form, 27).pixel(19, 19), qRgb(0, 0, 255));
    QVERIFY(!cell(form, 0)->isVisibleTo(form));
}

// Small text is drawn in whole pixels at scale 1, where that is sharper, and smoothed at
// every higher scale, in the window's own drawings and in the generator's twins alike.
void PeriodicTest::cellTextSmoothing_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QRect>("strip");
    QTest::addColumn<bool>("smooth");

    const QList<CellBand> marker = markerBands("57-70", "*");
    // Of the face's bands, number 0 holds the element's number and number 2 its mass. The
    // generated pictures are measured with the same strips.
    const QList<CellBand> face = CellFace().bands();
    const auto twin = [](const QString& symbol) {
        QImage image(InstallFolder::generatedFolder() +
                     doubleResolutionTwin("/Pictures/" + symbol + "2.bmp"));
        // The twin has twice the pixels of the cell's picture. Without the ratio shadesIn() would
        // take its pixels as cell pixels and look at the wrong part.
        image.setDevicePixelRatio(2);
        return image;
    };
    // addRow() takes a printf format, so the percent sign is doubled; the rows below pass theirs
    // through %s as an argument.
    QTest::addRow("marker range at 100%%, whole pixels")
        << markerCellImage("57-70", "*", 1) << marker[0].strip() << false;
    QTest::addRow("placeholder number at 100%%, whole pixels")
        << placeholderCellImage(1) << face[0].strip() << false;
    // The first two are not whole numbers, so cell edges fall inside pixels there: 38 * 1.25 is
    // 47.5. At 2.0 they fall between pixels again, yet the text is still smoothed.
    for (const qreal ratio : {1.25, 1.5, 2.0}) {
        const QString scale = QString::number(qRound(ratio * 100)) + "%";
        QTest::addRow("marker range 57-70 at %s", qPrintable(scale))
            << markerCellImage("57-70", "*", ratio) << marker[0].strip() << true;
        QTest::addRow("marker range 89-102 at %s", qPrintable(scale))
            << markerCellImage("89-102", "**", ratio) << marker[0].strip() << true;
        QTest::addRow("placeholder number at %s", qPrintable(scale))
            << placeholderCellImage(ratio) << face[0].strip() << true;
        QTest::addRow("placeholder mass at %s", qPrintable(scale))
            << placeholderCellImage(ratio) << face[2].strip() << true;
    }
    QTest::addRow("generated twin of iron, its number") << twin("Fe") << face[0].strip() << true;
    QTest::addRow("generated twin of iron, its weight") << twin("Fe") << face[2].strip() << true;
    QTest::addRow("generated twin of oganesson, its number")
        << twin("Og") << face[0].strip() << true;
}

void PeriodicTest::cellTextSmoothing()
{
    QFETCH(QImage, picture);
    QFETCH(QRect, strip);
    QFETCH(bool, smooth);

    // A twin that is missing loads as a null image; this reports it plainly before any pixel is
    // counted.
    QVERIFY(!picture.isNull());
    const int shades = shadesIn(picture.convertToFormat(QImage::Format_RGB32), strip);
    // Ground, ink and one stray shade make three, so smoothing is accepted only from four. In
    // whole pixels the count must be exactly two: one would mean that no text was drawn.
    if (smooth)
        QVERIFY2(shades > 3, qPrintable(QStringLiteral("%1 shades").arg(shades)));
    else
        QCOMPARE(shades, 2);
}

// Where the arrow keys, Home and End take the focus from a cell: along the row or the
// column the table shows, over its empty places, and nowhere past its edges.
void PeriodicTest::moves_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");

    // Held as int because the data column is of that type; moves() turns it back into a Qt::Key.
    const int right = Qt::Key_Right, left = Qt::Key_Left, up = Qt::Key_Up, down = Qt::Key_Down;
    QTest::addRow("H Right to He, over the empty groups") << 1 << right << 2;
    QTest::addRow("He Left back to H") << 2 << left << 1;
    QTest::addRow("Fe Down to Ru") << 26 << down << 44;
    QTest::addRow("Ru Up to Fe") << 44 << up << 26;
    QTest::addRow("H Down to Li") << 1 << down << 3;
    QTest::addRow("Mg Right over the gap to Al") << 12 << right << 13;
    QTest::addRow("Ba Right past the marker column to Lu") << 56 << right << 71;
    QTest::addRow("Lu Left back to Ba") << 71 << left << 56;
    // The lanthanoids stand in columns 4 to 17 of the table, so element n is in column n - 53. Rf
    // in group 4 is above La, and Ts in group 17 is above Yb.
    QTest::addRow("Rf Down into the lanthanoids, to La") << 104 << down << 57;
    QTest::addRow("Ts Down to Yb, the last lanthanoid") << 117 << down << 70;
    QTest::addRow("La Up out of the lanthanoids, to Rf") << 57 << up << 104;
    QTest::addRow("La Down to Ac") << 57 << down << 89;
    QTest::addRow("Ac Up to La") << 89 << up << 57;
    QTest::addRow("La Right along the lanthanoids") << 57 << right << 58;
    QTest::addRow("Home in period 4 from Fe to K") << 26 << int(Qt::Key_Home) << 19;
    QTest::addRow("End in period 4 from Fe to Kr") << 26 << int(Qt::Key_End) << 36;
    QTest::addRow("Home in period 1 from He to H") << 2 << int(Qt::Key_Home) << 1;
    QTest::addRow("End in the lanthanoid row to Yb") << 60 << int(Qt::Key_End) << 70;
    QTest::addRow("Home in the actinoid row to Ac") << 95 << int(Qt::Key_Home) << 89;
    // At an edge the answer is the cell itself and not the far end of the row: a move does not
    // wrap round.
    QTest::addRow("H Left: the left edge") << 1 << left << 1;
    QTest::addRow("H Up: the top edge") << 1 << up << 1;
    QTest::addRow("He Right: the right edge") << 2 << right << 2;
    QTest::addRow("B Up: nothing above group 13") << 5 << up << 5;
    QTest::addRow("Og Down: nothing below group 18") << 118 << down << 118;
    // Nothing stands in column 3 of the detached rows, yet Down from Lr goes on to La one column
    // to the right. The way back differs, since La Up leads to Rf. Groups 1, 2 and 18 have no such
    // step, as the rows for Fr, Ra and Og show.
    QTest::addRow("Lr Down to La, the detached rows below group 3") << 103 << down << 57;
    QTest::addRow("Lu Down to Lr") << 71 << down << 103;
    QTest::addRow("Ra Down: nothing below group 2") << 88 << down << 88;
    QTest::addRow("Fr Down: nothing below group 1") << 87 << down << 87;
    QTest::addRow("Ac Down: the bottom edge") << 89 << down << 89;
    QTest::addRow("Yb Right: the end of its row") << 70 << right << 70;
}

void PeriodicTest::moves()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);

    // The rule is checked first without a window. A failure here lies in the table of places; one
    // further down lies in how the window handles the key. A move that stays put still gives a
    // value, the cell's own number.
    QCOMPARE(tableplaces::moveFrom(from, Qt::Key(key)), std::optional<int>(to));

    Session session;
    ChildForm* form = session.open();
    QVERIFY(form);
    const CellsView before = view(form);
    // The key goes straight to the starting cell, so the test need not walk there first.
    QTest::keyClick(cell(form, from), Qt::Key(key));
    // Asks the form for its focus widget, which is known even when the window is not the active
    // one on the screen.
    QCOMPARE(form->focusWidget(), cell(form, to));
    // The cell reached is the table's one stop in the tab order.
    for (int n = 1; n <= 118; ++n)
        QCOMPARE(bool(cell(form, n)->focusPolicy() & Qt::TabFocus), n == to);
    QVERIFY(view(form) == before);
}

// The first cell has the focus as soon as the window opens; keys that are no move and
// the mouse leave the focus where it is; Tab keeps it in the table at the cell reached.
void PeriodicTest::focusOnOpening()
{
    Session session;
    ChildForm* form = session.open();
    QVERIFY(form);
    // The application has a focus widget only while one of its windows is active, so the checks of
    // this test have to wait for that.
    QVERIFY(QTest::qWaitForWindowActive(session.main()));
    QTRY_COMPARE(QApplication::focusWidget(), cell(form, 1));
    // A mouse user sees the cell as it is; the frame waits for the keyboard.
    const QImage unframed = cell(form, 1)->grab().toImage();
    // The point (0, 19) lies on the cell's left edge at half its height, where the focus frame
    // would be painted.
    QVERIFY(unframed.pixelColor(0, 19) != ImageCell::focusColour());
    QTest::mouseClick(cell(form, 26), Qt::LeftButton, {}, QPoint(10, 10));
    // The whole picture is compared, so the click on another cell must not bring out the frame
    // here either.
    QCOMPARE(cell(form, 1)->grab().toImage(), unframed);

    QTest::keyClick(cell(form, 1), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), cell(form, 2));
    // After the first key the frame appears, and on one cell only: the cell left behind must lose
    // it.
    QVERIFY(cell(form, 1)->grab().toImage().pixelColor(0, 19) != ImageCell::focusColour());
    QCOMPARE(cell(form, 2)->grab().toImage().pixelColor(0, 19), ImageCell::focusColour());

    // With Shift, Ctrl or Alt the arrow is no move. From cell 2 a plain Left would lead back to
    // cell 1, so a change of focus would show.
    for (const auto modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        QTest::keyClick(cell(form, 2), Qt::Key_Left, modifier);
    QTest::keyClick(cell(form, 2), Qt::Key_Delete);
    QTest::mouseClick(cell(form, 26), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(QApplication::focusWidget(), cell(form, 2));

    // A cell is the only stop for Tab, so going on from it, forwards or backwards, comes round to
    // the same cell.
    QTest::keyClick(cell(form, 2), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), cell(form, 2));
    QTest::keyClick(cell(form, 2), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), cell(form, 2));
    QVERIFY(!session.catcher.runtimeError);
}

// The focus frame at each scale: a band of whole screen pixels, two of the cell's deep
// or as near as the screen's pixels come below that, with no pixel blended.
void PeriodicTest::focusFrame_data()
{
    QTest::addColumn<qreal>("ratio");

    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0})
        QTest::addRow("%d%%", qRound(ratio * 100)) << ratio;
}

void PeriodicTest::focusFrame()
{
    QFETCH(qreal, ratio);

    // A flat colour that differs from the frame's, so that a pixel mixed from the two can be told
    // from both.
    const QColor ground(0xA9, 0xC8, 0xEE);
    // Rounded up so that the image holds the part of a pixel at the far edge: 38 * 1.25 = 47.5
    // gives 48.
    const int side = qCeil(cellPixels * ratio);
    QImage image(side, side, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(ground);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&image);
        ImageCell::paintFocusFrame(painter, QSize(cellPixels, cellPixels), ratio);
    }
    // Two cell pixels in screen pixels, rounded down but never below 2: the four scales give 2, 2,
    // 3 and 4.
    const int band = qMax(2, qFloor(2 * ratio));
    QCOMPARE(ImageCell::focusBandPixels(ratio), band);
    // The last screen pixel wholly inside the cell. At 1.25 it is 47 - 1 = 46, so pixel 47, half
    // covered by the cell, must stay ground.
    const int last = qFloor(cellPixels * ratio) - 1;
    const auto expected = [&](int depth) {
        return depth < band ? ImageCell::focusColour() : ground;
    };
    // Steps inwards from the four sides at once, and two pixels beyond the band, so a frame that
    // is too deep fails as well as one too thin.
    for (int depth = 0; depth < band + 2; ++depth) {
        const int middle = side / 2;
        for (const QPoint& p : {QPoint(middle, depth), QPoint(middle, last - depth),
                                QPoint(depth, middle), QPoint(last - depth, middle)})
            QVERIFY2(image.pixelColor(p) == expected(depth),
                     qPrintable(QStringLiteral("at %1,%2").arg(p.x()).arg(p.y())));
    }
    // The loop above samples four lines; this one covers the whole image, corners included, where
    // a frame drawn with smoothing would leave in-between colours.
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QColor c = image.pixelColor(x, y);
            QVERIFY2(c == ImageCell::focusColour() || c == ground,
                     qPrintable(QStringLiteral("blended at %1,%2").arg(x).arg(y)));
        }
    }
}

// The cells as a screen reader meets them: each a cell of a table of periods and groups,
// which it can place ("row 4, column 8") and describe.
void PeriodicTest::tableInterface_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("description");

    // Rows and columns count from 1 as a reader speaks them. Rows 1 to 7 are the periods, with the
    // column equal to the group; rows 8 and 9 are the detached rows, where the description names
    // the series instead of a group.
    QTest::addRow("1 H") << 1 << 1 << 1 << "period 1, group 1";
    QTest::addRow("2 He, across the empty groups") << 2 << 1 << 18 << "period 1, group 18";
    QTest::addRow("26 Fe") << 26 << 4 << 8 << "period 4, group 8";
    QTest::addRow("71 Lu, right of the marker column") << 71 << 6 << 3 << "period 6, group 3";
    QTest::addRow("103 Lr") << 103 << 7 << 3 << "period 7, group 3";
    QTest::addRow("118 Og") << 118 << 7 << 18 << "period 7, group 18";
    QTest::addRow("57 La, first of the lanthanoid row") << 57 << 8 << 4 << "lanthanoid, period 6";
    QTest::addRow("70 Yb, last of the lanthanoid row") << 70 << 8 << 17 << "lanthanoid, period 6";
    QTest::addRow("89 Ac, first of the actinoid row") << 89 << 9 << 4 << "actinoid, period 7";
    QTest::addRow("102 No, last of the actinoid row") << 102 << 9 << 17 << "actinoid, period 7";
}

void PeriodicTest::tableInterface()
{
    QFETCH(int, n);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, description);

    Session session;
    ChildForm* form = session.open();
    QVERIFY(form);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(cell(form, n));
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Cell);
    QCOMPARE(iface->text(QAccessible::Name), cell(form, n)->accessibleName());
    QCOMPARE(iface->text(QAccessible::Description), description);
    QVERIFY(iface->state().focusable);
    QAccessibleTableCellInterface* place = iface->tableCellInterface();
    QVERIFY(place);
    // The toolkit counts from 0 and the test data from 1.
    QCOMPARE(place->columnIndex() + 1, column);
    QCOMPARE(place->rowExtent(), 1);
    QCOMPARE(place->columnExtent(), 1);

    // The cell stands in a table of its own row, without a row number of its own there,
    // so that a screen reader never reads the whole row around it; the whole table places
    // it by row and column.
    QAccessibleInterface* rowTable = place->table();
    QVERIFY(rowTable);
    // The cell gives no row of its own within the one-row table, so the row number has to be found
    // from the whole table further down.
    QCOMPARE(place->rowIndex(), -1);
    QCOMPARE(iface->parent(), rowTable);
    QCOMPARE(rowTable->role(), QAccessible::Table);
    QCOMPARE(rowTable->text(QAccessible::Name), QString());
    QCOMPARE(rowTable->tableInterface()->rowCount(), 1);
    // Compares pointers: asking for a place must yield the very interface that the cell itself
    // answers with, not a second one for the same cell.
    QCOMPARE(rowTable->tableInterface()->cellAt(0, column - 1), iface);
    // The index among the children is not the column, because empty places have no child. The test
    // therefore only asks that index and child agree in both directions.
    const int index = rowTable->indexOfChild(iface);
    QCOMPARE(rowTable->child(index), iface);
    QAccessibleInterface* table = rowTable->parent();
    QVERIFY(table);
    QCOMPARE(table->tableInterface()->cellAt(row - 1, column - 1), iface);
    QCOMPARE(table->child(table->indexOfChild(rowTable)), rowTable);
    // The rows are the children of the whole table from top to bottom, so a row's index is its
    // number less one.
    QCOMPARE(table->indexOfChild(rowTable), row - 1);
    // Ties the accessible table to the table of places that the arrow keys also use.
    QCOMPARE(tableplaces::placeOf(n), (TablePlace{row, column}));
}

// The table's empty places hold nothing; the window shows the table among its controls
// in the cells' stead, and keeps its other controls as they were.
void PeriodicTest::tableEmptyPlaces()
{
    Session session;
    ChildForm* form = session.open();
    QVERIFY(form);
    QAccessibleInterface* hydrogen = QAccessible::queryAccessibleInterface(cell(form, 1));
    QVERIFY(hydrogen && hydrogen->tableCellInterface());
    // A cell's table is its one-row table; the parent of that is the whole one.
    QAccessibleInterface* table = hydrogen->tableCellInterface()->table()->parent();
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), "Periodic Table of the Elements");
    QAccessibleTableInterface* grid = table->tableInterface();
    QCOMPARE(grid->rowCount(), 9);
    QCOMPARE(grid->columnCount(), 18);
    // Its children are its nine rows, which hold the 118 cells between them.
    QCOMPARE(table->childCount(), 9);
    // Adds up the children of the nine rows. Empty places are not children, so the sum is the
    // number of elements and not 9 * 18 = 162.
    int held = 0;
    for (int i = 0; i < table->childCount(); ++i)
        held += table->child(i)->childCount();
    QCOMPARE(held, 118);

    // The first eight are gaps inside the grid, such as (8, 3) just before La. The last three lie
    // outside it, and for them the answer must be null too.
    for (const auto& [row, column] : {std::pair{1, 2},
                                      {1, 17},
                                      {2, 3},
                                      {3, 12},
                                      {8, 3},
                                      {8, 18},
                                      {9, 1},
                                      {9, 2},
                                      {0, 1},
                                      {10, 1},
                                      {1, 19}})
        QVERIFY2(!grid->cellAt(row - 1, column - 1),
                 qPrintable(QStringLiteral("row %1, column %2").arg(row).arg(column)));
    // A set of the cells' objects: reaching 118 shows that no cell appears at two places and none
    // is out of reach.
    QSet<QObject*> cells;
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            if (QAccessibleInterface* c = grid->cellAt(row, column))
                cells.insert(c->object());
        }
    }
    QCOMPARE(cells.size(), 118);

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form);
    QCOMPARE(table->parent(), window);
    // Collects the objects behind the window's accessible children, for the checks that follow.
    QList<QObject*> children;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        QVERIFY(child);
        children.append(child->object());
    }
    // The table is listed once and its index agrees with its place in the list, so going down to
    // it and asking for its index are consistent.
    QCOMPARE(children.count(table->object()), 1);
    QCOMPARE(window->indexOfChild(table), children.indexOf(table->object()));
    // The cells are reached through the table only. If the window listed them as well, a screen
    // reader would meet them twice.
    for (int n = 1; n <= 118; ++n)
        QVERIFY(!children.contains(cell(form, n)));
    // The template, the two markers and the title are not elements, so they stay direct children
    // of the window and do not claim to be cells of the table.
    for (const char* other : {"Image1(0)", "Image4(0)", "Image4(1)", "Label4"}) {
        QObject* control = form->findChild<QObject*>(other);
        QVERIFY2(children.contains(control), qPrintable(other));
        QVERIFY(QAccessible::queryAccessibleInterface(control)->role() != QAccessible::Cell);
    }
}

// The number pad's arrows, Home and End move as the others do: the key comes with the
// pad's modifier.
void PeriodicTest::keypadMoves_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");

    QTest::addRow("Fe Right to Co") << 26 << int(Qt::Key_Right) << 27;
    QTest::addRow("Fe Left to Mn") << 26 << int(Qt::Key_Left) << 25;
    // Group 8 begins in period 4, so Up from iron has nowhere to go. The other five rows do move
    // the focus, which a handler that ignored keys with a modifier would fail to do.
    QTest::addRow("Fe Up to nothing above, stays") << 26 << int(Qt::Key_Up) << 26;
    QTest::addRow("Fe Down to Ru") << 26 << int(Qt::Key_Down) << 44;
    QTest::addRow("Fe Home to K") << 26 << int(Qt::Key_Home) << 19;
    QTest::addRow("Fe End to Kr") << 26 << int(Qt::Key_End) << 36;
}

void PeriodicTest::keypadMoves()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);

    Session session;
    ChildForm* form = session.open();
    QVERIFY(form);
    QTest::keyClick(cell(form, from), Qt::Key(key), Qt::KeypadModifier);
    QCOMPARE(form->focusWidget(), cell(form, to));
    QVERIFY(!session.catcher.runtimeError);
}

// Tab and Shift+Tab with the focus on the window and not on a cell (after a click on
// its ground, say) bring it back to the cell last reached, not to the first.
void PeriodicTest::tabFromOutsideTheCells()
{
    Session session;
    ChildForm* form = session.open();
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowActive(session.main()));
    QTRY_COMPARE(QApplication::focusWidget(), cell(form, 1));
    // Two steps down group 1, from 1 to 3 to 11, so that the cell last reached is neither the
    // first cell nor next to it.
    QTest::keyClick(cell(form, 1), Qt::Key_Down);
    QTest::keyClick(cell(form, 3), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), cell(form, 11));
    for (const auto& [key, modifier] :
         {std::pair{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Backtab, Qt::ShiftModifier}}) {
        // Puts the focus on the form afresh in each round, since the first round ends on a cell;
        // both directions thus start from outside.
        form->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), form);
        QTest::keyClick(form, key, modifier);
        QCOMPARE(QApplication::focusWidget(), cell(form, 11));
    }
}

// What a screen reader reads as the table's row and column headers.
void PeriodicTest::tableHeaders_data()
{
    QTest::addColumn<int>("index"); // from 0, as the toolkit counts
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("column"); // empty: no such column

    // One index asks for a row header and a column header together. The two are unrelated, which
    // is why index 7 gives the lanthanoid row and group 8.
    QTest::addRow("first") << 0 << "period 1"
                           << "group 1";
    QTest::addRow("fourth") << 3 << "period 4"
                            << "group 4";
    QTest::addRow("seventh") << 6 << "period 7"
                             << "group 7";
    QTest::addRow("the lanthanoid row") << 7 << "lanthanoids"
                                        << "group 8";
    QTest::addRow("the actinoid row") << 8 << "actinoids"
                                      << "group 9";
    // The table has nine rows, so index 17 is a column only; the empty string makes tableHeaders()
    // skip the row.
    QTest::addRow("the last column") << 17 << QString() << "group 18";
}

void PeriodicTest::tableHeaders()
{
    QFETCH(int, index);
    QFETCH(QString, row);
    QFETCH(QString, column);

    Session session;
    ChildForm* form = session.open();
    QVERIFY(form);
    // A cell stands in its row, a table of one row, inside the whole table.
    QAccessibleInterface* table =
        QAccessible::queryAccessibleInterface(cell(form, 1))->tableCellInterface()->table()->parent();
    QAccessibleTableInterface* grid = table->tableInterface();
    // QString() marks an index with no row to ask for, so only the column is compared then.
    if (!row.isEmpty())
        QCOMPARE(grid->rowDescription(index), row);
    QCOMPARE(grid->columnDescription(index), column);
}

// A screen reader that asks for a child past the last, or before the first, gets none,
// from the table and from the window.
void PeriodicTest::childrenPastTheLast()
{
    Session session;
    ChildForm* form = session.open();
    QVERIFY(form);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form);
    QAccessibleInterface* row =
        QAccessible::queryAccessibleInterface(cell(form, 1))->tableCellInterface()->table();
    QAccessibleInterface* table = row->parent();
    // The three levels are tested alike, from the window down to one row. The last valid child
    // must exist, so that the nulls after it are answers about the end and not the sign of an
    // empty parent.
    for (QAccessibleInterface* parent : {window, table, row}) {
        QVERIFY(parent->child(parent->childCount() - 1));
        QVERIFY(!parent->child(parent->childCount()));
        QVERIFY(!parent->child(parent->childCount() + 1));
        // A negative index has to be refused as well as one too large.
        QVERIFY(!parent->child(-1));
        QCOMPARE(parent->indexOfChild(nullptr), -1);
    }
    // Period 1 has two children, so its last is helium at index 1, although helium stands in
    // column 18.
    QCOMPARE(row->child(row->childCount() - 1)->object(), cell(form, 2));
}

// Supplies main() with a QApplication, which the widgets need. The generated file is included
// after it because the class with Q_OBJECT is defined here and not in a header.
QTEST_MAIN(PeriodicTest)
#include "tst_periodic.moc"
