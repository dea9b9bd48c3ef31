#include "twincolumns.h"

#include "filelimits.h"
#include "platform/datafile.h"
#include "platform/runtimeerror.h"

#include <algorithm>
#include <optional>

namespace ionora {

namespace {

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

} // namespace

void readTwinColumns(const QString& path, const QList<QByteArrayView>& wanted,
                     const std::function<void(const QStringList& row)>& take)
{
    if (wanted.isEmpty())
        return;
    // A twin that is too large to be one only leaves the plain texts, as an unreadable
    // one does.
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

} // namespace ionora
