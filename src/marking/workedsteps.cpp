/*
 * Turns a compound into a list of sentences that explain its formula or its name step by step.
 * Marker::workedSteps looks the compound up by its two ion codes and passes it to formulaSteps or
 * nameSteps. Counts, formula and name come ready from the compound; the steps only explain them
 * and are not a second calculation. Both paths read the ions through the compound's pointers,
 * which must not be null.
 */
#include "ionfacts.h"
#include "judging.h"
#include "nameparser.h"
#include "wordfacts.h"

namespace ionora::marking {

namespace {

// A count of 3 and a charge of -2 give the total -6. All three texts go in with one arg call, so
// none is searched for place markers again.
QString times(int count, int charge)
{
    return QStringLiteral("%1 \u00D7 (%2) = %3")
        .arg(QString::number(count), signedTotal(charge), signedTotal(count * charge));
}

// How a formula is worked out: the ions, the smallest counts that balance their
// charges, brackets for a polyatomic ion taken more than once, the formula.
QStringList formulaSteps(const CompoundFact& compound)
{
    const IonFact& cation = *compound.cation;
    const IonFact& anion = *compound.anion;
    QStringList steps;
    steps << QStringLiteral("The cation is %1, %2; the anion is %3, %4.")
                 .arg(cation.name, cation.charged, anion.name, anion.charged);
    // For aluminium oxide this is 2 times +3 and 3 times -2: +6 and -6, which cancel.
    const QString sums = times(compound.cationCount, cation.charge) + QStringLiteral(", ") +
                         times(compound.anionCount, anion.charge);
    if (compound.cationCount == 1 && compound.anionCount == 1)
        steps << QStringLiteral("The charges cancel with one of each: %1.").arg(sums);
    else
        steps << QStringLiteral("The charges cancel with the smallest numbers %1 %2 and %3 %4: "
                                "%5.")
                     .arg(countWord(compound.cationCount), cation.charged,
                          countWord(compound.anionCount), anion.charged, sums);
    // The pairs hold pointers, so no ion is copied, and the cation's brackets are explained before
    // the anion's.
    for (const auto& [ion, count] :
         {std::pair{&cation, compound.cationCount}, std::pair{&anion, compound.anionCount}}) {
        // Ammonium sulfate gets this step for its two ammonium ions but not for its single
        // sulfate. Calcium chloride gets none, since a count after a lone symbol is clear without
        // brackets.
        if (count > 1 && ion->polyatomic())
            steps << QStringLiteral("%1 is a polyatomic ion taken %2 times, so it goes in "
                                    "brackets with the count after them: %3.")
                         .arg(subscripted(ion->plainFormula), countWord(count),
                              subscripted(QLatin1Char('(') + ion->plainFormula + QLatin1Char(')') +
                                          QString::number(count)));
    }
    steps << QStringLiteral("The cation comes first, each count after its ion, and a count of "
                            "1 is not written: %1.")
                 .arg(compound.formula);
    return steps;
}

// How a name is worked out: the cation's name with its numeral and why, the anion's
// name and what its ending says, the name.
QStringList nameSteps(const IonFacts& facts, const WordFacts& words, const CompoundFact& compound)
{
    const IonFact& cation = *compound.cation;
    const IonFact& anion = *compound.anion;
    QStringList steps;
    if (cation.multivalent) {
        // The numeral counts the charge of one atom, which differs from the ion's charge when the
        // ion holds several atoms: Hg₂²⁺ has +2 in all but +1 on each, hence mercury(I).
        const bool perAtom = cation.chargePerAtom() != cation.charge;
        steps << QStringLiteral("The cation is %1. %2 has more than one charge, so the name "
                                "gives %3, as a Roman numeral: %4.")
                     .arg(cation.charged, sentence(cation.plainName),
                          perAtom ? QStringLiteral("the charge of each atom, %1")
                                        .arg(signedTotal(cation.chargePerAtom()))
                                  : QStringLiteral("this one, %1").arg(signedTotal(cation.charge)),
                          cation.name);
    } else {
        steps << QStringLiteral("The cation is %1, %2: it has only one charge, so its name "
                                "takes no Roman numeral.")
                     .arg(cation.charged, cation.name);
    }
    const QStringList anionWords = nameWords(anion.plainName);
    // The ending is that of the last word, as in "hydrogen carbonate". A name without words leaves
    // it empty, because back() needs a list that is not empty, and then falls through to the last
    // case below.
    const QString end = anionWords.isEmpty() ? QString() : ending(anionWords.back());
    const int oxidation = oxidationNumber(anion);
    QString what;
    // Hydroxide and cyanide also end in -ide but are polyatomic, so they go on to the last case.
    if (end == QLatin1String("ide") && !anion.polyatomic()) {
        // The plain formula of such an ion serves as the element's symbol, so "Cl" finds chlorine;
        // without a match the sentence names no element.
        const QString element = words.elementName(anion.plainFormula);
        what =
            element.isEmpty()
                ? QStringLiteral("the ending -ide names an ion of one element")
                : QStringLiteral("the ending -ide names the ion of one element, %1").arg(element);
    } else if (end == QLatin1String("ate") || end == QLatin1String("ite")) {
        // The ion of the same stem and the other ending, where the list has one.
        const QString stem = anionWords.back().chopped(3);
        const IonFact* sibling = nullptr;
        for (const IonFact& other : facts.anions()) {
            // Inside the loop this list hides the WordFacts parameter of the same name, which is
            // in reach again after it.
            const QStringList words = nameWords(other.plainName);
            // Sulfate and sulfite both leave "sulf" once three letters are cut, and the endings
            // must be opposite. Only last words are compared, and the search does not stop at a
            // match, so the last one in the list is kept.
            if (&other != &anion && !words.isEmpty() && words.back().chopped(3) == stem &&
                ending(words.back()) ==
                    (end == QLatin1String("ate") ? QLatin1String("ite") : QLatin1String("ate")))
                sibling = &other;
        }
        what = QStringLiteral("the ending -%1 names an ion with oxygen").arg(end);
        // Nitrate, NO₃⁻, is described as one oxygen more than nitrite, NO₂⁻, and nitrite as one
        // fewer than nitrate.
        if (sibling)
            what += QStringLiteral(", one oxygen %1 than %2, %3")
                        .arg(end == QLatin1String("ate") ? QStringLiteral("more")
                                                         : QStringLiteral("fewer"),
                             sibling->plainName, sibling->charged);
        // A number of zero or below adds no remark. In sulfate sulfur is +6, since four oxygens at
        // -2 leave the ion's charge of -2.
        if (oxidation > 0) {
            const QString element = words.elementName(centralAtom(anion));
            what +=
                QStringLiteral(" (%1 is %2 in it)")
                    .arg(element.isEmpty() ? centralAtom(anion) : element, signedTotal(oxidation));
        }
    } else {
        what = QStringLiteral("a polyatomic ion keeps its own name");
    }
    steps << QStringLiteral("The anion is %1, %2: %3.").arg(anion.charged, anion.plainName, what);
    steps << QStringLiteral("The name gives the cation, then the anion: %1.").arg(compound.name);
    return steps;
}

} // namespace

// The result is empty when no ion facts are loaded or the two codes give no compound. The word
// facts are used without a check of their own, so they must be set whenever the ion facts are.
QStringList Marker::workedSteps(const QString& cationCode, const QString& anionCode,
                                AnswerKind kind) const
{
    if (!m_facts)
        return {};
    const std::optional<CompoundFact> compound = m_facts->compound(cationCode, anionCode);
    if (!compound)
        return {};
    // Any kind other than Name gets the formula steps.
    return kind == AnswerKind::Name ? nameSteps(*m_facts, *m_words, *compound)
                                    : formulaSteps(*compound);
}

} // namespace ionora::marking
