#include "catalogue/catalogue.h"
#include "info/bondingfigures.h"
#include "periodic/cellface.h"
#include "periodic/imagecell.h"
#include "platform/picturebox.h"
#include "platform/picturetwin.h"
#include "shell/childform.h"
#include "shell/mainwindow.h"
#include "shell/module1.h"
#include "startedprogram.h"
#include "twincheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>
#include <QScreen>
#include <QTest>
#include <QtMath>

// What a screen of the scale this run was given (QT_SCALE_FACTOR, 1, 1.25, 1.5 or 2, set by
// CTest) shows of the program's pictures. At 1, every picture as it always was: the named
// files and the drawings at their own size. At 2, the twins drawn at twice the
// resolution, pixel for pixel; at 1.25 and 1.5, the twins scaled down smoothly. Every drawing is
// made at the screen's ratio.

using namespace ionora;
using ionora::test::StartedProgram;

namespace {

qreal givenScale()
{
    return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
}

template <typename T = QWidget> T* control(QWidget* form, const QString& name)
{
    T* found = form ? form->findChild<T*>(name) : nullptr;
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// What a control puts on the screen, in the screen's own pixels, whole even where the
// window reaches past the small offscreen screen.
QImage shownOnScreen(QWidget* widget)
{
    QCoreApplication::processEvents();
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A picture read for a screen of a scale between 1 and 2, as the toolkit shows it: its
// twin scaled down smoothly to the screen's pixels.
QImage smoothlyShown(const QImage& twin, qreal ratio)
{
    const QPixmap picture = QPixmap::fromImage(twin);
    QImage screen((picture.deviceIndependentSize() * ratio).toSize(), QImage::Format_RGB32);
    screen.setDevicePixelRatio(ratio);
    screen.fill(Qt::white);
    QPainter painter(&screen);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, picture);
    return screen;
}

// The picture as far as a control of the given size shows it from its top-left corner,
// in a screen's pixels at the ratio.
QImage cutTo(const QImage& picture, QSize controlSize, qreal ratio)
{
    const QSize shown = picture.size().boundedTo(controlSize * ratio);
    return picture.convertToFormat(QImage::Format_RGB32).copy(QRect(QPoint(), shown));
}

// The window a scene opens and the control that shows the picture.
struct Scene {
    QString opener; // the menu command, or empty for the welcome screen
    QString form;
    QString control;
};

Scene scene(const QString& name)
{
    static const QHash<QString, Scene> scenes{
        {"revealed formula", {"xform3", "Form3", "Picture1"}},
        {"listed ion", {"xform3", "Form3", "Picture2(0)"}},
        {"periodic cell", {"mnuStart", "Form1", "Image1(26)"}},
        {"welcome logo", {{}, "frmWelcome", "Picture1"}},
        {"About logo", {"mnuabout", "frmAbout", "picIcon"}},
        {"lanthanoid marker", {"mnuStart", "Form1", "Image4(1)"}},
        {"actinoid marker", {"mnuStart", "Form1", "Image4(0)"}},
        {"placeholder cell", {"mnuStart", "Form1", "Image1(61)"}},
        {"introduction figure 1", {"xform8", "Form8", "Picture1"}},
        {"introduction figure 2", {"xform8", "Form8", "Picture2"}},
    };
    return scenes.value(name);
}

// The pictures the windows draw for themselves, at a device pixel ratio.
QImage drawing(const QString& name, qreal ratio)
{
    if (name == "lanthanoid marker")
        return markerCellImage(QStringLiteral("57-70"), QStringLiteral("*"), ratio);
    if (name == "actinoid marker")
        return markerCellImage(QStringLiteral("89-102"), QStringLiteral("**"), ratio);
    if (name == "placeholder cell")
        return placeholderCellImage(ratio);
    if (name == "introduction figure 1")
        return bonding::paintFigure1(ratio).toImage();
    if (name == "introduction figure 2")
        return bonding::paintFigure2(ratio).toImage();
    qFatal("no drawing %s", qPrintable(name));
}

} // namespace

class ScreenScaleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void filePicturesPixelForPixel_data();
    void filePicturesPixelForPixel();
    void drawnPicturesAtScreenRatio_data();
    void drawnPicturesAtScreenRatio();
    void drawingsAreDrawnAtTwice_data();
    void drawingsAreDrawnAtTwice();
    void dragOutlineAtScreenRatio();
    void focusFrameAtScreenRatio();
    void cellTextSmoothedAboveScaleOne_data();
    void cellTextSmoothedAboveScaleOne();
    void maximizedWindowsScrollToAllTheyShow_data();
    void maximizedWindowsScrollToAllTheyShow();
    void focusScrolledIntoView_data();
    void focusScrolledIntoView();

private:
    // Opens the scene's window in the program and returns its picture control.
    QWidget* open(StartedProgram& program, const Scene& scene);

    qreal m_ratio = 1;
};

// A run whose scale did not reach the screen would check scale 1 twice.
void ScreenScaleTest::initTestCase()
{
    m_ratio = givenScale();
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), m_ratio);
}

QWidget* ScreenScaleTest::open(StartedProgram& program, const Scene& scene)
{
    if (!program.started())
        return nullptr;
    if (!scene.opener.isEmpty() && !program.choose(scene.opener))
        return nullptr;
    ChildForm* form = program.form(scene.form);
    return form ? control(form, scene.control) : nullptr;
}

// Pictures read from the install folder: at scale 2 the screen shows the twin's pixels
// exactly, at 1 the named file's.
void ScreenScaleTest::filePicturesPixelForPixel_data()
{
    QTest::addColumn<QString>("scene");

    QTest::newRow("revealed formula") << "revealed formula";
    QTest::newRow("listed ion") << "listed ion";
    QTest::newRow("periodic cell") << "periodic cell";
    QTest::newRow("welcome logo") << "welcome logo";
    // Compiled in from the generated small logo and its twin.
    QTest::newRow("About logo") << "About logo";
}

void ScreenScaleTest::filePicturesPixelForPixel()
{
    QFETCH(QString, scene);
    StartedProgram program;
    QWidget* picture = open(program, ::scene(scene));
    QVERIFY(picture);
    QString file;
    Catalogue& catalogue = program.module().catalogue;
    if (scene == "revealed formula") {
        QWidget* form = program.form("Form3");
        control<QAbstractButton>(form, "Option1(0)")->click();
        control<QAbstractButton>(form, "Option2(0)")->click();
        control<QAbstractButton>(form, "Command2")->click();
        QVERIFY(picture->isVisible());
        file = catalogue.StorePicturePath("F", catalogue.CompoundKey);
    } else if (scene == "listed ion") {
        file = catalogue.StorePicturePath("C", static_cast<PictureBox*>(picture)->code());
    } else if (scene == "periodic cell") {
        file = program.folder.filePath("Pictures/Fe2.bmp");
    } else if (scene == "welcome logo") {
        file = program.folder.filePath("logo.bmp");
    } else {
        file = program.folder.filePath("logosmall.bmp");
    }
    QImage read(m_ratio > 1 ? doubleResolutionTwin(file) : file);
    if (m_ratio > 1 && m_ratio < 2) {
        // Between the two resolutions the control holds the twin. A label scales it in
        // its own way; a periodic-table cell draws it as any painter scales it smoothly.
        const QPixmap held = static_cast<QLabel*>(picture)->pixmap();
        QCOMPARE(held.devicePixelRatio(), 2.0);
        QCOMPARE(held.toImage().convertToFormat(QImage::Format_RGB32),
                 read.convertToFormat(QImage::Format_RGB32));
        if (!qobject_cast<ImageCell*>(picture))
            return;
        read = smoothlyShown(read, m_ratio);
    }
    QImage expected = cutTo(read, picture->size(), m_ratio);
    QVERIFY2(!expected.isNull(), qPrintable(file));
    expected.setDevicePixelRatio(1);

    QImage shown = shownOnScreen(picture);
    QCOMPARE(shown.size(), picture->size() * m_ratio);
    shown.setDevicePixelRatio(1);
    QCOMPARE(shown.copy(QRect(QPoint(), expected.size())), expected);
    QVERIFY(!program.catcher.runtimeError);
}

// Pictures the windows draw for themselves: drawn at the screen's ratio, so the screen
// shows the drawing's own pixels.
void ScreenScaleTest::drawnPicturesAtScreenRatio_data()
{
    QTest::addColumn<QString>("scene");

    for (const char* name : {"lanthanoid marker", "actinoid marker", "placeholder cell",
                             "introduction figure 1", "introduction figure 2"})
        QTest::newRow(name) << name;
}

void ScreenScaleTest::drawnPicturesAtScreenRatio()
{
    QFETCH(QString, scene);
    // Without the second element file the cells from 61 on keep the placeholder.
    StartedProgram program(
        [](const test::InstallFolder& folder) { folder.write("elements2.dat", QByteArray()); });
    QWidget* picture = open(program, ::scene(scene));
    QVERIFY(picture);
    QImage expected = cutTo(drawing(scene, m_ratio), picture->size(), m_ratio);
    QImage shown = shownOnScreen(picture);
    expected.setDevicePixelRatio(1);
    shown.setDevicePixelRatio(1);
    QCOMPARE(shown.copy(QRect(QPoint(), expected.size())), expected);
    QVERIFY(!program.catcher.runtimeError);
}

// A drawing at twice the resolution holds the same things in the same places as the
// drawing at its own size, drawn at that resolution rather than enlarged.
void ScreenScaleTest::drawingsAreDrawnAtTwice_data()
{
    drawnPicturesAtScreenRatio_data();
}

void ScreenScaleTest::drawingsAreDrawnAtTwice()
{
    QFETCH(QString, scene);
    const QString fault = test::twinFault(drawing(scene, 1), drawing(scene, 2));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// The outline a dragged cell carries is drawn in the screen's pixels, its lines as wide
// as at scale 1 and as sharp: every pixel fully the line's or fully clear.
void ScreenScaleTest::dragOutlineAtScreenRatio()
{
    StartedProgram program;
    QVERIFY(program.choose("mnuStart"));
    auto* cell = control<ImageCell>(program.form("Form1"), "Image1(26)");
    const QImage outline = cell->dragOutline().toImage();
    QCOMPARE(outline.devicePixelRatio(), m_ratio);
    QCOMPARE(outline.size(), cell->size() * m_ratio);
    for (int y = 0; y < outline.height(); ++y) {
        for (int x = 0; x < outline.width(); ++x) {
            const int alpha = qAlpha(outline.pixel(x, y));
            QVERIFY2(alpha == 0 || alpha == 255,
                     qPrintable(QStringLiteral("alpha %1 at %2,%3").arg(alpha).arg(x).arg(y)));
        }
    }
    // The top line, down the middle column: two units of the cell deep.
    int depth = 0;
    while (qAlpha(outline.pixel(outline.width() / 2, depth)) == 255)
        ++depth;
    QCOMPARE(depth, qRound(2 * m_ratio));
}

// The frame of the cell with the keyboard focus, as the screen shows it: a band of whole
// screen pixels at the cell's edge, each of them fully the frame's colour.
void ScreenScaleTest::focusFrameAtScreenRatio()
{
    StartedProgram program;
    QVERIFY(program.choose("mnuStart"));
    ChildForm* form = program.form("Form1");
    QVERIFY(form);
    auto* hydrogen = control<ImageCell>(form, "Image1(1)");
    QTRY_COMPARE(form->focusWidget(), hydrogen);
    hydrogen->setFocus();
    QTRY_VERIFY(hydrogen->hasFocus());
    // The frame shows once the keyboard is used in the table; Home stays on hydrogen.
    QTest::keyClick(hydrogen, Qt::Key_Home);
    QCOMPARE(form->focusWidget(), hydrogen);
    const QImage shown = shownOnScreen(hydrogen);
    const int band = ImageCell::focusBandPixels(m_ratio);
    const QRgb frame = ImageCell::focusColour().rgb();
    const int middle = shown.width() / 2;
    for (int depth = 0; depth <= band; ++depth) {
        for (const QPoint& p : {QPoint(middle, depth), QPoint(depth, middle)}) {
            QVERIFY2((shown.pixel(p) == frame) == (depth < band),
                     qPrintable(QStringLiteral("at %1,%2").arg(p.x()).arg(p.y())));
        }
    }
}

// What the window draws of its own cells: small text in whole pixels at scale 1, smoothed
// at any higher scale.
void ScreenScaleTest::cellTextSmoothedAboveScaleOne_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<int>("band");

    QTest::newRow("lanthanoid marker, its range") << "lanthanoid marker" << 0;
    QTest::newRow("actinoid marker, its range") << "actinoid marker" << 0;
    QTest::newRow("placeholder cell, its number") << "placeholder cell" << 0;
    QTest::newRow("placeholder cell, its mass") << "placeholder cell" << 2;
}

void ScreenScaleTest::cellTextSmoothedAboveScaleOne()
{
    QFETCH(QString, scene);
    QFETCH(int, band);
    StartedProgram program(
        [](const test::InstallFolder& folder) { folder.write("elements2.dat", QByteArray()); });
    QWidget* picture = open(program, ::scene(scene));
    QVERIFY(picture);
    const QRect strip =
        scene.endsWith("marker")
            ? markerBands(QStringLiteral("57-70"), QStringLiteral("*"))[band].strip()
            : CellFace().bands()[band].strip();
    const QImage shown = shownOnScreen(picture);
    QSet<QRgb> shades;
    for (int y = qCeil(strip.top() * m_ratio); y < qFloor((strip.bottom() + 1) * m_ratio); ++y) {
        for (int x = qCeil(strip.left() * m_ratio); x < qFloor((strip.right() + 1) * m_ratio); ++x)
            shades.insert(shown.pixel(x, y));
    }
    if (m_ratio > 1)
        QVERIFY2(shades.size() > 3, qPrintable(QStringLiteral("%1 shades").arg(shades.size())));
    else
        QCOMPARE(shades.size(), 2);
}

void ScreenScaleTest::maximizedWindowsScrollToAllTheyShow_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("option"); // chosen, and then
    QTest::addColumn<QString>("button"); // pressed, once the window is open
    QTest::newRow("welcome screen") << QString() << "frmWelcome" << QString() << QString();
    QTest::newRow("help screen") << "mnuHelp" << "frmhelp" << QString() << QString();
    QTest::newRow("introduction") << "xform8" << "Form8" << QString() << QString();
    QTest::newRow("cation-anion builder") << "xform3" << "Form3" << QString() << QString();
    // Group C's ten cations make the cation list taller than at opening.
    QTest::newRow("cation-anion builder, group C listed")
        << "xform3" << "Form3" << "Option3(4)" << "Command15";
    QTest::newRow("cation-radical builder") << "xform2" << "Form2" << QString() << QString();
    QTest::newRow("test window") << "xform7" << "Form7" << QString() << QString();
    QTest::newRow("periodic table") << "mnuStart" << "Form1" << QString() << QString();
}

// A maximized window that holds more than the main window's work area (the introduction
// on a 1920 x 1080 screen at 150 % with a task bar, whose work area is about 1280 x 640)
// gets scroll bars: scrolled to its end it shows its last control whole, scrolled to its
// start its first. The main window here is smaller than every window's content, and fits
// the test screen at every scale.
void ScreenScaleTest::maximizedWindowsScrollToAllTheyShow()
{
    QFETCH(QString, opener);
    QFETCH(QString, formName);
    QFETCH(QString, option);
    QFETCH(QString, button);
    StartedProgram program;
    QVERIFY(program.started());
    MainWindow* main = program.main();
    QMdiArea* area = main->mdiArea();
    main->resize(360, 260);
    QVERIFY(opener.isEmpty() || program.choose(opener));
    ChildForm* form = program.form(formName);
    QVERIFY(form);
    QVERIFY(qobject_cast<QMdiSubWindow*>(form->parentWidget())->isMaximized());
    if (!option.isEmpty())
        control<QAbstractButton>(form, option)->click();
    if (!button.isEmpty())
        control<QAbstractButton>(form, button)->click();
    QCoreApplication::processEvents();

    QRect content;
    for (const QWidget* widget : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!widget->isWindow() && widget->isVisibleTo(form))
            content |= widget->geometry();
    }
    // In the work area, and not cut off by the window's frame.
    QWidget* frame = form->parentWidget();
    const auto inSight = [&](QPoint corner) {
        return area->viewport()->rect().contains(form->mapTo(area->viewport(), corner)) &&
               frame->rect().contains(form->mapTo(frame, corner));
    };
    const auto describe = [&] {
        return QStringLiteral("content %1x%2, window %3x%4, work area %5x%6")
            .arg(content.right() + 1)
            .arg(content.bottom() + 1)
            .arg(form->width())
            .arg(form->height())
            .arg(area->viewport()->width())
            .arg(area->viewport()->height());
    };
    const QSize work = area->viewport()->size();
    QVERIFY2(content.right() >= work.width() || content.bottom() >= work.height(),
             qPrintable(describe()));
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QVERIFY2(inSight(content.bottomRight()), qPrintable(describe()));
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->minimum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
    QVERIFY2(inSight(content.topLeft()), qPrintable(describe()));
}

void ScreenScaleTest::focusScrolledIntoView_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QStringList>("controls"); // given the focus in turn
    QTest::addColumn<QString>("answerBox");    // an answer typed into it and Enter pressed
    const auto row = [](const char* name, const char* opener, const char* form,
                        const QStringList& controls, const char* box) {
        QTest::newRow(name) << QString(opener) << QString(form) << controls << QString(box);
    };
    row("cation-anion builder", "xform3", "Form3",
        {"txtFormula", "txtName", "Command2", "txtFormula"}, "txtName");
    row("cation-radical builder", "xform2", "Form2", {"txtName", "Command2", "txtFormula"},
        "txtName");
    row("test window", "xform7", "Form7", {"txtAnswer", "Command3"}, "txtAnswer");
}

// In a main window smaller than a window's content, as at 200 % on a 1920 x 1080 screen:
// the window opens scrolled to its top-left corner, and each control that receives the
// focus is scrolled into view, its left edge first where it is wider than the view.
void ScreenScaleTest::focusScrolledIntoView()
{
    QFETCH(QString, opener);
    QFETCH(QString, formName);
    QFETCH(QStringList, controls);
    QFETCH(QString, answerBox);
    StartedProgram program;
    QVERIFY(program.started());
    MainWindow* main = program.main();
    QMdiArea* area = main->mdiArea();
    main->resize(360, 260);
    // The welcome screen scrolled away first, so that opening has something to undo.
    QCoreApplication::processEvents();
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QVERIFY(area->horizontalScrollBar()->value() > 0);
    QVERIFY(program.choose(opener));
    ChildForm* form = program.form(formName);
    QVERIFY(form);
    QTRY_COMPARE(area->horizontalScrollBar()->value(), area->horizontalScrollBar()->minimum());
    QTRY_COMPARE(area->verticalScrollBar()->value(), area->verticalScrollBar()->minimum());
    QVERIFY(area->horizontalScrollBar()->maximum() > 0);

    QWidget* view = area->viewport();
    for (const QString& name : controls) {
        QWidget* widget = control(form, name);
        widget->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), widget);
        const QRect place(widget->mapTo(view, QPoint(0, 0)), widget->size());
        const QString where = QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                  .arg(name)
                                  .arg(place.x())
                                  .arg(place.y())
                                  .arg(place.width())
                                  .arg(place.height())
                                  .arg(view->width())
                                  .arg(view->height());
        QVERIFY2(view->rect().contains(place.topLeft()), qPrintable(where));
        if (place.width() <= view->width())
            QVERIFY2(view->rect().contains(place.topRight()), qPrintable(where));
        if (place.height() <= view->height())
            QVERIFY2(view->rect().contains(place.bottomLeft()), qPrintable(where));
    }
    // A verdict is brought into view with the box it is about. The test window marks
    // nothing before it has shown a problem.
    if (auto* next = form->findChild<QPushButton*>(QStringLiteral("Command3")))
        next->click();
    auto* box = control<QLineEdit>(form, answerBox);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, "x");
    QTest::keyClick(box, Qt::Key_Return);
    QWidget* verdict = control(form, "lblVerdict");
    QVERIFY(!control<QLabel>(form, "lblVerdict")->text().isEmpty());
    QVERIFY(view->rect().contains(verdict->mapTo(view, QPoint(0, 0))));
    // It wraps inside what is seen of it.
    QVERIFY(view->rect().contains(verdict->mapTo(view, QPoint(verdict->width() - 1, 0))));
    QVERIFY(view->rect().contains(box->mapTo(view, QPoint(0, 0))));
}

QTEST_MAIN(ScreenScaleTest)
#include "tst_screenscale.moc"
