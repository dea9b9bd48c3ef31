#pragma once

#include "element.h"

#include <QList>
#include <QStringList>

namespace ionora::datagen {

// The atomic numbers the periodic table has a cell for.
constexpr int ElementCount = 118;

// Reads the text of elements.csv: comment lines start with '#', blank lines are
// skipped, the first row is the header, and every other row is one element. Every row
// is checked, and every atomic number from 1 to 118 must appear exactly once; the
// first fault found throws a SourceError naming fileName and the row. The elements
// come back in atomic-number order.
QList<Element> readElements(const QString& text, const QString& fileName);

// The category as elements.csv writes it: "transition metal".
QString categoryName(ElementCategory category);

// The records of the periodic table's data files for the elements numbered first to
// last: cell number, name, picture stem (the symbol), weight as shown with the
// category, one record a line.
QStringList elementRecords(const QList<Element>& elements, int first, int last);

// The teachers' listing elements.tsv.
QByteArray elementListing(const QList<Element>& elements);

} // namespace ionora::datagen
