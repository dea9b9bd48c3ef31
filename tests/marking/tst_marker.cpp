#include "installfolder.h"
#include "marking/marker.h"
#include "markingcases.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using ionora::marking::AnswerKind;
using ionora::marking::Marker;
using ionora::marking::Verdict;
using ionora::test::InstallFolder;
using Outcome = Verdict::Outcome;

Q_DECLARE_METATYPE(AnswerKind)
Q_DECLARE_METATYPE(Outcome)

namespace {

const Marker& generatedMarker()
{
    static const Marker marker = Marker::fromInstallFolder(InstallFolder::generatedFolder());
    return marker;
}

// What a verdict must be: its outcome; a right one starts with "Right"; a wrong one
// names its rule before the correct answer, with which it ends.
void checkVerdict(const Verdict& verdict, Outcome outcome, const QString& says,
                  const QString& answer)
{
    const QByteArray shown = verdict.text.toUtf8();
    QVERIFY2(verdict.outcome == outcome, shown.constData());
    QVERIFY2(verdict.text.contains(says), shown.constData());
    if (outcome == Outcome::Right)
        QVERIFY2(verdict.text.startsWith(QLatin1String("Right")), shown.constData());
    else
        QVERIFY2(!verdict.text.startsWith(QLatin1String("Right")), shown.constData());
    if (!answer.isEmpty()) {
        QVERIFY2(verdict.text.endsWith(answer), shown.constData());
        QVERIFY2(verdict.text.indexOf(says) < verdict.text.indexOf(answer), shown.constData());
    }
}

// The columns of a table of answers to compounds: the ions' codes, what the answer is
// meant to be and what was typed; the outcome, words the verdict holds and the correct
// answer a wrong one ends with.
void addAnswerColumns()
{
    QTest::addColumn<QString>("cation");
    QTest::addColumn<QString>("anion");
    QTest::addColumn<AnswerKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("answer");
}

// Runs the installed generator on changed sources, as a teacher does.
QString generate(const QString& dataFolder, const QString& installFolder)
{
    QProcess process;
    process.start(QStringLiteral(IONORA_DATAGEN_EXE), {dataFolder, installFolder});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QString::fromUtf8(process.readAllStandardError());
    return QString();
}

} // namespace

// Typed formulas and names marked as a chemistry teacher marks them, from the text
// twins of the install folder.
class MarkerTest : public QObject {
    Q_OBJECT

private slots:
    void generatedFolderCanMark();
    void wholeCatalogue_data();
    void wholeCatalogue();
    void namedMistakes_data();
    void namedMistakes();
    void badInput_data();
    void badInput();
    void compoundsKeepTheirIons();
    void oldInstallFolderCannotMark_data();
    void oldInstallFolderCannotMark();
    void twinsAreReadByTheirHeaders();
    void ionOfTwoMetalAtoms_data();
    void ionOfTwoMetalAtoms();
    void teachersOwnIonsAreMarked();
};

void MarkerTest::generatedFolderCanMark()
{
    QVERIFY(generatedMarker().available());
}

// Every compound of the generated catalogue: its own formula and name, every correct
// way to write them, and each mistake made from it.
void MarkerTest::wholeCatalogue_data()
{
    addAnswerColumns();
    for (const ionora::test::MarkingCase& c :
         ionora::test::catalogueCases(InstallFolder::generatedFolder())) {
        QTest::newRow(qPrintable(c.row))
            << c.cation << c.anion << c.kind << c.typed << c.outcome << c.says << c.answer;
    }
}

void MarkerTest::wholeCatalogue()
{
    QFETCH(QString, cation);
    QFETCH(QString, anion);
    QFETCH(AnswerKind, kind);
    QFETCH(QString, typed);
    QFETCH(Outcome, outcome);
    QFETCH(QString, says);
    QFETCH(QString, answer);
    checkVerdict(generatedMarker().mark(cation, anion, kind, typed), outcome, says, answer);
}

// The answers students are known to type, each with the words the verdict must hold.
void MarkerTest::namedMistakes_data()
{
    addAnswerColumns();
    const auto formula = [](const char* row, const char* cation, const char* anion,
                            const QString& typed, Outcome outcome, const QString& says,
                            const QString& answer) {
        QTest::newRow(row) << QString(cation) << QString(anion) << AnswerKind::Formula << typed
                           << outcome << says << answer;
    };
    const auto name = [](const char* row, const char* cation, const char* anion,
                         const QString& typed, Outcome outcome, const QString& says,
                         const QString& answer) {
        QTest::newRow(row) << QString(cation) << QString(anion) << AnswerKind::Name << typed
                           << outcome << says << answer;
    };
    const Outcome right = Outcome::Right;
    const Outcome wrong = Outcome::Wrong;
    const Outcome none = Outcome::NotAnAnswer;

    formula("MgCl", "14", "52", "MgCl", wrong,
            "The charges do not balance: magnesium is Mg²⁺ and chloride is Cl⁻, so it takes one "
            "Mg²⁺ for two Cl⁻ (+2 and −2).",
            "The formula is MgCl₂.");
    formula("Al2O", "17", "53", "Al2O", wrong, "so it takes two Al³⁺ for three O²⁻ (+6 and −6)",
            "The formula is Al₂O₃.");
    formula("Mg2O2", "14", "53", "Mg2O2", wrong, "lowest whole-number ratio: both divide by 2",
            "The formula is MgO.");
    formula("CaOH2", "15", "56", "CaOH2", wrong, "goes in brackets", "The formula is Ca(OH)₂.");
    formula("NH42SO4", "18", "63", "NH42SO4", wrong, "(NH₄)₂ for two NH₄⁺ ions",
            "The formula is (NH₄)₂SO₄.");
    formula("Na(OH)", "12", "56", "Na(OH)", right, "brackets are not needed", "");
    formula("(NH4)Cl", "18", "52", "(NH4)Cl", right, "brackets are not needed", "");
    formula("ClNa", "12", "52", "ClNa", wrong, "The cation comes first", "The formula is NaCl.");
    formula("Na+Cl-", "12", "52", "Na+Cl-", wrong, "shows no charges", "The formula is NaCl.");
    formula("mgcl2", "14", "52", "mgcl2", wrong, "start with a capital letter",
            "The formula is MgCl₂.");
    formula("NACL", "12", "52", "NACL", wrong, "start with a capital letter",
            "The formula is NaCl.");
    formula("CO for Co", "28", "52", "COCl2", wrong, "CO is carbon and oxygen, Co is cobalt",
            "The formula is CoCl₂.");
    formula("CO for Co, with oxide", "28", "53", "COO", wrong, "CO is carbon and oxygen",
            "The formula is CoO.");
    formula("nitrite for nitrate", "12", "57", "NaNO2", wrong,
            "That is another ion: NO₂ is nitrite, but this compound has nitrate, NO₃⁻.",
            "The formula is NaNO₃.");
    formula("sulfite for sulfate", "12", "63", "Na2SO3", wrong, "SO₃ is sulfite",
            "The formula is Na₂SO₄.");
    formula("subscript digits", "17", "63", "Al₂(SO₄)₃", right, "Right: Al₂(SO₄)₃ is", "");
    formula("acetate as CH3COO", "15", "62", "Ca(CH3COO)2", right, "Right", "");
    formula("acetate as CH3COO without brackets", "15", "62", "CaCH3COO2", wrong,
            "goes in brackets", "The formula is Ca(C₂H₃O₂)₂.");
    formula("count of one written", "12", "52", "Na1Cl1", right, "count of 1 is not written", "");
    formula("ions of another compound", "12", "52", "CaO2H2", wrong,
            "does not show the ions of sodium chloride", "The formula is NaCl.");
    formula("FeCl3 for iron(II) chloride", "24", "52", "FeCl3", wrong,
            "The charges do not balance: iron(II) is Fe²⁺", "The formula is FeCl₂.");
    formula("a name where a formula is asked", "12", "52", "sodium chloride", none,
            "This is not a formula", "");
    formula("a coefficient", "12", "52", "2NaCl", wrong, "A number in front (2) counts whole",
            "The formula is NaCl.");

    name("iron chloride", "24", "52", "iron chloride", wrong, "The Roman numeral is missing",
         "The name is iron(II) chloride.");
    name("iron(III) chloride for FeCl2", "24", "52", "iron(III) chloride", wrong,
         "The Roman numeral is wrong: it gives the charge of the iron ion, here Fe²⁺, so (II).",
         "The name is iron(II) chloride.");
    name("iron (II) with a blank", "24", "52", "Iron (II) Chloride", right, "Right", "");
    name("sodium(I) chloride", "12", "52", "sodium(I) chloride", wrong,
         "No Roman numeral is needed: sodium has only one charge", "The name is sodium chloride.");
    name("numeral after the anion", "24", "52", "iron chloride (II)", wrong,
         "The Roman numeral goes right after the metal's name", "The name is iron(II) chloride.");
    name("numeral after the anion, one charge", "12", "52", "sodium chloride (I)", wrong,
         "No Roman numeral is needed", "The name is sodium chloride.");
    name("sodium chlorate for NaCl", "12", "52", "sodium chlorate", wrong,
         "The ending is wrong: chlorate is ClO₃⁻, but this compound has Cl⁻, chloride.",
         "The name is sodium chloride.");
    name("sodium sulfide for Na2SO4", "12", "63", "sodium sulfide", wrong,
         "The ending is wrong: sulfide is S²⁻", "The name is sodium sulfate.");
    name("sodium nitrite for NaNO3", "12", "57", "sodium nitrite", wrong,
         "-ate has one oxygen more than -ite", "The name is sodium nitrate.");
    name("magnesium dichloride", "14", "52", "magnesium dichloride", wrong, "Greek prefixes",
         "The name is magnesium chloride.");
    name("dialuminum trioxide", "17", "53", "dialuminum trioxide", wrong, "Greek prefixes",
         "The name is aluminum oxide.");
    name("chloride sodium", "12", "52", "chloride sodium", wrong, "The cation is named first",
         "The name is sodium chloride.");
    name("sodim chloride", "12", "52", "sodim chloride", wrong,
         "“sodim” is one letter off “sodium”", "The name is sodium chloride.");
    name("potassium for sodium", "12", "52", "potassium chloride", wrong,
         "That is another ion: Potassium is K, but this compound has sodium, Na⁺.",
         "The name is sodium chloride.");
    name("carbonate for chloride", "12", "52", "sodium carbonate", wrong,
         "That is another ion: carbonate is CO₃²⁻", "The name is sodium chloride.");
    name("cation only", "12", "52", "sodium", wrong, "gives the cation, then the anion",
         "The name is sodium chloride.");
    name("sulphate", "17", "63", "ALUMINIUM SULPHATE", right, "Right", "");
    name("caesium", "20", "52", "caesium chloride", right, "Right", "");
    name("hydrogencarbonate as one word", "12", "59", "sodium hydrogencarbonate", right, "Right",
         "");
    name("bicarbonate", "12", "59", "sodium bicarbonate", right,
         "Right: Bicarbonate is another name for hydrogen carbonate", "");
    name("ethanoate", "12", "62", "sodium ethanoate", right, "another name for acetate", "");
    name("ferrous", "24", "52", "ferrous chloride", right,
         "Right: Ferrous is the classical name; the Stock name is iron(II) chloride.", "");
    name("ferric for iron(II)", "24", "52", "ferric chloride", wrong,
         "Ferric means iron(III), but this compound has Fe²⁺, iron(II).",
         "The name is iron(II) chloride.");
    name("cupric", "27", "63", "cupric sulfate", right, "classical name", "");
    name("mercuric", "34", "53", "mercuric oxide", right, "classical name", "");
    name("stannic", "31", "53", "stannic oxide", right, "classical name", "");
    name("plumbous", "32", "57", "plumbous nitrate", right, "classical name", "");
    name("cobaltic", "29", "52", "cobaltic chloride", right, "classical name", "");
    name("cuprous", "26", "53", "cuprous oxide", right, "classical name", "");
    name("a formula where a name is asked", "12", "52", "NaCl", none, "This is not a compound name",
         "");
    name("words that name no ion", "12", "52", "hello world", none, "This is not a compound name",
         "");

    QTest::newRow("either: a formula") << QString("12") << QString("52") << AnswerKind::Either
                                       << QString("NaCl") << right << QString("Right") << QString();
    QTest::newRow("either: a name")
        << QString("12") << QString("52") << AnswerKind::Either << QString("sodium chloride")
        << right << QString("Right") << QString();
    QTest::newRow("either: capitals")
        << QString("12") << QString("52") << AnswerKind::Either << QString("NACL") << wrong
        << QString("capital letter") << QString("The formula is NaCl.");
    QTest::newRow("either: a wrong name")
        << QString("24") << QString("52") << AnswerKind::Either << QString("iron chloride") << wrong
        << QString("Roman numeral is missing") << QString("The name is iron(II) chloride.");
    QTest::newRow("either: neither")
        << QString("12") << QString("52") << AnswerKind::Either << QString("hello?") << none
        << QString("neither a formula nor a compound name") << QString();
}

void MarkerTest::namedMistakes()
{
    wholeCatalogue();
}

// Whatever is typed or pasted is answered at once, and never breaks the marker.
void MarkerTest::badInput_data()
{
    QTest::addColumn<AnswerKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("says");
    const Outcome none = Outcome::NotAnAnswer;
    QTest::newRow("empty") << AnswerKind::Either << QString() << none << "Nothing was typed";
    QTest::newRow("blanks") << AnswerKind::Name << QString(" \t ") << none << "Nothing was typed";
    QTest::newRow("200 characters, blanks round a right one")
        << AnswerKind::Formula << QString(98, ' ') + "NaCl" + QString(98, ' ') << Outcome::Right
        << "Right";
    QTest::newRow("201 characters")
        << AnswerKind::Formula << QString(99, ' ') + "NaCl" + QString(98, ' ') << none
        << "too long";
    QTest::newRow("a pasted megabyte")
        << AnswerKind::Either << QString(1 << 20, QChar(u'N')) << none << "too long";
    QTest::newRow("control character")
        << AnswerKind::Formula << QString("Na\x01Cl") << none << "not a formula";
    QTest::newRow("control character in a name")
        << AnswerKind::Name << QString("sodium\x07 chloride") << none << "not a compound name";
    QTest::newRow("right-to-left mark between the symbols")
        << AnswerKind::Formula << QString("Na\u200FCl") << Outcome::Right << "Right";
    QTest::newRow("right-to-left override in a name")
        << AnswerKind::Name << QString("\u202Esodium chloride") << Outcome::Right << "Right";
    QTest::newRow("emoji") << AnswerKind::Formula << QString("NaCl\U0001F600") << none
                           << "not a formula";
    QTest::newRow("emoji in a name") << AnswerKind::Name << QString("sodium \U0001F9C2 chloride")
                                     << none << "not a compound name";
    QTest::newRow("letters of another script")
        << AnswerKind::Either << QString("натрий") << none << "neither";
    QTest::newRow("brackets that do not pair")
        << AnswerKind::Formula << QString("Na(Cl") << none << "not a formula";
    QTest::newRow("nested brackets")
        << AnswerKind::Formula << QString("Na((Cl))") << none << "not a formula";
    QTest::newRow("huge count") << AnswerKind::Formula << QString("NaCl99999999999") << none
                                << "not a formula";
    QTest::newRow("count of nought")
        << AnswerKind::Formula << QString("Na0Cl") << none << "not a formula";
    QTest::newRow("empty brackets in a name")
        << AnswerKind::Name << QString("sodium() chloride") << none << "not a compound name";
    QTest::newRow("lone bracket in a name")
        << AnswerKind::Name << QString("iron(ii chloride") << none << "not a compound name";
}

void MarkerTest::badInput()
{
    QFETCH(AnswerKind, kind);
    QFETCH(QString, typed);
    QFETCH(Outcome, outcome);
    QFETCH(QString, says);
    checkVerdict(generatedMarker().mark("12", "52", kind, typed), outcome, says, QString());
}

void MarkerTest::compoundsKeepTheirIons()
{
    const Marker& marker = generatedMarker();
    for (const ionora::test::MarkingCase& c :
         ionora::test::catalogueCases(InstallFolder::generatedFolder())) {
        const QString key = c.row.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(marker.ionsOfCompound(key), std::make_optional(std::pair{c.cation, c.anion}));
    }
    QCOMPARE(marker.ionsOfCompound("9999"), std::nullopt);
    QCOMPARE(marker.mark("99", "52", AnswerKind::Formula, u"NaCl").outcome, Outcome::NotAnAnswer);
}

// An install folder from before marking, or with its twins gone: no marking, no error.
void MarkerTest::oldInstallFolderCannotMark_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("text"); // empty: removed
    QTest::newRow("ions without charges")
        << "ions.tsv"
        << QByteArray("code\tformula\tuncharged\tname\r\n12\tNa⁺\tNa\tsodium\r\n"
                      "52\tCl⁻\tCl\tchloride\r\n");
    QTest::newRow("no ions") << "ions.tsv" << QByteArray();
    QTest::newRow("no catalogue") << "catalogue.tsv" << QByteArray();
    QTest::newRow("catalogue without ion codes")
        << "catalogue.tsv"
        << QByteArray("record\tkey\tformula\tname\r\n1\t1252\tNaCl\tsodium chloride\r\n");
}

void MarkerTest::oldInstallFolderCannotMark()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    const InstallFolder folder;
    if (text.isEmpty())
        folder.remove(file);
    else
        folder.write(file, text);
    const Marker marker = Marker::fromInstallFolder(folder.path());
    QVERIFY(!marker.available());
    QCOMPARE(marker.ionsOfCompound("1252"), std::nullopt);
    QCOMPARE(marker.mark("12", "52", AnswerKind::Formula, u"NaCl").outcome, Outcome::NotAnAnswer);
}

// Columns in another order, a name of another letter case, lines cut short or of no
// sense as an ion: the twins are read as the program reads them.
void MarkerTest::twinsAreReadByTheirHeaders()
{
    const InstallFolder folder(InstallFolder::Content::Empty);
    folder.write("IONS.TSV",
                 "plainname\tplainformula\tmultivalent\tcharge\tkind\tname\tformula\tcode\r\n"
                 "iron\tFe\tyes\t+3\tcation\tiron(III)\tFe³⁺\t25\r\n"
                 "short line\r\n"
                 "nonsense\tFe\tno\t-3\tcation\tnonsense\tX\t26\r\n"
                 "oxide\tO\tno\t-2\tanion\toxide\tO²⁻\t53\n"
                 "sulfate\tSO4\tno\t-2\tanion\tsulfate\tSO₄²⁻\t63\r\n");
    folder.write("catalogue.tsv", "name\tformula\tanion\tcation\tkey\r\n"
                                  "iron(III) oxide\tFe₂O₃\t53\t25\t2553\r\n"
                                  "nonsense\tX\t53\t26\t2653\r\n");
    const Marker marker = Marker::fromInstallFolder(folder.path());
    QVERIFY(marker.available());
    QCOMPARE(marker.ionsOfCompound("2553"),
             std::make_optional(std::pair{QString("25"), QString("53")}));
    QCOMPARE(marker.ionsOfCompound("2653"), std::nullopt);
    checkVerdict(marker.mark("25", "53", AnswerKind::Formula, u"Fe2O3"), Outcome::Right,
                 "Right: Fe₂O₃ is iron(III) oxide.", QString());
    checkVerdict(marker.mark("25", "53", AnswerKind::Name, u"iron oxide"), Outcome::Wrong,
                 "Roman numeral is missing", "The name is iron(III) oxide.");
    // A pair the catalogue does not list is worked out from its ions.
    checkVerdict(marker.mark("25", "63", AnswerKind::Formula, u"Fe2SO43"), Outcome::Wrong,
                 "goes in brackets", "The formula is Fe₂(SO₄)₃.");
}

// An ion of two atoms of one metal: its numeral gives the charge of one atom, and its
// formula is not divided down.
void MarkerTest::ionOfTwoMetalAtoms_data()
{
    QTest::addColumn<AnswerKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("says");
    QTest::newRow("formula") << AnswerKind::Formula << QString("Hg2Cl2") << Outcome::Right
                             << QString("Right: Hg₂Cl₂ is mercury(I) chloride.");
    QTest::newRow("Stock name") << AnswerKind::Name << QString("mercury(I) chloride")
                                << Outcome::Right << QString("Right");
    QTest::newRow("classical name") << AnswerKind::Name << QString("mercurous chloride")
                                    << Outcome::Right << QString("classical name");
    QTest::newRow("numeral of the whole ion")
        << AnswerKind::Name << QString("mercury(II) chloride") << Outcome::Wrong
        << QString("Roman numeral is wrong");
    QTest::newRow("counts doubled") << AnswerKind::Formula << QString("Hg4Cl4") << Outcome::Wrong
                                    << QString("does not show the ions");
    QTest::newRow("one chloride") << AnswerKind::Formula << QString("Hg2Cl") << Outcome::Wrong
                                  << QString("The charges do not balance");
}

void MarkerTest::ionOfTwoMetalAtoms()
{
    QFETCH(AnswerKind, kind);
    QFETCH(QString, typed);
    QFETCH(Outcome, outcome);
    QFETCH(QString, says);
    const InstallFolder folder(InstallFolder::Content::Empty);
    folder.write("ions.tsv", "code\tkind\tcharge\tmultivalent\tformula\tplainformula\tname\t"
                             "plainname\r\n"
                             "40\tcation\t+2\tyes\tHg₂²⁺\tHg2\tmercury(I)\tmercury\r\n"
                             "52\tanion\t-1\tno\tCl⁻\tCl\tchloride\tchloride\r\n");
    folder.write("catalogue.tsv", "key\tcation\tanion\tformula\tname\r\n"
                                  "4052\t40\t52\tHg₂Cl₂\tmercury(I) chloride\r\n");
    const Marker marker = Marker::fromInstallFolder(folder.path());
    const QString answer =
        kind == AnswerKind::Name ? "The name is mercury(I) chloride." : "The formula is Hg₂Cl₂.";
    checkVerdict(marker.mark("40", "52", kind, typed), outcome, says,
                 outcome == Outcome::Wrong ? answer : QString());
}

// A teacher's own ion list, made with the generator: marked from what it lists.
void MarkerTest::teachersOwnIonsAreMarked()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QDir data(work.filePath("data"));
    QVERIFY(QDir().mkpath(data.path()));
    for (const QString& name : QDir(IONORA_SOURCE_DATA_DIR).entryList(QDir::Files))
        QVERIFY(QFile::copy(QDir(IONORA_SOURCE_DATA_DIR).filePath(name), data.filePath(name)));
    QFile ions(data.filePath("ions.csv"));
    QVERIFY(ions.open(QIODevice::ReadOnly));
    QByteArray sources = ions.readAll();
    ions.close();
    sources.replace("anion,1,51,F,-1,fluoride,no", "anion,1,51,I,-1,iodide,no");
    sources.replace("cation,24,34,Hg,+2,mercury,yes\n",
                    "cation,24,34,Hg,+2,mercury,yes\ncation,25,35,Rb,+1,rubidium,no\n");
    QVERIFY(QFile::remove(data.filePath("ions.csv")));
    QVERIFY(ions.open(QIODevice::WriteOnly));
    ions.write(sources);
    ions.close();

    const QString install = work.filePath("install");
    QCOMPARE(generate(data.path(), install), QString());
    const Marker marker = Marker::fromInstallFolder(install);
    QVERIFY(marker.available());
    QCOMPARE(marker.ionsOfCompound("3551"),
             std::make_optional(std::pair{QString("35"), QString("51")}));
    checkVerdict(marker.mark("35", "51", AnswerKind::Formula, u"RbI"), Outcome::Right,
                 "Right: RbI is rubidium iodide.", QString());
    checkVerdict(marker.mark("35", "51", AnswerKind::Name, u"Rubidium Iodide"), Outcome::Right,
                 "Right", QString());
    checkVerdict(marker.mark("35", "53", AnswerKind::Formula, u"RbO"), Outcome::Wrong,
                 "Rb⁺ and oxide is O²⁻", "The formula is Rb₂O.");
    // Fluoride is no longer one of the ions.
    checkVerdict(marker.mark("14", "51", AnswerKind::Formula, u"MgF2"), Outcome::Wrong,
                 "does not show the ions of magnesium iodide", "The formula is MgI₂.");
    checkVerdict(marker.mark("14", "51", AnswerKind::Name, u"magnesium fluoride"), Outcome::Wrong,
                 "gives the cation, then the anion", "The name is magnesium iodide.");
}

QTEST_GUILESS_MAIN(MarkerTest)
#include "tst_marker.moc"
