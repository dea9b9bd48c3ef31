/*
 * Checks how FieldReader splits a data file into comma-separated fields or whole lines, decodes
 * its bytes and reports errors. Each test writes exact bytes into an empty install folder, reads
 * them back through a reader and compares the results. Fields are read with readField() until
 * atEnd(), lines with readLine() until atEndOfFile(); the two end tests differ in how they treat
 * trailing blank lines. Failures arrive as RuntimeError, which carries the failure text and the
 * file's path.
 */
#include "catalogue/fieldreader.h"
#include "installfolder.h"
#include "platform/runtimeerror.h"

#include <QTest>

using ionora::FieldReader;
using ionora::RuntimeError;
using ionora::test::InstallFolder;

class FieldReaderTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its data by name, so a test and its _data function must be renamed
    // together.
    void readsFieldsUntilEnd_data();
    void readsFieldsUntilEnd();
    void failures_data();
    void failures();
    void readsWholeLines_data();
    void readsWholeLines();
    void missingFileIsNamed();
};

// Reads every field with the end test made before each one, as the loaders do.
static QStringList readAll(const QString& path)
{
    FieldReader reader(path);
    QStringList fields;
    // atEnd() has to look past blank lines: they are the end when nothing follows them, but an
    // empty field when more text does.
    while (!reader.atEnd())
        fields << reader.readField();
    return fields;
}

void FieldReaderTest::readsFieldsUntilEnd_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("comma and CR LF separate")
        << QByteArray("a,b\r\nc\r\n") << QStringList{"a", "b", "c"};
    QTest::newRow("lone CR ends a line") << QByteArray("a\rb\rc") << QStringList{"a", "b", "c"};
    QTest::newRow("lone LF ends a line") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("last line without end") << QByteArray("11\r\n12") << QStringList{"11", "12"};
    QTest::newRow("quotes dropped") << QByteArray("\"1151\",\"lithium fluoride\"\r\n")
                                    << QStringList{"1151", "lithium fluoride"};
    QTest::newRow("comma inside quotes kept")
        << QByteArray("\"k\",\"salt, table\"\r\n") << QStringList{"k", "salt, table"};
    // Spaces and tabs outside quotes are trimmed; the row after this one shows that those inside
    // quotes are kept.
    QTest::newRow("blanks around fields dropped")
        << QByteArray("  a  ,\t b \r\n") << QStringList{"a", "b"};
    QTest::newRow("blanks inside quotes kept")
        << QByteArray(" \" a b \" ,c\r\n") << QStringList{" a b ", "c"};
    QTest::newRow("number-like text stays text")
        << QByteArray("55.3\r\n007\r\n") << QStringList{"55.3", "007"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    // A line of spaces alone counts as blank too, so reading stops after "a".
    QTest::newRow("trailing blank lines are the end")
        << QByteArray("a\r\n\r\n\r\n  \r\n") << QStringList{"a"};
    QTest::newRow("blank line inside is an empty field")
        << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
    QTest::newRow("empty field between commas")
        << QByteArray("a,,b\r\n") << QStringList{"a", "", "b"};
    // After the closing quote, everything up to the next comma is skipped, so "cd" is lost and "e"
    // is the next field.
    QTest::newRow("text after closing quote ignored")
        << QByteArray("\"ab\"cd,e\r\n") << QStringList{"ab", "e"};
    // A comma promises another field, so the end is not reached after "a" although only a line end
    // remains.
    QTest::newRow("empty last field at end of file")
        << QByteArray("a,\r\n") << QStringList{"a", ""};
    QTest::newRow("empty last field, no line end") << QByteArray("a,") << QStringList{"a", ""};
    // The comma yields exactly one empty field; the blank lines after it are then the end and add
    // no more.
    QTest::newRow("empty last field before trailing blank lines")
        << QByteArray("a, \r\n\r\n\r\n") << QStringList{"a", ""};
    QTest::newRow("empty last field in the middle")
        << QByteArray("a,\r\nb,\r\n") << QStringList{"a", "", "b", ""};
    // Byte 0xE9 alone is not valid UTF-8; it must be read as a single-byte character.
    QTest::newRow("8-bit text read as is") << QByteArray("caf\xe9\r\n") << QStringList{"caf\u00e9"};
    // The space after \x80 matters in the source: a hex escape takes every hex digit that follows,
    // so a 5 directly behind it would become part of the escape.
    QTest::newRow("Windows-1252 punctuation")
        << QByteArray("\x80 5,\x93quoted\x94 \x91single\x92 \x96 \x85\r\n")
        << QStringList{"\u20ac 5", "\u201cquoted\u201d \u2018single\u2019 \u2013 \u2026"};
    // The five bytes that Windows-1252 leaves unassigned (81, 8D, 8F, 90, 9D) become the code
    // points of the same number, so no byte is lost or replaced.
    QTest::newRow("Windows-1252 letters and its unused bytes")
        << QByteArray("\x8a\x9f\x81\x8d\x8f\x90\x9d\xa0\xff\r\n")
        << QStringList{QString::fromUtf16(u"\u0160\u0178") + QChar(0x81) + QChar(0x8d) +
                       QChar(0x8f) + QChar(0x90) + QChar(0x9d) +
                       QString::fromUtf16(u"\u00a0\u00ff")};
}

void FieldReaderTest::readsFieldsUntilEnd()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, fields);
    InstallFolder folder(InstallFolder::Content::Empty);
    folder.write("data.txt", content);
    QCOMPARE(readAll(folder.filePath("data.txt")), fields);
}

void FieldReaderTest::failures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("fieldsToRead");
    QTest::addColumn<QString>("failure");

    QTest::newRow("input past end") << QByteArray("a\r\n") << 2 << "Input past end of file";
    // The first two reads give "a" and the empty field after the comma; only the third is past the
    // end.
    QTest::newRow("past an empty last field")
        << QByteArray("a,\r\n") << 3 << "Input past end of file";
    QTest::newRow("empty file read") << QByteArray() << 1 << "Input past end of file";
    QTest::newRow("unterminated quote") << QByteArray("\"abc\r\n") << 1 << "Bad record";
}

void FieldReaderTest::failures()
{
    QFETCH(QByteArray, content);
    QFETCH(int, fieldsToRead);
    QFETCH(QString, failure);
    InstallFolder folder(InstallFolder::Content::Empty);
    folder.write("data.txt", content);
    // Built outside the try block, so an error on opening the file is not taken for the expected
    // read error.
    FieldReader reader(folder.filePath("data.txt"));
    try {
        for (int i = 0; i < fieldsToRead; ++i)
            reader.readField();
        // QFAIL returns from the test, so this line is reached only when every read succeeded.
        QFAIL("no run-time error");
    } catch (const RuntimeError& error) {
        QCOMPARE(error.failure(), failure);
        QCOMPARE(error.file(), folder.filePath("data.txt"));
        QVERIFY(error.message().contains(folder.filePath("data.txt")));
    }
}

void FieldReaderTest::readsWholeLines_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("commas and quotes are part of a line")
        << QByteArray("a, \"b\"\r\nc\r\n") << QStringList{"a, \"b\"", "c"};
    QTest::newRow("last line without end") << QByteArray("one\rtwo") << QStringList{"one", "two"};
    // Unlike a blank line at the end of a field file, no line is dropped here, and the final line
    // end does not add an empty one.
    QTest::newRow("empty lines kept") << QByteArray("a\r\n\r\nb\n") << QStringList{"a", "", "b"};
    QTest::newRow("Windows-1252 text") << QByteArray("\x93Terms\x94 \x97 \x80\r\n\xe9")
                                       << QStringList{"\u201cTerms\u201d \u2014 \u20ac", "\u00e9"};
}

void FieldReaderTest::readsWholeLines()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, lines);
    InstallFolder folder(InstallFolder::Content::Empty);
    folder.write("text.txt", content);
    FieldReader reader(folder.filePath("text.txt"));
    QStringList read;
    // atEndOfFile() is the end test for lines; atEnd() would treat trailing blank lines as the
    // end.
    while (!reader.atEndOfFile())
        read << reader.readLine();
    QCOMPARE(read, lines);
}

void FieldReaderTest::missingFileIsNamed()
{
    InstallFolder folder(InstallFolder::Content::Empty);
    const QString path = folder.filePath("absent.dat");
    try {
        // The constructor itself opens the file, so it throws before anything is read.
        FieldReader reader(path);
        QFAIL("no run-time error");
    } catch (const RuntimeError& error) {
        QCOMPARE(error.failure(), QStringLiteral("File not found"));
        QCOMPARE(error.file(), path);
    }
}

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(FieldReaderTest)
#include "tst_fieldreader.moc"
