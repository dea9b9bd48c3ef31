/*
 * Checks the texts that Catalogue::texts gives for ions and compounds from the tab-separated files
 * ions.tsv and catalogue.tsv. Each test builds a throw-away install folder, may replace or remove
 * one of those files, loads a Catalogue from the folder and compares the texts. Data-driven tests
 * cover the generated files and damaged ones, where a plain "cation 11" or "compound 1151" must
 * come back. The last tests depend on order: a file is read when its first text is asked for, so
 * each change to the folder is placed deliberately before or after a load or a first query.
 */
#include "catalogue/catalogue.h"
#include "installfolder.h"

#include <QTest>

using ionora::Catalogue;
using ionora::CatalogueTexts;
using ionora::test::InstallFolder;

using Form = CatalogueTexts::Form;

namespace {

// Fields are separated by tabs, and the rows appended to these headers below must keep the same
// column order, code first and name last.
const QByteArray ionsHeader = "code\tformula\tuncharged\tname\r\n";
const QByteArray compoundsHeader = "record\tkey\tcation\tanion\tformula\tname\r\n";

using Twin = std::optional<QByteArray>; // nothing: the twin is not there

// Writes the twin into the folder, or removes the generated one.
void placeTwin(const InstallFolder& folder, const QString& name, const Twin& twin)
{
    // An engaged but empty Twin writes a file of zero bytes, while a disengaged one deletes the
    // file. The two cases are different rows in the tests.
    if (twin)
        folder.write(name, *twin);
    else
        folder.remove(name);
}

} // namespace

// The text twins that the generator writes beside the catalogue, and how the
// program reads them: for assistive tools only, never an error.
class CatalogueTextsTest : public QObject {
    Q_OBJECT

private slots:
    void generatedTwinsNameEveryIon_data();
    void generatedTwinsNameEveryIon();
    void generatedTwinNamesCompounds();
    void ionTextFallsBack_data();
    void ionTextFallsBack();
    void compoundTextFallsBack_data();
    void compoundTextFallsBack();
    void columnsAreFoundByTheirHeader();
    void reloadForgetsARemovedTwin();
    void loadProductsRereadsOnlyTheCompounds();
    void twinIsReadWithTheFirstText();
};

// The generated ions.tsv through LoadCatalogue: the name and the formula the picture
// shows, with or without the charge.
void CatalogueTextsTest::generatedTwinsNameEveryIon_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("text");
    QTest::newRow("cation, charged") << "cation" << "11" << Form::Charged
                                     << QStringLiteral("lithium ion, Li⁺");
    QTest::newRow("cation, uncharged") << "cation" << "11" << Form::Uncharged
                                       << QStringLiteral("lithium ion, Li");
    // Without the charge, a multivalent ion still needs its numeral to tell it from its other
    // forms, so the text is Fe(III) rather than Fe; the charged form shows Fe³⁺ instead.
    QTest::newRow("multivalent keeps its numeral uncharged")
        << "cation" << "25" << Form::Uncharged << QStringLiteral("iron(III) ion, Fe(III)");
    QTest::newRow("multivalent, charged") << "cation" << "25" << Form::Charged
                                          << QStringLiteral("iron(III) ion, Fe³⁺");
    QTest::newRow("anion, minus sign") << "anion" << "53" << Form::Charged
                                       << QStringLiteral("oxide ion, O²⁻");
    QTest::newRow("radical with counts") << "radical" << "67" << Form::Charged
                                         << QStringLiteral("dichromate ion, Cr₂O₇²⁻");
    QTest::newRow("name of two words") << "radical" << "59" << Form::Uncharged
                                       << QStringLiteral("hydrogen carbonate ion, HCO₃");
}

void CatalogueTextsTest::generatedTwinsNameEveryIon()
{
    QFETCH(QString, kind);
    QFETCH(QString, code);
    QFETCH(Form, form);
    QFETCH(QString, text);
    // The folder is declared before the catalogue so that it outlives it: the temporary directory
    // goes with this object, and texts are read from it only on demand.
    const InstallFolder folder;
    Catalogue catalogue(folder.path());
    catalogue.LoadCatalogue();
    QCOMPARE(catalogue.texts.ion(kind, code, form), text);

    // Every code of both code files has its line.
    for (int i = 1; !catalogue.CationCode[i].isEmpty(); ++i)
        QVERIFY2(catalogue.texts.ion("cation", catalogue.CationCode[i], Form::Charged)
                     .contains(" ion, "),
                 qPrintable(catalogue.CationCode[i]));
    // The codes start at index 1 and end at the first empty entry. A text containing " ion, " must
    // come from the twin, because the fallback is only a kind and a code, such as "anion 53".
    for (int i = 1; !catalogue.AnionCode[i].isEmpty(); ++i)
        QVERIFY2(catalogue.texts.ion("anion", catalogue.AnionCode[i], Form::Uncharged)
                     .contains(" ion, "),
                 qPrintable(catalogue.AnionCode[i]));
}

// A compound key is the cation code followed by the anion code: 1151 is 11 (lithium) with 51, and
// 2563 is 25 (iron(III)) with 63.
void CatalogueTextsTest::generatedTwinNamesCompounds()
{
    const InstallFolder folder;
    Catalogue catalogue(folder.path());
    catalogue.LoadCatalogue();
    QCOMPARE(catalogue.texts.compound("1151"), QStringLiteral("LiF"));
    QCOMPARE(catalogue.texts.compound("2563"), QStringLiteral("Fe₂(SO₄)₃"));
    // ProductCount is one more than the number of products, since they are numbered from 1. The
    // prefix "compound " marks the fallback, so no product may show it.
    for (int i = 1; i < catalogue.ProductCount; ++i)
        QVERIFY2(!catalogue.texts.compound(catalogue.ProductKey[i]).startsWith("compound "),
                 qPrintable(catalogue.ProductKey[i]));
}

// A twin that cannot serve a code leaves the plain kind and code, and the catalogue
// loads as it always does.
void CatalogueTextsTest::ionTextFallsBack_data()
{
    QTest::addColumn<Twin>("twin");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    // A complete, valid row for code 11, used below where a second row for the same code follows
    // it.
    const QByteArray lithium = "11\tLi⁺\tLi\tlithium\r\n";
    QTest::newRow("no twin") << Twin() << "cation" << "cation 11";
    QTest::newRow("empty twin") << Twin(QByteArray()) << "cation" << "cation 11";
    QTest::newRow("stale: no line for the code")
        << Twin(ionsHeader + "12\tNa⁺\tNa\tsodium\r\n") << "cation" << "cation 11";
    QTest::newRow("another layout") << Twin("code,formula,name\r\n11,Li,lithium\r\n")
                                    << "cation" << "cation 11";
    // The kind in the fallback is the caller's word: code 11 is a cation elsewhere, yet asking for
    // an anion gives "anion 11".
    QTest::newRow("header only") << Twin(ionsHeader) << "anion" << "anion 11";
    // The row stops after the formula, so the name column is missing. A formula alone is not
    // enough for a partial text.
    QTest::newRow("line cut short") << Twin(ionsHeader + "11\tLi⁺\r\n") << "cation"
                                    << "cation 11";
    QTest::newRow("empty name") << Twin(ionsHeader + "11\tLi⁺\tLi\t\r\n") << "cation"
                                << "cation 11";
    // The uncharged column is filled, but the charged form was asked for and does not borrow it.
    QTest::newRow("empty formula") << Twin(ionsHeader + "11\t\tLi\tlithium\r\n") << "cation"
                                   << "cation 11";
    // The last column asked for stands first, and the row lacks one in the middle.
    QTest::newRow("columns in another order, line cut short")
        << Twin("extra\tname\tcode\tformula\tuncharged\r\nx\tlithium\t11\tLi⁺\r\n")
        << "cation" << "cation 11";
    // The data row ends with the file and not with a line break, and must still count.
    QTest::newRow("LF line ends, no header line break") << Twin("code\tformula\tuncharged\tname\n11\tLi⁺\tLi\tlithium") << "cation"
        << QStringLiteral("lithium ion, Li⁺");
    QTest::newRow("the first of two lines counts")
        << Twin(ionsHeader + lithium + "11\tX\tX\txenon\r\n") << "cation"
        << QStringLiteral("lithium ion, Li⁺");
}

void CatalogueTextsTest::ionTextFallsBack()
{
    QFETCH(Twin, twin);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    const InstallFolder folder;
    placeTwin(folder, "ions.tsv", twin);
    Catalogue catalogue(folder.path());

    // The load must succeed with whatever twin was placed; the checks of the code and the product
    // count below show that the catalogue's own data is unaffected.
    catalogue.LoadCatalogue();

    QCOMPARE(catalogue.texts.ion(kind, "11", Form::Charged), text);
    QCOMPARE(catalogue.CationCode[1], QStringLiteral("11"));
    // 449 products, with ProductCount standing one past the last.
    QCOMPARE(catalogue.ProductCount - 1, 449);
}

void CatalogueTextsTest::compoundTextFallsBack_data()
{
    QTest::addColumn<Twin>("twin");
    QTest::addColumn<QString>("text");
    QTest::newRow("no twin") << Twin() << "compound 1151";
    QTest::newRow("stale: no line for the key")
        << Twin(compoundsHeader + "1\t1152\t11\t52\tLiCl\tlithium chloride\r\n")
        << "compound 1151";
    QTest::newRow("no formula column") << Twin("record\tkey\tname\r\n1\t1151\tx\r\n")
                                       << "compound 1151";
    // The row does hold a name, but the text is built from the formula, so the name does not
    // replace it.
    QTest::newRow("empty formula")
        << Twin(compoundsHeader + "1\t1151\t11\t51\t\tlithium fluoride\r\n")
        << "compound 1151";
    QTest::newRow("present")
        << Twin(compoundsHeader + "1\t1151\t11\t51\tLiF\tlithium fluoride\r\n")
                             << "LiF";
    QTest::newRow("the first of two lines for a key counts")
        << Twin(compoundsHeader + "1\t1151\t11\t51\tLiF\tlithium fluoride\r\n" +
                "2\t1151\t11\t51\tXx\txenon fluoride\r\n")
        << "LiF";
}

void CatalogueTextsTest::compoundTextFallsBack()
{
    QFETCH(Twin, twin);
    QFETCH(QString, text);
    const InstallFolder folder;
    placeTwin(folder, "catalogue.tsv", twin);
    Catalogue catalogue(folder.path());

    catalogue.LoadCatalogue();

    QCOMPARE(catalogue.texts.compound("1151"), text);
    // The product name is found even in the row without a twin, so it does not come from
    // catalogue.tsv.
    QCOMPARE(catalogue.FindProductName("1151"), std::optional<QString>("lithium fluoride"));
}

// A twin whose columns stand in another order is read by its header.
void CatalogueTextsTest::columnsAreFoundByTheirHeader()
{
    const InstallFolder folder;
    folder.write("ions.tsv", "name\tuncharged\tcode\tformula\r\nlithium\tLi\t11\tLi⁺\r\n");
    // Only the key and the formula are needed for a compound text; the other columns may be
    // absent.
    folder.write("catalogue.tsv", "formula\tkey\r\nLiF\t1151\r\n");
    Catalogue catalogue(folder.path());
    catalogue.LoadCatalogue();
    QCOMPARE(catalogue.texts.ion("cation", "11", Form::Uncharged),
             QStringLiteral("lithium ion, Li"));
    QCOMPARE(catalogue.texts.compound("1151"), QStringLiteral("LiF"));
}

// Each load replaces what the last one read: a twin removed since then is forgotten.
void CatalogueTextsTest::reloadForgetsARemovedTwin()
{
    const InstallFolder folder;
    Catalogue catalogue(folder.path());
    catalogue.LoadCatalogue();
    // Asking for a text here makes the catalogue read the twin. Without it nothing would be held
    // in memory, and the reload would have nothing to forget.
    QCOMPARE(catalogue.texts.ion("cation", "12", Form::Charged), QStringLiteral("sodium ion, Na⁺"));

    folder.remove("ions.tsv");
    folder.remove("catalogue.tsv");
    catalogue.LoadCatalogue();

    QCOMPARE(catalogue.texts.ion("cation", "12", Form::Charged), QStringLiteral("cation 12"));
    QCOMPARE(catalogue.texts.compound("1252"), QStringLiteral("compound 1252"));
}

// The test window loads the products alone: the compounds' twin is read afresh, the
// ions' texts stay as a builder read them after the last full load.
void CatalogueTextsTest::loadProductsRereadsOnlyTheCompounds()
{
    const InstallFolder folder;
    Catalogue catalogue(folder.path());
    catalogue.LoadCatalogue();
    // Both twins must be read before the files change. Otherwise the ion text would first be read
    // from the replaced file, and the last check would fail.
    QCOMPARE(catalogue.texts.ion("cation", "11", Form::Charged), QStringLiteral("lithium ion, Li⁺"));
    QCOMPARE(catalogue.texts.compound("1151"), QStringLiteral("LiF"));
    // With a header alone, a reread would turn the ion text into "cation 11", so the unchanged
    // text proves that the ions were left alone.
    folder.write("ions.tsv", ionsHeader);
    // The odd formula "L.F." cannot be mistaken for the generated "LiF".
    folder.write("catalogue.tsv", compoundsHeader + "1\t1151\t11\t51\tL.F.\tlithium fluoride\r\n");

    catalogue.LoadProducts();

    QCOMPARE(catalogue.texts.compound("1151"), QStringLiteral("L.F."));
    QCOMPARE(catalogue.texts.ion("cation", "11", Form::Charged), QStringLiteral("lithium ion, Li⁺"));
}

// A load costs nothing more until a text is asked for: the twin read then is the one
// in the folder at that moment, and it is read once.
void CatalogueTextsTest::twinIsReadWithTheFirstText()
{
    const InstallFolder folder;
    Catalogue catalogue(folder.path());
    catalogue.LoadCatalogue();
    // Replaced after the load but before the first text, so only a delayed read can see it.
    folder.write("ions.tsv", ionsHeader + "11\tLi⁺\tLi\tlithium\r\n");

    QCOMPARE(catalogue.texts.ion("cation", "11", Form::Charged), QStringLiteral("lithium ion, Li⁺"));
    // The generated file has a sodium line for code 12 and this one has not, so the fallback shows
    // which of the two was read.
    QCOMPARE(catalogue.texts.ion("cation", "12", Form::Charged), QStringLiteral("cation 12"));
    // With the file gone, the next text can only come from what was kept in memory.
    folder.remove("ions.tsv");
    QCOMPARE(catalogue.texts.ion("cation", "11", Form::Charged), QStringLiteral("lithium ion, Li⁺"));
}

// Runs the tests without creating an application object. The moc include after it is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(CatalogueTextsTest)
#include "tst_cataloguetexts.moc"
