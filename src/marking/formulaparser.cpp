/*
 * Turns a typed chemical formula into plain ASCII text, and such text into groups of counted
 * element symbols. The plain text has to come first, because the parser takes just ASCII letters,
 * digits and round brackets. Parsing is one pass from left to right in which the helpers move a
 * shared index, and the first character that does not fit ends it without a result. Restoring
 * letter case is a separate backtracking search that leaves the choice of reading to its caller's
 * test. Between calls nothing is kept but constant lookup tables.
 */
#include "formulaparser.h"

#include <QHash>
#include <QSet>
#include <functional>

namespace ionora::marking {

namespace {

// Four digits keep a count at 9999 or below, so the sum in readCount cannot overflow an int.
constexpr int MaxCountDigits = 4;

bool isUpper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Superscript digits, which only a charge is written with.
bool isSuperscriptDigit(char32_t c)
{
    // Superscript one, two and three lie in Latin-1, apart from the other superscript digits, so a
    // single range would miss them.
    return c == 0x2070 || c == 0x00B9 || c == 0x00B2 || c == 0x00B3 || (c >= 0x2074 && c <= 0x2079);
}

bool isChargeSign(char32_t c)
{
    return c == '+' || c == '-' || c == '^' || c == 0x2212 || c == 0x207A || c == 0x207B ||
           c == 0x2013;
}

// Reads a count at text[i]: digits, the first not 0, at most a few.
std::optional<int> readCount(const QString& text, qsizetype& i)
{
    if (i >= text.size() || !isDigit(text[i]))
        return std::nullopt;
    // 0 stands for a count that is written but not valid, unlike nothing for no digit at all;
    // callers must refuse it. The index is then not past the digits.
    if (text[i] == QLatin1Char('0'))
        return 0;
    int count = 0;
    qsizetype digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        if (++digits > MaxCountDigits)
            return 0;
        count = count * 10 + text[i++].digitValue();
    }
    return count;
}

} // namespace

bool isElementSymbol(QStringView symbol)
{
    static const QSet<QString> symbols = [] {
        const QString all = QStringLiteral(
            "H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn "
            "Ga Ge As Se Br Kr Rb Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe Cs Ba La "
            "Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb Lu Hf Ta W Re Os Ir Pt Au Hg Tl Pb Bi Po "
            "At Rn Fr Ra Ac Th Pa U Np Pu Am Cm Bk Cf Es Fm Md No Lr Rf Db Sg Bh Hs Mt Ds Rg "
            "Cn Nh Fl Mc Lv Ts Og");
        const QStringList list = all.split(QLatin1Char(' '));
        return QSet<QString>(list.cbegin(), list.cend());
    }();
    // Case matters here: "Co" is found, "CO" and "co" are not.
    return symbols.contains(symbol.toString());
}

QString oneLetterElementName(QChar symbol)
{
    static const QHash<QChar, QString> names = {
        {QLatin1Char('H'), QStringLiteral("hydrogen")},
        {QLatin1Char('B'), QStringLiteral("boron")},
        {QLatin1Char('C'), QStringLiteral("carbon")},
        {QLatin1Char('N'), QStringLiteral("nitrogen")},
        {QLatin1Char('O'), QStringLiteral("oxygen")},
        {QLatin1Char('F'), QStringLiteral("fluorine")},
        {QLatin1Char('P'), QStringLiteral("phosphorus")},
        {QLatin1Char('S'), QStringLiteral("sulfur")},
        {QLatin1Char('K'), QStringLiteral("potassium")},
        {QLatin1Char('V'), QStringLiteral("vanadium")},
        {QLatin1Char('Y'), QStringLiteral("yttrium")},
        {QLatin1Char('I'), QStringLiteral("iodine")},
        {QLatin1Char('W'), QStringLiteral("tungsten")},
        {QLatin1Char('U'), QStringLiteral("uranium")},
    };
    return names.value(symbol);
}

FormulaText plainFormulaText(QStringView typed)
{
    FormulaText plain;
    plain.text.reserve(typed.size());
    // Going by code points rather than UTF-16 units keeps a surrogate pair one character.
    for (const char32_t c : typed.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (QChar::isSpace(c) || category == QChar::Other_Format)
            continue;
        if (c >= 0x2080 && c <= 0x2089) {
            // Subscript four, 0x2084, is 4 above 0x2080 and becomes '4'.
            plain.text += QChar(char16_t('0' + (c - 0x2080)));
        } else if (c == '[' || c == '{') {
            plain.text += QLatin1Char('(');
        } else if (c == ']' || c == '}') {
            plain.text += QLatin1Char(')');
        } else if (isChargeSign(c) || isSuperscriptDigit(c)) {
            // "Ca²⁺" leaves the text "Ca" with this flag set.
            plain.chargesTyped = true;
        } else if (c < 0x80 && (QChar::isLetterOrNumber(c) || c == '(' || c == ')')) {
            plain.text += QChar(char16_t(c));
        } else {
            // The character is dropped and reading goes on, so the text alone does not show it;
            // the flag has to be looked at as well.
            plain.foreign = true;
        }
    }
    return plain;
}

std::optional<QList<TypedGroup>> parseFormula(const QString& text)
{
    QList<TypedGroup> groups;
    const auto readAtom = [&text](qsizetype& i) -> std::optional<TypedAtom> {
        if (i >= text.size() || !isUpper(text[i]))
            return std::nullopt;
        TypedAtom atom;
        atom.symbol = text[i++];
        // A small letter always joins the capital before it, with no second try: "Co" is cobalt,
        // "CO" carbon and oxygen.
        if (i < text.size() && isLower(text[i]))
            atom.symbol += text[i++];
        if (!isElementSymbol(atom.symbol))
            return std::nullopt;
        if (const std::optional<int> count = readCount(text, i)) {
            if (*count < 1)
                return std::nullopt;
            atom.count = *count;
            atom.countWritten = true;
        }
        return atom;
    };

    qsizetype i = 0;
    while (i < text.size()) {
        TypedGroup group;
        if (text[i] == QLatin1Char('(')) {
            ++i;
            // A second opening bracket is no capital, so readAtom refuses it and nesting fails
            // here.
            while (i < text.size() && text[i] != QLatin1Char(')')) {
                const std::optional<TypedAtom> atom = readAtom(i);
                if (!atom)
                    return std::nullopt;
                group.atoms.append(*atom);
            }
            // Either the closing bracket never came or the brackets are empty.
            if (i >= text.size() || group.atoms.isEmpty())
                return std::nullopt;
            ++i;
            group.bracketed = true;
            if (const std::optional<int> count = readCount(text, i)) {
                if (*count < 1)
                    return std::nullopt;
                group.count = *count;
                group.countWritten = true;
            }
        } else {
            const std::optional<TypedAtom> atom = readAtom(i);
            if (!atom)
                return std::nullopt;
            // The count of a bare atom stays with the atom, and the group's own stays 1. "Ca(OH)2"
            // gives Ca in a group of 1, then O and H in a bracketed group of 2.
            group.atoms.append(*atom);
        }
        groups.append(group);
    }
    if (groups.isEmpty())
        return std::nullopt;
    return groups;
}

std::optional<QString> recased(const QString& text, const QStringList& symbols,
                               const std::function<bool(const QString&)>& accept)
{
    // Places from which no reading reaches the end, so that a text that cannot be read
    // is given up in linear time; and a bound on the readings offered, as "COCO" can be
    // read in several ways and a long one in very many.
    constexpr int MaxReadings = 64;
    // Whether the rest can be read depends on the position alone, not on the letters chosen before
    // it, so one flag for each position is enough.
    QList<bool> dead(text.size() + 1, false);
    int offered = 0;
    QString result;
    std::optional<QString> found;
    // The lambda is handed itself as self to recurse. Its result says whether the end was reached,
    // not whether accept took the reading: a refused reading must not mark its positions dead, as
    // another beginning may still be taken. An empty text is offered to accept as it is.
    const auto read = [&](const auto& self, qsizetype i) -> bool {
        if (i == text.size()) {
            ++offered;
            if (accept(result))
                found = result;
            return true;
        }
        if (dead[i])
            return false;
        bool reachedEnd = false;
        const QChar c = text[i];
        if (!c.isLetter()) {
            result += c;
            reachedEnd = self(self, i + 1);
            result.chop(1);
        } else {
            // Two-letter symbols first: "CO" is read as Co where cobalt is one of the ions.
            for (const qsizetype length : {2, 1}) {
                // sliced needs the whole range to lie inside the text.
                if (i + length > text.size())
                    continue;
                const QStringView letters = QStringView(text).sliced(i, length);
                for (const QString& symbol : symbols) {
                    // True stops the search without marking a position dead that was not fully
                    // tried.
                    if (found || offered >= MaxReadings)
                        return true;
                    if (symbol.size() != length ||
                        symbol.compare(letters, Qt::CaseInsensitive) != 0)
                        continue;
                    result += symbol;
                    reachedEnd |= self(self, i + length);
                    // All branches share result, so each takes off what it added. With C, O and
                    // Co, "COCO" is offered as CoCo, CoCO, COCo, COCO.
                    result.chop(length);
                }
            }
        }
        dead[i] = !reachedEnd;
        return reachedEnd;
    };
    read(read, 0);
    return found;
}

} // namespace ionora::marking
