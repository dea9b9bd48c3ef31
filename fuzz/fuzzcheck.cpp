#include "fuzzcheck.h"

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
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

} // namespace ionora::fuzz
