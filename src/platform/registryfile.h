#pragma once

#include "registry.h"

#include <QHash>
#include <QList>

namespace ionora {

// The registry as the administrator wrote it down: a file in the registry editor's
// export form, read once and never written.
//
//     Windows Registry Editor Version 5.00
//
//     [HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO]
//     "PATH"="/usr/bin/hardinfo"
//
// Values are "text" (with \\ and \" escapes), dword:0000000a, hex:00,ff (binary) or
// hex(N):.. (bytes of type N, continued over lines ending in a backslash); @ names
// a key's default value and ; starts a comment. Key and value names compare without
// regard to case. A file without the header, or one that cannot be read, is an
// empty registry; a line that cannot be read is left out.
class RegistryFile : public RegistryBackend {
public:
    // The few lines an administrator writes take a few hundred bytes; a file of more
    // than a megabyte is no such file, and reading it would keep the About box waiting.
    static constexpr qint64 SizeLimit = 1024 * 1024;

    // The file's contents. A missing file, one that is not a regular file and one of
    // more than SizeLimit bytes give an empty registry.
    static RegistryFile load(const QString& path);
    // The contents of a registry file: UTF-16 with its byte-order mark as the
    // registry editor exports them, UTF-8 as written in any editor here, or an older
    // REGEDIT4 export in the Windows-1252 code page.
    static RegistryFile parse(const QByteArray& bytes);

    std::optional<Key> openKey(quint32 root, const QString& path) override;
    QueryStatus queryValue(Key key, const QString& name, qsizetype bufferSize,
                           Value& value) override;
    void closeKey(Key key) override;

    // The keys the file defines, with their ancestors ("HKEY_LOCAL_MACHINE\SOFTWARE").
    QStringList keyNames() const;
    // The lines left out, counted from 1.
    const QList<int>& skippedLines() const { return m_skippedLines; }

private:
    // One key of the tree: its own name below its parent, as first written. A key's
    // full name is never stored, so a key thousands of levels deep costs no more than
    // its line.
    struct KeyData {
        QString name;
        QString foldedName;
        Key parent;
        Key sameSlot; // the key met before this one in its slot of m_children
        QHash<QString, Value> values; // by case-folded value name
    };

    static constexpr int NoKey = -1;

    // The slot of m_children for a key by its parent and its case-folded name.
    static quint64 slotOf(Key parent, const QString& foldedName);
    // The child of parent (NoKey for a root) named name, whatever its letter case.
    std::optional<Key> child(Key parent, const QString& name) const;
    // The key of the full name (every part of it a name), created with its ancestors
    // when new.
    Key keyFor(QStringView fullName);
    // Reads one line (hex continuations joined); false when it cannot be read.
    bool readLine(const QString& line, Key& current);

    QList<KeyData> m_keys;
    // The last key made in each slot (slotOf); the others of the slot follow sameSlot.
    // Looking a key up compares numbers, and a name only where the numbers match.
    QHash<quint64, Key> m_children;
    QList<int> m_skippedLines;
};

} // namespace ionora
