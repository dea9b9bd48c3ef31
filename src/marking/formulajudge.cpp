/*
 * Marks a typed formula against a compound of two ions and names the first rule it breaks.
 * judgeFormula lets judgeSurroundings look at the raw text first, then parses the plain text into
 * groups; bestReading pairs up the ions those groups can spell, and judgeReading turns the
 * lowest-ranked pair into a verdict. Where no pair fits, judgeUnread mends the text in one way
 * after another and reports the first mend that reads. The order of the tests decides which
 * mistake is reported, and an empty result means that no verdict was reached.
 */
#include "formulaparser.h"
#include "judging.h"

#include <QRegularExpression>
#include <algorithm>

namespace ionora::marking {

namespace {

// One ion of a typed formula and how many of it.
struct Unit {
    // Points into the ion facts without owning them, so a unit must not outlive those facts.
    const IonFact* ion = nullptr;
    int count = 1;
    // Records that brackets were typed, needed or not; judgeReading decides whether they matter.
    bool bracketed = false;
    bool bracketsMissing = false; // a polyatomic ion's count run into its last atom's
    bool countOfOne = false;      // a count of 1 written
    qsizetype next = 0;           // the group after it
};

// A typed formula read as two ions.
struct Reading {
    // Holds the cation whichever ion was typed first; anionFirst alone keeps the order.
    Unit cation;
    Unit anion;
    bool anionFirst = false;
};

// Compares the first spelling and leaves the charge out, so two ions of one metal with different
// charges count as the same here. Each ion needs at least one spelling.
bool sameAtoms(const IonFact& a, const IonFact& b)
{
    return a.spellings.front() == b.spellings.front();
}

// The units that can start at groups[at], for each of the ions.
QList<Unit> unitsAt(const QList<TypedGroup>& groups, qsizetype at,
                    const QList<const IonFact*>& ions)
{
    // The index must lie inside groups, as groups[at] is read before any bound is tested. One
    // place can give several units, since each spelling of each ion is tried by itself.
    QList<Unit> units;
    for (const IonFact* ion : ions) {
        for (const QList<FormulaAtom>& spelling : ion->spellings) {
            Unit unit;
            unit.ion = ion;
            const TypedGroup& first = groups[at];
            // A bracketed group must hold the whole ion with its own counts, and the number after
            // the bracket is how many there are: "(NH4)2" matches N, H4 and gives a count of 2,
            // using up one group.
            if (first.bracketed) {
                // Equal sizes keep the index below within both lists.
                if (first.atoms.size() != spelling.size())
                    continue;
                bool same = true;
                for (qsizetype i = 0; i < spelling.size() && same; ++i) {
                    same = first.atoms[i].symbol == spelling[i].symbol &&
                           first.atoms[i].count == spelling[i].count;
                    unit.countOfOne |= first.atoms[i].countWritten && first.atoms[i].count == 1;
                }
                if (!same)
                    continue;
                unit.count = first.count;
                unit.bracketed = true;
                unit.countOfOne |= first.countWritten && first.count == 1;
                unit.next = at + 1;
                units.append(unit);
                continue;
            }
            // Without brackets each atom is a group of its own, so an ion of n atoms takes n
            // groups: "NO3" takes two, N and O3.
            const qsizetype n = spelling.size();
            if (at + n > groups.size())
                continue;
            bool same = true;
            for (qsizetype i = 0; i < n && same; ++i) {
                const TypedGroup& group = groups[at + i];
                // The last atom's count is left out of the comparison, because the ion's own count
                // may have run into it; the branches below settle what it means.
                same = !group.bracketed && group.atoms.front().symbol == spelling[i].symbol &&
                       (i == n - 1 || group.atoms.front().count == spelling[i].count);
                unit.countOfOne |=
                    group.atoms.front().countWritten && group.atoms.front().count == 1;
            }
            if (!same)
                continue;
            const int typed = groups[at + n - 1].atoms.front().count;
            const int own = spelling.back().count;
            if (typed == own) {
                unit.count = 1;
            } else if (!ion->polyatomic()) {
                // For a single-atom ion the number typed is simply how many ions there are: "Cl2"
                // is two chlorides.
                unit.count = typed;
            } else if (n == 1) {
                // A polyatomic ion spelled with one symbol is matched by its exact count alone;
                // another number is not split into a count of ions.
                continue;
            } else if (own == 1) {
                // The ion's last atom has no number of its own, so the whole number counts ions:
                // "OH2" reads as OH twice with the brackets left out.
                unit.count = typed;
                unit.bracketsMissing = true;
            } else {
                // "NH42" is NH₄ twice, written without its brackets.
                const QString digits = QString::number(typed);
                const QString ownDigits = QString::number(own);
                // The digits must begin with the ion's own count and leave a remainder that does
                // not start with 0. For NH4, "42" leaves "2", while "24" and "40" are refused.
                if (!digits.startsWith(ownDigits) || digits.size() == ownDigits.size() ||
                    digits[ownDigits.size()] == QLatin1Char('0'))
                    continue;
                unit.count = digits.sliced(ownDigits.size()).toInt();
                unit.bracketsMissing = true;
            }
            unit.next = at + n;
            units.append(unit);
        }
    }
    return units;
}

// The ions of a kind, the compound's own first.
QList<const IonFact*> ionsOf(const QList<IonFact>& all, const IonFact* own)
{
    // The compound's own ion goes first because bestReading keeps the earlier of two equally
    // ranked readings.
    QList<const IonFact*> ions{own};
    for (const IonFact& ion : all) {
        // Compares addresses, not values, so another ion with the same atoms stays in the list.
        if (&ion != own)
            ions.append(&ion);
    }
    return ions;
}

// Weighs the typed counts with the compound's charges, even if the reading holds other ions. For
// CaCl2, 1 × 2 + 2 × (-1) is 0 and gives 0; for "CaCl", 2 - 1 is 1 and gives 1. The result doubles
// as the lightest weight in the rank.
int balanceMistakes(const Reading& reading, const CompoundFact& compound)
{
    return reading.cation.count * compound.cation->charge +
                       reading.anion.count * compound.anion->charge !=
                   0
               ? 1
               : 0;
}

// The reading nearest to what the compound is: its own ions in their order before any
// other, and fewer broken rules before more.
std::optional<Reading> bestReading(const QList<TypedGroup>& groups, const IonFacts& facts,
                                   const CompoundFact& compound)
{
    const QList<const IonFact*> cations = ionsOf(facts.cations(), compound.cation);
    const QList<const IonFact*> anions = ionsOf(facts.anions(), compound.anion);
    std::optional<Reading> best;
    int bestRank = 0;
    const auto consider = [&](const Reading& reading) {
        // Each weight exceeds the sum of the lighter kinds. Missing brackets and lost balance make
        // 3, less than the 4 for one other ion; everything but the order makes 4 + 4 + 2 + 1 = 11,
        // less than the 16 for an anion typed first. A new rule must keep these gaps.
        const int rank = (reading.anionFirst ? 16 : 0) +
                         (sameAtoms(*reading.cation.ion, *compound.cation) ? 0 : 4) +
                         (sameAtoms(*reading.anion.ion, *compound.anion) ? 0 : 4) +
                         (reading.cation.bracketsMissing || reading.anion.bracketsMissing ? 2 : 0) +
                         balanceMistakes(reading, compound);
        // Strictly less, so that on a tie the reading found first stays.
        if (!best || rank < bestRank) {
            best = reading;
            bestRank = rank;
        }
    };
    for (const Unit& cation : unitsAt(groups, 0, cations)) {
        // Nothing is left for the second ion, and unitsAt must not be called with an index past
        // the end.
        if (cation.next >= groups.size())
            continue;
        for (const Unit& anion : unitsAt(groups, cation.next, anions)) {
            // Only a pair that uses up every group counts; a leftover atom rules it out.
            if (anion.next == groups.size())
                consider({cation, anion, false});
        }
    }
    // The same search with the anion in front. Its readings are worth having only if no reading in
    // the usual order exists, which the weight of 16 sees to.
    for (const Unit& anion : unitsAt(groups, 0, anions)) {
        if (anion.next >= groups.size())
            continue;
        for (const Unit& cation : unitsAt(groups, anion.next, cations)) {
            if (cation.next == groups.size())
                consider({cation, anion, true});
        }
    }
    return best;
}

// Tests run from the gravest mistake to the mildest, and the first that applies returns. The later
// ones rely on the earlier: once other ions are ruled out, the compound's names and charges fit
// the reading. The verdicts that only remark on an accepted formula carry no answer text.
Verdict judgeReading(const Reading& reading, const CompoundFact& compound,
                     const Acceptance& acceptance)
{
    const QString answer = QStringLiteral("The formula is %1.").arg(compound.formula);
    const IonFact& cation = *compound.cation;
    const IonFact& anion = *compound.anion;
    if (reading.anionFirst)
        return verdictOf(Rule::AnionFirst, {}, answer);
    // Pairs each typed ion with the compound's own, the cation first, so with both wrong the
    // cation is the one reported.
    for (const auto& [unit, own] :
         {std::pair{reading.cation, &cation}, std::pair{reading.anion, &anion}}) {
        if (!sameAtoms(*unit.ion, *own))
            return verdictOf(
                Rule::OtherIon,
                {subscripted(unit.ion->plainFormula), unit.ion->plainName, own->name, own->charged},
                answer);
    }
    for (const Unit& unit : {reading.cation, reading.anion}) {
        // Shows the ion as it should be written: "CaOH2" gives a count of 2 and the text "(OH)2",
        // with its number subscripted.
        if (unit.bracketsMissing)
            return verdictOf(Rule::BracketsMissing,
                             {subscripted(QLatin1Char('(') + unit.ion->plainFormula +
                                          QLatin1Char(')') + QString::number(unit.count)),
                              countWord(unit.count), unit.ion->charged},
                             answer);
    }
    // The counts and totals reported are the compound's, not the typed ones: for "CaCl" they are
    // one and two, with totals of +2 and -2.
    if (balanceMistakes(reading, compound))
        return verdictOf(Rule::ChargesUnbalanced,
                         {cation.name, cation.charged, anion.name, anion.charged,
                          countWord(compound.cationCount), countWord(compound.anionCount),
                          signedTotal(compound.cationCount * cation.charge),
                          signedTotal(compound.anionCount * anion.charge)},
                         answer);
    // The charges balance by now, which fixes the ratio between the counts, so comparing the
    // cation's is enough. "Na2Cl2" for NaCl gives 2 / 1 = 2, the factor by which it is too large.
    if (reading.cation.count != compound.cationCount)
        return verdictOf(Rule::NotLowestRatio,
                         {QString::number(reading.cation.count / compound.cationCount)}, answer);
    // Brackets serve a polyatomic ion taken more than once. "(NH4)Cl" fails on the count,
    // "Ca(Cl)2" on the single atom.
    const auto unneeded = [](const Unit& unit) {
        return unit.bracketed && (unit.count == 1 || !unit.ion->polyatomic());
    };
    if (unneeded(reading.cation) || unneeded(reading.anion)) {
        // The same brackets are a mistake or a mere remark depending on what the acceptance
        // settings allow.
        if (!acceptance.bracketsRoundSingleIon)
            return verdictOf(Rule::SetAsksNoBrackets, {}, answer);
        return verdictOf(Rule::BracketsNotNeeded, {compound.formula, compound.name});
    }
    if (reading.cation.countOfOne || reading.anion.countOfOne)
        return verdictOf(Rule::CountOfOne, {compound.formula, compound.name});
    return verdictOf(Rule::Right, {compound.formula, compound.name});
}

// Empty both when the text does not parse and when it parses but no two known ions account for all
// of it. Callers that must tell these apart parse the text themselves.
std::optional<Reading> readingOf(const QString& text, const IonFacts& facts,
                                 const CompoundFact& compound)
{
    const std::optional<QList<TypedGroup>> groups = parseFormula(text);
    if (!groups)
        return std::nullopt;
    return bestReading(*groups, facts, compound);
}

// ": CO is carbon and oxygen, Co is cobalt" where two capitals typed are two one-letter
// elements and, with the second letter small, a cation's symbol.
QString capitalsNote(const IonFacts& facts, const QString& typed, const QString& meant)
{
    // Compares the two texts place by place, so they must differ in letter case alone up to the
    // pair. An empty result means no such pair, and judgeUnread uses it as a test.
    for (qsizetype i = 0; i + 1 < typed.size() && i + 1 < meant.size(); ++i) {
        const QString pair = typed.sliced(i, 2);
        const QString symbol = meant.sliced(i, 2);
        const QString first = oneLetterElementName(pair[0]);
        const QString second = oneLetterElementName(pair[1]);
        // The typed pair must be all capitals, the meant one must end in a small letter, the
        // letters must agree, and each letter must name an element by itself; otherwise the note
        // would have nothing to say.
        if (pair != pair.toUpper() || !symbol[1].isLower() ||
            symbol.compare(pair, Qt::CaseInsensitive) != 0 || first.isEmpty() || second.isEmpty())
            continue;
        QString note = QStringLiteral(": %1 is %2 and %3").arg(pair, first, second);
        // The second half is added only if a cation has this symbol as its formula; without one
        // the note stops after the two elements.
        for (const IonFact& ion : facts.cations()) {
            if (ion.plainFormula == symbol) {
                note += QStringLiteral(", %1 is %2").arg(symbol, ion.plainName);
                break;
            }
        }
        return note;
    }
    return {};
}

// Where the reading in the right letter case only makes small letters capitals, a pair
// typed as one symbol ("No" in "NaNo3") that is two: what it is instead.
std::optional<Verdict> symbolPair(const MarkingFacts& facts, const CompoundFact& compound,
                                  const QString& typed, const QString& meant)
{
    // Any change other than small to capital ends the search, and caseMistake then falls back on
    // its general verdict. "NaNo3" against "NaNO3" passes, with a single o made O.
    if (typed.size() != meant.size())
        return std::nullopt;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        if (typed[i] != meant[i] && !(typed[i].isLower() && meant[i] == typed[i].toUpper()))
            return std::nullopt;
    }
    for (qsizetype i = 1; i < typed.size(); ++i) {
        // A changed letter matters here only after a typed capital, where the two look like one
        // symbol. In "nacl" the c follows a small a, so no pair is reported.
        if (typed[i] == meant[i] || !typed[i - 1].isUpper())
            continue;
        const QString pair = typed.sliced(i - 1, 2);
        const QString element = facts.words.elementName(pair);
        // Three cases: an element with a known name, an element without one in the word list, and
        // letters that are no symbol at all.
        const QString what =
            isElementSymbol(pair)
                ? (element.isEmpty() ? QStringLiteral("another element's symbol") : element)
                : QStringLiteral("no element symbol");
        QString whole = QStringLiteral("the formula");
        QString written = compound.formula;
        for (const IonFact* ion : {compound.cation, compound.anion}) {
            // Looks for the ion that holds the pair in capitals: "No" becomes "NO", found in NO3,
            // so that ion is named. A pair that spans both ions is in neither, and the whole
            // formula is named instead.
            if (ion->plainFormula.contains(pair.toUpper())) {
                whole = ion->plainName;
                written = subscripted(ion->plainFormula);
                break;
            }
        }
        return verdictOf(Rule::SymbolPair,
                         {pair, what, pair.left(1), pair.right(1).toUpper(), whole, written},
                         QStringLiteral("The formula is %1.").arg(compound.formula));
    }
    return std::nullopt;
}

// A symbol typed in the wrong letter case, where the letters read as the ions' symbols.
std::optional<Verdict> caseMistake(const MarkingFacts& facts, const CompoundFact& compound,
                                   const QString& text, bool mustReadAsIons)
{
    // A reading that is a formula, and where asked one of these ions; not the text as
    // typed, which is then no mistake of letter case.
    const std::optional<QString> recase =
        recased(text, facts.ions.symbols(), [&](const QString& reading) {
            // Refusing the text as typed keeps a correctly cased formula from being reported as a
            // case mistake.
            if (reading == text)
                return false;
            const std::optional<QList<TypedGroup>> groups = parseFormula(reading);
            return groups && (!mustReadAsIons || bestReading(*groups, facts.ions, compound));
        });
    if (!recase)
        return std::nullopt;
    // The more telling verdict is tried first, as it names the very letters that went wrong.
    if (std::optional<Verdict> pair = symbolPair(facts, compound, text, *recase))
        return pair;
    return verdictOf(Rule::LetterCase, {capitalsNote(facts.ions, text, *recase)},
                     QStringLiteral("The formula is %1.").arg(compound.formula));
}

// The text with a look-alike put right: the digit 0 where a count cannot start, for
// the letter O; a capital I after a capital, for a small l.
QString zeroAsO(const QString& text)
{
    QString mended = text;
    for (qsizetype i = 0; i < mended.size(); ++i) {
        // A zero after a digit belongs to a count and stays, as in 10. "Ca(0H)2" becomes
        // "Ca(OH)2", because the zero there follows a bracket.
        if (mended[i] == QLatin1Char('0') && (i == 0 || !mended[i - 1].isDigit()))
            mended[i] = QLatin1Char('O');
    }
    return mended;
}

// The first capital I after a capital that makes, with a small l, a symbol; its place.
qsizetype capitalIForL(const QString& text)
{
    // Starts at 1 because a letter must come before the I, so a place found is at least 1 and -1
    // means none. "NaCI" gives 3, since Cl is a symbol; "KI" gives -1, since Kl is not.
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('I') && text[i - 1].isUpper() &&
            isElementSymbol(QString(text[i - 1]) + QLatin1Char('l')))
            return i;
    }
    return -1;
}

// The count moved out of the brackets: "Ca(OH2)" as "Ca(OH)2", "Mg(NO32)" as
// "Mg(NO3)2", "NH4(2)SO4" as "(NH4)2SO4". Every way to move it, nearest first.
QStringList countsMovedOut(const QString& text)
{
    QStringList readings;
    static const QRegularExpression inside(QStringLiteral("\\(([A-Za-z0-9]*?[A-Za-z])(\\d+)\\)"));
    for (auto it = inside.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString atoms = m.captured(1);
        const QString digits = m.captured(2);
        // At least one digit always moves out, and as many as possible stay at first: "(NO32)"
        // gives "(NO3)2", then "(NO)32". These are only candidates, which the caller tests by
        // reading them.
        for (qsizetype cut = digits.size() - 1; cut >= 0; --cut) {
            readings.append(text.left(m.capturedStart()) + QLatin1Char('(') + atoms +
                            digits.left(cut) + QLatin1Char(')') + digits.sliced(cut) +
                            text.sliced(m.capturedEnd()));
        }
    }
    static const QRegularExpression alone(QStringLiteral("([A-Z][A-Za-z0-9]*?)\\((\\d+)\\)"));
    for (auto it = alone.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Only the ion just before the brackets: its last capital and what follows.
        const QString before = m.captured(1);
        // Goes back from one capital to the next, widening the bracketed part: "NH4(2)SO4" gives
        // "N(H4)2SO4", then "(NH4)2SO4".
        for (qsizetype from = before.size() - 1; from >= 0; --from) {
            if (!before[from].isUpper())
                continue;
            // The captured letters start where the match does, so adding the offset gives the
            // place in the whole text.
            const qsizetype at = m.capturedStart() + from;
            readings.append(text.left(at) + QLatin1Char('(') + before.sliced(from) +
                            QLatin1Char(')') + m.captured(2) + text.sliced(m.capturedEnd()));
        }
    }
    return readings;
}

// A formula of one ion only: "NH4", "Na".
std::optional<Verdict> halfFormula(const QList<TypedGroup>& groups, const IonFacts& facts,
                                   const CompoundFact& compound)
{
    for (const QList<const IonFact*>& ions :
         {ionsOf(facts.cations(), compound.cation), ionsOf(facts.anions(), compound.anion)}) {
        for (const Unit& unit : unitsAt(groups, 0, ions)) {
            // The ion must use up the whole text, once and without brackets. "Cl2" reads as two
            // chlorides and so is no half formula.
            if (unit.next == groups.size() && unit.count == 1 && !unit.bracketed)
                return verdictOf(Rule::HalfFormula, {unit.ion->plainName, unit.ion->charged},
                                 QStringLiteral("The formula is %1.").arg(compound.formula));
        }
    }
    return std::nullopt;
}

// Whether the text is a formula of some ions, as typed or in another letter case.
bool isFormula(const QString& text, bool anyCase, const QStringList& symbols)
{
    const FormulaText plain = plainFormulaText(text);
    if (plain.foreign || plain.text.isEmpty())
        return false;
    // Any parsable formula will do here; whether its ions are the compound's is not asked.
    if (parseFormula(plain.text))
        return true;
    return anyCase && recased(plain.text, symbols, [](const QString& reading) {
               return parseFormula(reading).has_value();
           });
}

// What surrounds a formula or joins two, read before the formula itself.
std::optional<Verdict> judgeSurroundings(const MarkingFacts& facts, const CompoundFact& compound,
                                         const QString& typed, FormulaReading reading)
{
    const bool anyCase = reading == FormulaReading::AnyCase;
    const QString answer = QStringLiteral("The formula is %1.").arg(compound.formula);
    const QStringList& symbols = facts.ions.symbols();
    const auto formula = [&](const QString& text) {
        return isFormula(text, anyCase, symbols);
    };

    // "NaCl(s)": right with a note, or the verdict on the formula.
    static const QRegularExpression state(QStringLiteral("^(.*\\S)\\s*\\((s|l|g|aq)\\)$"));
    if (const QRegularExpressionMatch m = state.match(typed);
        m.hasMatch() && formula(m.captured(1))) {
        // Judges what stands before the state symbol by the full set of rules. The text gets
        // shorter on each such call, so the recursion ends.
        std::optional<Verdict> verdict = judgeFormula(facts, compound, m.captured(1), reading);
        // Only a plain Right is turned into the remark on the state symbol; any other verdict,
        // remarks included, passes through unchanged.
        if (verdict && verdict->rule == ruleId(Rule::Right))
            return verdictOf(Rule::StateSymbol, {QStringLiteral("(%1)").arg(m.captured(2)),
                                                 compound.formula, compound.name});
        return verdict;
    }
    // "CuSO4·5H2O", "CuSO4.5H2O".
    static const QRegularExpression hydrate(
        QStringLiteral("^(.*\\S)\\s*[\u00B7\u2022\u2219\u22C5.*]\\s*\\d*\\s*H\\s*[2\u2082]\\s*O$"));
    // The part before the dot has to be a formula, but not the compound's, for this verdict.
    if (const QRegularExpressionMatch m = hydrate.match(typed);
        m.hasMatch() && formula(m.captured(1)))
        return verdictOf(Rule::HydrateFormula, {}, answer);
    // "FeCl2 or FeCl3", "NaCl, NaCl2".
    static const QRegularExpression joined(QStringLiteral("\\s+(?:or|and)\\s+|\\s*[,;/&]\\s*"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Splitting keeps empty parts, and an empty part is no formula, so "NaCl," with nothing after
    // the comma is not taken for two answers.
    if (const QStringList parts = typed.split(joined);
        parts.size() > 1 && std::all_of(parts.cbegin(), parts.cend(), formula))
        return verdictOf(Rule::TwoAnswers, {}, answer);
    // "2KF", "2 KF".
    static const QRegularExpression coefficient(QStringLiteral("^(\\d+)\\s*([A-Z(].*)$"));
    if (const QRegularExpressionMatch m = coefficient.match(typed);
        m.hasMatch() && formula(m.captured(2)))
        return verdictOf(Rule::Coefficient, {m.captured(1)}, answer);
    // "Ca + 2Cl", "Na+Cl": a plus between two parts, each a formula, and no minus.
    static const QRegularExpression plusBetween(
        QStringLiteral("\\s\\+\\s|(?<=[A-Za-z)])\\+(?=[A-Z(])"));
    // A minus, a caret or a raised digit points to typed charges, which judgeFormula handles
    // later, so the plus is then not read as joining two parts.
    static const QRegularExpression minus(
        QStringLiteral("[-\u2212\u2013\u207B\u00B2\u00B3\u00B9\u2070-\u2079^]"));
    if (typed.contains(plusBetween) && !typed.contains(minus)) {
        const QStringList parts = typed.split(QLatin1Char('+'));
        static const QRegularExpression leading(QStringLiteral("^\\s*\\d+\\s*"));
        // Each part loses its leading number before the test: "Ca + 2Cl" is tested as Ca and Cl.
        if (std::all_of(parts.cbegin(), parts.cend(),
                        [&](QString part) { return formula(part.remove(leading)); }))
            return verdictOf(Rule::PlusBetweenIons, {}, answer);
    }
    // "Na-Cl", "Cl-Ca-Cl": every dash between symbols, not a charge at the end.
    static const QRegularExpression dash(QStringLiteral("[-\u2013\u2014]"));
    // Each dash must be followed by a capital or a bracket, so a minus at the end of an ion does
    // not match.
    static const QRegularExpression bond(
        QStringLiteral("^[A-Za-z0-9()]+(?:[-\u2013\u2014][A-Z(][A-Za-z0-9()]*)+$"));
    if (typed.contains(dash)) {
        QString bare = typed;
        bare.remove(QRegularExpression(QStringLiteral("\\s")));
        // The dashes are taken out before the test: "Cl-Ca-Cl" must parse as "ClCaCl".
        if (bond.match(bare).hasMatch() && formula(QString(bare).remove(dash)))
            return verdictOf(Rule::BondDash, {}, answer);
    }
    return std::nullopt;
}

// The verdict where the formula does not read as two ions as typed: a look-alike, a
// count in the brackets, a letter case, two formulas side by side, or one ion alone.
std::optional<Verdict> judgeUnread(const MarkingFacts& facts, const CompoundFact& compound,
                                   const QString& typed, const QString& text,
                                   const std::optional<QList<TypedGroup>>& groups, bool anyCase)
{
    const QString answer = QStringLiteral("The formula is %1.").arg(compound.formula);
    // A mend counts only if the result reads as two known ions, or would do so in another letter
    // case where that is allowed.
    const auto reads = [&](const QString& mended) {
        return readingOf(mended, facts.ions, compound).has_value() ||
               (anyCase && caseMistake(facts, compound, mended, true).has_value());
    };
    if (text.contains(QLatin1Char('0')) && reads(zeroAsO(text)))
        return verdictOf(Rule::DigitZeroForO, {}, answer);
    if (const qsizetype at = capitalIForL(text); at > 0) {
        QString mended = text;
        mended[at] = QLatin1Char('l');
        if (reads(mended)) {
            const QString symbol = mended.sliced(at - 1, 2);
            // Where the word list has no name for the element, its symbol stands in for the name.
            const QString name = facts.words.elementName(symbol);
            return verdictOf(Rule::CapitalIForL,
                             {text.sliced(at - 1, 2), name.isEmpty() ? symbol : name, symbol},
                             answer);
        }
    }
    // The first candidate that reads wins, so the order set by countsMovedOut matters. For
    // "Ca(OH2)" the part shown is "(OH)2".
    for (const QString& mended : countsMovedOut(text)) {
        if (readingOf(mended, facts.ions, compound)) {
            static const QRegularExpression bracketed(QStringLiteral("\\([A-Za-z0-9]+\\)\\d+"));
            const QString part = bracketed.match(mended).captured();
            return verdictOf(Rule::CountInBrackets, {subscripted(part)}, answer);
        }
    }
    // The text already parses, so another letter case must yield two known ions to count as what
    // was meant.
    if (groups) {
        if (std::optional<Verdict> verdict = caseMistake(facts, compound, text, true))
            return verdict;
    }
    // Two formulas side by side: "MgCl2 MgCl", "NaCl NaCl".
    const QStringList pieces = typed.split(QRegularExpression(QStringLiteral("\\s+")));
    // Splits the text as typed, since the spaces are what separate the answers. Every piece must
    // read as two ions, without charges.
    if (pieces.size() > 1 && std::all_of(pieces.cbegin(), pieces.cend(), [&](const QString& piece) {
            const FormulaText plain = plainFormulaText(piece);
            return !plain.chargesTyped && readingOf(plain.text, facts.ions, compound);
        }))
        return verdictOf(Rule::TwoAnswers, {}, answer);
    if (groups) {
        if (std::optional<Verdict> verdict = halfFormula(*groups, facts.ions, compound))
            return verdict;
    }
    // Text that does not parse gets no verdict when the letter case must be exact. Otherwise any
    // recasing that parses is enough, a weaker demand than the one made above for text that
    // parses.
    if (!groups && !anyCase)
        return std::nullopt;
    if (!groups)
        return caseMistake(facts, compound, text, false);
    // "CO" for CoO: two capitals where a cation's symbol is meant.
    for (const IonFact* ion : {compound.cation}) {
        // The general case search cannot find this one, because the corrected text still lacks an
        // ion: "CO" becomes "Co", with no oxide left. Here the cation's symbol is put in directly
        // and capitalsNote explains the difference.
        const QString symbol = ion->plainFormula.left(2);
        if (symbol.size() == 2 && symbol[1].isLower() && text.contains(symbol.toUpper())) {
            const qsizetype at = text.indexOf(symbol.toUpper());
            QString meant = text;
            meant.replace(at, 2, symbol);
            if (const QString note = capitalsNote(facts.ions, text, meant); !note.isEmpty())
                return verdictOf(Rule::LetterCase, {note}, answer);
        }
    }
    // Reached only by text that parses but fits none of the mistakes above.
    return verdictOf(Rule::NotTheseIons,
                     {compound.name, compound.cation->charged, compound.anion->charged}, answer);
}
} // namespace

std::optional<Verdict> judgeFormula(const MarkingFacts& facts, const CompoundFact& compound,
                                    QStringView typed, FormulaReading reading)
{
    const QString text = typed.toString();
    // Must see the text before plainFormulaText does, since it relies on the spaces, dots, dashes
    // and plus signs as typed.
    if (std::optional<Verdict> verdict = judgeSurroundings(facts, compound, text, reading))
        return verdict;
    const FormulaText plain = plainFormulaText(typed);
    if (plain.foreign || plain.text.isEmpty())
        return std::nullopt;
    const std::optional<QList<TypedGroup>> groups = parseFormula(plain.text);
    const bool anyCase = reading == FormulaReading::AnyCase;
    // Typed charges settle the verdict without a look at which ions they belong to, provided that
    // the rest is a formula, in another letter case if that is allowed.
    if (plain.chargesTyped) {
        const auto isFormula = [](const QString& reading) {
            return parseFormula(reading).has_value();
        };
        if (!groups && !(anyCase && recased(plain.text, facts.ions.symbols(), isFormula)))
            return std::nullopt;
        return verdictOf(Rule::ChargesShown, {},
                         QStringLiteral("The formula is %1.").arg(compound.formula));
    }
    if (groups) {
        // A parsed text without a reading falls through to judgeUnread along with its groups,
        // which spares parsing it again.
        if (const std::optional<Reading> best = bestReading(*groups, facts.ions, compound))
            return judgeReading(*best, compound, facts.acceptance);
    }
    return judgeUnread(facts, compound, text, plain.text, groups, anyCase);
}

} // namespace ionora::marking
