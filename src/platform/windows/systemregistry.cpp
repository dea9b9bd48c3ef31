#include "platform/systemregistry.h"

#include <QList>
#include <windows.h>

namespace ionora {

namespace {

// The system's registry, read through RegOpenKeyExW, RegQueryValueExW and RegCloseKey.
// A value's text comes as the wide-character call gives it, UTF-16, and is handed on
// as the bytes of the program's own code page, with its NUL, as the narrow call would.
class WindowsRegistry : public RegistryBackend {
public:
    ~WindowsRegistry() override
    {
        for (HKEY key : std::as_const(m_open)) {
            if (key)
                RegCloseKey(key);
        }
    }

    std::optional<Key> openKey(quint32 root, const QString& path) override
    {
        HKEY key = nullptr;
        const std::wstring name = path.toStdWString();
        if (RegOpenKeyExW(reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(root)), name.c_str(), 0,
                          KEY_READ, &key) != ERROR_SUCCESS)
            return std::nullopt;
        m_open.append(key);
        return Key(m_open.size() - 1);
    }

    QueryStatus queryValue(Key key, const QString& name, qsizetype bufferSize,
                           Value& value) override
    {
        if (key < 0 || key >= m_open.size() || !m_open.at(key))
            return QueryStatus::NotFound;
        const std::wstring valueName = name.toStdWString();
        DWORD type = REG_NONE;
        // Room for the text in UTF-16, which takes up to twice the narrow call's bytes.
        QByteArray data(bufferSize * 2, '\0');
        DWORD size = DWORD(data.size());
        const LONG status = RegQueryValueExW(m_open.at(key), valueName.c_str(), nullptr, &type,
                                             reinterpret_cast<BYTE*>(data.data()), &size);
        if (status == ERROR_FILE_NOT_FOUND)
            return QueryStatus::NotFound;
        if (status == ERROR_MORE_DATA)
            return QueryStatus::MoreData;
        if (status != ERROR_SUCCESS)
            return QueryStatus::NotFound;
        data.truncate(size);
        value.type = type;
        if (type == REG_SZ || type == REG_EXPAND_SZ) {
            const QString text = QString::fromWCharArray(
                reinterpret_cast<const wchar_t*>(data.constData()), data.size() / 2);
            data = text.toLocal8Bit();
            // A value stored without its NUL stays without one, as the system gives it.
        }
        if (data.size() > bufferSize)
            return QueryStatus::MoreData;
        value.data = data;
        return QueryStatus::Success;
    }

    void closeKey(Key key) override
    {
        if (key >= 0 && key < m_open.size() && m_open.at(key)) {
            RegCloseKey(m_open.at(key));
            m_open[key] = nullptr;
        }
    }

private:
    QList<HKEY> m_open;
};

} // namespace

std::unique_ptr<RegistryBackend> systemRegistry(const QString&)
{
    return std::make_unique<WindowsRegistry>();
}

} // namespace ionora
