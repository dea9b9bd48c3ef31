/*
 * Builds a lookup table of compounds and ions from a loaded catalogue. fromCatalogue fills it in
 * one go: products go into a list in catalogue order with a hash from key to position, and the ion
 * choices come from the catalogue's code arrays. After that the table is only read, through find
 * and the two ion checks.
 */
#include "compoundtable.h"

#include "catalogue/catalogue.h"
#include "marking/ionfacts.h"

#include <algorithm>

namespace ionora::progress {

namespace {

QList<IonChoice> choices(const Catalogue& catalogue,
                         const std::array<QString, Catalogue::CodeCapacity + 1>& codes,
                         const QString& kind)
{
    QList<IonChoice> list;
    // Slot 0 is not read, and the first empty code ends the list; a code met twice is listed once.
    for (int i = 1; i < int(codes.size()) && !codes[i].isEmpty(); ++i) {
        const bool seen = std::any_of(list.cbegin(), list.cend(), [&](const IonChoice& choice) {
            return choice.code == codes[i];
        });
        if (!seen)
            list.append(
                {codes[i], catalogue.texts.ion(kind, codes[i], CatalogueTexts::Form::Charged)});
    }
    return list;
}

bool listed(const QList<IonChoice>& ions, const QString& code)
{
    return std::any_of(ions.cbegin(), ions.cend(),
                       [&](const IonChoice& ion) { return ion.code == code; });
}

} // namespace

CompoundTable CompoundTable::fromCatalogue(const Catalogue& catalogue)
{
    CompoundTable table;
    table.m_installFolder = catalogue.installFolder();
    const marking::IonFacts facts = marking::IonFacts::read(catalogue.installFolder());
    for (int i = 1; i < catalogue.ProductCount && i <= Catalogue::ProductCapacity; ++i) {
        const QString& key = catalogue.ProductKey[i];
        // The first product that could be added under a key wins; later ones are skipped.
        if (table.m_at.contains(key))
            continue;
        const auto ions = facts.ionsOfKey(key);
        if (!ions)
            continue;
        const auto fact = facts.compound(ions->first, ions->second);
        if (!fact)
            continue;
        // The size before the append is the new compound's position, so this line must come first.
        table.m_at.insert(key, table.m_compounds.size());
        table.m_compounds.append(
            {key, ions->first, ions->second, fact->formula, catalogue.ProductName[i]});
    }
    table.m_cations = choices(catalogue, catalogue.CationCode, QStringLiteral("cation"));
    table.m_anions = choices(catalogue, catalogue.AnionCode, QStringLiteral("anion"));
    return table;
}

const Compound* CompoundTable::find(const QString& key) const
{
    const auto at = m_at.constFind(key);
    // The pointer leads into the table's own list and must not outlive the table.
    return at == m_at.cend() ? nullptr : &m_compounds[*at];
}

bool CompoundTable::hasCation(const QString& code) const
{
    return listed(m_cations, code);
}

bool CompoundTable::hasAnion(const QString& code) const
{
    return listed(m_anions, code);
}

} // namespace ionora::progress
