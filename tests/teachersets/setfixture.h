#pragma once

#include "catalogue/catalogue.h"
#include "progress/compoundtable.h"
#include "progress/teacherset.h"

#include <QByteArray>
#include <QString>

namespace ionora::test {

// The generated catalogue's compounds, read once for a suite.
const progress::CompoundTable& generatedTable();

// A set of iron(II), iron(III) and copper(II) with chloride, sulfate and hydroxide,
// and lithium hydroxide by its key: ten compounds.
progress::TeacherSet weekSet();

// The bytes of a set file as another Ionora could have written them: the format's own
// fields, then those given as JSON text ("\"cations\": [], \"count\": 5"), by default
// iron(II) chloride's ions alone.
QByteArray setJson(const QString& fields = {});

// Writes the bytes as the whole file; false when it cannot.
bool writeFile(const QString& path, const QByteArray& bytes);

} // namespace ionora::test
