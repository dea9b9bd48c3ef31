#include "cataloguetexts.h"

#include "platform/datafile.h"
#include "platform/runtimeerror.h"

#include <QByteArrayView>
#include <QDir>
#include <algorithm>

namespace ionora {

namespace {

// The fields of one line of a tab-separated twin, without its line end.
QList<QByteArrayView> fields(QByteArrayView line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    QList<QByteArrayView> cells;
    qsizetype from = 0;
    for (qsizetype tab = line.indexOf('\t'); tab >= 0; tab = line.indexOf('\t', from)) {
        cells.append(line.sliced(from, tab - from));
        from = tab + 1;
    }
    cells.append(line.sliced(from));
    return cells;
}

// Calls take(row) for each line of the twin after its header, with the named columns
// in the order asked for. Nothing happens when the file cannot be read or its header
// lacks a column; a line cut short, or without its first column, is passed over.
template <typename Take>
void readColumns(const QString& path, const QList<QByteArrayView>& wanted, Take take)
{
    // Read as every data file is (any letter case, never a pipe that would wait), but
    // a twin that cannot be read only leaves the plain texts.
    QByteArray bytes;
    try {
        bytes = readDataFile(path).bytes;
    } catch (const RuntimeError&) {
        return;
    }
    const QByteArrayView text(bytes);
    qsizetype lineStart = 0;
    const auto nextLine = [&text, &lineStart]() {
        qsizetype end = text.indexOf('\n', lineStart);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = text.sliced(lineStart, end - lineStart);
        lineStart = end + 1;
        return line;
    };

    const QList<QByteArrayView> header = fields(nextLine());
    QList<qsizetype> at;
    for (QByteArrayView name : wanted) {
        const qsizetype column = header.indexOf(name);
        if (column < 0)
            return;
        at.append(column);
    }
    const qsizetype needed = *std::max_element(at.cbegin(), at.cend()) + 1;
    QStringList row(at.size());
    while (lineStart < text.size()) {
        const QList<QByteArrayView> cells = fields(nextLine());
        if (cells.size() < needed || cells[at[0]].isEmpty())
            continue;
        for (qsizetype i = 0; i < at.size(); ++i)
            row[i] = QString::fromUtf8(cells[at[i]]);
        take(row);
    }
}

} // namespace

void CatalogueTexts::loadIons(const QString& installFolder)
{
    m_ionsPath = QDir(installFolder).filePath(QStringLiteral("ions.tsv"));
    m_ionsRead = false;
    m_ions.clear();
}

void CatalogueTexts::loadCompounds(const QString& installFolder)
{
    m_compoundsPath = QDir(installFolder).filePath(QStringLiteral("catalogue.tsv"));
    m_compoundsRead = false;
    m_compounds.clear();
}

// The first line for a code counts, as the first product record for a key does.
void CatalogueTexts::readIons() const
{
    m_ionsRead = true;
    readColumns(m_ionsPath, {"code", "formula", "uncharged", "name"},
                [this](const QStringList& row) {
                    if (!m_ions.contains(row[0]))
                        m_ions.insert(row[0], {row[1], row[2], row[3]});
                });
}

void CatalogueTexts::readCompounds() const
{
    m_compoundsRead = true;
    readColumns(m_compoundsPath, {"key", "formula"}, [this](const QStringList& row) {
        if (!m_compounds.contains(row[0]))
            m_compounds.insert(row[0], row[1]);
    });
}

QString CatalogueTexts::ion(const QString& kind, const QString& code, Form form) const
{
    if (!m_ionsRead)
        readIons();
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
    if (!m_compoundsRead)
        readCompounds();
    const QString formula = m_compounds.value(key);
    return formula.isEmpty() ? QStringLiteral("compound ") + key : formula;
}

} // namespace ionora
