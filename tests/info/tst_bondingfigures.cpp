#include "info/bondingfigures.h"
#include "platform/appearance.h"

#include <QImage>
#include <QLineF>
#include <QTest>
#include <functional>

using namespace ionora;
using namespace ionora::bonding;

namespace {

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
    const qreal dx = dot.centre.x() - atom.centre.x();
    const qreal dy = dot.centre.y() - atom.centre.y();
    if (qAbs(dx) > qAbs(dy))
        return dx > 0 ? QStringLiteral("right") : QStringLiteral("left");
    return dy > 0 ? QStringLiteral("bottom") : QStringLiteral("top");
}

// The dots of one colour, each as "shell N side".
QStringList placesOf(const AtomDiagram& atom, Dot kind)
{
    QStringList places;
    for (const ShellDot& dot : atom.dots) {
        if (dot.dot == kind)
            places << QStringLiteral("shell %1 %2").arg(dot.shell + 1).arg(side(atom, dot));
    }
    return places;
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// How many separate patches of red the picture holds.
int redPatches(const QImage& image)
{
    QList<bool> seen(image.width() * image.height(), false);
    int patches = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (seen[y * image.width() + x] || !isRed(image.pixel(x, y)))
                continue;
            ++patches;
            QList<QPoint> stack{{x, y}};
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                if (!image.rect().contains(p) || seen[p.y() * image.width() + p.x()] ||
                    !isRed(image.pixel(p)))
                    continue;
                seen[p.y() * image.width() + p.x()] = true;
                stack << p + QPoint(1, 0) << p - QPoint(1, 0) << p + QPoint(0, 1)
                      << p - QPoint(0, 1);
            }
        }
    }
    return patches;
}

int chargeOf(const QString& superscript)
{
    QString text = superscript;
    text.replace(QChar(0x2212), QLatin1Char('-'));
    return text.toInt();
}

} // namespace

Q_DECLARE_METATYPE(Figure)

class BondingFiguresTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpAppearance(); }

    void shells_data();
    void shells();
    void paintedAsModelled_data();
    void paintedAsModelled();
};

void BondingFiguresTest::shells_data()
{
    QTest::addColumn<Figure>("figure");
    QTest::addColumn<int>("atom");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("charge");
    QTest::addColumn<int>("protons");
    QTest::addColumn<int>("neutrons");
    QTest::addColumn<QList<int>>("electrons"); // per shell, innermost first
    QTest::addColumn<QStringList>("red");
    QTest::addColumn<QStringList>("hollow");

    QTest::newRow("sodium atom") << Figure::One << 0 << "Na"
                                 << "0" << 11 << 12 << QList<int>{2, 8, 1}
                                 << QStringList{"shell 3 right"} << QStringList{};
    QTest::newRow("chlorine atom")
        << Figure::One << 1 << "Cl"
        << "0" << 17 << 18 << QList<int>{2, 8, 7} << QStringList{} << QStringList{"shell 3 left"};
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
    QCOMPARE(protons - total, chargeOf(charge));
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
            const QRgb pixel = image.pixel(dot.centre.toPoint());
            const QString where = QStringLiteral("%1 %2, %3")
                                      .arg(atom.symbol)
                                      .arg(dot.centre.x())
                                      .arg(dot.centre.y());
            switch (dot.dot) {
            case Dot::Black:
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
    QCOMPARE(redPatches(image), redDots);

    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (x >= shown.width() || y >= shown.height())
                QVERIFY2(
                    image.pixel(x, y) == qRgb(255, 255, 255),
                    qPrintable(QStringLiteral("drawn at %1, %2, outside the box").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(BondingFiguresTest)
#include "tst_bondingfigures.moc"
