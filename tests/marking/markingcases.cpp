/*
 * Builds the table of typed answers the marker is tested with, working out each expected verdict
 * from the ions' charges and not by asking the marker. The ions are read into a hash by code and
 * the compounds into a list, which is then worked through one by one. For each compound the
 * smallest counts of cation and anion that cancel the charges are found; the helpers spell right
 * and wrong formulas from them, while names are varied by cutting and joining words. The expected
 * phrases stand here, so new wording in the marker must be matched here too.
 */
#include "markingcases.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <numeric>

namespace ionora::test {

namespace {

using marking::AnswerKind;
using Outcome = marking::Verdict::Outcome;

// One row of ions.tsv. Most formulas below are built from the plain one, which a student can type.
// The charge is signed, above zero for a cation and below zero for an anion, and the counting of
// ions depends on that.
struct TestIon {
    QString plainFormula; // "NH4"
    QString charged;      // "NH₄⁺"
    QString plainName;    // "iron"
    QString name;         // "iron(II)"
    int charge = 0;
    bool multivalent = false;
};

struct Compound {
    QString key;
    QString cation;
    QString anion;
    QString formula;
    QString name;
};

// A twin's rows as column name to text, read plainly here and not by the program's
// reader.
QList<QHash<QString, QString>> readTwin(const QString& path)
{
    QFile file(path);
    // Opened without QIODevice::Text, so the line ends arrive unchanged for the split at "\r\n".
    // Without the file there are no cases to build, and qFatal ends the whole run.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QList<QHash<QString, QString>> rows;
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QStringList header = lines.value(0).split(QLatin1Char('\t'));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        QHash<QString, QString> row;
        for (qsizetype c = 0; c < header.size() && c < cells.size(); ++c)
            row.insert(header[c], cells[c]);
        rows.append(row);
    }
    return rows;
}

// Turns subscript digits into ordinary ones by their distance from U+2080, the subscript nought: ₄
// is U+2084 and becomes '0' + 4. Al₂(SO₄)₃ gives Al2(SO4)3.
QString digitsOf(QString formula)
{
    for (QChar& c : formula) {
        if (c.unicode() >= 0x2080 && c.unicode() <= 0x2089)
            c = QChar(u'0' + (c.unicode() - 0x2080));
    }
    return formula;
}

// Counts atoms, not elements, taking 1 where no number follows the symbol. NH4 is 1 + 4 = 5 and OH
// is 1 + 1 = 2, so both are true; Cl is 1 and false.
bool polyatomic(const QString& plainFormula)
{
    static const QRegularExpression atom(QStringLiteral("[A-Z][a-z]?([0-9]*)"));
    int atoms = 0;
    for (auto it = atom.globalMatch(plainFormula); it.hasNext();) {
        const QString count = it.next().captured(1);
        atoms += count.isEmpty() ? 1 : count.toInt();
    }
    return atoms > 1;
}

enum class Brackets { Usual, Dropped, Always };

// Spells one ion with its count, a count of 1 not being written. For SO4 taken 3 times Usual gives
// (SO4)3 and Dropped gives SO43; for NH4 taken once Always gives (NH4).
QString part(const QString& plainFormula, int count, Brackets brackets)
{
    const bool enclose = brackets == Brackets::Always ||
                         (brackets == Brackets::Usual && count > 1 && polyatomic(plainFormula));
    QString text = enclose ? QLatin1Char('(') + plainFormula + QLatin1Char(')') : plainFormula;
    if (count > 1)
        text += QString::number(count);
    return text;
}

// The list position is the value. Outside 0 to 9 the result is an empty string, as it is for 0.
QString roman(int value)
{
    static const QStringList numerals = {"",  "I",  "II",  "III",  "IV",
                                         "V", "VI", "VII", "VIII", "IX"};
    return numerals.value(value);
}

// The key is the plain metal name, a blank and the charge of one atom. A pair not in the table
// gives an empty string, which the callers take as no classical name.
QString classical(const QString& metal, int charge)
{
    static const QHash<QString, QString> names = {
        {"iron 2", "ferrous"},  {"iron 3", "ferric"},       {"copper 1", "cuprous"},
        {"copper 2", "cupric"}, {"cobalt 2", "cobaltous"},  {"cobalt 3", "cobaltic"},
        {"tin 2", "stannous"},  {"tin 4", "stannic"},       {"lead 2", "plumbous"},
        {"lead 4", "plumbic"},  {"mercury 1", "mercurous"}, {"mercury 2", "mercuric"},
    };
    return names.value(metal + QLatin1Char(' ') + QString::number(charge));
}

// Swaps a three-letter ending: chloride loses ide and with ate becomes chlorate.
QString withEnding(const QString& word, const QString& end)
{
    return word.chopped(3) + end;
}

// The position is the count of the anion. Above 6 the prefix is empty, so the text is the anion's
// own name; the anotherIon check then finds it and no case is made.
const QStringList greek = {"", "mono", "di", "tri", "tetra", "penta", "hexa"};
// Letters that are element symbols by themselves. They tell when a two-letter symbol typed in
// capitals reads as two other elements, as Co does when typed CO.
const QString oneLetterSymbols = QStringLiteral("HBCNOFPSKVYIWU");

} // namespace

QList<MarkingCase> catalogueCases(const QString& installFolder)
{
    QHash<QString, TestIon> ions;
    for (const auto& row : readTwin(installFolder + QStringLiteral("/ions.tsv"))) {
        ions.insert(row["code"],
                    {row["plainformula"], row["formula"], row["plainname"], row["name"],
                     row["charge"].toInt(), row["multivalent"] == QLatin1String("yes")});
    }
    QList<Compound> compounds;
    for (const auto& row : readTwin(installFolder + QStringLiteral("/catalogue.tsv")))
        compounds.append({row["key"], row["cation"], row["anion"], row["formula"], row["name"]});

    QList<MarkingCase> cases;
    for (const Compound& compound : compounds) {
        const TestIon cation = ions.value(compound.cation);
        const TestIon anion = ions.value(compound.anion);
        // The counts come from crossing the charges over their greatest common divisor. Al³⁺ and
        // O²⁻ have 1, so m = 2 and n = 3; Mg²⁺ and O²⁻ have 2, so both counts are 1 and not 2.
        // Both codes must be in the ion list, or a charge of 0 goes in.
        const int common = std::gcd(cation.charge, -anion.charge);
        const int m = -anion.charge / common;
        const int n = cation.charge / common;
        const QString plain = digitsOf(compound.formula);
        const QString formulaAnswer = QStringLiteral("The formula is %1.").arg(compound.formula);
        const QString nameAnswer = QStringLiteral("The name is %1.").arg(compound.name);
        // The first word is the cation with its numeral, the rest is the anion, which may be two
        // words, as in hydrogen carbonate. This relies on no cation's name holding a blank.
        const QString cationName = compound.name.section(QLatin1Char(' '), 0, 0);
        const QString anionName = compound.name.section(QLatin1Char(' '), 1);

        // The row label starts with the key and a blank, where compoundsKeepTheirIons in the
        // marker's test cuts the key out again. Just the wrong cases get a closing answer; an
        // empty one makes checkVerdict skip that check.
        const auto add = [&](const QString& row, AnswerKind kind, const QString& typed,
                             Outcome outcome, const QString& says) {
            const QString answer = outcome != Outcome::Wrong  ? QString()
                                   : kind == AnswerKind::Name ? nameAnswer
                                                              : formulaAnswer;
            cases.append({compound.key + QLatin1Char(' ') + row, compound.cation, compound.anion,
                          kind, typed, outcome, says, answer});
        };
        const auto formula = [&](const QString& text, Outcome outcome, const QString& says,
                                 const QString& row) {
            add(row, AnswerKind::Formula, text, outcome, says);
        };
        const auto name = [&](const QString& text, Outcome outcome, const QString& says,
                              const QString& row) {
            add(row, AnswerKind::Name, text, outcome, says);
        };
        const auto twoParts = [&](int cations, Brackets cationBrackets, int anions,
                                  Brackets anionBrackets) {
            return part(cation.plainFormula, cations, cationBrackets) +
                   part(anion.plainFormula, anions, anionBrackets);
        };

        // Every correct way to write it.
        formula(compound.formula, Outcome::Right, "Right", "own formula");
        formula(plain, Outcome::Right, "Right", "plain digits");
        formula(plain.split(QString(), Qt::SkipEmptyParts).join(QLatin1Char(' ')), Outcome::Right,
                "Right", "blanks between");
        if (plain.contains(QLatin1Char('(')))
            formula(QString(plain).replace('(', '[').replace(')', ']'), Outcome::Right, "Right",
                    "square brackets");
        add("either kind, formula", AnswerKind::Either, compound.formula, Outcome::Right, "Right");
        if (anion.plainFormula == QLatin1String("C2H3O2"))
            formula(QString(plain).replace("C2H3O2", "CH3COO"), Outcome::Right, "Right",
                    "acetate as CH3COO");
        name(compound.name, Outcome::Right, "Right", "own name");
        name(compound.name.toUpper(), Outcome::Right, "Right", "name in capitals");
        name(QStringLiteral("  ") + QString(compound.name).replace(" ", "   ").replace("(", " ("),
             Outcome::Right, "Right", "name with extra blanks");
        add("either kind, name", AnswerKind::Either, compound.name, Outcome::Right, "Right");
        QString british = compound.name;
        british.replace("sulf", "sulph")
            .replace("aluminum", "aluminium")
            .replace("cesium", "caesium");
        if (british != compound.name)
            name(british, Outcome::Right, "Right", "British spelling");

        // Right, with a note.
        if (m == 1 && polyatomic(cation.plainFormula))
            formula(twoParts(m, Brackets::Always, n, Brackets::Usual), Outcome::Right,
                    "brackets are not needed", "brackets round one cation");
        if (n == 1 && polyatomic(anion.plainFormula))
            formula(twoParts(m, Brackets::Usual, n, Brackets::Always), Outcome::Right,
                    "brackets are not needed", "brackets round one anion");
        for (const auto& [usual, other] :
             {std::pair{"hydrogen carbonate", "bicarbonate"}, std::pair{"acetate", "ethanoate"}}) {
            if (anion.plainName == QLatin1String(usual))
                name(cationName + QLatin1Char(' ') + other, Outcome::Right, "another name for",
                     QStringLiteral("%1 for %2").arg(other, usual));
        }
        // An ion such as Hg₂²⁺ would need its charge divided by its atoms here. The marker's test
        // covers that ion in ionOfTwoMetalAtoms, with files of its own.
        const int perAtom = cation.charge; // every cation of the shipped list is one atom
        if (const QString old = classical(cation.plainName, perAtom); !old.isEmpty())
            name(old + QLatin1Char(' ') + anionName, Outcome::Right, "classical name",
                 "classical name");
        // Charges 1 to 4 cover the whole table in classical. For iron(II) the loop finds ferric at
        // 3 and expects "means iron(III)".
        for (int other = 1; other <= 4; ++other) {
            const QString old = classical(cation.plainName, other);
            if (other != perAtom && !old.isEmpty() && cation.multivalent)
                name(old + QLatin1Char(' ') + anionName, Outcome::Wrong,
                     QStringLiteral("means %1(%2)").arg(cation.plainName, roman(other)),
                     "classical name of the other charge");
        }

        // The mistakes of a formula.
        formula(twoParts(m, Brackets::Usual, n + 1, Brackets::Usual), Outcome::Wrong,
                "The charges do not balance", "one anion too many");
        formula(twoParts(m + 1, Brackets::Usual, n, Brackets::Usual), Outcome::Wrong,
                "The charges do not balance", "one cation too many");
        // Doubling keeps the charges balanced, Al4O6 being +12 and −12, so the verdict has to name
        // the ratio and not the charges.
        formula(twoParts(2 * m, Brackets::Usual, 2 * n, Brackets::Usual), Outcome::Wrong,
                "lowest whole-number ratio", "counts doubled");
        // Where no brackets are due, dropping them would give the correct formula. (NH4)2SO4 turns
        // into NH42SO4.
        if ((m > 1 && polyatomic(cation.plainFormula)) || (n > 1 && polyatomic(anion.plainFormula)))
            formula(twoParts(m, Brackets::Dropped, n, Brackets::Dropped), Outcome::Wrong,
                    "goes in brackets", "brackets dropped");
        formula(part(anion.plainFormula, n, Brackets::Usual) +
                    part(cation.plainFormula, m, Brackets::Usual),
                Outcome::Wrong, "The cation comes first", "anion first");
        formula(plain.toLower(), Outcome::Wrong, "start with a capital letter", "lower case");
        // KOH and the like are already correct in capitals, so they cannot serve as this mistake.
        if (plain.toUpper() != plain)
            formula(plain.toUpper(), Outcome::Wrong, "start with a capital letter", "upper case");
        const QString symbol = cation.plainFormula.left(2);
        // The size is tested first, as K has no second letter. Co passes because C and O are both
        // symbols, and CoCl2 becomes COCl2; Na fails on A. sliced(2) cuts off the cation's symbol,
        // with which the formula starts.
        if (symbol.size() == 2 && symbol[1].isLower() && oneLetterSymbols.contains(symbol[0]) &&
            oneLetterSymbols.contains(symbol[1].toUpper()))
            formula(symbol.toUpper() + plain.sliced(2), Outcome::Wrong,
                    QStringLiteral("%1 is ").arg(symbol.toUpper()), "two letters as capitals");
        // The counts are left out, so Mg²⁺Cl⁻ does not balance either; the typed charges are still
        // the mistake the verdict must name.
        formula(cation.charged + anion.charged, Outcome::Wrong, "shows no charges",
                "charges typed");
        formula(cation.plainFormula + "+ " + anion.plainFormula + "-", Outcome::Wrong,
                "shows no charges", "charges typed plainly");
        for (const TestIon& other : ions) {
            // nitrite for nitrate, sulfite for sulfate: an ion of the same stem
            const bool sibling = other.charge < 0 && other.plainName != anion.plainName &&
                                 other.plainName.chopped(3) == anion.plainName.chopped(3) &&
                                 other.plainFormula != anion.plainFormula;
            if (!sibling)
                continue;
            // Balanced with the other ion's own charge, so that the ion is the one thing wrong:
            // nitrite in place of nitrate gives NaNO2.
            const int c = std::gcd(cation.charge, -other.charge);
            formula(part(cation.plainFormula, -other.charge / c, Brackets::Usual) +
                        part(other.plainFormula, cation.charge / c, Brackets::Usual),
                    Outcome::Wrong, "That is another ion",
                    QStringLiteral("%1 for %2").arg(other.plainName, anion.plainName));
        }

        // The mistakes of a name.
        name(anionName + QLatin1Char(' ') + cationName, Outcome::Wrong, "The cation is named first",
             "ions swapped");
        if (cation.multivalent) {
            name(cation.plainName + QLatin1Char(' ') + anionName, Outcome::Wrong,
                 "The Roman numeral is missing", "numeral dropped");
            name(QStringLiteral("%1(%2) %3").arg(cation.plainName, roman(perAtom + 1), anionName),
                 Outcome::Wrong, "The Roman numeral is wrong", "numeral changed");
        } else {
            name(QStringLiteral("%1(%2) %3").arg(cation.plainName, roman(perAtom), anionName),
                 Outcome::Wrong, "No Roman numeral is needed", "numeral added");
        }
        QStringList anionWords = anionName.split(QLatin1Char(' '));
        // Just the last word changes: hydrogen carbonate becomes hydrogen carbonite. The result
        // need not be a real ion; hydroxide gives hydroxate and expects the same words.
        const QString last = anionWords.back();
        const QString swappedEnding = last.endsWith("ide")   ? withEnding(last, "ate")
                                      : last.endsWith("ate") ? withEnding(last, "ite")
                                                             : withEnding(last, "ate");
        anionWords.back() = swappedEnding;
        name(cationName + QLatin1Char(' ') + anionWords.join(QLatin1Char(' ')), Outcome::Wrong,
             "The ending is wrong", "ending swapped");
        // Unless the prefix makes another ion's name: di- and chromate is dichromate.
        const QString prefixed = greek.value(n) + anionName;
        const bool anotherIon = std::any_of(ions.cbegin(), ions.cend(), [&](const TestIon& ion) {
            return ion.plainName == prefixed;
        });
        if (!anotherIon)
            name(cationName + QLatin1Char(' ') + prefixed, Outcome::Wrong, "Greek prefixes",
                 "Greek prefix");
        QString misspelt = anionName;
        // Drops the third letter of the last word. In hydrogen carbonate that is position 18 − 9 +
        // 2 = 11, the r, leaving hydrogen cabonate.
        misspelt.remove(anionName.size() - last.size() + 2, 1);
        name(cationName + QLatin1Char(' ') + misspelt, Outcome::Wrong, "one letter off",
             "anion misspelt");
        // Names under five letters, such as iron, get no such row. In the others the fourth letter
        // goes and the numeral stays: copper(II) becomes coper(II).
        if (cation.plainName.size() >= 5) {
            QString metal = cationName;
            name(metal.remove(3, 1) + QLatin1Char(' ') + anionName, Outcome::Wrong,
                 "one letter off", "cation misspelt");
        }
    }
    return cases;
}

} // namespace ionora::test
