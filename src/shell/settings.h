#pragma once

#include <QString>

namespace ionora {

// The maker's details shown by the program. The street address, telephone and web
// addresses are placeholders in the reserved example forms until real ones exist.
inline QString makerName() { return QStringLiteral("Ionora Learning"); }
inline QString makerRightsLine() { return QStringLiteral("(c) 2026 The Ionora Authors"); }
inline QString makerNameLine() { return QStringLiteral("Ionora Learning"); }
inline QString makerWebSite() { return QStringLiteral("https://www.example.org/ionora"); }

} // namespace ionora
