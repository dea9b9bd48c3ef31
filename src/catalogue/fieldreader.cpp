/*
 * Walks a data file held whole in memory with one cursor, handing out fields or whole lines as
 * text decoded from Windows-1252. Reading a field consumes the comma or line end after it, so the
 * cursor then stands at the start of the next field. A comma also sets a flag that one more field
 * is due, which lets an empty last field be read even when no bytes remain. The line number kept
 * along the way serves the error messages.
 */
#include "fieldreader.h"

#include "filelimits.h"
#include "platform/codepage.h"
#include "platform/datafile.h"
#include "platform/runtimeerror.h"

namespace ionora {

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

FieldReader::FieldReader(const QString& path)
{
    DataFile file = readDataFile(path, fieldFileLimit(path));
    *this = FieldReader(std::move(file.path), std::move(file.bytes));
}

FieldReader::FieldReader(QString path, QByteArray bytes)
    : m_path(std::move(path))
    , m_data(std::move(bytes))
{
    // Found once, so that the end test before each record costs nothing however many
    // blank lines follow.
    m_contentEnd = m_data.size();
    // Trailing blanks and line ends are left out, but a trailing comma is not: for "a,b\r\n \r\n"
    // the content ends at 3, just past the b.
    while (m_contentEnd > 0 &&
           (isBlank(m_data.at(m_contentEnd - 1)) || isLineEnd(m_data.at(m_contentEnd - 1))))
        --m_contentEnd;
}

bool FieldReader::atEnd() const
{
    return !m_fieldFollows && m_pos >= m_contentEnd;
}

bool FieldReader::atLineEnd() const
{
    return m_pos < m_data.size() && isLineEnd(m_data.at(m_pos));
}

// The cursor must stand on a CR or LF, as there is no bounds check here. CR LF is stepped over as
// one end, so it counts as one line.
void FieldReader::skipLineEnd()
{
    if (m_data.at(m_pos) == '\r' && m_pos + 1 < m_data.size() && m_data.at(m_pos + 1) == '\n')
        ++m_pos;
    ++m_pos;
    ++m_line;
}

void FieldReader::skipBlanks()
{
    while (m_pos < m_data.size() && isBlank(m_data.at(m_pos)))
        ++m_pos;
}

QString FieldReader::readField()
{
    if (atEndOfFile() && !m_fieldFollows)
        throw RuntimeError(QStringLiteral("Input past end of file"), m_path,
                           QStringLiteral("line %1").arg(m_line));

    skipBlanks();
    qsizetype start = m_pos;
    qsizetype end = m_pos;
    if (m_pos < m_data.size() && m_data.at(m_pos) == '"') {
        const qsizetype close = m_data.indexOf('"', m_pos + 1);
        if (close < 0)
            throw RuntimeError(QStringLiteral("Bad record"), m_path,
                               QStringLiteral("line %1: unterminated quote").arg(m_line));
        start = m_pos + 1;
        end = close;
        // A quoted field may span lines, so its line ends are counted here. CR LF counts once, at
        // its LF; a CR counts by itself only when no LF follows within the quotes.
        for (qsizetype i = start; i < end; ++i) {
            if (m_data.at(i) == '\n' ||
                (m_data.at(i) == '\r' && (i + 1 == end || m_data.at(i + 1) != '\n')))
                ++m_line;
        }
        m_pos = close + 1;
        // Whatever stands between the closing quote and the separator is not part
        // of the field.
        while (m_pos < m_data.size() && m_data.at(m_pos) != ',' && !isLineEnd(m_data.at(m_pos)))
            ++m_pos;
    } else {
        while (m_pos < m_data.size() && m_data.at(m_pos) != ',' && !isLineEnd(m_data.at(m_pos)))
            ++m_pos;
        end = m_pos;
        // Only blanks at the end go, so "  a b ," gives "a b". Blanks inside quotes are kept.
        while (end > start && isBlank(m_data.at(end - 1)))
            --end;
    }

    // Cleared only now, since the end-of-file test above needs the value left by the previous
    // field.
    m_fieldFollows = false;
    if (m_pos < m_data.size()) {
        if (m_data.at(m_pos) == ',') {
            ++m_pos;
            m_fieldFollows = true;
        } else {
            skipLineEnd();
        }
    }
    return fromWindows1252(QByteArrayView(m_data).sliced(start, end - start));
}

QString FieldReader::readLine()
{
    if (atEndOfFile())
        throw RuntimeError(QStringLiteral("Input past end of file"), m_path,
                           QStringLiteral("line %1").arg(m_line));
    const qsizetype start = m_pos;
    while (m_pos < m_data.size() && !isLineEnd(m_data.at(m_pos)))
        ++m_pos;
    const qsizetype end = m_pos;
    // The rest of the line is taken whole, commas included, so no field is still due from it.
    m_fieldFollows = false;
    if (atLineEnd())
        skipLineEnd();
    return fromWindows1252(QByteArrayView(m_data).sliced(start, end - start));
}

} // namespace ionora
