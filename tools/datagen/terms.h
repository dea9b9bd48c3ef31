#pragma once

#include <QStringList>

namespace ionora::datagen {

// The lines of the terms of use, as the gate shows them. The program reads license.txt
// as Latin-1, so a character outside it is refused with a SourceError naming the line.
// Line ends may be LF, CR LF or CR; blank lines at the very end are dropped.
QStringList readTerms(const QString& text, const QString& fileName);

} // namespace ionora::datagen
