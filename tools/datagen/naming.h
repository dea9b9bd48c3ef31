#pragma once

#include "ion.h"

namespace ionora::datagen {

// The Roman numeral of a charge's size, as the Stock system writes it: 3 and -3 give
// "III". Sizes 1 to 9.
QString stockNumeral(int charge);

// The ion's name in lower case, its blanks tidied, without a Stock numeral: "iron".
QString plainIonName(const Ion& ion);

// The ion's name in lower case; a multivalent metal's name carries its charge as a
// Stock numeral right after it, with no blank: "iron(III)", and for an ion of two
// atoms of the metal the charge of one: "mercury(I)" for Hg₂²⁺.
QString ionName(const Ion& ion);

// Cation name, one blank, anion name: "iron(III) sulfate", "ammonium dichromate".
QString compoundName(const Ion& cation, const Ion& anion);

} // namespace ionora::datagen
