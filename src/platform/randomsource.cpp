#include "randomsource.h"

#include <chrono>

namespace ionora {

double RandomSource::next()
{
    // 53 random bits scaled by 2^-53: every value lies in [0, 1), never 1 itself.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

void RandomSource::seed(std::uint64_t value)
{
    m_engine.seed(value);
}

void RandomSource::seedFromClock()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    seed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

} // namespace ionora
