#pragma once

#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <string>

namespace ionora::fuzz {

// A temporary install folder that a fuzz target rewrites for every input; it lives
// as long as the fuzzing process.
class ScratchFolder {
public:
    ScratchFolder();

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Writes the file, or removes it when there is no content.
    void put(const QString& name, const std::optional<std::string>& bytes) const;

private:
    QTemporaryDir m_dir;
};

} // namespace ionora::fuzz
