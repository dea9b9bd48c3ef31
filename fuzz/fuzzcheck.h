#pragma once

#include <QString>
#include <string>

namespace ionora::fuzz {

// Ends the run with a report when an invariant does not hold; libFuzzer then keeps
// the input that broke it.
void require(bool holds, const char* what);

// A field or line of the reference reader as the program's text: the data files are
// 8-bit text in the Windows-1252 code page.
QString decoded(const std::string& bytes);

} // namespace ionora::fuzz
