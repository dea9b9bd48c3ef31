/*
 * Tests how registry files are read and how GetKeyValue looks values up in them. Most cases build
 * a file's bytes in memory with toolFile, hand them to RegistryFile::parse and ask for the value
 * PATH under toolKey; the cases about absent, odd or very large files write to a temporary folder
 * and go through RegistryFile::load. Raw types and bytes are checked through openKey and
 * queryValue, the text a caller receives through GetKeyValue. Where lookups are tested in bulk, a
 * RecordingRegistry sits between the two to show that no key stays open.
 */
#include "installfolder.h"
#include "platform/registry.h"
#include "platform/registryfile.h"
#include "platform/runtimeerror.h"
#include "recordingregistry.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <malloc.h>
#include <optional>
#include <sys/stat.h>

using namespace ionora;
using ionora::test::InstallFolder;
using ionora::test::RecordingRegistry;

namespace {

// The key's path without its root, which openKey and GetKeyValue take as a separate argument.
// toolFile spells the same path out after HKEY_LOCAL_MACHINE, so the two have to change together.
const QString toolKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");

// A registry file with the header and one key holding the given value lines.
QByteArray toolFile(const QByteArray& valueLines)
{
    return "Windows Registry Editor Version 5.00\r\n\r\n"
           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n" +
           valueLines + "\r\n";
}

// Encodes text as little-endian UTF-16 behind the byte-order mark FF FE. Each code unit gives its
// low byte first, whatever the byte order of the machine: "A" becomes 41 00 and U+20AC becomes AC
// 20.
QByteArray utf16(const QString& text)
{
    QByteArray bytes("\xFF\xFE");
    for (QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

// A registry file naming the tool, padded with comment lines to exactly size bytes,
// its last line a value.
QByteArray padded(qint64 size)
{
    // The size has to leave room for this start, the 12 bytes of the last line and the 3 bytes
    // that an empty comment line takes (a semicolon and CRLF).
    QByteArray bytes = toolFile("\"PATH\"=\"/usr/bin/hardinfo\"");
    const QByteArray last = "\"Last\"=\"x\"\r\n";
    const QByteArray line = ";" + QByteArray(1021, 'c') + "\r\n";
    // Whole lines of 1024 bytes are added as long as the closing comment and the last value still
    // fit behind them. The gap left for the letters of the closing comment is then 0 to 1023
    // bytes, so that line makes the total come out exactly.
    while (bytes.size() + line.size() + last.size() + 3 <= size)
        bytes += line;
    bytes += ";" + QByteArray(size - bytes.size() - last.size() - 3, 'c') + "\r\n";
    return bytes + last;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it supplies the rows for the slot of the same name without that ending.
class RegistryTest : public QObject {
    Q_OBJECT

private slots:
    void readsValues_data();
    void readsValues();
    void keysAndAncestors();
    void keyWithALoneSurrogateOpensInAnyCase();
    void missingOrForeignFileIsEmpty_data();
    void missingOrForeignFileIsEmpty();
    void fileAtTheLimitIsRead();
    void valueThatDoesNotFitTheBuffer();
    void deepKeyTakesLinearMemory();

    void getKeyValue_data();
    void getKeyValue();
    void getKeyValueFailures_data();
    void getKeyValueFailures();

    void shippedFileNamesTheTool();
};

// Which value a file gives for the tool key's value "PATH": its type and bytes, or
// none when the key or the value is not there.
void RegistryTest::readsValues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("found");
    QTest::addColumn<uint>("type");
    QTest::addColumn<QByteArray>("data");

    // The length is given because the constructor would otherwise stop at the NUL, which is part
    // of the stored value: text of three letters is four bytes.
    const QByteArray abc("abc\0", 4);
    QTest::addRow("text with its NUL")
        << toolFile("\"PATH\"=\"abc\"") << true << uint(REG_SZ) << abc;
    // In the file a backslash stands before a backslash or a quote that belongs to the text. The
    // value reads C:\Tools\"x", 12 characters, and its NUL makes 13 bytes.
    QTest::addRow("text escapes") << toolFile(R"("PATH"="C:\\Tools\\\"x\"")") << true
                                  << uint(REG_SZ) << QByteArray("C:\\Tools\\\"x\"\0", 13);
    // The text stays UTF-8 in the value's bytes: each accented letter takes two, so the eight
    // characters make 10 bytes, and 11 with the NUL.
    QTest::addRow("UTF-8 text") << toolFile("\"PATH\"=\"/opt/\xc3\xa9t\xc3\xa9\"") << true
                                << uint(REG_SZ) << QByteArray("/opt/\xc3\xa9t\xc3\xa9\0", 11);
    QTest::addRow("names without regard to case")
        << QByteArray("Windows Registry Editor Version 5.00\r\n"
                      "[hkey_local_machine\\software\\MICROSOFT\\shared tools\\msinfo]\r\n"
                      "\"path\"=\"abc\"\r\n")
        << true << uint(REG_SZ) << abc;
    // The digits are written highest first but the bytes are stored lowest first, so 0000000a
    // becomes 0a 00 00 00.
    QTest::addRow("dword") << toolFile("\"PATH\"=dword:0000000a") << true << uint(REG_DWORD)
                           << QByteArray("\x0a\0\0\0", 4);
    QTest::addRow("the largest dword") << toolFile("\"PATH\"=dword:ffffffff") << true
                                       << uint(REG_DWORD) << QByteArray("\xff\xff\xff\xff", 4);
    // The type in parentheses is hexadecimal, so b is type 11. The bytes after the colon are taken
    // in the order written.
    QTest::addRow("typed bytes of type b, a quad word")
        << toolFile("\"PATH\"=hex(b):01,00,00,00,00,00,00,00") << true << uint(11)
        << QByteArray("\x01\0\0\0\0\0\0\0", 8);
    // A backslash at the end of a line continues a list of bytes, but not a comment. If it did
    // here, the PATH line would be swallowed as part of the comment.
    QTest::addRow("a comment that ends in a backslash goes on over no line")
        << toolFile("; was=C:\\Tools\\\r\n\"PATH\"=\"abc\"") << true << uint(REG_SZ) << abc;
    // Missing leading digits count as zeros: 1ff is 000001ff, stored as ff 01 00 00.
    QTest::addRow("dword of fewer digits") << toolFile("\"PATH\"=dword:1ff") << true
                                           << uint(REG_DWORD) << QByteArray("\xff\x01\0\0", 4);
    QTest::addRow("binary") << toolFile("\"PATH\"=hex:01,ff,7a") << true << uint(REG_BINARY)
                            << QByteArray("\x01\xff\x7a");
    // A value with no bytes is still a value: it is found, with its type and empty data, unlike
    // the removed value further down.
    QTest::addRow("empty binary") << toolFile("\"PATH\"=hex:") << true << uint(REG_BINARY)
                                  << QByteArray();
    QTest::addRow("typed bytes") << toolFile("\"PATH\"=hex(2):41,00") << true << uint(2)
                                 << QByteArray("A\0", 2);
    // A backslash after the comma carries the list on to the next line, whose leading spaces are
    // dropped. The three lines give 41 42 43 44 00.
    QTest::addRow("typed bytes over three lines")
        << toolFile("\"PATH\"=hex(7):41,42,\\\r\n  43,44,\\\r\n  00") << true << uint(7)
        << QByteArray("ABCD\0", 5);
    // PATH and Path are one value, since names are matched without regard to case, so the second
    // line replaces the first.
    QTest::addRow("the later of two wins")
        << toolFile("\"PATH\"=\"old\"\r\n\"Path\"=\"abc\"") << true << uint(REG_SZ) << abc;
    QTest::addRow("comment and blank lines")
        << toolFile("; the tool\r\n\r\n\"PATH\"=\"abc\"") << true << uint(REG_SZ) << abc;
    QTest::addRow("LF line ends") << toolFile("\"PATH\"=\"abc\"").replace("\r\n", "\n") << true
                                  << uint(REG_SZ) << abc;
    QTest::addRow("UTF-16 as exported")
        << utf16(QString::fromLatin1(toolFile("\"PATH\"=\"abc\""))) << true << uint(REG_SZ) << abc;
    QTest::addRow("UTF-8 byte-order mark")
        << QByteArray("\xEF\xBB\xBF") + toolFile("\"PATH\"=\"abc\"") << true << uint(REG_SZ) << abc;
    // A minus sign as the data deletes the value set by the line before it, so the lookup finds
    // nothing.
    QTest::addRow("value removed")
        << toolFile("\"PATH\"=\"abc\"\r\n\"PATH\"=-") << false << 0u << QByteArray();

    // Lines that cannot be read are left out; the rest of the file still counts.
    QTest::addRow("unterminated text") << toolFile("\"PATH\"=\"abc") << false << 0u << QByteArray();
    // The raw string puts a single backslash before the T, and only a backslash or a quote is
    // shown to be accepted after one. The line is dropped rather than read with the backslash
    // kept.
    QTest::addRow("unknown escape")
        << toolFile(R"("PATH"="C:\Tools")") << false << 0u << QByteArray();
    QTest::addRow("text followed by more")
        << toolFile("\"PATH\"=\"abc\" x") << false << 0u << QByteArray();
    // Nine digits are refused by their count, even though the number, 10, would fit in 32 bits.
    QTest::addRow("dword of nine digits")
        << toolFile("\"PATH\"=dword:00000000a") << false << 0u << QByteArray();
    QTest::addRow("dword without digits")
        << toolFile("\"PATH\"=dword:") << false << 0u << QByteArray();
    QTest::addRow("dword not hexadecimal")
        << toolFile("\"PATH\"=dword:0000000g") << false << 0u << QByteArray();
    // One bad item spoils the whole list: 1ff is more than a byte, and the good 01 before it is
    // not kept as a shorter value.
    QTest::addRow("bad byte") << toolFile("\"PATH\"=hex:01,1ff") << false << 0u << QByteArray();
    QTest::addRow("unknown data") << toolFile("\"PATH\"=text") << false << 0u << QByteArray();
    QTest::addRow("no equals sign") << toolFile("\"PATH\" \"abc\"") << false << 0u << QByteArray();
    // Text without its closing quote ends with its line. It must not run on into the next one,
    // which is read as usual.
    QTest::addRow("bad line before a good one")
        << toolFile("\"PATH\"=\"abc\r\n\"PATH\"=\"abc\"") << true << uint(REG_SZ) << abc;
    // A key line that cannot be used still ends the key before it. Otherwise PATH would land under
    // the tool's key, and the lookup would find a value that the file puts elsewhere.
    QTest::addRow("values of an unreadable key do not fall to the key before")
        << toolFile("[HKEY_NOWHERE\\Tools]\r\n\"PATH\"=\"abc\"") << false << 0u << QByteArray();
    QTest::addRow("values of a removed key do not fall to the key before")
        << toolFile("[-HKEY_LOCAL_MACHINE\\Other]\r\n\"PATH\"=\"abc\"") << false << 0u
        << QByteArray();
    QTest::addRow("value before any key")
        << QByteArray("Windows Registry Editor Version 5.00\r\n\"PATH\"=\"abc\"\r\n") << false << 0u
        << QByteArray();
}

// Runs each row through parse, openKey and queryValue, below GetKeyValue, so that the stored type
// and bytes can be compared before any conversion to text.
void RegistryTest::readsValues()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, found);
    QFETCH(uint, type);
    QFETCH(QByteArray, data);

    RegistryFile registry = RegistryFile::parse(file);
    const std::optional<RegistryBackend::Key> key = registry.openKey(HKEY_LOCAL_MACHINE, toolKey);
    RegistryBackend::Value value;
    // A missing key and a missing value both count as not found. The type and data of the rows
    // that expect nothing are therefore not compared.
    const bool read = key && registry.queryValue(*key, QStringLiteral("PATH"), KeyValueBufferSize,
                                                 value) == RegistryBackend::QueryStatus::Success;
    QCOMPARE(read, found);
    if (found) {
        QCOMPARE(value.type, type);
        QCOMPARE(value.data, data);
    }
}

void RegistryTest::keysAndAncestors()
{
    RegistryFile registry =
        RegistryFile::parse(toolFile("@=\"default\"\r\n\"PATH\"=\"abc\"\r\n\"PATH\"=\"abc") +
                            "[HKEY_CURRENT_USER\\Software\\Ionora]\r\n\"PATH\"=\"elsewhere\"\r\n");
    // Naming a key also creates the keys above it. They are listed from the root down, in the
    // order in which the file first names them.
    QCOMPARE(registry.keyNames(),
             (QStringList{"HKEY_LOCAL_MACHINE", "HKEY_LOCAL_MACHINE\\SOFTWARE",
                          "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft",
                          "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools",
                          "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO",
                          "HKEY_CURRENT_USER", "HKEY_CURRENT_USER\\Software",
                          "HKEY_CURRENT_USER\\Software\\Ionora"}));
    // The unterminated value on line 6 is the only line left out.
    QCOMPARE(registry.skippedLines(), QList<int>{6});

    // A key that exists only as an ancestor can be opened too, in any letter case.
    QVERIFY(registry.openKey(HKEY_LOCAL_MACHINE, QStringLiteral("software\\microsoft")));
    QVERIFY(!registry.openKey(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Ionora")));
    QVERIFY(!registry.openKey(HKEY_USERS, toolKey));
    // Names are matched level by level: "Shared" is the beginning of "Shared Tools" but not a key
    // of its own.
    QVERIFY(!registry.openKey(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared")));

    // The default value has the empty name; each key keeps its own values.
    QString text;
    QVERIFY(GetKeyValue(registry, HKEY_LOCAL_MACHINE, toolKey, QString(), text));
    QCOMPARE(text, QStringLiteral("default"));
    QVERIFY(GetKeyValue(registry, HKEY_CURRENT_USER, QStringLiteral("Software\\Ionora"),
                        QStringLiteral("PATH"), text));
    QCOMPARE(text, QStringLiteral("elsewhere"));
    QVERIFY(GetKeyValue(registry, HKEY_LOCAL_MACHINE, toolKey, QStringLiteral("PATH"), text));
    QCOMPARE(text, QStringLiteral("abc"));
}

// A UTF-16 file may hold half of a surrogate pair on its own; the letters after it are
// still matched in any letter case, as everywhere else in a key's name.
void RegistryTest::keyWithALoneSurrogateOpensInAnyCase()
{
    // 0xDA63 is the first half of a surrogate pair, and the letter r after it is no second half.
    // The text is passed on as UTF-16 because well-formed UTF-8 cannot hold such a half.
    const QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                        "[HKEY_LOCAL_MACHINE\\Mic") +
                         QChar(0xDA63) + QStringLiteral("roso\\Tools]\r\n");
    // The code units are copied as they lie in memory, which agrees with the mark FF FE on a
    // little-endian machine. Each unit is two bytes, hence the doubled size.
    const QByteArray bytes =
        QByteArray("\xff\xfe") +
        QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    RegistryFile registry = RegistryFile::parse(bytes);
    for (const QString& spelling : {QStringLiteral("Mic") + QChar(0xDA63) + "roso\\Tools",
                                    QStringLiteral("MIC") + QChar(0xDA63) + "ROSO\\TOOLS",
                                    QStringLiteral("mic") + QChar(0xDA63) + "roso\\tools"}) {
        const std::optional<RegistryBackend::Key> key =
            registry.openKey(HKEY_LOCAL_MACHINE, spelling);
        QVERIFY2(key.has_value(), qPrintable(spelling));
        registry.closeKey(*key);
    }

    // A whole pair is one letter, folded as one: Deseret's capital and small long I.
    const QString pair = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                        "[HKEY_LOCAL_MACHINE\\") +
                         QString::fromUcs4(U"\U00010400") + QStringLiteral("ons]\r\n");
    // U+10400 is the pair D801 DC00 and U+10428 is D801 DC28. Folding each 16-bit unit by itself
    // would leave the two different, so the lookup succeeds only if pairs are folded as whole
    // letters.
    RegistryFile deseret = RegistryFile::parse(
        QByteArray("\xff\xfe") +
        QByteArray(reinterpret_cast<const char*>(pair.utf16()), pair.size() * 2));
    const std::optional<RegistryBackend::Key> small =
        deseret.openKey(HKEY_LOCAL_MACHINE, QString::fromUcs4(U"\U00010428") + "ONS");
    QVERIFY(small.has_value());
    deseret.closeKey(*small);
}

void RegistryTest::missingOrForeignFileIsEmpty_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file at all

    QTest::addRow("no file") << QByteArray();
    // The header has 36 characters and its line end two, so cutting 38 bytes leaves a file that
    // starts with the blank line before the key.
    QTest::addRow("no header") << toolFile("\"PATH\"=\"abc\"").sliced(38);
    QTest::addRow("another header")
        << toolFile("\"PATH\"=\"abc\"").replace("Windows Registry Editor Version 5.00", "[x]");
    // The length is given because the first byte is a NUL, at which the constructor would
    // otherwise stop and leave an empty array, the same as the row without a file.
    QTest::addRow("binary rubbish") << QByteArray("\x00\x01\x02\xff\xfe\r\n[\"=", 10);
    // Not the contents of a file but a sign to the test to make a pipe at the path.
    QTest::addRow("named pipe") << QByteArray("<pipe>");
    // A file that is too large is refused as a whole: cutting it at the limit would still leave
    // the tool's key at its top.
    QTest::addRow("one byte more than the limit") << padded(RegistryFile::SizeLimit + 1);
}

void RegistryTest::missingOrForeignFileIsEmpty()
{
    QFETCH(QByteArray, file);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry.reg"));
    // Opening a pipe for reading normally waits for a writer, and none comes here. A load that did
    // so would hang the test instead of failing it.
    if (file == "<pipe>") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (!file.isEmpty()) {
        // The file object lives only in this block, so its buffered bytes are written out and the
        // file is closed before load opens the path.
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    RegistryFile registry = RegistryFile::load(path);
    QVERIFY(registry.keyNames().isEmpty());
    QVERIFY(!registry.openKey(HKEY_LOCAL_MACHINE, toolKey));
    // An empty path asks for the root itself, which does not exist either when the file gives no
    // keys.
    QVERIFY(!registry.openKey(HKEY_LOCAL_MACHINE, QString()));
}

// The largest file read is read whole: the value at its top and the last line.
void RegistryTest::fileAtTheLimitIsRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry.reg"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(padded(RegistryFile::SizeLimit));
    // Closing writes out what is still buffered; without it load could see a shorter file that
    // lacks the last line.
    out.close();
    RegistryFile registry = RegistryFile::load(path);
    QString text;
    QVERIFY(GetKeyValue(registry, HKEY_LOCAL_MACHINE, toolKey, QStringLiteral("PATH"), text));
    QCOMPARE(text, QStringLiteral("/usr/bin/hardinfo"));
    QVERIFY(GetKeyValue(registry, HKEY_LOCAL_MACHINE, toolKey, QStringLiteral("Last"), text));
}

// The limit counts bytes and is inclusive: three bytes fit into room for three, while room for two
// gives MoreData, a status of its own and not that of a missing value.
void RegistryTest::valueThatDoesNotFitTheBuffer()
{
    RegistryFile registry = RegistryFile::parse(toolFile("\"PATH\"=hex:01,02,03"));
    const RegistryBackend::Key key = *registry.openKey(HKEY_LOCAL_MACHINE, toolKey);
    RegistryBackend::Value value;
    QCOMPARE(registry.queryValue(key, QStringLiteral("PATH"), 3, value),
             RegistryBackend::QueryStatus::Success);
    QCOMPARE(registry.queryValue(key, QStringLiteral("PATH"), 2, value),
             RegistryBackend::QueryStatus::MoreData);
}

// A registry file holding one key of the given depth ("[HKEY_LOCAL_MACHINE\k\k\…]").
QByteArray deepKeyFile(int depth)
{
    return "Windows Registry Editor Version 5.00\r\n[HKEY_LOCAL_MACHINE" +
           QByteArray("\\k").repeated(depth) + "]\r\n\"PATH\"=\"deep\"\r\n";
}

// A key thousands of levels deep is read in memory that grows with its length, not
// with its square: four times the depth takes about four times the memory. Every level
// is a key of its own, found by its full name in any letter case.
void RegistryTest::deepKeyTakesLinearMemory()
{
    // The file's bytes are allocated before the first reading, so they are in both readings and
    // cancel out. The registry is stored in the caller's variable so that its memory is still held
    // at the second reading.
    const auto heldAfterParsing = [](int depth, std::optional<RegistryFile>& registry) {
        const QByteArray file = deepKeyFile(depth);
        const size_t before = mallinfo2().uordblks;
        registry = RegistryFile::parse(file);
        return qint64(mallinfo2().uordblks) - qint64(before);
    };
    std::optional<RegistryFile> shallow;
    std::optional<RegistryFile> deep;
    const qint64 shallowBytes = heldAfterParsing(1000, shallow);
    const qint64 deepBytes = heldAfterParsing(4000, deep);
    // A sanitizer's allocator keeps its own books, which the C library does not see:
    // a thousand keys take far more than 16 bytes each wherever they are counted.
    const bool counted = shallowBytes > 16 * 1000;
    // Storing the full name at each level would take about 1 million characters for 1000 levels
    // and 16 million for 4000, a factor of 16. Linear growth gives about 4, so a bound of 6 tells
    // the two apart with some room to spare.
    if (counted) {
        QVERIFY2(deepBytes < 6 * shallowBytes,
                 qPrintable(QStringLiteral("1000 levels: %1 bytes, 4000 levels: %2 bytes")
                                .arg(shallowBytes)
                                .arg(deepBytes)));
    }

    // The 4000 levels and the root make 4001 keys. The last name has the 18 characters of
    // HKEY_LOCAL_MACHINE and two for each level.
    QCOMPARE(deep->keyNames().size(), 4001);
    QCOMPARE(deep->keyNames().last().size(), qsizetype(18 + 2 * 4000));
    QString text;
    // The repeated text starts with a backslash, which sliced(1) removes, since a path below the
    // root starts with a name.
    QVERIFY(GetKeyValue(*deep, HKEY_LOCAL_MACHINE, QStringLiteral("\\K").repeated(4000).sliced(1),
                        QStringLiteral("PATH"), text));
    QCOMPARE(text, QStringLiteral("deep"));
    QVERIFY(deep->openKey(HKEY_LOCAL_MACHINE, QStringLiteral("\\k").repeated(2000).sliced(1)));
    QVERIFY(!deep->openKey(HKEY_LOCAL_MACHINE, QStringLiteral("\\k").repeated(4001).sliced(1)));
    // Empty levels are not skipped: neither a doubled backslash nor one at the end leads to the
    // key k or to one below it.
    QVERIFY(!deep->openKey(HKEY_LOCAL_MACHINE, QStringLiteral("k\\\\k")));
    QVERIFY(!deep->openKey(HKEY_LOCAL_MACHINE, QStringLiteral("k\\")));
    // The skip comes last so that the checks of names and lookups above have run even where memory
    // could not be measured.
    if (!counted)
        QSKIP("this allocator's use is not counted by the C library; the keys were read");
}

// What a lookup of "PATH" gives, starting from KeyVal holding "as passed".
void RegistryTest::getKeyValue_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("text");

    QTest::addRow("text") << toolFile("\"PATH\"=\"/usr/bin/hardinfo\"") << true
                          << "/usr/bin/hardinfo";
    QTest::addRow("empty text") << toolFile("\"PATH\"=\"\"") << true << "";
    // The bytes are 2f 62, a NUL, 63 and a NUL. Reading ends at the first NUL, so the 63 does not
    // show.
    QTest::addRow("text of bytes, cut at the first NUL")
        << toolFile("\"PATH\"=hex(1):2f,62,00,63,00") << true << "/b";
    QTest::addRow("text of 1023 characters fills the buffer with its NUL")
        << toolFile("\"PATH\"=\"" + QByteArray(1023, 'x') + '"') << true << QString(1023, 'x');
    // With its NUL this text needs 1025 bytes, one more than the buffer holds. The lookup returns
    // false and empties KeyVal, just as for a missing value; nothing is cut to fit.
    QTest::addRow("text of 1024 characters does not fit")
        << toolFile("\"PATH\"=\"" + QByteArray(1024, 'x') + '"') << false << "";
    QTest::addRow("number 1") << toolFile("\"PATH\"=dword:00000001") << true << "1";
    QTest::addRow("number 10") << toolFile("\"PATH\"=dword:0000000a") << true << "10";
    QTest::addRow("number 255") << toolFile("\"PATH\"=dword:000000ff") << true << "255";
    // Each character's code in hexadecimal without leading zeros, last one first:
    // 01 02 reads "&h21", and a NUL in the lowest byte leaves nothing to read.
    QTest::addRow("number, characters reversed")
        << toolFile("\"PATH\"=dword:00000201") << true << "33";
    // The bytes are stored as 0a 0f 01 00. Read backwards from before the NUL they give 1, f and
    // a, so the number is 1fa in hexadecimal, or 506.
    QTest::addRow("number, characters reversed, no leading zeros")
        << toolFile("\"PATH\"=dword:00010f0a") << true << QString::number(0x1fa);
    QTest::addRow("number with a NUL first") << toolFile("\"PATH\"=dword:00000100") << true << "0";
    // For types other than text and number the lookup succeeds but leaves KeyVal alone, so a
    // caller cannot tell from the result by itself that a text was read.
    QTest::addRow("expandable text left as passed")
        << toolFile("\"PATH\"=hex(2):2f,62,00") << true << "as passed";
    QTest::addRow("binary left as passed") << toolFile("\"PATH\"=hex:2f,00") << true << "as passed";
    QTest::addRow("no such value") << toolFile("\"MSINFO\"=\"/usr/bin\"") << false << "";
    QTest::addRow("no such key")
        << QByteArray("Windows Registry Editor Version 5.00\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n")
        << false << "";
    // A path with a letter beyond ASCII, in each form the file may take.
    const QString accented = QStringLiteral("/opt/caf\u00e9/hardinfo");
    const QByteArray accentedLine = "\"PATH\"=\"" + accented.toUtf8() + '"';
    QTest::addRow("accented path, UTF-8 as written here")
        << toolFile(accentedLine) << true << accented;
    // The line is decoded from UTF-8 first, so that the accented letter becomes the single unit
    // 00E9 and not one unit for each of its two bytes.
    QTest::addRow("accented path, UTF-16 as exported")
        << utf16(QString::fromUtf8(toolFile(accentedLine))) << true << accented;
    // Under this header the single byte E9 is the accented letter. Taken as UTF-8, E9 followed by
    // a slash would be malformed.
    QTest::addRow("accented path, REGEDIT4 in the ANSI code page")
        << toolFile("\"PATH\"=\"/opt/caf\xe9/hardinfo\"")
               .replace("Windows Registry Editor Version 5.00", "REGEDIT4")
        << true << accented;
    // The ANSI code page differs from Latin-1 at 0x80 to 0x9F: a euro sign and curly
    // quotes in a folder's name.
    QTest::addRow("path with a euro sign and curly quotes, REGEDIT4 in the ANSI code page")
        << toolFile("\"PATH\"=\"/opt/\x80 \x93tools\x94/hardinfo\"")
               .replace("Windows Registry Editor Version 5.00", "REGEDIT4")
        << true << QStringLiteral("/opt/\u20ac \u201ctools\u201d/hardinfo");
    QTest::addRow("malformed value") << toolFile("\"PATH\"=\"/usr/bin/hardinfo") << false << "";
    QTest::addRow("empty registry") << QByteArray() << false << "";
}

void RegistryTest::getKeyValue()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, result);
    QFETCH(QString, text);

    RegistryFile registry = RegistryFile::parse(file);
    RecordingRegistry recorder(registry);
    // The starting text differs from each expected result that the lookup writes, so a KeyVal left
    // alone can be told from one that was emptied.
    QString KeyVal = QStringLiteral("as passed");
    QCOMPARE(GetKeyValue(recorder, HKEY_LOCAL_MACHINE, toolKey, QStringLiteral("PATH"), KeyVal),
             result);
    QCOMPARE(KeyVal, text);
    QCOMPARE(recorder.openKeys, 0);
}

void RegistryTest::getKeyValueFailures_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("failure");

    QTest::addRow("text without NUL")
        << toolFile("\"PATH\"=hex(1):2f,62") << "Value not terminated";
    // The bytes are 78 56 34 12, none of them zero. A number is read up to a NUL just as text is,
    // so a dword without a zero byte fails.
    QTest::addRow("number without NUL")
        << toolFile("\"PATH\"=dword:12345678") << "Value not terminated";
    // The NUL is required before the type matters: the byte 2f alone fails, while 2f 00 of the
    // same type succeeds and leaves KeyVal as passed.
    QTest::addRow("other type without NUL")
        << toolFile("\"PATH\"=hex:2f") << "Value not terminated";
    QTest::addRow("empty bytes") << toolFile("\"PATH\"=hex(1):") << "Value not terminated";
    // The five bytes before the NUL, last one first, read 5544332211: ten hexadecimal digits,
    // where 32 bits hold eight.
    QTest::addRow("number beyond 32 bits")
        << toolFile("\"PATH\"=hex(4):11,22,33,44,55,00") << "Overflow";
}

void RegistryTest::getKeyValueFailures()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, failure);

    RegistryFile registry = RegistryFile::parse(file);
    RecordingRegistry recorder(registry);
    QString KeyVal = QStringLiteral("as passed");
    try {
        GetKeyValue(recorder, HKEY_LOCAL_MACHINE, toolKey, QStringLiteral("PATH"), KeyVal);
        // Reached only if the lookup returns, whether with true or false: these values have to
        // raise an error and not merely report that nothing was found.
        QFAIL("the lookup did not fail");
    } catch (const RuntimeError& error) {
        QCOMPARE(error.failure(), failure);
    }
    // The key is closed however the lookup ends.
    QCOMPARE(recorder.openKeys, 0);
}

void RegistryTest::shippedFileNamesTheTool()
{
    const QString path = InstallFolder::generatedFolder() + QStringLiteral("/registry.reg");
    QFile file(path);
    // Opened without the Text flag, which would turn CRLF into LF while reading and make the check
    // of line ends below fail.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Line ends as the registry editor writes them, so the file reads the same there.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));

    RegistryFile registry = RegistryFile::parse(bytes);
    QVERIFY(registry.skippedLines().isEmpty());
    QString KeyVal;
    QVERIFY(GetKeyValue(registry, HKEY_LOCAL_MACHINE, toolKey, QStringLiteral("PATH"), KeyVal));
    QCOMPARE(KeyVal, QStringLiteral("/usr/bin/hardinfo"));
    // The tool is looked for under a second key and value name as well, which this file does not
    // provide; the lookup then has to return false.
    QVERIFY(!GetKeyValue(registry, HKEY_LOCAL_MACHINE,
                         QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                         QStringLiteral("MSINFO"), KeyVal));
}

// No window is needed, so the tests run on a core application without a display. The moc output is
// included below because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(RegistryTest)
#include "tst_registry.moc"
