/*
 * Checks how typed formulas and names of ionic compounds are marked: the outcome, the rule named,
 * the words used and the correct answer at the end. Tables of rows are fed to a Marker, and most
 * verdicts go through checkVerdict(), which also holds them against the catalogue of rules. One
 * marker and one plainly read copy of catalogue.tsv are shared by the tests and loaded on first
 * use. The copy is read without the marker, so it can serve as the expected answer. Tests that
 * need other twins write an install folder of their own before they build a marker from it.
 */
#include "installfolder.h"
#include "marking/formulaparser.h"
#include "marking/marker.h"
#include "marking/nameparser.h"
#include "markingcases.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <numeric>

using ionora::marking::Acceptance;
using ionora::marking::AnswerKind;
using ionora::marking::Marker;
using ionora::marking::Verdict;
using ionora::test::InstallFolder;
using Outcome = Verdict::Outcome;

// These types travel as columns of QTest data tables, which hold their values by meta-type. The
// macro has to stand at global scope, so it comes before the unnamed namespace and before the
// first addColumn() that uses the types.
Q_DECLARE_METATYPE(AnswerKind)
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Acceptance)

namespace {

// Builds the marker on the first call and hands out the same one from then on, so that hundreds of
// rows do not read the twins again. A test that needs changed twins has to build its own marker,
// because this one does not look at a folder written later.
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
    // Rule and text together, so that a failed check shows what the marker really said. The bytes
    // are kept in a local because the checks below pass a pointer into them.
    const QByteArray shown = (verdict.rule + QStringLiteral(": ") + verdict.text).toUtf8();
    // A failing QVERIFY2 returns from this helper, not from the test that called it. In a test
    // with several checkVerdict() calls in a row the later ones still run, and the test counts as
    // failed all the same.
    QVERIFY2(verdict.outcome == outcome, shown.constData());
    // Every verdict names a rule of the catalogue, of its own outcome.
    const QList<ionora::marking::RuleInfo>& rules = ionora::marking::ruleCatalogue();
    // The id alone is not enough: a verdict marked Right that carries the id of a rule listed as
    // Wrong fails here, even when its words are the expected ones. A new rule therefore has to be
    // listed with the outcome its verdicts have.
    QVERIFY2(std::any_of(rules.cbegin(), rules.cend(),
                         [&](const ionora::marking::RuleInfo& rule) {
                             return rule.id == verdict.rule && rule.outcome == verdict.outcome;
                         }),
             shown.constData());
    // An empty says is contained in any text, so a row that leaves it empty checks no words here.
    QVERIFY2(verdict.text.contains(says), shown.constData());
    // The opening word must agree with the outcome both ways: a wrong answer, and one that is no
    // answer, must not open with "Right".
    if (outcome == Outcome::Right)
        QVERIFY2(verdict.text.startsWith(QLatin1String("Right")), shown.constData());
    else
        QVERIFY2(!verdict.text.startsWith(QLatin1String("Right")), shown.constData());
    // Rows for right answers and for non-answers leave the answer empty, and then the end of the
    // text is not looked at.
    if (!answer.isEmpty()) {
        QVERIFY2(verdict.text.endsWith(answer), shown.constData());
        // Both positions are those of the first occurrence, and the comparison is strict. The
        // reason has to begin before the correct answer does, so words taken from the very start
        // of the answer sentence would fail here.
        QVERIFY2(verdict.text.indexOf(says) < verdict.text.indexOf(answer), shown.constData());
    }
}

// The columns of a table of answers to compounds: the ions' codes, what the answer is
// meant to be and what was typed; the outcome, words the verdict holds and the correct
// answer a wrong one ends with.
void addAnswerColumns()
{
    // The order of these columns is the order in which each row streams its values, and QTest
    // checks the type at each place. wholeCatalogue_data() and namedMistakes_data() both use this
    // set, and wholeCatalogue() fetches the columns by these names, so a change here has to be
    // carried through all three.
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
    // The generator takes the folder of sources first and the folder to fill second. Its path
    // comes in as a macro that holds a string literal.
    process.start(QStringLiteral(IONORA_DATAGEN_EXE), {dataFolder, installFolder});
    // The order of the two conditions matters: the exit code has a meaning once the process has
    // ended, so it is asked for after the wait of up to two minutes has succeeded.
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QString::fromUtf8(process.readAllStandardError());
    // An empty text stands for a run that ended with exit code 0. The caller compares the result
    // with QString(), so an error the generator wrote appears in the failed comparison.
    return QString();
}

// What the catalogue lists for one pair of ions, as written there: the formula has its subscript
// characters, as in Al₂O₃. It can therefore be put straight into the sentence "The formula is
// Al₂O₃." that a verdict ends with.
struct CompoundFacts {
    QString formula;
    QString name;
};

// The generated catalogue read plainly: each pair of ion codes with its formula and name.
const QMap<std::pair<QString, QString>, CompoundFacts>& catalogue()
{
    // The lambda is called on the spot, so the map is filled once, on the first use of
    // catalogue(), and stays unchanged for the rest of the run.
    static const auto compounds = [] {
        QMap<std::pair<QString, QString>, CompoundFacts> map;
        QFile file(InstallFolder::generatedFolder() + QStringLiteral("/catalogue.tsv"));
        // The map gives other tests their expected answers. Without the file nothing could be
        // compared, so the whole program stops here instead of failing row by row.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("no generated catalogue.tsv");
        // The generated file ends its lines with CR LF, so the text is cut at that pair. Cutting
        // at LF alone would leave a CR on the last cell, the name, and spoil later comparisons.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
        // Starts at 1 to pass over the header line.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            // Cells are taken by position. The line "33, 1753, 17, 53, Al₂O₃, aluminum oxide"
            // becomes the entry {17, 53} with that formula and name; the record number and the key
            // are not kept. A line without exactly six cells is passed over, which also drops the
            // empty piece after the last line end.
            const QStringList cells = lines[i].split(QLatin1Char('\t'));
            if (cells.size() == 6)
                map.insert({cells[2], cells[3]}, {cells[4], cells[5]});
        }
        return map;
    }();
    return compounds;
}

// Looks a pair up without hiding a gap. A plain index into the map would give empty texts for a
// pair that is not listed, whereas the empty optional lets the caller fail with QVERIFY before it
// uses the facts.
std::optional<CompoundFacts> compoundFacts(const QString& cation, const QString& anion)
{
    const auto found = catalogue().constFind({cation, anion});
    if (found == catalogue().cend())
        return std::nullopt;
    return *found;
}

} // namespace

// Typed formulas and names marked as a chemistry teacher marks them, from the text
// twins of the install folder.
class MarkerTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests, in the order they are declared. A slot ending in
    // _data is not a test itself: it fills the table for the slot with the same name before the
    // ending, which then runs once for each row. Renaming one of such a pair means renaming the
    // other, or the test runs without its rows.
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
    void teachersMarks_data();
    void teachersMarks();
    void wholeVerdicts_data();
    void wholeVerdicts();
    void setsNarrowWhatIsRight_data();
    void setsNarrowWhatIsRight();
    void rulesAreListedOnce();
    void workedStepsOfEveryCompound();
    void workedSteps_data();
    void workedSteps();
    void readingsOfAnAnswerAreBounded_data();
    void readingsOfAnAnswerAreBounded();
    void spellingDistance_data();
    void spellingDistance();
    void wordsBeyondTheIonsAreData();
};

// Runs before the tables, so a generated folder that cannot be used for marking shows up as one
// plain failure ahead of the many rows that would fail for the same reason.
void MarkerTest::generatedFolderCanMark()
{
    QVERIFY(generatedMarker().available());
}

// Every compound of the generated catalogue: its own formula and name, every correct
// way to write them, and each mistake made from it.
void MarkerTest::wholeCatalogue_data()
{
    // Has to come before the first newRow(), since a row is checked against the columns already
    // declared.
    addAnswerColumns();
    for (const ionora::test::MarkingCase& c :
         ionora::test::catalogueCases(InstallFolder::generatedFolder())) {
        // The row's name starts with the compound's key and goes on with the kind of answer, as in
        // "1456 brackets dropped", so a failure tells at once which compound and which mistake it
        // belongs to.
        QTest::newRow(qPrintable(c.row))
            << c.cation << c.anion << c.kind << c.typed << c.outcome << c.says << c.answer;
    }
}

// Marks one row under the default acceptance and checks the verdict. namedMistakes() runs this
// same body on its own table.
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
    // The same columns as for the whole catalogue, because namedMistakes() hands its rows to
    // wholeCatalogue().
    addAnswerColumns();
    // Short form for rows that ask for a formula; the lambda after it does the same for names. The
    // first argument is the row's name in the test report, and the two codes after it pick the
    // compound asked for, whatever was typed.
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
    // Short names that keep the rows readable. Rows with none pass an empty answer, because such a
    // verdict is not checked for a correct answer at its end.
    const Outcome right = Outcome::Right;
    const Outcome wrong = Outcome::Wrong;
    const Outcome none = Outcome::NotAnAnswer;

    // One Mg²⁺ brings +2 and the single Cl⁻ typed brings −1. Two Cl⁻ are needed to reach −2, and
    // the verdict has to give that sum.
    formula("MgCl", "14", "52", "MgCl", wrong,
            "The charges do not balance: magnesium is Mg²⁺ and chloride is Cl⁻, so it takes one "
            "Mg²⁺ for two Cl⁻ (+2 and −2).",
            "The formula is MgCl₂.");
    // Two Al³⁺ bring +6, but one O²⁻ brings only −2. Three are needed, which gives the +6 and −6
    // of the text.
    formula("Al2O", "17", "53", "Al2O", wrong, "so it takes two Al³⁺ for three O²⁻ (+6 and −6)",
            "The formula is Al₂O₃.");
    // Here the charges do cancel, +4 against −4. The fault is that both counts divide by 2, so the
    // ratio rule has to answer and not the rule of charges.
    formula("Mg2O2", "14", "53", "Mg2O2", wrong, "lowest whole-number ratio: both divide by 2",
            "The formula is MgO.");
    // Without brackets the 2 belongs to the hydrogen alone, yet the verdict has to see the
    // hydroxide ion that was meant and ask for brackets.
    formula("CaOH2", "15", "56", "CaOH2", wrong, "goes in brackets", "The formula is Ca(OH)₂.");
    // The digits 42 have to be read as the ion's own 4 followed by a count of 2, which is how the
    // text comes to (NH₄)₂.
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
    // Taken letter by letter, COCl2 is carbon, oxygen and chlorine. As cobalt is the cation asked
    // for, the verdict must explain the letter case and not say that the ions are missing.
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
    // CH3COO has the same atoms as the catalogue's C₂H₃O₂: two carbon, three hydrogen and two
    // oxygen. It is accepted as another way to write the ion.
    formula("acetate as CH3COO", "15", "62", "Ca(CH3COO)2", right, "Right", "");
    // The other way of writing acetate still needs its brackets. The correct answer is given in
    // the catalogue's form, not in the form that was typed.
    formula("acetate as CH3COO without brackets", "15", "62", "CaCH3COO2", wrong,
            "goes in brackets", "The formula is Ca(C₂H₃O₂)₂.");
    // A written count of 1 is right with a note, unlike a count of nought, which badInput_data()
    // expects to be no formula at all.
    formula("count of one written", "12", "52", "Na1Cl1", right, "count of 1 is not written", "");
    // These are the atoms of calcium hydroxide, not those of the compound asked for, so neither
    // charges nor brackets are discussed.
    formula("ions of another compound", "12", "52", "CaO2H2", wrong,
            "does not show the ions of sodium chloride", "The formula is NaCl.");
    // Code 24 is iron(II) and code 25 iron(III). FeCl₃ is a good formula for 25, but here one Fe²⁺
    // stands against three Cl⁻, +2 against −3, so the verdict depends on the pair asked for and
    // not on the formula alone.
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
    // Compare the next row: the numeral is misplaced in the same way, but for sodium the verdict
    // says that none is needed, and for iron it says where the numeral goes.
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
    // One letter is missing, so the spelling rule answers. The correct word is quoted beside the
    // typed one.
    name("sodim chloride", "12", "52", "sodim chloride", wrong,
         "“sodim” is one letter off “sodium”", "The name is sodium chloride.");
    name("potassium for sodium", "12", "52", "potassium chloride", wrong,
         "That is another ion: Potassium is K, but this compound has sodium, Na⁺.",
         "The name is sodium chloride.");
    name("carbonate for chloride", "12", "52", "sodium carbonate", wrong,
         "That is another ion: carbonate is CO₃²⁻", "The name is sodium chloride.");
    name("cation only", "12", "52", "sodium", wrong, "gives the cation, then the anion",
         "The name is sodium chloride.");
    // Three things are accepted at once: capitals throughout, "aluminium" for "aluminum" and "ph"
    // for "f". setsNarrowWhatIsRight_data() shows the two spellings refused when a set asks for
    // that.
    name("sulphate", "17", "63", "ALUMINIUM SULPHATE", right, "Right", "");
    name("caesium", "20", "52", "caesium chloride", right, "Right", "");
    name("hydrogencarbonate as one word", "12", "59", "sodium hydrogencarbonate", right, "Right",
         "");
    name("bicarbonate", "12", "59", "sodium bicarbonate", right,
         "Right: Bicarbonate is another name for hydrogen carbonate", "");
    name("ethanoate", "12", "62", "sodium ethanoate", right, "another name for acetate", "");
    // Right with a note that gives the Stock name. The next row has the classical name of the
    // other iron ion, which is wrong for this compound.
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

    // Written out in full, because the two lambdas fix the kind and these rows leave it to the
    // marker whether a formula or a name was typed.
    QTest::newRow("either: a formula") << QString("12") << QString("52") << AnswerKind::Either
                                       << QString("NaCl") << right << QString("Right") << QString();
    QTest::newRow("either: a name")
        << QString("12") << QString("52") << AnswerKind::Either << QString("sodium chloride")
        << right << QString("Right") << QString();
    // Capitals alone could be either a formula or a name. The answer has to be taken as a formula
    // with a mistake in letter case, and so it ends with the formula and not with the name.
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

// Works because QFETCH reads the current row of the running test, which here comes from
// namedMistakes_data(). Both tables must keep the columns that addAnswerColumns() declares.
void MarkerTest::namedMistakes()
{
    wholeCatalogue();
}

// Whatever is typed or pasted is answered at once, and never breaks the marker.
void MarkerTest::badInput_data()
{
    // No columns for ions or for a correct answer: badInput() asks for sodium chloride in each row
    // and passes an empty answer.
    QTest::addColumn<AnswerKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("says");
    const Outcome none = Outcome::NotAnAnswer;
    QTest::newRow("empty") << AnswerKind::Either << QString() << none << "Nothing was typed";
    QTest::newRow("blanks") << AnswerKind::Name << QString(" \t ") << none << "Nothing was typed";
    // 98 blanks, 4 letters and 98 blanks make exactly 200 characters, the longest answer that is
    // still marked.
    QTest::newRow("200 characters, blanks round a right one")
        << AnswerKind::Formula << QString(98, ' ') + "NaCl" + QString(98, ' ') << Outcome::Right
        << "Right";
    // 99 + 4 + 98 = 201 characters. The length is counted before the blanks are trimmed, otherwise
    // this would be as right as the row before it.
    QTest::newRow("201 characters")
        << AnswerKind::Formula << QString(99, ' ') + "NaCl" + QString(98, ' ') << none
        << "too long";
    // 1 << 20 is 1,048,576 characters. The length has to be checked before any parsing for this to
    // be answered at once.
    QTest::newRow("a pasted megabyte")
        << AnswerKind::Either << QString(1 << 20, QChar(u'N')) << none << "too long";
    QTest::newRow("control character")
        << AnswerKind::Formula << QString("Na\x01Cl") << none << "not a formula";
    QTest::newRow("control character in a name")
        << AnswerKind::Name << QString("sodium\x07 chloride") << none << "not a compound name";
    // Invisible marks of writing direction are left out of the reading and the rest is marked as
    // usual. A control character, by contrast, makes the text no answer.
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
    // 99,999,999,999 is more than a 32-bit int can hold (2,147,483,647). Such a count has to be
    // refused, not wrapped round to some other number. Counts of four digits are still read, as
    // the row Na1000Cl1000 in teachersMarks_data() shows.
    QTest::newRow("huge count") << AnswerKind::Formula << QString("NaCl99999999999") << none
                                << "not a formula";
    // Nought is refused as a count of sodium. In teachersMarks_data() the 0 in Ca0 gets a verdict
    // of its own, because there it stands where the oxide's letter O belongs.
    QTest::newRow("count of nought")
        << AnswerKind::Formula << QString("Na0Cl") << none << "not a formula";
    QTest::newRow("empty brackets in a name")
        << AnswerKind::Name << QString("sodium() chloride") << none << "not a compound name";
    QTest::newRow("lone bracket in a name")
        << AnswerKind::Name << QString("iron(ii chloride") << none << "not a compound name";
}

// The pair is fixed to 12 and 52, sodium chloride, which is why the rows built on NaCl can come
// out right. With an empty answer, checkVerdict() leaves the end of the text alone.
void MarkerTest::badInput()
{
    QFETCH(AnswerKind, kind);
    QFETCH(QString, typed);
    QFETCH(Outcome, outcome);
    QFETCH(QString, says);
    checkVerdict(generatedMarker().mark("12", "52", kind, typed), outcome, says, QString());
}

// Checks that a compound's key leads back to its pair of ion codes, and what comes of codes that
// are not known.
void MarkerTest::compoundsKeepTheirIons()
{
    const Marker& marker = generatedMarker();
    for (const ionora::test::MarkingCase& c :
         ionora::test::catalogueCases(InstallFolder::generatedFolder())) {
        // Takes the text before the first blank of the row's name, so "1456 brackets dropped"
        // gives "1456". This relies on catalogueCases() starting each row's name with the key. A
        // compound has several rows, so the same key is looked up more than once.
        const QString key = c.row.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(marker.ionsOfCompound(key), std::make_optional(std::pair{c.cation, c.anion}));
    }
    // An unknown key gives an empty optional. An unknown cation gives "not an answer", even though
    // NaCl is a well-formed formula in itself.
    QCOMPARE(marker.ionsOfCompound("9999"), std::nullopt);
    QCOMPARE(marker.mark("99", "52", AnswerKind::Formula, u"NaCl").outcome, Outcome::NotAnAnswer);
}

// An install folder from before marking, or with its twins gone: no marking, no error.
void MarkerTest::oldInstallFolderCannotMark_data()
{
    // Each row names one twin to spoil; the other files of the folder stay as they are.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("text"); // empty: removed
    // Sodium and chloride are both listed, but there is no column for kind or charge. Without
    // charges no formula can be worked out, so the marker has to report itself unavailable.
    QTest::newRow("ions without charges")
        << "ions.tsv"
        << QByteArray("code\tformula\tuncharged\tname\r\n12\tNa⁺\tNa\tsodium\r\n"
                      "52\tCl⁻\tCl\tchloride\r\n");
    QTest::newRow("no ions") << "ions.tsv" << QByteArray();
    QTest::newRow("no catalogue") << "catalogue.tsv" << QByteArray();
    // The key 1252 is there, but not the separate columns for cation and anion. The marker is
    // expected not to work the codes out from the key.
    QTest::newRow("catalogue without ion codes")
        << "catalogue.tsv"
        << QByteArray("record\tkey\tformula\tname\r\n1\t1252\tNaCl\tsodium chloride\r\n");
}

// Spoils one twin and checks that marking is switched off as a whole, while the marker's methods
// can still be called.
void MarkerTest::oldInstallFolderCannotMark()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    const InstallFolder folder;
    // The file has to be changed before the marker is built, since the twins are read in
    // fromInstallFolder(). An empty text means that the file is taken away, not that it is written
    // empty.
    if (text.isEmpty())
        folder.remove(file);
    else
        folder.write(file, text);
    const Marker marker = Marker::fromInstallFolder(folder.path());
    QVERIFY(!marker.available());
    // An unavailable marker still gives plain results: no ions for a key the generated catalogue
    // knows, and "not an answer" for a formula that would otherwise be right.
    QCOMPARE(marker.ionsOfCompound("1252"), std::nullopt);
    QCOMPARE(marker.mark("12", "52", AnswerKind::Formula, u"NaCl").outcome, Outcome::NotAnAnswer);
}

// Columns in another order, a name of another letter case, lines cut short or of no
// sense as an ion: the twins are read as the program reads them.
void MarkerTest::twinsAreReadByTheirHeaders()
{
    // Starts without the generated twins, so what the marker knows about ions and compounds comes
    // from the two files written below.
    const InstallFolder folder(InstallFolder::Content::Empty);
    // The file name is in capitals and the columns run in reverse, from plainname to code. One
    // line has a single cell, one calls itself a cation but has the charge −3, and the oxide line
    // ends in LF alone. The marker must pass over the two bad lines and still read the iron, oxide
    // and sulfate around them.
    folder.write("IONS.TSV",
                 "plainname\tplainformula\tmultivalent\tcharge\tkind\tname\tformula\tcode\r\n"
                 "iron\tFe\tyes\t+3\tcation\tiron(III)\tFe³⁺\t25\r\n"
                 "short line\r\n"
                 "nonsense\tFe\tno\t-3\tcation\tnonsense\tX\t26\r\n"
                 "oxide\tO\tno\t-2\tanion\toxide\tO²⁻\t53\n"
                 "sulfate\tSO4\tno\t-2\tanion\tsulfate\tSO₄²⁻\t63\r\n");
    // There is no record column, and the order differs again. The second line names cation 26,
    // whose ion line was refused. Iron(III) with sulfate, 25 and 63, is left out so that the last
    // check of this test has a pair to work out: two Fe³⁺ for three SO₄²⁻, +6 and −6.
    folder.write("catalogue.tsv", "name\tformula\tanion\tcation\tkey\r\n"
                                  "iron(III) oxide\tFe₂O₃\t53\t25\t2553\r\n"
                                  "nonsense\tX\t53\t26\t2653\r\n");
    const Marker marker = Marker::fromInstallFolder(folder.path());
    QVERIFY(marker.available());
    QCOMPARE(marker.ionsOfCompound("2553"),
             std::make_optional(std::pair{QString("25"), QString("53")}));
    // The compound falls with its ion: the line is in the catalogue, but cation 26 is not known.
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
    // There is no column for the correct answer. It is the same for each kind, so the test itself
    // picks it.
    QTest::addColumn<AnswerKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("says");
    // Hg₂ is one ion of charge +2, taken once for two Cl⁻. The two 2s must not be divided down to
    // HgCl, as they would be for Mg₂O₂.
    QTest::newRow("formula") << AnswerKind::Formula << QString("Hg2Cl2") << Outcome::Right
                             << QString("Right: Hg₂Cl₂ is mercury(I) chloride.");
    QTest::newRow("Stock name") << AnswerKind::Name << QString("mercury(I) chloride")
                                << Outcome::Right << QString("Right");
    QTest::newRow("classical name") << AnswerKind::Name << QString("mercurous chloride")
                                    << Outcome::Right << QString("classical name");
    // The whole ion has the charge +2, but the numeral counts the charge of one atom, 2 / 2 = 1.
    // That makes (II) wrong and (I) right.
    QTest::newRow("numeral of the whole ion")
        << AnswerKind::Name << QString("mercury(II) chloride") << Outcome::Wrong
        << QString("Roman numeral is wrong");
    // Four of each is expected to fail as not showing the ions, and not under the rule for lowest
    // ratios.
    QTest::newRow("counts doubled") << AnswerKind::Formula << QString("Hg4Cl4") << Outcome::Wrong
                                    << QString("does not show the ions");
    // One Hg₂²⁺ against one Cl⁻ leaves +2 against −1.
    QTest::newRow("one chloride") << AnswerKind::Formula << QString("Hg2Cl") << Outcome::Wrong
                                  << QString("The charges do not balance");
}

// Marks against a folder with one cation and one anion, so the rows do not depend on which ions
// the generated folder lists.
void MarkerTest::ionOfTwoMetalAtoms()
{
    QFETCH(AnswerKind, kind);
    QFETCH(QString, typed);
    QFETCH(Outcome, outcome);
    QFETCH(QString, says);
    const InstallFolder folder(InstallFolder::Content::Empty);
    // The charge column holds the charge of the whole ion, +2, and the plain formula Hg2 tells
    // that two atoms share it. Both are needed to arrive at mercury(I).
    folder.write("ions.tsv", "code\tkind\tcharge\tmultivalent\tformula\tplainformula\tname\t"
                             "plainname\r\n"
                             "40\tcation\t+2\tyes\tHg₂²⁺\tHg2\tmercury(I)\tmercury\r\n"
                             "52\tanion\t-1\tno\tCl⁻\tCl\tchloride\tchloride\r\n");
    folder.write("catalogue.tsv", "key\tcation\tanion\tformula\tname\r\n"
                                  "4052\t40\t52\tHg₂Cl₂\tmercury(I) chloride\r\n");
    const Marker marker = Marker::fromInstallFolder(folder.path());
    const QString answer =
        kind == AnswerKind::Name ? "The name is mercury(I) chloride." : "The formula is Hg₂Cl₂.";
    // The correct answer is passed on for wrong rows only. A right verdict does not have to end
    // with that sentence.
    checkVerdict(marker.mark("40", "52", kind, typed), outcome, says,
                 outcome == Outcome::Wrong ? answer : QString());
}

// A teacher's own ion list, made with the generator: marked from what it lists.
void MarkerTest::teachersOwnIonsAreMarked()
{
    // The folder and what is in it are removed when this object goes out of scope, so it has to
    // live until the last check.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QDir data(work.filePath("data"));
    QVERIFY(QDir().mkpath(data.path()));
    // The generator needs the full set of sources, so they are copied as they are and the ion list
    // is changed in the copy. The sources themselves stay untouched.
    for (const QString& name : QDir(IONORA_SOURCE_DATA_DIR).entryList(QDir::Files))
        QVERIFY(QFile::copy(QDir(IONORA_SOURCE_DATA_DIR).filePath(name), data.filePath(name)));
    QFile ions(data.filePath("ions.csv"));
    QVERIFY(ions.open(QIODevice::ReadOnly));
    QByteArray sources = ions.readAll();
    ions.close();
    // Iodide takes over code 51 from fluoride, so that code now means another ion. replace() does
    // nothing when the line is not found; the checks on rubidium iodide below would then fail.
    sources.replace("anion,1,51,F,-1,fluoride,no", "anion,1,51,I,-1,iodide,no");
    // The rubidium line takes the place of mercury's and brings in a new code, 35. The match
    // includes the line end, so it has to be a plain LF in the source.
    sources.replace("cation,24,34,Hg,+2,mercury,yes\n", "cation,24,35,Rb,+1,rubidium,no\n");
    // QFile::copy() gives the copy the permissions of its source. If that is read-only, the copy
    // could not be opened for writing, so it is removed and made anew.
    QVERIFY(QFile::remove(data.filePath("ions.csv")));
    QVERIFY(ions.open(QIODevice::WriteOnly));
    ions.write(sources);
    // Closing writes out what is still buffered. The generator is another process and reads the
    // file from disk.
    ions.close();

    const QString install = work.filePath("install");
    QCOMPARE(generate(data.path(), install), QString());
    const Marker marker = Marker::fromInstallFolder(install);
    QVERIFY(marker.available());
    // The key is the two codes side by side, 35 and 51.
    QCOMPARE(marker.ionsOfCompound("3551"),
             std::make_optional(std::pair{QString("35"), QString("51")}));
    checkVerdict(marker.mark("35", "51", AnswerKind::Formula, u"RbI"), Outcome::Right,
                 "Right: RbI is rubidium iodide.", QString());
    checkVerdict(marker.mark("35", "51", AnswerKind::Name, u"Rubidium Iodide"), Outcome::Right,
                 "Right", QString());
    // One Rb⁺ brings +1 against the −2 of O²⁻, so two are needed.
    checkVerdict(marker.mark("35", "53", AnswerKind::Formula, u"RbO"), Outcome::Wrong,
                 "Rb⁺ and oxide is O²⁻", "The formula is Rb₂O.");
    // Fluoride is no longer one of the ions.
    checkVerdict(marker.mark("14", "51", AnswerKind::Formula, u"MgF2"), Outcome::Wrong,
                 "does not show the ions of magnesium iodide", "The formula is MgI₂.");
    // With fluoride gone from the list, its name is no longer answered as that of another ion. The
    // verdict falls back on saying how a name is built.
    checkVerdict(marker.mark("14", "51", AnswerKind::Name, u"magnesium fluoride"), Outcome::Wrong,
                 "gives the cation, then the anion", "The name is magnesium iodide.");
}

// What a teacher says to the answers students are reported to type: the rule the
// verdict names, words it holds, and the correct answer a wrong one ends with.
void MarkerTest::teachersMarks_data()
{
    // A row gives the rule where other tables give the outcome. teachersMarks() looks the outcome
    // up in the catalogue of rules and builds the correct answer from catalogue.tsv, so neither is
    // repeated here.
    QTest::addColumn<QString>("cation");
    QTest::addColumn<QString>("anion");
    QTest::addColumn<AnswerKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("says");
    const auto row = [](const char* mistake, const char* cation, const char* anion, AnswerKind kind,
                        const QString& typed, const char* rule, const QString& says) {
        QTest::newRow(mistake) << QString(cation) << QString(anion) << kind << typed
                               << QString(rule) << says;
    };
    const AnswerKind f = AnswerKind::Formula;
    const AnswerKind n = AnswerKind::Name;

    // A classical name never takes a numeral.
    row("classical name, numeral of another charge", "25", "53", n, "ferrous(III) oxide",
        "classical-with-numeral", "Ferrous means iron(II), so (III) contradicts it");
    // In this row and the next three the numeral fits the compound asked for and the classical
    // word does not: code 26 is copper(I), but "cupric" means copper(II). The verdict has to point
    // to the contradiction and not accept the numeral.
    row("cupric(I)", "26", "52", n, "cupric(I) chloride", "classical-with-numeral",
        "Cupric means copper(II), so (I)");
    row("stannous(IV)", "31", "53", n, "stannous(IV) oxide", "classical-with-numeral",
        "Stannous means tin(II)");
    row("plumbous(IV)", "33", "53", n, "plumbous(IV) oxide", "classical-with-numeral",
        "Plumbous means lead(II)");
    row("cobaltous(III)", "29", "52", n, "cobaltous(III) chloride", "classical-with-numeral",
        "Cobaltous means cobalt(II)");
    // Here word and numeral agree, so a rule other than the one for a contradiction has to be
    // named.
    row("classical name, its own numeral", "24", "52", n, "ferrous(II) chloride",
        "classical-numeral-twice", "Ferrous already gives the charge");

    // Correct forms.
    row("anion's oxidation number", "12", "63", n, "sodium sulfate(VI)", "anion-oxidation-number",
        "sulfate(VI) gives the oxidation number of sulfur in sulfate");
    // The number is that of the sulfur atom. In SO₃²⁻ three oxygens count −6 and the ion has −2,
    // so sulfur is +4. In SO₄²⁻ it is −8 and −2, so +6. "sulfate(IV)" is thus a name for sulfite
    // and is accepted for code 64.
    row("sulfate(IV) for sulfite", "12", "64", n, "sodium sulfate(IV)", "anion-oxidation-number",
        "of sulfur in sulfite");
    row("nitrate(V)", "12", "57", n, "sodium nitrate(V)", "anion-oxidation-number", "nitrogen");
    row("nitrate(III) for nitrite", "12", "58", n, "sodium nitrate(III)", "anion-oxidation-number",
        "in nitrite");
    row("chlorate(V)", "12", "60", n, "sodium chlorate(V)", "anion-oxidation-number", "chlorine");
    row("chromate(VI)", "12", "66", n, "sodium chromate(VI)", "anion-oxidation-number", "chromium");
    // Two chromium atoms share the charge: seven oxygens count −14 and the ion has −2, which
    // leaves +12, or +6 for each atom.
    row("dichromate(VI)", "13", "67", n, "potassium dichromate(VI)", "anion-oxidation-number",
        "chromium in dichromate");
    row("both numerals", "27", "63", n, "copper(II) sulfate(VI)", "anion-oxidation-number",
        "copper(II) sulfate");
    row("an -ite name with the -ate ion's number", "12", "63", n, "sodium sulfite(VI)", "other-ion",
        "sulfite is SO₃²⁻, but this compound has sulfate, SO₄²⁻");
    // Chromium is +6 in both ions, so the number cannot tell them apart. The word alone decides
    // that another ion was named.
    row("chromate's number for dichromate", "13", "67", n, "potassium chromate(VI)", "other-ion",
        "chromate is CrO₄²⁻, but this compound has dichromate, Cr₂O₇²⁻");
    row("anion's numeral of another ion", "12", "63", n, "sodium sulfate(IV)", "other-ion",
        "sulfate(IV) is sulfite, SO₃²⁻, but this compound has sulfate, SO₄²⁻");
    // Unlike (IV) in the row before, (II) does not lead to another ion, so the verdict corrects
    // the number instead.
    row("anion's numeral of no ion", "12", "63", n, "sodium sulfate(II)", "anion-numeral-wrong",
        "sulfur in sulfate is +6, so it is written sulfate(VI)");
    row("charge number", "24", "52", n, "iron(2+) chloride", "charge-number",
        "(2+) is the charge number of the iron ion; the Stock name is iron(II) chloride");
    row("charge number of tin", "31", "53", n, "tin(4+) oxide", "charge-number", "tin(IV) oxide");
    // The charge is judged before the way it is written: (3+) for Fe²⁺ is reported as a wrong
    // numeral, not as a charge number.
    row("charge number of another charge", "24", "52", n, "iron(3+) chloride", "numeral-wrong",
        "here Fe²⁺, so (II)");
    // "Ⅱ" is a single Unicode character, not two letters I, and has to be read as the same
    // numeral.
    row("Roman numeral character", "24", "52", n, "iron(Ⅱ) chloride", "right", "Right");
    row("small Roman numeral character", "25", "52", n, "iron(ⅲ) chloride", "right", "Right");
    row("small numeral four", "31", "53", n, "tin(ⅳ) oxide", "right", "Right");
    row("full-width brackets", "24", "52", n, "iron（II） chloride", "right", "Right");
    row("full-width square brackets", "24", "52", n, "iron［II］ chloride", "right", "Right");
    row("square brackets", "25", "52", n, "iron[III] chloride", "right", "Right");
    row("hyphen between words", "12", "59", n, "sodium hydrogen-carbonate", "right", "Right");
    row("ethanedioate", "12", "68", n, "sodium ethanedioate", "other-anion-name",
        "Ethanedioate is another name for oxalate");
    // The name in brackets has to fit the compound as well. It does here, and in the next row it
    // makes the whole answer fail.
    row("second name in brackets", "24", "52", n, "iron(II) chloride (ferrous chloride)", "right",
        "Right: iron(II) chloride is FeCl₂.");
    row("wrong second name in brackets", "24", "52", n, "iron(II) chloride (ferric chloride)",
        "classical-other-charge", "Ferric means iron(III)");
    row("final full stop", "12", "52", n, "sodium chloride.", "right", "Right");
    row("question mark", "12", "52", n, "sodium chloride?", "right", "Right");
    row("formula's full stop", "12", "52", f, "NaCl.", "right", "Right");
    row("exclamation mark", "12", "52", f, "NaCl!", "right", "Right");
    row("state symbol", "12", "52", f, "NaCl(s)", "state-symbol", "(s) is a state symbol");
    row("aqueous", "12", "52", f, "NaCl (aq)", "state-symbol", "(aq) is a state symbol");
    // The state symbol is set aside and the formula before it is still judged, so it cannot cover
    // up a mistake.
    row("state symbol after a wrong formula", "14", "52", f, "MgCl(s)", "charges-unbalanced",
        "The charges do not balance");
    row("curly brackets", "15", "56", f, "Ca{OH}2", "right", "Right");
    row("four-digit counts", "12", "52", f, "Na1000Cl1000", "not-lowest-ratio",
        "both divide by 1000");
    // The charges cancel, 4 × 3 = 12 and 6 × 2 = 12, but 4 and 6 divide by 2, which gives Al₂O₃.
    row("divide by two", "17", "53", f, "Al4O6", "not-lowest-ratio", "both divide by 2.");
    row("count of one on the anion only", "12", "52", f, "NaCl1", "count-of-one",
        "a count of 1 is not written");
    row("brackets round a single atom", "15", "52", f, "Ca(Cl)2", "brackets-not-needed",
        "brackets are not needed");
    // Brackets round one atom are accepted in the row before, so they are not the fault here. One
    // Ca²⁺ stands against two O²⁻, +2 against −4.
    row("brackets round one atom, unbalanced", "15", "53", f, "Ca(O)2", "charges-unbalanced",
        "one Ca²⁺ for one O²⁻");

    // Names: the real mistake.
    row("element for its ion", "12", "52", n, "sodium chlorine", "element-for-ion",
        "Chlorine is the element; its ion is chloride, Cl⁻.");
    row("oxygen for oxide", "14", "53", n, "magnesium oxygen", "element-for-ion",
        "its ion is oxide, O²⁻");
    row("nitrogen for nitride", "15", "55", n, "calcium nitrogen", "element-for-ion",
        "its ion is nitride, N³⁻");
    // Chlorine is not the element of the oxide asked for, so this is a mistake about the ion and
    // not about element and ion.
    row("the element of another anion", "12", "53", n, "sodium chlorine", "other-ion",
        "chlorine is the element of chloride, Cl⁻, but this compound has oxide, O²⁻");
    // Both words are wrong here, and the verdict is expected to name the cation.
    row("another cation before an element", "24", "54", n, "magnesium chlorine", "other-ion",
        "Magnesium is Mg, but this compound has iron(II), Fe²⁺");
    row("perchlorate", "12", "52", n, "sodium perchlorate", "other-ion",
        "perchlorate is ClO₄⁻, but this compound has chloride, Cl⁻");
    row("hypochlorite", "12", "52", n, "sodium hypochlorite", "other-ion", "hypochlorite is ClO⁻");
    // Chlorite and chlorate differ only in their ending, so the rule about endings answers.
    // Perchlorate and hypochlorite above, and persulfate below, differ by a prefix and count as
    // another ion.
    row("chlorite for chlorate", "12", "60", n, "sodium chlorite", "wrong-ending",
        "chlorite is ClO₂⁻, but this compound has ClO₃⁻, chlorate (-ate has one oxygen more");
    row("persulfate", "12", "63", n, "sodium persulfate", "other-ion", "persulfate is S₂O₈²⁻");
    row("carbide for carbonate", "15", "65", n, "calcium carbide", "other-ion",
        "carbide is C⁴⁻, but this compound has carbonate");
    row("nitride for nitrate", "12", "57", n, "sodium nitride", "wrong-ending",
        "nitride is N³⁻, but this compound has NO₃⁻, nitrate");
    row("cyanate for cyanide", "12", "61", n, "sodium cyanate", "wrong-ending", "cyanate is OCN⁻");
    // The word is built from known parts, but no ion has that name. The verdict must say so and
    // not offer it as another ion.
    row("hypochlorate", "12", "60", n, "sodium hypochlorate", "no-such-ion",
        "There is no ion called hypochlorate.");
    row("ammonia for ammonium", "18", "52", n, "ammonia chloride", "molecule-for-ion",
        "Ammonia is the molecule NH₃, not an ion: the ion is ammonium, NH₄⁺.");
    row("the acid's word", "12", "62", n, "sodium acetic", "acid-word",
        "the ion of its salts is acetate");
    row("the acid's name", "12", "63", n, "sodium sulfuric acid", "acid-word",
        "Sulfuric is a word of the acid's name");
    row("another language's form", "12", "59", n, "sodium hydrocarbonate", "foreign-form",
        "in English the ion is hydrogen carbonate");
    row("old prefix bi-", "14", "52", n, "magnesium bichloride", "greek-prefix", "nor the old bi-");
    row("ammonium named by its elements", "18", "52", n, "nitrogen tetrahydride chloride",
        "molecular-name", "NH₄⁺ is named as one ion, ammonium");
    row("hydroxide named by its elements", "12", "56", n, "sodium hydrogen oxide", "molecular-name",
        "OH⁻ is named as one ion, hydroxide");
    row("the word ion", "12", "52", n, "sodium ion chloride ion", "ion-word", "no word “ion”");
    row("a symbol for the anion", "12", "52", n, "sodium Cl", "symbol-for-name",
        "“Cl” is a symbol: a compound's name spells out chloride.");
    row("a symbol for the metal", "25", "52", n, "Fe(III) chloride", "symbol-for-name",
        "“Fe” is a symbol");
    row("a hydrate's name", "27", "63", n, "copper(II) sulfate pentahydrate", "hydrate-name",
        "“pentahydrate” names a hydrate");
    row("a cut word", "12", "59", n, "sodium bicarb", "cut-word",
        "“bicarb” is cut short: the word is bicarbonate.");
    // Both words are reported in one verdict. "pottasium" is two slips from "potassium", which is
    // still near enough to be taken for it.
    row("both words misspelt", "13", "57", n, "pottasium nitrait", "misspelt",
        "“pottasium” should be “potassium” and “nitrait” should be “nitrate”");
    // In so short a word one letter is a third of it, yet "tan" still has to be recognised, and
    // the numeral must not stand in the way.
    row("a three-letter word one letter off", "30", "52", n, "tan(II) chloride", "misspelt",
        "“tan” is one letter off “tin”");
    row("letters swapped that are not neighbours", "12", "52", n, "sudiom chloride", "misspelt",
        "“sudiom” should be “sodium”");
    row("three letters out of place", "12", "52", n, "osdiun chloride", "misspelt",
        "“osdiun” should be “sodium”");
    row("a numeral in digits", "25", "53", n, "iron(3) oxide", "numeral-digits",
        "Roman numerals: (III), not (3)");
    row("an oxidation number in digits for the metal", "24", "52", n, "iron(+2) chloride",
        "numeral-digits", "Roman numerals: (II), not (+2)");
    // A number after the anion is read as the oxidation number of its atom, here +6 for sulfur,
    // and not as a charge.
    row("the anion's oxidation number in digits", "12", "63", n, "sodium sulfate(6)",
        "numeral-digits", "Roman numerals: (VI), not (6)");
    // The second name has brackets of its own, so the outer pair has to be matched past the inner
    // one.
    row("a second name of another charge", "24", "52", n, "iron(II) chloride (iron(III) chloride)",
        "numeral-wrong", "here Fe²⁺, so (II)");
    row("the classical name first, the Stock name second", "24", "52", n,
        "ferrous chloride (iron(II) chloride)", "classical-name", "Ferrous is the classical name");
    // Two faults in one: digits instead of Roman numerals, and the wrong charge. The wrong charge
    // is the one reported.
    row("digits of another charge", "25", "53", n, "iron(2) oxide", "numeral-wrong",
        "here Fe³⁺, so (III)");
    row("half an answer", "12", "52", n, "sodium", "half-name", "This names only sodium");
    row("two answers", "24", "52", n, "iron(II) chloride or iron(III) chloride", "two-answers",
        "This is two answers");
    row("a word typed twice", "12", "52", n, "sodium sodium chloride", "word-twice",
        "“sodium” is typed twice.");
    row("a Latin name", "12", "52", n, "natrium chloride", "latin-name",
        "Natrium is the Latin name: in English it is sodium.");
    row("an everyday name", "12", "52", n, "table salt", "trivial-name",
        "“table salt” is an everyday name");
    row("two numerals", "25", "53", n, "iron(II)(III) oxide", "two-numerals", "two Roman numerals");
    // The box asks for a name, so even a formula typed without a mistake is no answer.
    row("a formula in the name box", "11", "51", n, "LiF", "not-a-name",
        "This is not a compound name");
    row("ions in the wrong order", "12", "52", n, "chloride sodium", "cation-named-first",
        "The cation is named first");

    // Formulas: the real mistake.
    row("digit 0 for O", "17", "63", f, "Al2(S04)3", "digit-zero-for-O", "“0” is the digit nought");
    // The 0 stands where the oxide belongs, so it is taken for the letter O and not for a count of
    // nought.
    row("digit 0 for the oxide", "15", "53", f, "Ca0", "digit-zero-for-O", "letter O");
    // Read as it stands, "CI" is carbon and iodine. The chloride asked for is what shows that a
    // small L was meant.
    row("capital I for small l", "12", "52", f, "NaCI", "capital-I-for-l",
        "“CI” has a capital I, the symbol of iodine: chlorine is Cl, with a small L.");
    row("capital I in aluminium", "17", "52", f, "AICl3", "capital-I-for-l", "aluminum is Al");
    // "No" is a real symbol, so the text parses as a formula of other elements. The nitrate asked
    // for is what makes the verdict explain it as two symbols.
    row("No is nobelium", "12", "57", f, "NaNo3", "symbol-pair",
        "“No” is nobelium: N and O are two symbols, each with its own capital letter, so nitrate "
        "is written NO₃.");
    row("Co is cobalt", "15", "65", f, "CaCo3", "symbol-pair", "“Co” is cobalt");
    row("Cn is copernicium", "12", "61", f, "NaCn", "symbol-pair", "“Cn” is copernicium");
    row("So is no symbol", "27", "63", f, "CuSo4", "symbol-pair",
        "“So” is no element symbol: S and O");
    row("Oh is no symbol", "25", "56", f, "Fe(Oh)3", "symbol-pair", "so hydroxide is written OH");
    row("a coefficient", "13", "51", f, "2KF", "coefficient", "A number in front (2)");
    row("a plus between ions", "15", "52", f, "Ca + 2Cl", "plus-between-ions", "no plus sign");
    row("a dash between symbols", "12", "52", f, "Na-Cl", "bond-dash", "bond line");
    row("dashes round the metal", "15", "52", f, "Cl-Ca-Cl", "bond-dash", "bond line");
    row("a hydrate with a dot", "27", "63", f, "CuSO4·5H2O", "hydrate-formula", "a hydrate");
    // A full stop in the middle, followed by water, counts as the dot of a hydrate. At the very
    // end, as in "NaCl." above, it is plain punctuation.
    row("a hydrate with a full stop", "27", "63", f, "CuSO4.5H2O", "hydrate-formula", "a hydrate");
    row("a caret charge", "25", "52", f, "Fe^3+Cl3", "charges-shown", "shows no charges");
    row("minus sign U+2212", "12", "52", f, "Na+Cl−", "charges-shown", "shows no charges");
    row("two formulas with or", "24", "52", f, "FeCl2 or FeCl3", "two-answers", "two answers");
    row("two formulas with a comma", "12", "52", f, "NaCl, NaCl2", "two-answers", "two answers");
    row("two formulas side by side", "14", "52", f, "MgCl2 MgCl", "two-answers", "two answers");
    row("one formula twice", "12", "52", f, "NaCl NaCl", "two-answers", "two answers");
    // The 2 is inside the bracket and so counts the hydrogen only. The verdict shows where it
    // belongs.
    row("a count inside the brackets", "15", "56", f, "Ca(OH2)", "count-in-brackets",
        "after the closing bracket: (OH)₂.");
    // The 32 is to be read as the ion's own 3 and a count of 2, giving (NO₃)₂.
    row("a count run into the ion's", "14", "57", f, "Mg(NO32)", "count-in-brackets", "(NO₃)₂");
    row("a bracket round the count", "18", "63", f, "NH4(2)SO4", "count-in-brackets", "(NH₄)₂");
    row("empty brackets", "12", "52", f, "Na()Cl", "not-a-formula", "This is not a formula");
    row("all capitals, CO for Co", "28", "52", f, "COCL2", "letter-case",
        "CO is carbon and oxygen, Co is cobalt");
    // The whole answer is one symbol of cobalt in capitals, with no oxide left over. It is still
    // explained as a mistake of letter case.
    row("CO typed for CoO", "28", "53", f, "CO", "letter-case",
        "CO is carbon and oxygen, Co is cobalt");
    row("capital L", "18", "52", f, "NH4CL", "letter-case", "a second letter is small.");
    row("the cation alone", "18", "52", f, "NH4", "half-formula", "This is only ammonium, NH₄⁺");
    row("nothing of chemistry", "12", "52", f, "hello", "not-a-formula", "This is not a formula");
    row("nothing of chemistry with a plus", "12", "52", f, "hello+", "not-a-formula",
        "This is not a formula");
    row("charges in lower case", "12", "52", f, "na+cl-", "charges-shown", "shows no charges");
    row("a superscript one", "12", "52", f, "NaCl¹", "charges-shown", "shows no charges");
    row("water after words", "27", "63", f, "hello·5H2O", "not-a-formula", "This is not a formula");
    row("a bracket closing nothing, in lower case", "12", "52", f, "nacl)", "not-a-formula",
        "This is not a formula");
    // A raised digit is taken for a charge even where a count would make the formula right.
    // Lowered digits, as in Al₂(SO₄)₃, are read as counts.
    row("a superscript two for the count", "15", "52", f, "CaCl²", "charges-shown",
        "shows no charges");
    row("a superscript three", "17", "52", f, "AlCl³", "charges-shown", "shows no charges");
}

// Checks the rule's id exactly and works out from it what else the verdict must hold.
void MarkerTest::teachersMarks()
{
    QFETCH(QString, cation);
    QFETCH(QString, anion);
    QFETCH(AnswerKind, kind);
    QFETCH(QString, typed);
    QFETCH(QString, rule);
    QFETCH(QString, says);
    const Verdict verdict = generatedMarker().mark(cation, anion, kind, typed);
    // Compared before anything else, so that a failure shows the two ids side by side.
    QCOMPARE(verdict.rule, rule);
    const QList<ionora::marking::RuleInfo>& rules = ionora::marking::ruleCatalogue();
    const auto info = std::find_if(rules.cbegin(), rules.cend(),
                                   [&](const auto& each) { return each.id == rule; });
    // Has to come before info is used, because a rule that is not in the catalogue leaves it at
    // the end of the list.
    QVERIFY(info != rules.cend());
    const std::optional<CompoundFacts> compound = compoundFacts(cation, anion);
    QVERIFY(compound);
    // Only a wrong answer ends with the correct one, so for the other outcomes the text stays
    // empty and the end is not checked. The rows use the kinds Name and Formula alone, so whatever
    // is not a name is a formula here.
    const QString answer = info->outcome != Outcome::Wrong ? QString()
                           : kind == AnswerKind::Name
                               ? QStringLiteral("The name is %1.").arg(compound->name)
                               : QStringLiteral("The formula is %1.").arg(compound->formula);
    checkVerdict(verdict, info->outcome, says, answer);
}

// The whole text of a few verdicts, word for word: the sentences joined with their
// blanks, the right note for the right answer, the count words.
void MarkerTest::wholeVerdicts_data()
{
    // The text column holds the complete verdict. Neither the rule nor the outcome is checked by
    // this table.
    QTest::addColumn<QString>("cation");
    QTest::addColumn<QString>("anion");
    QTest::addColumn<AnswerKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    const auto row = [](const char* what, const char* cation, const char* anion, AnswerKind kind,
                        const QString& typed, const QString& text) {
        QTest::newRow(what) << QString(cation) << QString(anion) << kind << typed << text;
    };
    row("right, plainly", "18", "63", AnswerKind::Formula, "(NH4)2SO4",
        "Right: (NH₄)₂SO₄ is ammonium sulfate.");
    // The note on brackets takes the place of the usual sentence, and formula and name then follow
    // in one closing sentence.
    row("right with the brackets note", "12", "56", AnswerKind::Formula, "Na(OH)",
        "Right, though the brackets are not needed: they go round a polyatomic ion only when it "
        "is taken more than once. It is written NaOH, sodium hydroxide.");
    row("right with the classical note", "24", "52", AnswerKind::Name, "ferrous chloride",
        "Right: Ferrous is the classical name; the Stock name is iron(II) chloride.");
    row("wrong, charges", "17", "53", AnswerKind::Formula, "AlO",
        "The charges do not balance: aluminum is Al³⁺ and oxide is O²⁻, so it takes two Al³⁺ "
        "for three O²⁻ (+6 and −6). The formula is Al₂O₃.");
    // The digits 411 split into the ion's 4 and a count of 11. Eleven NH₄⁺ do not balance one
    // SO₄²⁻ either, but the missing brackets are what gets reported. This row and the next also
    // pin the count words eleven and twelve.
    row("eleven ions unbracketed", "18", "63", AnswerKind::Formula, "NH411SO4",
        "A polyatomic ion taken more than once goes in brackets, with the count after them: "
        "(NH₄)₁₁ for eleven NH₄⁺ ions. The formula is (NH₄)₂SO₄.");
    row("twelve ions unbracketed", "18", "63", AnswerKind::Formula, "NH412SO4",
        "A polyatomic ion taken more than once goes in brackets, with the count after them: "
        "(NH₄)₁₂ for twelve NH₄⁺ ions. The formula is (NH₄)₂SO₄.");
    row("wrong, a classical name with a numeral", "25", "53", AnswerKind::Name,
        "ferrous(III) oxide",
        "Ferrous means iron(II), so (III) contradicts it: a classical name never takes a Roman "
        "numeral. The name is iron(III) oxide.");
    row("wrong, two words misspelt", "13", "52", AnswerKind::Name, "potasium chlorde",
        "Check the spelling: “potasium” should be “potassium” and “chlorde” should be "
        "“chloride”. The name is potassium chloride.");
    row("not an answer", "12", "52", AnswerKind::Either, "hello?",
        "This is neither a formula nor a compound name.");
    // "%1" is the placeholder that QString::arg() fills in. Typed by a student it has to be
    // treated as ordinary characters and must not disturb the sentence.
    row("a percent sign typed stays as typed", "12", "52", AnswerKind::Name, "%1 chloride",
        "This is not a compound name: a name gives the cation, then the anion.");
}

// Compares for equality where checkVerdict() looks for words within the text, so a changed blank
// or full stop in the marker's sentences shows up here.
void MarkerTest::wholeVerdicts()
{
    QFETCH(QString, cation);
    QFETCH(QString, anion);
    QFETCH(AnswerKind, kind);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QCOMPARE(generatedMarker().mark(cation, anion, kind, typed).text, text);
}

// A teacher's set may refuse forms that are right by default: each refused form is
// wrong with a sentence that says what the set asks for, and the plain form stays right.
void MarkerTest::setsNarrowWhatIsRight_data()
{
    QTest::addColumn<QString>("cation");
    QTest::addColumn<QString>("anion");
    QTest::addColumn<AnswerKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Acceptance>("acceptance");
    // The rule expected under the narrowed set. The plain marking of the same answer has no
    // column, because the test asks for Right each time.
    QTest::addColumn<QString>("refusedRule"); // the default accepts the answer
    QTest::addColumn<QString>("says");
    // Each set starts from the default and switches off one form, so a refusal can be put down to
    // that one flag.
    Acceptance noClassical;
    noClassical.classicalNames = false;
    Acceptance noBritish;
    noBritish.britishSpellings = false;
    Acceptance noBrackets;
    noBrackets.bracketsRoundSingleIon = false;
    Acceptance noAnionNumbers;
    noAnionNumbers.anionOxidationNumbers = false;
    QTest::newRow("classical name")
        << "24"
        << "52" << AnswerKind::Name << "ferrous chloride" << noClassical << "set-asks-stock-name"
        << "Ferrous is the classical name, and this set asks for the "
           "Stock name. The name is iron(II) chloride.";
    // Both words have the British spelling, and the one sentence gives the whole name as the set
    // wants it.
    QTest::newRow("British spelling")
        << "17"
        << "63" << AnswerKind::Name << "aluminium sulphate" << noBritish
        << "set-asks-usual-spelling"
        << "This set asks for the spelling aluminum sulfate. The name is aluminum sulfate.";
    QTest::newRow("brackets round one ion")
        << "11"
        << "56" << AnswerKind::Formula << "Li(OH)" << noBrackets << "set-asks-no-brackets"
        << "This set asks for no brackets round a single ion. The formula is LiOH.";
    // The same flag covers brackets round one atom, even with a count of 2 after them.
    QTest::newRow("brackets round one atom")
        << "15"
        << "52" << AnswerKind::Formula << "Ca(Cl)2" << noBrackets << "set-asks-no-brackets"
        << "The formula is CaCl₂.";
    // Only the number after sulfate is refused. The numeral of copper(II) is part of the Stock
    // name and stays.
    QTest::newRow("anion's oxidation number")
        << "27"
        << "63" << AnswerKind::Name << "copper(II) sulfate(VI)" << noAnionNumbers
        << "set-asks-plain-anion-name"
        << "This set asks for the anion's name without an oxidation number, sulfate.";
}

// Marks the same answer twice, first by default and then under the narrowed set, so that the
// difference can come from the set alone.
void MarkerTest::setsNarrowWhatIsRight()
{
    QFETCH(QString, cation);
    QFETCH(QString, anion);
    QFETCH(AnswerKind, kind);
    QFETCH(QString, typed);
    QFETCH(Acceptance, acceptance);
    QFETCH(QString, refusedRule);
    QFETCH(QString, says);
    const Marker& marker = generatedMarker();
    // If the answer were wrong by default already, the refusal below would prove nothing about the
    // set.
    QCOMPARE(marker.mark(cation, anion, kind, typed).outcome, Outcome::Right);
    const Verdict refused = marker.mark(cation, anion, kind, typed, acceptance);
    QCOMPARE(refused.outcome, Outcome::Wrong);
    QCOMPARE(refused.rule, refusedRule);
    QVERIFY2(refused.text.contains(says), qPrintable(refused.text));
    // Only that form: the compound's own answer stays right under the narrowed set.
    const std::optional<CompoundFacts> compound = compoundFacts(cation, anion);
    QVERIFY(compound);
    // The compound's own formula or name from catalogue.tsv, in the kind the row asks for.
    const QString own = kind == AnswerKind::Name ? compound->name : compound->formula;
    QCOMPARE(marker.mark(cation, anion, kind, own, acceptance).outcome, Outcome::Right);
}

// Each rule once, with a title a report can head a column with.
void MarkerTest::rulesAreListedOnce()
{
    QSet<QString> ids;
    for (const ionora::marking::RuleInfo& rule : ionora::marking::ruleCatalogue()) {
        // Looked up before the id is put in, since a QSet takes in a duplicate without a word.
        QVERIFY2(!ids.contains(rule.id), qPrintable(rule.id));
        ids.insert(rule.id);
        // A title has to be there and may have up to 48 characters, so that it fits the head of a
        // column.
        QVERIFY2(!rule.title.isEmpty() && rule.title.size() <= 48, qPrintable(rule.id));
    }
    // A few ids that have to exist. They also catch an empty catalogue of rules, which the loop
    // above would pass without a check.
    for (const char* id : {"right", "charges-unbalanced", "element-for-ion", "digit-zero-for-O"})
        QVERIFY2(ids.contains(QString::fromLatin1(id)), id);
}

// The worked steps of every compound of the catalogue: the formula's end with the
// catalogue's formula, their counts balance the charges in lowest terms; the name's end
// with the catalogue's name, and a metal of more than one charge gets its numeral.
void MarkerTest::workedStepsOfEveryCompound()
{
    // Takes apart the sentence of the sums. "2 × (+3) = +6, 3 × (−2) = −6" gives 2, +3 and +6 for
    // the cation as groups 1 to 3, and 3, −2 and −6 for the anion as groups 4 to 6. A change to
    // that wording has to be made here too.
    static const QRegularExpression sums(QStringLiteral(
        "(\\d+) × \\(([+−]\\d+)\\) = ([+−]\\d+), (\\d+) × \\(([+−]\\d+)\\) = ([+−]\\d+)"));
    // The sentences use the typographic minus U+2212, which is swapped for the ASCII sign before
    // the number is read. The text is taken by value because replace() changes it.
    const auto number = [](QString text) {
        return text.replace(u'−', u'-').toInt();
    };
    const Marker& marker = generatedMarker();
    int compounds = 0;
    for (const auto& [pair, listed] : catalogue().asKeyValueRange()) {
        const auto [cation, anion] = pair;
        ++compounds;
        const QStringList formula = marker.workedSteps(cation, anion, AnswerKind::Formula);
        // Three steps are the least: the ions, the charges, and the writing of the formula. A
        // polyatomic ion that needs brackets adds another.
        QVERIFY2(formula.size() >= 3, qPrintable(listed.formula));
        QVERIFY2(formula.last().endsWith(": " + listed.formula + "."), qPrintable(formula.last()));
        // The steps are joined so that the sums are found whichever step they are in.
        const QRegularExpressionMatch m = sums.match(formula.join(' '));
        QVERIFY2(m.hasMatch(), qPrintable(formula.join(' ')));
        const int cations = m.captured(1).toInt();
        const int anions = m.captured(4).toInt();
        // Each product has to be worked out right, such as 2 × 3 = 6 for the iron of Fe₂O₃ and 3 ×
        // −2 = −6 for its oxide.
        QCOMPARE(cations * number(m.captured(2)), number(m.captured(3)));
        QCOMPARE(anions * number(m.captured(5)), number(m.captured(6)));
        QCOMPARE(number(m.captured(3)) + number(m.captured(6)), 0);
        // Charges that cancel are not enough: counts of 2 and 2 for magnesium oxide also add up to
        // nought, but their common divisor is 2.
        QCOMPARE(std::gcd(cations, anions), 1);
        // A polyatomic ion taken more than once is shown in its brackets.
        const bool brackets = listed.formula.contains('(');
        // Holds both ways: the sentence has to be there for a formula with brackets, and must be
        // missing for one without.
        QCOMPARE(formula.join(' ').contains("goes in brackets"), brackets);

        const QStringList name = marker.workedSteps(cation, anion, AnswerKind::Name);
        QVERIFY2(name.size() == 3, qPrintable(listed.name));
        QCOMPARE(name.last(), "The name gives the cation, then the anion: " + listed.name + ".");
        // The colon matters. A cation with one charge also gets a sentence about a Roman numeral,
        // but it says that none is taken and ends in a full stop. In the catalogue's names an
        // opening bracket marks a numeral.
        QCOMPARE(name.first().contains("Roman numeral:"), listed.name.contains('('));
    }
    // Guards the loop above: an empty or cut catalogue would leave it with little or nothing to
    // check and still pass.
    QVERIFY(compounds > 400);
    // Nothing to explain gives an empty list, both for a cation that is not known and for a marker
    // that has read no folder at all.
    QCOMPARE(marker.workedSteps("99", "52", AnswerKind::Formula), QStringList());
    QCOMPARE(Marker().workedSteps("12", "52", AnswerKind::Name), QStringList());
}

// The steps in full for a few compounds.
void MarkerTest::workedSteps_data()
{
    QTest::addColumn<QString>("cation");
    QTest::addColumn<QString>("anion");
    QTest::addColumn<AnswerKind>("kind");
    QTest::addColumn<QStringList>("steps");
    // Two Fe³⁺ give +6 and three O²⁻ give −6, the smallest counts that cancel.
    QTest::newRow("iron(III) oxide, formula")
        << "25"
        << "53" << AnswerKind::Formula
        << QStringList{"The cation is iron(III), Fe³⁺; the anion is oxide, O²⁻.",
                       "The charges cancel with the smallest numbers two Fe³⁺ and three O²⁻: "
                       "2 × (+3) = +6, 3 × (−2) = −6.",
                       "The cation comes first, each count after its ion, and a count of 1 is "
                       "not written: Fe₂O₃."};
    // The case with a fourth step: NH₄ is taken twice and gets its brackets. Sulfate is polyatomic
    // too, but is taken once and gets no such step.
    QTest::newRow("ammonium sulfate, formula")
        << "18"
        << "63" << AnswerKind::Formula
        << QStringList{"The cation is ammonium, NH₄⁺; the anion is sulfate, SO₄²⁻.",
                       "The charges cancel with the smallest numbers two NH₄⁺ and one SO₄²⁻: "
                       "2 × (+1) = +2, 1 × (−2) = −2.",
                       "NH₄ is a polyatomic ion taken two times, so it goes in brackets with the "
                       "count after them: (NH₄)₂.",
                       "The cation comes first, each count after its ion, and a count of 1 is "
                       "not written: (NH₄)₂SO₄."};
    // With a count of 1 on both sides the second step says "one of each" instead of naming the two
    // ions again.
    QTest::newRow("sodium chloride, formula")
        << "12"
        << "52" << AnswerKind::Formula
        << QStringList{"The cation is sodium, Na⁺; the anion is chloride, Cl⁻.",
                       "The charges cancel with one of each: 1 × (+1) = +1, 1 × (−1) = −1.",
                       "The cation comes first, each count after its ion, and a count of 1 is "
                       "not written: NaCl."};
    QTest::newRow("iron(III) oxide, name")
        << "25"
        << "53" << AnswerKind::Name
        << QStringList{"The cation is Fe³⁺. Iron has more than one charge, so the name gives "
                       "this one, +3, as a Roman numeral: iron(III).",
                       "The anion is O²⁻, oxide: the ending -ide names the ion of one element, "
                       "oxygen.",
                       "The name gives the cation, then the anion: iron(III) oxide."};
    // In NO₂⁻ two oxygens count −4 and the ion has −1, which leaves +3 for nitrogen. The step also
    // names the -ate ion to compare with.
    QTest::newRow("sodium nitrite, name")
        << "12"
        << "58" << AnswerKind::Name
        << QStringList{"The cation is Na⁺, sodium: it has only one charge, so its name takes no "
                       "Roman numeral.",
                       "The anion is NO₂⁻, nitrite: the ending -ite names an ion with oxygen, one "
                       "oxygen fewer than nitrate, NO₃⁻ (nitrogen is +3 in it).",
                       "The name gives the cation, then the anion: sodium nitrite."};
    // The counterpart of the row before: the sentence ends early, without a partner ion or an
    // oxidation number.
    QTest::newRow("lead(IV) acetate, name, no -ite ion of its stem")
        << "33"
        << "62" << AnswerKind::Name
        << QStringList{"The cation is Pb⁴⁺. Lead has more than one charge, so the name gives "
                       "this one, +4, as a Roman numeral: lead(IV).",
                       "The anion is C₂H₃O₂⁻, acetate: the ending -ate names an ion with oxygen.",
                       "The name gives the cation, then the anion: lead(IV) acetate."};
}

// Compares whole lists, so the number of steps and their order are checked along with the words.
void MarkerTest::workedSteps()
{
    QFETCH(QString, cation);
    QFETCH(QString, anion);
    QFETCH(AnswerKind, kind);
    QFETCH(QStringList, steps);
    QCOMPARE(generatedMarker().workedSteps(cation, anion, kind), steps);
}

// An answer that can be read many ways, "CO" twenty times: the letter-case readings
// offered are bounded, so that marking it takes no longer than a few readings do.
void MarkerTest::readingsOfAnAnswerAreBounded_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("readable"); // whether any reading is a formula
    // Each "CO" can be read as cobalt or as carbon and oxygen, which makes 2²⁰ readings, more than
    // a million.
    QTest::newRow("CO twenty times") << QString("CO").repeated(20) << true;
    // The x fits none of the symbols the test passes in, so no reading reaches the end of the text
    // and none may be offered.
    QTest::newRow("co twenty times and x") << QString("co").repeated(20) + "x" << false;
    // 200 letters, the longest answer the marker takes, so the second half of the test is not cut
    // off by the check of length.
    QTest::newRow("co a hundred times") << QString("co").repeated(100) << true;
    // Without the places known to lead nowhere, each "co" read two ways would be tried
    // 2⁶⁰ times over before the verdict.
    QTest::newRow("co sixty times and x") << QString("co").repeated(60) + "x" << false;
}

// Counts how many readings recased() offers for a text and then marks the same text, so that both
// the search and its use in the marker are covered.
void MarkerTest::readingsOfAnAnswerAreBounded()
{
    QFETCH(QString, typed);
    QFETCH(bool, readable);
    const QStringList symbols{"Co", "C", "O", "Na", "Cl"};
    int offered = 0;
    const std::optional<QString> found =
        ionora::marking::recased(typed, symbols, [&offered](const QString&) {
            ++offered;
            return false;
        });
    QCOMPARE(found, std::nullopt);
    // The limit is 64 readings, far below the 2¹⁰⁰ that "co" a hundred times would allow.
    QVERIFY2(offered <= 64, qPrintable(QString::number(offered)));
    // Keeps the limit honest: a text that can be read has to be offered at least once, and one
    // that cannot be read not at all.
    QCOMPARE(offered > 0, readable);
    // And the marker gives its verdict on it, as on any answer.
    for (const AnswerKind kind : {AnswerKind::Formula, AnswerKind::Either})
        QVERIFY(!generatedMarker().mark("28", "52", kind, typed).text.isEmpty());
}

// The words marking knows beyond the ions come from the install folder's names.tsv: a
// folder without it still marks, and names those words no more.
void MarkerTest::wordsBeyondTheIonsAreData()
{
    const InstallFolder folder;
    // The rest of the test changes and removes this file, which would show nothing if it had not
    // been there to begin with.
    QVERIFY(QFile::exists(folder.path() + "/names.tsv"));
    // Returns the id of the rule for one fixed answer, so that the three folders below differ in
    // names.tsv alone.
    const auto perchlorate = [](const Marker& marker) {
        return marker.mark("12", "52", AnswerKind::Name, u"sodium perchlorate").rule;
    };
    QCOMPARE(perchlorate(Marker::fromInstallFolder(folder.path())), QString("other-ion"));
    // The new text replaces the file with a header and one word, marked "none" and without a
    // formula. The same answer must then get another rule, which shows that the kind comes from
    // the file and is not built in.
    folder.write("names.tsv", "word\tkind\tformula\tmeans\r\nperchlorate\tnone\t\t\r\n");
    QCOMPARE(perchlorate(Marker::fromInstallFolder(folder.path())), QString("no-such-ion"));
    folder.remove("names.tsv");
    // A new marker is made after each change, because an existing one has already read its words.
    const Marker without = Marker::fromInstallFolder(folder.path());
    QVERIFY(without.available());
    // With no entry for it, the word is simply unknown, and the verdict falls back on how a name
    // is built. Ordinary marking goes on, as the check after this one shows.
    QCOMPARE(perchlorate(without), QString("name-parts"));
    QCOMPARE(without.mark("12", "52", AnswerKind::Name, u"sodium chloride").outcome,
             Outcome::Right);
}

// Slips of the pen between a typed word and the one meant: letters added, dropped,
// changed, and two side by side swapped, each one.
void MarkerTest::spellingDistance_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("meant");
    QTest::addColumn<int>("slips");
    QTest::newRow("the same") << "sodium"
                              << "sodium" << 0;
    QTest::newRow("a letter dropped") << "sodim"
                                      << "sodium" << 1;
    QTest::newRow("a letter added") << "xchloride"
                                    << "chloride" << 1;
    // One letter for another counts as one slip, not as a letter dropped and a letter added.
    QTest::newRow("a letter changed") << "tan"
                                      << "tin" << 1;
    QTest::newRow("neighbours swapped") << "sodiun"
                                        << "sodium" << 1;
    // The u and the o have changed places, but they are not side by side, so they count as two
    // changed letters.
    QTest::newRow("two apart swapped") << "sudiom"
                                       << "sodium" << 2;
    // "os" for "so" is one swap of neighbours, and n for m at the end is one change.
    QTest::newRow("a swap and a change") << "osdiun"
                                         << "sodium" << 2;
    // With nothing on the other side, each letter counts as one slip. The next row is the same the
    // other way round, so neither word may be taken to be non-empty.
    QTest::newRow("all typed, nothing meant") << "abc"
                                              << "" << 3;
    QTest::newRow("nothing typed") << ""
                                   << "abc" << 3;
    // Fourth and fifth letters differ, "ta" against "as". The two words are equally long, so
    // counting the difference in length would find nothing.
    QTest::newRow("a longer word") << "pottasium"
                                   << "potassium" << 2;
}

// Checked in both directions, as the distance must not depend on which word was typed and which
// was meant.
void MarkerTest::spellingDistance()
{
    QFETCH(QString, typed);
    QFETCH(QString, meant);
    QFETCH(int, slips);
    QCOMPARE(ionora::marking::spellingDistance(typed, meant), slips);
    QCOMPARE(ionora::marking::spellingDistance(meant, typed), slips);
}

// No window is shown, so an application object without a GUI is enough. The include after it holds
// the generated meta-object code and has to follow the class, which is declared in this source
// file and not in a header.
QTEST_GUILESS_MAIN(MarkerTest)
#include "tst_marker.moc"
