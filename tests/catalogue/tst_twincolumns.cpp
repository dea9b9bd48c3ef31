#include "catalogue/twincolumns.h"
#include "stderrcapture.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using ionora::readTwinLines;
using ionora::test::StderrCapture;

namespace {

// WriteBom puts FF FE or FE FF ahead of the text, so the bytes themselves tell the reader their
// order.
QByteArray utf16(const QByteArray& utf8, QStringEncoder::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(QString::fromUtf8(utf8));
}

// The line numbers a capture of standard error reports as passed over.
QList<int> reportedLines(const QByteArray& errors)
{
    static const QRegularExpression report(
        QStringLiteral("^Ionora: .* line (\\d+): .*; the line is passed over$"));
    QList<int> lines;
    for (const QByteArray& line : errors.split('\n')) {
        const QRegularExpressionMatch match = report.match(QString::fromUtf8(line));
        if (match.hasMatch())
            lines.append(match.captured(1).toInt());
    }
    return lines;
}

struct TwinRead {
    QStringList rows; // each taken row's columns joined by '|', with its line
    // Kept in the order reported, repeats included, so a line reported twice fails the comparison.
    QList<int> reported;
};

// Reads the bytes as a twin, taking "code" and "name"; a row whose code is "bad" is
// passed over by the reader's caller.
TwinRead readTwin(const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ions.tsv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    // Closing flushes the buffered bytes; the reader opens the file by its path and would
    // otherwise find it short.
    file.close();
    TwinRead read;
    StderrCapture capture;
    // The callback's answer decides the row's fate: an empty string takes it, any other text is
    // the reason it is passed over and reported.
    readTwinLines(path, {"code", "name"}, [&read](const QStringList& row, int line) {
        if (row[0] == QLatin1String("bad"))
            return QStringLiteral("the caller has no use for it");
        read.rows.append(row.join(QLatin1Char('|')) + QStringLiteral(" @%1").arg(line));
        return QString();
    });
    read.reported = reportedLines(capture.text());
    return read;
}

} // namespace

class TwinColumnsTest : public QObject {
    Q_OBJECT

private slots:
    void readsLineByLine_data();
    void readsLineByLine();
    void reportsEachLineOnce();
};

void TwinColumnsTest::readsLineByLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<int>>("reported");

    const QStringList both{"11|lithium @2", "12|sodium @3"};
    const QByteArray lf = "code\tname\n11\tlithium\n12\tsodium\n";
    QTest::addRow("LF") << lf << both << QList<int>{};
    // replace() changes its object in place, so it works on a copy and lf stays fit for the later
    // rows.
    QTest::addRow("CR LF") << QByteArray(lf).replace("\n", "\r\n") << both << QList<int>{};
    QTest::addRow("CR only") << QByteArray(lf).replace('\n', '\r') << both << QList<int>{};
    QTest::addRow("each line its own end")
        << QByteArray("code\tname\r11\tlithium\r\n12\tsodium\n") << both << QList<int>{};
    QTest::addRow("no end after the last line")
        << QByteArray("code\tname\r\n11\tlithium\r\n12\tsodium") << both << QList<int>{};
    // A mark left in place would join the first column's name, and "code" would not be found.
    QTest::addRow("UTF-8 byte-order mark") << "\xEF\xBB\xBF" + lf << both << QList<int>{};
    QTest::addRow("UTF-16, little-endian")
        << utf16(lf, QStringEncoder::Utf16LE) << both << QList<int>{};
    QTest::addRow("UTF-16, big-endian")
        << utf16(lf, QStringEncoder::Utf16BE) << both << QList<int>{};
    QTest::addRow("UTF-8 text kept") << QByteArray("code\tname\n11\tLi\xE2\x81\xBA\n")
                                     << QStringList{"11|Li⁺ @2"} << QList<int>{};
    QTest::addRow("blank lines between, said nothing of")
        << QByteArray("code\tname\r\n\r\n11\tlithium\r\n  \r\n12\tsodium\r\n\r\n")
        << QStringList{"11|lithium @3", "12|sodium @5"} << QList<int>{};
    QTest::addRow("a line cut short among good ones")
        << QByteArray("code\tname\n11\tlithium\n99\n12\tsodium\n")
        << QStringList{"11|lithium @2", "12|sodium @4"} << QList<int>{3};
    QTest::addRow("an empty code") << QByteArray("code\tname\n\tlithium\n12\tsodium\n")
                                   << QStringList{"12|sodium @3"} << QList<int>{2};
    QTest::addRow("a line its reader passes over")
        << QByteArray("code\tname\nbad\tlithium\n12\tsodium\n") << QStringList{"12|sodium @3"}
        << QList<int>{2};
    // The tab is there, so the row has both its columns. Only an empty first column, as in "an
    // empty code", costs a row its place.
    QTest::addRow("an empty last field") << QByteArray("code\tname\n11\t\n12\tsodium\n")
                                         << QStringList{"11| @2", "12|sodium @3"} << QList<int>{};
    QTest::addRow("columns in another order, with others between")
        << QByteArray("name\tkind\tcode\nlithium\tcation\t11\n") << QStringList{"11|lithium @2"}
        << QList<int>{};
    QTest::addRow("a column named twice: the first counts")
        << QByteArray("code\tname\tname\n11\tlithium\tLITHIUM\n") << QStringList{"11|lithium @2"}
        << QList<int>{};
    QTest::addRow("a header without a column: nothing, said nothing of")
        << QByteArray("code\tformula\n11\tLi\n") << QStringList{} << QList<int>{};
}

void TwinColumnsTest::readsLineByLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    QFETCH(QList<int>, reported);

    const TwinRead read = readTwin(bytes);
    QCOMPARE(read.rows, rows);
    QCOMPARE(read.reported, reported);
}

// Every reader of a twin passes over its bad lines, but a student's terminal hears of
// each once, however many windows read the twin.
void TwinColumnsTest::reportsEachLineOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("catalogue.tsv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("key\tformula\r\n1151\r\n1152\tLiCl\r\n\tLiO\r\n");
    file.close();

    StderrCapture capture;
    int taken = 0;
    for (int i = 0; i < 3; ++i)
        ionora::readTwinColumns(path, {"key", "formula"},
                                [&taken](const QStringList&) { ++taken; });
    ionora::reportTwinLine(path, 2, QStringLiteral("reported again by a reader of its own"));
    // One good row in each of three reads: the silence about repeated bad lines must not stop the
    // rows from being delivered again.
    QCOMPARE(taken, 3);
    const QByteArray errors = capture.text();
    QCOMPARE(reportedLines(errors), (QList<int>{2, 4}));
    QVERIFY2(errors.contains(path.toUtf8() + " line 2: it has 1 of the 2 columns needed"),
             errors.constData());
    QVERIFY2(errors.contains(path.toUtf8() + " line 4: its key is empty"), errors.constData());
}

QTEST_GUILESS_MAIN(TwinColumnsTest)
#include "tst_twincolumns.moc"
