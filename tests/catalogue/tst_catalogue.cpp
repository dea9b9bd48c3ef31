/*
 * Checks how Catalogue loads its product and code files, looks up product names and builds picture
 * paths. The loading tests write three small files into an InstallFolder, build a Catalogue on
 * that folder's path, load, and then read its public tables. Those tables are filled from index 1,
 * so ProductCount is one more than the number of records read. Failures are expected as
 * RuntimeError, whose failure, file, detail or message text is compared exactly or searched for a
 * record number. Picture paths are checked as text alone, with no folder written.
 */
#include "catalogue/catalogue.h"
#include "installfolder.h"
#include "platform/runtimeerror.h"

#include <QDir>
#include <QTest>

using ionora::Catalogue;
using ionora::RuntimeError;
using ionora::test::InstallFolder;

// A small catalogue: the three files with the given product and code contents.
static void writeCatalogue(const InstallFolder& folder, const QByteArray& products,
                           const QByteArray& cations = "11\r\n12\r\n",
                           const QByteArray& anions = "51\r\n52\r\n")
{
    folder.write("productsA.dat", products);
    folder.write("elementsA.txt", cations);
    folder.write("elementsB.txt", anions);
}

// Builds count product records with keys numbered from 1, so that record i is expected in table
// slot i. For example, records(1, "n") gives the single line n1,"name 1" ending in CR LF. A count
// of 0 gives an empty file.
static QByteArray records(int count, const char* prefix = "k")
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += QByteArray(prefix) + QByteArray::number(i) + ",\"name " + QByteArray::number(i) +
                 "\"\r\n";
    return bytes;
}

// Gives the numbers 1 to count, one to a line, so slot i of a loaded code table should hold the
// text of i.
static QByteArray codes(int count)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += QByteArray::number(i) + "\r\n";
    return bytes;
}

// Qt Test runs each private slot as a test. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot of the same name, which then runs once per row.
class CatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void countsRecords_data();
    void countsRecords();
    void keepsCodesAsText();
    void firstOfDuplicateKeysWins();
    void readsQuotedNamesWhole();
    void capacity_data();
    void capacity();
    void recordCutShortIsAnError();
    void lastRecordReadsLikeAnyOther_data();
    void lastRecordReadsLikeAnyOther();
    void missingFileIsNamed_data();
    void missingFileIsNamed();
    void teachersCopyInOtherLetterCase();
    void reloadLeavesTablesIdentical();
    void laterLoadClearsNothing();
    void loadProductsLeavesCodes();
    void storePicturePath_data();
    void storePicturePath();
};

void CatalogueTest::countsRecords_data()
{
    QTest::addColumn<QByteArray>("products");
    QTest::addColumn<int>("count");

    // No records still gives a count of 1, because the count is the index after the last filled
    // slot and slot 0 is never filled.
    QTest::newRow("empty file") << QByteArray() << 1;
    QTest::newRow("one record") << records(1) << 2;
    // The blank line at the end must not count as a fourth record.
    QTest::newRow("three records, trailing blank line") << records(3) + "\r\n" << 4;
}

void CatalogueTest::countsRecords()
{
    QFETCH(QByteArray, products);
    QFETCH(int, count);
    InstallFolder folder(InstallFolder::Content::Empty);
    writeCatalogue(folder, products);
    Catalogue catalogue(folder.path());
    catalogue.LoadCatalogue();
    QCOMPARE(catalogue.ProductCount, count);
    // With three records the count is 4 and the loop checks slots 1 to 3. For the empty file it
    // does not run at all.
    for (int i = 1; i < count; ++i) {
        QCOMPARE(catalogue.ProductKey[i], QStringLiteral("k%1").arg(i));
        QCOMPARE(catalogue.FindProductName(catalogue.ProductKey[i]),
                 QStringLiteral("name %1").arg(i));
    }
    // The first key past the last record, k4 when there are three records, must come back as
    // nullopt and not as an empty name.
    QCOMPARE(catalogue.FindProductName(QStringLiteral("k%1").arg(count)), std::nullopt);
    QVERIFY(catalogue.ProductKey[0].isNull());
}

void CatalogueTest::keepsCodesAsText()
{
    InstallFolder folder(InstallFolder::Content::Empty);
    // Product keys are a cation code followed by an anion code, joined as text: 55.3 and 9 give
    // 55.39. Reading the codes as numbers could change their spelling and so break the lookup.
    writeCatalogue(folder, "55.39,\"decimal key\"\r\n", "55.3\r\n", "9\r\n");
    Catalogue catalogue(folder.path());
    catalogue.LoadCatalogue();
    QCOMPARE(catalogue.CationCode[1], QStringLiteral("55.3"));
    const QString key = catalogue.CationCode[1] + catalogue.AnionCode[1];
    QCOMPARE(key, QStringLiteral("55.39"));
    QCOMPARE(catalogue.FindProductName(key), QStringLiteral("decimal key"));
    // Exact text only: no numeric or case-blind match.
    QCOMPARE(catalogue.FindProductName(QStringLiteral("55.390")), std::nullopt);
}

void CatalogueTest::firstOfDuplicateKeysWins()
{
    InstallFolder folder(InstallFolder::Content::Empty);
    // Both records with key 117 are accepted without an error, and the lookup returns the earlier
    // one. The key Ab is there to show that a search for ab finds nothing.
    writeCatalogue(folder, "117,first\r\n117,second\r\nAb,upper\r\n");
    Catalogue catalogue(folder.path());
    catalogue.LoadCatalogue();
    QCOMPARE(catalogue.FindProductName("117"), QStringLiteral("first"));
    QCOMPARE(catalogue.FindProductName("ab"), std::nullopt);
}

void CatalogueTest::readsQuotedNamesWhole()
{
    InstallFolder folder(InstallFolder::Content::Empty);
    // The comma inside the quotes belongs to the name and does not end the field. Blanks around
    // quoted and unquoted fields are dropped, while the one inside plain name stays.
    writeCatalogue(folder, "\"1151\" , \"a, b\"\r\n  1152  ,  plain name  \r\n");
    Catalogue catalogue(folder.path());
    catalogue.LoadCatalogue();
    QCOMPARE(catalogue.FindProductName("1151"), QStringLiteral("a, b"));
    QCOMPARE(catalogue.FindProductName("1152"), QStringLiteral("plain name"));
}

void CatalogueTest::capacity_data()
{
    QTest::addColumn<QByteArray>("products");
    QTest::addColumn<QByteArray>("cations");
    QTest::addColumn<QByteArray>("anions");
    QTest::addColumn<QString>("failingFile"); // empty: the load succeeds

    // The limits are 500 products and 200 codes in each code table, with slot 0 not counted. A
    // full product table therefore has a ProductCount of 501 and its last key, k500, in slot 500.
    QTest::newRow("500 products fit") << records(500) << codes(2) << codes(2) << QString();
    QTest::newRow("501 products") << records(501) << codes(2) << codes(2) << "productsA.dat";
    QTest::newRow("200 codes fit") << records(1) << codes(200) << codes(200) << QString();
    QTest::newRow("201 cation codes") << records(1) << codes(201) << codes(2) << "elementsA.txt";
    QTest::newRow("201 anion codes") << records(1) << codes(2) << codes(201) << "elementsB.txt";
}

void CatalogueTest::capacity()
{
    QFETCH(QByteArray, products);
    QFETCH(QByteArray, cations);
    QFETCH(QByteArray, anions);
    QFETCH(QString, failingFile);
    InstallFolder folder(InstallFolder::Content::Empty);
    writeCatalogue(folder, products, cations, anions);
    Catalogue catalogue(folder.path());
    try {
        catalogue.LoadCatalogue();
        // Reached only when the load did not throw, so a row that names a failing file must stop
        // here.
        QVERIFY2(failingFile.isEmpty(), "an overfull file was accepted");
        QCOMPARE(catalogue.ProductKey[catalogue.ProductCount - 1],
                 QStringLiteral("k%1").arg(catalogue.ProductCount - 1));
    } catch (const RuntimeError& error) {
        QCOMPARE(error.failure(), QStringLiteral("Too many records"));
        // The error must name the one file that is over its limit, with its full path, though the
        // other two are also in the folder.
        QCOMPARE(error.file(), folder.filePath(failingFile));
    }
}

void CatalogueTest::recordCutShortIsAnError()
{
    InstallFolder folder(InstallFolder::Content::Empty);
    // The second record has a key but neither comma nor name, and the file ends there. Records are
    // numbered from 1 in the error text, hence record 2 below.
    writeCatalogue(folder, "1151,\"lithium fluoride\"\r\n1152\r\n");
    Catalogue catalogue(folder.path());
    try {
        catalogue.LoadCatalogue();
        QFAIL("a key without its name was accepted");
    } catch (const RuntimeError& error) {
        QCOMPARE(error.failure(), QStringLiteral("Record cut short"));
        QCOMPARE(error.file(), folder.filePath("productsA.dat"));
        QVERIFY(error.detail().contains("record 2"));
    }
}

// The same record gives the same answer whether it stands last or in the middle.
void CatalogueTest::lastRecordReadsLikeAnyOther_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("name"); // null: the record is cut short

    // QString("") is empty but not null, whereas QString() is null. The test tells a valid empty
    // name from an expected error by isNull, so the two must not be swapped in these rows.
    QTest::newRow("empty name") << QByteArray("1151,\r\n") << QString("");
    QTest::newRow("empty name, blanks after the comma") << QByteArray("1151,  \r\n") << QString("");
    QTest::newRow("empty quoted name") << QByteArray("1151,\"\"\r\n") << QString("");
    QTest::newRow("key alone") << QByteArray("1151\r\n") << QString();
}

void CatalogueTest::lastRecordReadsLikeAnyOther()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, name);
    const QByteArray first = "1150,\"lithium chloride\"\r\n";
    const QByteArray after = "1152,\"lithium bromide\"\r\n";
    // Each record is tried at the very end, at the end with blank lines after it, and between two
    // others. The blank lines must be taken neither as a record nor as the missing name.
    for (const QByteArray& products :
         {first + record, first + record + "\r\n\r\n", first + record + after}) {
        InstallFolder folder(InstallFolder::Content::Empty);
        writeCatalogue(folder, products);
        Catalogue catalogue(folder.path());
        const bool last = !products.endsWith(after);
        if (name.isNull() && !last)
            continue; // in the middle, the next record's key would be taken as the name
        try {
            catalogue.LoadCatalogue();
            QVERIFY2(!name.isNull(), "a key without its name was accepted");
            // An empty name still counts as found: the result must equal an empty string, which
            // nullopt would not.
            QCOMPARE(catalogue.FindProductName("1151"), name);
            // Two records give a count of 3 and three give 4.
            QCOMPARE(catalogue.ProductCount, last ? 3 : 4);
        } catch (const RuntimeError& error) {
            QVERIFY2(name.isNull(), qPrintable(error.message()));
            QCOMPARE(error.failure(), QStringLiteral("Record cut short"));
            QVERIFY(error.detail().contains("record 2"));
        }
    }
}

void CatalogueTest::missingFileIsNamed_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("products") << "productsA.dat";
    QTest::newRow("cation codes") << "elementsA.txt";
    QTest::newRow("anion codes") << "elementsB.txt";
}

void CatalogueTest::missingFileIsNamed()
{
    QFETCH(QString, file);
    InstallFolder folder(InstallFolder::Content::Empty);
    // All three files are written first and one is then removed, so the error can only be about
    // the file the row names.
    writeCatalogue(folder, records(2));
    folder.remove(file);
    Catalogue catalogue(folder.path());
    try {
        catalogue.LoadCatalogue();
        QFAIL("a missing file went unnoticed");
    } catch (const RuntimeError& error) {
        QCOMPARE(error.failure(), QStringLiteral("File not found"));
        QCOMPARE(error.file(), folder.filePath(file));
    }
}

// A catalogue copied from a machine whose file names ignore letter case: each file is
// found by its name in any case; the same name twice is an error naming both.
void CatalogueTest::teachersCopyInOtherLetterCase()
{
    InstallFolder folder(InstallFolder::Content::Empty);
    folder.write("ProductsA.DAT", records(2));
    folder.write("ELEMENTSA.TXT", "11\r\n");
    folder.write("elementsb.txt", "51\r\n");
    Catalogue catalogue(folder.path());
    catalogue.LoadCatalogue();
    QCOMPARE(catalogue.ProductCount, 3);
    QCOMPARE(catalogue.CationCode[1], QStringLiteral("11"));
    QCOMPARE(catalogue.AnionCode[1], QStringLiteral("51"));

    // Adds a second file that matches productsA.dat when case is ignored. Where the file system
    // ignores case, this write lands on the existing file, leaving three files instead of four and
    // nothing ambiguous to test.
    folder.write("PRODUCTSA.DAT", records(1));
    if (QDir(folder.path()).entryList(QDir::Files).size() < 4)
        QSKIP("the file system keeps one file for names that differ only in letter case");
    try {
        catalogue.LoadCatalogue();
        QFAIL("two products files were taken for one");
    } catch (const RuntimeError& error) {
        // The path in the message uses the spelling the catalogue asks for, which neither file on
        // disk has. The two names found follow in a fixed order, capitals before small letters, so
        // the text does not depend on directory order.
        QCOMPARE(error.message(), "Ambiguous file name: " + folder.filePath("productsA.dat") +
                                      " (PRODUCTSA.DAT and ProductsA.DAT differ only in "
                                      "letter case)");
    }
}

void CatalogueTest::reloadLeavesTablesIdentical()
{
    InstallFolder folder(InstallFolder::Content::Empty);
    writeCatalogue(folder, records(7), codes(24), codes(19));
    Catalogue catalogue(folder.path());
    catalogue.LoadCatalogue();
    const auto keys = catalogue.ProductKey;
    const auto names = catalogue.ProductName;
    const auto cations = catalogue.CationCode;
    const auto anions = catalogue.AnionCode;
    const int count = catalogue.ProductCount;
    // The second load must start again at slot 1 instead of appending: seven records give a count
    // of 8 both times.
    catalogue.LoadCatalogue();
    QCOMPARE(catalogue.ProductCount, count);
    QVERIFY(catalogue.ProductKey == keys);
    QVERIFY(catalogue.ProductName == names);
    QVERIFY(catalogue.CationCode == cations);
    QVERIFY(catalogue.AnionCode == anions);
}

void CatalogueTest::laterLoadClearsNothing()
{
    InstallFolder folder(InstallFolder::Content::Empty);
    writeCatalogue(folder, records(3), codes(3), codes(3));
    Catalogue catalogue(folder.path());
    catalogue.LoadCatalogue();
    // Replaces the files with shorter ones, so the second load overwrites slot 1 of each table and
    // leaves slots 2 and 3 as they were.
    writeCatalogue(folder, records(1, "n"), "x\r\n", "y\r\n");
    catalogue.LoadCatalogue();
    QCOMPARE(catalogue.ProductCount, 2);
    QCOMPARE(catalogue.ProductKey[1], QStringLiteral("n1"));
    QCOMPARE(catalogue.ProductKey[3], QStringLiteral("k3")); // left from the first load
    QCOMPARE(catalogue.CationCode[1], QStringLiteral("x"));
    QCOMPARE(catalogue.CationCode[2], QStringLiteral("2"));
    QCOMPARE(catalogue.AnionCode[3], QStringLiteral("3"));
    // Records past the count are not found.
    QCOMPARE(catalogue.FindProductName("k3"), std::nullopt);
}

void CatalogueTest::loadProductsLeavesCodes()
{
    InstallFolder folder(InstallFolder::Content::Empty);
    writeCatalogue(folder, records(2), "11\r\n", "51\r\n");
    Catalogue catalogue(folder.path());
    catalogue.LoadCatalogue();
    catalogue.CompoundKey = QStringLiteral("1151");
    // All three files change, but LoadProducts may pick up only the products. Codes 99 or 98
    // showing up in the tables would mean that it had read the code files too.
    writeCatalogue(folder, records(4), "99\r\n", "98\r\n");
    catalogue.LoadProducts();
    QCOMPARE(catalogue.ProductCount, 5);
    QCOMPARE(catalogue.CationCode[1], QStringLiteral("11"));
    QCOMPARE(catalogue.AnionCode[1], QStringLiteral("51"));
    QCOMPARE(catalogue.CompoundKey, QStringLiteral("1151"));
}

void CatalogueTest::storePicturePath_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("relative"); // empty: a bad file name

    QTest::newRow("ion code") << "C"
                              << "11"
                              << "Store/C11.bmp";
    QTest::newRow("compound key") << "F"
                                  << "2463"
                                  << "Store/F2463.bmp";
    // An empty key is no error: the file name is then just the prefix and the extension.
    QTest::newRow("empty key") << "F"
                               << ""
                               << "Store/F.bmp";
    QTest::newRow("decimal code") << "F"
                                  << "55.39"
                                  << "Store/F55.39.bmp";
    QTest::newRow("parent folder") << "F"
                                   << "/../../agree" << QString();
    // A single dot inside the text is allowed, as in 55.39 above, but two in a row are refused
    // even without a slash.
    QTest::newRow("dots only") << "C"
                               << ".." << QString();
    QTest::newRow("slash") << "F"
                           << "11/51" << QString();
    QTest::newRow("backslash") << "F"
                               << "11\\51" << QString();
    QTest::newRow("drive colon") << "F"
                                 << "c:x" << QString();
    QTest::newRow("control character") << "F" << QString("11\n51") << QString();
    // The limit is 255 bytes for the whole file name: 1 for the prefix, 250 digits and 4 for .bmp
    // make exactly 255. One more digit, in the next row, makes 256 and is refused.
    QTest::newRow("longest file name")
        << "C" << QString(250, '7') << "Store/C" + QString(250, '7') + ".bmp";
    QTest::newRow("too long for a file name") << "C" << QString(251, '7') << QString();
    // The limit counts encoded bytes, not characters. This name has only 131 characters, but each
    // of the 126 accented letters takes two bytes in UTF-8, so it comes to 1 + 252 + 4 = 257.
    QTest::newRow("multi-byte characters too long")
        << "F" << QString(126, QChar(0x00e9)) << QString();
}

void CatalogueTest::storePicturePath()
{
    QFETCH(QString, prefix);
    QFETCH(QString, text);
    QFETCH(QString, relative);
    Catalogue catalogue(QStringLiteral("/opt/ionora"));
    try {
        const QString path = catalogue.StorePicturePath(prefix, text);
        QVERIFY2(!relative.isEmpty(), qPrintable("accepted " + path));
        QCOMPARE(path, QStringLiteral("/opt/ionora/") + relative);
    } catch (const RuntimeError& error) {
        // Here null and empty mean the same, since no valid path is empty. A row with an expected
        // path must not get this far.
        QVERIFY2(relative.isEmpty(), qPrintable(error.message()));
        QCOMPARE(error.failure(), QStringLiteral("Bad file name"));
        // The error's file is the Store folder, and the refused name appears only in the detail,
        // passed through quotedField. The expected value goes through the same function, so the
        // row with a line break is compared in its quoted form.
        QCOMPARE(error.file(), QStringLiteral("/opt/ionora/Store"));
        QCOMPARE(error.detail(), ionora::quotedField(prefix + text + ".bmp"));
    }
}

// Supplies main with an application object that needs no display. The class is declared in this
// source file, so the moc output has to be included after it for the Q_OBJECT code to be compiled
// in.
QTEST_GUILESS_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
