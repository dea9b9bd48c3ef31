#pragma once

#include <QIcon>
#include <QString>

namespace ionora {

// The program's icon: the one its desktop entry names, "ionora" from the icon
// theme, where the install put it; else the small logo in the install folder.
QIcon programIcon(const QString& installFolder);

// Gives every window of the program that icon: the main window and its entry in
// the task bar, and each child, whose icon a maximized child shows in the menu bar.
void setUpProgramIcon(const QString& installFolder);

} // namespace ionora
