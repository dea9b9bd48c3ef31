/*
 * Checks and splits formula markup such as "Cr2O7", and builds the rich text of ions and compounds
 * from it. parseMarkup decides what counts as markup, and isPolyatomic and chargePerAtom work from
 * its atoms. The rich text is made from the characters instead, digits lowered, without a check.
 * For a compound, the two charges give the ratio, and each ion is then written with its share of
 * it.
 */
#include "formula.h"

#include "naming.h"

#include <QRegularExpression>
#include <cstdlib>
#include <numeric>

namespace ionora::datagen {

std::optional<QList<Atom>> parseMarkup(const QString& markup)
{
    static const QRegularExpression whole(
        QStringLiteral("^(?:[A-Z][a-z]?(?:[2-9]|[1-9][0-9])?)+$"));
    static_assert(LargestAtomCount == 99, "the pattern allows counts of up to two digits");
    static const QRegularExpression atom(QStringLiteral("([A-Z][a-z]?)([0-9]*)"));
    // Needed before the search below, which skips what it cannot match: "na2Cl" would give just
    // Cl.
    if (!whole.match(markup).hasMatch())
        return std::nullopt;
    QList<Atom> atoms;
    for (auto it = atom.globalMatch(markup); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        atoms.append({m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()});
    }
    return atoms;
}

bool hasTooLargeCount(const QString& markup)
{
    static const QRegularExpression anyCount(
        QStringLiteral("^(?:[A-Z][a-z]?(?:[2-9]|[1-9][0-9]+)?)+$"));
    // "Al100" fails parseMarkup but fits the looser pattern; "Al1" fits neither.
    return !parseMarkup(markup) && anyCount.match(markup).hasMatch();
}

bool isPolyatomic(const QString& markup)
{
    const QList<Atom> atoms = parseMarkup(markup).value_or(QList<Atom>{});
    return atoms.size() > 1 || (atoms.size() == 1 && atoms.front().count > 1);
}

int chargePerAtom(const Ion& ion)
{
    const std::optional<QList<Atom>> atoms = parseMarkup(ion.markup);
    // Hg2 with +2 gives 1 for each atom; O2 with -1 does not divide evenly and keeps -1.
    if (atoms && atoms->size() == 1 && ion.charge % atoms->front().count == 0)
        return ion.charge / atoms->front().count;
    return ion.charge;
}

Ratio lowestRatio(int cationCharge, int anionCharge)
{
    const int positive = std::abs(cationCharge);
    const int negative = std::abs(anionCharge);
    // Charges +4 and -2 share 2, giving 1 cation and 2 anions. Both must not be 0, or the division
    // fails; readIons refuses such ions.
    const int common = std::gcd(positive, negative);
    return {negative / common, positive / common};
}

RichText ionFormula(const QString& markup)
{
    RichText rich;
    for (const QChar c : markup)
        append(rich, QString(c), c.isDigit() ? TextRun::Shift::Sub : TextRun::Shift::Base);
    return rich;
}

RichText chargedIon(const Ion& ion)
{
    RichText rich = ionFormula(ion.markup);
    const int size = std::abs(ion.charge);
    const QString sign = ion.charge > 0 ? QStringLiteral("+") : QString(QChar(0x2212));
    append(rich, (size > 1 ? QString::number(size) : QString()) + sign, TextRun::Shift::Super);
    return rich;
}

RichText unchargedIon(const Ion& ion)
{
    RichText rich = ionFormula(ion.markup);
    if (ion.multivalent)
        append(rich, QLatin1Char('(') + stockNumeral(chargePerAtom(ion)) + QLatin1Char(')'));
    return rich;
}

namespace {

void appendPart(RichText& rich, const QString& markup, int count)
{
    // OH taken twice becomes (OH) and a lowered 2; Cl taken twice needs no parentheses.
    const bool enclose = count > 1 && isPolyatomic(markup);
    if (enclose)
        append(rich, QStringLiteral("("));
    for (const TextRun& run : ionFormula(markup))
        append(rich, run.text, run.shift);
    if (enclose)
        append(rich, QStringLiteral(")"));
    if (count > 1)
        append(rich, QString::number(count), TextRun::Shift::Sub);
}

} // namespace

RichText compoundFormula(const Ion& cation, const Ion& anion)
{
    const Ratio ratio = lowestRatio(cation.charge, anion.charge);
    RichText rich;
    appendPart(rich, cation.markup, ratio.cations);
    appendPart(rich, anion.markup, ratio.anions);
    return rich;
}

} // namespace ionora::datagen
