/*
 * Judges a typed formula against a known compound and words the verdict. The text is first made
 * plain and parsed into groups; bestReading then tries to split the groups into two known ions,
 * and judgeReading reports the first rule that the best split breaks. Where no split exists,
 * caseMistake asks whether other letter cases would give one. An empty optional means that the
 * text could not be judged as a formula, which is different from a wrong verdict. Units and
 * readings hold pointers to the ions in the facts and must not outlive them.
 */
#include "formulaparser.h"
#include "judging.h"

namespace ionora::marking {

namespace {

// One ion of a typed formula and how many of it.
struct Unit {
    // Points to the ion in the facts; it is not owned.
    const IonFact* ion = nullptr;
    // How many times the ion is taken, not the count of an atom within it: 1 for "SO4", 2 for
    // "(SO4)2".
    int count = 1;
    bool bracketed = false;
    bool bracketsMissing = false; // a polyatomic ion's count run into its last atom's
    bool countOfOne = false;      // a count of 1 written
    qsizetype next = 0;           // the group after it
};

// A typed formula read as two ions.
struct Reading {
    Unit cation;
    Unit anion;
    // The ions were typed in reverse order; cation and anion still hold what their names say.
    bool anionFirst = false;
};

bool sameAtoms(const IonFact& a, const IonFact& b)
{
    // Compares the first spelling and leaves the charge out, so two ions of one metal with
    // different charges count as the same here. Each ion needs at least one spelling.
    return a.spellings.front() == b.spellings.front();
}

// The units that can start at groups[at], for each of the ions.
QList<Unit> unitsAt(const QList<TypedGroup>& groups, qsizetype at,
                    const QList<const IonFact*>& ions)
{
    // One place can yield several units, since each spelling of each ion is tried by itself; the
    // caller chooses among them. The index must be that of an existing group.
    QList<Unit> units;
    for (const IonFact* ion : ions) {
        for (const QList<FormulaAtom>& spelling : ion->spellings) {
            Unit unit;
            unit.ion = ion;
            const TypedGroup& first = groups[at];
            // A bracketed group has to hold the whole ion, atom for atom and count for count, and
            // the count behind the bracket is the ion's: "(SO4)2" is sulfate twice.
            if (first.bracketed) {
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
            // Without brackets each atom of the ion has to be a group of its own, so an ion of n
            // atoms needs n groups from here on.
            const qsizetype n = spelling.size();
            if (at + n > groups.size())
                continue;
            bool same = true;
            for (qsizetype i = 0; i < n && same; ++i) {
                const TypedGroup& group = groups[at + i];
                // The last atom's count is left out of the comparison because the ion's own count
                // may have run into it; it is sorted out below.
                same = !group.bracketed && group.atoms.front().symbol == spelling[i].symbol &&
                       (i == n - 1 || group.atoms.front().count == spelling[i].count);
                unit.countOfOne |=
                    group.atoms.front().countWritten && group.atoms.front().count == 1;
            }
            if (!same)
                continue;
            // What was typed after the last atom, against what the ion itself has there. For "SO4"
            // both are 4, so the ion is taken once.
            const int typed = groups[at + n - 1].atoms.front().count;
            const int own = spelling.back().count;
            if (typed == own) {
                unit.count = 1;
            } else if (!ion->polyatomic()) {
                // For an ion of a single atom the typed number is simply the ion's count: "Cl2" is
                // chloride twice.
                unit.count = typed;
            } else if (n == 1) {
                // With one symbol in the spelling, a different number makes a different particle,
                // not several of this ion, so there is no unit.
                continue;
            } else if (own == 1) {
                // "OH2" is read as OH twice: the ion has no number of its own there, so the whole
                // number is its count.
                unit.count = typed;
                unit.bracketsMissing = true;
            } else {
                // "NH42" is NH₄ twice, written without its brackets.
                const QString digits = QString::number(typed);
                const QString ownDigits = QString::number(own);
                // The typed digits must begin with the ion's own and go on with a count that has
                // no leading zero: 42 after NH is 4 and then 2, while 402 is refused.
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
    // The own ion is told apart by address, so it has to be an element of the list given; a copy
    // would be listed twice. Its place at the front lets it win ties in bestReading.
    QList<const IonFact*> ions{own};
    for (const IonFact& ion : all) {
        if (&ion != own)
            ions.append(&ion);
    }
    return ions;
}

// Returns 1 or 0 so that it can be added to a rank. The charges are those of the compound's own
// ions and carry their signs: one ion of +2 with two of -1 gives 2 - 2 = 0. The result means
// something only where the reading shows those ions.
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
        // The weights keep the rules in order: the reversed order at 16 outweighs the rest
        // together, 4 + 4 + 2 + 1 = 11, and one foreign ion at 4 outweighs missing brackets and a
        // wrong balance, 2 + 1 = 3.
        const int rank = (reading.anionFirst ? 16 : 0) +
                         (sameAtoms(*reading.cation.ion, *compound.cation) ? 0 : 4) +
                         (sameAtoms(*reading.anion.ion, *compound.anion) ? 0 : 4) +
                         (reading.cation.bracketsMissing || reading.anion.bracketsMissing ? 2 : 0) +
                         balanceMistakes(reading, compound);
        // Strictly less, so the first reading found keeps a tie.
        if (!best || rank < bestRank) {
            best = reading;
            bestRank = rank;
        }
    };
    for (const Unit& cation : unitsAt(groups, 0, cations)) {
        // The first ion must leave groups for the second, and the second must end exactly at the
        // last group, so that nothing typed goes unread.
        if (cation.next >= groups.size())
            continue;
        for (const Unit& anion : unitsAt(groups, cation.next, anions)) {
            if (anion.next == groups.size())
                consider({cation, anion, false});
        }
    }
    // The same search with the anion in front, so that a reversed formula can be named as such and
    // not merely refused.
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

QString signedTotal(int total)
{
    return (total > 0 ? QStringLiteral("+") : QString(QChar(0x2212))) +
           QString::number(std::abs(total));
}

// Only the first broken rule is told, and the order of the tests matters: balance and ratio make
// sense only once the ions are known to be the compound's own. The right verdicts come last, those
// with a remark on the writing before the plain one.
Verdict judgeReading(const Reading& reading, const CompoundFact& compound)
{
    const QString answer = QStringLiteral("The formula is %1.").arg(compound.formula);
    const IonFact& cation = *compound.cation;
    const IonFact& anion = *compound.anion;
    if (reading.anionFirst)
        return wrong(QStringLiteral("The cation comes first in a formula, then the anion."),
                     answer);
    for (const auto& [unit, own] :
         {std::pair{reading.cation, &cation}, std::pair{reading.anion, &anion}}) {
        if (!sameAtoms(*unit.ion, *own))
            return wrong(
                QStringLiteral("That is another ion: %1 is %2, but this compound has %3, %4.")
                    .arg(subscripted(unit.ion->plainFormula), unit.ion->plainName, own->name,
                         own->charged),
                answer);
    }
    // Comes before the balance, so that "OH2" for two hydroxides is corrected as missing brackets
    // even if the charges would add up.
    for (const Unit& unit : {reading.cation, reading.anion}) {
        if (unit.bracketsMissing)
            return wrong(QStringLiteral("A polyatomic ion taken more than once goes in brackets, "
                                        "with the count after them: %1 for %2 %3 ions.")
                             .arg(subscripted(QLatin1Char('(') + unit.ion->plainFormula +
                                              QLatin1Char(')') + QString::number(unit.count)),
                                  countWord(unit.count), unit.ion->charged),
                         answer);
    }
    if (balanceMistakes(reading, compound))
        return wrong(QStringLiteral("The charges do not balance: %1 is %2 and %3 is %4, so it "
                                    "takes %5 %2 for %6 %4 (%7 and %8).")
                         .arg(cation.name, cation.charged, anion.name, anion.charged,
                              countWord(compound.cationCount), countWord(compound.anionCount),
                              signedTotal(compound.cationCount * cation.charge),
                              signedTotal(compound.anionCount * anion.charge)),
                     answer);
    // The charges balance by now, so the cation's count fixes the anion's and comparing one is
    // enough. For "Na2Cl2" the counts are 2 and 2 where 1 and 1 are due, and the divisor told is 2
    // / 1 = 2.
    if (reading.cation.count != compound.cationCount)
        return wrong(QStringLiteral("The counts are not the lowest whole-number ratio: both "
                                    "divide by %1.")
                         .arg(reading.cation.count / compound.cationCount),
                     answer);
    // Brackets are needed only round a polyatomic ion taken more than once; "(NH4)Cl" and
    // "Mg(Cl)2" both have them to no purpose, and both still count as right.
    const auto unneeded = [](const Unit& unit) {
        return unit.bracketed && (unit.count == 1 || !unit.ion->polyatomic());
    };
    if (unneeded(reading.cation) || unneeded(reading.anion))
        return right(QStringLiteral("Right, though the brackets are not needed: they go round a "
                                    "polyatomic ion only when it is taken more than once. It is "
                                    "written %1, %2.")
                         .arg(compound.formula, compound.name));
    if (reading.cation.countOfOne || reading.anion.countOfOne)
        return right(QStringLiteral("Right, though a count of 1 is not written: it is written "
                                    "%1, %2.")
                         .arg(compound.formula, compound.name));
    return right(QStringLiteral("Right: %1 is %2.").arg(compound.formula, compound.name));
}

// A symbol typed in the wrong letter case, where the letters read as the ions' symbols.
std::optional<Verdict> caseMistake(const IonFacts& facts, const CompoundFact& compound,
                                   const QString& text, bool mustReadAsIons)
{
    // A reading that is a formula, and where asked one of these ions; not the text as
    // typed, which is then no mistake of letter case.
    const std::optional<QString> recase =
        recased(text, facts.symbols(), [&](const QString& reading) {
            if (reading == text)
                return false;
            // With mustReadAsIons set, it is not enough that the new letter case parses; it must
            // also split into a known cation and anion.
            const std::optional<QList<TypedGroup>> groups = parseFormula(reading);
            return groups && (!mustReadAsIons || bestReading(*groups, facts, compound));
        });
    if (!recase)
        return std::nullopt;

    QString rule = QStringLiteral("Element symbols start with a capital letter, and a second "
                                  "letter is small");
    // "CO" where cobalt is meant reads as carbon and oxygen.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        // Compares the two texts position by position, which relies on the recased text being as
        // long as the typed one.
        const QString typed = text.sliced(i, 2);
        const QString meant = recase->sliced(i, 2);
        const QString first = oneLetterElementName(typed[0]);
        const QString second = oneLetterElementName(typed[1]);
        // Holds where two capitals were typed for one symbol and each is an element by itself, as
        // in "CO" for "Co". For "NA" the second letter is no element, so the general rule stands
        // alone.
        if (typed == typed.toUpper() && meant[1].isLower() && !first.isEmpty() &&
            !second.isEmpty()) {
            // Stays empty when no cation is written with this symbol; the sentence then ends after
            // the two elements.
            QString metal;
            for (const IonFact& ion : facts.cations()) {
                if (ion.plainFormula == meant)
                    metal = ion.plainName;
            }
            rule += QStringLiteral(": %1 is %2 and %3").arg(typed, first, second);
            if (!metal.isEmpty())
                rule += QStringLiteral(", %1 is %2").arg(meant, metal);
            // One example is enough, so later pairs are not explained.
            break;
        }
    }
    return wrong(rule + QLatin1Char('.'),
                 QStringLiteral("The formula is %1.").arg(compound.formula));
}

} // namespace

std::optional<Verdict> judgeFormula(const IonFacts& facts, const CompoundFact& compound,
                                    QStringView typed, FormulaReading reading)
{
    const FormulaText plain = plainFormulaText(typed);
    // Nothing is judged when the text is empty or has something foreign in it.
    if (plain.foreign || plain.text.isEmpty())
        return std::nullopt;
    const std::optional<QList<TypedGroup>> groups = parseFormula(plain.text);
    const bool anyCase = reading == FormulaReading::AnyCase;
    // Typed charges are answered before the ions are looked at, but only if the rest is a formula,
    // or in any letter case could be one. Other text gets no verdict.
    if (plain.chargesTyped) {
        const auto isFormula = [](const QString& reading) {
            return parseFormula(reading).has_value();
        };
        if (!groups && !(anyCase && recased(plain.text, facts.symbols(), isFormula)))
            return std::nullopt;
        return wrong(QStringLiteral("A formula shows no charges: the charges of the ions cancel "
                                    "out in the compound."),
                     QStringLiteral("The formula is %1.").arg(compound.formula));
    }
    if (groups) {
        if (const std::optional<Reading> best = bestReading(*groups, facts, compound))
            return judgeReading(*best, compound);
        // Tried whatever letter case the caller allows, because the text is already a formula:
        // "COCl2" parses as carbon, oxygen and chlorine, and only a reading that gives ions shows
        // that the case was the mistake.
        if (std::optional<Verdict> verdict = caseMistake(facts, compound, plain.text, true))
            return verdict;
        return wrong(QStringLiteral("This formula does not show the ions of %1, %2 and %3.")
                         .arg(compound.name, compound.cation->charged, compound.anion->charged),
                     QStringLiteral("The formula is %1.").arg(compound.formula));
    }
    // The text does not parse as typed. Where any case is allowed, as for "nacl", a recasing that
    // parses is enough, even if it shows none of the known ions.
    if (!anyCase)
        return std::nullopt;
    return caseMistake(facts, compound, plain.text, false);
}

} // namespace ionora::marking
