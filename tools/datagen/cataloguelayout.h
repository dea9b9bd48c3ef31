#pragma once

#include "catalogue/catalogue.h"
#include "selftest/problemorder.h"

namespace ionora::datagen::layout {

// The builder windows take ion codes by position in their code files. Cations 1-7
// are Group A, 8-13 Group B and 14-23 Group C; the cations after position 23 (there is
// room for exactly one, below) are never listed and appear in the self-test only.
constexpr int BuilderCations = 23;

// Anion positions 1-5 are the anions, 6-12 the radicals of Group D and 13-19 those of
// Group E. A self-test-only cation is combined with positions 1-12.
constexpr int Anions = 5;
constexpr int GroupDEnd = 12;
constexpr int RadicalsEnd = 19;

// The self-test draws its problems from the first ProblemTotal product records: the
// builders' pairs, then the self-test-only cations' compounds. Exactly that many
// self-test-only cations fill them; a cation after those would have its compounds
// beyond every problem and appear nowhere.
constexpr int BuilderProducts = BuilderCations * RadicalsEnd;
static_assert((ProblemTotal - BuilderProducts) % GroupDEnd == 0,
              "the self-test-only cations fill the self-test's records exactly");
constexpr int SelfTestCations = (ProblemTotal - BuilderProducts) / GroupDEnd;
constexpr int Cations = BuilderCations + SelfTestCations;

// What the program's catalogue tables hold.
constexpr int MaxProducts = Catalogue::ProductCapacity;
constexpr int MaxCodes = Catalogue::CodeCapacity;

} // namespace ionora::datagen::layout
