#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace ionora {

// What assistive tools are told of the periodic table window: its element cells are the
// cells of a table of 9 rows (periods 1 to 7, the lanthanoids, the actinoids) and 18
// columns (the groups), so that a screen reader can say where a cell stands; each cell
// gives its period and group as its description. The window's other controls keep
// what the toolkit tells of them.
QAccessibleInterface* periodicTableAccessible(const QString& className, QObject* object);

// Whether the interface is one of those above. The toolkit keeps the first interface it
// made for an object, and it makes one for the window as soon as the window is created,
// before the window is known as the periodic table; the window drops such an early one.
bool isOwnAccessible(QAccessibleInterface* iface);

} // namespace ionora
