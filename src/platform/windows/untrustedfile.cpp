#include "platform/untrustedfile.h"

#include "platform/datafile.h"
#include "platform/folderentries.h"
#include "platform/runtimeerror.h"
#include "windowserror.h"

#include <windows.h>

namespace ionora {

// Read as a data file is: a regular file only (a folder, a pipe or a device is refused
// at once), its size checked before it is read and no more than one byte past the limit
// taken. The reader's own sentence is the refusal. No owner is told (see account.cpp).
UntrustedFile readUntrustedFile(const QString& path, qint64 limit)
{
    UntrustedFile file;
    try {
        file.bytes = readDataFile(path, limit).bytes;
    } catch (const RuntimeError& error) {
        file.refusal = UntrustedFile::Refusal::Failed;
        file.failure = error.detail().isEmpty() ? error.failure() : error.detail();
    }
    return file;
}

QStringList folderEntries(const QString& folder, QString* problem)
{
    QStringList names;
    WIN32_FIND_DATAW entry{};
    const HANDLE search =
        FindFirstFileExW(windowsPath(folder + QStringLiteral("/*")).c_str(), FindExInfoBasic,
                         &entry, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        // A drive's empty root has not even "." to match.
        if (const DWORD error = GetLastError(); error != ERROR_FILE_NOT_FOUND)
            *problem = windowsErrorText(error);
        return names;
    }
    do {
        const QString name = QString::fromWCharArray(entry.cFileName);
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            names.append(name);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return names;
}

} // namespace ionora
