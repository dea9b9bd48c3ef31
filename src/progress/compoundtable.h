#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace ionora {
struct Catalogue;
}

namespace ionora::progress {

// One compound of the catalogue as a problem shows it.
struct Compound {
    QString key;    // the catalogue's compound key
    QString cation; // the ions' codes
    QString anion;
    QString formula; // as the catalogue writes it, with Unicode subscripts: "Ca(OH)₂"
    QString name;    // the catalogue's name: "calcium hydroxide"
};

// An ion a set may be made of, as the builders list it.
struct IonChoice {
    QString code;
    QString text; // "iron(III) ion, Fe³⁺"
};

// The compounds of a loaded catalogue in its own order, each with its ions and formula
// from the install folder's text twins, and the ions of its code files. A product whose
// ions the twins do not name (an install from before the twins) is left out: it cannot
// be asked or marked.
class CompoundTable {
public:
    static CompoundTable fromCatalogue(const Catalogue& catalogue);

    const QList<Compound>& compounds() const { return m_compounds; }
    const Compound* find(const QString& key) const;

    // The codes of elementsA.txt and elementsB.txt, in the order the builders show them.
    const QList<IonChoice>& cations() const { return m_cations; }
    const QList<IonChoice>& anions() const { return m_anions; }
    bool hasCation(const QString& code) const;
    bool hasAnion(const QString& code) const;

    const QString& installFolder() const { return m_installFolder; }

private:
    QList<Compound> m_compounds;
    QHash<QString, qsizetype> m_at;
    QList<IonChoice> m_cations;
    QList<IonChoice> m_anions;
    QString m_installFolder;
};

} // namespace ionora::progress
