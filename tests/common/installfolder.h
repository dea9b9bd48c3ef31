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

    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;
    void remove(const QString& name) const;

    // The generated installation data in the build tree.
    static QString generatedFolder();

private:
    QTemporaryDir m_dir;
};

} // namespace ionora::test
