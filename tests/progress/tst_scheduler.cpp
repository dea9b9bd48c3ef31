/*
 * Checks the spaced-repetition rules on fixed dates, first the box arithmetic by itself and then
 * whole practice sessions. Each session row is a small script of answers replayed against a
 * PracticeSession, and the order of the cards asked is compared as one string. The replay also
 * moves its own table of card states by Leitner::answered, and that table is all that carries over
 * from one day's session to the next. A last test covers a session with no compounds and one with
 * a single compound.
 */
#include "progress/scheduler.h"

#include <QTest>

using namespace ionora::progress;

namespace {

// A fixed date keeps the results independent of the clock. In the session rows it is the first
// day, so the second is 8 September and the third 9 September.
const QDate firstDay(2026, 9, 7);

// "A.n" is compound A asked for its name, "A.f" for its formula.
QString shown(const Card& card)
{
    return card.compound +
           (card.asked == Asked::Name ? QStringLiteral(".n") : QStringLiteral(".f"));
}

Card cardOf(const QString& text)
{
    // The compound is what stands before the first dot, so a name in the table can't hold a dot
    // itself. Any ending but ".n" gives the formula card.
    return {text.section(QLatin1Char('.'), 0, 0),
            text.endsWith(QLatin1String(".n")) ? Asked::Name : Asked::Formula};
}

} // namespace

class TestScheduler : public QObject {
    Q_OBJECT

private slots:
    void leitner_data();
    void leitner();
    void session_data();
    void session();
    void nothingToAsk();
};

void TestScheduler::leitner_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("boxAfter");
    QTest::addColumn<int>("daysToNext");

    // Box 0 stands for a card never answered. Right or wrong, its first answer puts it in box 1,
    // due the next day.
    QTest::newRow("new card right") << 0 << true << 1 << 1;
    QTest::newRow("new card wrong") << 0 << false << 1 << 1;
    QTest::newRow("box 1 right") << 1 << true << 2 << 2;
    QTest::newRow("box 2 right") << 2 << true << 3 << 4;
    QTest::newRow("box 3 right") << 3 << true << 4 << 8;
    QTest::newRow("box 4 right") << 4 << true << 5 << 16;
    // Box 5 is the highest: the waits double from 1 day in box 1 to 16 in box 5, and a further
    // right answer repeats the 16.
    QTest::newRow("last box right stays") << 5 << true << 5 << 16;
    QTest::newRow("last box wrong back to box 1") << 5 << false << 1 << 1;
    QTest::newRow("box 3 wrong back to box 1") << 3 << false << 1 << 1;
}

void TestScheduler::leitner()
{
    QFETCH(int, box);
    QFETCH(bool, right);
    QFETCH(int, boxAfter);
    QFETCH(int, daysToNext);
    // The card was due three days before it is answered, which shows that the wait counts from the
    // day of the answer. Box 2 answered right on 7 September is due on 11 September, not on 8
    // September.
    const CardState after = Leitner::answered({box, firstDay.addDays(-3)}, right, firstDay);
    QCOMPARE(after.box, boxAfter);
    QCOMPARE(firstDay.daysTo(after.due), daysToNext);
}

void TestScheduler::session_data()
{
    // Four compounds in the catalogue's order: A and B the easiest, then C, then D.
    // Each step answers the card asked right (R), wrong (W) or not at all (S); D ends
    // the day, and the next day's session starts from the cards as they then stand.
    QTest::addColumn<QString>("weakD");  // wrong answers given on D's ions
    QTest::addColumn<QString>("chosen"); // cards chosen to practise
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("asked"); // the cards asked, in order
    QTest::addColumn<int>("due");       // cards to review at the end

    // Eight steps use up both cards of all four compounds. A and B are equally easy, so their
    // cards alternate; C and D each stand alone at their level, so their two cards follow each
    // other.
    QTest::newRow("new ones, easiest first, each one way first")
        << "0"
        << ""
        << "R R R R R R R R"
        << "A.n B.f A.f B.n C.n C.f D.f D.n" << 0;
    QTest::newRow("a wrong answer comes back after two others") << "0"
                                                                << ""
                                                                << "W R R R"
                                                                << "A.n B.f A.f A.n" << 0;
    QTest::newRow("a wrong answer is to review") << "0"
                                                 << ""
                                                 << "W"
                                                 << "A.n" << 1;
    QTest::newRow("the next day, the cards due come first") << "0"
                                                            << ""
                                                            << "R R D R R R"
                                                            << "A.n B.f A.n B.f A.f" << 0;
    // Right on 7 September puts A.n in box 1, due on the 8th; right again on the 8th puts it in
    // box 2, due on the 10th. On the 9th nothing is due and the new B.f is asked.
    QTest::newRow("right twice: not due on the third day") << "0"
                                                           << ""
                                                           << "R D R D R"
                                                           << "A.n A.n B.f" << 0;
    // On the second day A.n falls to box 1, returns after B.f and A.f, and its right answer lifts
    // it to box 2, due on the fourth day. The third day therefore starts with A.f and B.f due, and
    // answering A.f leaves one.
    QTest::newRow("wrong on a later day: back in the session and the next day")
        << "0"
        << ""
        << "R D W R R R D R"
        << "A.n A.n B.f A.f A.n A.f" << 1;
    QTest::newRow("weak ions before new ones") << "3"
                                               << ""
                                               << "R R R"
                                               << "D.f D.n A.n" << 0;
    QTest::newRow("chosen cards before all others") << "0"
                                                    << "C.f A.n"
                                                    << "W R R R"
                                                    << "C.f A.n B.f C.f" << 0;
    // C.f returns after two others although D.n, also chosen, is still waiting. That unasked D.n
    // is the one card left to review.
    QTest::newRow("a wrong card's turn comes before the chosen ones") << "0"
                                                                      << "C.f A.n B.f D.n"
                                                                      << "W R R R"
                                                                      << "C.f A.n B.f C.f" << 1;
    QTest::newRow("cards due before weak new ones") << "3"
                                                    << ""
                                                    << "R D R"
                                                    << "D.f D.f" << 0;
    QTest::newRow("chosen cards count as to review") << "0"
                                                     << "C.f A.n"
                                                     << "R"
                                                     << "C.f" << 1;
    QTest::newRow("a card passed over goes behind the others") << "0"
                                                               << ""
                                                               << "S R"
                                                               << "A.n B.f" << 0;
}

void TestScheduler::session()
{
    QFETCH(QString, weakD);
    QFETCH(QString, chosen);
    QFETCH(QString, steps);
    QFETCH(QString, asked);
    QFETCH(int, due);

    const QList<Candidate> compounds{{QStringLiteral("A"), 0, 0},
                                     {QStringLiteral("B"), 0, 0},
                                     {QStringLiteral("C"), 1, 0},
                                     {QStringLiteral("D"), 2, weakD.toInt()}};
    QList<Card> chosenCards;
    // Without SkipEmptyParts an empty list would still yield one empty text, and so a card of no
    // compound.
    for (const QString& card : chosen.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        chosenCards << cardOf(card);

    // The cards as the store keeps them, moved by the same answers.
    QHash<Card, CardState> kept;
    QDate today = firstDay;
    auto session = std::make_unique<PracticeSession>(compounds, kept, today, chosenCards);
    QStringList seen;
    for (const QString& step : steps.split(QLatin1Char(' '))) {
        if (step == QLatin1String("D")) {
            today = today.addDays(1);
            // The chosen cards are not handed on, so a later day's session asks only from the kept
            // states and the new cards.
            session = std::make_unique<PracticeSession>(compounds, kept, today);
            continue;
        }
        const std::optional<Card> card = session->next();
        // Leaves the test when the session has run out of cards, before the optional is
        // dereferenced below.
        QVERIFY(card);
        seen << shown(*card);
        if (step == QLatin1String("S"))
            continue;
        // Any step other than D, S and R counts as a wrong answer, so a mistyped letter in a row
        // would pass for W.
        const bool right = step == QLatin1String("R");
        session->answered(*card, right);
        // A card not yet in the table starts from a default CardState. The same rule and the same
        // day must be used here as in the session, or the comparison below fails.
        kept.insert(*card, Leitner::answered(kept.value(*card), right, today));
        QCOMPARE(session->state(*card), kept.value(*card));
    }
    QCOMPARE(seen.join(QLatin1Char(' ')), asked);
    QCOMPARE(session->dueCount(), due);
}

// A session without compounds asks nothing; one with a single card asks it again.
void TestScheduler::nothingToAsk()
{
    PracticeSession empty({}, {}, firstDay);
    QVERIFY(!empty.next());
    PracticeSession one({{QStringLiteral("A"), 0, 0}}, {}, firstDay);
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE(one.next(), (Card{QStringLiteral("A"), Asked::Name}));
    // One compound still gives two cards. The wrong name card would normally wait for two others,
    // but only the formula card is there to come between.
    one.answered({QStringLiteral("A"), Asked::Name}, false);
    QCOMPARE(one.next(), (Card{QStringLiteral("A"), Asked::Formula}));
    one.answered({QStringLiteral("A"), Asked::Formula}, true);
    // The wrong card comes back early, there being nothing else to ask.
    QCOMPARE(one.next(), (Card{QStringLiteral("A"), Asked::Name}));
}

QTEST_APPLESS_MAIN(TestScheduler)
#include "tst_scheduler.moc"
