#include "fuzzcheck.h"

#include <QStringDecoder>
#include <cstdio>
#include <cstdlib>

namespace ionora::fuzz {

void require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

QString decoded(const std::string& bytes)
{
    // Qt's own converter (ICU) for the code page, rather than the reader's table.
    // ICU leaves the code page's five unassigned bytes as the control characters of
    // the same number, as the reader does.
    static QStringDecoder decoder("windows-1252", QStringDecoder::Flag::Stateless);
    require(decoder.isValid(), "the Windows-1252 converter is available");
    return decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

} // namespace ionora::fuzz
