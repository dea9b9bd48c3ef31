/*
 * Loads ions and compounds from two tables and answers what two ions form together. Ions are read
 * first into two lists, with hashes from code to list position, and compounds are then kept only
 * if both their ions are known. compound takes the listed formula and name where there are any and
 * otherwise builds them from the ions' charges, formulas and names. The atom lists made by atomsOf
 * while loading also supply the element symbols and decide when an ion needs brackets.
 */
#include "ionfacts.h"

#include "catalogue/twincolumns.h"

#include <QDir>
#include <cstdlib>
#include <numeric>

namespace ionora::marking {

namespace {

// Other ways a school writes an ion's formula, each as good as the listed one.
const QList<QStringList>& formulaSpellings()
{
    // Each spelling in a group must be one that atomsOf can read, because readIons dereferences
    // its result unchecked. A new group needs no other change.
    static const QList<QStringList> spellings = {
        {QStringLiteral("C2H3O2"), QStringLiteral("CH3COO"), QStringLiteral("CH3CO2")},
    };
    return spellings;
}

QString keyOfPair(const QString& cation, const QString& anion)
{
    // The tab keeps codes apart that would run together: "a" with "bc" and "ab" with "c" get
    // different keys.
    return cation + QLatin1Char('\t') + anion;
}

// A compound's formula worked out from its ions, as the generator writes it.
QString formulaPart(const IonFact& ion, int count)
{
    // Two OH give "(OH)2", two Cl give "Cl2", and a single SO4 stays "SO4" without brackets or
    // count.
    QString part = ion.plainFormula;
    if (count > 1 && ion.polyatomic())
        part = QLatin1Char('(') + part + QLatin1Char(')');
    if (count > 1)
        part += QString::number(count);
    return part;
}

} // namespace

// Checks only the form, not whether a symbol is a real element. Brackets are refused, so a formula
// that holds them cannot be loaded as an ion. "Cr2O7" gives Cr with 2 and O with 7.
std::optional<QList<FormulaAtom>> atomsOf(const QString& plainFormula)
{
    QList<FormulaAtom> atoms;
    qsizetype i = 0;
    const qsizetype n = plainFormula.size();
    while (i < n) {
        const QChar first = plainFormula[i];
        if (first < QLatin1Char('A') || first > QLatin1Char('Z'))
            return std::nullopt;
        QString symbol(first);
        ++i;
        if (i < n && plainFormula[i] >= QLatin1Char('a') && plainFormula[i] <= QLatin1Char('z'))
            symbol += plainFormula[i++];
        int count = 0;
        qsizetype digits = 0;
        // QChar::isDigit also takes digits of other scripts; the second test keeps to ASCII.
        while (i < n && plainFormula[i].isDigit() && plainFormula[i].unicode() < 0x80) {
            if (++digits > 4)
                return std::nullopt;
            count = count * 10 + plainFormula[i++].digitValue();
        }
        // Tells a written 0, which is refused, from a missing count, which means 1. It also keeps
        // counts above 0 for the division in chargePerAtom.
        if (digits > 0 && count < 1)
            return std::nullopt;
        atoms.append({symbol, digits > 0 ? count : 1});
    }
    if (atoms.isEmpty())
        return std::nullopt;
    return atoms;
}

QString subscripted(const QString& plainFormula)
{
    QString text = plainFormula;
    for (QChar& c : text) {
        // '2' is 0x32, so it becomes 0x2080 + 2, the subscript 2. Every digit is lowered, so the
        // text must hold counts only.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(0x2080 + c.unicode() - '0');
    }
    return text;
}

int IonFact::chargePerAtom() const
{
    // Needs a filled spellings list, whose first entry is the formula as listed. For Hg2 with
    // charge 2 the one entry has count 2, giving 1. Where the charge does not divide evenly, as
    // for O2 with -1, the whole charge is returned.
    const QList<FormulaAtom>& atoms = spellings.front();
    if (atoms.size() == 1 && charge % atoms.front().count == 0)
        return charge / atoms.front().count;
    return charge;
}

bool IonFact::polyatomic() const
{
    int atoms = 0;
    // Adds up counts rather than entries, so Hg2 is polyatomic although it has a single symbol.
    for (const FormulaAtom& atom : spellings.front())
        atoms += atom.count;
    return atoms > 1;
}

IonFacts IonFacts::read(const QString& installFolder)
{
    IonFacts facts;
    const QDir folder(installFolder);
    // Ions have to come first: readCompounds drops each line whose ion codes are not yet indexed.
    facts.readIons(folder.filePath(QStringLiteral("ions.tsv")));
    facts.readCompounds(folder.filePath(QStringLiteral("catalogue.tsv")));
    if (facts.m_byKey.isEmpty()) {
        facts.m_cations.clear();
        facts.m_anions.clear();
    }
    return facts;
}

// A line that does not make sense as an ion (no charge, a charge of the wrong sign, a
// formula that is not symbols and counts) is passed over, as a twin's short line is; the
// first line for a code counts.
void IonFacts::readIons(const QString& path)
{
    readTwinColumns(
        path,
        {"code", "kind", "charge", "multivalent", "formula", "plainformula", "name", "plainname"},
        [this](const QStringList& row) {
            // The row's fields are used in the order of the column names requested above, so the
            // indexes below must change along with that list.
            IonFact ion;
            ion.code = row[0];
            const QString kind = row[1].trimmed().toLower();
            bool number = false;
            ion.charge = row[2].trimmed().toInt(&number);
            const std::optional<QList<FormulaAtom>> atoms = atomsOf(row[5].trimmed());
            if (!number || !atoms ||
                (kind != QLatin1String("cation") && kind != QLatin1String("anion")))
                return;
            ion.kind =
                kind == QLatin1String("cation") ? IonFact::Kind::Cation : IonFact::Kind::Anion;
            // The first test refuses a cation that is not positive and an anion that is positive.
            // An anion with charge 0 would pass it, hence the separate test for zero, which also
            // keeps the gcd in compound from being 0.
            if ((ion.kind == IonFact::Kind::Cation) != (ion.charge > 0) || ion.charge == 0 ||
                std::abs(ion.charge) > 9)
                return;
            ion.multivalent = row[3].trimmed().toLower() == QLatin1String("yes");
            ion.charged = row[4];
            ion.plainFormula = row[5].trimmed();
            ion.name = row[6].simplified();
            ion.plainName = row[7].simplified().toLower();
            if (ion.plainName.isEmpty())
                return;
            // The listed formula goes in first, because chargePerAtom, polyatomic and the symbol
            // list read only the front entry. For C2H3O2 the atoms of CH3COO and CH3CO2 follow.
            ion.spellings.append(*atoms);
            for (const QStringList& group : formulaSpellings()) {
                if (!group.contains(ion.plainFormula))
                    continue;
                for (const QString& other : group) {
                    if (other != ion.plainFormula)
                        ion.spellings.append(*atomsOf(other));
                }
            }
            QList<IonFact>& list = ion.kind == IonFact::Kind::Cation ? m_cations : m_anions;
            QHash<QString, qsizetype>& at =
                ion.kind == IonFact::Kind::Cation ? m_cationAt : m_anionAt;
            // Cations and anions are indexed apart, so a repeated code is dropped only within its
            // own kind. Leaving before the loop below keeps a dropped line from adding symbols.
            if (at.contains(ion.code))
                return;
            for (const FormulaAtom& atom : ion.spellings.front()) {
                // Symbols stay unique and in the order first met.
                if (!m_symbols.contains(atom.symbol))
                    m_symbols.append(atom.symbol);
            }
            // The size before the append is the position the ion is about to take, so these two
            // lines must keep their order.
            at.insert(ion.code, list.size());
            list.append(ion);
        });
}

void IonFacts::readCompounds(const QString& path)
{
    readTwinColumns(path, {"key", "cation", "anion", "formula", "name"},
                    [this](const QStringList& row) {
                        if (m_byKey.contains(row[0]) || !m_cationAt.contains(row[1]) ||
                            !m_anionAt.contains(row[2]))
                            return;
                        m_byKey.insert(row[0], {row[1], row[2], row[3], row[4]});
                        // The first line for a key counts, but insert replaces: if two keys share
                        // a pair of ions, compound uses the later key, while ionsOfKey still
                        // answers for both.
                        m_keyOfPair.insert(keyOfPair(row[1], row[2]), row[0]);
                    });
}

const IonFact* IonFacts::cation(const QString& code) const
{
    const auto at = m_cationAt.constFind(code);
    // The pointer leads into the list held by this object, so it must not outlive it; the same
    // goes for the pointers in a CompoundFact.
    return at == m_cationAt.cend() ? nullptr : &m_cations[*at];
}

const IonFact* IonFacts::anion(const QString& code) const
{
    const auto at = m_anionAt.constFind(code);
    return at == m_anionAt.cend() ? nullptr : &m_anions[*at];
}

std::optional<CompoundFact> IonFacts::compound(const QString& cationCode,
                                               const QString& anionCode) const
{
    CompoundFact compound;
    compound.cation = cation(cationCode);
    compound.anion = anion(anionCode);
    if (!compound.cation || !compound.anion)
        return std::nullopt;
    const int positive = compound.cation->charge;
    const int negative = -compound.anion->charge;
    // Each ion is taken as often as the other's charge, divided by what both share. Al 3+ with SO4
    // 2- gives 2 and 3; Ca 2+ with O 2- has 2 in common and gives 1 and 1.
    const int common = std::gcd(positive, negative);
    compound.cationCount = negative / common;
    compound.anionCount = positive / common;

    const Listed listed = m_byKey.value(m_keyOfPair.value(keyOfPair(cationCode, anionCode)));
    // Formula and name fall back separately, so a listed line with an empty name still supplies
    // its formula. A listed formula is used as it stands, while a worked-out one such as
    // "Al2(SO4)3" gets its subscripts here.
    compound.formula = listed.formula.isEmpty()
                           ? subscripted(formulaPart(*compound.cation, compound.cationCount) +
                                         formulaPart(*compound.anion, compound.anionCount))
                           : listed.formula;
    compound.name = listed.name.isEmpty()
                        ? compound.cation->name + QLatin1Char(' ') + compound.anion->name
                        : listed.name;
    return compound;
}

std::optional<std::pair<QString, QString>> IonFacts::ionsOfKey(const QString& key) const
{
    const auto found = m_byKey.constFind(key);
    if (found == m_byKey.cend())
        return std::nullopt;
    // The cation's code comes first, then the anion's, the order in which compound takes them.
    return std::make_pair(found->cation, found->anion);
}

} // namespace ionora::marking
