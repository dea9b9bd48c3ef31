#include "installfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <filesystem>
#include <stdexcept>

namespace ionora::test {

namespace {

// The folders of pictures, shared with the generated data until a test changes one.
const QStringList pictureFolders{QStringLiteral("Store"), QStringLiteral("Pictures")};

// Whether a link to a file can be removed while the file is open elsewhere.
const bool linksRemovableWhileOpen = QSysInfo::kernelType() != QLatin1String("winnt");

// The picture folder a file lies in, or nothing.
QString pictureFolderOf(const QString& relative)
{
    for (const QString& folder : pictureFolders) {
        if (relative.startsWith(folder + QLatin1Char('/')))
            return folder;
    }
    return {};
}

// Links every file below from into to, skipping the executable and, unless asked
// for, the picture folders. A hard link reads like a copy and costs far less; write()
// and remove() replace or unlink a file, so the generated data is never written
// through.
void linkTree(const QString& from, const QString& to, bool withPictures)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = source.relativeFilePath(file);
        if (relative == QLatin1String("ionora"))
            continue; // the executable itself is not data
        if (!withPictures && !pictureFolderOf(relative).isEmpty())
            continue;
        const QString target = QDir(to).filePath(relative);
        QDir().mkpath(QFileInfo(target).path());
        std::error_code error;
        // Windows cannot remove a link to a file that another process holds open, so a
        // test that replaces one of these files would write through it into the
        // generated data: there the data files, not the pictures, are copies.
        const bool copied = pictureFolderOf(relative).isEmpty() && !linksRemovableWhileOpen;
        if (!copied)
            std::filesystem::create_hard_link(file.toStdString(), target.toStdString(), error);
        if ((copied || error) && !QFile::copy(file, target))
            throw std::runtime_error("cannot copy " + file.toStdString());
    }
}

} // namespace

InstallFolder::InstallFolder(Content content)
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    if (content == Content::Generated) {
        linkTree(generatedFolder(), m_dir.path(), false);
        // Most tests only read the pictures: a folder is shared until one changes.
        for (const QString& folder : pictureFolders) {
            const QString generated = QDir(generatedFolder()).filePath(folder);
            if (!QFileInfo(generated).isDir())
                continue;
            // Where a folder cannot be linked (Windows, where a link to a folder needs
            // rights a test has not), the folder is made of links to its files.
            std::error_code error;
            std::filesystem::create_directory_symlink(generated.toStdString(),
                                                      filePath(folder).toStdString(), error);
            if (error)
                linkTree(generated, filePath(folder), true);
        }
    }
}

void InstallFolder::ownPictureFolder(const QString& name) const
{
    const QString folder = pictureFolderOf(name);
    const QString path = filePath(folder);
    if (folder.isEmpty() || !QFileInfo(path).isSymLink())
        return;
    QFile::remove(path);
    QDir().mkpath(path);
    linkTree(QDir(generatedFolder()).filePath(folder), path, true);
}

QString InstallFolder::generatedFolder()
{
    return QStringLiteral(IONORA_GENERATED_DIR);
}

QString InstallFolder::filePath(const QString& name) const
{
    return QDir(m_dir.path()).filePath(name);
}

void InstallFolder::write(const QString& name, const QByteArray& bytes) const
{
    ownPictureFolder(name);
    const QString target = filePath(name);
    QDir().mkpath(QFileInfo(target).path());
    // Never written through a link into the generated data.
    if (!QFile::remove(target) && QFileInfo::exists(target))
        throw std::runtime_error("cannot replace " + target.toStdString());
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + target.toStdString());
}

QByteArray InstallFolder::read(const QString& name) const
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void InstallFolder::remove(const QString& name) const
{
    ownPictureFolder(name);
    QFile::remove(filePath(name));
}

} // namespace ionora::test
