#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <utility>

namespace ionora::marking {

// One element symbol of an ion's formula and how many of it: N and 1, H and 4 for NH₄.
struct FormulaAtom {
    QString symbol;
    int count = 1;
    bool operator==(const FormulaAtom&) const = default;
};

// What marking knows of one ion, from a line of ions.tsv.
struct IonFact {
    enum class Kind { Cation, Anion };
    QString code;
    Kind kind = Kind::Cation;
    int charge = 0;                      // signed: +3, -2
    bool multivalent = false;            // its metal has more than one charge: a Stock numeral
    QString charged;                     // as the program shows it: "Fe³⁺", "SO₄²⁻"
    QString plainFormula;                // letters and digits: "NH4", "Cr2O7"
    QString name;                        // with its Stock numeral: "iron(III)"
    QString plainName;                   // without it: "iron"
    QList<QList<FormulaAtom>> spellings; // the formula's atoms, and any other accepted order

    // The charge each atom of a one-element ion carries, which its numeral names:
    // Hg₂²⁺ is mercury(I). Any other ion's whole charge.
    int chargePerAtom() const;
    // More than one atom, ammonium included: it needs brackets when taken more than once.
    bool polyatomic() const;
};

// A compound as the catalogue shows it.
struct CompoundFact {
    const IonFact* cation = nullptr;
    const IonFact* anion = nullptr;
    QString formula;     // "Ca(OH)₂"
    QString name;        // "calcium hydroxide"
    int cationCount = 1; // the lowest whole-number ratio of the ions
    int anionCount = 1;
};

// The ions and compounds of an install folder, read from its text twins ions.tsv and
// catalogue.tsv by their columns' names. A twin that is missing, unreadable or without
// the columns marking needs leaves the facts empty, never an error.
class IonFacts {
public:
    static IonFacts read(const QString& installFolder);

    IonFacts() = default;
    IonFacts(const IonFacts&) = delete;
    IonFacts& operator=(const IonFacts&) = delete;
    IonFacts(IonFacts&&) = default;
    IonFacts& operator=(IonFacts&&) = default;

    bool empty() const { return m_cations.isEmpty() || m_anions.isEmpty(); }

    const QList<IonFact>& cations() const { return m_cations; }
    const QList<IonFact>& anions() const { return m_anions; }
    const IonFact* cation(const QString& code) const;
    const IonFact* anion(const QString& code) const;

    // The compound of two ions: the catalogue's formula and name where it lists the
    // pair, else both worked out from the ions as the generator does.
    std::optional<CompoundFact> compound(const QString& cationCode, const QString& anionCode) const;
    std::optional<std::pair<QString, QString>> ionsOfKey(const QString& key) const;

    // Every element symbol the ions are written with, for reading a formula typed in the
    // wrong letter case.
    const QStringList& symbols() const { return m_symbols; }

private:
    struct Listed {
        QString cation;
        QString anion;
        QString formula;
        QString name;
    };

    // Gives the codes of the lines passed over, whose compounds are then passed over
    // without a word more.
    QSet<QString> readIons(const QString& path);
    void readCompounds(const QString& path, const QSet<QString>& unusedCodes);

    QList<IonFact> m_cations;
    QList<IonFact> m_anions;
    QHash<QString, qsizetype> m_cationAt;
    QHash<QString, qsizetype> m_anionAt;
    QHash<QString, Listed> m_byKey;
    QHash<QString, QString> m_keyOfPair; // cation code, tab, anion code
    QStringList m_symbols;
};

// The atoms of plain formula text of element symbols and counts ("Cr2O7"); nothing when
// it is not of that form.
std::optional<QList<FormulaAtom>> atomsOf(const QString& plainFormula);

// Digits lowered to subscripts: "Al2(SO4)3" as "Al₂(SO₄)₃".
QString subscripted(const QString& plainFormula);

} // namespace ionora::marking
