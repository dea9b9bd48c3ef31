#include "scratchfolder.h"

#include "fuzzcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ionora::fuzz {

namespace {

// Every input is written and read back as a file, so a memory file system, where the
// machine has one, keeps the fuzzer's pace up.
QString scratchTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return base + QStringLiteral("/ionora-fuzz-XXXXXX");
}

} // namespace

ScratchFolder::ScratchFolder()
    : m_dir(scratchTemplate())
{
    require(m_dir.isValid(), "the scratch install folder can be made");
}

void ScratchFolder::put(const QString& name, const std::optional<std::string>& bytes) const
{
    QFile file(filePath(name));
    if (!bytes) {
        file.remove();
        return;
    }
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "a scratch file can be written");
    const auto size = qint64(bytes->size());
    require(file.write(bytes->data(), size) == size, "a scratch file is written whole");
}

} // namespace ionora::fuzz
