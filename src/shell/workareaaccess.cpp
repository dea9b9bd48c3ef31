/*
 * Gives marked QMdiArea widgets a plain client-role accessible interface, through a factory that
 * Qt asks for each object and that recognises them by a dynamic property.
 */
#include "workareaaccess.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMdiArea>

namespace ionora {

namespace {

const char workAreaProperty[] = "ionoraWorkArea";

QAccessibleInterface* workAreaAccessible(const QString&, QObject* object)
{
    auto* area = qobject_cast<QMdiArea*>(object);
    if (area && area->property(workAreaProperty).toBool())
        return new QAccessibleWidget(area, QAccessible::Client);
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

} // namespace

void describeWorkArea(QMdiArea* area)
{
    static const bool installed = [] {
        QAccessible::installFactory(&workAreaAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    area->setProperty(workAreaProperty, true);
}

} // namespace ionora
