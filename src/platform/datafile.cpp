#include "datafile.h"

#include "datafileread.h"
#include "localpath.h"
#include "runtimeerror.h"

#include <QHash>
#include <QMutex>
#include <QScopeGuard>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace ionora {

namespace {

std::optional<struct stat> statOf(const QString& path)
{
    struct stat status {};
    if (::stat(localPath(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

bool isFolder(const QString& path)
{
    const std::optional<struct stat> status = statOf(path);
    return status && S_ISDIR(status->st_mode);
}

// A folder's entries by their case-folded names, as long as the folder is unchanged.
struct Listing {
    dev_t device = 0;
    ino_t inode = 0;
    struct timespec modified {};
    QHash<QString, QStringList> byFoldedName;

    bool describes(const struct stat& folder) const
    {
        return device == folder.st_dev && inode == folder.st_ino &&
               modified.tv_sec == folder.st_mtim.tv_sec &&
               modified.tv_nsec == folder.st_mtim.tv_nsec;
    }
};

QMutex listingsLock;
QHash<QString, Listing> listings; // by folder path

// The entries of the folder whose names differ from name at most in letter case.
QStringList namesLike(const QString& folder, const QString& name)
{
    const std::optional<struct stat> status = statOf(folder);
    if (!status)
        return {};
    const QMutexLocker locker(&listingsLock);
    Listing& listing = listings[folder];
    if (!listing.describes(*status)) {
        listing = Listing{status->st_dev, status->st_ino, status->st_mtim, {}};
        // Listed as the system names the entries, so that one in another encoding is
        // found again by its own bytes.
        if (DIR* entries = ::opendir(localPath(folder).constData())) {
            while (const dirent* entry = ::readdir(entries)) {
                const QByteArray bytes(entry->d_name);
                if (bytes == "." || bytes == "..")
                    continue;
                const QString name = fromLocalPath(bytes);
                listing.byFoldedName[name.toCaseFolded()].append(name);
            }
            ::closedir(entries);
        }
    }
    QStringList names = listing.byFoldedName.value(name.toCaseFolded());
    names.sort();
    return names;
}

QString listed(const QStringList& names)
{
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           names.last();
}

// The path with its missing last part (and any missing folder before it) taken from
// an entry that differs only in letter case; nothing when there is none.
std::optional<QString> findByCase(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0 || slash + 1 == path.size())
        return std::nullopt;
    QString folder = path.left(slash);
    const QString name = path.sliced(slash + 1);
    if (!isFolder(folder)) {
        std::optional<QString> found = findByCase(folder);
        if (!found || !isFolder(*found))
            return std::nullopt;
        folder = std::move(*found);
        // In a folder found in other letter case, the name as written is simply there.
        if (statOf(folder + QLatin1Char('/') + name))
            return folder + QLatin1Char('/') + name;
    }
    const QStringList names = namesLike(folder, name);
    // The name as written, there yet not found, is a link to nothing: it is the one meant.
    if (names.isEmpty() || names.contains(name))
        return std::nullopt;
    if (names.size() > 1)
        throw RuntimeError(QStringLiteral("Ambiguous file name"), path,
                           listed(names) + QStringLiteral(" differ only in letter case"));
    return folder + QLatin1Char('/') + names.first();
}

QString notRegular(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder, not a file");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe, not a file");
    return QStringLiteral("not a regular file");
}

} // namespace

QString findDataFile(const QString& path)
{
    if (statOf(path))
        return path;
    return findByCase(path).value_or(path);
}

namespace {

// Up to size bytes from the start of the open file, without moving its offset.
QByteArray head(int fd, qsizetype size, const QString& path)
{
    QByteArray bytes(size, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < size) {
        const ssize_t read = ::pread(fd, bytes.data() + got, size - got, got);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            cannotRead(path, qt_error_string(errno));
        if (read == 0)
            break;
        got += read;
    }
    bytes.truncate(got);
    return bytes;
}

} // namespace

DataFile readLimited(const QString& path,
                     const std::function<ReadLimit(QByteArrayView head)>* limitFromHead,
                     ReadLimit limit)
{
    DataFile file{findDataFile(path), {}};
    // Opened without waiting: a named pipe would otherwise wait for a writer that never
    // comes. What was opened is then looked at.
    const int fd = ::open(localPath(file.path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A part of the path that is a file and not a folder: there is no such file. A
        // name longer than the system takes is said to be so, though the file be there.
        if (errno == ENOENT || errno == ENOTDIR)
            throw RuntimeError(QStringLiteral("File not found"), file.path);
        cannotRead(file.path, qt_error_string(errno));
    }
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        cannotRead(file.path, qt_error_string(errno));
    if (!S_ISREG(status.st_mode))
        cannotRead(file.path, notRegular(status.st_mode));
    if (limitFromHead)
        limit = (*limitFromHead)(head(fd, qMin<qint64>(status.st_size, HeadBytes), file.path));
    file.bytes = readWithin(file.path, status.st_size, limit, [&](char* into, qsizetype count) {
        for (;;) {
            const ssize_t got = ::read(fd, into, size_t(count));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                cannotRead(file.path, qt_error_string(errno));
            return qsizetype(got);
        }
    });
    return file;
}

} // namespace ionora
