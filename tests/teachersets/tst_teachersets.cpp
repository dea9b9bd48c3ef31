/*
 * Checks teachers' set files from end to end: a set is turned into bytes or a file and parsed
 * back, damaged or odd input must come back as a refusal, and accepted sets drive the compound
 * lists, the problem draws and the set chooser. Other tests cover how a set's acceptance rules
 * change marking and how formulas are split into runs. The tests share the fixture's week set and
 * generated table but no state of their own, so their order does not matter. Those that write
 * files do so in a temporary folder. A parse or read gives either a set or a refusal text, while a
 * write gives an empty string on success.
 */
#include "installfolder.h"
#include "marking/ionfacts.h"
#include "marking/marker.h"
#include "progress/questionbank.h"
#include "progress/setlist.h"
#include "progress/teacherset.h"
#include "progress/worksheet.h"
#include "setfixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using ionora::marking::Acceptance;
using ionora::marking::AnswerKind;
using ionora::marking::Marker;
using ionora::marking::Verdict;
using ionora::progress::SetAsks;
using ionora::progress::TeacherSet;
using ionora::test::generatedTable;
using ionora::test::InstallFolder;
using ionora::test::setJson;
using ionora::test::weekSet;

// Test data columns hold their values through Qt's metatype system; these are the types the data
// functions below pass as columns.
Q_DECLARE_METATYPE(TeacherSet)
Q_DECLARE_METATYPE(SetAsks)
Q_DECLARE_METATYPE(AnswerKind)

namespace {

// The rules a set may change, by their place in a table's rows; NoRule for none.
constexpr int NoRule = -1;
// Pointers to members, so that a test row can name a flag by number: a.*rules[1] is
// a.britishSpellings. The "rule" column of acceptanceChangesRight_data counts in this order, so
// moving an entry here means renumbering those rows.
bool Acceptance::*const rules[] = {&Acceptance::classicalNames, &Acceptance::britishSpellings,
                                   &Acceptance::bracketsRoundSingleIon,
                                   &Acceptance::anionOxidationNumbers};

// Keeps the order of the list it is given, which the callers rely on when they check catalogue
// order. Every pointer is dereferenced, so none may be null.
QStringList keysOf(const QList<const ionora::progress::Compound*>& compounds)
{
    QStringList keys;
    for (const auto* compound : compounds)
        keys.append(compound->key);
    return keys;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. Where a slot has a partner ending
// in _data, that one fills a table first and the test then runs once for each row. A failed
// QVERIFY or QCOMPARE returns from the slot at once, so nothing after it is run for that row.
class TestTeacherSets : public QObject {
    Q_OBJECT

private slots:
    void setCompounds();
    void roundTrip_data();
    void roundTrip();
    void titles_data();
    void titles();
    void hostileFiles_data();
    void hostileFiles();
    void hostileFileKinds_data();
    void hostileFileKinds();
    void unknownCodesReported();
    void writerKeepsOtherFiles();
    void writerTakesRelativePaths();
    void drawsStayInSet();
    void drawsRepeatOnlyAfterWholeSet();
    void drawsFollowSeed();
    void drawsAsk_data();
    void drawsAsk();
    void acceptanceChangesRight_data();
    void acceptanceChangesRight();
    void setsInFolder();
    void formulaTypesetting_data();
    void formulaTypesetting();
};

// Membership and order are checked apart: the keys are sorted for the comparison with the expected
// list, and the unsorted keys are then tested against the table. The ten expected keys are the
// nine pairings of 24, 25 and 27 with 52, 56 and 63, and 1156 besides.
void TestTeacherSets::setCompounds()
{
    const QStringList keys = keysOf(ionora::progress::setCompounds(weekSet(), generatedTable()));
    QStringList sorted = keys;
    sorted.sort();
    const QStringList expected{QStringLiteral("1156"), QStringLiteral("2452"),
                               QStringLiteral("2456"), QStringLiteral("2463"),
                               QStringLiteral("2552"), QStringLiteral("2556"),
                               QStringLiteral("2563"), QStringLiteral("2752"),
                               QStringLiteral("2756"), QStringLiteral("2763")};
    QCOMPARE(sorted, expected);
    // In the catalogue's order.
    const auto& all = generatedTable().compounds();
    // find gives a pointer into the array that compounds() holds, so subtracting the array's start
    // gives the compound's position. Each position must be strictly greater than the one before,
    // which also rules out a compound listed twice.
    for (qsizetype i = 1; i < keys.size(); ++i)
        QVERIFY(generatedTable().find(keys[i - 1]) - all.data() <
                generatedTable().find(keys[i]) - all.data());
    for (const auto* compound : ionora::progress::setCompounds(weekSet(), generatedTable()))
        QVERIFY(!compound->formula.isEmpty() && !compound->name.isEmpty());
    // One compound is checked letter by letter, since the loop above would accept any text that is
    // not empty. The counts are Unicode subscript characters, not plain digits.
    QCOMPARE(generatedTable().find(QStringLiteral("2563"))->formula,
             QStringLiteral("Fe\u2082(SO\u2084)\u2083"));
    QCOMPARE(generatedTable().find(QStringLiteral("2563"))->name,
             QStringLiteral("iron(III) sulfate"));
}

// Each row differs from the week set in other fields, so that a field the writer or the parser
// forgets shows up as an unequal set.
void TestTeacherSets::roundTrip_data()
{
    QTest::addColumn<TeacherSet>("set");
    QTest::newRow("defaults") << weekSet();
    TeacherSet narrow = weekSet();
    narrow.acceptance = {false, false, false, false};
    narrow.asks = SetAsks::Formula;
    narrow.count = 1;
    QTest::newRow("nothing beyond Stock names, formulas asked") << narrow;
    TeacherSet some = weekSet();
    some.acceptance.britishSpellings = false;
    some.acceptance.anionOxidationNumbers = false;
    some.asks = SetAsks::Name;
    // The largest count a set may hold, beside the smallest, 1, in the row before: both ends of
    // the range must be accepted.
    some.count = TeacherSet::MaxCount;
    QTest::newRow("some forms, names asked") << some;
    // Starts from an empty set rather than the week set, so that compounds named by key have to be
    // enough without any cations or anions. The keys are not in ascending order, and the title
    // goes beyond ASCII to test the encoding.
    TeacherSet listed;
    listed.title = QStringLiteral("Liste \u00E0 r\u00E9viser \u2014 \u201Cquoted\u201D");
    listed.compounds = {QStringLiteral("2563"), QStringLiteral("1153")};
    QTest::newRow("compounds by key, a title in other letters") << listed;
}

// The bytes are tested in memory first and then through a file, so a failure tells whether the
// format or the file handling is at fault.
void TestTeacherSets::roundTrip()
{
    QFETCH(TeacherSet, set);
    const auto parsed =
        ionora::progress::parseSet(ionora::progress::setBytes(set), generatedTable());
    QVERIFY2(parsed.set, qPrintable(parsed.refusal));
    QCOMPARE(*parsed.set, set);
    // Codes missing from the table would be reported here without the set being refused, so the
    // list has to be checked as well as the set.
    QVERIFY(parsed.unknown.isEmpty());

    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("week.ionora-set"));
    QCOMPARE(ionora::progress::writeSet(path, set), QString());
    const auto read = ionora::progress::readSet(path, generatedTable());
    QVERIFY2(read.set, qPrintable(read.refusal));
    QCOMPARE(*read.set, set);
}

// Pairs a title as written in a file with the title the parser should give. Titles are cut to 120
// UTF-16 units, and what the cut leaves must not end in a blank or in half a character.
void TestTeacherSets::titles_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("read");
    QTest::newRow("as it is") << "Week 3"
                              << "Week 3";
    // The line feed becomes a blank, the run of tab, line separator and blank shrinks to a single
    // one, and the carriage return at the end is dropped.
    QTest::newRow("lines and tabs made blanks") << "Week\n3\t\u2028 test\r"
                                                << "Week 3 test";
    QTest::newRow("long, cut") << QString(130, u'x') << QString(120, u'x');
    // The first 120 units are 119 letters and the blank. The blank would then end the title, so it
    // goes too and 119 units are left.
    QTest::newRow("long, cut at a blank")
        << QString(119, u'x') + QStringLiteral(" yyyy") << QString(119, u'x');
    // Each of these characters takes two UTF-16 units. A cut after unit 120 would keep the first
    // half of a surrogate pair, which is no valid text, so the whole character is left out and 119
    // units remain.
    QTest::newRow("long, cut in a character outside the basic plane")
        << QString(119, u'x') + QStringLiteral("\U0001F9EA\U0001F9EA") << QString(119, u'x');
}

void TestTeacherSets::titles()
{
    QFETCH(QString, title);
    QFETCH(QString, read);
    TeacherSet set = weekSet();
    set.title = title;
    // QJsonDocument writes the title so that line ends and other control characters are escaped
    // properly. It is put in a list for this, and the list's brackets are then taken off: ["Week
    // 3"] becomes "Week 3" with its quotes, ready to stand as a JSON value.
    const auto parsed = ionora::progress::parseSet(
        setJson(QStringLiteral("\"cations\": [\"24\"], \"anions\": [\"52\"], \"title\": %1")
                    .arg(QString::fromUtf8(QJsonDocument(QJsonArray{title})
                                               .toJson(QJsonDocument::Compact)
                                               .sliced(1)
                                               .chopped(1)))),
        generatedTable());
    QVERIFY2(parsed.set, qPrintable(parsed.refusal));
    QCOMPARE(parsed.set->title, read);
    // What is read is written and read back as it is.
    const auto again =
        ionora::progress::parseSet(ionora::progress::setBytes(*parsed.set), generatedTable());
    // Tidying a title must settle in one pass. If a second reading changed it again, a set would
    // differ from itself after being saved.
    QVERIFY(again.set);
    QCOMPARE(*again.set, *parsed.set);
}

// Each row gives the bytes of a file and a piece of the refusal it must bring. The piece matters:
// a file refused for some other reason would hide that the check meant here no longer works.
void TestTeacherSets::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");
    const QString ions = QStringLiteral("\"cations\": [\"24\"], \"anions\": [\"52\"]");
    QTest::newRow("empty") << QByteArray() << "not a set file";
    QTest::newRow("not JSON") << QByteArray("[set]\ntitle=x\n") << "not a set file";
    QTest::newRow("cut short") << setJson().chopped(1) << "not a set file";
    QTest::newRow("a list") << QByteArray("[\"ionora-set\", 1]") << "not a set file";
    QTest::newRow("another format")
        << QByteArray("{\"format\": \"results\", \"version\": 1}") << "not a set file";
    QTest::newRow("no version") << QByteArray("{\"format\": \"ionora-set\", \"cations\": [\"24\"]}")
                                << "version";
    QTest::newRow("version as text")
        << setJson(QStringLiteral("\"version\": \"1\", ") + ions) << "version";
    // JSON numbers are doubles, so 1.5 must not be rounded down to version 1 and let through.
    QTest::newRow("fractional version")
        << QByteArray("{\"format\": \"ionora-set\", \"version\": 1.5}") << "version";
    QTest::newRow("later version")
        << QByteArray("{\"format\": \"ionora-set\", \"version\": 2}") << "later Ionora";
    // A whole number as far as a double can tell, but far beyond every integer type, so it has to
    // be judged before it is converted to one.
    QTest::newRow("huge version") << QByteArray("{\"format\": \"ionora-set\", \"version\": 1e300}")
                                  << "version";
    QTest::newRow("title a number") << setJson(ions + QStringLiteral(", \"title\": 5")) << "title";
    QTest::newRow("cations not a list")
        << setJson(QStringLiteral("\"cations\": \"24\"")) << "not a list";
    QTest::newRow("a code a number")
        << setJson(QStringLiteral("\"cations\": [24]")) << "not a code";
    QTest::newRow("a code a list")
        << setJson(QStringLiteral("\"anions\": [[\"52\"]]")) << "not a code";
    QTest::newRow("a code too long")
        << setJson(QStringLiteral("\"compounds\": [\"%1\"]").arg(QString(500, u'1')))
        << "not a code";
    QTest::newRow("no problems") << setJson(ions + QStringLiteral(", \"count\": 0"))
                                 << "number of problems";
    // Too large for 32 bits: a count narrowed before its range is checked could wrap round to a
    // number that looks acceptable.
    QTest::newRow("too many problems")
        << setJson(ions + QStringLiteral(", \"count\": 1000000000000")) << "number of problems";
    QTest::newRow("fractional count")
        << setJson(ions + QStringLiteral(", \"count\": 2.5")) << "number of problems";
    QTest::newRow("asks an essay")
        << setJson(ions + QStringLiteral(", \"asks\": \"essay\"")) << "neither formulas nor names";
    QTest::newRow("asks a number")
        << setJson(ions + QStringLiteral(", \"asks\": 1")) << "neither formulas nor names";
    QTest::newRow("accepts a list")
        << setJson(ions + QStringLiteral(", \"accepts\": []")) << "accepted answers";
    QTest::newRow("a flag as text")
        << setJson(ions + QStringLiteral(", \"accepts\": {\"classicalNames\": \"no\"}"))
        << "accepted answers";
    QTest::newRow("no ions") << setJson(QStringLiteral("\"title\": \"empty\"")) << "no compound";
    // Unknown codes do not by themselves make a set fail, as unknownCodesReported shows. Here
    // nothing is left once they are passed over, and a set without a compound is refused.
    QTest::newRow("only unknown codes")
        << setJson(QStringLiteral("\"cations\": [\"99\"], \"anions\": [\"../../etc/passwd\"]"))
        << "no compound";
    // Cations and anions count as pairs, so one list without the other yields no compound.
    QTest::newRow("cations without anions")
        << setJson(QStringLiteral("\"cations\": [\"24\"]")) << "no compound";
    // The refusal speaks of size and not of format, which shows that the length is checked before
    // the JSON parser meets 100000 open brackets.
    QTest::newRow("nested deep") << QByteArray(100000, '[') << "larger than";
    // These 10000 bytes pass the size check, so the nesting does reach the parser. Even if it were
    // parsed, the outermost value is a list and not an object.
    QTest::newRow("nested within the limit")
        << QByteArray(5000, '[') + QByteArray(5000, ']') << "not a set file";
    QTest::newRow("NUL bytes") << setJson().insert(10, QByteArray(3, '\0')) << "not a set file";
    // A QString cannot carry these bytes through the encoding, so a placeholder is put in the
    // title and replaced in the finished bytes. 0xFF and 0xFE do not occur anywhere in valid
    // UTF-8.
    QTest::newRow("not UTF-8")
        << setJson(QStringLiteral("\"title\": \"@@\", ") + ions).replace("@@", "\xFF\xFE")
        << "not a set file";
    // The title alone is as long as the limit, so the rest of the JSON takes the file over it
    // whatever the limit is set to.
    QTest::newRow("over the size limit")
        << setJson(
               ions +
               QStringLiteral(", \"title\": \"%1\"").arg(QString(TeacherSet::MaxFileBytes, u'x')))
        << "larger than";
}

// The same bytes go through parseSet and readSet, which must agree, so that a teacher gets the
// same reason whichever way a set arrives.
void TestTeacherSets::hostileFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    const auto parsed = ionora::progress::parseSet(bytes, generatedTable());
    QVERIFY(!parsed.set);
    QVERIFY2(parsed.refusal.contains(says), qPrintable(parsed.refusal));

    // Read from a file, the same refusal, or the reader's own for a file over the limit.
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.ionora-set"));
    QVERIFY(ionora::test::writeFile(path, bytes));
    const auto read = ionora::progress::readSet(path, generatedTable());
    QVERIFY(!read.set);
    // Beyond the limit the reader gives up before parseSet sees the bytes, so its message is a
    // different one. A file of exactly MaxFileBytes is not over the limit and takes the other
    // branch.
    if (bytes.size() > TeacherSet::MaxFileBytes)
        QVERIFY2(read.refusal.contains(QLatin1String("Cannot read file")),
                 qPrintable(read.refusal));
    else
        QCOMPARE(read.refusal, parsed.refusal);
}

void TestTeacherSets::hostileFileKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("says");
    QTest::newRow("missing") << "missing"
                             << "File not found";
    QTest::newRow("a folder") << "folder"
                              << "Cannot read file";
    QTest::newRow("a named pipe, never waited on") << "fifo"
                                                   << "Cannot read file";
    QTest::newRow("unreadable") << "unreadable"
                                << "Cannot read file";
}

// Puts something other than a readable file at the path and expects a refusal. For "missing" none
// of the branches applies and the path stays empty.
void TestTeacherSets::hostileFileKinds()
{
    QFETCH(QString, kind);
    QFETCH(QString, says);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("odd.ionora-set"));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("fifo")) {
        // Nothing ever opens the writing end, and an ordinary open for reading would wait for that
        // without end. A reader that did not look at the kind of file first would hang the test
        // here rather than fail it.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("unreadable")) {
        QVERIFY(ionora::test::writeFile(path, setJson()));
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        // Permissions do not hold root back, so the file is tried first. If it opens, the case
        // cannot be set up for this user and the row is skipped instead of failing.
        if (QFile(path).open(QIODevice::ReadOnly))
            QSKIP("this user reads files whatever their permissions (root)");
    }
    const auto read = ionora::progress::readSet(path, generatedTable());
    QVERIFY(!read.set);
    QVERIFY2(read.refusal.contains(says), qPrintable(read.refusal));
}

// A set with some unknown codes is still usable: the known ones are kept and the others are
// reported, so that the teacher can be told what was passed over.
void TestTeacherSets::unknownCodesReported()
{
    const auto parsed = ionora::progress::parseSet(
        setJson(QStringLiteral("\"cations\": [\"24\", \"99\"], \"anions\": [\"52\", \"x/y\"], "
                               "\"compounds\": [\"2563\", \"9999\", \"2452\"]")),
        generatedTable());
    QVERIFY2(parsed.set, qPrintable(parsed.refusal));
    // Each entry names the kind of code and the code as written, with cations first, then anions,
    // then compounds.
    QCOMPARE(parsed.unknown, QStringList({QStringLiteral("cation 99"), QStringLiteral("anion x/y"),
                                          QStringLiteral("compound 9999")}));
    QCOMPARE(parsed.set->cations, QStringList{QStringLiteral("24")});
    QCOMPARE(parsed.set->anions, QStringList{QStringLiteral("52")});
    // The set keeps its keys in the file's order, while setCompounds below returns the catalogue's
    // order. Compound 2452 is asked for twice, by its key and as the pair 24 and 52, yet is listed
    // once.
    QCOMPARE(parsed.set->compounds, QStringList({QStringLiteral("2563"), QStringLiteral("2452")}));
    QCOMPARE(keysOf(ionora::progress::setCompounds(*parsed.set, generatedTable())),
             QStringList({QStringLiteral("2452"), QStringLiteral("2563")}));
}

// The writer looks at what is already at the path: a file that is not a set is left as it was and
// the write refused, while a set file may be overwritten.
void TestTeacherSets::writerKeepsOtherFiles()
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.ionora-set"));
    QVERIFY(ionora::test::writeFile(path, "my lesson notes\n"));
    const QString why = ionora::progress::writeSet(path, weekSet());
    QVERIFY2(why.contains(QLatin1String("not a set file")), qPrintable(why));
    // The refusal alone would not prove that the notes survived, since a writer could empty the
    // file before finding fault with it. Hence the content is read back.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("my lesson notes\n"));

    // A set file is replaced whole.
    const QString setPath = dir.filePath(QStringLiteral("week.ionora-set"));
    QCOMPARE(ionora::progress::writeSet(setPath, weekSet()), QString());
    TeacherSet other = weekSet();
    other.title = QStringLiteral("Other");
    // With a cation fewer as well as a new title, the comparison below fails if anything of the
    // first set is kept or merged in.
    other.cations.removeFirst();
    QCOMPARE(ionora::progress::writeSet(setPath, other), QString());
    const auto read = ionora::progress::readSet(setPath, generatedTable());
    QVERIFY2(read.set, qPrintable(read.refusal));
    QCOMPARE(*read.set, other);
}

// A bare file name has no folder part, so the writer has to take the current folder for it.
void TestTeacherSets::writerTakesRelativePaths()
{
    const QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString why = ionora::progress::writeSet(QStringLiteral("here.ionora-set"), weekSet());
    // The current folder belongs to the whole process. It is put back before the result is
    // checked, because a failing QCOMPARE returns at once and would leave later tests in a folder
    // that has been deleted.
    QDir::setCurrent(before);
    QCOMPARE(why, QString());
    // Read back by its full path, which shows that the file landed in the folder that was current
    // during the write.
    const auto read = ionora::progress::readSet(dir.filePath(QStringLiteral("here.ionora-set")),
                                                generatedTable());
    QVERIFY2(read.set, qPrintable(read.refusal));
    QCOMPARE(*read.set, weekSet());
}

void TestTeacherSets::drawsStayInSet()
{
    const TeacherSet set = weekSet();
    const QStringList inSet = keysOf(ionora::progress::setCompounds(set, generatedTable()));
    int draws = 0;
    // Every seed gives MaxCount problems, and new seeds are taken until at least 1000 have been
    // checked. The counter goes up in the inner loop, so the last batch is finished even when it
    // passes 1000.
    for (std::uint64_t seed = 1; draws < 1000; ++seed) {
        const auto problems =
            ionora::progress::drawProblems(&set, generatedTable(), TeacherSet::MaxCount, seed);
        QCOMPARE(problems.size(), TeacherSet::MaxCount);
        for (const auto& problem : problems) {
            QVERIFY2(inSet.contains(problem.compound->key), qPrintable(problem.compound->key));
            ++draws;
        }
    }
}

// Draws go through the set in passes: each compound comes once before any comes again. With the
// week set's ten compounds, 35 problems make three whole passes and five problems of a fourth.
void TestTeacherSets::drawsRepeatOnlyAfterWholeSet()
{
    const TeacherSet set = weekSet();
    const qsizetype size = ionora::progress::setCompounds(set, generatedTable()).size();
    const auto problems = ionora::progress::drawProblems(&set, generatedTable(), 35, 99);
    QCOMPARE(problems.size(), 35);
    // Each run of the set's size holds every compound once, and no compound comes twice in
    // a row where one pass meets the next.
    for (qsizetype from = 0; from + size <= problems.size(); from += size) {
        QSet<QString> seen;
        for (qsizetype i = from; i < from + size; ++i)
            seen.insert(problems[i].compound->key);
        QCOMPARE(seen.size(), size);
    }
    // Covers the joins between passes, such as problems 9 and 10, which the loop above cannot see.
    // Pointers can be compared because each compound has one entry in the table.
    for (qsizetype i = 1; i < problems.size(); ++i)
        QVERIFY(problems[i].compound != problems[i - 1].compound);
    // Two compounds simply take turns.
    TeacherSet pair;
    // The tightest case for the rule at the joins: each pass must start with the compound that did
    // not end the one before, so the order can never change.
    pair.compounds = {QStringLiteral("2452"), QStringLiteral("2552")};
    const auto turns = ionora::progress::drawProblems(&pair, generatedTable(), 200, 1);
    for (qsizetype i = 1; i < turns.size(); ++i)
        QVERIFY(turns[i].compound != turns[i - 1].compound);

    // A null set means the whole table. As 200 draws give 200 different compounds, they all fall
    // within the first pass.
    const auto all = ionora::progress::drawProblems(nullptr, generatedTable(), 200, 5);
    QSet<QString> seen;
    for (const auto& problem : all)
        seen.insert(problem.compound->key);
    QCOMPARE(seen.size(), 200);
}

// A seed fixes the draw completely, so the same problems can be had again from it. The seeds are
// constants, so the check for different lists cannot fail by chance now and then.
void TestTeacherSets::drawsFollowSeed()
{
    const auto keys = [](std::uint64_t seed) {
        QStringList list;
        for (const auto& p : ionora::progress::drawProblems(nullptr, generatedTable(), 30, seed))
            list.append(p.compound->key);
        return list;
    };
    QCOMPARE(keys(42), keys(42));
    QVERIFY(keys(42) != keys(43));
}

// The "names" column is how many problems ask for the name. With both asked it is half the count
// rounded up: 7 problems give 4 names and 3 formulas, and a single problem asks for the name.
void TestTeacherSets::drawsAsk_data()
{
    QTest::addColumn<SetAsks>("asks");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("names");
    QTest::newRow("both, even") << SetAsks::Both << 10 << 5;
    QTest::newRow("both, odd: the name one more") << SetAsks::Both << 7 << 4;
    QTest::newRow("both, one") << SetAsks::Both << 1 << 1;
    QTest::newRow("names") << SetAsks::Name << 7 << 7;
    QTest::newRow("formulas") << SetAsks::Formula << 7 << 0;
}

void TestTeacherSets::drawsAsk()
{
    QFETCH(SetAsks, asks);
    QFETCH(int, count);
    QFETCH(int, names);
    TeacherSet set = weekSet();
    set.asks = asks;
    const auto problems = ionora::progress::drawProblems(&set, generatedTable(), count, 3);
    QCOMPARE(problems.size(), count);
    // The order is fixed as well as the numbers: the names come first and the formulas follow. For
    // 7 problems, 0 to 3 ask for names and 4 to 6 for formulas.
    for (int i = 0; i < count; ++i)
        QCOMPARE(problems[i].asks, i < names ? SetAsks::Name : SetAsks::Formula);
}

// Each row has an answer that is right or wrong by one rule alone, given by its index in rules.
// The last row is the counter-check, an answer that no rule may turn down.
void TestTeacherSets::acceptanceChangesRight_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("compound");
    QTest::addColumn<AnswerKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::newRow("classical name") << 0 << "2552" << AnswerKind::Name << "ferric chloride";
    QTest::newRow("British spelling") << 1 << "2563" << AnswerKind::Name << "iron(III) sulphate";
    QTest::newRow("British metal") << 1 << "1752" << AnswerKind::Name << "aluminium chloride";
    QTest::newRow("brackets round one ion") << 2 << "1156" << AnswerKind::Formula << "Li(OH)";
    QTest::newRow("oxidation number on the anion")
        << 3 << "2563" << AnswerKind::Name << "iron(III) sulfate(VI)";
    QTest::newRow("the Stock name whatever the rules")
        << NoRule << "2552" << AnswerKind::Name << "iron(III) chloride";
}

void TestTeacherSets::acceptanceChangesRight()
{
    QFETCH(int, rule);
    QFETCH(QString, compound);
    QFETCH(AnswerKind, kind);
    QFETCH(QString, typed);
    // Static, so that the install folder is read once and not again for every row. Both objects
    // are const, so no row can affect the next.
    static const Marker marker = Marker::fromInstallFolder(InstallFolder::generatedFolder());
    static const auto facts = ionora::marking::IonFacts::read(InstallFolder::generatedFolder());
    const auto* c = generatedTable().find(compound);
    QVERIFY(c);
    // The rule on with every other off, then off with every other on.
    const auto acceptance = [&](bool on) {
        // Setting the others to the opposite shows that this rule alone decides. For rule 1, on
        // gives {false, true, false, false} and off gives {true, false, true, true}. With NoRule
        // nothing is set afterwards, so the two cases are all rules off and all rules on.
        Acceptance a{!on, !on, !on, !on};
        if (rule != NoRule)
            a.*rules[rule] = on;
        return a;
    };
    const auto right = [&](bool on) {
        return marker.mark(c->cation, c->anion, kind, typed, acceptance(on)).outcome ==
               Verdict::Outcome::Right;
    };
    // The answer must be right with its rule on. With the rule off it must be wrong, except under
    // NoRule, where it must stay right.
    QVERIFY(right(true) && right(false) == (rule == NoRule));

    // Under either, the bank holds the answer exactly when the marker takes it.
    for (const bool on : {true, false}) {
        const auto questions = ionora::progress::bankQuestions({c}, facts, marker, acceptance(on));
        QCOMPARE(questions.size(), 2);
        // A compound yields two questions, the one asking for its name first and the one asking
        // for its formula second.
        const auto& question = questions[kind == AnswerKind::Name ? 0 : 1];
        // The bank may list wrong answers too, so the text has to match an entry that is marked
        // right.
        const bool listed = std::any_of(question.answers.cbegin(), question.answers.cend(),
                                        [&](const auto& a) { return a.right && a.text == typed; });
        QCOMPARE(listed, right(on));
    }
}

// Fills a folder with good sets, a refused one and things that are no set files, then checks what
// the chooser shows. File names and titles are in opposite order, 1 being "B" and 2 being "A", so
// sorting by file name would be noticed.
void TestTeacherSets::setsInFolder()
{
    const QTemporaryDir dir;
    TeacherSet b = weekSet();
    b.title = QStringLiteral("B: week two");
    TeacherSet a = weekSet();
    a.title = QStringLiteral("A: week one");
    TeacherSet untitled = weekSet();
    untitled.title.clear();
    QCOMPARE(ionora::progress::writeSet(dir.filePath(QStringLiteral("1.ionora-set")), b),
             QString());
    QCOMPARE(ionora::progress::writeSet(dir.filePath(QStringLiteral("2.ionora-set")), a),
             QString());
    QCOMPARE(ionora::progress::writeSet(dir.filePath(QStringLiteral("Zed.ionora-set")), untitled),
             QString());
    QVERIFY(ionora::test::writeFile(dir.filePath(QStringLiteral("broken.ionora-set")),
                                    "{\"format\": \"ionora-set\", \"version\": 9}"));
    // The content is a valid set, so the ending of the name is what keeps it out of the list. The
    // folder made next has the right ending and must be neither listed nor counted as refused.
    QVERIFY(ionora::test::writeFile(dir.filePath(QStringLiteral("notes.txt")),
                                    ionora::progress::setBytes(a)));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.ionora-set")));

    ionora::progress::SetChoiceModel model(generatedTable());
    model.refresh(dir.path());
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown.append(model.index(row).data().toString());
    // The first row stands for no set at all. A set without a title is shown under its file name
    // without the ending.
    QCOMPARE(shown, QStringList({QStringLiteral("All compounds"), QStringLiteral("A: week one"),
                                 QStringLiteral("B: week two"), QStringLiteral("Zed")}));
    QCOMPARE(model.index(0).data(ionora::progress::SetChoiceModel::PathRole).toString(), QString());
    QCOMPARE(model.index(1).data(ionora::progress::SetChoiceModel::PathRole).toString(),
             dir.filePath(QStringLiteral("2.ionora-set")));
    // Row 0 has no set behind it and row 4 is one past the end. Both give nothing, so a caller has
    // to test the result before using it.
    QVERIFY(!model.set(0));
    QVERIFY(model.set(1) && *model.set(1) == a);
    QVERIFY(!model.set(4));
    QCOMPARE(model.recordName(0), QString());
    QCOMPARE(model.recordName(3), QStringLiteral("Zed"));
    QCOMPARE(model.recordName(4), QString());
    // A set that cannot be used is kept apart with its reason rather than dropped silently, and
    // goes by its file name, as no title could be read.
    QCOMPARE(model.refused().size(), 1);
    QCOMPARE(model.refused().front().title, QStringLiteral("broken"));
    QVERIFY(model.refused().front().reading.refusal.contains(QLatin1String("later Ionora")));

    // A folder that does not exist is no error, but the rows of the earlier folder must be gone,
    // leaving the entry for all compounds.
    model.refresh(dir.filePath(QStringLiteral("nowhere")));
    QCOMPARE(model.rowCount(), 1);
}

// Gives three renderings of each formula. The runs turn raised and lowered characters into
// ordinary ones with a script, the HTML marks up the counts, and the plain form writes the counts
// as ordinary digits.
void TestTeacherSets::formulaTypesetting_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>(
        "runs"); // each run as text, with _ before a subscript, ^ a superscript
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("plain");
    QTest::newRow("no counts") << "NaCl"
                               << "NaCl"
                               << "NaCl"
                               << "NaCl";
    QTest::newRow("counts inside and after brackets")
        << "Fe₂(SO₄)₃"
        << "Fe _2 (SO _4 ) _3"
        << "Fe<sub>2</sub>(SO<sub>4</sub>)<sub>3</sub>"
        << "Fe2(SO4)3";
    QTest::newRow("a count of two digits") << "C₁₂H₂₂O₁₁"
                                           << "C _12 H _22 O _11"
                                           << "C<sub>12</sub>H<sub>22</sub>O<sub>11</sub>"
                                           << "C12H22O11";
    // Charges are treated unlike counts: in the runs they become ordinary characters, with a true
    // minus sign, but the HTML and the plain form leave the raised characters alone. Plain digits
    // would make the charge look like part of the count.
    QTest::newRow("an ion's count and charge") << "SO₄²⁻"
                                               << "SO _4 ^2−"
                                               << "SO<sub>4</sub>²⁻"
                                               << "SO4²⁻";
    // Raised 1, 2 and 3 lie in another part of Unicode than raised 0 and 4 to 9, so working out a
    // digit from its distance to raised 0 would fail for them.
    QTest::newRow("a charge of every digit") << "X⁰¹³⁴⁹⁺"
                                             << "X ^01349+"
                                             << "X⁰¹³⁴⁹⁺"
                                             << "X⁰¹³⁴⁹⁺";
    // Escaping belongs to the HTML alone; in the runs or the plain form it would show up as stray
    // text.
    QTest::newRow("text to escape in HTML") << "A<B&C"
                                            << "A<B&C"
                                            << "A&lt;B&amp;C"
                                            << "A<B&C";
}

void TestTeacherSets::formulaTypesetting()
{
    QFETCH(QString, formula);
    QFETCH(QString, runs);
    QFETCH(QString, html);
    QFETCH(QString, plain);
    QStringList shown;
    for (const auto& run : ionora::progress::formulaRuns(formula)) {
        using Script = ionora::progress::FormulaRun::Script;
        // Writes the list of runs as one line that can be compared: Fe₂ is a normal run "Fe" and a
        // subscript run "2", which join to "Fe _2". Text split into more runs than expected shows
        // up as an extra blank.
        shown.append((run.script == Script::Sub     ? QStringLiteral("_")
                      : run.script == Script::Super ? QStringLiteral("^")
                                                    : QString()) +
                     run.text);
    }
    QCOMPARE(shown.join(QLatin1Char(' ')), runs);
    QCOMPARE(ionora::progress::formulaHtml(formula), html);
    QCOMPARE(ionora::progress::plainFormula(formula), plain);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc output has to be
// included here because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestTeacherSets)
#include "tst_teachersets.moc"
