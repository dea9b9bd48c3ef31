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
    const QSet<QString> unusedCodes = facts.readIons(folder.filePath(QStringLiteral("ions.tsv")));
    // Without ions (a folder made before marking has no columns for it) there is nothing
    // to mark, and no compound's line is at fault.
    if (!facts.empty())
        facts.readCompounds(folder.filePath(QStringLiteral("catalogue.tsv")), unusedCodes);
    if (facts.m_byKey.isEmpty()) {
        facts.m_cations.clear();
        facts.m_anions.clear();
    }
    return facts;
}

namespace {

// The ion as the program shows it, worked out from its plain formula and its charge:
// "Fe³⁺", "SO₄²⁻", "Na⁺".
QString chargedText(const QString& plainFormula, int charge)
{
    static const QString superscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString text = subscripted(plainFormula);
    if (std::abs(charge) > 1) {
        for (const QChar digit : QString::number(std::abs(charge)))
            text += superscripts.at(digit.digitValue());
    }
    return text + (charge > 0 ? QStringLiteral("⁺") : QStringLiteral("⁻"));
}

// Why a line of ions.tsv cannot be an ion; nothing when it can.
QString ionFault(const QStringList& row, IonFact& ion)
{
    ion.code = row[0];
    const QString kind = row[1].trimmed().toLower();
    bool number = false;
    ion.charge = row[2].trimmed().toInt(&number);
    if (kind != QLatin1String("cation") && kind != QLatin1String("anion"))
        return QStringLiteral("its kind \"%1\" is neither cation nor anion").arg(row[1]);
    ion.kind = kind == QLatin1String("cation") ? IonFact::Kind::Cation : IonFact::Kind::Anion;
    if (!number || ion.charge == 0 || std::abs(ion.charge) > 9 ||
        (ion.kind == IonFact::Kind::Cation) != (ion.charge > 0))
        return QStringLiteral("its charge \"%1\" is no %2's").arg(row[2], kind);
    ion.plainFormula = row[5].trimmed();
    const std::optional<QList<FormulaAtom>> atoms = atomsOf(ion.plainFormula);
    if (!atoms)
        return QStringLiteral("its plain formula \"%1\" is not symbols and counts")
            .arg(ion.plainFormula);
    ion.charged = row[4];
    // The formula shown, the plain formula and the charge are three columns of the same
    // ion: when they disagree, no verdict could agree with all of them.
    if (ion.charged.trimmed() != chargedText(ion.plainFormula, ion.charge))
        return QStringLiteral("its formula \"%1\" is not %2 with the charge %3")
            .arg(ion.charged, ion.plainFormula, row[2].trimmed());
    ion.multivalent = row[3].trimmed().toLower() == QLatin1String("yes");
    ion.name = row[6].simplified();
    ion.plainName = row[7].simplified().toLower();
    if (ion.plainName.isEmpty())
        return QStringLiteral("its plain name is empty");
    ion.spellings.append(*atoms);
    for (const QStringList& group : formulaSpellings()) {
        if (!group.contains(ion.plainFormula))
            continue;
        for (const QString& other : group) {
            if (other != ion.plainFormula)
                ion.spellings.append(*atomsOf(other));
        }
    }
    return {};
}

QString linesText(const QList<int>& lines)
{
    QStringList numbers;
    for (int line : lines)
        numbers.append(QString::number(line));
    return numbers.join(QStringLiteral(", "));
}

} // namespace

// A line that does not make sense as an ion (no charge, a charge of the wrong sign, a
// formula that is not symbols and counts, columns that disagree) is passed over, as a
// twin's short line is. A code on more than one line is no ion's: which of them the
// pictures show cannot be told, so none is used for marking.
QSet<QString> IonFacts::readIons(const QString& path)
{
    QSet<QString> unused;
    QList<IonFact> ions;
    QHash<QString, QList<int>> linesOfCode;
    readTwinLines(
        path,
        {"code", "kind", "charge", "multivalent", "formula", "plainformula", "name", "plainname"},
        [&](const QStringList& row, int line) {
            linesOfCode[row[0]].append(line);
            IonFact ion;
            QString fault = ionFault(row, ion);
            if (fault.isEmpty())
                ions.append(std::move(ion));
            return fault;
        });
    for (auto it = linesOfCode.cbegin(); it != linesOfCode.cend(); ++it) {
        if (it->size() < 2)
            continue;
        for (int line : *it)
            reportTwinLine(path, line,
                           QStringLiteral("code %1 stands on lines %2, and none of them is used "
                                          "for marking")
                               .arg(it.key(), linesText(*it)));
    }
    for (IonFact& ion : ions) {
        if (linesOfCode.value(ion.code).size() > 1)
            continue;
        for (const FormulaAtom& atom : ion.spellings.front()) {
            if (!m_symbols.contains(atom.symbol))
                m_symbols.append(atom.symbol);
        }
        QList<IonFact>& list = ion.kind == IonFact::Kind::Cation ? m_cations : m_anions;
        (ion.kind == IonFact::Kind::Cation ? m_cationAt : m_anionAt).insert(ion.code, list.size());
        list.append(std::move(ion));
    }
    // Every code that stands in the file, on a line cut short too, and is not used.
    readTwinColumns(path, {"code"}, [&](const QStringList& row) {
        if (!m_cationAt.contains(row[0]) && !m_anionAt.contains(row[0]))
            unused.insert(row[0]);
    });
    return unused;
}

// A compound's line counts when its key is its ions' codes and its formula and name are
// what its ions make; a key on more than one line is passed over on each, and its
// compound is then worked out from its ions. A compound of an ion passed over is passed
// over too, said nothing of: its ion's line was.
void IonFacts::readCompounds(const QString& path, const QSet<QString>& unusedCodes)
{
    QHash<QString, QList<int>> linesOfKey;
    QHash<QString, Listed> listed;
    readTwinLines(
        path, {"key", "cation", "anion", "formula", "name"},
        [&](const QStringList& row, int line) -> QString {
            linesOfKey[row[0]].append(line);
            if (unusedCodes.contains(row[1]) || unusedCodes.contains(row[2]))
                return {};
            const IonFact* cationFact = cation(row[1]);
            const IonFact* anionFact = anion(row[2]);
            if (!cationFact)
                return QStringLiteral("its cation %1 is no cation of the ions").arg(row[1]);
            if (!anionFact)
                return QStringLiteral("its anion %1 is no anion of the ions").arg(row[2]);
            if (row[0] != row[1] + row[2])
                return QStringLiteral("its key %1 is not its ions' codes %2 and %3")
                    .arg(row[0], row[1], row[2]);
            // Nothing is listed yet: this is the compound worked out from its ions.
            const CompoundFact made = *compound(row[1], row[2]);
            if (row[3] != made.formula)
                return QStringLiteral("its formula %1 is not the %2 its ions make")
                    .arg(row[3], made.formula);
            if (row[4].simplified() != made.name)
                return QStringLiteral("its name \"%1\" is not the \"%2\" of its ions")
                    .arg(row[4], made.name);
            listed.insert(row[0], {row[1], row[2], row[3], row[4]});
            return {};
        });
    for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
        const QList<int>& lines = linesOfKey.value(it.key());
        if (lines.size() > 1) {
            for (int line : lines)
                reportTwinLine(path, line,
                               QStringLiteral("key %1 stands on lines %2, and none of them is "
                                              "used for marking")
                                   .arg(it.key(), linesText(lines)));
            continue;
        }
        m_byKey.insert(it.key(), *it);
        m_keyOfPair.insert(keyOfPair(it->cation, it->anion), it.key());
    }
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
