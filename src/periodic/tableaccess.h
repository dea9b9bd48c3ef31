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

// Installs periodicTableAccessible as the toolkit's factory of interfaces, once; before
// the first cell is made, since the toolkit keeps the first interface it makes for an
// object.
void installTableAccessibility();

} // namespace ionora
