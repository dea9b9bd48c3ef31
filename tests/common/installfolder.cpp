#include "installfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <stdexcept>

namespace ionora::test {

namespace {

// Links every file below from into to, skipping the executable and, unless asked
// for, the picture folder. A hard link reads like a copy and costs far less; write()
// and remove() replace or unlink a file, so the generated data is never written
// through.
void linkTree(const QString& from, const QString& to, bool withStore)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = source.relativeFilePath(file);
        if (relative == QLatin1String("ionora"))
            continue; // the executable itself is not data
        if (!withStore && relative.startsWith(QLatin1String("Store/")))
            continue;
        const QString target = QDir(to).filePath(relative);
        QDir().mkpath(QFileInfo(target).path());
        std::error_code error;
        std::filesystem::create_hard_link(file.toStdString(), target.toStdString(), error);
        if (error && !QFile::copy(file, target))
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
        // Most tests only read the pictures: the folder is shared until one changes.
        const QString store = QDir(generatedFolder()).filePath(QStringLiteral("Store"));
        if (QFileInfo(store).isDir() && !QFile::link(store, filePath(QStringLiteral("Store"))))
            throw std::runtime_error("cannot link the picture folder");
    }
}

void InstallFolder::ownStore(const QString& name) const
{
    const QString store = filePath(QStringLiteral("Store"));
    if (!name.startsWith(QLatin1String("Store/")) || !QFileInfo(store).isSymLink())
        return;
    QFile::remove(store);
    QDir().mkpath(store);
    linkTree(QDir(generatedFolder()).filePath(QStringLiteral("Store")), store, true);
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
    ownStore(name);
    const QString target = filePath(name);
    QDir().mkpath(QFileInfo(target).path());
    QFile::remove(target);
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
    ownStore(name);
    QFile::remove(filePath(name));
}

} // namespace ionora::test
