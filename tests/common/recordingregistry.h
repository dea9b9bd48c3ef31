#pragma once

#include "platform/registry.h"

#include <QStringList>

namespace ionora::test {

// Passes every lookup on to another registry and notes it: the keys asked for (in
// the order asked, whether or not they exist) and how many opened keys are still
// open.
class RecordingRegistry : public RegistryBackend {
public:
    explicit RecordingRegistry(RegistryBackend& inner)
        : m_inner(inner)
    {
    }

    std::optional<Key> openKey(quint32 root, const QString& path) override
    {
        keysAsked.append(path);
        std::optional<Key> key = m_inner.openKey(root, path);
        if (key)
            ++openKeys;
        return key;
    }
    QueryStatus queryValue(Key key, const QString& name, qsizetype bufferSize,
                           Value& value) override
    {
        valuesAsked.append(name);
        return m_inner.queryValue(key, name, bufferSize, value);
    }
    void closeKey(Key key) override
    {
        --openKeys;
        m_inner.closeKey(key);
    }

    QStringList keysAsked;
    QStringList valuesAsked;
    int openKeys = 0;

private:
    RegistryBackend& m_inner;
};

} // namespace ionora::test
