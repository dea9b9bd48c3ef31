#pragma once

#include "records.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace ionora::marking {
struct IonFact;
class IonFacts;
} // namespace ionora::marking

namespace ionora::progress {

// One thing to practise: a compound asked as its formula or as its name.
struct Card {
    QString compound;
    Asked asked = Asked::Name;
    bool operator==(const Card&) const = default;
};
size_t qHash(const Card& card, size_t seed = 0);

// Where a card stands in the Leitner boxes. Box 0 is a card never answered; a wrong
// answer puts any card back in box 1, a right one moves it up a box, to the last at
// most. A card is due on the day its box's interval after its last answer.
struct CardState {
    int box = 0;
    QDate due;
    bool operator==(const CardState&) const = default;
};

class Leitner {
public:
    static constexpr int LastBox = 5;
    // Days from an answer to the card's next turn, for boxes 1 to LastBox.
    static int intervalDays(int box);
    // The card after an answer on the given day.
    static CardState answered(CardState card, bool right, QDate day);
    // A card answered wrong in a session comes back after this many other problems.
    static constexpr int ComeBackAfter = 2;
};

// How hard a compound is to begin with: charges of more than one, a metal of several
// charges (a numeral in its name) and ions of several atoms each add to it.
int ionDifficulty(const marking::IonFact& ion);

// A compound the session may ask, in the catalogue's order.
struct Candidate {
    QString compound;
    int difficulty = 0; // the two ions' difficulty
    int weakness = 0;   // wrong answers given on compounds of either of its ions
};

// The compounds of these keys that the ion facts know, in the same order, each with its
// difficulty and the wrong answers given on compounds of its ions (from the wrong
// answers per compound key).
QList<Candidate> candidatesOf(const QStringList& keys, const marking::IonFacts& facts,
                              const QHash<QString, int>& wrongPerCompound);

// One practice session: which card comes next. Cards that were answered wrong in the
// session come back first, once the few problems between have been asked; then the
// cards the student chose to practise ("Practise these"); then the cards due today,
// longest due first; then compounds never asked whose ions the student gets wrong
// most; then new compounds, easiest first, each first asked the one way and later the
// other. A card is not asked twice running while another is to hand.
class PracticeSession {
public:
    PracticeSession(QList<Candidate> compounds, QHash<Card, CardState> cards, QDate today,
                    QList<Card> chosen = {});

    // The next card to ask; none where the session has no compound at all.
    std::optional<Card> next();
    // What was answered for the card last given by next().
    void answered(const Card& card, bool right);

    // Cards to go over today: due, or answered wrong in the session, and not answered
    // right since.
    int dueCount() const;

    void setToday(QDate today) { m_today = today; }
    CardState state(const Card& card) const { return m_cards.value(card); }

private:
    bool isDue(const Card& card) const;
    std::optional<Card> pick(const QList<Card>& cards) const;

    QList<Candidate> m_compounds;
    QHash<Card, CardState> m_cards;
    QDate m_today;
    QList<Card> m_chosen;

    int m_asked = 0; // problems asked so far
    std::optional<Card> m_last;
    // Cards answered wrong in this session and the problem from which they are asked
    // again.
    QList<std::pair<Card, int>> m_comeBack;
    QHash<Card, int> m_lastAsked; // the problem at which each card was last asked
};

} // namespace ionora::progress
