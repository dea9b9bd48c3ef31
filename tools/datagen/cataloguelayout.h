#pragma once

#include "catalogue/catalogue.h"

namespace ionora::datagen::layout {

// The builder windows take ion codes by position in their code files. Cations 1-7
// are Group A, 8-13 Group B and 14-23 Group C; a cation after position 23 is never
// listed and appears in the self-test only.
constexpr int BuilderCations = 23;

// Anion positions 1-5 are the anions, 6-12 the radicals of Group D and 13-19 those of
// Group E. A self-test-only cation is combined with positions 1-12.
constexpr int Anions = 5;
constexpr int GroupDEnd = 12;
constexpr int RadicalsEnd = 19;

// What the program's catalogue tables hold.
constexpr int MaxProducts = Catalogue::ProductCapacity;
constexpr int MaxCodes = Catalogue::CodeCapacity;

} // namespace ionora::datagen::layout
