/*
 * Drives the practice, progress and builder windows of a started program as a student would, by
 * typing and clicking, and checks what the windows show against what reaches the store. A typed
 * answer is marked, shown as a verdict and recorded; the tests then read the records through a
 * store of their own on the same path, or start a second program on it. Tests that start the
 * program make the DataHome first, so that it outlives the program and holds the data between
 * runs. Where a second run matters, the first program stands in an inner block, whose end closes
 * it.
 */
#include "datahome.h"
#include "platform/appearance.h"
#include "practice/practiceform.h"
#include "practice/progressform.h"
#include "practice/question.h"
#include "progress/progressstore.h"
#include "progress/compoundtable.h"
#include "progress/resultsfile.h"
#include "progress/teacherset.h"
#include "shell/childform.h"
#include "shell/mainwindow.h"
#include "shell/module1.h"
#include "startedprogram.h"
#include "typedanswers.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace ionora;
using namespace ionora::test;

namespace {

// Searches the whole tree below the form by type and object name. It does not return null: a
// missing control ends the run with its name, so callers use the result unchecked.
template <typename T = QWidget> T* control(QWidget* form, const QString& name)
{
    T* found = form->findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// The program with Practice open.
class Practice {
public:
    // prepare is handed to the program's constructor, so settings such as ionora.conf lie in the
    // install folder before the practice window opens.
    explicit Practice(const std::function<void(const InstallFolder&)>& prepare = {})
        : program(prepare)
    {
        if (!program.choose(QStringLiteral("xPractice")))
            qFatal("no Practice command");
    }
    // Looked up anew on each call and not kept, so the helpers still work after a test has closed
    // the window and opened it again.
    QWidget* form() const { return program.form(QStringLiteral("frmPractice")); }
    // The label carries the problem as properties beside its text: "key" names the compound and
    // "asked" tells whether its name or its formula is wanted.
    QString key() const { return problem()->property("key").toString(); }
    bool askedName() const { return problem()->property("asked").toString() == "name"; }
    QLabel* problem() const { return control<QLabel>(form(), QStringLiteral("lblProblem")); }
    QString verdict() const
    {
        return control<QLabel>(form(), QStringLiteral("lblVerdict"))->text();
    }
    QString due() const { return control<QLabel>(form(), QStringLiteral("lblDue"))->text(); }

    // Taken from the running program's own catalogue. The name is dereferenced unchecked, so the
    // compound asked must have one.
    QString rightAnswer() const
    {
        const Catalogue& catalogue = program.module().catalogue;
        return askedName() ? *catalogue.FindProductName(key()) : catalogue.texts.compound(key());
    }
    void answer(const QString& text) const
    {
        QLineEdit* box = control<QLineEdit>(form(), QStringLiteral("txtAnswer"));
        // Text from the answer before may still stand in the box; without this the new text would
        // be added to it.
        box->clear();
        typeAndEnter(box, text);
    }
    void next() const { control<QPushButton>(form(), QStringLiteral("cmdNext"))->click(); }

    // Open to the tests, which need its catalogue, its main window and the messages it caught.
    StartedProgram program;
};

// A command of the main menu, whichever window's menu the menu bar shows.
void openMain(const StartedProgram& program, const QString& name)
{
    for (QAction* action : program.main()->mainMenuCommands()) {
        if (action->objectName() == name) {
            action->trigger();
            return;
        }
    }
    qFatal("no command %s", qPrintable(name));
}

// Picks out the messages that begin with the store's text for a failed save, so that a count of
// them is not upset by messages about other things.
QStringList progressMessages(const QStringList& messages)
{
    QStringList found;
    for (const QString& message : messages) {
        if (message.startsWith(progress::ProgressStore::cannotSave))
            found << message;
    }
    return found;
}

} // namespace

class TestPractice : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpAppearance(); }
    void cleanup();

    void wrongCardComesBack();
    void problemShown();
    void nothingTypedWritesNothing();
    void recordingOff();
    void cannotSaveToldOnce();
    void progressOfEarlierRun();
    void practiseMistakes();
    void forget_data();
    void forget();
    void buildersRecord_data();
    void buildersRecord();
    void progressFollowsNewAnswers();
    void totalsText_data();
    void totalsText();
    void resultsSavedAndSynced();
    void practiseTeachersSet();
};

// Windows may be deleted only when the event loop runs, so this keeps handling events until none
// is left, or fails after a time. The next test then starts without windows of the last.
void TestPractice::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

// An answer that is not right brings its card back after two other problems; right
// answers do not. Each first answer is recorded as counted.
void TestPractice::wrongCardComesBack()
{
    DataHome home;
    Practice practice;
    const QString missed = practice.key();
    const bool missedName = practice.askedName();
    QCOMPARE(practice.due(), PracticeForm::dueText(0));
    // Neither a right name nor a right formula, so it is wrong whichever of the two the card asks
    // for.
    practice.answer(QStringLiteral("sodium chloride sodium"));
    // Not right: the sign says so, and "How?" offers the steps.
    QVERIFY2(practice.verdict().startsWith(QStringLiteral("✗ ")), qPrintable(practice.verdict()));
    QVERIFY(control(practice.form(), QStringLiteral("cmdHow"))->isVisibleTo(practice.form()));
    QCOMPARE(practice.due(), PracticeForm::dueText(1));
    QStringList keys;
    // The two problems in between. Each is answered twice: the first answer settles the card, and
    // the second shows that it cannot move it again.
    for (int problem = 2; problem <= 3; ++problem) {
        practice.next();
        QVERIFY(practice.verdict().isEmpty());
        keys << practice.key();
        practice.answer(practice.rightAnswer());
        QVERIFY2(practice.verdict().startsWith(QStringLiteral("✓ Right")),
                 qPrintable(practice.verdict()));
        // A second answer is marked but moves nothing.
        practice.answer(practice.rightAnswer());
    }
    practice.next();
    // The fourth problem is the missed card, asked the same way round as before, and not merely
    // the same compound.
    QCOMPARE(practice.key(), missed);
    QCOMPARE(practice.askedName(), missedName);
    practice.answer(practice.rightAnswer());
    QCOMPARE(practice.due(), PracticeForm::dueText(0));

    const QList<progress::AnswerRecord> answers =
        progress::ProgressStore(home.storePath(), true).answers();
    QCOMPARE(answers.size(), 6);
    // In the order typed: the miss counts; problems 2 and 3 give a counted first and an uncounted
    // second answer each; the returned card counts again. That makes 1 + 2 + 2 + 1 = 6 records.
    const QList<bool> counted{true, true, false, true, false, true};
    for (qsizetype i = 0; i < answers.size(); ++i) {
        QCOMPARE(answers[i].window, QStringLiteral("frmPractice"));
        QCOMPARE(answers[i].counted, counted[i]);
    }
    QCOMPARE(answers.first().compoundKey, missed);
    QCOMPARE(answers.last().compoundKey, missed);
    QVERIFY(progressMessages(practice.program.catcher.messages).isEmpty());
}

// What is asked: the name with the formula picture shown, or the formula without it,
// in words a screen reader is also told.
void TestPractice::problemShown()
{
    DataHome home;
    Practice practice;
    for (int problem = 0; problem < 2; ++problem) {
        // Taken before next() is called, while practice.key() still names the problem on show.
        const QString formula = practice.program.module().catalogue.texts.compound(practice.key());
        const QString name = *practice.program.module().catalogue.FindProductName(practice.key());
        auto* picture = control(practice.form(), QStringLiteral("picProblem"));
        if (practice.askedName()) {
            QCOMPARE(practice.problem()->text(), QStringLiteral("Write the name of ") + formula);
            QVERIFY(picture->isVisible());
        } else {
            QCOMPARE(practice.problem()->text(), QStringLiteral("Write the formula of ") + name);
            QVERIFY(!picture->isVisible());
        }
        practice.next();
        // After next() the notice must carry the new problem's words, since problem() is read
        // again here. It is searched for from the main window, not from the practice form.
        auto* notice =
            practice.program.main()->QObject::findChild<QWidget*>(QStringLiteral("ionoraResult"));
        QVERIFY(notice);
        QCOMPARE(notice->accessibleName(), practice.problem()->text());
    }
    // After moving on, the answer box has the focus, so the student can type at once without
    // reaching for the mouse.
    QCOMPARE(practice.form()->focusWidget(), control(practice.form(), QStringLiteral("txtAnswer")));
}

// A student who types nothing anywhere leaves no trace: no store is made.
void TestPractice::nothingTypedWritesNothing()
{
    DataHome home;
    Practice practice;
    // Three ways of giving no answer: checking an empty box, entering blanks only, and moving on.
    // None may produce a verdict or a record.
    control<QPushButton>(practice.form(), QStringLiteral("cmdCheck"))->click();
    practice.answer(QStringLiteral("   "));
    practice.next();
    QVERIFY(practice.verdict().isEmpty());
    // Looking at the progress must not make the store either, though this window reads from it.
    openMain(practice.program, QStringLiteral("xProgress"));
    QVERIFY(practice.program.choose(QStringLiteral("xProgressExit")));
    openMain(practice.program, QStringLiteral("xform7"));
    control<QPushButton>(practice.program.form(QStringLiteral("Form7")), QStringLiteral("Command2"))
        ->click();
    QVERIFY(!home.storeExists());
    // Not even the folder that would hold the store may have been made.
    QVERIFY(!QFileInfo::exists(QFileInfo(home.storePath()).absolutePath()));
    QVERIFY(practice.program.catcher.messages.isEmpty());
}

// The administrator's record=false: answers are marked, nothing is written, and both
// windows say so.
void TestPractice::recordingOff()
{
    DataHome home;
    Practice practice([](const InstallFolder& folder) {
        folder.write(QStringLiteral("ionora.conf"), "[progress]\nrecord=false\n");
    });
    practice.answer(practice.rightAnswer());
    QVERIFY(practice.verdict().startsWith(QStringLiteral("✓ Right")));
    // The text stands within the line about cards due, hence contains and not equality.
    QVERIFY(practice.due().contains(PracticeForm::notRecordedText));
    QVERIFY(!home.storeExists());
    openMain(practice.program, QStringLiteral("xProgress"));
    QWidget* progress = practice.program.form(QStringLiteral("frmProgress"));
    QCOMPARE(control<QLabel>(progress, QStringLiteral("lblTotals"))->text(),
             ProgressForm::notRecordedText);
    // With recording off there is nothing to forget, so the button is disabled.
    QVERIFY(!control(progress, QStringLiteral("cmdForget"))->isEnabled());
    QVERIFY(practice.program.catcher.messages.isEmpty());
}

// A store that cannot be written: one message for the run, the lesson goes on.
void TestPractice::cannotSaveToldOnce()
{
    DataHome home;
    // A file where the data folder should be.
    QDir().mkpath(QFileInfo(QFileInfo(home.storePath()).absolutePath()).absolutePath());
    // The store's folder gets an ordinary file in its place: for a store at a/b/s, the folder a is
    // made above and b is now a file. Making the folder b must therefore fail, whatever rights the
    // user has.
    QFile blocker(QFileInfo(home.storePath()).absolutePath());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Practice practice;
    // Three answers give three chances to complain, while the check below allows one message;
    // marking must go on as if nothing had happened.
    for (int problem = 0; problem < 3; ++problem) {
        practice.answer(practice.rightAnswer());
        QVERIFY(practice.verdict().startsWith(QStringLiteral("✓ Right")));
        practice.next();
    }
    const QStringList told = progressMessages(practice.program.catcher.messages);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(QStringLiteral("cannot be made")), qPrintable(told.first()));
}

// What one run recorded, the next run's My Progress shows.
void TestPractice::progressOfEarlierRun()
{
    DataHome home;
    QString wrongTyped = QStringLiteral("sodium chloride sodium");
    {
        // The first run ends with this block. Its four answers are one right and three wrong,
        // which is where the totals 4 and 1 below come from.
        Practice practice;
        practice.answer(practice.rightAnswer());
        practice.next();
        practice.answer(wrongTyped);
        practice.next();
        practice.answer(QStringLiteral("Xq"));
        practice.next();
        practice.answer(wrongTyped);
    }
    StartedProgram program;
    QVERIFY(program.choose(QStringLiteral("xProgress")));
    QWidget* form = program.form(QStringLiteral("frmProgress"));
    QVERIFY(form);
    progress::ProgressStore store(home.storePath(), true);
    const progress::Totals totals = store.totals();
    QCOMPARE(totals.answers, 4);
    QCOMPARE(totals.right, 1);
    QCOMPARE(control<QLabel>(form, QStringLiteral("lblTotals"))->text(),
             ProgressForm::totalsText(totals));
    auto* mistakes = control<QTableWidget>(form, QStringLiteral("tblMistakes"));
    // Asked for with the same limit as the window uses, so the number of rows must agree.
    const QList<progress::RuleMistakes> broken = store.mistakes(ProgressForm::MistakesListed);
    QCOMPARE(mistakes->rowCount(), int(broken.size()));
    QVERIFY(mistakes->rowCount() >= 1);
    // Column 1 holds how often the rule was broken and column 2 what was last typed against it;
    // row 0 is the first entry the store returns.
    QCOMPARE(mistakes->item(0, 1)->text(), QString::number(broken.first().count));
    QCOMPARE(mistakes->item(0, 2)->text(), broken.first().latestTyped);
    // The grid holds each compound answered, as right of asked, under its ions.
    auto* grid = control<QTableWidget>(form, QStringLiteral("tblCompounds"));
    QStringList cells;
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column)
            if (grid->item(row, column))
                cells << grid->item(row, column)->text();
    // The grid is ordered by its ions and the tallies by the store, so both lists are sorted
    // before they are compared. A compound asked twice and right once reads "1 of 2" in both.
    cells.sort();
    QStringList expected;
    const auto tallies = store.compoundTallies();
    for (const progress::CompoundTally& tally : tallies)
        expected << QStringLiteral("%1 of %2").arg(tally.right).arg(tally.answers);
    expected.sort();
    QCOMPARE(cells, expected);
    QVERIFY(!control<QLabel>(form, QStringLiteral("lblCompoundsSummary"))->text().isEmpty());
    QCOMPARE(control<QLabel>(form, QStringLiteral("lblSetsSummary"))->text(),
             QStringLiteral("No set finished yet."));
    // The chart is drawn by the module beside the program.
    QVERIFY(qobject_cast<QGraphicsView*>(control(form, QStringLiteral("chartSets"))));
    QVERIFY(program.choose(QStringLiteral("xProgressExit")));
}

// "Practise these" in My Progress starts practice on the compounds of the rules listed.
void TestPractice::practiseMistakes()
{
    DataHome home;
    QString missed;
    {
        Practice practice;
        // The miss falls on the second problem: on the first, a practice window that ignored the
        // mistakes and opened on that same card could pass too.
        practice.next();
        missed = practice.key();
        practice.answer(QStringLiteral("sodium chloride sodium"));
    }
    StartedProgram program;
    QVERIFY(program.choose(QStringLiteral("xProgress")));
    control<QPushButton>(program.form(QStringLiteral("frmProgress")),
                         QStringLiteral("cmdPractiseMistakes"))
        ->click();
    // The button must have opened the practice window, and its first problem must be the one
    // compound that was missed.
    QWidget* practice = program.form(QStringLiteral("frmPractice"));
    QVERIFY(practice);
    QCOMPARE(control<QLabel>(practice, QStringLiteral("lblProblem"))->property("key").toString(),
             missed);
}

void TestPractice::forget_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps everything") << false;
    QTest::newRow("Yes removes everything") << true;
}

void TestPractice::forget()
{
    QFETCH(bool, yes);
    DataHome home;
    {
        Practice practice;
        practice.answer(QStringLiteral("sodium chloride sodium"));
    }
    StartedProgram program;
    QVERIFY(program.choose(QStringLiteral("xProgress")));
    QWidget* form = program.form(QStringLiteral("frmProgress"));
    QStringList asked;
    // The asker answers in place of a dialog, which would wait for a click. It refers to locals of
    // this function, so the earlier one is put back right after the click.
    const Question::Asker before = Question::setAsker([&](QWidget*, const QString& text) {
        asked << text;
        return yes;
    });
    control<QPushButton>(form, QStringLiteral("cmdForget"))->click();
    Question::setAsker(before);
    QCOMPARE(asked, QStringList{ProgressForm::forgetQuestion});
    const int left = progress::ProgressStore(home.storePath(), true).totals().answers;
    QCOMPARE(left, yes ? 0 : 1);
    QCOMPARE(control<QLabel>(form, QStringLiteral("lblTotals"))->text(),
             ProgressForm::totalsText({left, 0, 0, left, 0, 0}));
    // The one wrong answer fills one row of mistakes, so the row count too is 1 after No and 0
    // after Yes.
    QCOMPARE(control<QTableWidget>(form, QStringLiteral("tblMistakes"))->rowCount(), left);
}

void TestPractice::buildersRecord_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("command");
    QTest::newRow("cation-anion builder") << "Form3"
                                          << "xform3";
    QTest::newRow("cation-radical builder") << "Form2"
                                            << "xform2";
}

// The builders record what is typed in each box, for the two ions chosen, as answers
// that count for no score; a box left empty records nothing.
void TestPractice::buildersRecord()
{
    QFETCH(QString, form);
    QFETCH(QString, command);
    DataHome home;
    StartedProgram program;
    openMain(program, command);
    QWidget* builder = program.form(form);
    QVERIFY(builder);
    // Both boxes are still empty at this click, so it must not even make the store.
    control<QPushButton>(builder, QStringLiteral("Command2"))->click();
    QVERIFY(!home.storeExists());
    // The key of the two ions chosen, read before anything is typed, to be compared with the key
    // in the record.
    const QString key = program.module().catalogue.CompoundKey;
    typeAndEnter(control<QLineEdit>(builder, QStringLiteral("txtName")),
                 QStringLiteral("sodium chloride sodium"));
    const QString formula = program.module().catalogue.texts.compound(key);
    // Emptied so that the next entry has only the formula to record; the check below expects two
    // records in all.
    control<QLineEdit>(builder, QStringLiteral("txtName"))->clear();
    typeAndEnter(control<QLineEdit>(builder, QStringLiteral("txtFormula")), formula);

    const QList<progress::AnswerRecord> answers =
        progress::ProgressStore(home.storePath(), true).answers();
    QCOMPARE(answers.size(), 2);
    QCOMPARE(answers[0].window, form);
    QCOMPARE(answers[0].compoundKey, key);
    QCOMPARE(answers[0].asked, progress::Asked::Name);
    QCOMPARE(answers[0].typed, QStringLiteral("sodium chloride sodium"));
    // Only tested for not being right: which kind of wrong the marking decides on is no matter for
    // this test.
    QVERIFY(answers[0].outcome != progress::Outcome::Right);
    QCOMPARE(answers[1].asked, progress::Asked::Formula);
    QCOMPARE(answers[1].typed, formula);
    QCOMPARE(answers[1].outcome, progress::Outcome::Right);
    for (const progress::AnswerRecord& answer : answers)
        QVERIFY(!answer.counted);
}

// My Progress, left open, shows answers recorded in another window once they are in.
void TestPractice::progressFollowsNewAnswers()
{
    DataHome home;
    StartedProgram program;
    openMain(program, QStringLiteral("xProgress"));
    auto* totals =
        control<QLabel>(program.form(QStringLiteral("frmProgress")), QStringLiteral("lblTotals"));
    QCOMPARE(totals->text(), ProgressForm::totalsText({}));
    openMain(program, QStringLiteral("xPractice"));
    QWidget* practice = program.form(QStringLiteral("frmPractice"));
    typeAndEnter(control<QLineEdit>(practice, QStringLiteral("txtAnswer")), QStringLiteral("xq"));
    // The open window catches up only when events are handled, hence the waiting comparison.
    // Expected are 1 answer, none right, no set and 1 day; "xq" is neither a name nor a formula.
    QTRY_COMPARE(totals->text(), ProgressForm::totalsText({1, 0, 0, 1, 0, 0}));
}

void TestPractice::totalsText_data()
{
    QTest::addColumn<int>("answers");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("sets");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("text");
    // Zero takes the plural, just as the larger numbers do; only exactly 1 gives "answer", "set"
    // and "day".
    QTest::newRow("nothing yet") << 0 << 0 << 0 << 0
                                 << "0 answers marked, 0 of them right; 0 sets finished; 0 days "
                                    "practised.";
    QTest::newRow("one of each") << 1 << 1 << 1 << 1
                                 << "1 answer marked, 1 of them right; 1 set finished; 1 day "
                                    "practised.";
    // Numbers above a thousand stand without a separator, 1234 and not 1,234.
    QTest::newRow("many") << 1234 << 987 << 12 << 9
                          << "1234 answers marked, 987 of them right; 12 sets finished; 9 days "
                             "practised.";
}

void TestPractice::totalsText()
{
    QFETCH(int, answers);
    QFETCH(int, right);
    QFETCH(int, sets);
    QFETCH(int, days);
    QFETCH(QString, text);
    // The first four values go by position, as answers, right, sets and days; two of them swapped
    // would still compile, so the rows use different numbers.
    QCOMPARE(ProgressForm::totalsText({answers, right, sets, days, 0, 0}), text);
}

// What the student answered reaches the class folder the settings name when the
// program closes, and "Save my results…" writes the same records where the student
// chooses; both read back as the answers typed.
void TestPractice::resultsSavedAndSynced()
{
    DataHome home;
    QTemporaryDir classFolder;
    QVERIFY(classFolder.isValid());
    // Built from the login of the current account through the program's own function, so that it
    // names the file the program will write for this student.
    const QString classFile = QDir(classFolder.path())
                                  .filePath(progress::resultsFileName(progress::currentAccount().login));
    const QString saved = QDir(classFolder.path()).filePath(QStringLiteral("handed-in.ionora-results"));
    {
        // The block's end closes the program, and only that writes the class file; reading it must
        // wait until after the block.
        Practice practice([&](const InstallFolder& folder) {
            folder.write(QStringLiteral("ionora.conf"),
                         "[class]\nfolder=" + classFolder.path().toUtf8() + "\n");
        });
        practice.answer(QStringLiteral("sodium chloride sodium"));
        QVERIFY(!QFileInfo::exists(classFile)); // no set finished, the program still open
        openMain(practice.program, QStringLiteral("xProgress"));
        const ProgressForm::SaveChooser before = ProgressForm::setSaveChooser(
            [&](QWidget*, const QString& suggested) {
                // Takes the place of the file dialog. If the suggested name lacked the suffix, the
                // empty answer would name no file, and reading the saved one further down would
                // fail.
                return suggested.endsWith(progress::ResultsSuffix) ? saved : QString();
            });
        control<QPushButton>(practice.program.form(QStringLiteral("frmProgress")),
                             QStringLiteral("cmdSaveResults"))
            ->click();
        ProgressForm::setSaveChooser(before);
        QCOMPARE(practice.program.catcher.messages.size(), 1);
        QVERIFY(practice.program.catcher.messages.first().startsWith("Your results were saved"));
    }
    for (const QString& path : {saved, classFile}) {
        const progress::ResultsReading reading = progress::readResultsFile(path);
        // Checked before results is used; on failure the check leaves the function and shows the
        // reader's reason together with the path.
        QVERIFY2(reading.results, qPrintable(path + ": " + reading.refusal));
        QCOMPARE(reading.results->answers.size(), 1);
        QCOMPARE(reading.results->answers.first().typed, QStringLiteral("sodium chloride sodium"));
        QCOMPARE(reading.results->answers.first().window, QStringLiteral("frmPractice"));
    }
}

// A set the teacher put in the class folder is offered after "All compounds"; chosen,
// practice asks only its compounds, marks by its rules and records its title.
void TestPractice::practiseTeachersSet()
{
    DataHome home;
    QTemporaryDir classFolder;
    QVERIFY(classFolder.isValid());
    Practice practice([&](const InstallFolder& folder) {
        folder.write(QStringLiteral("ionora.conf"),
                     "[class]\nfolder=" + classFolder.path().toUtf8() + "\n");
    });
    // Taken from the running program, so that the key in the set is one it knows. This is why the
    // set can be written only after the start.
    const progress::CompoundTable table =
        progress::CompoundTable::fromCatalogue(practice.program.module().catalogue);
    // The first compound of a cation of one charge, so that it has no classical name.
    const progress::Compound& chosen = table.compounds().first();
    progress::TeacherSet set;
    set.title = QStringLiteral("Week 3");
    set.compounds = {chosen.key};
    set.acceptance.britishSpellings = false;
    // An empty text means the set was written; anything else is the reason it was not, which the
    // comparison prints.
    QCOMPARE(progress::writeSet(QDir(classFolder.path()).filePath("week3.ionora-set"), set),
             QString());
    // The window reads the folder when it opens: open it anew.
    QVERIFY(practice.program.choose(QStringLiteral("xPracticeExit")));
    openMain(practice.program, QStringLiteral("xPractice"));

    auto* sets = control<QComboBox>(practice.form(), QStringLiteral("cboSet"));
    // "All compounds" and the one set file in the class folder.
    QCOMPARE(sets->count(), 2);
    QCOMPARE(sets->itemText(0), QStringLiteral("All compounds"));
    QCOMPARE(sets->itemText(1), QStringLiteral("Week 3"));
    sets->setCurrentIndex(1);
    // QComboBox sends activated only for a choice by the user, not for setCurrentIndex, so the
    // signal is sent by hand as a click would send it.
    emit sets->activated(1);
    // Six right answers in a row: with one compound in the set it has to be asked again and again,
    // and a compound from outside must not slip in.
    for (int problem = 0; problem < 6; ++problem) {
        QCOMPARE(practice.key(), chosen.key);
        practice.answer(practice.rightAnswer());
        QVERIFY2(practice.verdict().startsWith("✓ Right"), qPrintable(practice.verdict()));
        practice.next();
    }
    const QList<progress::AnswerRecord> answers =
        progress::ProgressStore(home.storePath(), true).answers();
    QCOMPARE(answers.size(), 6);
    // The records carry the title of the set, by which answers to it can be told from answers to
    // all compounds.
    for (const progress::AnswerRecord& answer : answers)
        QCOMPARE(answer.set, QStringLiteral("Week 3"));
}

QTEST_MAIN(TestPractice)
#include "tst_practice.moc"
