#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace ionora {

// The registry's predefined roots, by their handle values.
inline constexpr quint32 HKEY_CLASSES_ROOT = 0x80000000;
inline constexpr quint32 HKEY_CURRENT_USER = 0x80000001;
inline constexpr quint32 HKEY_LOCAL_MACHINE = 0x80000002;
inline constexpr quint32 HKEY_USERS = 0x80000003;
inline constexpr quint32 HKEY_CURRENT_CONFIG = 0x80000005;

// The types a registry value is stored with.
inline constexpr quint32 REG_NONE = 0;
inline constexpr quint32 REG_SZ = 1;
inline constexpr quint32 REG_EXPAND_SZ = 2;
inline constexpr quint32 REG_BINARY = 3;
inline constexpr quint32 REG_DWORD = 4;

// Where registry values come from: open a key below a root, read one value of it
// into a buffer of a given size, close the key. Lookups only; the program never
// writes the registry.
class RegistryBackend {
public:
    using Key = int;

    enum class QueryStatus {
        Success,
        NotFound,
        MoreData, // the value does not fit the caller's buffer
    };

    struct Value {
        quint32 type = REG_NONE;
        QByteArray data; // the value's bytes exactly as stored, text with its NUL
    };

    virtual ~RegistryBackend() = default;

    virtual std::optional<Key> openKey(quint32 root, const QString& path) = 0;
    virtual QueryStatus queryValue(Key key, const QString& name, qsizetype bufferSize,
                                   Value& value) = 0;
    virtual void closeKey(Key key) = 0;
};

// Reads one value of the key KeyName below KeyRoot into KeyVal as text: a REG_SZ
// value as it stands, a REG_DWORD value as a decimal number, and any other type
// leaving KeyVal as it was passed in. False, with KeyVal emptied, when the key or
// the value is missing or the value holds more than a lookup's buffer. A value
// with no NUL in it, or a number too large, is a run-time failure.
bool GetKeyValue(RegistryBackend& registry, quint32 KeyRoot, const QString& KeyName,
                 const QString& SubKeyRef, QString& KeyVal);

inline constexpr qsizetype KeyValueBufferSize = 1024;

} // namespace ionora
