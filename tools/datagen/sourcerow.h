#pragma once

#include "sourceerror.h"

#include <QStringList>

namespace ionora::datagen {

// One row of a comma-separated source, for the messages that refuse it: each names
// the file and the row's line.
class SourceRow {
public:
    SourceRow(const QString& fileName, int line)
        : m_fileName(fileName)
        , m_line(line)
    {
    }

    [[noreturn]] void refuse(const QString& problem) const
    {
        throw SourceError(
            QStringLiteral("%1 line %2: %3").arg(m_fileName).arg(m_line).arg(problem));
    }

    int line() const { return m_line; }

    // Refuses a row without the fields that the header names.
    void expectFields(const QStringList& fields, const QString& header) const
    {
        const qsizetype count = header.count(QLatin1Char(',')) + 1;
        if (fields.size() != count)
            refuse(QStringLiteral("expected %1 fields (%2), found %3")
                       .arg(count)
                       .arg(header)
                       .arg(fields.size()));
    }

    // The row's fields, split at every comma, blanks around each dropped.
    static QStringList split(const QString& row)
    {
        QStringList fields = row.split(QLatin1Char(','));
        for (QString& field : fields)
            field = field.trimmed();
        return fields;
    }

private:
    const QString& m_fileName;
    int m_line;
};

// Hands each data row of a source to handle(line, fields): blank lines and '#'
// comments are skipped, and the first row must be the header. A source without the
// header is refused as having no header and no `what` (the rows it should list).
template <typename Handle>
void forEachDataRow(const QString& text, const QString& fileName, const QString& header,
                    const QString& what, Handle handle)
{
    bool headerSeen = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = SourceRow::split(line);
        if (!headerSeen) {
            if (fields.join(QLatin1Char(',')) != header)
                SourceRow(fileName, i + 1)
                    .refuse(QStringLiteral("the first row must be the header \"%1\"").arg(header));
            headerSeen = true;
            continue;
        }
        handle(i + 1, fields);
    }
    if (!headerSeen)
        throw SourceError(
            QStringLiteral("%1: no header row \"%2\" and no %3").arg(fileName, header, what));
}

} // namespace ionora::datagen
