#pragma once

#include <cstdint>
#include <random>

namespace ionora {

// The program's one pseudo-random generator: values uniform in [0, 1), strictly
// below 1. The windows seed it from the clock; tests seed it with fixed values.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    virtual double next();
    virtual void seed(std::uint64_t value);
    void seedFromClock();

private:
    std::mt19937_64 m_engine{0};
};

} // namespace ionora
