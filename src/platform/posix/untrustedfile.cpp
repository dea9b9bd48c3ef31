/*
 * Reads a file whole within a size limit, and lists a folder's names. The file is opened first and
 * then checked through its descriptor, so the file judged is the file read even if the path is
 * replaced meanwhile. A refusal carries its reason but no bytes, and names the owner once fstat
 * has succeeded.
 */
#include "platform/untrustedfile.h"

#include "platform/folderentries.h"
#include "platform/localpath.h"

#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ionora {

UntrustedFile readUntrustedFile(const QString& path, qint64 limit)
{
    UntrustedFile file;
    const auto failed = [&file](UntrustedFile::Refusal refusal, int error = 0) {
        file.refusal = refusal;
        if (error != 0)
            file.failure = qt_error_string(error);
        file.bytes.clear();
        return file;
    };
    // Not followed through a link, and nothing opened that acts on being opened.
    const int fd = ::open(localPath(path).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP ? failed(UntrustedFile::Refusal::Link)
                              : failed(UntrustedFile::Refusal::Failed, errno);
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return failed(UntrustedFile::Refusal::Failed, errno);
    file.owner = FileOwner{qint64(status.st_uid)};
    // A pipe, device or folder can get past the open and is turned away here, before any read.
    if (!S_ISREG(status.st_mode))
        return failed(UntrustedFile::Refusal::NotRegular);
    if (limit >= 0 && status.st_size > limit)
        return failed(UntrustedFile::Refusal::TooLarge);
    // One byte past the limit tells a file that grew meanwhile.
    const qint64 most = limit >= 0 ? limit + 1 : qint64(status.st_size) + 1;
    QByteArray& bytes = file.bytes;
    // The byte beyond the reported size leaves room for the read that finds the end, so an
    // unchanged file never makes the buffer grow.
    bytes = QByteArray(qsizetype(std::min<qint64>(most, qint64(status.st_size) + 1)), '\0');
    qsizetype size = 0;
    for (;;) {
        if (size == bytes.size()) {
            if (size >= most)
                break;
            // With a limit of 100, a 10-byte file starts with 11 bytes; if it has grown to fill
            // them, the buffer goes to 101, and filling that ends the loop and means TooLarge.
            bytes.resize(qsizetype(std::min<qint64>(most, qint64(size) * 2 + 4096)));
        }
        const ssize_t got = ::read(fd, bytes.data() + size, size_t(bytes.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failed(UntrustedFile::Refusal::Failed, errno);
        if (got == 0)
            break;
        size += got;
    }
    if (limit >= 0 && size > limit)
        return failed(UntrustedFile::Refusal::TooLarge);
    bytes.truncate(size);
    return file;
}

// An empty list alone is no sign of failure: problem is written only when the folder cannot be
// opened, and otherwise keeps what the caller put there.
QStringList folderEntries(const QString& folder, QString* problem)
{
    QStringList names;
    DIR* entries = ::opendir(localPath(folder).constData());
    if (!entries) {
        *problem = qt_error_string(errno);
        return names;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArray bytes(entry->d_name);
        if (bytes != "." && bytes != "..")
            names.append(fromLocalPath(bytes));
    }
    ::closedir(entries);
    return names;
}

} // namespace ionora
