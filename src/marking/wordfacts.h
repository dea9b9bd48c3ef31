#pragma once

#include <QHash>
#include <QString>

namespace ionora::marking {

// A word students type for an ion that the ion list does not hold, from names.tsv:
// a real ion of another compound, a molecule, an acid's word, a Latin name...
struct KnownWord {
    enum class Kind { Ion, NoSuchIon, Molecule, Acid, Foreign, Latin, Trivial, Cut };
    Kind kind = Kind::Ion;
    QString formula; // as the program shows it: "ClO₄⁻", "NH₃"; empty where none
    QString means;   // the listed name it stands for or is taken for: "ammonium"
};

// The words beside the ions that marking names mistakes with: the element names of
// elements.tsv and the known words of names.tsv, both twins the generator writes. A
// twin that is missing or damaged leaves its part empty, never an error.
class WordFacts {
public:
    static WordFacts read(const QString& installFolder);

    // The element's name for its symbol ("Cl" is "chlorine"), lower case, or empty.
    QString elementName(const QString& symbol) const { return m_elementNames.value(symbol); }
    // The symbol of an element named so ("chlorine" is "Cl"), or empty.
    QString elementSymbol(const QString& name) const { return m_elementSymbols.value(name); }
    // The known word or two words, lower case and single-blanked; nothing when unknown.
    const KnownWord* word(const QString& words) const;

private:
    QHash<QString, QString> m_elementNames;
    QHash<QString, QString> m_elementSymbols;
    QHash<QString, KnownWord> m_words;
};

} // namespace ionora::marking
