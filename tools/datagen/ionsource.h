#pragma once

#include "ion.h"

#include <QList>

namespace ionora::datagen {

// The ions of both code files, each list in position order from position 1.
struct IonTable {
    QList<Ion> cations;
    QList<Ion> anions;
};

// Reads the text of ions.csv: comment lines start with '#', blank lines are skipped,
// the first row is the header, and every other row is one ion. Every row is checked,
// and so is the layout the builder windows rely on; the first fault found throws a
// SourceError naming fileName and the row.
IonTable readIons(const QString& text, const QString& fileName);

// Refuses, naming fileName and the row, an ion whose formula holds a symbol that is not
// one of the elements' symbols.
void checkIonSymbols(const IonTable& ions, const QStringList& elementSymbols,
                     const QString& fileName);

} // namespace ionora::datagen
