#include "filereplacement.h"

#include "runtimeerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ionora {

namespace {

FileCalls*& chosenCalls()
{
    static FileCalls* chosen = nullptr;
    return chosen;
}

FileCalls& calls()
{
    static FileCalls system;
    return chosenCalls() ? *chosenCalls() : system;
}

[[noreturn]] void cannotWrite(const QString& path, const QString& why)
{
    throw RuntimeError(QStringLiteral("Cannot write file"), path, why);
}

// Makes the folder and any missing folder above it; the first that cannot be made is
// named in the failure, with the reason.
void makeFolder(const QString& folder, const QString& file)
{
    QStringList missing;
    for (QString at = folder; !QFileInfo::exists(at);) {
        missing.prepend(at);
        const QString parent = QFileInfo(at).path();
        if (parent == at)
            break;
        at = parent;
    }
    for (const QString& made : std::as_const(missing)) {
        if (::mkdir(QFile::encodeName(made).constData(), 0777) != 0 && errno != EEXIST)
            cannotWrite(file, QStringLiteral("the folder %1 could not be made: %2")
                                  .arg(made, qt_error_string(errno)));
    }
}

// A replacement writes "<name>.XXXXXX" beside the file and renames it; a process
// killed in between leaves that file behind.
QString unfinishedPattern(const QString& fileName)
{
    return QRegularExpression::anchoredPattern(QRegularExpression::escape(fileName) +
                                               QStringLiteral("\\.[A-Za-z0-9]{6}"));
}

void removeUnfinishedReplacements(const QString& target)
{
    const QFileInfo file(target);
    const QRegularExpression unfinished(unfinishedPattern(file.fileName()));
    QDir folder = file.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (unfinished.match(name).hasMatch())
            folder.remove(name);
    }
}

QString newFileName(const QString& target)
{
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = target + QLatin1Char('.');
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return name;
}

// The new file beside the target, open for writing, with the old file's permissions.
int createNewFile(const QString& target, QString& name)
{
    struct stat old {};
    const bool replacing = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    const mode_t mode = replacing ? old.st_mode & 07777 : 0666;
    for (;;) {
        name = newFileName(target);
        const int fd = calls().open(QFile::encodeName(name).constData(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            if (replacing)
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
        const ssize_t count = calls().write(fd, bytes.constData() + written,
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

// The rename itself reaches the disk with the folder: without this, a power cut soon
// after could bring the old file back (whole, as it was).
void syncFolder(const QString& target)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

int FileCalls::open(const char* path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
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
int FileCalls::rename(const char* from, const char* to)
{
    return ::rename(from, to);
}

FileCalls* FileCalls::use(FileCalls* replacement)
{
    return std::exchange(chosenCalls(), replacement);
}

QString replacementTarget(const QString& path)
{
    // As many links as the system itself follows.
    constexpr int mostLinks = 40;
    QString target = path;
    for (int link = 0; link < mostLinks; ++link) {
        const QFileInfo file(target);
        if (!file.isSymLink())
            break;
        target = file.symLinkTarget();
    }
    return target;
}

void replaceFile(const QString& path, const QByteArray& bytes)
{
    const QString target = replacementTarget(path);
    makeFolder(QFileInfo(target).absolutePath(), target);
    removeUnfinishedReplacements(target);

    QString name;
    int fd = createNewFile(target, name);
    const QByteArray encodedName = QFile::encodeName(name);
    // Each step is checked: a disk that is full may take the bytes into its cache and
    // say so only when they are flushed or the file is closed.
    const auto failed = [&](int error) {
        if (fd >= 0)
            calls().close(fd);
        ::unlink(encodedName.constData());
        cannotWrite(target, qt_error_string(error));
    };
    if (!writeAll(fd, bytes))
        failed(errno);
    if (calls().fsync(fd) != 0)
        failed(errno);
    const int closed = calls().close(fd);
    fd = -1;
    if (closed != 0 && errno != EINTR)
        failed(errno);
    if (calls().rename(encodedName.constData(), QFile::encodeName(target).constData()) != 0)
        failed(errno);
    syncFolder(target);
}

} // namespace ionora
