/*
 * Builds the names of ions and compounds in lower case, each function adding to the one before it.
 */
#include "naming.h"

#include "formula.h"

#include <array>
#include <cstdlib>

namespace ionora::datagen {

QString stockNumeral(int charge)
{
    static const std::array<const char*, 10> numerals = {"",  "I",  "II",  "III",  "IV",
                                                         "V", "VI", "VII", "VIII", "IX"};
    // The sign is dropped, so -3 picks index 3, "III". A size beyond the table gives an empty
    // string.
    const int size = std::abs(charge);
    return size < int(numerals.size()) ? QString::fromLatin1(numerals[size]) : QString();
}

QString plainIonName(const Ion& ion)
{
    // Also turns inner runs of blanks into one: " Iron  Oxide " becomes "iron oxide".
    return ion.name.simplified().toLower();
}

QString ionName(const Ion& ion)
{
    // Only the ion's own name is lowered: the numeral stays in capitals.
    QString name = plainIonName(ion);
    if (ion.multivalent)
        name += QLatin1Char('(') + stockNumeral(chargePerAtom(ion)) + QLatin1Char(')');
    return name;
}

QString compoundName(const Ion& cation, const Ion& anion)
{
    return ionName(cation) + QLatin1Char(' ') + ionName(anion);
}

} // namespace ionora::datagen
