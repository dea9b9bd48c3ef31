#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace ionora::test {

// For as long as it lives, a folder that this process cannot add a file to (unless
// told to leave it as it is): its permissions say so to an ordinary user; root, whom
// permissions do not stop, is stopped by the folder's immutable flag.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString path, bool readOnly = true)
        : m_path(std::move(path))
        , m_readOnly(readOnly)
    {
        if (!m_readOnly)
            return;
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner);
        if (::geteuid() == 0)
            m_immutable = setImmutable(true);
    }
    ~ReadOnlyFolder()
    {
        if (m_immutable)
            setImmutable(false);
        if (m_readOnly)
            QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False where this machine gives no way to keep this user out.
    bool holds() const
    {
        return !m_readOnly || ::access(QFile::encodeName(m_path).constData(), W_OK) != 0;
    }

private:
    bool setImmutable(bool on) const
    {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    QString m_path;
    bool m_readOnly;
    bool m_immutable = false;
};

// A small file system of its own, filled to the last byte, at a folder of a
// temporary folder; only root may make one. It goes with the object.
class FullFileSystem {
public:
    // size: as the mount option gives it.
    explicit FullFileSystem(const char* size = "64k")
    {
        if (!m_dir.isValid() || ::geteuid() != 0)
            return;
        // In a mount namespace of this process's own, where possible, so that nothing
        // outlives the test even if it is killed.
        static const bool ownNamespace =
            ::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        Q_UNUSED(ownNamespace);
        const QByteArray at = QFile::encodeName(m_dir.path());
        const QByteArray options = QByteArray("size=") + size + ",mode=0755";
        m_mounted = ::mount("tmpfs", at.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~FullFileSystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }

    // Fills what is left with one file.
    void fill() const
    {
        QFile filler(QDir(path()).filePath("filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            qFatal("cannot fill the file system");
        const QByteArray block(512, 'f');
        while (filler.write(block) > 0) {
        }
        // What is left is smaller than a block: fill it byte by byte.
        while (filler.write("f", 1) > 0) {
        }
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace ionora::test
