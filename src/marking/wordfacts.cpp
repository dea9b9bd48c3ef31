/*
 * Reads two tables from the install folder into hashes and answers exact-match lookups on them.
 * The element rows fill two hashes together, one for each direction, and the rows of known words
 * fill a third. Keys are normalised while reading and not at lookup, so a caller has to pass a
 * word in the same form.
 */
#include "wordfacts.h"

#include "catalogue/twincolumns.h"
#include "nameparser.h"

#include <QDir>
#include <array>

namespace ionora::marking {

WordFacts WordFacts::read(const QString& installFolder)
{
    WordFacts facts;
    const QDir folder(installFolder);
    readTwinColumns(folder.filePath(QStringLiteral("elements.tsv")), {"symbol", "name"},
                    [&facts](const QStringList& row) {
                        const QString symbol = row[0].trimmed();
                        const QString name = usualSpelling(row[1].simplified().toLower());
                        // A repeated symbol is skipped before either insert, so its first row wins
                        // in both directions.
                        if (symbol.isEmpty() || name.isEmpty() ||
                            facts.m_elementNames.contains(symbol))
                            return;
                        facts.m_elementNames.insert(symbol, name);
                        facts.m_elementSymbols.insert(name, symbol);
                    });

    // Static, so the row callback below can use the table without capturing it.
    static const std::array<std::pair<const char*, KnownWord::Kind>, 8> kinds = {{
        {"ion", KnownWord::Kind::Ion},
        {"none", KnownWord::Kind::NoSuchIon},
        {"molecule", KnownWord::Kind::Molecule},
        {"acid", KnownWord::Kind::Acid},
        {"foreign", KnownWord::Kind::Foreign},
        {"latin", KnownWord::Kind::Latin},
        {"trivial", KnownWord::Kind::Trivial},
        {"cut", KnownWord::Kind::Cut},
    }};
    readTwinColumns(folder.filePath(QStringLiteral("names.tsv")),
                    {"word", "kind", "formula", "means"}, [&facts](const QStringList& row) {
                        const QString word = nameWords(row[0]).join(QLatin1Char(' '));
                        const QString kind = row[1].trimmed().toLower();
                        if (word.isEmpty() || facts.m_words.contains(word))
                            return;
                        // A kind outside the table adds nothing, so a later row can still supply
                        // the word.
                        for (const auto& [name, value] : kinds) {
                            if (kind == QLatin1String(name)) {
                                facts.m_words.insert(
                                    word, {value, row[2].trimmed(), row[3].simplified().toLower()});
                                return;
                            }
                        }
                    });
    return facts;
}

const KnownWord* WordFacts::word(const QString& words) const
{
    // The pointer leads into the hash and holds only while this object lives and its words stay
    // unchanged.
    const auto found = m_words.constFind(words);
    return found == m_words.cend() ? nullptr : &*found;
}

} // namespace ionora::marking
