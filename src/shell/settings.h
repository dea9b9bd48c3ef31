#pragma once

#include <QLatin1StringView>

namespace ionora::settings {

// The maker's details shown by the program, kept in this one place.
inline constexpr QLatin1StringView makerRightsLine{"(c) 2026 The Ionora Authors"};
inline constexpr QLatin1StringView makerNameLine{"Ionora Learning"};

} // namespace ionora::settings
