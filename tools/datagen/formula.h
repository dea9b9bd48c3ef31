#pragma once

#include "ion.h"
#include "richtext.h"

#include <QList>
#include <optional>

namespace ionora::datagen {

struct Atom {
    QString symbol;
    int count = 1;
};

// The largest count an ion's formula may give an atom: no ion of a school's list comes
// near it (C₂H₃O₂ has 3).
constexpr int LargestAtomCount = 99;

// Reads formula markup: element symbols (a capital, perhaps one small letter), each
// followed by its count when above 1, up to LargestAtomCount. Nothing when the markup
// is not of that form, a count of 1 or 0 included.
std::optional<QList<Atom>> parseMarkup(const QString& markup);

// True for markup of that form but for a count above LargestAtomCount: "Al99999".
bool hasTooLargeCount(const QString& markup);

// An ion of more than one atom, ammonium included. It is put in parentheses when the
// compound holds more than one of it.
bool isPolyatomic(const QString& markup);

// The charge each atom of a one-element ion carries, which its Stock numeral names:
// Hg₂²⁺ is mercury(I). Any other ion's whole charge.
int chargePerAtom(const Ion& ion);

// How many cations and anions make one neutral formula unit, in lowest terms.
struct Ratio {
    int cations = 0;
    int anions = 0;
};
Ratio lowestRatio(int cationCharge, int anionCharge);

// The ion's formula with its counts lowered: "Cr₂O₇".
RichText ionFormula(const QString& markup);

// The ion with its charge raised after it: "Fe³⁺", "SO₄²⁻", "Na⁺".
RichText chargedIon(const Ion& ion);

// The ion without its charge. A multivalent metal keeps its Stock numeral, so that
// its two forms can be told apart: "Fe(II)", "Fe(III)".
RichText unchargedIon(const Ion& ion);

// The compound's formula, cation first, from the ions' charges: "Ca(OH)₂", "SnO₂".
RichText compoundFormula(const Ion& cation, const Ion& anion);

} // namespace ionora::datagen
