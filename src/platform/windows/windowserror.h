#pragma once

#include <QString>
#include <string>

namespace ionora {

// The system's own sentence for a Windows error code (GetLastError's), without the
// line break it ends with.
QString windowsErrorText(unsigned long code);

// The path as Windows takes it: backslashes, UTF-16, NUL-terminated.
std::wstring windowsPath(const QString& path);

} // namespace ionora
