#pragma once

#include "platform/randomsource.h"
#include "selftest/problemorder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ionora::test {

// The generator value in the middle of the band that draws problem number d.
inline double valueDrawing(int d)
{
    return (d - 0.5) / ProblemTotal;
}

// Gives the listed values first, then the ordinary generator's values, so that a fill
// always completes. Counts every value it gives.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> values = {})
        : m_values(std::move(values))
    {
    }

    double next() override
    {
        ++draws;
        if (m_next < m_values.size())
            return m_values[m_next++];
        return RandomSource::next();
    }

    int draws = 0;

private:
    std::vector<double> m_values;
    std::size_t m_next = 0;
};

// Stands in for the clock: the n-th seeding uses the seed n, so every seeding gives a
// new order that a test can work out for itself.
class CountingSeeds : public RandomSource {
public:
    void seed(std::uint64_t) override { RandomSource::seed(++seeds); }

    int seeds = 0;
};

} // namespace ionora::test
