/*
 * Decides which card a practice session asks next and moves cards through the Leitner boxes as
 * they are answered. candidatesOf rates the compounds by their ions; PracticeSession sorts their
 * cards into lists by urgency, and next() takes the first card that is not the one just asked.
 * Each next() is meant to be followed by answered() for its card, which updates the box and
 * decides whether the card comes back in the session. The running problem number ties the two
 * together.
 */
#include "scheduler.h"

#include "marking/ionfacts.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <tuple>

namespace ionora::progress {

size_t qHash(const Card& card, size_t seed)
{
    return ::qHash(card.compound, seed) ^ size_t(card.asked);
}

int Leitner::intervalDays(int box)
{
    static constexpr std::array<int, LastBox> days{1, 2, 4, 8, 16};
    // The clamp keeps the index within the array: box 0 gives 1 day, a box above 5 gives 16.
    return days[size_t(std::clamp(box, 1, LastBox) - 1)];
}

CardState Leitner::answered(CardState card, bool right, QDate day)
{
    // A card in box 2 answered right on 1 March goes to box 3 and is due 4 days later, on 5 March.
    // A first answer leads from box 0 to box 1 whether right or wrong.
    card.box = right ? std::min(card.box + 1, LastBox) : 1;
    card.due = day.addDays(intervalDays(card.box));
    return card;
}

int ionDifficulty(const marking::IonFact& ion)
{
    // An ion of charge 3 with several possible charges gives 2 + 2 = 4; one of charge -2 with
    // several atoms gives 1 + 1 = 2.
    return (std::abs(ion.charge) - 1) + (ion.multivalent ? 2 : 0) + (ion.polyatomic() ? 1 : 0);
}

QList<Candidate> candidatesOf(const QStringList& keys, const marking::IonFacts& facts,
                              const QHash<QString, int>& wrongPerCompound)
{
    QHash<QString, int> wrongPerCation;
    QHash<QString, int> wrongPerAnion;
    for (auto it = wrongPerCompound.constBegin(); it != wrongPerCompound.constEnd(); ++it) {
        if (const auto ions = facts.ionsOfKey(it.key())) {
            wrongPerCation[ions->first] += it.value();
            wrongPerAnion[ions->second] += it.value();
        }
    }
    QList<Candidate> candidates;
    for (const QString& key : keys) {
        const auto ions = facts.ionsOfKey(key);
        if (!ions)
            continue;
        const marking::IonFact* cation = facts.cation(ions->first);
        const marking::IonFact* anion = facts.anion(ions->second);
        if (!cation || !anion)
            continue;
        // Wrong answers on the compound itself count twice, once through each ion: 2 of them alone
        // make a weakness of 4.
        candidates.append({key, ionDifficulty(*cation) + ionDifficulty(*anion),
                           wrongPerCation.value(ions->first) + wrongPerAnion.value(ions->second)});
    }
    return candidates;
}

PracticeSession::PracticeSession(QList<Candidate> compounds, QHash<Card, CardState> cards,
                                 QDate today, QList<Card> chosen)
    : m_compounds(std::move(compounds))
    , m_cards(std::move(cards))
    , m_today(today)
    , m_chosen(std::move(chosen))
{
}

bool PracticeSession::isDue(const Card& card) const
{
    const auto it = m_cards.constFind(card);
    return it != m_cards.constEnd() && it->box > 0 && it->due <= m_today;
}

// Gives none when the list holds nothing but the card just asked, so next() moves on to the next
// list.
std::optional<Card> PracticeSession::pick(const QList<Card>& cards) const
{
    for (const Card& card : cards) {
        if (card != m_last)
            return card;
    }
    return std::nullopt;
}

std::optional<Card> PracticeSession::next()
{
    const int problem = m_asked + 1;
    const auto lastAsked = [this](const Card& card) {
        return m_lastAsked.value(card, 0);
    };

    QList<Card> ready;
    QList<Card> waiting;
    for (const auto& [card, turn] : m_comeBack)
        (turn <= problem ? ready : waiting) << card;

    // Each list is sorted by its entries' keys, field by field; equals keep the order
    // they were found in.
    using Key = std::tuple<int, int, int, int, int>;
    // Keys sort upwards, hence the negated weakness, and a trailing 0 fills unused places. The
    // turn last asked is 0 for a card not yet asked in this session, so where it leads the key,
    // such cards come first and the rest follow from the longest ago.
    QList<std::pair<Key, Card>> dueOrder;   // asked, due, box, index
    QList<std::pair<Key, Card>> weakOrder;  // asked, -weakness, difficulty, pass, index
    QList<std::pair<Key, Card>> freshOrder; // asked, difficulty, pass, index
    QList<std::pair<Key, Card>> aheadOrder; // due, asked, box, index
    for (int index = 0; index < m_compounds.size(); ++index) {
        const Candidate& candidate = m_compounds[index];
        // Each compound is first asked one way, alternately by its place in the list.
        const Asked first = index % 2 == 0 ? Asked::Name : Asked::Formula;
        for (const Asked asked : {Asked::Name, Asked::Formula}) {
            const Card card{candidate.compound, asked};
            const CardState state = m_cards.value(card);
            const int at = lastAsked(card);
            const int pass = asked == first ? 0 : 1;
            // Means something only for a card in a box; a new card has no date and is sorted
            // without it.
            const int due = int(state.due.toJulianDay());
            if (state.box == 0 && candidate.weakness > 0)
                weakOrder.append(
                    {{at, -candidate.weakness, candidate.difficulty, pass, index}, card});
            else if (state.box == 0)
                freshOrder.append({{at, candidate.difficulty, pass, index, 0}, card});
            else if (state.due <= m_today)
                dueOrder.append({{at, due, state.box, index, 0}, card});
            else
                aheadOrder.append({{due, at, state.box, index, 0}, card});
        }
    }
    const auto cardsOf = [](QList<std::pair<Key, Card>> order) {
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QList<Card> cards;
        for (const auto& entry : order)
            cards << entry.second;
        return cards;
    };

    // The order of this list is the session's priority. Cards still waiting to come back rank
    // below new ones, so they are asked early only when little else is left. Handing out a card
    // does not take it off m_comeBack or m_chosen; answered() does that.
    const QList<QList<Card>> lists{
        ready,   m_chosen,           cardsOf(dueOrder), cardsOf(weakOrder), cardsOf(freshOrder),
        waiting, cardsOf(aheadOrder)};
    std::optional<Card> card;
    for (const QList<Card>& list : lists) {
        if ((card = pick(list)))
            break;
    }
    if (!card && m_last)
        card = m_last; // the only card there is
    if (!card)
        return std::nullopt;
    m_asked = problem;
    m_last = card;
    m_lastAsked.insert(*card, problem);
    return card;
}

void PracticeSession::answered(const Card& card, bool right)
{
    m_cards.insert(card, Leitner::answered(m_cards.value(card), right, m_today));
    // Must come before the append below, or it would remove the new entry as well. It keeps a card
    // in the list once at most.
    m_comeBack.removeIf([&](const auto& entry) { return entry.first == card; });
    m_chosen.removeAll(card);
    // Answered wrong at problem 4, a card is ready from 4 + 2 + 1 = 7, with problems 5 and 6 in
    // between.
    if (!right)
        m_comeBack.append({card, m_asked + Leitner::ComeBackAfter + 1});
}

int PracticeSession::dueCount() const
{
    // A set, as one card can be due, chosen and waiting to come back all at once and must count
    // once.
    QSet<Card> counted;
    for (auto it = m_cards.constBegin(); it != m_cards.constEnd(); ++it) {
        if (isDue(it.key()))
            counted.insert(it.key());
    }
    for (const auto& entry : m_comeBack)
        counted.insert(entry.first);
    for (const Card& card : m_chosen)
        counted.insert(card);
    return int(counted.size());
}

} // namespace ionora::progress
