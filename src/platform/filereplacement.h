#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>

namespace ionora {

// The system calls a file replacement makes, one virtual function each, so that a
// test can make any one of them fail the way a full or failing disk makes it fail.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* bytes, size_t count);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);

    // The calls replaceFile makes from now on (the system's own when null); gives back
    // the calls made before.
    static FileCalls* use(FileCalls* calls);
};

// The file that writing path replaces: path itself, or, where path is a symbolic link
// (an installed agree.dat that leads to the administrator's copy under /etc), the file
// the links lead to. The links stay as they are.
QString replacementTarget(const QString& path);

// Replaces the file at path (through its links, see above) with bytes in one step:
// the bytes go into a new file beside it, which is written whole, flushed to the disk
// and closed, and only then renamed over the old one. Its folder is made if need be,
// and new files left beside it by a replacement that never finished are removed.
// Any step that fails (the disk full, the folder not to be made or written) is a
// run-time error "Cannot write file" that says why; the old file then stays as it
// was, or there stays none.
void replaceFile(const QString& path, const QByteArray& bytes);

} // namespace ionora
