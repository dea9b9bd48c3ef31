#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace ionora::test {

// A throw-away install folder: empty, or a copy of the generated installation data,
// with helpers to write, break or remove single files.
class InstallFolder {
public:
    enum class Content { Empty, Generated };

    explicit InstallFolder(Content content = Content::Generated);

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const;

    // Replaces the file (never writes through to the generated data).
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;
    void remove(const QString& name) const;

    // The generated installation data in the build tree.
    static QString generatedFolder();

private:
    // The picture folders (Store, Pictures) start as links to the generated ones;
    // before a picture is written or removed its folder becomes this install folder's
    // own.
    void ownPictureFolder(const QString& name) const;

    QTemporaryDir m_dir;
};

} // namespace ionora::test
