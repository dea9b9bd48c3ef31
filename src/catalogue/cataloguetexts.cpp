#include "cataloguetexts.h"

#include "platform/datafile.h"
#include "platform/runtimeerror.h"

#include <QByteArrayView>
#include <QDir>
#include <algorithm>
#include <optional>

namespace ionora {

namespace {

// The most bytes a text twin may take. The generated ones take a few kilobytes; a twin
// larger than this is not one, and reading it would only keep the window waiting.
constexpr qint64 TwinBytes = 4 * 1024 * 1024;

// Calls next(field) for each field of one line of a tab-separated twin, without its
// line end, for as long as it returns true.
template <typename Next> void eachField(QByteArrayView line, Next next)
{
    if (line.endsWith('\r'))
        line.chop(1);
    for (qsizetype from = 0; from <= line.size();) {
        qsizetype tab = line.indexOf('\t', from);
        if (tab < 0)
            tab = line.size();
        if (!next(line.sliced(from, tab - from)))
            return;
        from = tab + 1;
    }
}

// The first count fields of a line, fewer when it has fewer: a line of a million tabs
// is not split beyond the columns asked for.
QList<QByteArrayView> fields(QByteArrayView line, qsizetype count)
{
    QList<QByteArrayView> cells;
    eachField(line, [&](QByteArrayView cell) {
        cells.append(cell);
        return cells.size() < count;
    });
    return cells;
}

// The column of each wanted name in the header line (its first column where a name
// stands twice); nothing when a name is missing.
std::optional<QList<qsizetype>> columnsOf(QByteArrayView header,
                                          const QList<QByteArrayView>& wanted)
{
    QList<qsizetype> at(wanted.size(), -1);
    qsizetype column = 0;
    eachField(header, [&](QByteArrayView name) {
        const qsizetype found = wanted.indexOf(name);
        if (found >= 0 && at[found] < 0)
            at[found] = column;
        ++column;
        return true;
    });
    if (at.contains(-1))
        return std::nullopt;
    return at;
}

// Calls take(row) for each line of the twin after its header, with the named columns
// in the order asked for. Nothing happens when the file cannot be read or its header
// lacks a column; a line cut short, or without its first column, is passed over.
template <typename Take>
void readColumns(const QString& path, const QList<QByteArrayView>& wanted, Take take)
{
    // Read as every data file is (any letter case, never a pipe that would wait), but
    // a twin that cannot be read, or is too large to be one, only leaves the plain texts.
    QByteArray bytes;
    try {
        bytes = readDataFile(path, TwinBytes).bytes;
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

    const std::optional<QList<qsizetype>> at = columnsOf(nextLine(), wanted);
    if (!at)
        return;
    // The columns may stand in any order: a row needs every column up to the last.
    const qsizetype needed = *std::max_element(at->cbegin(), at->cend()) + 1;
    QStringList row(at->size());
    while (lineStart < text.size()) {
        const QList<QByteArrayView> cells = fields(nextLine(), needed);
        if (cells.size() < needed || cells[at->at(0)].isEmpty())
            continue;
        for (qsizetype i = 0; i < at->size(); ++i)
            row[i] = QString::fromUtf8(cells[at->at(i)]);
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
