#include "fieldreader.h"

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

// The data files are the original platform's 8-bit text, Windows-1252: Latin-1 except
// for 0x80 to 0x9F, where it has the euro sign, dashes, curly quotes and a few letters.
// The five bytes it leaves undefined keep their Latin-1 meaning.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeText(const char* bytes, qsizetype size)
{
    QString text(size, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out[i] = byte >= 0x80 && byte <= 0x9F ? QChar(windows1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

} // namespace

FieldReader::FieldReader(const QString& path)
{
    DataFile file = readDataFile(path);
    m_path = std::move(file.path);
    m_data = std::move(file.bytes);
    // Found once, so that the end test before each record costs nothing however many
    // blank lines follow.
    m_contentEnd = m_data.size();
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
        for (qsizetype i = start; i < end; ++i) {
            if (m_data.at(i) == '\n' || (m_data.at(i) == '\r' && (i + 1 == end || m_data.at(i + 1) != '\n')))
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
        while (end > start && isBlank(m_data.at(end - 1)))
            --end;
    }

    m_fieldFollows = false;
    if (m_pos < m_data.size()) {
        if (m_data.at(m_pos) == ',') {
            ++m_pos;
            m_fieldFollows = true;
        } else {
            skipLineEnd();
        }
    }
    return decodeText(m_data.constData() + start, end - start);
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
    m_fieldFollows = false;
    if (atLineEnd())
        skipLineEnd();
    return decodeText(m_data.constData() + start, end - start);
}

} // namespace ionora
