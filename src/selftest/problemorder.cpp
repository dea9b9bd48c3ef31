#include "problemorder.h"

#include "platform/randomsource.h"

namespace ionora {

float drawProblemNumber(double r)
{
    const double product = ProblemTotal * r;
    // Written so that a NaN falls to the first branch: it compares false everywhere.
    int below = 0;
    if (product >= ProblemTotal)
        below = ProblemTotal - 1;
    else if (product > 0)
        below = static_cast<int>(product);
    return static_cast<float>(below + 1);
}

void FillProblemOrder(std::array<int, 501>& ProblemOrder, RandomSource& random)
{
    constexpr float empty = -1;

    // The working table: slots 1 to 449, filled as an unbroken run from slot 1.
    std::array<float, ProblemTotal + 1> working;
    working.fill(empty);

    // Whether a number already stands in the run. A draw that matches a placed number
    // is thrown away and any other lands at the first empty slot, so looking the number
    // up here gives the same table as scanning the run from slot 1, without the
    // hundreds of thousands of slot visits a scan costs.
    std::array<bool, ProblemTotal + 1> placed{};

    const auto place = [&](float d, int slot) {
        working[slot] = d;
        placed[static_cast<int>(d)] = true;
    };

    place(drawProblemNumber(random.next()), 1);
    int filled = 1;
    while (working[ProblemTotal] == empty) {
        const float d = drawProblemNumber(random.next());
        if (!placed[static_cast<int>(d)])
            place(d, ++filled);
    }

    for (int slot = 1; slot <= ProblemTotal; ++slot)
        ProblemOrder[slot] = static_cast<int>(working[slot]);
}

} // namespace ionora
