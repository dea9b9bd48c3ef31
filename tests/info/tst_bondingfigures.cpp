/*
 * Tests the two bonding figures at two levels: the model, made of atom diagrams and equation
 * lines, and the picture painted from it. The helpers turn positions and charges into short
 * readable strings, so that the model can be compared with text such as "shell 3 right", and they
 * search the painted image for red patches and ink. Model tests read the atoms and equations
 * directly; painting tests take positions from the same model and look at the pixels there, so
 * model and picture have to share one coordinate system. The tests keep no state between them, and
 * each fetches its figure afresh.
 */
#include "info/bondingfigures.h"
#include "platform/appearance.h"

#include <QImage>
#include <QLineF>
#include <QTest>
#include <QtMath>
#include <algorithm>
#include <functional>

using namespace ionora;
using namespace ionora::bonding;

namespace {

// The data tables pick a figure with this. In both figures atom 0 is the sodium and atom 1 the
// chlorine, and the tables rely on that order.
enum class Figure { One, Two };

QList<AtomDiagram> atomsOf(Figure figure)
{
    return figure == Figure::One ? figure1Atoms() : figure2Atoms();
}

QImage imageOf(Figure figure)
{
    return (figure == Figure::One ? paintFigure1() : paintFigure2()).toImage();
}

// Where a dot stands beside its nucleus, as a person would say it.
QString side(const AtomDiagram& atom, const ShellDot& dot)
{
    // The larger offset decides, and y grows downwards, so a positive dy is the bottom. For
    // example, an offset of (40, -3) is "right" and (2, 40) is "bottom". Equal offsets count as
    // vertical.
    const qreal dx = dot.centre.x() - atom.centre.x();
    const qreal dy = dot.centre.y() - atom.centre.y();
    if (qAbs(dx) > qAbs(dy))
        return dx > 0 ? QStringLiteral("right") : QStringLiteral("left");
    return dy > 0 ? QStringLiteral("bottom") : QStringLiteral("top");
}

// The dots of one colour, each as "shell N side".
QStringList placesOf(const AtomDiagram& atom, Dot kind)
{
    // Places come in the order of atom.dots, so a list with several entries would depend on that
    // order. Shells count from 0 in the model and from 1 here: the outermost of three, index 2,
    // reads "shell 3".
    QStringList places;
    for (const ShellDot& dot : atom.dots) {
        if (dot.dot == kind)
            places << QStringLiteral("shell %1 %2").arg(dot.shell + 1).arg(side(atom, dot));
    }
    return places;
}

bool isRed(QRgb pixel)
{
    // Green and blue must be low as well, or white would pass. An even blend of red and white,
    // about (255, 128, 128), fails too, so the smoothed rim of a dot does not count.
    return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// How many separate patches of red the picture holds.
int redPatches(const QImage& image)
{
    // One flag per pixel, row by row: pixel (x, y) is at y * width + x. Only red pixels are ever
    // marked.
    QList<bool> seen(image.width() * image.height(), false);
    int patches = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (seen[y * image.width() + x] || !isRed(image.pixel(x, y)))
                continue;
            ++patches;
            // A flood fill with its own stack instead of recursion. It marks the whole patch
            // before the scan goes on, so later pixels of the same patch are skipped and it counts
            // once.
            QList<QPoint> stack{{x, y}};
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                // Neighbours are pushed unchecked, so the bounds test has to come first: it guards
                // both the index into seen and the pixel read.
                if (!image.rect().contains(p) || seen[p.y() * image.width() + p.x()] ||
                    !isRed(image.pixel(p)))
                    continue;
                seen[p.y() * image.width() + p.x()] = true;
                // Only the four direct neighbours are joined, so two red areas that touch just at
                // a corner are two patches.
                stack << p + QPoint(1, 0) << p - QPoint(1, 0) << p + QPoint(0, 1)
                      << p - QPoint(0, 1);
            }
        }
    }
    return patches;
}

// A charge as it is read: "+1" as ⁺¹.
QString superscript(const QString& charge)
{
    // Only the signs and digits that the figures' charges use are known. Anything else becomes
    // "?", so an unexpected charge fails the comparison visibly instead of vanishing from the
    // text.
    QString raised;
    for (QChar c : charge) {
        switch (c.unicode()) {
        case u'+':
            raised += QChar(0x207A);
            break;
        case 0x2212:
            raised += QChar(0x207B);
            break;
        case u'0':
            raised += QChar(0x2070);
            break;
        case u'1':
            raised += QChar(0x00B9);
            break;
        default:
            raised += QStringLiteral("?");
        }
    }
    return raised;
}

QString readAloud(const ChargedText& text)
{
    return text.symbol + superscript(text.charge);
}

// An equation as a person reads it: items a blank apart, the ions of a formula that
// stand close together as one word.
QString readAloud(const Equation& line)
{
    QString text;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const EquationItem& item = line.at(i);
        // The gap is measured from the right edge of the item before to the left edge of this one.
        // Up to 4 units means the same word, which is how the two ions of the product read as one
        // formula while the plus sign stands apart.
        if (i > 0 && item.box.left() - line.at(i - 1).box.right() > 4)
            text += QLatin1Char(' ');
        text += item.arrow ? QStringLiteral("\u2192") : readAloud(item.text);
    }
    return text;
}

QRectF lineBox(const Equation& line)
{
    // Starts as a null rectangle, which leaves the union unchanged, so the result is exactly the
    // box around the items. An empty line gives a null box.
    QRectF box;
    for (const EquationItem& item : line)
        box |= item.box;
    return box;
}

// Where the atom's drawing may put ink: its outer shell with the dots on it.
bool onAtom(const AtomDiagram& atom, const QPointF& at)
{
    // The whole disc counts, nucleus and inner shells included. The 6 units beyond the last radius
    // make room for the dots, which are centred on the shell and so reach outside it.
    return QLineF(atom.centre, at).length() <= atom.shellRadii.last() + 6;
}

bool hasInk(const QImage& image, const QRect& area)
{
    // The bottom and right of a QRect are its last row and column, hence <= in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

int chargeOf(const QString& superscript)
{
    // toInt() reads an ASCII minus but not U+2212, so the sign is swapped first: "−1" gives -1,
    // while "+1" and "0" are read as they stand.
    QString text = superscript;
    text.replace(QChar(0x2212), QLatin1Char('-'));
    return text.toInt();
}

} // namespace

// Lets the enum be a column type of the data tables. The macro has to stand at global scope, so it
// comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Figure)

class BondingFiguresTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other tests, so every figure is built and painted with the
    // appearance already set up.
    void initTestCase() { setUpAppearance(); }

    void shells_data();
    void shells();
    void headings_data();
    void headings();
    void equations_data();
    void equations();
    void equationsStandApart();
    void paintedAsModelled_data();
    void paintedAsModelled();
    void arrowsAreDashed();
};

void BondingFiguresTest::shells_data()
{
    QTest::addColumn<Figure>("figure");
    QTest::addColumn<int>("atom");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("charge");
    QTest::addColumn<int>("protons");
    QTest::addColumn<int>("neutrons");
    // Hollow dots are places without an electron and are not part of these counts.
    QTest::addColumn<QList<int>>("electrons"); // per shell, innermost first
    QTest::addColumn<QStringList>("red");
    QTest::addColumn<QStringList>("hollow");

    QTest::newRow("sodium atom") << Figure::One << 0 << "Na"
                                 << "0" << 11 << 12 << QList<int>{2, 8, 1}
                                 << QStringList{"shell 3 right"} << QStringList{};
    QTest::newRow("chlorine atom")
        << Figure::One << 1 << "Cl"
        << "0" << 17 << 18 << QList<int>{2, 8, 7} << QStringList{} << QStringList{"shell 3 left"};
    // The ion keeps its third shell, now empty: the count is 0, and the place of the electron
    // given up is a hollow dot where the atom has its red one.
    QTest::newRow("sodium ion") << Figure::Two << 0 << "Na"
                                << "+1" << 11 << 12 << QList<int>{2, 8, 0} << QStringList{}
                                << QStringList{"shell 3 right"};
    QTest::newRow("chloride ion") << Figure::Two << 1 << "Cl"
                                  << "\u22121" << 17 << 18 << QList<int>{2, 8, 8}
                                  << QStringList{"shell 3 left"} << QStringList{};
}

void BondingFiguresTest::shells()
{
    QFETCH(Figure, figure);
    QFETCH(int, atom);
    QFETCH(QString, symbol);
    QFETCH(QString, charge);
    QFETCH(int, protons);
    QFETCH(int, neutrons);
    QFETCH(QList<int>, electrons);
    QFETCH(QStringList, red);
    QFETCH(QStringList, hollow);
    const AtomDiagram diagram = atomsOf(figure).at(atom);

    QCOMPARE(diagram.symbol, symbol);
    QCOMPARE(diagram.charge, charge);
    QCOMPARE(diagram.protons, protons);
    QCOMPARE(diagram.neutrons, neutrons);
    QCOMPARE(diagram.shellRadii.size(), 3);

    // The range check in the loop must stay ahead of the lookups, since dot.shell indexes both
    // shellRadii and counted.
    QList<int> counted(diagram.shellRadii.size(), 0);
    for (const ShellDot& dot : diagram.dots) {
        // Every dot sits on its shell.
        QVERIFY(dot.shell >= 0 && dot.shell < diagram.shellRadii.size());
        QVERIFY(qAbs(QLineF(diagram.centre, dot.centre).length() -
                     diagram.shellRadii.at(dot.shell)) < 0.5);
        if (dot.dot != Dot::Hollow)
            ++counted[dot.shell];
    }
    QCOMPARE(counted, electrons);
    QCOMPARE(placesOf(diagram, Dot::Red), red);
    QCOMPARE(placesOf(diagram, Dot::Hollow), hollow);

    // The heading's charge is what the protons and the electrons make.
    int total = 0;
    for (int n : counted)
        total += n;
    // For the sodium ion 11 - 10 = 1, and for the chloride ion 17 - 18 = -1.
    QCOMPARE(protons - total, chargeOf(charge));
}

void BondingFiguresTest::headings_data()
{
    QTest::addColumn<Figure>("figure");
    QTest::addColumn<int>("atom");
    QTest::addColumn<QString>("heading");

    QTest::newRow("sodium atom") << Figure::One << 0 << "Na\u2070";
    QTest::newRow("chlorine atom") << Figure::One << 1 << "Cl\u2070";
    QTest::newRow("sodium ion") << Figure::Two << 0 << "Na\u207A\u00B9";
    QTest::newRow("chloride ion") << Figure::Two << 1 << "Cl\u207B\u00B9";
}

// Each diagram is headed by its symbol and charge, centred above its outer shell and
// clear of it and of every dot on it.
void BondingFiguresTest::headings()
{
    QFETCH(Figure, figure);
    QFETCH(int, atom);
    QFETCH(QString, heading);
    // The list needs a name of its own: diagram refers into it, and the other atom's heading is
    // read from it at the end.
    const QList<AtomDiagram> atoms = atomsOf(figure);
    const AtomDiagram& diagram = atoms.at(atom);
    const QRectF box = diagram.heading.box();

    QCOMPARE(readAloud(diagram.heading), heading);
    QVERIFY(box.width() > 10 && box.height() > 10);
    QVERIFY(qAbs(box.center().x() - diagram.centre.x()) < 0.5);
    QVERIFY2(box.bottom() < diagram.centre.y() - diagram.shellRadii.last(),
             qPrintable(QStringLiteral("the heading reaches down to %1, the shell up to %2")
                            .arg(box.bottom())
                            .arg(diagram.centre.y() - diagram.shellRadii.last())));
    for (const ShellDot& dot : diagram.dots)
        QVERIFY(!box.intersects(QRectF(dot.centre - QPointF(4, 4), QSizeF(8, 8))));
    QVERIFY(box.top() >= 0);
    // 1 - atom is the other diagram's index, which holds only while a figure has two atoms.
    QVERIFY(!box.intersects(atoms.at(1 - atom).heading.box()));
}

void BondingFiguresTest::equations_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");

    QTest::newRow("sodium gives up an electron") << 0 << "Na\u2070 \u2212 e \u2192 Na\u207A\u00B9";
    QTest::newRow("chlorine takes one") << 1 << "Cl\u2070 + e \u2192 Cl\u207B\u00B9";
    QTest::newRow("the ions make sodium chloride")
        << 2 << "Na\u207A\u00B9 + Cl\u207B\u00B9 \u2192 Na\u207A\u00B9Cl\u207B\u00B9";
}

void BondingFiguresTest::equations()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    const QList<Equation> lines = figure2Equations();
    // Checked before the lookup below, so that a missing line fails the test rather than reading
    // past the end.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(readAloud(lines.at(line)), text);
}

// The lines stand one below the other under both diagrams, each item beside the one
// before it, all within what the window's picture box shows of the figure.
void BondingFiguresTest::equationsStandApart()
{
    // The same size as the shown column for figure 2 in paintedAsModelled_data(); the two have to
    // change together.
    const QRectF shown(0, 0, 361, 273);
    qreal below = 0;
    for (const AtomDiagram& atom : figure2Atoms()) {
        // A dot is taken to reach 4 units from its centre, as in headings().
        for (const ShellDot& dot : atom.dots)
            below = qMax(below, dot.centre.y() + 4);
        below = qMax(below, atom.centre.y() + atom.shellRadii.last());
    }
    for (const Equation& line : figure2Equations()) {
        const QRectF box = lineBox(line);
        QVERIFY2(box.top() > below,
                 qPrintable(QStringLiteral("%1 starts at %2, over what stands above it at %3")
                                .arg(readAloud(line))
                                .arg(box.top())
                                .arg(below)));
        QVERIFY(shown.contains(box));
        for (qsizetype i = 1; i < line.size(); ++i)
            QVERIFY2(line.at(i).box.left() >= line.at(i - 1).box.right(),
                     qPrintable(readAloud(line)));
        // Each line becomes the limit for the next, so the lines must also come in order from top
        // to bottom.
        below = box.bottom();
    }
}

void BondingFiguresTest::paintedAsModelled_data()
{
    QTest::addColumn<Figure>("figure");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("shown"); // what the window's picture box shows of it
    QTest::newRow("figure 1") << Figure::One << QSize(366, 252) << QSize(361, 209);
    QTest::newRow("figure 2") << Figure::Two << QSize(366, 288) << QSize(361, 273);
}

// Each modelled dot is painted in its colour, nothing else in the picture is red,
// and everything drawn lies in the part of the picture that its box shows.
void BondingFiguresTest::paintedAsModelled()
{
    QFETCH(Figure, figure);
    QFETCH(QSize, size);
    QFETCH(QSize, shown);
    const QImage image = imageOf(figure);
    QCOMPARE(image.size(), size);

    int redDots = 0;
    for (const AtomDiagram& atom : atomsOf(figure)) {
        for (const ShellDot& dot : atom.dots) {
            // The pixel nearest the dot's centre is the one farthest from its smoothed edge.
            const QRgb pixel = image.pixel(dot.centre.toPoint());
            const QString where = QStringLiteral("%1 %2, %3")
                                      .arg(atom.symbol)
                                      .arg(dot.centre.x())
                                      .arg(dot.centre.y());
            switch (dot.dot) {
            case Dot::Black:
                // The limit also tells black from red: pure red has a gray value of 87 and would
                // fail here.
                QVERIFY2(qGray(pixel) < 60, qPrintable(where));
                break;
            case Dot::Red:
                ++redDots;
                QVERIFY2(isRed(pixel), qPrintable(where));
                break;
            case Dot::Hollow:
                QVERIFY2(qGray(pixel) > 230, qPrintable(where));
                break;
            }
        }
    }
    // Equal numbers mean no stray red and no two red dots run together, since touching dots would
    // make a single patch.
    QCOMPARE(redPatches(image), redDots);

    // The headings and the equations are painted where the model has them, and
    // nothing is painted anywhere else than on them and on the atoms.
    QList<QRectF> texts;
    for (const AtomDiagram& atom : atomsOf(figure))
        texts.append(atom.heading.box());
    if (figure == Figure::Two) {
        for (const Equation& line : figure2Equations()) {
            for (const EquationItem& item : line)
                texts.append(item.box);
        }
    }
    for (const QRectF& box : texts)
        QVERIFY2(hasInk(image, box.toAlignedRect()),
                 qPrintable(QStringLiteral("nothing painted at %1, %2").arg(box.x()).arg(box.y())));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Lighter pixels are background or faint smoothing and need no owner in the model.
            if (qGray(image.pixel(x, y)) > 200)
                continue;
            // The centre of the pixel, since the model's boxes and circles are measured in
            // fractions. Text boxes are widened by one unit below, for smoothing that spills over
            // their edges.
            const QPointF at(x + 0.5, y + 0.5);
            const bool modelled =
                std::any_of(
                    texts.cbegin(), texts.cend(),
                    [&](const QRectF& box) { return box.adjusted(-1, -1, 1, 1).contains(at); }) ||
                std::ranges::any_of(atomsOf(figure),
                                    [&](const AtomDiagram& atom) { return onAtom(atom, at); });
            QVERIFY2(modelled,
                     qPrintable(
                         QStringLiteral("painted at %1, %2, where nothing stands").arg(x).arg(y)));
        }
    }

    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Stricter than the check above: outside the shown part even a faint trace fails. In
            // figure 1 that is columns 361 to 365 and rows 209 to 251.
            if (x >= shown.width() || y >= shown.height())
                QVERIFY2(
                    image.pixel(x, y) == qRgb(255, 255, 255),
                    qPrintable(QStringLiteral("drawn at %1, %2, outside the box").arg(x).arg(y)));
        }
    }
}

// Each arrow's shaft is a row of dashes, and it ends in a solid head.
void BondingFiguresTest::arrowsAreDashed()
{
    const QImage image = imageOf(Figure::Two);
    int arrows = 0;
    for (const Equation& line : figure2Equations()) {
        for (const EquationItem& item : line) {
            if (!item.arrow)
                continue;
            ++arrows;
            const QRect box = item.box.toAlignedRect();
            const int shaft = qFloor(item.box.center().y());
            // Along the shaft (the head takes the last third), the darkest of the rows
            // the line may fall on.
            const auto darkness = [&](int x) {
                // Starts at white, so the darkest of the three rows wins. A thin line near a pixel
                // boundary may fall on the row above or below the computed one.
                int gray = 255;
                for (int y = shaft - 1; y <= shaft + 1; ++y)
                    gray = qMin(gray, qGray(image.pixel(x, y)));
                return gray;
            };
            int dashes = 0;
            bool inDash = false;
            // Two limits keep smoothing from splitting a dash: it starts below 100 and ends only
            // above 200, and values between leave the state alone. Darkness 40, 150, 40 is one
            // dash; 40, 255, 40 is two.
            for (int x = box.left(); x < box.left() + box.width() * 2 / 3; ++x) {
                if (darkness(x) < 100 && !inDash)
                    ++dashes;
                if (darkness(x) < 100)
                    inDash = true;
                else if (darkness(x) > 200)
                    inDash = false;
            }
            QVERIFY2(
                dashes >= 3,
                qPrintable(
                    QStringLiteral("%1: a shaft of %2 dashes").arg(readAloud(line)).arg(dashes)));
            // Counts the dark rows in one column near the tip. Four or more need a filled shape,
            // as a thin shaft alone would darken fewer.
            int headRows = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                headRows += qGray(image.pixel(box.right() - 5, y)) < 100;
            QVERIFY2(headRows >= 4, qPrintable(readAloud(line) + ": no arrow head"));
        }
    }
    // One arrow for each equation. Without this count the test would pass if no item were marked
    // as an arrow.
    QCOMPARE(arrows, 3);
}

QTEST_MAIN(BondingFiguresTest)
#include "tst_bondingfigures.moc"
