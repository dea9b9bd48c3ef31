#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <sys/types.h>

namespace ionora {

// The system calls a file replacement makes, one virtual function each, so that a
// test can make any one of them fail the way a full or failing disk makes it fail.
#ifdef _WIN32
// Windows: paths are whole, in UTF-16; a handle is the system's HANDLE, a failure
// leaves its reason for GetLastError.
class FileCalls {
public:
    using Handle = void*;
    virtual ~FileCalls() = default;
    // CreateFileW making a new file for writing, shared with nobody (CREATE_NEW);
    // INVALID_HANDLE_VALUE when it fails.
    virtual Handle create(const wchar_t* path);
    virtual bool write(Handle file, const void* bytes, unsigned long count, unsigned long* written);
    virtual bool flush(Handle file);
    virtual bool close(Handle file);
    // MoveFileExW with MOVEFILE_WRITE_THROUGH, and MOVEFILE_REPLACE_EXISTING where
    // replace is true.
    virtual bool move(const wchar_t* from, const wchar_t* to, bool replace);
    // Whether this user may change the file, or make files in the folder, that path
    // names (the system's access check, which a test may answer otherwise).
    virtual bool mayWrite(const wchar_t* path);

    static FileCalls* use(FileCalls* calls);
};
#else
// Names are taken within the open folder the file is replaced in.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int open(int folder, const char* name, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* bytes, size_t count);
    virtual int fsync(int fd);
    virtual int close(int fd);
    // renameat2 within the folder (flags 0, RENAME_NOREPLACE or RENAME_EXCHANGE).
    virtual int rename(int folder, const char* from, const char* to, unsigned flags);

    // The calls replaceFile makes from now on (the system's own when null); gives back
    // the calls made before.
    static FileCalls* use(FileCalls* calls);
};
#endif

// Whether this user may change the file that path names, or make files in the folder
// it names.
bool mayWrite(const QString& path);

// The file that writing path replaces: path itself, or, where path is a symbolic link
// (an installed agree.dat that leads to the administrator's copy under /etc), the file
// the links lead to; the links stay as they are. A link is followed only where it
// belongs to the user who writes or to root, as the system itself follows links in a
// folder that everyone may write: another user's link in a folder that user owns (a
// teacher's install folder) is never followed. Nothing when such a link, or a loop of
// links, is on the way.
std::optional<QString> replacementTarget(const QString& path);

// Whether the existing file that a replacement would put aside may be: given its name
// and its first bytes (up to ReplaceableBytes), empty when it may, else why not.
using ReplaceableCheck = std::function<QString(const QString& name, const QByteArray& beginning)>;
constexpr qsizetype ReplaceableBytes = 4096;

// Replaces the file at path (through its links, see above) with bytes in one step:
// the bytes go into a new file beside it, "<name>.ionora-tmp-XXXXXX", which is written
// whole, flushed to the disk and closed, and only then takes the old one's place. Its
// folder is made if need be, and new files left beside it by a replacement that never
// finished, and no longer worked on, are removed.
//
// What is put aside is checked with mayReplace at the moment of replacing: the new
// file and the old change places in one step, the old is looked at, and if it is not the
// file checked before (or, being another, does not pass the check) they change back.
// The new file keeps the old one's permissions.
//
// Any step that fails (the disk full, the folder not to be made or written, a file that
// may not be replaced) is a run-time error "Cannot write file" that says why; the old
// file then stays as it was, or there stays none. A replacement that fails although the
// file already holds the bytes (another instance wrote them at the same moment) has
// done what was asked, and is no failure.
void replaceFile(const QString& path, const QByteArray& bytes, const ReplaceableCheck& mayReplace);

} // namespace ionora
