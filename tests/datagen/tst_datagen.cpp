/*
 * Checks the data generator at three levels: its rules and source readers called directly, its
 * program run on temporary folders, and the finished files of a generated install folder read
 * back. The refusal tests take the shipped CSV text, change rows through applyEdits and look for
 * the problem in the error. Where a slot has a partner ending in _data, that partner fills the
 * rows the slot fetches. The slots share no members and leave nothing for one another, so each can
 * run alone; those that generate data do so in folders of their own.
 */
#include "catalogue/catalogue.h"
#include "datafile.h"
#include "elementcells.h"
#include "elementsource.h"
#include "formula.h"
#include "formulapainter.h"
#include "installfolder.h"
#include "ionsource.h"
#include "naming.h"
#include "productlist.h"
#include "sourceerror.h"
#include "terms.h"
#include "twincheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace ionora::datagen;
using ionora::Catalogue;
using ionora::test::InstallFolder;
using ionora::test::twinFault;

namespace {

// The picture boxes that show Store pictures are 1850 x 540 twips.
constexpr int boxWidth = 123;
// Both sizes come from 15 twips to a pixel, the measure at 96 dots an inch: 1850 / 15 is 123.3,
// cut to 123, and 540 / 15 is 36.
constexpr int boxHeight = 36;

// The builder windows list cation positions 1-23 and anion positions 1-19.
constexpr int builderCations = 23;
// 23 cations times 19 anions make 437 pairs, which is the number of the last builder record in the
// record order below. Mercury, cation 24, stands outside these counts and adds 12 records, so
// there are 449 in all.
constexpr int builderAnions = 19;

// Builds an ion for the rules that take one directly. The code is left unset, so it suits no
// function that makes a key or a file name. The default name does for rows that look at formulas
// alone; multivalent must be passed for a Stock numeral to appear.
Ion cation(const QString& markup, int charge, const QString& name = QStringLiteral("metal"),
           bool multivalent = false)
{
    Ion ion;
    ion.list = IonList::Cation;
    ion.markup = markup;
    ion.charge = charge;
    ion.name = name;
    ion.multivalent = multivalent;
    return ion;
}

// The charge is stored as given, so callers write it with its minus sign, as in anion("O", -2).
// There is no multivalent parameter because the sources may not hold a multivalent anion.
Ion anion(const QString& markup, int charge, const QString& name = QStringLiteral("ide"))
{
    Ion ion;
    ion.list = IonList::Anion;
    ion.markup = markup;
    ion.charge = charge;
    ion.name = name;
    return ion;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The checks end this helper alone when they fail: the test is marked as failed, but its slot goes
// on with the next statement. Opening for writing empties an existing file, so the bytes given
// become the whole content.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString shippedIons()
{
    return QString::fromUtf8(readFile(QStringLiteral(IONORA_SOURCE_DATA_DIR "/ions.csv")));
}

QString shippedElements()
{
    return QString::fromUtf8(readFile(QStringLiteral(IONORA_SOURCE_DATA_DIR "/elements.csv")));
}

// Replaces one row of the sources, or appends one when the row to find is empty.
struct Edit {
    QString row;
    // An empty replacement leaves a blank line behind, so the rows below keep their line numbers.
    QString replacement;
};

// Works on its own copy of the text, one edit after the other, so a later edit sees the rows an
// earlier one put in. A replacement of one line moves no other row, and appended rows go to the
// end, so lineOf on the result gives the line the reader counts.
QString applyEdits(QString text, const QList<Edit>& edits)
{
    for (const Edit& edit : edits) {
        if (edit.row.isEmpty()) {
            text += edit.replacement + QLatin1Char('\n');
            continue;
        }
        // The line feeds on both sides make the match a whole row and not a piece of a longer one.
        // They also mean that a row on the very first line, or one without a line feed after it,
        // is not found; the header can be replaced this way only while other lines stand above it.
        const qsizetype at = text.indexOf(QLatin1Char('\n') + edit.row + QLatin1Char('\n'));
        // Ending the whole program keeps a refusal test from running on an unchanged source after
        // someone edits the shipped file. The row in the test must then be brought into line with
        // it.
        if (at < 0)
            qFatal("the shipped source has no row %s", qPrintable(edit.row));
        text.replace(at + 1, edit.row.size(), edit.replacement);
    }
    return text;
}

// Counts from 1 as the error messages do. A row that is not there gives -1 + 1 = 0, the number of
// no line, so a test that looks for it in a message fails and does not match by chance. Of two
// equal rows the first counts.
int lineOf(const QString& text, const QString& row)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    return int(lines.indexOf(row)) + 1;
}

// The pictures a folder of the generated data holds under the names the program reads,
// their twins drawn at twice the resolution left out.
QStringList namedPictures(const QString& folder)
{
    QStringList names = QDir(folder).entryList({"*.bmp"}, QDir::Files);
    names.removeIf([](const QString& name) { return name.endsWith("@2x.bmp"); });
    return names;
}

// Ink: any pixel that is not white.
bool hasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // pixel() gives full alpha for an opaque picture, and so does qRgb, so the two compare
            // exactly. The faintest grey of a smoothed edge already counts as ink.
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
        }
    }
    return false;
}

// A drawing cut off by its canvas leaves ink on the outermost pixels.
bool inkOnEdge(const QImage& image)
{
    return hasInk(image.copy(0, 0, image.width(), 1)) ||
           hasInk(image.copy(0, image.height() - 1, image.width(), 1)) ||
           hasInk(image.copy(0, 0, 1, image.height())) ||
           hasInk(image.copy(image.width() - 1, 0, 1, image.height()));
}

// The smallest rectangle holding every pixel in which the two pictures differ; with a
// blank second picture, the ink of the first.
QRect differenceBox(const QImage& image, const QImage& other)
{
    // A null rectangle joined with another gives the other, so the first difference sets the box
    // and later ones widen it. Equal pictures leave it null, which callers test with isEmpty().
    // The walk covers the first picture, so the second must be at least as large.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != other.pixel(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

QRect inkBox(const QImage& image)
{
    QImage blank(image.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    return differenceBox(image, blank);
}

RichText run(const QString& text, TextRun::Shift shift = TextRun::Shift::Base)
{
    RichText rich;
    append(rich, text, shift);
    return rich;
}

QStringList dataLines(const QByteArray& bytes)
{
    // Latin-1 maps each byte to one character, so no byte is lost. A text of a, CR LF, b, CR LF
    // splits into a, b and an empty piece, and the empty piece is dropped. Just one is dropped, so
    // a blank record at the end still shows in the count.
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

struct GeneratorRun {
    // Stays -1 when the program did not start, did not finish in time or crashed, so that neither
    // a check for 0 nor one for 1 takes such a run for a result.
    int exitCode = -1;
    QString errors;
};

GeneratorRun runGenerator(const QString& dataFolder, const QString& installFolder)
{
    QProcess process;
    process.start(QStringLiteral(IONORA_DATAGEN_EXE), {dataFolder, installFolder});
    // waitForFinished also returns false when the program could not be started. Leaving here ends
    // the QProcess, whose destructor kills a program that still runs.
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

} // namespace

// addColumn and QFETCH carry values in a QVariant, which has to know these types. The macro must
// stand outside every namespace and ahead of the slots that use the types.
Q_DECLARE_METATYPE(Ion)
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(QList<Edit>)

class DatagenTest : public QObject {
    Q_OBJECT

private slots:
    // The rules
    void compoundFormula_data();
    // Qt Test finds the _data partner by name and runs this slot once for each row it adds, so the
    // two must be renamed together. A QFETCH whose name or type fits no column fails at run time,
    // not when compiling.
    void compoundFormula();
    void ionPictureText_data();
    void ionPictureText();
    void compoundName_data();
    void compoundName();
    void dataField_data();
    void dataField();
    void readTerms_data();
    void readTerms();

    // The sources
    void refusesBadSource_data();
    void refusesBadSource();
    void shippedSourcesGiveTheRecordOrder_data();
    void shippedSourcesGiveTheRecordOrder();
    void refusesBadElement_data();
    void refusesBadElement();
    void shippedElementRows_data();
    void shippedElementRows();
    void elementWeightsRise();
    void elementCategoriesFollowTheTable();
    void teacherAddsOneElementIon();

    // The command line
    void commandLineRefusalLeavesFolderAlone_data();
    void commandLineRefusalLeavesFolderAlone();
    void runsAreIdenticalAndClearStalePictures();
    void linkedCopyLeavesTheInstallAlone();
    void helpNamesEverythingItWrites();

    // The generated install folder
    void generatedCatalogueLoads();
    void everyBuilderPairHasRecordAndPictures();
    void everyRecordHasFormulaPicture();
    void everyPictureDecodesAndFits();
    void everyPictureHasItsTwin();
    void twinCheckRefusesForgeries_data();
    void twinCheckRefusesForgeries();
    void storePicturesShowTheirIons();
    void shiftedTextIsSmallAndOffTheBaseLine_data();
    void shiftedTextIsSmallAndOffTheBaseLine();
    void listingMatchesRecords();
    void ionListingMatchesSources();
    void termsAndAgreement();
    void logos_data();
    void logos();
    void welcomeLogoShowsTheKeys();
    void generatedElementRecords();
    void everyElementCellIsLegible();
    void elementCellFaces_data();
    void elementCellFaces();
    void elementListingMatchesRecords();
};

// The counts cross the charges over and divide them by their greatest common divisor. Tin 4+ with
// phosphate 3- has divisor 1 and gives 3 tin and 4 phosphate; tin 4+ with oxide 2- has divisor 2
// and gives 1 and 2. The expected texts hold subscript characters because plainText() writes
// lowered digits that way.
void DatagenTest::compoundFormula_data()
{
    QTest::addColumn<Ion>("cation");
    QTest::addColumn<Ion>("anion");
    QTest::addColumn<QString>("formula");

    QTest::addRow("one to one") << cation("Na", 1) << anion("Cl", -1) << "NaCl";
    QTest::addRow("equal charges reduce to no subscript 1")
        << cation("Mg", 2) << anion("O", -2) << "MgO";
    QTest::addRow("charges cross over") << cation("Al", 3) << anion("O", -2) << "Al₂O₃";
    QTest::addRow("monatomic counts") << cation("Mg", 2) << anion("N", -3) << "Mg₃N₂";
    QTest::addRow("three to three is one to one") << cation("Al", 3) << anion("N", -3) << "AlN";
    QTest::addRow("lowest ratio SnO2 not Sn2O4") << cation("Sn", 4) << anion("O", -2) << "SnO₂";
    QTest::addRow("lowest ratio Pb(SO4)2 not Pb2(SO4)4")
        << cation("Pb", 4) << anion("SO4", -2) << "Pb(SO₄)₂";
    QTest::addRow("radical above 1 in parentheses")
        << cation("Ca", 2) << anion("OH", -1) << "Ca(OH)₂";
    QTest::addRow("radical once without parentheses")
        << cation("Na", 1) << anion("OH", -1) << "NaOH";
    QTest::addRow("radical once keeps its own subscript")
        << cation("K", 1) << anion("NO3", -1) << "KNO₃";
    QTest::addRow("ammonium above 1 in parentheses")
        << cation("NH4", 1) << anion("SO4", -2) << "(NH₄)₂SO₄";
    QTest::addRow("ammonium once without parentheses")
        << cation("NH4", 1) << anion("NO3", -1) << "NH₄NO₃";
    QTest::addRow("ammonium with a monatomic anion")
        << cation("NH4", 1) << anion("N", -3) << "(NH₄)₃N";
    QTest::addRow("both ions counted") << cation("Ca", 2) << anion("PO4", -3) << "Ca₃(PO₄)₂";
    QTest::addRow("both ions counted, lowest terms")
        << cation("Sn", 4) << anion("PO4", -3) << "Sn₃(PO₄)₄";
    QTest::addRow("long radical counted")
        << cation("Co", 3) << anion("C2H3O2", -1) << "Co(C₂H₃O₂)₃";
    QTest::addRow("ammonium dichromate") << cation("NH4", 1) << anion("Cr2O7", -2) << "(NH₄)₂Cr₂O₇";
    QTest::addRow("dichromate counted") << cation("Pb", 4) << anion("Cr2O7", -2) << "Pb(Cr₂O₇)₂";
    QTest::addRow("oxalate counted") << cation("Al", 3) << anion("C2O4", -2) << "Al₂(C₂O₄)₃";
    // One Hg2 ion of 2+ meets two chlorides of 1-. The first 2 belongs to the ion itself and the
    // second is a count, so the ion stands without parentheses.
    QTest::addRow("diatomic cation's own subscript is no count")
        << cation("Hg2", 2) << anion("Cl", -1) << "Hg₂Cl₂";
    // An ion of one element is polyatomic all the same: counted, it takes parentheses.
    QTest::addRow("diatomic cation counted in parentheses")
        << cation("Hg2", 2) << anion("N", -3) << "(Hg₂)₃N₂";
    QTest::addRow("diatomic cation and radical both counted")
        << cation("Hg2", 2) << anion("PO4", -3) << "(Hg₂)₃(PO₄)₂";
    QTest::addRow("diatomic anion counted in parentheses")
        << cation("Al", 3) << anion("O2", -2) << "Al₂(O₂)₃";
    QTest::addRow("diatomic anion once without parentheses")
        << cation("Na", 1) << anion("O2", -2) << "Na₂O₂";
    QTest::addRow("diatomic anion with an equal charge")
        << cation("Ba", 2) << anion("O2", -2) << "BaO₂";
    // The largest count a formula may give: the brackets do not depend on its size.
    QTest::addRow("cation of the largest count counted in parentheses")
        << cation("Al99", 3) << anion("O", -2) << "(Al₉₉)₂O₃";
}

void DatagenTest::compoundFormula()
{
    QFETCH(Ion, cation);
    QFETCH(Ion, anion);
    QFETCH(QString, formula);

    // The slot has the same name as the function it tests and hides it inside the class, hence the
    // full name.
    const RichText rich = ionora::datagen::compoundFormula(cation, anion);
    QCOMPARE(plainText(rich), formula);
    for (const TextRun& run : rich) {
        // Counts and subscripts are lowered; nothing is ever raised in a compound.
        QVERIFY(run.shift != TextRun::Shift::Super);
        // Compared in both directions: a lowered run must begin with a digit, and a run that
        // begins with a digit must be lowered. It also asks that a run hold at least one
        // character, since front() has nothing to give on an empty text.
        QCOMPARE(run.shift == TextRun::Shift::Sub, run.text.front().isDigit());
    }
}

// The charged text puts the number before the sign and leaves out a 1. The uncharged text shows a
// Roman numeral in parentheses, but only for an ion marked multivalent: Mg of 2+ gives Mg, Fe of
// 2+ gives Fe(II).
void DatagenTest::ionPictureText_data()
{
    QTest::addColumn<Ion>("ion");
    QTest::addColumn<QString>("charged");
    QTest::addColumn<QString>("uncharged");

    QTest::addRow("single positive charge has no 1") << cation("Na", 1, "sodium") << "Na⁺"
                                                     << "Na";
    QTest::addRow("single negative charge has no 1") << anion("Cl", -1) << "Cl⁻"
                                                     << "Cl";
    QTest::addRow("radical's subscript and charge") << anion("SO4", -2) << "SO₄²⁻"
                                                    << "SO₄";
    QTest::addRow("ammonium") << cation("NH4", 1, "ammonium") << "NH₄⁺"
                              << "NH₄";
    QTest::addRow("one charge only: no numeral") << cation("Mg", 2, "magnesium") << "Mg²⁺"
                                                 << "Mg";
    QTest::addRow("multivalent lower charge") << cation("Fe", 2, "iron", true) << "Fe²⁺"
                                              << "Fe(II)";
    QTest::addRow("multivalent higher charge") << cation("Fe", 3, "iron", true) << "Fe³⁺"
                                               << "Fe(III)";
    QTest::addRow("multivalent charge 1") << cation("Cu", 1, "copper", true) << "Cu⁺"
                                          << "Cu(I)";
    QTest::addRow("multivalent charge 4") << cation("Pb", 4, "lead", true) << "Pb⁴⁺"
                                          << "Pb(IV)";
    QTest::addRow("mercury") << cation("Hg", 2, "mercury", true) << "Hg²⁺"
                             << "Hg(II)";
    QTest::addRow("mercury(I): numeral of one atom") << cation("Hg2", 2, "mercury", true) << "Hg₂²⁺"
                                                     << "Hg₂(I)";
}

void DatagenTest::ionPictureText()
{
    QFETCH(Ion, ion);
    QFETCH(QString, charged);
    QFETCH(QString, uncharged);

    QCOMPARE(plainText(chargedIon(ion)), charged);
    QCOMPARE(chargedIon(ion).last().shift, TextRun::Shift::Super);
    QCOMPARE(plainText(unchargedIon(ion)), uncharged);
    for (const TextRun& run : unchargedIon(ion))
        QVERIFY2(run.shift != TextRun::Shift::Super,
                 "an ion drawn without its charge raises nothing");
}

void DatagenTest::compoundName_data()
{
    QTest::addColumn<Ion>("cation");
    QTest::addColumn<Ion>("anion");
    QTest::addColumn<QString>("name");

    const Ion sulfate = anion("SO4", -2, "sulfate");
    QTest::addRow("one blank between the names")
        << cation("Na", 1, "sodium") << anion("Cl", -1, "chloride") << "sodium chloride";
    QTest::addRow("numeral with no blank before it")
        << cation("Fe", 3, "iron", true) << sulfate << "iron(III) sulfate";
    QTest::addRow("numeral from the charge")
        << cation("Fe", 2, "iron", true) << sulfate << "iron(II) sulfate";
    QTest::addRow("numeral I") << cation("Cu", 1, "copper", true) << anion("O", -2, "oxide")
                               << "copper(I) oxide";
    QTest::addRow("numeral IV") << cation("Pb", 4, "lead", true) << sulfate << "lead(IV) sulfate";
    QTest::addRow("numeral VII") << cation("Mn", 7, "manganese", true) << anion("O", -2, "oxide")
                                 << "manganese(VII) oxide";
    QTest::addRow("mercury carries its numeral")
        << cation("Hg", 2, "mercury", true) << anion("NO3", -1, "nitrate") << "mercury(II) nitrate";
    QTest::addRow("mercury(I) numeral names one atom's charge")
        << cation("Hg2", 2, "mercury", true) << anion("Cl", -1, "chloride")
        << "mercury(I) chloride";
    QTest::addRow("no numeral for a metal of one charge")
        << cation("Mg", 2, "magnesium") << anion("O", -2, "oxide") << "magnesium oxide";
    QTest::addRow("ammonium has no numeral")
        << cation("NH4", 1, "ammonium") << anion("Cr2O7", -2, "dichromate")
        << "ammonium dichromate";
    QTest::addRow("two-word radical")
        << cation("Na", 1, "sodium") << anion("HCO3", -1, "hydrogen carbonate")
        << "sodium hydrogen carbonate";
    // The names are put in lower case and the numeral is not. Lowering the finished name as a
    // whole would give iron(iii) chloride.
    QTest::addRow("lower case, numeral still in capitals")
        << cation("Fe", 3, "Iron", true) << anion("Cl", -1, "Chloride") << "iron(III) chloride";
}

void DatagenTest::compoundName()
{
    QFETCH(Ion, cation);
    QFETCH(Ion, anion);
    QFETCH(QString, name);

    QCOMPARE(ionora::datagen::compoundName(cation, anion), name);
}

// A field stays bare unless a reader of the data file would change it: a comma would split it, and
// a blank at either end would be dropped. Blanks inside and parentheses need no quotes.
void DatagenTest::dataField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");

    QTest::addRow("plain name bare") << "sodium chloride"
                                     << "sodium chloride";
    QTest::addRow("numeral needs no quotes") << "iron(III) sulfate"
                                             << "iron(III) sulfate";
    QTest::addRow("comma would split the field") << "sulfate, basic"
                                                 << "\"sulfate, basic\"";
    QTest::addRow("leading blank would be dropped") << " oxide"
                                                    << "\" oxide\"";
    QTest::addRow("trailing blank would be dropped") << "oxide "
                                                     << "\"oxide \"";
}

void DatagenTest::dataField()
{
    QFETCH(QString, text);
    QFETCH(QString, field);

    QCOMPARE(ionora::datagen::dataField(text), field);
}

void DatagenTest::readTerms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::addRow("LF line ends") << "one\ntwo\n" << QStringList{"one", "two"};
    QTest::addRow("CR LF line ends") << "one\r\ntwo\r\n" << QStringList{"one", "two"};
    QTest::addRow("lone CR line ends") << "one\rtwo" << QStringList{"one", "two"};
    QTest::addRow("blank lines inside kept") << "one\n\ntwo\n" << QStringList{"one", "", "two"};
    QTest::addRow("blank lines at the end dropped") << "one\n\n\n" << QStringList{"one"};
    QTest::addRow("Latin-1 letters accepted") << "café\n" << QStringList{"café"};
}

void DatagenTest::readTerms()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);

    QCOMPARE(ionora::datagen::readTerms(text, "license.txt"), lines);
    QCOMPARE(dataFileBytes(lines), lines.join("\r\n").toLatin1() + "\r\n");
}

// A row of this table damages the shipped source in as few rows as the fault needs, so that the
// error can be put down to it. The column namedRow holds a row as it reads after the edit, because
// lineOf searches the edited text; it is empty where the fault is a row that is not there.
void DatagenTest::refusesBadSource_data()
{
    QTest::addColumn<QList<Edit>>("edits");
    QTest::addColumn<QString>("namedRow"); // the row the message must name by its line
    QTest::addColumn<QString>("problem");

    const QString calcium = "cation,5,15,Ca,+2,calcium,no";
    const QString oxide = "anion,3,53,O,-2,oxide,no";
    const QString iron = "cation,14,24,Fe,+2,iron,yes";
    auto replace = [](const QString& row, const QString& by) {
        return QList<Edit>{{row, by}};
    };
    auto row = [&](const char* name, const QString& from, const QString& to, const char* problem) {
        QTest::addRow("%s", name) << replace(from, to) << to << QString::fromUtf8(problem);
    };

    row("duplicate code in one list", calcium, "cation,5,14,Ca,+2,calcium,no",
        "code 14 is already used on line");
    // Cations and anions share one set of codes because both kinds name their pictures C and F
    // followed by the code. Lithium already has 11, so an oxide with 11 would claim the same two
    // files.
    row("duplicate code across the lists", oxide, "anion,3,11,O,-2,oxide,no",
        "code 11 is already used on line");
    row("duplicate position", calcium, "cation,4,15,Ca,+2,calcium,no",
        "cation position 4 is already taken");
    // A code becomes part of a file name in the Store folder, as 11 does in C11.bmp, so a
    // separator or dots must not get through.
    row("code with a path separator", calcium, "cation,5,1/5,Ca,+2,calcium,no",
        "code \"1/5\" must be");
    row("code that climbs out of a folder", calcium, "cation,5,..,Ca,+2,calcium,no",
        "code \"..\" must be");
    row("code with a blank inside", calcium, "cation,5,1 5,Ca,+2,calcium,no",
        "code \"1 5\" must be");
    row("code missing", calcium, "cation,5,,Ca,+2,calcium,no", "code is missing");
    row("charge of 0", calcium, "cation,5,15,Ca,0,calcium,no", "charge is 0");
    row("cation with a negative charge", calcium, "cation,5,15,Ca,-2,calcium,no",
        "a cation's charge is positive");
    row("anion with a positive charge", oxide, "anion,3,53,O,+2,oxide,no",
        "an anion's charge is negative");
    row("charge not a number", calcium, "cation,5,15,Ca,two,calcium,no",
        "charge \"two\" is not a whole number");
    row("charge missing", calcium, "cation,5,15,Ca,,calcium,no", "charge is missing");
    row("name missing", calcium, "cation,5,15,Ca,+2,,no", "name is missing");
    row("name with a double quote", calcium, "cation,5,15,Ca,+2,cal\"cium,no",
        "holds the character \"\"\"");
    row("name outside Latin-1", calcium, "cation,5,15,Ca,+2,calcium\u2014,no",
        "holds the character \"\u2014\"");
    row("formula missing", calcium, "cation,5,15,,+2,calcium,no", "formula is missing");
    row("formula in lower case", calcium, "cation,5,15,ca,+2,calcium,no",
        "formula \"ca\" is not element symbols");
    row("formula with a count of 1", oxide, "anion,3,53,O1,-2,oxide,no",
        "formula \"O1\" is not element symbols");
    row("formula with its charge", oxide, "anion,3,53,O2-,-2,oxide,no",
        "formula \"O2-\" is not element symbols");
    row("multivalent anion", oxide, "anion,3,53,O,-2,oxide,yes",
        "only a cation can be multivalent");
    // A multivalent name gets its numeral from the charge later, so iron(II) in the source would
    // come out with two numerals.
    row("multivalent name with its numeral", iron, "cation,14,24,Fe,+2,iron(II),yes",
        "without its Stock numeral");
    row("multivalent neither yes nor no", iron, "cation,14,24,Fe,+2,iron,maybe",
        "multivalent must be \"yes\" or \"no\"");
    row("unknown list", calcium, "kation,5,15,Ca,+2,calcium,no",
        "list must be \"cation\" or \"anion\"");
    row("position not a number", calcium, "cation,five,15,Ca,+2,calcium,no",
        "position \"five\" is not a whole number");
    row("too few fields", calcium, "cation,5,15,Ca,+2,calcium", "expected 7 fields");

    // The header is replaced by a blank line, so the lithium row becomes the first row that counts
    // while keeping its line number, and the message must name that line.
    QTest::addRow("header missing")
        << replace("list,position,code,formula,charge,name,multivalent", "")
        << "cation,1,11,Li,+1,lithium,no"
        << "the first row must be the header";
    // Calcium moves from position 5 to 25. That is also past the 24 cations in use, but the
    // message must speak of the gap at 5. No row stands for the gap, so no line is asked for.
    QTest::addRow("gap in the positions") << replace(calcium, "cation,25,15,Ca,+2,calcium,no") << ""
                                          << "cation position 5 is missing";
    QTest::addRow("fewer anions than the builders show")
        << replace("anion,19,69,PO4,-3,phosphate,no", "") << ""
        << "anion position 19 is missing";
    const QString iodide = "anion,20,70,I,-1,iodide,no";
    QTest::addRow("anion after the builder rows")
        << QList<Edit>{{"", iodide}} << iodide << "anion position 20 is beyond the 19";
    const QString pastTable = "cation,201,99,Ni,+2,nickel,no";
    QTest::addRow("more codes than the code table holds")
        << QList<Edit>{{"", pastTable}} << pastTable << "cation position 201 is beyond the 200";

    // Five more self-test cations would bring 60 records beyond the self-test's 449,
    // which no window shows: the first of them is refused.
    QList<Edit> fiveMore;
    // The positions run on from 24 without a gap, 25 to 29, so a missing position cannot be the
    // cause of the refusal. At 12 records for a self-test cation, five more make the 60.
    for (int i = 0; i < 5; ++i)
        fiveMore.append({"", QString("cation,%1,%2,Ni,+2,nickel,no").arg(25 + i).arg(35 + i)});
    QTest::addRow("more cations than the program uses")
        << fiveMore << fiveMore.first().replacement << "cation position 25 is beyond the 24";

    // Li (now 1) with F (now 252) and Na (12) with Cl (52) both give 1252.
    const QString lithium = "cation,1,1,Li,+1,lithium,no";
    // A key is the two codes written one after the other with nothing between. Once the codes
    // differ in length the border is lost: 1 with 252 and 12 with 52 read the same, and a lookup
    // by key could not tell the compounds apart.
    QTest::addRow("two pairs share a key")
        << QList<Edit>{{"cation,1,11,Li,+1,lithium,no", lithium},
                       {"anion,1,51,F,-1,fluoride,no", "anion,1,252,F,-1,fluoride,no"}}
        << lithium << "key 1252 of line";
    // Li (now 1) with F (51) gives 151, which is now mercury's code.
    QTest::addRow("key equals an ion's code")
        << QList<Edit>{{"cation,1,11,Li,+1,lithium,no", lithium},
                       {"cation,24,34,Hg,+2,mercury,yes", "cation,24,151,Hg,+2,mercury,yes"}}
        << lithium << "is also the code of line";
}

void DatagenTest::refusesBadSource()
{
    QFETCH(QList<Edit>, edits);
    QFETCH(QString, namedRow);
    QFETCH(QString, problem);

    const QString text = applyEdits(shippedIons(), edits);
    try {
        buildProducts(readIons(text, "ions.csv"), "ions.csv");
        // Reached when nothing was thrown. QFAIL records the failure and returns, so the catch
        // block below is not entered.
        QFAIL("the source was accepted");
    } catch (const SourceError& error) {
        QVERIFY2(error.message().startsWith("ions.csv"), qPrintable(error.message()));
        QVERIFY2(error.message().contains(problem), qPrintable(error.message()));
        if (!namedRow.isEmpty()) {
            const QString line = QString("line %1").arg(lineOf(text, namedRow));
            QVERIFY2(error.message().contains(QRegularExpression("\\b" + line + "\\b")),
                     qPrintable(error.message() + " lacks " + line));
        }
    }
}

// Records are numbered from 1 and come in three blocks. The 23 builder cations with the 5 anions
// 51 to 55 fill 1 to 115, the same cations with the 14 radicals 56 to 69 fill 116 to 437, and
// mercury with 12 anions fills 438 to 449.
void DatagenTest::shippedSourcesGiveTheRecordOrder_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("formula");

    QTest::addRow("first record") << 1 << "1151"
                                  << "lithium fluoride"
                                  << "LiF";
    QTest::addRow("last builder cation with the last anion") << 115 << "3355"
                                                             << "lead(IV) nitride"
                                                             << "Pb₃N₄";
    QTest::addRow("radicals follow the anions") << 116 << "1156"
                                                << "lithium hydroxide"
                                                << "LiOH";
    // The record can be worked out: ammonium, code 18, is the 8th cation, so 7 x 14 = 98 records
    // of the radical block come before it, and code 67 is the 12th radical. 115 + 98 + 12 = 225.
    QTest::addRow("ammonium dichromate") << 225 << "1867"
                                         << "ammonium dichromate"
                                         << "(NH₄)₂Cr₂O₇";
    // Iron(III), code 25, is the 15th cation and sulfate, code 63, the 8th radical: 115 + 14 x 14
    // + 8 = 319.
    QTest::addRow("iron(III) sulfate") << 319 << "2563"
                                       << "iron(III) sulfate"
                                       << "Fe₂(SO₄)₃";
    QTest::addRow("last builder record") << 437 << "3369"
                                         << "lead(IV) phosphate"
                                         << "Pb₃(PO₄)₄";
    QTest::addRow("mercury follows the builder pairs") << 438 << "3451"
                                                       << "mercury(II) fluoride"
                                                       << "HgF₂";
    QTest::addRow("last record: mercury with Group D's last") << 449 << "3462"
                                                              << "mercury(II) acetate"
                                                              << "Hg(C₂H₃O₂)₂";
}

void DatagenTest::shippedSourcesGiveTheRecordOrder()
{
    QFETCH(int, record);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, formula);

    const QList<Product> products = buildProducts(readIons(shippedIons(), "ions.csv"), "ions.csv");
    // 437 builder records and 12 of mercury. The size is checked first, since at() must not go
    // past the end.
    QCOMPARE(products.size(), 449);
    const Product& product = products.at(record - 1);
    QCOMPARE(product.key, key);
    QCOMPARE(product.name, name);
    QCOMPARE(plainText(product.formula), formula);
}

// Nearly all rows swap the iron row for a damaged one and expect its line in the message; the last
// two blank out a row instead, the header or iron itself.
void DatagenTest::refusesBadElement_data()
{
    QTest::addColumn<QList<Edit>>("edits");
    QTest::addColumn<QString>("namedRow"); // the row the message must name by its line
    QTest::addColumn<QString>("problem");

    const QString iron = "26,Fe,iron,55.845,transition metal";
    auto row = [&](const char* name, const QString& to, const char* problem) {
        QTest::addRow("%s", name) << QList<Edit>{{iron, to}} << to << QString::fromUtf8(problem);
    };

    row("duplicate atomic number", "25,Fe,iron,55.845,transition metal",
        "atomic number 25 is already on line");
    row("duplicate symbol", "26,Mn,iron,55.845,transition metal", "symbol Mn is already on line");
    row("atomic number 0", "0,Fe,iron,55.845,transition metal",
        "atomic number \"0\" is not a whole number from 1 to 118");
    row("atomic number past the table", "119,Fe,iron,55.845,transition metal",
        "atomic number \"119\" is not a whole number");
    row("atomic number not a number", "26a,Fe,iron,55.845,transition metal",
        "atomic number \"26a\" is not");
    row("atomic number missing", ",Fe,iron,55.845,transition metal", "atomic number is missing");
    row("symbol in lower case", "26,fe,iron,55.845,transition metal", "symbol \"fe\" is not");
    row("symbol of four letters", "26,Feee,iron,55.845,transition metal", "symbol \"Feee\" is not");
    row("symbol with two capitals", "26,FE,iron,55.845,transition metal", "symbol \"FE\" is not");
    row("symbol with a digit", "26,Fe2,iron,55.845,transition metal", "symbol \"Fe2\" is not");
    row("symbol with a path", "26,../Fe,iron,55.845,transition metal", "symbol \"../Fe\" is not");
    row("symbol missing", "26,,iron,55.845,transition metal", "symbol \"\" is not");
    row("name missing", "26,Fe,,55.845,transition metal", "name is missing");
    row("name with a capital", "26,Fe,Iron,55.845,transition metal",
        "name \"Iron\" is not a lower-case word");
    row("name with a quote", "26,Fe,ir\"on,55.845,transition metal", "name \"ir\"on\" is not");
    row("weight of 0", "26,Fe,iron,0,transition metal", "weight \"0\" is not a positive number");
    row("weight of 0.0", "26,Fe,iron,0.0,transition metal", "weight \"0.0\" is not a positive");
    row("negative weight", "26,Fe,iron,-55.845,transition metal", "weight \"-55.845\" is not");
    row("weight in words", "26,Fe,iron,heavy,transition metal", "weight \"heavy\" is not");
    // The brackets around a mass number are put on when the weight is shown, so the source must
    // not hold them.
    row("weight with brackets", "26,Fe,iron,[56],transition metal", "weight \"[56]\" is not");
    // A number parser would take 5.5e1 as 55. The weight is kept and shown as text, so its form
    // matters and not just its value.
    row("weight with an exponent", "26,Fe,iron,5.5e1,transition metal", "weight \"5.5e1\" is not");
    row("weight missing", "26,Fe,iron,,transition metal", "weight is missing");
    row("unknown category", "26,Fe,iron,55.845,heavy metal", "unknown category \"heavy metal\"");
    row("category missing", "26,Fe,iron,55.845,", "unknown category \"\"");
    row("too few fields", "26,Fe,iron,55.845", "expected 5 fields");
    row("too many fields", "26,Fe,iron,55.845,transition metal,x", "expected 5 fields");

    QTest::addRow("header missing") << QList<Edit>{{"number,symbol,name,weight,category", ""}}
                                    << "1,H,hydrogen,1.008,reactive nonmetal"
                                    << "the first row must be the header";
    // Blanking the row leaves number 26 out. There is no row to point at, so namedRow is empty and
    // the line check is skipped.
    QTest::addRow("element missing") << QList<Edit>{{iron, ""}} << ""
                                     << "atomic number 26 is missing";
}

void DatagenTest::refusesBadElement()
{
    QFETCH(QList<Edit>, edits);
    QFETCH(QString, namedRow);
    QFETCH(QString, problem);

    const QString text = applyEdits(shippedElements(), edits);
    try {
        readElements(text, "elements.csv");
        QFAIL("the source was accepted");
    } catch (const SourceError& error) {
        QVERIFY2(error.message().startsWith("elements.csv"), qPrintable(error.message()));
        QVERIFY2(error.message().contains(problem), qPrintable(error.message()));
        if (!namedRow.isEmpty()) {
            const QString line = QString("line %1").arg(lineOf(text, namedRow));
            QVERIFY2(error.message().contains(QRegularExpression("\\b" + line + "\\b")),
                     qPrintable(error.message() + " lacks " + line));
        }
    }
}

// The weight is compared as text, so a final zero counts: 20.180 and 127.60 must not come out as
// 20.18 and 127.6. A mass number is expected in its brackets.
void DatagenTest::shippedElementRows_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown"); // the weight as the cell shows it
    QTest::addColumn<QString>("category");

    // A sample of the published abridged standard atomic weights, one or more rows of
    // each category, the catalogue's spellings and the mass numbers in brackets.
    QTest::addRow("hydrogen") << 1 << "H"
                              << "hydrogen"
                              << "1.008"
                              << "reactive nonmetal";
    QTest::addRow("helium") << 2 << "He"
                            << "helium"
                            << "4.0026"
                            << "noble gas";
    QTest::addRow("lithium, an interval") << 3 << "Li"
                                          << "lithium"
                                          << "6.94"
                                          << "alkali metal";
    QTest::addRow("neon, a kept zero") << 10 << "Ne"
                                       << "neon"
                                       << "20.180"
                                       << "noble gas";
    QTest::addRow("aluminum") << 13 << "Al"
                              << "aluminum"
                              << "26.982"
                              << "post-transition metal";
    QTest::addRow("sulfur") << 16 << "S"
                            << "sulfur"
                            << "32.06"
                            << "reactive nonmetal";
    QTest::addRow("chlorine") << 17 << "Cl"
                              << "chlorine"
                              << "35.45"
                              << "halogen";
    QTest::addRow("calcium") << 20 << "Ca"
                             << "calcium"
                             << "40.078"
                             << "alkaline earth metal";
    QTest::addRow("iron") << 26 << "Fe"
                          << "iron"
                          << "55.845"
                          << "transition metal";
    QTest::addRow("arsenic") << 33 << "As"
                             << "arsenic"
                             << "74.922"
                             << "metalloid";
    QTest::addRow("technetium") << 43 << "Tc"
                                << "technetium"
                                << "[97]"
                                << "transition metal";
    QTest::addRow("tellurium") << 52 << "Te"
                               << "tellurium"
                               << "127.60"
                               << "metalloid";
    QTest::addRow("cesium") << 55 << "Cs"
                            << "cesium"
                            << "132.91"
                            << "alkali metal";
    QTest::addRow("lanthanum") << 57 << "La"
                               << "lanthanum"
                               << "138.91"
                               << "lanthanoid";
    QTest::addRow("promethium") << 61 << "Pm"
                                << "promethium"
                                << "[145]"
                                << "lanthanoid";
    // Lutetium counts as a transition metal here, and the lanthanoids end with 70; lawrencium,
    // 103, and the actinoids go the same way.
    QTest::addRow("lutetium in group 3") << 71 << "Lu"
                                         << "lutetium"
                                         << "174.97"
                                         << "transition metal";
    QTest::addRow("lead") << 82 << "Pb"
                          << "lead"
                          << "207.2"
                          << "post-transition metal";
    QTest::addRow("polonium") << 84 << "Po"
                              << "polonium"
                              << "[209]"
                              << "post-transition metal";
    QTest::addRow("thorium, a standard weight") << 90 << "Th"
                                                << "thorium"
                                                << "232.04"
                                                << "actinoid";
    QTest::addRow("uranium") << 92 << "U"
                             << "uranium"
                             << "238.03"
                             << "actinoid";
    QTest::addRow("plutonium") << 94 << "Pu"
                               << "plutonium"
                               << "[244]"
                               << "actinoid";
    QTest::addRow("lawrencium in group 3") << 103 << "Lr"
                                           << "lawrencium"
                                           << "[266]"
                                           << "transition metal";
    QTest::addRow("tennessine") << 117 << "Ts"
                                << "tennessine"
                                << "[294]"
                                << "halogen";
    QTest::addRow("oganesson") << 118 << "Og"
                               << "oganesson"
                               << "[294]"
                               << "noble gas";
}

void DatagenTest::shippedElementRows()
{
    QFETCH(int, number);
    QFETCH(QString, symbol);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(QString, category);

    const QList<Element> elements = readElements(shippedElements(), "elements.csv");
    QCOMPARE(elements.size(), ElementCount);
    // The list holds the elements by rising atomic number, so number n stands at n - 1; iron, 26,
    // is found at 25. The number itself is compared next, which shows up a list in another order.
    const Element& element = elements.at(number - 1);
    QCOMPARE(element.number, number);
    QCOMPARE(element.symbol, symbol);
    QCOMPARE(element.name, name);
    QCOMPARE(element.shownWeight(), shown);
    QCOMPARE(categoryName(element.category), category);
}

void DatagenTest::elementWeightsRise()
{
    // A slipped digit in a weight shows as a fall between neighbours. Only these pairs
    // fall (or stay level) in the published table.
    const QSet<int> falls{18, 27, 52, 90, 92, 94, 96, 107, 117};
    const QList<Element> elements = readElements(shippedElements(), "elements.csv");
    for (int i = 1; i < elements.size(); ++i) {
        const Element& before = elements[i - 1];
        const Element& element = elements[i];
        // A strict comparison, so two equal weights count as not rising. Tennessine and oganesson,
        // both 294, are such a pair, and the set holds 117, the number of the first.
        const bool rises = element.weight.toDouble() > before.weight.toDouble();
        // Fails both ways: when a pair outside the set falls, and when a pair in the set rises.
        // Tellurium, 127.60, before iodine, 126.90, is expected to fall and is listed as 52.
        QVERIFY2(
            rises != falls.contains(before.number),
            qPrintable(QString("%1 %2 after %3 %4")
                           .arg(element.symbol, element.weight, before.symbol, before.weight)));
        // A weight is near twice to two and a half times the atomic number, past hydrogen.
        const double ratio = element.weight.toDouble() / element.number;
        // Helium gives 4.0026 / 2 = 2.00 and uranium 238.03 / 92 = 2.59, inside the limits. A
        // decimal point one place off changes the ratio tenfold and fails. Hydrogen, at 1.008,
        // would fail too, but the loop starts behind it.
        QVERIFY2(ratio > 1.9 && ratio < 2.7, qPrintable(element.symbol + " " + element.weight));
    }
}

void DatagenTest::elementCategoriesFollowTheTable()
{
    // Where the table puts an element decides its category, except in the p-block.
    const QSet<int> alkali{3, 11, 19, 37, 55, 87};
    const QSet<int> alkalineEarth{4, 12, 20, 38, 56, 88};
    const QSet<int> halogens{9, 17, 35, 53, 85, 117};
    const QSet<int> nobleGases{2, 10, 18, 36, 54, 86, 118};
    // Each range covers ten elements of one period. The last two begin at 71 and 103, so lutetium
    // and lawrencium are counted here and the ranges for lanthanoids and actinoids stop at 70 and
    // 102.
    const auto transition = [](int n) {
        return (n >= 21 && n <= 30) || (n >= 39 && n <= 48) || (n >= 71 && n <= 80) ||
               (n >= 103 && n <= 112);
    };
    const QList<Element> elements = readElements(shippedElements(), "elements.csv");
    for (const Element& element : elements) {
        const int n = element.number;
        // Left without a value because a branch below either sets it or goes on to the next
        // element. The groups do not overlap, so the order of the branches does not change the
        // result. Hydrogen and the p-block elements outside the halogens and noble gases end in
        // the last branch and are not checked.
        ElementCategory expected;
        if (alkali.contains(n))
            expected = ElementCategory::AlkaliMetal;
        else if (alkalineEarth.contains(n))
            expected = ElementCategory::AlkalineEarthMetal;
        else if (halogens.contains(n))
            expected = ElementCategory::Halogen;
        else if (nobleGases.contains(n))
            expected = ElementCategory::NobleGas;
        else if (n >= 57 && n <= 70)
            expected = ElementCategory::Lanthanoid;
        else if (n >= 89 && n <= 102)
            expected = ElementCategory::Actinoid;
        else if (transition(n))
            expected = ElementCategory::TransitionMetal;
        else
            continue;
        QVERIFY2(element.category == expected,
                 qPrintable(element.symbol + " is " + categoryName(element.category)));
    }
}

// A teacher adds mercury(I), an ion of two atoms of one element, to the sources.
void DatagenTest::teacherAddsOneElementIon()
{
    // The new ion takes over mercury's position 24 and brings code 35, so the number of cations
    // stays within the limit. With nitride, code 55, its key is 3555.
    const QString text =
        applyEdits(shippedIons(), {{QStringLiteral("cation,24,34,Hg,+2,mercury,yes"),
                                    QStringLiteral("cation,24,35,Hg2,+2,mercury,yes")}});
    const QList<Product> products = buildProducts(readIons(text, "ions.csv"), "ions.csv");
    const auto nitride = std::find_if(products.begin(), products.end(),
                                      [](const Product& p) { return p.key == "3555"; });
    QVERIFY(nitride != products.end());
    QCOMPARE(nitride->name, "mercury(I) nitride");
    QCOMPARE(plainText(nitride->formula), "(Hg₂)₃N₂");
}

void DatagenTest::commandLineRefusalLeavesFolderAlone_data()
{
    QTest::addColumn<QString>("ions");
    QTest::addColumn<QByteArray>("terms"); // empty: no license.txt at all
    QTest::addColumn<QStringList>("message");

    const QString shipped = shippedIons();
    const QString badRow = "cation,5,14,Ca,+2,calcium,no";
    const QString duplicate = applyEdits(shipped, {{"cation,5,15,Ca,+2,calcium,no", badRow}});
    QTest::addRow("duplicate code")
        << duplicate << QByteArray("Terms.\n")
        << QStringList{
               QString("ions.csv line %1: code 14 is already used").arg(lineOf(duplicate, badRow))};
    // The NUL is put in as QChar(0) because in a string literal it would end the text. The message
    // must show it in the readable form \x00.
    QString nul = shipped;
    nul.replace("cation,5,15,Ca,+2,calcium,no",
                QString("cation,5,15,Ca,+2,cal%1cium,no").arg(QChar(0)));
    QTest::addRow("NUL byte in a name")
        << nul << QByteArray("Terms.\n")
        << QStringList{QString("ions.csv line %1: name \"cal\\x00cium\" holds the character")
                           .arg(lineOf(shipped, "cation,5,15,Ca,+2,calcium,no"))};
    QTest::addRow("terms missing")
        << shipped << QByteArray() << QStringList{"cannot read", "license.txt"};
    QTest::addRow("terms outside Latin-1")
        << shipped << QByteArray("Terms\nof \xe2\x80\x9cuse\xe2\x80\x9d\n")
        << QStringList{"license.txt line 2: the character U+201c"};
}

void DatagenTest::commandLineRefusalLeavesFolderAlone()
{
    QFETCH(QString, ions);
    QFETCH(QByteArray, terms);
    QFETCH(QStringList, message);

    QTemporaryDir dir;
    const QString data = dir.filePath("data");
    const QString install = dir.filePath("install");
    writeFile(data + "/ions.csv", ions.toUtf8());
    if (!terms.isEmpty())
        writeFile(data + "/license.txt", terms);
    // A file from an earlier run shows whether the folder was touched, and the check on C11.bmp
    // shows that no picture was left there.
    writeFile(install + "/productsA.dat", "earlier\r\n");

    const GeneratorRun run = runGenerator(data, install);
    QCOMPARE(run.exitCode, 1);
    for (const QString& part : message)
        QVERIFY2(run.errors.contains(part), qPrintable(run.errors));
    QCOMPARE(readFile(install + "/productsA.dat"), QByteArray("earlier\r\n"));
    QVERIFY(!QFile::exists(install + "/Store/C11.bmp"));
}

void DatagenTest::runsAreIdenticalAndClearStalePictures()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first");
    const QString second = dir.filePath("second");
    writeFile(second + "/Store/F9999.bmp", "an ion long gone");
    writeFile(second + "/Pictures/Xx2.bmp", "an element long gone");
    writeFile(second + "/Pictures/Xx2@2x.bmp", "its twin");
    writeFile(second + "/ionora", "the program, not data");
    // A copy of an installed folder made without following links: its agree.dat
    // is the administrator's acceptance for every user.
    const QString administrators = dir.filePath("etc/agree.dat");
    writeFile(administrators, "yes\r\n");
    // The link stands where the generator writes its own agree.dat. A write straight through it
    // would change the administrator's file, which lies outside the folder.
    QVERIFY(QFile::link(administrators, second + "/agree.dat"));

    QCOMPARE(runGenerator(IONORA_SOURCE_DATA_DIR, first).exitCode, 0);
    QCOMPARE(runGenerator(IONORA_SOURCE_DATA_DIR, second).exitCode, 0);

    QCOMPARE(readFile(administrators), QByteArray("yes\r\n"));
    QVERIFY(!QFileInfo(second + "/agree.dat").isSymLink());

    QVERIFY(!QFile::exists(second + "/Store/F9999.bmp"));
    QVERIFY(!QFile::exists(second + "/Pictures/Xx2.bmp"));
    QVERIFY(!QFile::exists(second + "/Pictures/Xx2@2x.bmp"));
    QVERIFY(QFile::exists(second + "/ionora"));
    QStringList files;
    for (QDirIterator it(first, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files.append(QDir(first).relativeFilePath(it.next()));
    // These names guard the loop below: with an empty list it would pass without comparing
    // anything. They cover a record file, a formula, an element cell and a twin.
    QVERIFY(files.contains("productsA.dat"));
    QVERIFY(files.contains("Store/F3462.bmp"));
    QVERIFY(files.contains("Pictures/Og2.bmp"));
    QVERIFY(files.contains("Pictures/Og2@2x.bmp"));
    // The copy keeps the acceptance it had through its link, in a file of its own.
    QCOMPARE(readFile(first + "/agree.dat"), QByteArray("no\r\n"));
    QCOMPARE(readFile(second + "/agree.dat"), QByteArray("yes\r\n"));
    // The two agree.dat files differ on purpose, no in the fresh folder and yes in the other, so
    // they leave the comparison.
    files.removeOne("agree.dat");
    for (const QString& file : files) {
        QVERIFY2(readFile(first + "/" + file) == readFile(second + "/" + file),
                 qPrintable(file + " differs between two runs"));
    }
}

// Every file below the folder by its path, with its bytes.
static QMap<QString, QByteArray> filesBelow(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // Linked folders are not entered, as the iterator is given no flag for it, and hidden files
    // are included. The installed folder this is run on has real subfolders, so its pictures are
    // found too.
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readFile(path));
    }
    return files;
}

// A teacher's copy of an installed folder made with `ln -s installed/* copy/`: every
// entry of the copy, the picture folders included, is a link into the installation.
// A run replaces each link it would write through with a file or folder of the copy's
// own, and leaves the installation as it was, byte for byte: its pictures, the
// school's own changes to them, and a teacher's picture among them.
void DatagenTest::linkedCopyLeavesTheInstallAlone()
{
    QTemporaryDir dir;
    const QString installed = dir.filePath("installed");
    const QString copy = dir.filePath("copy");
    QCOMPARE(runGenerator(IONORA_SOURCE_DATA_DIR, installed).exitCode, 0);
    // Files the run would write with other bytes, so that writing through shows.
    writeFile(installed + "/logo.bmp", "the school's own logo");
    writeFile(installed + "/Store/C11.bmp", "the school's own lithium");
    writeFile(installed + "/productsA.dat", "1151,the school's own name\r\n");
    writeFile(installed + "/Store/Teacher.bmp", "a teacher's own picture");
    writeFile(installed + "/ionora", "the program, not data");
    // Taken after the changes and before the second run, so it holds the state the installation
    // has to keep. The map orders the paths, so two of them compare equal when names and bytes
    // agree.
    const QMap<QString, QByteArray> before = filesBelow(installed);

    QVERIFY(QDir().mkpath(copy));
    // One link is made for each entry at the top, so Store is a single link to the whole folder.
    // Writing copy/Store/C11.bmp through it would land in the installation, which is the case this
    // test is after.
    for (const QString& entry :
         QDir(installed).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        QVERIFY(QFile::link(installed + "/" + entry, copy + "/" + entry));

    const GeneratorRun run = runGenerator(IONORA_SOURCE_DATA_DIR, copy);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));

    QCOMPARE(filesBelow(installed), before);
    // isDir further down follows links and would be true for a link to a folder as well, so the
    // links are ruled out first.
    for (const char* name : {"Store", "Pictures", "logo.bmp", "productsA.dat"})
        QVERIFY2(!QFileInfo(copy + "/" + name).isSymLink(), name);
    QVERIFY(QFileInfo(copy + "/Store").isDir());
    // The installation holds the school's text under this name, so the copy can match the
    // generated folder only if its picture was written anew.
    QCOMPARE(readFile(copy + "/Store/C11.bmp"), readFile(InstallFolder::generatedFolder() + "/Store/C11.bmp"));
    QCOMPARE(readFile(copy + "/logo.bmp"), readFile(InstallFolder::generatedFolder() + "/logo.bmp"));
    QVERIFY(!QFile::exists(copy + "/Store/Teacher.bmp"));
    // What the run does not write stays a link into the installation.
    QVERIFY(QFileInfo(copy + "/ionora").isSymLink());
}

// A teacher learns from --help what a run will replace in an install folder.
void DatagenTest::helpNamesEverythingItWrites()
{
    QProcess process;
    process.start(QStringLiteral(IONORA_DATAGEN_EXE), {QStringLiteral("--help")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString help = QString::fromLocal8Bit(process.readAllStandardOutput());
    QVERIFY2(help.contains("ions.csv") && help.contains("elements.csv"), qPrintable(help));

    // The names come from the generated folder and not from a list kept here, so a file added to
    // the generator's output fails this test until the help names it.
    const QDir generated(InstallFolder::generatedFolder());
    const QStringList written =
        generated.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(written.contains("productsA.dat"));
    for (const QString& name : written) {
        if (name == QLatin1String("ionora") || name == QLatin1String("modules"))
            continue; // the program and its modules, which the build puts there
        // A folder must appear with its slash, as Store/, so the bare word Store somewhere in the
        // help is not enough.
        const QString named = QFileInfo(generated.filePath(name)).isDir() ? name + '/' : name;
        QVERIFY2(help.contains(named), qPrintable(named + " is not named in:\n" + help));
    }
}

void DatagenTest::generatedCatalogueLoads()
{
    Catalogue catalogue(InstallFolder::generatedFolder());
    catalogue.LoadCatalogue();

    // ProductCount is one more than the 449 records, because the arrays are used from index 1; the
    // loop below runs from 1 to 449.
    QCOMPARE(catalogue.ProductCount, 450);
    QSet<QString> keys;
    for (int i = 1; i < catalogue.ProductCount; ++i) {
        QVERIFY2(!keys.contains(catalogue.ProductKey[i]), qPrintable(catalogue.ProductKey[i]));
        keys.insert(catalogue.ProductKey[i]);
        QVERIFY(!catalogue.ProductName[i].isEmpty());
    }
    // The code arrays also count from 1. The 24th cation is mercury, code 34, and an empty string
    // after the last code shows that nothing follows it.
    QCOMPARE(catalogue.CationCode[1], "11");
    QCOMPARE(catalogue.CationCode[24], "34");
    QVERIFY(catalogue.CationCode[25].isEmpty());
    QCOMPARE(catalogue.AnionCode[1], "51");
    QCOMPARE(catalogue.AnionCode[19], "69");
    QVERIFY(catalogue.AnionCode[20].isEmpty());

    for (const char* file : {"productsA.dat", "elementsA.txt", "elementsB.txt"}) {
        const QByteArray bytes = readFile(InstallFolder::generatedFolder() + "/" + file);
        QVERIFY2(bytes.endsWith("\r\n"), file);
        // Equal counts mean that each line feed has a CR in front of it. A file that could not be
        // read is empty and already fails the check on its ending.
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    }
}

void DatagenTest::everyBuilderPairHasRecordAndPictures()
{
    Catalogue catalogue(InstallFolder::generatedFolder());
    catalogue.LoadCatalogue();

    // A failed check inside this lambda returns from the lambda alone, so the loops go on and the
    // remaining pictures are looked at too. Loading the picture, and not just finding it, shows
    // that the file can be decoded.
    auto checkPicture = [&](const QString& prefix, const QString& text) {
        const QString path = catalogue.StorePicturePath(prefix, text);
        QVERIFY2(!QImage(path).isNull(), qPrintable(path));
    };
    for (int c = 1; c <= builderCations; ++c) {
        checkPicture("C", catalogue.CationCode[c]);
        checkPicture("F", catalogue.CationCode[c]);
        for (int a = 1; a <= builderAnions; ++a) {
            const QString key = catalogue.CationCode[c] + catalogue.AnionCode[a];
            const std::optional<QString> name = catalogue.FindProductName(key);
            QVERIFY2(name.has_value(), qPrintable(key));
            QVERIFY2(name->contains(' '), qPrintable(*name));
            checkPicture("F", key);
        }
    }
    for (int a = 1; a <= builderAnions; ++a) {
        checkPicture("C", catalogue.AnionCode[a]);
        checkPicture("F", catalogue.AnionCode[a]);
    }
}

void DatagenTest::everyRecordHasFormulaPicture()
{
    // The self-test shows the formula of any record, mercury's included.
    Catalogue catalogue(InstallFolder::generatedFolder());
    catalogue.LoadProducts();
    for (int i = 1; i < catalogue.ProductCount; ++i) {
        const QString path = catalogue.StorePicturePath("F", catalogue.ProductKey[i]);
        QVERIFY2(QFile::exists(path), qPrintable(path));
    }
}

void DatagenTest::everyPictureDecodesAndFits()
{
    const QDir store(InstallFolder::generatedFolder() + "/Store");
    const QStringList pictures = namedPictures(store.path());
    QVERIFY(!pictures.isEmpty());
    for (const QString& name : pictures) {
        const QImage image(store.filePath(name), "BMP");
        QVERIFY2(!image.isNull(), qPrintable(name));
        QVERIFY2(image.width() <= boxWidth && image.height() <= boxHeight, qPrintable(name));
        QVERIFY2(hasInk(image), qPrintable(name + " is blank"));
        QVERIFY2(!inkOnEdge(image), qPrintable(name + " is cut off at its edge"));
    }
}

// Beside every picture lies its twin drawn at twice the resolution, for screens of a
// higher scale: twice the size, the same ink in the same places, and drawn at that size
// rather than enlarged. No twin is left without its picture.
void DatagenTest::everyPictureHasItsTwin()
{
    const QDir generated(InstallFolder::generatedFolder());
    int pictures = 0;
    for (const QString& folder : {QString("."), QString("Store"), QString("Pictures")}) {
        const QDir dir(generated.filePath(folder));
        // This loop goes from the twin to its picture and the next from the picture to its twin,
        // so a missing partner shows on either side. QString(twin) makes a copy because replace
        // changes the string it is called on.
        for (const QString& twin : dir.entryList({"*@2x.bmp"}, QDir::Files))
            QVERIFY2(QFile::exists(dir.filePath(QString(twin).replace("@2x.bmp", ".bmp"))),
                     qPrintable(folder + "/" + twin + " has no picture"));
        for (const QString& name : namedPictures(dir.path())) {
            const QString twin = QString(name).replace(".bmp", "@2x.bmp");
            const QString fault =
                twinFault(QImage(dir.filePath(name), "BMP"), QImage(dir.filePath(twin), "BMP"));
            QVERIFY2(fault.isEmpty(), qPrintable(folder + "/" + twin + ": " + fault));
            // Counted so that an empty or wrong folder cannot pass unnoticed. 118 cells and 2
            // logos make 120, and the check at the end wants more, which takes pictures from the
            // Store.
            ++pictures;
        }
    }
    // The logos, the Store and every element cell.
    QVERIFY2(pictures > ElementCount + 2, qPrintable(QString::number(pictures)));
}

// The check of the twins refuses what a generator at fault could write: a twin drawn
// from other data, the picture enlarged instead of drawn again, one moved or of the
// wrong size.
void DatagenTest::twinCheckRefusesForgeries_data()
{
    // The second column is either a path below the generated folder or one of the words the test
    // knows: pixel by pixel, smoothly, moved, faded, own size. Any other text is taken as a path.
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("twin"); // a file, or how the picture is made into one

    QTest::addRow("twin of another ion") << "Store/C11.bmp"
                                         << "Store/C12@2x.bmp";
    QTest::addRow("twin of the ion without its charge") << "Store/C26.bmp"
                                                        << "Store/F26@2x.bmp";
    QTest::addRow("twin of another compound") << "Store/F1151.bmp"
                                              << "Store/F1152@2x.bmp";
    QTest::addRow("twin of another element") << "Pictures/Fe2.bmp"
                                             << "Pictures/Co2@2x.bmp";
    QTest::addRow("formula enlarged pixel by pixel") << "Store/F1151.bmp"
                                                     << "pixel by pixel";
    QTest::addRow("formula enlarged smoothly") << "Store/F1151.bmp"
                                               << "smoothly";
    QTest::addRow("cell enlarged pixel by pixel") << "Pictures/Fe2.bmp"
                                                  << "pixel by pixel";
    QTest::addRow("cell enlarged smoothly") << "Pictures/Fe2.bmp"
                                            << "smoothly";
    QTest::addRow("logo enlarged smoothly") << "logo.bmp"
                                            << "smoothly";
    QTest::addRow("logo twin with lines half as heavy") << "logo.bmp"
                                                        << "faded";
    QTest::addRow("twin moved by three pixels") << "Store/F1151.bmp"
                                                << "moved";
    QTest::addRow("twin of the picture's own size") << "Store/F1151.bmp"
                                                    << "own size";
}

void DatagenTest::twinCheckRefusesForgeries()
{
    QFETCH(QString, picture);
    QFETCH(QString, twin);
    const QDir generated(InstallFolder::generatedFolder());
    const QImage single(generated.filePath(picture), "BMP");
    const QImage own(generated.filePath(QString(picture).replace(".bmp", "@2x.bmp")), "BMP");
    QVERIFY(!single.isNull() && !own.isNull());
    // The real twin passes, so a refusal below is the forgery's.
    QCOMPARE(twinFault(single, own), QString());

    QImage forged;
    // scaled() without a mode copies pixels, so one pixel becomes a block of 2 x 2 with hard
    // edges. The size is right and the ink lies where it should, and only the lack of finer detail
    // gives it away.
    if (twin == "pixel by pixel")
        forged = single.scaled(single.size() * 2);
    else if (twin == "smoothly")
        forged = single.scaled(single.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    else if (twin == "moved") {
        // As a margin left unscaled would place it.
        forged = QImage(own.size(), QImage::Format_RGB32);
        forged.fill(Qt::white);
        QImage pixels = own;
        // With a ratio of 1 the painter places one pixel on one pixel. Had the loaded twin kept a
        // higher ratio, it would be drawn smaller, and the forgery would differ in size and not in
        // place alone.
        pixels.setDevicePixelRatio(1);
        // The unnamed painter ends with this statement, so the picture is finished when the check
        // reads it. The shift of 3 pushes the last three rows and columns off the canvas.
        QPainter(&forged).drawImage(QPoint(3, 3), pixels);
    } else if (twin == "faded") {
        // As a pen left at its width in pixels would draw the lines.
        forged = own.convertToFormat(QImage::Format_RGB32);
        // Moves each colour channel halfway to white: black 0 becomes (0 + 255) / 2 = 127, and
        // white stays at (255 + 255) / 2 = 255. RGB32 was chosen above so that a scan line can be
        // read as QRgb values.
        for (int y = 0; y < forged.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(forged.scanLine(y));
            for (int x = 0; x < forged.width(); ++x)
                line[x] = qRgb((qRed(line[x]) + 255) / 2, (qGreen(line[x]) + 255) / 2,
                               (qBlue(line[x]) + 255) / 2);
        }
    } else if (twin == "own size")
        forged = single;
    else
        forged = QImage(generated.filePath(twin), "BMP");
    // A mistyped path gives a null picture, which the check might refuse for that reason alone, so
    // it is ruled out first.
    QVERIFY(!forged.isNull());
    QVERIFY2(!twinFault(single, forged).isEmpty(), "the forged twin passed");
}

// Each Store picture is the drawing of what its name stands for: an ion with its charge,
// the ion without it, or the formula of a record's compound.
void DatagenTest::storePicturesShowTheirIons()
{
    const IonTable ions = readIons(shippedIons(), "ions.csv");
    const QList<Product> products = buildProducts(ions, "ions.csv");
    const FormulaPainter painter;
    const QDir store(InstallFolder::generatedFolder() + "/Store");
    QList<std::pair<QString, RichText>> pictures;
    for (const QList<Ion>* list : {&ions.cations, &ions.anions}) {
        for (const Ion& ion : *list) {
            // Ion codes and compound keys share the prefix F in one folder. That is why the
            // sources may not hold a key equal to an ion's code: both would be written to the same
            // file.
            pictures.append({"C" + ion.code, chargedIon(ion)});
            pictures.append({"F" + ion.code, unchargedIon(ion)});
        }
    }
    for (const Product& product : products)
        pictures.append(
            {"F" + product.key, ionora::datagen::compoundFormula(product.cation, product.anion)});
    for (const auto& [name, shows] : pictures) {
        for (const auto& [file, ratio] : {std::pair{name + ".bmp", 1}, {name + "@2x.bmp", 2}}) {
            const QImage picture = QImage(store.filePath(file), "BMP");
            // Images are equal when size and pixels agree, so the painter must find the same fonts
            // here as when the folder was generated. The file is turned into RGB32 first so that
            // both sides have one format.
            QVERIFY2(picture.convertToFormat(QImage::Format_RGB32) == painter.paint(shows, ratio),
                     qPrintable(file + " does not show " + plainText(shows)));
        }
    }
}

// Where the painter puts a raised or lowered run: its ink set against the ink of the
// symbol before it, and its size against the same text on the base line.
void DatagenTest::shiftedTextIsSmallAndOffTheBaseLine_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("shifted");
    QTest::addColumn<bool>("raised");

    QTest::addRow("charge raised") << "Fe"
                                   << "3+" << true;
    QTest::addRow("single charge raised") << "Na"
                                          << "+" << true;
    QTest::addRow("negative charge raised") << "SO" << QString(QChar(0x2212)) << true;
    QTest::addRow("count lowered") << "H"
                                   << "2" << false;
    QTest::addRow("count of two digits lowered") << "C"
                                                 << "12" << false;
}

void DatagenTest::shiftedTextIsSmallAndOffTheBaseLine()
{
    QFETCH(QString, symbol);
    QFETCH(QString, shifted);
    QFETCH(bool, raised);

    const FormulaPainter painter;
    RichText rich = run(symbol);
    append(rich, shifted, raised ? TextRun::Shift::Super : TextRun::Shift::Sub);
    const QRect base = inkBox(painter.paint(run(symbol)));
    // The same symbol is painted alone and with the shifted run, so what differs is the ink of the
    // run. This holds as long as the painter puts the symbol in the same place in both.
    const QRect added = differenceBox(painter.paint(rich), painter.paint(run(symbol)));
    QVERIFY(!base.isEmpty() && !added.isEmpty());
    const QString where = QStringLiteral("symbol rows %1-%2, shifted text rows %3-%4")
                              .arg(base.top())
                              .arg(base.bottom())
                              .arg(added.top())
                              .arg(added.bottom());
    // A symbol on rows 10 to 29 has height 20 and its centre at row 19. A charge must then end
    // above row 29 - 5 = 24 and have its centre above 19; a count must end below row 29 and have
    // its centre below 19.
    if (raised) {
        // A charge stands clear of the base line, in the upper half of the symbol.
        QVERIFY2(added.bottom() < base.bottom() - base.height() / 4, qPrintable(where));
        QVERIFY2(added.center().y() < base.center().y(), qPrintable(where));
    } else {
        // A count hangs below the base line.
        QVERIFY2(added.bottom() > base.bottom(), qPrintable(where));
        QVERIFY2(added.center().y() > base.center().y(), qPrintable(where));
    }
    // The same text painted on the base line gives its full width. The limit of 0.8 leaves room
    // for rounding to whole pixels and still tells a reduced font from a full one: 20 pixels at
    // full size allow at most 15.
    const QRect fullSize = inkBox(painter.paint(run(shifted)));
    QVERIFY2(added.width() < fullSize.width() * 0.8,
             qPrintable(QStringLiteral("%1 pixels wide, %2 at full size")
                            .arg(added.width())
                            .arg(fullSize.width())));
}

void DatagenTest::listingMatchesRecords()
{
    const QString folder = InstallFolder::generatedFolder();
    const QStringList records = dataLines(readFile(folder + "/productsA.dat"));
    QStringList listing = QString::fromUtf8(readFile(folder + "/catalogue.tsv")).split("\r\n");
    // Taking the header and the empty piece after the last line end off the list leaves one row
    // for a record, so the sizes can be compared and row i belongs to record i + 1.
    QCOMPARE(listing.takeFirst(), "record\tkey\tcation\tanion\tformula\tname");
    QCOMPARE(listing.takeLast(), "");
    QCOMPARE(listing.size(), records.size());
    for (int i = 0; i < listing.size(); ++i) {
        const QStringList columns = listing[i].split('\t');
        QCOMPARE(columns.size(), 6);
        QCOMPARE(columns[0], QString::number(i + 1));
        QCOMPARE(columns[2] + columns[3], columns[1]);
        // The name is joined bare, without quotes, which holds while no compound name has a comma
        // or a blank at its end.
        QCOMPARE(columns[1] + "," + columns[5], records[i]);
        QVERIFY2(!columns[4].contains(QRegularExpression("[0-9]")),
                 qPrintable(columns[4] + ": counts are written as subscripts"));
    }
}

// ions.tsv holds each ion of ions.csv, cations first, with what marking a typed answer
// needs after the screen readers' columns.
void DatagenTest::ionListingMatchesSources()
{
    QStringList sources;
    for (const QString& line :
         QString::fromUtf8(readFile(IONORA_SOURCE_DATA_DIR "/ions.csv")).split('\n')) {
        // Leaves out blank lines, notes that start with # and the header. Trimming also takes off
        // a CR, so the source may have either line end.
        if (!line.trimmed().isEmpty() && !line.startsWith('#') && !line.startsWith("list,"))
            sources.append(line.trimmed());
    }
    // Puts the cations first and keeps the order within both lists, which a plain partition would
    // not promise. The listing can then be compared row by row.
    std::stable_partition(sources.begin(), sources.end(),
                          [](const QString& row) { return row.startsWith("cation,"); });
    QStringList listing =
        QString::fromUtf8(readFile(InstallFolder::generatedFolder() + "/ions.tsv")).split("\r\n");
    QCOMPARE(listing.takeFirst(), "code\tformula\tuncharged\tname\tkind\tcharge\tmultivalent\t"
                                  "plainformula\tplainname");
    QCOMPARE(listing.takeLast(), "");
    QCOMPARE(listing.size(), sources.size());
    for (int i = 0; i < listing.size(); ++i) {
        // list,position,code,formula,charge,name,multivalent
        const QStringList source = sources[i].split(',');
        // The first four of the nine columns are the ones writeIonsWithoutMarking keeps. Of those
        // the code and the start of the name are compared here, and the later five match the
        // source field for field.
        const QStringList columns = listing[i].split('\t');
        QCOMPARE(columns.size(), 9);
        QCOMPARE(columns[0], source[2]);
        QCOMPARE(columns[4], source[0]);
        QCOMPARE(columns[5], source[4]);
        QCOMPARE(columns[6], source[6]);
        QCOMPARE(columns[7], source[3]);
        QCOMPARE(columns[8], source[5]);
        QCOMPARE(columns[3].startsWith(source[5]), true);
    }
}

void DatagenTest::termsAndAgreement()
{
    const QString folder = InstallFolder::generatedFolder();
    QCOMPARE(readFile(folder + "/agree.dat"), QByteArray("no\r\n"));

    const QByteArray terms = readFile(folder + "/license.txt");
    QVERIFY(terms.size() > 200);
    QVERIFY(terms.endsWith("\r\n"));
    QCOMPARE(terms.count('\n'), terms.count("\r\n"));
    // Together with the line above this rules out both a bare line feed and a bare CR.
    QCOMPARE(terms.count('\r'), terms.count("\r\n"));
}

void DatagenTest::logos_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");

    QTest::addRow("welcome screen") << "logo.bmp" << QSize(239, 203);
    QTest::addRow("About box") << "logosmall.bmp" << QSize(83, 71);
}

void DatagenTest::logos()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);

    const QImage image(InstallFolder::generatedFolder() + "/" + file, "BMP");
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), size);
    QVERIFY(hasInk(image));
    QVERIFY(!inkOnEdge(image));
}

// At full size the keyboard shows three rows of 14 keys each: along the middle of a
// row, 14 key tops of blank paper, each framed by ink.
void DatagenTest::welcomeLogoShowsTheKeys()
{
    const QImage logo = QImage(InstallFolder::generatedFolder() + "/logo.bmp", "BMP")
                            .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(logo.size(), QSize(239, 203));
    for (int row = 0; row < 3; ++row) {
        // The keyboard widens towards the student: each row reaches 5 pixels further out.
        const int y = qRound(172 + row * 8.5 + 2.75);
        // For the first row this gives y = 175 and x from 30 to 209, for the second y = 183 and 25
        // to 214, for the third y = 192 and 20 to 219.
        const int left = 30 - row * 5;
        const int right = 209 + row * 5;
        QList<int> tops; // the lengths of the blank runs between two inks
        int run = -1;    // none until the first ink
        for (int x = left; x <= right; ++x) {
            // Grey values from 160 to 200 are neither ink nor paper: they do not end a run and do
            // not lengthen it, so a smoothed edge does not upset the count.
            const bool ink = qGray(logo.pixel(x, y)) < 160;
            if (ink && run > 0)
                tops.append(run);
            // Ink sets the run to 0, blank paper adds 1, and -1 stays until the first ink. Ink,
            // nine white pixels and ink again give one run of 9. The white before the first ink
            // and after the last is not kept.
            run = ink ? 0 : run < 0 ? -1 : run + (qGray(logo.pixel(x, y)) > 200);
        }
        const auto keyTops = std::count_if(tops.cbegin(), tops.cend(),
                                           [](int length) { return length >= 4 && length <= 12; });
        QStringList lengths;
        for (int length : tops)
            lengths.append(QString::number(length));
        QVERIFY2(keyTops == 14, qPrintable(QString("row %1 shows %2 keys; blank runs %3")
                                               .arg(row + 1)
                                               .arg(keyTops)
                                               .arg(lengths.join(' '))));
    }
}

void DatagenTest::generatedElementRecords()
{
    // The first 60 elements in elements.dat, the rest in elements2.dat, one a line.
    const QString folder = InstallFolder::generatedFolder();
    QCOMPARE(dataLines(readFile(folder + "/elements.dat")).size(), 60);
    QCOMPARE(dataLines(readFile(folder + "/elements2.dat")).size(), 58);
    // Index 25 is the 26th record, iron. Name and symbol come in the other order than in the
    // source, and the last field is quoted because it holds weight and category with a comma
    // between.
    QCOMPARE(dataLines(readFile(folder + "/elements.dat")).at(25),
             "26,iron,Fe,\"55.845, transition metal\"");
    QCOMPARE(namedPictures(folder + "/Pictures").size(), ElementCount);
}

void DatagenTest::everyElementCellIsLegible()
{
    const QList<Element> elements = readElements(shippedElements(), "elements.csv");
    QSet<QRgb> grounds;
    for (const Element& element : elements) {
        const QString name = element.symbol + "2.bmp";
        const QImage image = QImage(InstallFolder::generatedFolder() + "/Pictures/" + name, "BMP")
                                 .convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!image.isNull(), qPrintable(name));
        QCOMPARE(image.size(), QSize(38, 38));

        // The ground is the category's colour, framed on all four sides by a darker
        // border.
        const QRgb ground = categoryColour(element.category).rgb();
        grounds.insert(ground);
        // This pixel lies just inside the left border at half height, in a column the text must
        // leave free, so it shows the bare ground.
        QCOMPARE(image.pixel(1, 18), ground);
        const QRgb border = image.pixel(0, 0);
        QVERIFY2(qGray(border) < qGray(ground), qPrintable(name));
        for (int i = 0; i < 38; ++i) {
            for (const QPoint& p : {QPoint(i, 0), QPoint(i, 37), QPoint(0, i), QPoint(37, i)})
                QVERIFY2(
                    image.pixel(p) == border,
                    qPrintable(QString("%1: no border at %2,%3").arg(name).arg(p.x()).arg(p.y())));
        }

        // Dark text: each band (number, symbol, weight) holds ink, and no ink reaches
        // the row or column just inside the border.
        const auto inkIn = [&](int top, int bottom) {
            // Adds 1 for each pixel darker than grey 100, over the columns 1 to 36 between the
            // borders. Lighter pixels of smoothed edges are not counted, so the checks below ask
            // for solid text.
            int ink = 0;
            for (int y = top; y <= bottom; ++y) {
                for (int x = 1; x < 37; ++x)
                    ink += qGray(image.pixel(x, y)) < 100;
            }
            return ink;
        };
        QVERIFY2(inkIn(2, 11) > 5, qPrintable(name + ": no number"));
        QVERIFY2(inkIn(12, 25) > 20, qPrintable(name + ": no symbol"));
        QVERIFY2(inkIn(26, 35) > 5, qPrintable(name + ": no weight"));
        // The ring at 1 and 36 must be exactly the ground, so that even a faint pixel of a text
        // too wide for the cell shows.
        for (int i = 1; i < 37; ++i) {
            for (const QPoint& p : {QPoint(i, 1), QPoint(i, 36), QPoint(1, i), QPoint(36, i)})
                QVERIFY2(image.pixel(p) == ground,
                         qPrintable(QString("%1: text reaches the border at %2,%3")
                                        .arg(name)
                                        .arg(p.x())
                                        .arg(p.y())));
        }
    }
    // One colour for each of the ten categories. Two categories in the same colour would leave
    // fewer.
    QCOMPARE(grounds.size(), 10);
}

// What an element's cell shows, band by band from the top: its atomic number, its
// symbol, and its weight (a mass number in brackets).
void DatagenTest::elementCellFaces_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("bands");

    QTest::addRow("hydrogen") << 1 << QStringList{"1", "H", "1.008"};
    QTest::addRow("iron, its weight below, not its number")
        << 26 << QStringList{"26", "Fe", "55.845"};
    QTest::addRow("technetium, a mass number in brackets") << 43 << QStringList{"43", "Tc", "[97]"};
    QTest::addRow("uranium, a weight of the second file") << 92 << QStringList{"92", "U", "238.03"};
    QTest::addRow("oganesson, a mass number of three digits")
        << 118 << QStringList{"118", "Og", "[294]"};
}

void DatagenTest::elementCellFaces()
{
    QFETCH(int, number);
    QFETCH(QStringList, bands);

    const Element element = readElements(shippedElements(), "elements.csv").at(number - 1);
    const ionora::CellFace face = elementCellFace(element);
    QStringList texts;
    int below = 1; // each band starts below the one above it, inside the border
    for (const ionora::CellBand& band : face.bands()) {
        texts.append(band.text);
        // The first band may start at row 1, and a later one must start at least one row below the
        // start of the one before. Whether the inks overlap is checked with the pictures further
        // down.
        QVERIFY2(band.top >= below, qPrintable(band.text));
        QVERIFY(QRect(1, 1, 36, 36).contains(band.strip()));
        below = band.top + 1;
    }
    QCOMPARE(texts, bands);

    // The generator's picture is this face.
    const QImage picture = face.paint();
    QCOMPARE(
        QImage(InstallFolder::generatedFolder() + "/Pictures/" + element.symbol + "2.bmp", "BMP")
            .convertToFormat(QImage::Format_RGB32),
        picture);

    // Each band's text is painted in its own strip and nowhere else: leaving it out
    // changes only that strip, and the bands' inks lie apart.
    const QList<QString ionora::CellFace::*> fields{
        &ionora::CellFace::number, &ionora::CellFace::symbol, &ionora::CellFace::weight};
    // fields, bands and face.bands() run in the same order, number, symbol, weight, so one index
    // serves all three. Each ink found is kept here for comparison with those that follow.
    QList<QRect> inks;
    for (int i = 0; i < fields.size(); ++i) {
        ionora::CellFace without = face;
        without.*fields[i] = QString();
        const QRect ink = differenceBox(picture, without.paint());
        QVERIFY2(!ink.isEmpty(), qPrintable(bands[i] + " is not painted"));
        QVERIFY2(face.bands()[i].strip().contains(ink),
                 qPrintable(QString("%1 is painted outside its band, at rows %2 to %3")
                                .arg(bands[i])
                                .arg(ink.top())
                                .arg(ink.bottom())));
        for (const QRect& other : inks)
            QVERIFY2(!other.intersects(ink), qPrintable(bands[i] + " runs into the band above"));
        inks.append(ink);
    }
}

void DatagenTest::elementListingMatchesRecords()
{
    const QString folder = InstallFolder::generatedFolder();
    QStringList listing = QString::fromUtf8(readFile(folder + "/elements.tsv")).split("\r\n");
    QCOMPARE(listing.takeFirst(), "number\tsymbol\tname\tweight\tcategory");
    QCOMPARE(listing.takeLast(), "");
    QCOMPARE(listing.size(), ElementCount);
    const QStringList records = dataLines(readFile(folder + "/elements.dat")) +
                                dataLines(readFile(folder + "/elements2.dat"));
    for (int i = 0; i < listing.size(); ++i) {
        const QStringList columns = listing[i].split('\t');
        QCOMPARE(columns.size(), 5);
        QCOMPARE(columns[0], QString::number(i + 1));
        // The record has the name before the symbol, hence columns 2 and 1 in that order: 26, Fe,
        // iron, 55.845, transition metal becomes 26,iron,Fe,"55.845, transition metal".
        QCOMPARE(records[i], QString("%1,%2,%3,\"%4, %5\"")
                                 .arg(columns[0], columns[2], columns[1], columns[3], columns[4]));
    }
    QVERIFY(!readFile(folder + "/catalogue.tsv").contains("oganesson"));
}

// The pictures are drawn again here, which takes the fonts of a GUI application.
QTEST_MAIN(DatagenTest)
#include "tst_datagen.moc"
