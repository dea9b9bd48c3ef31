#pragma once

#include <QByteArray>
#include <QImage>
#include <QSet>
#include <QString>

namespace ionora::datagen {

// Writes files into an install folder. Each file is replaced whole or not at all, and
// a failure throws a SourceError naming the file.
class InstallWriter {
public:
    explicit InstallWriter(QString folder);

    void writeFile(const QString& name, const QByteArray& bytes);
    void writePicture(const QString& name, const QImage& image);

    // Removes the pictures in the Store and Pictures folders that this run did not
    // write, such as those of an ion or element taken out of the sources.
    void removeStalePictures();

private:
    QString path(const QString& name) const;

    QString m_folder;
    QSet<QString> m_written;
};

} // namespace ionora::datagen
