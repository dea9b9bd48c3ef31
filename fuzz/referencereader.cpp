/*
 * Moves one cursor forward through a byte buffer, shared by field() and line(), so the two kinds
 * of read can be mixed freely. A successful read also consumes the separator that ended it,
 * leaving the next read at fresh text. field() remembers whether that separator was a comma, which
 * atEnd() and the next field() depend on.
 */
#include "referencereader.h"

#include <utility>

namespace ionora::fuzz {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}
bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

ReferenceReader::ReferenceReader(std::string bytes)
    : m_bytes(std::move(bytes))
{
    for (std::size_t i = 0; i < m_bytes.size(); ++i) {
        if (!isBlank(m_bytes[i]) && !isLineEnd(m_bytes[i]))
            m_contentEnd = i + 1;
    }
}

bool ReferenceReader::atEnd() const
{
    // After reading "a" from "a," the cursor is at the end, yet this stays false until the empty
    // field behind the comma is read.
    return !m_afterComma && m_pos >= m_contentEnd;
}

void ReferenceReader::takeLineEnd()
{
    const char first = m_bytes[m_pos];
    ++m_pos;
    // CR LF goes as a pair, or the LF would be read as an extra empty line.
    if (first == '\r' && m_pos < m_bytes.size() && m_bytes[m_pos] == '\n')
        ++m_pos;
}

ReferenceReader::Result ReferenceReader::field()
{
    Result result;
    // Blanks or line ends still unread do not count as past the end: the read succeeds with empty
    // text.
    if (atEndOfFile() && !m_afterComma) {
        result.outcome = Outcome::PastEnd;
        return result;
    }
    m_afterComma = false;
    while (m_pos < m_bytes.size() && isBlank(m_bytes[m_pos]))
        ++m_pos;

    if (m_pos < m_bytes.size() && m_bytes[m_pos] == '"') {
        ++m_pos;
        for (;;) {
            if (m_pos == m_bytes.size()) {
                result.outcome = Outcome::UnterminatedQuote;
                return result;
            }
            const char c = m_bytes[m_pos++];
            if (c == '"')
                break;
            result.text += c;
        }
        while (m_pos < m_bytes.size() && m_bytes[m_pos] != ',' && !isLineEnd(m_bytes[m_pos]))
            ++m_pos;
    } else {
        while (m_pos < m_bytes.size() && m_bytes[m_pos] != ',' && !isLineEnd(m_bytes[m_pos]))
            result.text += m_bytes[m_pos++];
        while (!result.text.empty() && isBlank(result.text.back()))
            result.text.pop_back();
    }

    if (m_pos < m_bytes.size()) {
        if (m_bytes[m_pos] == ',') {
            ++m_pos;
            m_afterComma = true;
        } else {
            takeLineEnd();
        }
    }
    return result;
}

ReferenceReader::Result ReferenceReader::line()
{
    Result result;
    // A pending comma does not help here: where field() would still give an empty field, line()
    // fails.
    if (atEndOfFile()) {
        result.outcome = Outcome::PastEnd;
        return result;
    }
    m_afterComma = false;
    while (m_pos < m_bytes.size() && !isLineEnd(m_bytes[m_pos]))
        result.text += m_bytes[m_pos++];
    if (m_pos < m_bytes.size())
        takeLineEnd();
    return result;
}

} // namespace ionora::fuzz
