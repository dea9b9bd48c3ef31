#include "filereplacement.h"

#include "localpath.h"
#include "replacementparts.h"
#include "runtimeerror.h"

#include <QDir>
#include <QScopeGuard>
#include <cerrno>
#include <climits>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ionora {

namespace {

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// Makes the folder and any missing folder above it; the first that cannot be made is
// named in the failure, with the reason.
void makeFolder(const QString& folder, const QString& file)
{
    QStringList missing;
    for (QString at = folder; !pathExists(at);) {
        missing.prepend(at);
        const QString parent = folderOf(at);
        if (parent == at)
            break;
        at = parent;
    }
    for (const QString& made : std::as_const(missing)) {
        if (::mkdir(localPath(made).constData(), 0777) != 0 && errno != EEXIST)
            cannotWrite(file, QStringLiteral("the folder %1 could not be made: %2")
                                  .arg(shownPath(made), qt_error_string(errno)));
    }
}

// Removes what replacements of the file that never finished have left: only files
// named as this program names them, not written for a while, and held by no writer.
void removeUnfinishedReplacements(int folder, const QString& fileName)
{
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    const time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(entries)) {
        if (!isUnfinishedReplacement(fromLocalPath(entry->d_name), fileName, Qt::CaseSensitive))
            continue;
        struct stat status {};
        if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode) || now - status.st_mtime < staleAfterSeconds)
            continue;
        const int fd =
            ::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(folder, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(entries);
}

// A file in the folder as it was looked at, kept open so that its identity cannot pass
// to a new file made after it is deleted.
struct Examined {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    int fd = -1;

    Examined() = default;
    Examined(const Examined&) = delete;
    Examined& operator=(const Examined&) = delete;
    ~Examined() { forget(); }

    void forget()
    {
        if (fd >= 0)
            ::close(fd);
        exists = false;
        device = 0;
        inode = 0;
        mode = 0;
        fd = -1;
    }

    bool isSameFile(const Examined& other) const
    {
        return exists && other.exists && device == other.device && inode == other.inode;
    }
};

// Looks at name in the folder without following a link: a regular file whose first
// bytes mayReplace accepts, or none. Empty when it may be replaced, else why not.
QString examine(int folder, const QByteArray& name, const QString& fileName,
                const ReplaceableCheck& mayReplace, Examined& examined)
{
    examined.forget();
    struct stat status {};
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return {};
        return qt_error_string(errno);
    }
    // Nothing but a regular file is opened: a device may act on being opened.
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("a link stands where the file was; nothing is written through it");
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("not a regular file");
    const int fd = ::openat(folder, name.constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return qt_error_string(errno);
    examined.fd = fd;
    if (::fstat(fd, &status) != 0)
        return qt_error_string(errno);
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("not a regular file");
    QByteArray beginning(ReplaceableBytes, '\0');
    qsizetype size = 0;
    while (size < beginning.size()) {
        const ssize_t got = ::read(fd, beginning.data() + size, size_t(beginning.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return qt_error_string(errno);
        if (got == 0)
            break;
        size += got;
    }
    beginning.truncate(size);
    examined.exists = true;
    examined.device = status.st_dev;
    examined.inode = status.st_ino;
    examined.mode = mode_t(status.st_mode & 07777);
    return mayReplace ? mayReplace(fileName, beginning) : QString();
}

// True when the file already holds exactly these bytes.
bool holds(int folder, const QByteArray& name, const QByteArray& bytes)
{
    const int fd = ::openat(folder, name.constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size != bytes.size())
        return false;
    QByteArray content(bytes.size() + 1, '\0');
    qsizetype size = 0;
    for (;;) {
        const ssize_t got = ::read(fd, content.data() + size, size_t(content.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        size += got;
        if (size == content.size())
            break;
    }
    return content.first(size) == bytes;
}

// The new file in the folder, open for writing and locked while it is written, with
// the old file's permissions.
int createNewFile(int folder, const QString& fileName, const Examined& old, QByteArray& name,
                  const QString& target)
{
    const mode_t mode = old.exists ? old.mode : 0666;
    for (;;) {
        name = localPath(newFileName(fileName));
        const int fd = fileCalls().open(folder, name.constData(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);
            // The mode asked for at creation is cut by the process's umask.
            if (old.exists)
                ::fchmod(fd, mode);
            return fd;
        }
        if (errno != EEXIST)
            cannotWrite(target, qt_error_string(errno));
    }
}

// Writes every byte; false with errno set when the file takes no more.
bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count = fileCalls().write(fd, bytes.constData() + written,
                                                static_cast<size_t>(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            if (count == 0)
                errno = ENOSPC;
            return false;
        }
        written += count;
    }
    return true;
}

// The written new file takes the place of the one examined. Empty when done, else why
// not; errno tells a failed rename.
struct Placing {
    int folder;
    QByteArray newName;
    QByteArray name;
    QString fileName;
    const ReplaceableCheck& mayReplace;
};

enum class Placed { Done, Refused, Failed };

Placed putInPlace(const Placing& at, const Examined& old, QString& why)
{
    const char* newName = at.newName.constData();
    const char* name = at.name.constData();
    if (!old.exists) {
        if (fileCalls().rename(at.folder, newName, name, RENAME_NOREPLACE) == 0)
            return Placed::Done;
        if (errno == EINVAL) // a file system that cannot refuse to replace
            return fileCalls().rename(at.folder, newName, name, 0) == 0 ? Placed::Done
                                                                        : Placed::Failed;
        if (errno != EEXIST)
            return Placed::Failed;
        // A file appeared meanwhile: it is examined once it is put aside, like any.
    }
    if (fileCalls().rename(at.folder, newName, name, RENAME_EXCHANGE) != 0) {
        if (errno != EINVAL)
            return Placed::Failed;
        // A file system that cannot exchange two files: the file is examined again just
        // before it is replaced.
        Examined now;
        why = examine(at.folder, at.name, at.fileName, at.mayReplace, now);
        if (!why.isEmpty()) {
            ::unlinkat(at.folder, newName, 0);
            return Placed::Refused;
        }
        return fileCalls().rename(at.folder, newName, name, 0) == 0 ? Placed::Done : Placed::Failed;
    }
    // The file put aside now bears the new file's name: the one examined, or another
    // that passes the same examination (another instance's, written at the same moment).
    Examined aside;
    why = examine(at.folder, at.newName, at.fileName, at.mayReplace, aside);
    if (aside.isSameFile(old) || (why.isEmpty() && aside.exists)) {
        why.clear();
        ::unlinkat(at.folder, newName, 0);
        return Placed::Done;
    }
    if (why.isEmpty())
        why = QStringLiteral("it changed while it was replaced");
    // Back as it was; the new file goes (should the way back fail, the file put aside
    // stays beside it rather than be lost).
    if (::renameat2(at.folder, newName, at.folder, name, RENAME_EXCHANGE) == 0)
        ::unlinkat(at.folder, newName, 0);
    return Placed::Refused;
}

} // namespace

int FileCalls::open(int folder, const char* name, int flags, mode_t mode)
{
    return ::openat(folder, name, flags, mode);
}
ssize_t FileCalls::write(int fd, const void* bytes, size_t count)
{
    return ::write(fd, bytes, count);
}
int FileCalls::fsync(int fd)
{
    return ::fsync(fd);
}
int FileCalls::close(int fd)
{
    return ::close(fd);
}
int FileCalls::rename(int folder, const char* from, const char* to, unsigned flags)
{
    return ::renameat2(folder, from, folder, to, flags);
}

bool mayWrite(const QString& path)
{
    return ::access(localPath(path).constData(), W_OK) == 0;
}

std::optional<QString> replacementTarget(const QString& path)
{
    // As many links as the system itself follows.
    constexpr int mostLinks = 40;
    const uid_t writer = ::geteuid();
    QString target = path;
    for (int link = 0;; ++link) {
        const QByteArray bytes = localPath(target);
        struct stat status {};
        if (::lstat(bytes.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return target;
        if (link == mostLinks || (status.st_uid != writer && status.st_uid != 0))
            return std::nullopt;
        QByteArray text(PATH_MAX, '\0');
        const ssize_t length = ::readlink(bytes.constData(), text.data(), size_t(text.size()));
        if (length < 0 || length == text.size())
            return std::nullopt;
        text.truncate(length);
        QString next = fromLocalPath(text);
        if (!next.startsWith(QLatin1Char('/')))
            next = folderOf(target) + QLatin1Char('/') + next;
        target = QDir::cleanPath(next);
    }
}

void replaceFile(const QString& path, const QByteArray& bytes, const ReplaceableCheck& mayReplace)
{
    // A relative path is taken from the working folder, as every other file call takes it.
    const std::optional<QString> found = replacementTarget(QDir::current().absoluteFilePath(path));
    if (!found)
        cannotWrite(path, QStringLiteral("a link on the way belongs to another user, or leads "
                                         "round in a loop, and is not followed"));
    const QString target = *found;
    const QString folderPath = folderOf(target);
    const QString fileName = target.sliced(target.lastIndexOf(QLatin1Char('/')) + 1);
    makeFolder(folderPath, target);
    const int folder =
        ::open(localPath(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        cannotWrite(target, qt_error_string(errno));
    const auto closeFolder = qScopeGuard([folder] { ::close(folder); });
    removeUnfinishedReplacements(folder, fileName);

    const QByteArray name = localPath(fileName);
    Examined old;
    if (const QString why = examine(folder, name, fileName, mayReplace, old); !why.isEmpty())
        cannotWrite(target, why);

    QByteArray newName;
    int fd = createNewFile(folder, fileName, old, newName, target);
    // Each step is checked: a disk that is full may take the bytes into its cache and
    // say so only when they are flushed or the file is closed.
    const auto failed = [&](int error) {
        if (fd >= 0)
            fileCalls().close(fd);
        ::unlinkat(folder, newName.constData(), 0);
        cannotWrite(target, qt_error_string(error));
    };
    if (!writeAll(fd, bytes))
        failed(errno);
    if (fileCalls().fsync(fd) != 0)
        failed(errno);
    const int closed = fileCalls().close(fd);
    fd = -1;
    if (closed != 0 && errno != EINTR)
        failed(errno);

    QString why;
    switch (putInPlace({folder, newName, name, fileName, mayReplace}, old, why)) {
    case Placed::Done:
        break;
    case Placed::Refused:
        cannotWrite(target, why);
    case Placed::Failed: {
        const int error = errno;
        // Lost to another instance that wrote the same at the same moment: done.
        if (holds(folder, name, bytes)) {
            ::unlinkat(folder, newName.constData(), 0);
            break;
        }
        failed(error);
    }
    }
    // The rename itself reaches the disk with the folder: without this, a power cut
    // soon after could bring the old file back (whole, as it was).
    ::fsync(folder);
}

} // namespace ionora
