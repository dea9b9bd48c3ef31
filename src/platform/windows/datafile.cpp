#include "platform/datafile.h"

#include "platform/datafileread.h"
#include "platform/runtimeerror.h"
#include "windowserror.h"

#include <QScopeGuard>
#include <windows.h>

namespace ionora {

// Windows' file systems find a name in any letter case themselves: a teacher's
// "ProductsA.DAT" is productsA.dat, and two names that differ only in case cannot be.
QString findDataFile(const QString& path)
{
    return path;
}

namespace {

// Up to size bytes from where the file is read.
qsizetype readSome(HANDLE file, char* into, qsizetype size, const QString& path)
{
    DWORD got = 0;
    const DWORD most = DWORD(qMin<qsizetype>(size, 1 << 30));
    if (!ReadFile(file, into, most, &got, nullptr))
        cannotRead(path, windowsErrorText(GetLastError()));
    return qsizetype(got);
}

} // namespace

DataFile readLimited(const QString& path,
                     const std::function<ReadLimit(QByteArrayView head)>* limitFromHead,
                     ReadLimit limit)
{
    DataFile file{findDataFile(path), {}};
    // A folder is opened too (backup semantics), so that it is said to be one; links are
    // followed to what they lead to, which is then looked at.
    const HANDLE handle = CreateFileW(windowsPath(file.path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
            error == ERROR_DIRECTORY)
            throw RuntimeError(QStringLiteral("File not found"), file.path);
        cannotRead(file.path, windowsErrorText(error));
    }
    const auto closeFile = qScopeGuard([handle] { CloseHandle(handle); });
    const DWORD kind = GetFileType(handle);
    if (kind == FILE_TYPE_PIPE)
        cannotRead(file.path, QStringLiteral("a named pipe, not a file"));
    BY_HANDLE_FILE_INFORMATION status{};
    if (kind != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &status))
        cannotRead(file.path, QStringLiteral("not a regular file"));
    if (status.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        cannotRead(file.path, QStringLiteral("a folder, not a file"));
    const qint64 sizeSaid = (qint64(status.nFileSizeHigh) << 32) | status.nFileSizeLow;
    if (limitFromHead) {
        QByteArray head(qMin<qint64>(sizeSaid, HeadBytes), Qt::Uninitialized);
        qsizetype got = 0;
        while (got < head.size()) {
            const qsizetype read =
                readSome(handle, head.data() + got, head.size() - got, file.path);
            if (read == 0)
                break;
            got += read;
        }
        head.truncate(got);
        limit = (*limitFromHead)(head);
        LARGE_INTEGER start{};
        if (!SetFilePointerEx(handle, start, nullptr, FILE_BEGIN))
            cannotRead(file.path, windowsErrorText(GetLastError()));
    }
    file.bytes = readWithin(file.path, sizeSaid, limit, [&](char* into, qsizetype count) {
        return readSome(handle, into, count, file.path);
    });
    return file;
}

} // namespace ionora
