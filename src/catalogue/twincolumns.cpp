#include "twincolumns.h"

#include "filelimits.h"
#include "platform/apptitle.h"
#include "platform/datafile.h"
#include "platform/runtimeerror.h"

#include <QMutex>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace ionora {

namespace {

// Calls next(field) for each field of one line of a tab-separated twin, without its
// line end, for as long as it returns true.
template <typename Next> void eachField(QByteArrayView line, Next next)
{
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

// The twin's text as UTF-8 without a byte-order mark: a twin saved again by an editor
// may have gained one, or have been saved as UTF-16.
QByteArray utf8Text(QByteArray bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                            : QStringDecoder::Utf16BE);
        const QString text = decoder.decode(QByteArrayView(bytes).sliced(2));
        return text.toUtf8();
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return bytes;
}

// The lines of a text, each without its line end, whichever of CR LF, CR and LF it is.
class Lines {
public:
    explicit Lines(QByteArrayView text)
        : m_text(text)
    {
    }

    bool atEnd() const { return m_at >= m_text.size(); }
    int number() const { return m_number; }

    QByteArrayView next()
    {
        qsizetype end = m_at;
        while (end < m_text.size() && m_text[end] != '\n' && m_text[end] != '\r')
            ++end;
        const QByteArrayView line = m_text.sliced(m_at, end - m_at);
        if (end < m_text.size() && m_text[end] == '\r' && end + 1 < m_text.size() &&
            m_text[end + 1] == '\n')
            ++end;
        m_at = end + 1;
        ++m_number;
        return line;
    }

private:
    QByteArrayView m_text;
    qsizetype m_at = 0;
    int m_number = 0;
};

QMutex reportedLock;
QSet<QString> reported; // path, tab, line number

} // namespace

void reportTwinLine(const QString& path, int line, const QString& why)
{
    {
        const QMutexLocker locker(&reportedLock);
        const QString key = path + QLatin1Char('\t') + QString::number(line);
        if (reported.contains(key))
            return;
        reported.insert(key);
    }
    std::fprintf(stderr, "%s: %s line %d: %s; the line is passed over\n",
                 qPrintable(applicationTitle()), qPrintable(path), line, qPrintable(why));
}

void readTwinLines(const QString& path, const QList<QByteArrayView>& wanted,
                   const std::function<QString(const QStringList& row, int line)>& take)
{
    if (wanted.isEmpty())
        return;
    // A twin that is too large to be one only leaves the plain texts, as an unreadable
    // one does.
    QByteArray bytes;
    try {
        bytes = utf8Text(readDataFile(path, TwinBytes).bytes);
    } catch (const RuntimeError&) {
        return;
    }
    Lines lines(bytes);
    const std::optional<QList<qsizetype>> at = columnsOf(lines.next(), wanted);
    if (!at)
        return;
    // The columns may stand in any order: a row needs every column up to the last.
    const qsizetype needed = *std::max_element(at->cbegin(), at->cend()) + 1;
    QStringList row(at->size());
    while (!lines.atEnd()) {
        const QByteArrayView line = lines.next();
        if (line.trimmed().isEmpty())
            continue;
        const QList<QByteArrayView> cells = fields(line, needed);
        QString why;
        if (cells.size() < needed)
            why =
                QStringLiteral("it has %1 of the %2 columns needed").arg(cells.size()).arg(needed);
        else if (cells[at->at(0)].isEmpty())
            why = QStringLiteral("its %1 is empty").arg(QLatin1String(wanted.front()));
        else {
            for (qsizetype i = 0; i < at->size(); ++i)
                row[i] = QString::fromUtf8(cells[at->at(i)]);
            why = take(row, lines.number());
        }
        if (!why.isEmpty())
            reportTwinLine(path, lines.number(), why);
    }
}

void readTwinColumns(const QString& path, const QList<QByteArrayView>& wanted,
                     const std::function<void(const QStringList& row)>& take)
{
    readTwinLines(path, wanted, [&take](const QStringList& row, int) {
        take(row);
        return QString();
    });
}

} // namespace ionora
