#pragma once

#include <QString>

namespace ionora {

// Starts the program at path in a process of its own and returns at once; the
// program is neither waited for nor tracked. A program that cannot be started is
// a run-time failure. The path is taken whole, never split into arguments.
void startProgram(const QString& path);

// True when a file (or folder) of that name exists.
bool fileExists(const QString& path);

} // namespace ionora
