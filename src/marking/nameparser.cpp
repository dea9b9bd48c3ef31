/*
 * Reads a typed name into lower-case tokens in one spelling and holds the word tables and
 * comparisons that names are judged with. parseName passes each word through usualSpelling, and
 * nameWords does the same for an ion's stored name, so the two can be compared directly. The other
 * functions expect words in that form: they compare exactly, and a capital or a British spelling
 * would not be found.
 */
#include "nameparser.h"

#include <QHash>
#include <array>
#include <cstdlib>

namespace ionora::marking {

std::optional<QList<NameToken>> parseName(QStringView typed)
{
    QList<NameToken> tokens;
    QString word;
    QString numeral;
    bool inBrackets = false;
    // Harmless with no word pending, so several blanks or a bracket after a blank add no empty
    // token.
    const auto endWord = [&tokens, &word]() {
        if (!word.isEmpty())
            tokens.append({usualSpelling(word), false});
        word.clear();
    };
    // Whole code points, so a character outside the 16-bit range is judged once and not as two
    // halves.
    for (const char32_t c : typed.toUcs4()) {
        // Invisible format characters, such as a soft hyphen in pasted text, are skipped without
        // ending the word.
        if (QChar::category(c) == QChar::Other_Format)
            continue;
        // A hyphen parts words like a blank: "hydrogen-carbonate" becomes two words.
        const bool blank = QChar::isSpace(c) || c == '-';
        if (inBrackets) {
            if (c == ')' || c == ']') {
                if (numeral.isEmpty())
                    return std::nullopt;
                tokens.append({numeral, true});
                numeral.clear();
                // Digits and plus signs are kept although no Roman numeral has them: "(3+)"
                // becomes the numeral "3+", which numeralValue turns into 0, so it is judged a
                // wrong numeral and not unreadable text. Blanks are dropped, so "( I I )" gives
                // "ii".
                inBrackets = false;
            } else if (c < 0x80 && (QChar::isLetterOrNumber(c) || c == '+')) {
                numeral += QChar(char16_t(c)).toLower();
            } else if (!blank) {
                return std::nullopt;
            }
        } else if (c == '(' || c == '[') {
            endWord();
            inBrackets = true;
        } else if (c < 0x80 && QChar::isLetter(c)) {
            word += QChar(char16_t(c)).toLower();
        } else if (blank) {
            endWord();
        } else {
            // A digit outside brackets ends up here, so a formula such as "FeCl3" is not read as a
            // name.
            return std::nullopt;
        }
    }
    if (inBrackets)
        return std::nullopt;
    endWord();
    if (tokens.isEmpty())
        return std::nullopt;
    return tokens;
}

QString usualSpelling(const QString& word)
{
    QString usual = word;
    // Replaced anywhere in the word, so "bisulphate" becomes "bisulfate" too.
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

// The index is the value. Entry 0 is empty, which is why numeralValue starts its search at 1.
const std::array<const char*, 10> numerals = {"",  "i",  "ii",  "iii",  "iv",
                                              "v", "vi", "vii", "viii", "ix"};

} // namespace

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
    // The sign is dropped: -2 gives "II". Past ix there is no entry, so 10 is written "10".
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
        {QStringLiteral("hydrogen sulfate"), QStringLiteral("bisulfate")},
        {QStringLiteral("hydrogen sulfite"), QStringLiteral("bisulfite")},
    };
    // Brought to the usual spelling first, so "Hydrogen sulphate" finds its group. The lookup
    // works from either name, and the name asked about is left out of the result.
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
    static const std::array<const char*, 9> prefixes = {"mono",  "mon",  "di",    "tri", "tetra",
                                                        "penta", "hexa", "hepta", "octa"};
    QStringList rests;
    for (const char* prefix : prefixes) {
        const QLatin1String start(prefix);
        // At least three letters must remain after the prefix. "monoxide" passes for both "mono"
        // and "mon"; which rest makes sense is left to the caller.
        if (word.startsWith(start) && word.size() > start.size() + 2)
            rests.append(word.sliced(start.size()));
    }
    return rests;
}

QString ending(const QString& word)
{
    for (const char* end : {"ide", "ite", "ate"}) {
        // A bare "ide" has no ending, so a word with one keeps at least one letter when its last
        // three are cut off.
        if (word.endsWith(QLatin1String(end)) && word.size() > 3)
            return QString::fromLatin1(end);
    }
    return {};
}

bool oneLetterOff(const QString& a, const QString& b)
{
    if (a == b)
        return false;
    const qsizetype na = a.size();
    const qsizetype nb = b.size();
    if (na == nb) {
        QList<qsizetype> differ;
        // Stops at the third difference, since two is the most that can still pass.
        for (qsizetype i = 0; i < na && differ.size() < 3; ++i) {
            if (a[i] != b[i])
                differ.append(i);
        }
        if (differ.size() == 1)
            return true;
        // Two differences pass only as swapped neighbours: "chlroide" and "chloride" differ at 3
        // and 4, with r and o crossed.
        return differ.size() == 2 && differ[1] == differ[0] + 1 && a[differ[0]] == b[differ[1]] &&
               a[differ[1]] == b[differ[0]];
    }
    if (std::abs(na - nb) != 1)
        return false;
    const QString& longer = na > nb ? a : b;
    const QString& shorter = na > nb ? b : a;
    qsizetype i = 0;
    while (i < shorter.size() && shorter[i] == longer[i])
        ++i;
    // Skips one letter of the longer word where the two part: "choride" and "chloride" part at 2,
    // and "oride" remains in both. If the extra letter is the last one, both rests are empty and
    // equal.
    return QStringView(shorter).sliced(i) == QStringView(longer).sliced(i + 1);
}

} // namespace ionora::marking
