#include "platform/filereplacement.h"

#include "platform/replacementparts.h"
#include "platform/runtimeerror.h"
#include "windowserror.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <utility>
#include <windows.h>

namespace ionora {

namespace {

[[noreturn]] void failedWith(const QString& path, DWORD error)
{
    cannotWrite(path, windowsErrorText(error));
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// Makes the folder and any missing folder above it; the first that cannot be made is
// named in the failure, with the reason.
void makeFolder(const QString& folder, const QString& file)
{
    QStringList missing;
    for (QString at = folder;
         GetFileAttributesW(windowsPath(at).c_str()) == INVALID_FILE_ATTRIBUTES;) {
        missing.prepend(at);
        const QString parent = folderOf(at);
        if (parent == at)
            break;
        at = parent;
    }
    for (const QString& made : std::as_const(missing)) {
        if (!CreateDirectoryW(windowsPath(made).c_str(), nullptr) &&
            GetLastError() != ERROR_ALREADY_EXISTS)
            cannotWrite(file,
                        QStringLiteral("the folder %1 could not be made: %2")
                            .arg(QDir::toNativeSeparators(made), windowsErrorText(GetLastError())));
    }
}

qint64 secondsSince(const FILETIME& time)
{
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& t) {
        return (qint64(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return (ticks(now) - ticks(time)) / 10'000'000;
}

// Removes what replacements of the file that never finished have left: only files
// named as this program names them, not written for a while, and open in no process
// (a writer shares its new file with nobody, so it cannot be deleted meanwhile).
void removeUnfinishedReplacements(const QString& folder, const QString& fileName)
{
    WIN32_FIND_DATAW entry{};
    const std::wstring pattern =
        windowsPath(folder + QLatin1Char('/') + unfinishedPrefix(fileName) + QLatin1Char('*'));
    const HANDLE found = FindFirstFileW(pattern.c_str(), &entry);
    if (found == INVALID_HANDLE_VALUE)
        return;
    do {
        const QString name = QString::fromWCharArray(entry.cFileName);
        if (!isUnfinishedReplacement(name, fileName, Qt::CaseInsensitive) ||
            (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
            secondsSince(entry.ftLastWriteTime) < staleAfterSeconds)
            continue;
        DeleteFileW(windowsPath(folder + QLatin1Char('/') + name).c_str());
    } while (FindNextFileW(found, &entry));
    FindClose(found);
}

// A file as it was looked at: which file of which volume it is.
struct Examined {
    bool exists = false;
    DWORD volume = 0;
    quint64 index = 0;
};

// Looks at the file without following a link: a regular file whose first bytes
// mayReplace accepts, or none. Empty when it may be replaced, else why not.
QString examine(const QString& path, const QString& fileName, const ReplaceableCheck& mayReplace,
                Examined& examined)
{
    examined = {};
    const HANDLE file =
        CreateFileW(windowsPath(path).c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return {};
        return windowsErrorText(error);
    }
    const auto closeFile = qScopeGuard([file] { CloseHandle(file); });
    BY_HANDLE_FILE_INFORMATION status{};
    if (!GetFileInformationByHandle(file, &status))
        return windowsErrorText(GetLastError());
    if (status.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return QStringLiteral("a link stands where the file was; nothing is written through it");
    if ((status.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || GetFileType(file) != FILE_TYPE_DISK)
        return QStringLiteral("not a regular file");
    QByteArray beginning(ReplaceableBytes, '\0');
    DWORD got = 0;
    if (!ReadFile(file, beginning.data(), DWORD(beginning.size()), &got, nullptr))
        return windowsErrorText(GetLastError());
    beginning.truncate(got);
    examined.exists = true;
    examined.volume = status.dwVolumeSerialNumber;
    examined.index = (quint64(status.nFileIndexHigh) << 32) | status.nFileIndexLow;
    return mayReplace ? mayReplace(fileName, beginning) : QString();
}

// True when the file already holds exactly these bytes.
bool holds(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size())
        return false;
    return file.read(bytes.size() + 1) == bytes;
}

// Writes every byte; false with the reason left for GetLastError.
bool writeAll(FileCalls::Handle file, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        unsigned long count = 0;
        const auto chunk =
            static_cast<unsigned long>(qMin<qsizetype>(bytes.size() - written, 1 << 30));
        if (!fileCalls().write(file, bytes.constData() + written, chunk, &count))
            return false;
        if (count == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        written += count;
    }
    return true;
}

} // namespace

FileCalls::Handle FileCalls::create(const wchar_t* path)
{
    return CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}
bool FileCalls::write(Handle file, const void* bytes, unsigned long count, unsigned long* written)
{
    return WriteFile(file, bytes, count, written, nullptr);
}
bool FileCalls::flush(Handle file)
{
    return FlushFileBuffers(file);
}
bool FileCalls::close(Handle file)
{
    return CloseHandle(file);
}
bool FileCalls::move(const wchar_t* from, const wchar_t* to, bool replace)
{
    return MoveFileExW(from, to,
                       MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0));
}
bool FileCalls::mayWrite(const wchar_t* path)
{
    const DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    const bool folder = attributes & FILE_ATTRIBUTE_DIRECTORY;
    // Opening for the access a replacement needs asks the system's own access check:
    // a new file in a folder, or a file changed and replaced.
    const HANDLE handle =
        CreateFileW(path, folder ? FILE_ADD_FILE : (FILE_WRITE_DATA | DELETE),
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(handle);
    return !(attributes & FILE_ATTRIBUTE_READONLY) || folder;
}

bool mayWrite(const QString& path)
{
    return fileCalls().mayWrite(windowsPath(path).c_str());
}

// A link or junction may have been placed by another user, whose owner is not looked
// into here: no replacement is ever written through one.
std::optional<QString> replacementTarget(const QString& path)
{
    const DWORD attributes = GetFileAttributesW(windowsPath(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return std::nullopt;
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void replaceFile(const QString& path, const QByteArray& bytes, const ReplaceableCheck& mayReplace)
{
    const std::optional<QString> found = replacementTarget(path);
    if (!found)
        cannotWrite(path, QStringLiteral("a link or junction stands there, and nothing is "
                                         "written through it"));
    const QString target = *found;
    const QString folder = folderOf(target);
    const QString fileName = QFileInfo(target).fileName();
    makeFolder(folder, target);
    removeUnfinishedReplacements(folder, fileName);

    Examined old;
    if (const QString why = examine(target, fileName, mayReplace, old); !why.isEmpty())
        cannotWrite(target, why);

    QString newPath;
    FileCalls::Handle file = INVALID_HANDLE_VALUE;
    for (;;) {
        newPath = folder + QLatin1Char('/') + newFileName(fileName);
        file = fileCalls().create(windowsPath(newPath).c_str());
        if (file != INVALID_HANDLE_VALUE)
            break;
        if (GetLastError() != ERROR_FILE_EXISTS)
            failedWith(target, GetLastError());
    }
    // Each step is checked: a disk that is full may take the bytes into its cache and
    // say so only when they are flushed or the file is closed.
    const auto failed = [&](DWORD error) {
        if (file != INVALID_HANDLE_VALUE)
            fileCalls().close(file);
        DeleteFileW(windowsPath(newPath).c_str());
        failedWith(target, error);
    };
    if (!writeAll(file, bytes))
        failed(GetLastError());
    if (!fileCalls().flush(file))
        failed(GetLastError());
    const bool closed = fileCalls().close(file);
    file = INVALID_HANDLE_VALUE;
    if (!closed)
        failed(GetLastError());

    // Windows cannot exchange two files: the file is looked at again just before the
    // new one replaces it, and must pass the same check (another instance may have
    // written one at the same moment).
    Examined now;
    if (const QString why = examine(target, fileName, mayReplace, now); !why.isEmpty()) {
        DeleteFileW(windowsPath(newPath).c_str());
        cannotWrite(target, why);
    }
    if (!fileCalls().move(windowsPath(newPath).c_str(), windowsPath(target).c_str(), now.exists)) {
        const DWORD error = GetLastError();
        // Lost to another instance that wrote the same at the same moment: done.
        if (holds(target, bytes)) {
            DeleteFileW(windowsPath(newPath).c_str());
            return;
        }
        failed(error);
    }
}

} // namespace ionora
