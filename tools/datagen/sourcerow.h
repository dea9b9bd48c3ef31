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

} // namespace ionora::datagen
