#pragma once

#include <QString>

namespace ionora {

// Names the program to the system whatever its executable is called, so that the
// user's data folder below is the program's own.
void nameApplication();

// The user's own data folder, $XDG_DATA_HOME/ionora (~/.local/share/ionora unless
// set to an absolute folder; a relative value is ignored): where a user keeps what a
// system-wide install folder cannot take. It need not exist yet. Where HOME is not set
// (or not absolute), the home folder is the system's record of the user's; a user with
// neither has no data folder: the result is then empty, never a relative folder.
QString userDataFolder();

// Where what an administrator sets for every user of an installed copy is kept (the
// acceptance for every user): the install folder itself here, whose files may lead
// elsewhere by links; on Windows %ProgramData%\Ionora where the installer made it,
// else the install folder.
QString sharedDataFolder(const QString& installFolder);

} // namespace ionora
