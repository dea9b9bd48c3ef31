/*
 * Turns Windows error codes into sentences and Qt paths into wide strings for Windows calls.
 */
#include "windowserror.h"

#include <QDir>
#include <windows.h>

namespace ionora {

QString windowsErrorText(unsigned long code)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // A code without a system message, say 99999, gives "Windows error 99999".
    QString sentence = length ? QString::fromWCharArray(text, length).trimmed()
                              : QStringLiteral("Windows error %1").arg(code);
    // The system allocated this text itself, so LocalFree must release it.
    if (text)
        LocalFree(text);
    return sentence;
}

std::wstring windowsPath(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

} // namespace ionora
