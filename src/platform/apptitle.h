#pragma once

#include <QString>

namespace ionora {

// The application title: the main window's caption and every message box's caption.
inline QString applicationTitle()
{
    return QStringLiteral("Ionora");
}

// What assistive tools call the logo of the welcome screen and the About box.
inline QString logoName()
{
    return applicationTitle() + QStringLiteral(" logo");
}

struct AppVersion {
    int major;
    int minor;
    int revision;
};

inline constexpr AppVersion applicationVersion{3, 0, 0};

// "Version 3.0.0"
QString versionText(AppVersion version = applicationVersion);

} // namespace ionora
