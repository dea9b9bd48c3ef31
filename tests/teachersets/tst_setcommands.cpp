/*
 * Runs the worksheet and question bank commands and reads back what they wrote with separate
 * tools. The first step writes one set file and both banks into a temporary folder, and the later
 * tests share them. Worksheets go through pdfinfo and pdftotext and are split into numbered lines;
 * banks go through a GIFT parser under node or an XML reader into one common question form, whose
 * answers are held against the marker's verdicts. The commands are mostly called in this process,
 * with their output caught in strings, while the last test starts the real executable.
 */
#include "installfolder.h"
#include "marking/marker.h"
#include "progress/questionbank.h"
#include "progress/teacherset.h"
#include "setcommands.h"
#include "setfixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using ionora::marking::AnswerKind;
using ionora::marking::Marker;
using ionora::marking::Verdict;
using ionora::progress::Compound;
using ionora::progress::TeacherSet;
using ionora::test::generatedTable;
using ionora::test::InstallFolder;
using ionora::test::weekSet;

namespace {

// What one call of the commands left behind. An empty status means that the arguments were not for
// these commands, which is different from a status of 0.
struct Run {
    std::optional<int> status;
    QString out;
    QString err;
};

Run runCommands(QStringList args, const QString& installFolder = InstallFolder::generatedFolder())
{
    // The commands expect a whole argument list with the program's name first, so the tests can
    // pass just the options.
    args.prepend(QStringLiteral("ionora-report"));
    Run run;
    // The streams write straight into the strings of the result, so it has to outlive them and
    // they are flushed before it is returned.
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = ionora::report::runSetCommands(args, installFolder, out, err);
    out.flush();
    err.flush();
    return run;
}

// Gives a program's standard output, or a text such as "<pdfinfo failed: ...>" in its place.
// Callers do not check for failure: their next comparison fails on that text and most often prints
// it.
QString tool(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    // The wait also gives false when the program could not be started, so a tool that is not
    // installed ends here as well as one that takes over 30 seconds.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A file that cannot be opened reads as empty, so a test that expects some content fails on a
// missing file too.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A compound by what a problem or a question gives of it: its formula, with digits for
// subscripts, or its name.
const Compound* compoundGiven(const QString& given)
{
    // The first match wins, and null means no match. "Fe2O3" is found through the plain formula
    // and "iron(III) oxide" through the name, which has to be spelled exactly as in the table.
    for (const Compound& compound : generatedTable().compounds()) {
        if (ionora::progress::plainFormula(compound.formula) == given || compound.name == given)
            return &compound;
    }
    return nullptr;
}

// One line of a worksheet as pdftotext lays it out: "12. Fe2O3    iron(III) oxide".
struct SheetLine {
    // The answer stays empty where the line holds one column, as the lines of the problem pages
    // must.
    int number = 0;
    QString given;
    QString answer;
};

QList<SheetLine> numberedLines(const QString& text)
{
    // Two or more spaces part the columns, while a single space belongs to the text: "3. iron(III)
    // oxide    Fe2O3" gives 3, "iron(III) oxide" and "Fe2O3". The form feed is allowed in front
    // because pdftotext puts one between pages, where it lands before the next page's first line.
    static const QRegularExpression line(
        QStringLiteral("^[ \\f]*(\\d+)\\. +(.+?)(?: {2,}(.+?))? *$"),
        QRegularExpression::MultilineOption);
    QList<SheetLine> lines;
    for (auto it = line.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        lines.append({match.captured(1).toInt(), match.captured(2), match.captured(3)});
    }
    return lines;
}

// The questions of a bank file as the importer sees them.
struct Question {
    // The type keeps each format's own word, "Short" from the GIFT parser and "shortanswer" in
    // XML. The use of case is read from XML alone and stays empty for GIFT.
    QString type;
    QString title;
    QString usecase;
    QList<std::pair<QString, bool>> answers; // text, earns full marks
    bool hasFeedback = false;
};

QList<Question> giftQuestions(const QString& path)
{
    // The parser is not part of the tests' sources: its folder comes from the environment, and the
    // script gets it as an argument ahead of the bank's path.
    const QString parserFolder =
        qEnvironmentVariable("IONORA_GIFT_PARSER_DIR") + QStringLiteral("/node_modules");
    const QString json =
        tool(QStringLiteral("node"),
             {QStringLiteral(IONORA_TEST_SOURCE_DIR "/giftparse.js"), parserFolder, path});
    QList<Question> questions;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    // When node or the script fails, the text is not a JSON array. It is then printed, cut to 2000
    // characters, and the loop below runs over an empty array, so the caller gets no questions.
    if (!document.isArray())
        qWarning("%s", qPrintable(json.left(2000)));
    for (const QJsonValue& value : document.array()) {
        const QJsonObject q = value.toObject();
        Question question{q[QLatin1String("type")].toString(),
                          q[QLatin1String("title")].toString(),
                          {},
                          {},
                          false};
        for (const QJsonValue& a : q[QLatin1String("answers")].toArray()) {
            const QJsonObject answer = a.toObject();
            question.answers.append(
                {answer[QLatin1String("text")].toString(), answer[QLatin1String("full")].toBool()});
            // One answer with feedback is enough to set this for the whole question.
            question.hasFeedback |= !answer[QLatin1String("feedback")].toString().isEmpty();
        }
        questions.append(question);
    }
    return questions;
}

QList<Question> xmlQuestions(const QString& path)
{
    QList<Question> questions;
    // The reader moves forward only, and asking for the next start element gives false at the end
    // tag of the element around it. Each branch below must therefore use up its own element to the
    // end, or the loops would stop too early.
    QXmlStreamReader xml(contents(path));
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("quiz"))
        return questions;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("question")) {
            xml.skipCurrentElement();
            continue;
        }
        Question question;
        question.type = xml.attributes().value(QLatin1String("type")).toString();
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("name")) {
                // The title sits one level down, in an element inside the name. Reading its text
                // ends at the inner end tag, so the skip is needed to pass the end of the name
                // itself; without it the loop over the question's parts would end there.
                xml.readNextStartElement();
                question.title = xml.readElementText();
                xml.skipCurrentElement();
            } else if (xml.name() == QLatin1String("usecase")) {
                question.usecase = xml.readElementText();
            } else if (xml.name() == QLatin1String("answer")) {
                // Just the exact text "100" counts as full marks; an answer worth part of the
                // marks is read as not full.
                const bool full =
                    xml.attributes().value(QLatin1String("fraction")) == QLatin1String("100");
                QString text;
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("text")) {
                        text = xml.readElementText();
                    } else {
                        // Whatever else an answer holds is taken as feedback. Its text lies in a
                        // nested element, and without IncludeChildElements the reader would raise
                        // an error on it.
                        question.hasFeedback |=
                            !xml.readElementText(QXmlStreamReader::IncludeChildElements).isEmpty();
                    }
                }
                question.answers.append({text, full});
            } else {
                xml.skipCurrentElement();
            }
        }
        questions.append(question);
    }
    // A file that is not well-formed XML reads as no questions at all.
    if (xml.hasError()) {
        // Questions read before the error are dropped too, so a broken file cannot pass for a
        // shorter bank.
        qWarning("%s at line %lld", qPrintable(xml.errorString()), xml.lineNumber());
        return {};
    }
    return questions;
}

// The compound a question is about, from its title: "Fe2O3 name", "iron(III) oxide formula".
std::pair<const Compound*, AnswerKind> questionAbout(const QString& title)
{
    // The ending tells what is asked and the rest is looked up: "Fe2O3 name" loses its last 5
    // characters and leaves "Fe2O3". A title with neither ending, or with an unknown compound,
    // gives a null pointer that callers must check.
    for (const auto& [suffix, kind] :
         {std::pair{QStringLiteral(" name"), AnswerKind::Name},
          std::pair{QStringLiteral(" formula"), AnswerKind::Formula}}) {
        if (title.endsWith(suffix))
            return {compoundGiven(title.chopped(suffix.size())), kind};
    }
    return {nullptr, AnswerKind::Either};
}

const Marker& marker()
{
    // Loaded once, from the same folder that the banks were made from, so that both go by the same
    // catalogue.
    static const Marker marker = Marker::fromInstallFolder(InstallFolder::generatedFolder());
    return marker;
}

} // namespace

// Qt Test runs the private slots in their order here, with initTestCase before the others. A slot
// ending in _data is not a test: it fills the rows for the slot of the same name, which then runs
// once for each row.
class TestSetCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void worksheet_data();
    void worksheet();
    void worksheetFollowsSeed();
    void bankFiles_data();
    void bankFiles();
    void bankHoldsVariants_data();
    void bankHoldsVariants();
    void commandLine_data();
    void commandLine();
    void driver();

private:
    // Holds every file the tests write and is removed together with the test object.
    QTemporaryDir m_dir;
    // These three paths are set in initTestCase and only read after that; a test that wrote to one
    // of them would change what the later ones see.
    QString m_setPath;
    QString m_gift;
    QString m_xml;
};

// If a check fails here, Qt Test runs none of the other tests, so they can rely on the set file
// and both banks being there.
void TestSetCommands::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(!qEnvironmentVariableIsEmpty("IONORA_GIFT_PARSER_DIR"),
             "CTest names the GIFT parser's folder (run through ctest)");
    m_setPath = m_dir.filePath(QStringLiteral("week.ionora-set"));
    // The writer returns a text, and an empty one is the sign of success.
    QCOMPARE(ionora::progress::writeSet(m_setPath, weekSet()), QString());
    m_gift = m_dir.filePath(QStringLiteral("bank.gift"));
    m_xml = m_dir.filePath(QStringLiteral("bank.xml"));
    // One run writes both banks. No set is named, so they cover the whole catalogue, which
    // bankFiles counts on.
    const Run run =
        runCommands({QStringLiteral("--gift"), m_gift, QStringLiteral("--moodle-xml"), m_xml});
    QCOMPARE(run.status, std::optional<int>(0));
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
}

void TestSetCommands::worksheet_data()
{
    QTest::addColumn<bool>("fromSet");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("pageSize");
    // The sizes are in points, as pdfinfo prints them.
    QTest::newRow("a set's ten on A4") << true << 10 << "a4"
                                       << "595 x 842";
    QTest::newRow("one problem on Letter") << true << 1 << "letter"
                                           << "612 x 792";
    // The set has ten compounds, so 25 problems can only be filled by using some of them again.
    QTest::newRow("more than the set holds") << true << 25 << "a4"
                                             << "595 x 842";
    // Without a set the problems may come from the whole catalogue, and 40 of them are meant to
    // run over more than one page.
    QTest::newRow("forty of all compounds, pages on") << false << 40 << "letter"
                                                      << "612 x 792";
}

void TestSetCommands::worksheet()
{
    QFETCH(bool, fromSet);
    QFETCH(int, count);
    QFETCH(QString, paper);
    QFETCH(QString, pageSize);
    const QString pdf = m_dir.filePath(QStringLiteral("sheet.pdf"));
    QStringList args{QStringLiteral("--worksheet")};
    if (fromSet)
        args.append(m_setPath);
    // The fixed seed makes a failure repeatable, and the commands must name it in their output.
    args << QStringLiteral("--count") << QString::number(count) << QStringLiteral("--pdf") << pdf
         << QStringLiteral("--paper") << paper << QStringLiteral("--seed") << QStringLiteral("11");
    const Run run = runCommands(args);
    QCOMPARE(run.status, std::optional<int>(0));
    QVERIFY2(run.out.contains(QStringLiteral("%1 problems").arg(count)), qPrintable(run.out));
    QVERIFY(run.out.contains(QLatin1String("seed 11")));

    const QString info = tool(QStringLiteral("pdfinfo"), {pdf});
    // The run of spaces is the padding pdfinfo puts after its label and has to match exactly.
    QVERIFY2(info.contains(QStringLiteral("Page size:       ") + pageSize), qPrintable(info));
    // The layout option keeps the gap between the columns, which numberedLines needs to tell the
    // answer from what was given. The lone dash sends the text to standard output.
    const QString text =
        tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const qsizetype keyAt = text.indexOf(QLatin1String("Answer key:"));
    // A position of 0 would mean that no problems come before the key, so it fails just like a
    // missing key.
    QVERIFY2(keyAt > 0, qPrintable(text));
    // The key starts a page of its own.
    QVERIFY(text.left(keyAt).endsWith(QLatin1Char('\f')));
    // Problems and key use the same numbers, so the text is cut at the key's heading before the
    // lines are read.
    const QList<SheetLine> problems = numberedLines(text.left(keyAt));
    const QList<SheetLine> key = numberedLines(text.sliced(keyAt));
    QCOMPARE(problems.size(), count);
    QCOMPARE(key.size(), count);

    // The set is worked out here from the fixture rather than from the file the command read; it
    // is compared by key.
    const QStringList inSet = [&] {
        QStringList keys;
        for (const auto* c : ionora::progress::setCompounds(weekSet(), generatedTable()))
            keys.append(c->key);
        return keys;
    }();
    // Both lists have the right length by now, so the index is good in each. Line by line, the key
    // must repeat what the problem gave.
    for (int i = 0; i < count; ++i) {
        QCOMPARE(problems[i].number, i + 1);
        QCOMPARE(key[i].number, i + 1);
        QVERIFY2(problems[i].answer.isEmpty(), qPrintable(problems[i].answer));
        QCOMPARE(key[i].given, problems[i].given);
        const Compound* compound = compoundGiven(key[i].given);
        QVERIFY2(compound, qPrintable(key[i].given));
        if (fromSet)
            QVERIFY(inSet.contains(compound->key));
        // Names are asked first, half of them rounded up; the key gives the catalogue's
        // answer.
        const bool asksName = i < (count + 1) / 2;
        // With a count of 25, (25 + 1) / 2 is 13: problems 1 to 13 give a formula and ask for the
        // name, and 14 to 25 do the reverse. With a count of 1, the single problem asks for a
        // name.
        QCOMPARE(key[i].given,
                 asksName ? ionora::progress::plainFormula(compound->formula) : compound->name);
        QCOMPARE(key[i].answer,
                 asksName ? compound->name : ionora::progress::plainFormula(compound->formula));
    }
    QCOMPARE(text.contains(QLatin1String("Write the name of each compound.")), true);
    // A sheet of one problem has no formula part, so that heading must be absent.
    QCOMPARE(text.contains(QLatin1String("Write the formula of each compound.")), count > 1);
}

void TestSetCommands::worksheetFollowsSeed()
{
    // Each call writes over the same PDF and gives its text, or the error output if the run
    // failed. Text is compared, not the file's bytes, since a PDF can also carry data such as its
    // time of creation.
    const auto sheet = [this](const QString& seed) {
        const QString pdf = m_dir.filePath(QStringLiteral("seeded.pdf"));
        const Run run = runCommands({QStringLiteral("--worksheet"), QStringLiteral("--pdf"), pdf,
                                     QStringLiteral("--seed"), seed});
        return run.status == 0 ? tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                               : run.err;
    };
    const QString first = sheet(QStringLiteral("2027"));
    QVERIFY(first.contains(QLatin1String("Answer key:")));
    QCOMPARE(sheet(QStringLiteral("2027")), first);
    // Another seed has to change the sheet, otherwise the comparison above would also pass for a
    // command that ignores the seed.
    QVERIFY(sheet(QStringLiteral("2028")) != first);
}

void TestSetCommands::bankFiles_data()
{
    QTest::addColumn<bool>("gift");
    QTest::newRow("GIFT, read by gift-pegjs") << true;
    QTest::newRow("Moodle XML") << false;
}

void TestSetCommands::bankFiles()
{
    QFETCH(bool, gift);
    const QList<Question> questions = gift ? giftQuestions(m_gift) : xmlQuestions(m_xml);
    // Moodle XML opens with the category.
    const qsizetype first = gift ? 0 : 1;
    // The list is checked first because taking the front of an empty list is undefined, and an
    // unreadable bank gives an empty list.
    if (!gift) {
        QVERIFY(!questions.isEmpty());
        QCOMPARE(questions.front().type, QStringLiteral("category"));
    }
    QList<QString> titles;
    for (qsizetype i = first; i < questions.size(); ++i) {
        const Question& question = questions[i];
        // GIFT categories are passed over wherever they stand. In XML just the first entry is, so
        // a second category would fail the type check below.
        if (gift && question.type == QLatin1String("Category"))
            continue;
        QCOMPARE(question.type, gift ? QStringLiteral("Short") : QStringLiteral("shortanswer"));
        const auto [compound, kind] = questionAbout(question.title);
        QVERIFY2(compound, qPrintable(question.title));
        titles.append(question.title);
        // Case matters in a formula, where Co is cobalt and CO is carbon monoxide, but not in a
        // name.
        if (!gift)
            QCOMPARE(question.usecase,
                     kind == AnswerKind::Formula ? QStringLiteral("1") : QStringLiteral("0"));
        bool someRight = false;
        for (const auto& [text, full] : question.answers) {
            // Every answer in the bank goes through the marker, and full marks must go exactly
            // with a verdict of Right. An answer worth part of the marks must therefore get some
            // other verdict.
            const Verdict verdict = marker().mark(compound->cation, compound->anion, kind, text);
            const QByteArray shown = (question.title + QStringLiteral(": ") + text).toUtf8();
            QVERIFY2((verdict.outcome == Verdict::Outcome::Right) == full, shown.constData());
            // Without this, a question made up of wrong answers alone would pass the loop.
            someRight |= full;
        }
        QVERIFY2(someRight, qPrintable(question.title));
        QVERIFY(question.hasFeedback);
    }
    // Every compound twice, its name and its formula.
    QCOMPARE(titles.size(), 2 * generatedTable().compounds().size());
    // The total alone could hide a compound listed twice in place of one left out; titles that are
    // all different rule that out.
    QCOMPARE(QSet<QString>(titles.cbegin(), titles.cend()).size(), titles.size());
}

void TestSetCommands::bankHoldsVariants_data()
{
    QTest::addColumn<bool>("gift");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("right");
    QTest::addColumn<QStringList>("wrong");
    // Formulas that differ from a right one by case alone. The XML bank must list them as wrong,
    // and the GIFT bank must not.
    QTest::addColumn<QStringList>("wrongInXmlOnly");
    // One question with answers its bank must hold. The first right answer has a role of its own:
    // it must also come first in the bank.
    struct Sample {
        const char* name;
        QString title;
        QStringList right;
        QStringList wrong;
        QStringList caseOnly;
    };
    const Sample samples[] = {
        {"Stock, classical, British and spaced names",
         QStringLiteral("Fe2(SO4)3 name"),
         {QStringLiteral("iron(III) sulfate"), QStringLiteral("iron(III) sulphate"),
          QStringLiteral("iron (III) sulfate"), QStringLiteral("ferric sulfate"),
          QStringLiteral("ferric sulphate")},
         {QStringLiteral("iron sulfate"), QStringLiteral("iron(II) sulfate"),
          QStringLiteral("iron(III) sulfite")},
         {}},
        {"a classical name of copper",
         QStringLiteral("CuCl2 name"),
         {QStringLiteral("copper(II) chloride"), QStringLiteral("cupric chloride")},
         {QStringLiteral("copper chloride")},
         {}},
        {"tin(IV)",
         QStringLiteral("SnO2 name"),
         {QStringLiteral("tin(IV) oxide"), QStringLiteral("stannic oxide")},
         {QStringLiteral("tin oxide")},
         {}},
        {"a British metal",
         QStringLiteral("AlCl3 name"),
         {QStringLiteral("aluminum chloride"), QStringLiteral("aluminium chloride")},
         {QStringLiteral("aluminum trichloride")},
         {}},
        {"caesium",
         QStringLiteral("CsF name"),
         {QStringLiteral("cesium fluoride"), QStringLiteral("caesium fluoride")},
         {},
         {}},
        {"other names of an ion",
         QStringLiteral("LiHCO3 name"),
         {QStringLiteral("lithium hydrogen carbonate"), QStringLiteral("lithium bicarbonate"),
          QStringLiteral("lithium hydrogencarbonate")},
         {},
         {}},
        {"brackets and subscripts",
         QStringLiteral("iron(III) sulfate formula"),
         {QStringLiteral("Fe2(SO4)3"), QStringLiteral("Fe\u2082(SO\u2084)\u2083")},
         {QStringLiteral("FeSO4"), QStringLiteral("Fe2SO43")},
         {QStringLiteral("fe2(so4)3")}},
        {"brackets round one ion",
         QStringLiteral("lithium hydroxide formula"),
         {QStringLiteral("LiOH"), QStringLiteral("Li(OH)")},
         {},
         {QStringLiteral("lioh")}},
        {"brackets round either ion",
         QStringLiteral("ammonium nitrate formula"),
         {QStringLiteral("NH4NO3"), QStringLiteral("(NH4)NO3"), QStringLiteral("NH4(NO3)"),
          QStringLiteral("(NH4)(NO3)")},
         {},
         {}},
        {"other spellings of an ion's formula",
         QStringLiteral("lithium acetate formula"),
         {QStringLiteral("LiC2H3O2"), QStringLiteral("LiCH3COO"), QStringLiteral("LiCH3CO2")},
         {},
         {}},
        {"charges unbalanced",
         QStringLiteral("aluminum oxide formula"),
         {QStringLiteral("Al2O3")},
         {QStringLiteral("AlO"), QStringLiteral("Al3O2")},
         {}},
    };
    // Each of the 11 samples is checked in both formats, which makes 22 rows, named like "GIFT:
    // caesium".
    for (const bool gift : {true, false}) {
        for (const Sample& sample : samples) {
            QTest::addRow("%s: %s", gift ? "GIFT" : "Moodle XML", sample.name)
                << gift << sample.title << sample.right << sample.wrong << sample.caseOnly;
        }
    }
}

void TestSetCommands::bankHoldsVariants()
{
    QFETCH(bool, gift);
    QFETCH(QString, title);
    QFETCH(QStringList, right);
    QFETCH(QStringList, wrong);
    QFETCH(QStringList, wrongInXmlOnly);
    // Both banks are parsed on the first row and kept for the rest, so node is started once and
    // not for each row. This works because the files do not change after initTestCase.
    static const QList<Question> giftBank = giftQuestions(m_gift);
    static const QList<Question> xmlBank = xmlQuestions(m_xml);
    const QList<Question>& bank = gift ? giftBank : xmlBank;
    const auto found = std::find_if(bank.cbegin(), bank.cend(),
                                    [&](const Question& q) { return q.title == title; });
    QVERIFY2(found != bank.cend(), qPrintable(title));
    // Text and mark must match together: a right answer listed without full marks fails, and so
    // does a wrong one that is not listed at all.
    const auto has = [&](const QString& text, bool full) {
        return found->answers.contains(std::pair{text, full});
    };
    for (const QString& text : right)
        QVERIFY2(has(text, true), qPrintable(text));
    for (const QString& text : wrong)
        QVERIFY2(has(text, false), qPrintable(text));
    // For "lioh" the XML bank must hold the text as wrong, so the lookup has to be true; for GIFT
    // it has to be false.
    for (const QString& text : wrongInXmlOnly)
        QVERIFY2(has(text, false) == !gift, qPrintable(text));
    // The order of the answers counts too, with the catalogue's own spelling expected ahead of the
    // variants.
    QCOMPARE(found->answers.front().first, right.front());
}

void TestSetCommands::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status"); // -1: not these commands' arguments
    // A piece of the expected error output. The rows with status -1 leave it empty, and an empty
    // text is found in any output.
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("installFolder");
    const QString pdf = m_dir.filePath(QStringLiteral("cli.pdf"));
    const QString hostile = m_dir.filePath(QStringLiteral("hostile.ionora-set"));
    // A set file whose version is above the 1 that the fixture writes, for the row that expects a
    // message about a later Ionora.
    ionora::test::writeFile(hostile, "{\"format\": \"ionora-set\", \"version\": 7}");
    const QString notes = m_dir.filePath(QStringLiteral("notes.txt"));
    // A file that is neither a PDF nor a bank, for the rows that try to write over it.
    ionora::test::writeFile(notes, "my notes\n");
    const QString generated = InstallFolder::generatedFolder();
    const QString empty = m_dir.filePath(QStringLiteral("empty-install"));
    // The folder exists but holds no catalogue, so the failure comes from the missing file inside
    // it.
    QDir().mkpath(empty);
    const QString w = QStringLiteral("--worksheet");
    const QString p = QStringLiteral("--pdf");
    // Options that belong elsewhere give an empty status and not an error, which leaves the caller
    // free to try other commands.
    QTest::newRow("another command's")
        << QStringList{QStringLiteral("--csv"), pdf} << -1 << "" << generated;
    QTest::newRow("nothing") << QStringList{} << -1 << "" << generated;
    // From here on, status 2 stands for a command line that is wrong in itself, and status 1 for a
    // sound one whose work fails on a file.
    QTest::newRow("a worksheet without a file")
        << QStringList{w} << 2 << "--worksheet needs --pdf FILE" << generated;
    QTest::newRow("--pdf without its file")
        << QStringList{w, p} << 2 << "--pdf needs a value" << generated;
    // 0 is the nearest value below the allowed range of 1 to 200.
    QTest::newRow("no problems") << QStringList{w, p, pdf, QStringLiteral("--count"),
                                                QStringLiteral("0")}
                                 << 2 << "--count takes a number from 1 to 200" << generated;
    QTest::newRow("a count that is no number")
        << QStringList{w, p, pdf, QStringLiteral("--count"), QStringLiteral("ten")} << 2
        << "--count takes" << generated;
    QTest::newRow("a negative seed")
        << QStringList{w, p, pdf, QStringLiteral("--seed"), QStringLiteral("-3")} << 2
        << "--seed takes a whole number" << generated;
    QTest::newRow("another paper")
        << QStringList{w, p, pdf, QStringLiteral("--paper"), QStringLiteral("a5")} << 2
        << "--paper is a4 or letter" << generated;
    QTest::newRow("a worksheet's option alone")
        << QStringList{QStringLiteral("--gift"), pdf, QStringLiteral("--count"),
                       QStringLiteral("3")}
        << 2 << "belong to --worksheet" << generated;
    // A worksheet takes its set right after its own option, so --set is refused there even though
    // the file is good.
    QTest::newRow("--set without a bank")
        << QStringList{w, p, pdf, QStringLiteral("--set"), m_setPath} << 2 << "--set belongs to"
        << generated;
    QTest::newRow("an unknown option") << QStringList{w, p, pdf, QStringLiteral("--colour")} << 2
                                       << "unknown argument --colour" << generated;
    QTest::newRow("a hostile set")
        << QStringList{w, hostile, p, pdf} << 1 << "later Ionora" << generated;
    QTest::newRow("a missing set")
        << QStringList{QStringLiteral("--gift"), pdf, QStringLiteral("--set"),
                       m_dir.filePath(QStringLiteral("gone.ionora-set"))}
        << 1 << "File not found" << generated;
    QTest::newRow("an install folder without a catalogue")
        << QStringList{w, p, pdf} << 1 << "File not found" << empty;
    // Refused because of what the file holds: worksheetFollowsSeed writes over an earlier PDF and
    // that works.
    QTest::newRow("a PDF over someone's notes")
        << QStringList{w, p, notes} << 1 << "it is not a PDF file" << generated;
    QTest::newRow("a bank over someone's notes")
        << QStringList{QStringLiteral("--moodle-xml"), notes} << 1 << "it is not a question bank"
        << generated;
}

void TestSetCommands::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, says);
    QFETCH(QString, installFolder);
    const Run run = runCommands(args, installFolder);
    // The -1 of the table becomes an empty optional, so a row cannot mix up "not ours" with a real
    // status.
    QCOMPARE(run.status, status < 0 ? std::nullopt : std::optional<int>(status));
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    // A wrong command line must also bring the usage text, recognised here by one of its option
    // lines.
    if (status == 2)
        QVERIFY(run.err.contains(QLatin1String("--moodle-xml FILE")));
    // Checked after every row, not just the two that aim at the notes, so no command may touch
    // them.
    QCOMPARE(contents(m_dir.filePath(QStringLiteral("notes.txt"))), QByteArray("my notes\n"));
}

void TestSetCommands::driver()
{
    const QString pdf = m_dir.filePath(QStringLiteral("driver.pdf"));
    QProcess process;
    // The path of the executable is fixed at build time. The arguments go over as a list with no
    // shell between, so spaces in a path need no quotes.
    process.start(QStringLiteral(IONORA_SETCOMMANDS_EXE),
                  {QStringLiteral("--install-folder"), InstallFolder::generatedFolder(),
                   QStringLiteral("--worksheet"), m_setPath, QStringLiteral("--count"),
                   QStringLiteral("4"), QStringLiteral("--pdf"), pdf, QStringLiteral("--seed"),
                   QStringLiteral("9")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(QString::fromUtf8(process.readAllStandardOutput()).contains(QLatin1String("(seed 9)")));
    // A PDF file begins with these characters, and a missing file would read as empty and fail.
    QVERIFY(contents(pdf).startsWith("%PDF-"));

    // The same process object can be started again because the first run has finished. Here the
    // driver has to answer an option it does not take with status 2.
    process.start(QStringLiteral(IONORA_SETCOMMANDS_EXE), {QStringLiteral("--report")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 2);
}

// The class with Q_OBJECT stands in a .cpp file, so the generated .moc file is included after it
// to supply the slots' metadata.
QTEST_MAIN(TestSetCommands)
#include "tst_setcommands.moc"
