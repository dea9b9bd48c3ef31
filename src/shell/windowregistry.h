#pragma once

#include <QHash>
#include <QString>
#include <functional>

namespace ionora {

class ChildForm;
class Shell;

// How the main window creates each child window by name.
class WindowRegistry {
public:
    using Factory = std::function<ChildForm*(Shell&)>;

    void add(const QString& name, Factory factory) { m_factories.insert(name, std::move(factory)); }
    const Factory* find(const QString& name) const
    {
        auto it = m_factories.constFind(name);
        return it == m_factories.constEnd() ? nullptr : &it.value();
    }

private:
    QHash<QString, Factory> m_factories;
};

} // namespace ionora
