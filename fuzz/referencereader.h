#pragma once

#include <cstddef>
#include <string>

namespace ionora::fuzz {

// The data-file reading rules written out a character at a time, with no attempt at
// speed, so that the program's reader can be checked against it on any input:
// fields end at a comma or a line end (CR, CR LF or LF); a field that starts with a
// double quote runs to the next double quote, line ends and commas included, and
// whatever follows the closing quote up to the separator is dropped; blanks (space,
// tab) around an unquoted field are dropped. The end of the file is reached when
// nothing but blanks and line ends is left, unless the last field ended at a comma:
// then one more (empty) field follows.
class ReferenceReader {
public:
    enum class Outcome { Read, PastEnd, UnterminatedQuote };
    struct Result {
        Outcome outcome = Outcome::Read;
        std::string text; // the field or line, as bytes
    };

    explicit ReferenceReader(std::string bytes);

    bool atEnd() const;
    bool atEndOfFile() const { return m_pos == m_bytes.size(); }
    Result field();
    Result line();

private:
    void takeLineEnd();

    std::string m_bytes;
    std::size_t m_pos = 0;
    std::size_t m_contentEnd = 0; // one past the last byte that is no blank or line end
    bool m_afterComma = false;
};

} // namespace ionora::fuzz
