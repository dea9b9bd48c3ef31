#pragma once

#include <QByteArrayView>
#include <QString>

namespace ionora {

// 8-bit text of the original platform, the Windows-1252 code page: Latin-1 except for
// 0x80 to 0x9F, where it has the euro sign, dashes, curly quotes and a few letters.
// The five bytes it leaves undefined keep their Latin-1 meaning.
QString fromWindows1252(QByteArrayView bytes);

} // namespace ionora
