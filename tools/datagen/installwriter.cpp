#include "installwriter.h"

#include "sourceerror.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace ionora::datagen {

namespace {

// The folders of pictures made from the sources alone: whatever this run did not
// write there is left over from an earlier source.
const QStringList pictureFolders{QStringLiteral("Store"), QStringLiteral("Pictures")};

[[noreturn]] void refuseWrite(const QString& path, const QString& reason)
{
    throw SourceError(QStringLiteral("cannot write %1: %2").arg(path, reason));
}

// The file at path, made ready to be replaced. A link there is removed rather than
// written through: a teacher's copy of an installed folder made without following
// links has agree.dat pointing at the whole school's acceptance, which a run must never
// reset.
QString ownFile(const QString& path)
{
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        refuseWrite(path, QStringLiteral("the link in its place cannot be removed"));
    return path;
}

// The folder at path, made a real one. A link in its place is replaced by a new folder
// rather than written into: a teacher's copy made with `ln -s` of every entry of an
// installed folder has Store and Pictures pointing at the installed pictures, which a
// run must neither rewrite nor clear of what a teacher put there.
void ownFolder(const QString& path)
{
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        refuseWrite(path, QStringLiteral("the link in its place cannot be removed"));
    if (!QDir().mkpath(path))
        refuseWrite(path, QStringLiteral("the folder cannot be made"));
}

} // namespace

InstallWriter::InstallWriter(QString folder)
    : m_folder(std::move(folder))
{
    for (const QString& folder : pictureFolders)
        ownFolder(path(folder));
}

QString InstallWriter::path(const QString& name) const
{
    return QDir(m_folder).filePath(name);
}

void InstallWriter::writeFile(const QString& name, const QByteArray& bytes)
{
    QSaveFile file(ownFile(path(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        refuseWrite(file.fileName(), file.errorString());
    m_written.insert(name);
}

void InstallWriter::writePicture(const QString& name, const QImage& image)
{
    QSaveFile file(ownFile(path(name)));
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "BMP") || !file.commit())
        refuseWrite(file.fileName(), file.errorString());
    m_written.insert(name);
}

void InstallWriter::removeStalePictures()
{
    for (const QString& folder : pictureFolders) {
        QDir dir(path(folder));
        for (const QString& file : dir.entryList({QStringLiteral("*.bmp")}, QDir::Files)) {
            if (!m_written.contains(folder + QLatin1Char('/') + file) && !dir.remove(file))
                refuseWrite(dir.filePath(file),
                            QStringLiteral("the old picture cannot be removed"));
        }
    }
}

} // namespace ionora::datagen
