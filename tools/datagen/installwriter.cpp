#include "installwriter.h"

#include "sourceerror.h"

#include <QDir>
#include <QSaveFile>

namespace ionora::datagen {

namespace {

const QString storeFolder = QStringLiteral("Store");

[[noreturn]] void refuseWrite(const QString& path, const QString& reason)
{
    throw SourceError(QStringLiteral("cannot write %1: %2").arg(path, reason));
}

} // namespace

InstallWriter::InstallWriter(QString folder)
    : m_folder(std::move(folder))
{
    if (!QDir().mkpath(path(storeFolder)))
        refuseWrite(path(storeFolder), QStringLiteral("the folder cannot be made"));
}

QString InstallWriter::path(const QString& name) const
{
    return QDir(m_folder).filePath(name);
}

void InstallWriter::writeFile(const QString& name, const QByteArray& bytes)
{
    QSaveFile file(path(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        refuseWrite(file.fileName(), file.errorString());
    m_written.insert(name);
}

void InstallWriter::writePicture(const QString& name, const QImage& image)
{
    QSaveFile file(path(name));
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "BMP") || !file.commit())
        refuseWrite(file.fileName(), file.errorString());
    m_written.insert(name);
}

void InstallWriter::removeStalePictures()
{
    QDir store(path(storeFolder));
    for (const QString& file : store.entryList({QStringLiteral("*.bmp")}, QDir::Files)) {
        if (!m_written.contains(storeFolder + QLatin1Char('/') + file) && !store.remove(file))
            refuseWrite(store.filePath(file), QStringLiteral("the old picture cannot be removed"));
    }
}

} // namespace ionora::datagen
