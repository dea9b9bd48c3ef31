#include "twincolumns.h"

#include "platform/datafile.h"
#include "platform/runtimeerror.h"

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

} // namespace

void readTwinColumns(const QString& path, const QList<QByteArrayView>& wanted,
                     const std::function<void(const QStringList& row)>& take)
{
    if (wanted.isEmpty())
        return;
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

} // namespace ionora
