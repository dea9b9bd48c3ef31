#pragma once

#include "ion.h"
#include "ionsource.h"
#include "richtext.h"

#include <QList>

namespace ionora::datagen {

// One product record: the compound of a cation and an anion or radical.
struct Product {
    QString key; // the cation's code followed by the anion's code
    Ion cation;
    Ion anion;
    QString name;
    RichText formula;
};

// The product records in record order: every builder cation with the anions, then
// every builder cation with the radicals, then every self-test-only cation with the
// anions and the Group D radicals. Throws a SourceError, naming the rows, when two
// pairs would share a key, when a key would equal an ion's code (the two would share
// one picture name), or when the records would not fit the program's table.
// ions is a table as readIons gives it: at least the builder positions, in order.
QList<Product> buildProducts(const IonTable& ions, const QString& fileName);

} // namespace ionora::datagen
