#pragma once

#include <QByteArray>
#include <QString>

namespace ionora::datagen {

// Reads names.csv, the words students type for ions beyond the ion list, checks every
// row, and returns its twin names.tsv for marking: each word with its kind, its formula
// as the program shows it ("ClO₄⁻") and what it means. A source error names the row.
QByteArray wordListing(const QString& text, const QString& fileName);

} // namespace ionora::datagen
