#pragma once

#include <array>

namespace ionora {

class RandomSource;

// The number of problems of the self-test: product records 1 to 449 take part.
constexpr int ProblemTotal = 449;

// One draw: the integer part of 449 * r, plus 1, held as a single-precision value.
// Always a whole number from 1 to 449, whatever r is: a value of r so close to 1 that
// the product rounds up to 449, a value outside [0, 1) or not a number all stay in
// range.
float drawProblemNumber(double r);

// Replaces slots 1 to 449 of ProblemOrder with a new permutation of 1 to 449 in the
// order in which the numbers first come out of the generator. Slot 0 and the slots
// after 449 are left as they are. The generator is drawn from, never seeded.
void FillProblemOrder(std::array<int, 501>& ProblemOrder, RandomSource& random);

} // namespace ionora
