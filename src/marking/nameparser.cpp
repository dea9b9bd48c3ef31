/*
 * Reads a typed compound name into lower-case words and bracketed numerals, and answers questions
 * about single words by table or by measuring. parseName and nameWords both pass their words
 * through usualSpelling, so a typed name and a stored one can be compared letter by letter. The
 * look-ups match exact text, so they expect words already in that lower-case spelling. The tables
 * are constant, and no call depends on an earlier one.
 */
#include "nameparser.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace ionora::marking {

// One pass over the characters, with inBrackets choosing which of the two buffers a character may
// go to. The first character that fits neither refuses the whole name.
std::optional<QList<NameToken>> parseName(QStringView typed)
{
    QList<NameToken> tokens;
    QString word;
    QString numeral;
    bool inBrackets = false;
    // The empty check lets a run of blanks, or a blank before a bracket, add no token.
    const auto endWord = [&tokens, &word]() {
        if (!word.isEmpty())
            tokens.append({usualSpelling(word), false});
        word.clear();
    };
    // Whole code points, so a character outside the 16-bit range is judged once and not as two
    // halves.
    for (const char32_t c : typed.toUcs4()) {
        // Invisible format characters, such as a soft hyphen, are dropped without ending the word.
        if (QChar::category(c) == QChar::Other_Format)
            continue;
        // A hyphen parts words as a space does, and inside brackets it is skipped: "(2-)" gives
        // the numeral "2".
        const bool blank = QChar::isSpace(c) || c == '-';
        if (inBrackets) {
            if (c == ')' || c == ']') {
                // Brackets holding nothing, or only blanks, refuse the name.
                if (numeral.isEmpty())
                    return std::nullopt;
                tokens.append({numeral, true});
                numeral.clear();
                inBrackets = false;
            } else if (c < 0x80 && (QChar::isLetterOrNumber(c) || c == '+')) {
                // Digits and a plus are kept as well as letters, so "(2+)" becomes the token "2+",
                // which numeralValue reads as 0.
                numeral += QChar(char16_t(c)).toLower();
            } else if (!blank) {
                return std::nullopt;
            }
        } else if (c == '(' || c == '[') {
            // Ends the word when no blank stands before the bracket, as in "iron(iii)".
            endWord();
            inBrackets = true;
        } else if (c < 0x80 && QChar::isLetter(c)) {
            word += QChar(char16_t(c)).toLower();
        } else if (blank) {
            endWord();
        } else {
            // Outside brackets this takes in digits, a closing bracket with no opening one, and
            // letters beyond ASCII.
            return std::nullopt;
        }
    }
    if (inBrackets)
        return std::nullopt;
    // The last word has no blank after it to end it.
    endWord();
    if (tokens.isEmpty())
        return std::nullopt;
    return tokens;
}

// "sulph" is replaced anywhere in the word, so "bisulphate" becomes "bisulfate"; the two metals
// must match as whole words.
QString usualSpelling(const QString& word)
{
    QString usual = word;
    usual.replace(QLatin1String("sulph"), QLatin1String("sulf"));
    if (usual == QLatin1String("aluminium"))
        return QStringLiteral("aluminum");
    if (usual == QLatin1String("caesium"))
        return QStringLiteral("cesium");
    return usual;
}

QStringList nameWords(const QString& name)
{
    QStringList words;
    for (const QString& word : name.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.append(usualSpelling(word));
    return words;
}

namespace {

// The index is the charge, so the order matters.
const std::array<const char*, 10> numerals = {"",  "i",  "ii",  "iii",  "iv",
                                              "v", "vi", "vii", "viii", "ix"};

} // namespace

// The search starts at 1, which leaves 0 free to mean no match: "iv" gives 4, "x" gives 0.
int numeralValue(const QString& numeral)
{
    for (int value = 1; value < int(numerals.size()); ++value) {
        if (numeral == QLatin1String(numerals[value]))
            return value;
    }
    return 0;
}

QString stockNumeral(int charge)
{
    // The sign is dropped, so 3 and -3 both give "III"; from 10 up the result is in digits.
    const int size = std::abs(charge);
    return size < int(numerals.size()) ? QString::fromLatin1(numerals[size]).toUpper()
                                       : QString::number(size);
}

std::optional<ClassicalName> classicalName(const QString& word)
{
    static const QHash<QString, ClassicalName> names = {
        {QStringLiteral("ferrous"), {QStringLiteral("iron"), 2}},
        {QStringLiteral("ferric"), {QStringLiteral("iron"), 3}},
        {QStringLiteral("cuprous"), {QStringLiteral("copper"), 1}},
        {QStringLiteral("cupric"), {QStringLiteral("copper"), 2}},
        {QStringLiteral("cobaltous"), {QStringLiteral("cobalt"), 2}},
        {QStringLiteral("cobaltic"), {QStringLiteral("cobalt"), 3}},
        {QStringLiteral("stannous"), {QStringLiteral("tin"), 2}},
        {QStringLiteral("stannic"), {QStringLiteral("tin"), 4}},
        {QStringLiteral("plumbous"), {QStringLiteral("lead"), 2}},
        {QStringLiteral("plumbic"), {QStringLiteral("lead"), 4}},
        {QStringLiteral("mercurous"), {QStringLiteral("mercury"), 1}},
        {QStringLiteral("mercuric"), {QStringLiteral("mercury"), 2}},
        {QStringLiteral("manganous"), {QStringLiteral("manganese"), 2}},
        {QStringLiteral("chromous"), {QStringLiteral("chromium"), 2}},
        {QStringLiteral("chromic"), {QStringLiteral("chromium"), 3}},
        {QStringLiteral("nickelous"), {QStringLiteral("nickel"), 2}},
        {QStringLiteral("auric"), {QStringLiteral("gold"), 3}},
        {QStringLiteral("aurous"), {QStringLiteral("gold"), 1}},
    };
    const auto found = names.constFind(word);
    if (found == names.cend())
        return std::nullopt;
    return *found;
}

QStringList otherNames(const QString& name)
{
    static const QList<QStringList> groups = {
        {QStringLiteral("hydrogen carbonate"), QStringLiteral("bicarbonate")},
        {QStringLiteral("acetate"), QStringLiteral("ethanoate")},
        {QStringLiteral("oxalate"), QStringLiteral("ethanedioate")},
        {QStringLiteral("hydrogen sulfate"), QStringLiteral("bisulfate")},
        {QStringLiteral("hydrogen sulfite"), QStringLiteral("bisulfite")},
    };
    // Brought to the groups' spelling first: "Hydrogen Sulphate" is looked up as "hydrogen
    // sulfate" and gives "bisulfate".
    const QString usual = nameWords(name).join(QLatin1Char(' '));
    for (const QStringList& group : groups) {
        if (group.contains(usual)) {
            QStringList others = group;
            others.removeAll(usual);
            return others;
        }
    }
    return {};
}

QStringList withoutGreekPrefix(const QString& word)
{
    static const std::array<const char*, 10> prefixes = {"mono",  "mon",  "di",    "tri",  "tetra",
                                                         "penta", "hexa", "hepta", "octa", "bi"};
    QStringList rests;
    // Goes on after a match, since prefixes overlap: "monoxide" loses "mono" and then, separately,
    // "mon". At least three letters must be left over.
    for (const char* prefix : prefixes) {
        const QLatin1String start(prefix);
        if (word.startsWith(start) && word.size() > start.size() + 2)
            rests.append(word.sliced(start.size()));
    }
    return rests;
}

QString ending(const QString& word)
{
    for (const char* end : {"ide", "ite", "ate"}) {
        // The length check keeps a bare "ate" from counting as an ending.
        if (word.endsWith(QLatin1String(end)) && word.size() > 3)
            return QString::fromLatin1(end);
    }
    return {};
}

int spellingDistance(const QString& a, const QString& b)
{
    // Letters added, dropped or changed, and two side by side swapped, each one step.
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // d[i][j] is the fewest steps from the first i letters of a to the first j of b; the extra row
    // and column stand for the empty word.
    QList<QList<int>> d(n + 1, QList<int>(m + 1, 0));
    for (qsizetype i = 0; i <= n; ++i)
        d[i][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        d[0][j] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const int change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // "irno" against "iron" costs 1 here, d[2][2] + 1, where two changed letters would
            // cost 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

int allowedSlips(const QString& word)
{
    // "iron" may hold one slip, "chloride" two and "carbonate" three.
    return word.size() < 3 ? 0 : word.size() <= 4 ? 1 : word.size() <= 8 ? 2 : 3;
}

} // namespace ionora::marking
