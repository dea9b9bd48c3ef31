#pragma once

#include <QString>

namespace ionora::datagen {

// Reads the sources in dataFolder (ions.csv, elements.csv, license.txt and registry.reg)
// and writes the whole of the installation data into installFolder. Every source is
// checked and every picture drawn before the first file is written, so a refused source
// leaves the folder as it was. Failures throw a SourceError.
void generate(const QString& dataFolder, const QString& installFolder);

// Whether the install folder's agree.dat (or the file its link leads to) says the terms
// were accepted, read as the program reads it: a first field of "yes". A folder made
// again keeps that acceptance.
bool acceptedIn(const QString& installFolder);

} // namespace ionora::datagen
