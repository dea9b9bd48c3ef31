#include "platform/localpath.h"

#include "platform/runtimeerror.h"
#include "windowserror.h"

#include <QDir>
#include <QFileInfo>
#include <windows.h>

namespace ionora {

// Windows names files in UTF-16, which the program's text holds as it is: there are
// no bytes that are not characters to carry through.
QByteArray localPath(const QString& path)
{
    return path.toUtf8();
}

QString fromLocalPath(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes);
}

QString shownPath(const QString& path)
{
    return path;
}

bool pathExists(const QString& path)
{
    return GetFileAttributesW(windowsPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

QString programFolder()
{
    std::wstring file(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, file.data(), DWORD(file.size()));
        if (length == 0)
            throw RuntimeError(QStringLiteral("Cannot find the program's folder"),
                               QStringLiteral("GetModuleFileNameW"),
                               windowsErrorText(GetLastError()));
        if (length < file.size()) {
            file.resize(length);
            break;
        }
        file.resize(file.size() * 2);
    }
    const QString path = QDir::fromNativeSeparators(QString::fromStdWString(file));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || !QFileInfo(path).isAbsolute())
        throw RuntimeError(QStringLiteral("Cannot find the program's folder"), path,
                           QStringLiteral("the system names it \"%1\"").arg(path));
    // The root of a drive keeps its slash ("C:/").
    return path.left(path.indexOf(QLatin1Char('/')) == slash ? slash + 1 : slash);
}

} // namespace ionora
