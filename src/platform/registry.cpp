#include "registry.h"

#include "runtimeerror.h"

namespace ionora {

namespace {

// Closes the opened key however the lookup ends.
class OpenedKey {
public:
    OpenedKey(RegistryBackend& registry, RegistryBackend::Key key)
        : m_registry(registry)
        , m_key(key)
    {
    }
    ~OpenedKey() { m_registry.closeKey(m_key); }
    OpenedKey(const OpenedKey&) = delete;
    OpenedKey& operator=(const OpenedKey&) = delete;

private:
    RegistryBackend& m_registry;
    RegistryBackend::Key m_key;
};

QString valuePlace(const QString& keyName, const QString& valueName)
{
    return keyName + QStringLiteral(" \"") + valueName + QLatin1Char('"');
}

// A number value read through its text: the characters from the last to the first,
// each character code in hexadecimal without leading zeros, read as one hexadecimal
// number. The bytes 01 00 00 00 give "1", 0a 00 00 00 give "10".
QString numberText(const QByteArray& text, const QString& place)
{
    QString digits;
    for (auto it = text.crbegin(); it != text.crend(); ++it)
        digits += QString::number(static_cast<uchar>(*it), 16);
    if (digits.isEmpty())
        return QStringLiteral("0");
    bool ok = false;
    const qulonglong number = digits.toULongLong(&ok, 16);
    if (!ok || number > 0xFFFFFFFFull)
        throw RuntimeError(QStringLiteral("Overflow"), place, QStringLiteral("&h") + digits);
    return QString::number(number);
}

} // namespace

bool GetKeyValue(RegistryBackend& registry, quint32 KeyRoot, const QString& KeyName,
                 const QString& SubKeyRef, QString& KeyVal)
{
    const std::optional<RegistryBackend::Key> key = registry.openKey(KeyRoot, KeyName);
    if (!key) {
        KeyVal.clear();
        return false;
    }
    const OpenedKey opened(registry, *key);

    RegistryBackend::Value value;
    if (registry.queryValue(*key, SubKeyRef, KeyValueBufferSize, value) !=
        RegistryBackend::QueryStatus::Success) {
        KeyVal.clear();
        return false;
    }

    const qsizetype nul = value.data.indexOf('\0');
    if (nul < 0)
        throw RuntimeError(QStringLiteral("Value not terminated"), valuePlace(KeyName, SubKeyRef));
    const QByteArray text = value.data.left(nul);

    if (value.type == REG_SZ)
        KeyVal = QString::fromLocal8Bit(text);
    else if (value.type == REG_DWORD)
        KeyVal = numberText(text, valuePlace(KeyName, SubKeyRef));
    return true;
}

} // namespace ionora
