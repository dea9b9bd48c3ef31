#pragma once

#include <QString>
#include <QStringList>

namespace ionora {

// The names of a folder's entries, "." and ".." left out, as the system names them (see
// localpath.h). When the folder cannot be listed, problem says why and none are given.
QStringList folderEntries(const QString& folder, QString* problem);

} // namespace ionora
