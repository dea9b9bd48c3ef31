#pragma once

#include <QString>

namespace ionora {

// Where a picture's twin drawn at twice the resolution lies, named as the toolkit names
// such files: "Store/C11.bmp" has "Store/C11@2x.bmp" beside it. The generator writes the
// twins and the picture loader looks for them under this one name.
inline QString doubleResolutionTwin(const QString& path)
{
    const qsizetype folderEnd = path.lastIndexOf(QLatin1Char('/'));
    qsizetype extension = path.lastIndexOf(QLatin1Char('.'));
    if (extension <= folderEnd)
        extension = path.size();
    return path.left(extension) + QStringLiteral("@2x") + path.mid(extension);
}

} // namespace ionora
