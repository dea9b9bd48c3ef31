/*
 * Works out where the program keeps its data: one folder per user under roaming application data,
 * and one for all users under program data, with the install folder as its fallback.
 */
#include "platform/userfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <shlobj.h>
#include <windows.h>

namespace ionora {

namespace {

// One of the system's known folders (the user's roaming application data, every
// user's program data); empty when the system names none.
QString knownFolder(REFKNOWNFOLDERID id)
{
    wchar_t* path = nullptr;
    QString folder;
    if (SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path) == S_OK && path)
        folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    // Freed on failure too, as the call asks; CoTaskMemFree does nothing on null.
    CoTaskMemFree(path);
    // A failed lookup leaves the folder empty, which is not absolute, so it also ends as an empty
    // string.
    return QFileInfo(folder).isAbsolute() ? QDir::cleanPath(folder) : QString();
}

const QString folderName = QStringLiteral("Ionora");

} // namespace

void nameApplication()
{
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(folderName);
}

QString userDataFolder()
{
    const QString appData = knownFolder(FOLDERID_RoamingAppData);
    return appData.isEmpty() ? QString() : appData + QLatin1Char('/') + folderName;
}

QString sharedDataFolder(const QString& installFolder)
{
    const QString programData = knownFolder(FOLDERID_ProgramData);
    const QString shared = programData + QLatin1Char('/') + folderName;
    // The shared folder counts only if it already exists.
    return !programData.isEmpty() && QFileInfo(shared).isDir() ? shared : installFolder;
}

} // namespace ionora
