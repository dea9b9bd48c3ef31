/*
 * Checks how a generator value becomes a problem number and how FillProblemOrder turns a run of
 * draws into a shuffled order. One test feeds single values to drawProblemNumber; the others fill
 * an array preset with a marker value, using a seeded or a scripted generator, and look at the
 * slots afterwards. A plain slot-by-slot fill serves as the reference that FillProblemOrder has to
 * match in result and in number of draws. The tests share no state, so they can run in any order.
 */
#include "platform/randomsource.h"
#include "scriptedrandom.h"
#include "selftest/problemorder.h"

#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

using namespace ionora;
using ionora::test::ScriptedRandom;
using ionora::test::valueDrawing;

using Order = std::array<int, 501>;

namespace {

// Lies outside 1 to ProblemTotal, so a slot that still holds it was not written by the fill.
constexpr int untouched = 777;

Order untouchedOrder()
{
    Order order;
    order.fill(untouched);
    return order;
}

Order filledWithSeed(std::uint64_t seed)
{
    // A new generator for each call, so the result depends on the seed alone.
    RandomSource random;
    random.seed(seed);
    Order order = untouchedOrder();
    FillProblemOrder(order, random);
    return order;
}

// The fill done slot by slot, as the rule is stated: scan from slot 1, stop at a
// slot holding the draw (discard it) or at the first empty slot (store it there).
Order fillBySlotScan(RandomSource& random)
{
    // Floats, as the draws are; whole numbers this small are exact in a float, so == is reliable
    // here. -1 marks an empty slot.
    std::array<float, ProblemTotal + 1> working;
    working.fill(-1);
    working[1] = drawProblemNumber(random.next());
    // Slots fill from 1 upwards without gaps, so once the last one is taken all of them are.
    while (working[ProblemTotal] == -1) {
        const float d = drawProblemNumber(random.next());
        for (int j = 1; j <= ProblemTotal; ++j) {
            // A stored number always lies before the first empty slot, so a repeat is met first.
            // With draws 5, 5, 3 the second 5 stops at slot 1 and is dropped, then 3 passes slot 1
            // and lands in slot 2.
            if (working[j] == d)
                break;
            if (working[j] == -1) {
                working[j] = d;
                break;
            }
        }
    }
    Order order = untouchedOrder();
    for (int j = 1; j <= ProblemTotal; ++j)
        order[j] = static_cast<int>(working[j]);
    return order;
}

} // namespace

// Qt Test runs each private slot as a test; a slot with the ending _data supplies the rows for the
// test of the same name.
class TestProblemOrder : public QObject {
    Q_OBJECT

private slots:
    void draw_data();
    void draw();
    void fillGivesPermutation_data();
    void fillGivesPermutation();
    void appendOrDiscard_data();
    void appendOrDiscard();
    void matchesSlotScan_data();
    void matchesSlotScan();
    void sameSeedSameOrder();
};

void TestProblemOrder::draw_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<float>("expected");

    const double belowOne = std::nextafter(1.0, 0.0);
    QTest::newRow("zero draws the first problem") << 0.0 << 1.0f;
    // valueDrawing(17) is 16.5 / 449, halfway between 16 / 449 and 17 / 449, so rounding cannot
    // move it into a neighbouring band.
    QTest::newRow("middle of a band") << valueDrawing(17) << 17.0f;
    QTest::newRow("band boundary starts the next number") << 224.0 / ProblemTotal << 225.0f;
    QTest::newRow("largest value below one is 449, never 450") << belowOne << 449.0f;
    QTest::newRow("value that single precision rounds up to one") << 1.0 - 0x1.0p-26 << 449.0f;
    QTest::newRow("one itself stays at 449") << 1.0 << 449.0f;
    QTest::newRow("above one stays at 449") << 3.5 << 449.0f;
    QTest::newRow("negative stays at 1") << -0.25 << 1.0f;
    QTest::newRow("not a number stays at 1") << std::numeric_limits<double>::quiet_NaN() << 1.0f;
}

void TestProblemOrder::draw()
{
    QFETCH(double, r);
    QFETCH(float, expected);
    QCOMPARE(drawProblemNumber(r), expected);
}

void TestProblemOrder::fillGivesPermutation_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::newRow("seed 0") << quint64(0);
    QTest::newRow("seed 1") << quint64(1);
    QTest::newRow("clock-sized seed") << quint64(1700000000123456789ULL);
}

void TestProblemOrder::fillGivesPermutation()
{
    QFETCH(quint64, seed);
    const Order order = filledWithSeed(seed);

    // The order is 1-based: slot 0 and the slots after ProblemTotal must keep the marker.
    QCOMPARE(order[0], untouched);
    for (int slot = ProblemTotal + 1; slot < int(order.size()); ++slot)
        QCOMPARE(order[slot], untouched);

    // Sorted, the entries must read 1, 2, 3 and so on, which holds only if each number occurs
    // exactly once.
    std::array<int, ProblemTotal> sorted;
    std::copy(order.begin() + 1, order.begin() + 1 + ProblemTotal, sorted.begin());
    std::sort(sorted.begin(), sorted.end());
    std::array<int, ProblemTotal> oneToTotal;
    std::iota(oneToTotal.begin(), oneToTotal.end(), 1);
    QVERIFY(sorted == oneToTotal);
}

void TestProblemOrder::appendOrDiscard_data()
{
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QList<int>>("leading");

    QTest::newRow("first draw is entry 1") << QList<int>{449} << QList<int>{449};
    QTest::newRow("first draw of the lowest number is entry 1") << QList<int>{1} << QList<int>{1};
    QTest::newRow("repeat of the first draw is discarded")
        << QList<int>{5, 5, 3} << QList<int>{5, 3};
    QTest::newRow("repeat of a later draw is discarded")
        << QList<int>{5, 3, 3, 5, 9} << QList<int>{5, 3, 9};
    QTest::newRow("new number goes to the first empty slot, not by its value")
        << QList<int>{200, 2, 449, 1} << QList<int>{200, 2, 449, 1};
}

void TestProblemOrder::appendOrDiscard()
{
    QFETCH(QList<int>, draws);
    QFETCH(QList<int>, leading);

    std::vector<double> values;
    for (int d : draws)
        values.push_back(valueDrawing(d));
    // The script runs out after a few draws; the generator's own values then complete the fill,
    // which would otherwise never end.
    ScriptedRandom random(values);
    Order order = untouchedOrder();
    FillProblemOrder(order, random);

    for (int i = 0; i < leading.size(); ++i)
        QCOMPARE(order[i + 1], leading[i]);
    // Every other entry came from the generator after the script: none repeats a
    // scripted number.
    for (int slot = int(leading.size()) + 1; slot <= ProblemTotal; ++slot)
        QVERIFY2(!leading.contains(order[slot]), qPrintable(QString::number(slot)));
}

void TestProblemOrder::matchesSlotScan_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::newRow("seed 3") << quint64(3);
    QTest::newRow("seed 449") << quint64(449);
    QTest::newRow("seed 2024") << quint64(2024);
}

void TestProblemOrder::matchesSlotScan()
{
    QFETCH(quint64, seed);
    // No scripted values: the class is used here for its count of draws.
    ScriptedRandom fast;
    fast.seed(seed);
    ScriptedRandom scanned;
    scanned.seed(seed);

    Order order = untouchedOrder();
    FillProblemOrder(order, fast);
    QVERIFY(order == fillBySlotScan(scanned));
    // Same number of draws, and the generator goes on where the fill left it.
    QCOMPARE(fast.draws, scanned.draws);
    QCOMPARE(fast.next(), scanned.next());
}

void TestProblemOrder::sameSeedSameOrder()
{
    QVERIFY(filledWithSeed(42) == filledWithSeed(42));
    QVERIFY(filledWithSeed(42) != filledWithSeed(43));

    // The first value of the seeded generator decides entry 1.
    RandomSource twin;
    // A second generator with the same seed repeats the first value that the fill consumed.
    twin.seed(42);
    QCOMPARE(filledWithSeed(42)[1], static_cast<int>(drawProblemNumber(twin.next())));
}

// No application object is created, as nothing here needs widgets or an event loop.
QTEST_APPLESS_MAIN(TestProblemOrder)
#include "tst_problemorder.moc"
