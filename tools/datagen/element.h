#pragma once

#include <QString>

namespace ionora::datagen {

// The kinds of element the periodic table colours its cells by.
enum class ElementCategory {
    AlkaliMetal,
    AlkalineEarthMetal,
    TransitionMetal,
    PostTransitionMetal,
    Metalloid,
    ReactiveNonmetal,
    Halogen,
    NobleGas,
    Lanthanoid,
    Actinoid,
};

// One row of elements.csv.
struct Element {
    int number = 0; // atomic number: the element's cell
    QString symbol; // names the cell's picture
    QString name;   // lower case
    QString weight; // as written: "55.845", or a mass number such as "98"
    ElementCategory category = ElementCategory::AlkaliMetal;
    int line = 0; // line of elements.csv, for messages

    // An element with no standard atomic weight carries the mass number of its
    // longest-lived isotope, a whole number; the cell shows it in brackets.
    bool isMassNumber() const { return !weight.contains(QLatin1Char('.')); }
    QString shownWeight() const
    {
        return isMassNumber() ? QLatin1Char('[') + weight + QLatin1Char(']') : weight;
    }
};

} // namespace ionora::datagen
