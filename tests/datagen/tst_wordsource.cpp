/*
 * Feeds rows of names.csv text to wordListing and compares the tab-separated UTF-8 listing it
 * returns, or looks for the expected words in the message of the SourceError it throws. The first
 * two tests take their rows from data tables and pass text held in memory, so "names.csv" is there
 * only a name for the messages. The last test reads the shipped file and looks for a few whole
 * lines in its listing.
 */
#include "sourceerror.h"
#include "wordsource.h"

#include <QFile>
#include <QTest>

using ionora::datagen::SourceError;
using ionora::datagen::wordListing;

namespace {

const QString header = QStringLiteral("word,kind,formula,charge,means\n");

} // namespace

// names.csv, the words students type beyond the ion list: each row checked, and the
// twin marking reads made from it.
class WordSourceTest : public QObject {
    Q_OBJECT

private slots:
    void listsEachKind_data();
    void listsEachKind();
    void refusesBadRow_data();
    void refusesBadRow();
    void shippedWordsAreListed();
};

void WordSourceTest::listsEachKind_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("line"); // of names.tsv
    // A charge of 1 is written as the bare sign, so -1 gives ⁻, while -2 in the next row gives ²⁻.
    QTest::newRow("an ion, its charge raised") << "perchlorate,ion,ClO4,-1,"
                                               << "perchlorate\tion\tClO₄⁻\t";
    QTest::newRow("an ion of two charges") << "persulfate,ion,S2O8,-2,"
                                           << "persulfate\tion\tS₂O₈²⁻\t";
    QTest::newRow("no such ion") << "hypochlorate,none,,,"
                                 << "hypochlorate\tnone\t\t";
    QTest::newRow("a molecule, with the ion meant") << "ammonia,molecule,NH3,,ammonium"
                                                    << "ammonia\tmolecule\tNH₃\tammonium";
    QTest::newRow("two words") << "table salt,trivial,,,sodium chloride"
                               << "table salt\ttrivial\t\tsodium chloride";
    // The word itself is refused with capital letters, but what it means may hold capitals and
    // brackets.
    QTest::newRow("a Stock numeral in what it means") << "rust,trivial,,,iron(III) oxide"
                                                      << "rust\ttrivial\t\tiron(III) oxide";
    // Blanks round a field are dropped and a field of blanks counts as empty, while the blank
    // inside "table salt" above stays.
    QTest::newRow("blanks round the fields") << " bicarb , cut ,  ,  , bicarbonate "
                                             << "bicarb\tcut\t\tbicarbonate";
}

void WordSourceTest::listsEachKind()
{
    QFETCH(QString, row);
    QFETCH(QString, line);
    // The comment line ahead of the header is skipped, and the listing ends its lines in CR LF
    // though the text has bare line feeds.
    QCOMPARE(QString::fromUtf8(wordListing("# comment\n" + header + row + "\n", "names.csv")),
             "word\tkind\tformula\tmeans\r\n" + line + "\r\n");
}

void WordSourceTest::refusesBadRow_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("message");
    QTest::newRow("no header") << "perchlorate,ion,ClO4,-1,\n"
                               << "names.csv line 1: the first row must be the header";
    // An ion has no meaning but still needs the comma before that empty field; without it the row
    // has 4 fields.
    QTest::newRow("a field too few") << header + "perchlorate,ion,ClO4,-1\n"
                                     << "names.csv line 2: expected 5 fields";
    QTest::newRow("capital letters") << header + "Perchlorate,ion,ClO4,-1,\n"
                                     << "line 2: the word \"Perchlorate\" is not one or two";
    QTest::newRow("three words") << header + "a b c,trivial,,,x\n"
                                 << "the word \"a b c\" is not one or two";
    QTest::newRow("a word twice") << header + "carb,cut,,,carbonate\ncarb,cut,,,carbide\n"
                                  << "names.csv line 3: the word \"carb\" is listed twice";
    QTest::newRow("an unknown kind") << header + "x,acidic,,,y\n"
                                     << "unknown kind \"acidic\"";
    QTest::newRow("an ion without a formula") << header + "x,ion,,-1,\n"
                                              << "an ion needs a formula";
    QTest::newRow("a formula that is no formula") << header + "x,ion,clo4,-1,\n"
                                                  << "an ion needs a formula";
    QTest::newRow("a formula where none is") << header + "x,acid,ClO4,,y\n"
                                             << "only an ion or a molecule has a formula";
    // One message serves an absent charge, 0, -10 and a charge on a molecule, so these four rows
    // check that each is refused, not that the reasons are told apart.
    QTest::newRow("an ion without a charge") << header + "x,ion,ClO4,,\n"
                                             << "only an ion has a charge";
    QTest::newRow("a charge of nought") << header + "x,ion,ClO4,0,\n"
                                        << "only an ion has a charge";
    QTest::newRow("a charge of ten") << header + "x,ion,ClO4,-10,\n"
                                     << "only an ion has a charge";
    QTest::newRow("a molecule with a charge") << header + "x,molecule,NH3,+1,y\n"
                                              << "only an ion has a charge";
    QTest::newRow("an acid meaning nothing") << header + "x,acid,,,\n"
                                             << "a word of kind acid needs what it means";
    QTest::newRow("an ion meaning something") << header + "x,ion,ClO4,-1,y\n"
                                              << "a word of kind ion means nothing";
    // A tab would read as a column break in the tab-separated listing.
    QTest::newRow("a meaning with a tab") << header + "x,cut,,,a\tb\n"
                                          << "a word of kind cut needs what it means";
    QTest::newRow("no rows at all") << QString() << "names.csv: no header row";
}

void WordSourceTest::refusesBadRow()
{
    QFETCH(QString, rows);
    QFETCH(QString, message);
    try {
        wordListing(rows, "names.csv");
        QFAIL("accepted");
    } catch (const SourceError& error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
}

// The shipped names.csv is accepted and lists the words marking names.
void WordSourceTest::shippedWordsAreListed()
{
    QFile file(IONORA_SOURCE_DATA_DIR "/names.csv");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString listing =
        QString::fromUtf8(wordListing(QString::fromUtf8(file.readAll()), "names.csv"));
    // The CR LF on both sides makes each entry match a whole line; the header's own line end
    // serves for the first row.
    for (const char* line : {"\r\nperchlorate\tion\tClO₄⁻\t\r\n", "\r\nhypochlorate\tnone\t\t\r\n",
                             "\r\nammonia\tmolecule\tNH₃\tammonium\r\n",
                             "\r\nhydrocarbonate\tforeign\t\thydrogen carbonate\r\n"})
        QVERIFY2(listing.contains(QString::fromUtf8(line)), line);
}

QTEST_GUILESS_MAIN(WordSourceTest)
#include "tst_wordsource.moc"
