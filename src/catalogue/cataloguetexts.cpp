#include "cataloguetexts.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace ionora {

namespace {

// The rows of a tab-separated twin, each cut down to the named columns in the order
// asked for; nothing when the file cannot be read or its header lacks a column.
QList<QStringList> readColumns(const QString& path, const QStringList& wanted)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return {};
    const auto cells = [](QString line) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        return line.split(QLatin1Char('\t'));
    };
    const QStringList header = cells(lines.first());
    QList<qsizetype> at;
    for (const QString& name : wanted) {
        const qsizetype column = header.indexOf(name);
        if (column < 0)
            return {};
        at.append(column);
    }
    QList<QStringList> rows;
    rows.reserve(lines.size() - 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList line = cells(lines[i]);
        QStringList row;
        for (qsizetype column : at) {
            if (column >= line.size())
                break;
            row.append(line[column]);
        }
        // A line cut short names nothing.
        if (row.size() == at.size() && !row.first().isEmpty())
            rows.append(row);
    }
    return rows;
}

} // namespace

void CatalogueTexts::loadIons(const QString& installFolder)
{
    m_ions.clear();
    const QList<QStringList> rows =
        readColumns(QDir(installFolder).filePath(QStringLiteral("ions.tsv")),
                    {QStringLiteral("code"), QStringLiteral("formula"),
                     QStringLiteral("uncharged"), QStringLiteral("name")});
    for (const QStringList& row : rows) {
        // The first line for a code counts, as the first product record does.
        if (!m_ions.contains(row[0]))
            m_ions.insert(row[0], {row[1], row[2], row[3]});
    }
}

void CatalogueTexts::loadCompounds(const QString& installFolder)
{
    m_compounds.clear();
    const QList<QStringList> rows =
        readColumns(QDir(installFolder).filePath(QStringLiteral("catalogue.tsv")),
                    {QStringLiteral("key"), QStringLiteral("formula")});
    for (const QStringList& row : rows) {
        if (!m_compounds.contains(row[0]))
            m_compounds.insert(row[0], row[1]);
    }
}

QString CatalogueTexts::ion(const QString& kind, const QString& code, Form form) const
{
    const auto found = m_ions.constFind(code);
    if (found != m_ions.cend()) {
        const QString& formula = form == Form::Charged ? found->formula : found->uncharged;
        if (!found->name.isEmpty() && !formula.isEmpty())
            return found->name + QStringLiteral(" ion, ") + formula;
    }
    return kind + QLatin1Char(' ') + code;
}

QString CatalogueTexts::compound(const QString& key) const
{
    const QString formula = m_compounds.value(key);
    return formula.isEmpty() ? QStringLiteral("compound ") + key : formula;
}

} // namespace ionora
