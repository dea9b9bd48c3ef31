#include "installfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace ionora::test {

namespace {

void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = source.relativeFilePath(file);
        if (relative == QLatin1String("ionora"))
            continue; // the executable itself is not data
        const QString target = QDir(to).filePath(relative);
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target))
            throw std::runtime_error("cannot copy " + file.toStdString());
    }
}

} // namespace

InstallFolder::InstallFolder(Content content)
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    if (content == Content::Generated)
        copyTree(generatedFolder(), m_dir.path());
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
    const QString target = filePath(name);
    QDir().mkpath(QFileInfo(target).path());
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
    QFile::remove(filePath(name));
}

} // namespace ionora::test
