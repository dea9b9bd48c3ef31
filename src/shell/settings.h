#pragma once

#include <QLatin1StringView>

namespace ionora::settings {

// The maker's details shown by the program, kept in this one place. The web
// address is a placeholder in the reserved example domain until a real one exists.
inline constexpr QLatin1StringView makerName{"Ionora Learning"};
inline constexpr QLatin1StringView makerRightsLine{"(c) 2026 The Ionora Authors"};
inline constexpr QLatin1StringView makerNameLine{"Ionora Learning"};
inline constexpr QLatin1StringView makerWebSite{"https://www.example.org/ionora"};

} // namespace ionora::settings
