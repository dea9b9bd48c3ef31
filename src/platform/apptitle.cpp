/*
 * Fills the version numbers into the text, major first, revision last.
 */
#include "apptitle.h"

namespace ionora {

QString versionText(AppVersion version)
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(version.major)
        .arg(version.minor)
        .arg(version.revision);
}

} // namespace ionora
