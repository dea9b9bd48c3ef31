/*
 * Runs the program with a small class folder written for the test, opens its Class Report window
 * from the menu bar and checks what the tables, labels, chart, gradebook and printed PDF show. A
 * Session writes the folder and ionora.conf before the program starts; the tests then find
 * controls by object name and work them by mouse and keyboard. Where the window would ask for a
 * folder, a file or a printer, an Answering object supplies the reply. The figures expected for
 * Ann, Ben and Cat follow from the records in writeClass, so a change there has to be carried into
 * the sort orders, gradebook lines and mistake counts.
 */
#include "classfolder.h"
#include "platform/appearance.h"
#include "progress/classreport.h"
#include "reports/classreportform.h"
#include "shell/mainwindow.h"
#include "startedprogram.h"

#include <QApplication>
#include <QBarSet>
#include <QChartView>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace ionora;
using namespace ionora::progress;
using ionora::test::answerAt;
using ionora::test::StartedProgram;
using ionora::test::writeResults;

namespace {

// Across the class this rule is broken three times by two students, and the one below twice by a
// single student, which fixes their order in the mistakes table.
const QString roman = QStringLiteral("roman-numeral");
const QString subscript = QStringLiteral("subscript-missing");

// Three students whose figures differ in every column, so that each column sorts
// them into an order of its own, and a file that is no results file.
void writeClass(const QString& folder)
{
    // Two right out of five records give Ann 40%: the NotAnAnswer record counts among the five.
    // Record 6 stands after 8, so the order 8, 7, 6, 5, 4 expected in the student table cannot
    // come from merely reversing this list.
    writeResults(folder, QStringLiteral("ann.ionora-results"),
                 {QStringLiteral("ann"), QStringLiteral("Ann Archer")},
                 {answerAt(4, Outcome::Right), answerAt(5, Outcome::Wrong, roman),
                  answerAt(7, Outcome::Wrong, roman), answerAt(8, Outcome::NotAnAnswer),
                  answerAt(6, Outcome::Right)},
                 {{answerAt(9, Outcome::Right).when, 5, 3}});
    // Ben's twelve answers, all right, sort before Ann's five and Cat's four as text.
    QList<AnswerRecord> bens;
    // Minutes 10 to 21 make twelve answers, later than any of Ann's or Cat's, so Ben sorts last by
    // time. He has no finished set and no mistake, which puts him first in those two columns.
    for (int minute = 10; minute < 22; ++minute)
        bens.append(answerAt(minute, Outcome::Right));
    writeResults(folder, QStringLiteral("ben.ionora-results"),
                 {QStringLiteral("ben"), QStringLiteral("Ben Baker")}, bens);
    // One right out of four gives 25%. Cat breaks subscript-missing twice and roman-numeral once,
    // so the mistake made most differs from Ann's, and two finished sets stand against Ann's one.
    writeResults(
        folder, QStringLiteral("cat.ionora-results"),
        {QStringLiteral("cat"), QStringLiteral("Cat Carter")},
        {answerAt(0, Outcome::Right), answerAt(1, Outcome::Wrong, subscript),
         answerAt(2, Outcome::Wrong, subscript), answerAt(3, Outcome::Wrong, roman)},
        {{answerAt(0, Outcome::Right).when, 5, 1}, {answerAt(0, Outcome::Right).when, 10, 2}});
    // This file has to turn up in the list of refused files without keeping the three good ones
    // out of the table. Its bytes are flushed when the QFile is destroyed at the end of the
    // function.
    QFile bad(QDir(folder).filePath(QStringLiteral("dan.ionora-results")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not json");
}

// The folder sits in a base class because bases are built in the order they are listed: it exists
// before the StartedProgram constructor receives the lambda that fills it, and it is removed only
// after the program part is gone. As a member of Session it would be built too late.
struct ClassFolder {
    QTemporaryDir classFolder;
};

// The program with ionora.conf naming a class folder of its own (made before the
// program starts).
class Session : public ClassFolder, public StartedProgram {
public:
    // Without a folder the conf still has its [class] section and the e-mail domain, but no folder
    // line, which is how the tests reach the window's empty state.
    explicit Session(bool withFolder = true)
        : StartedProgram([&](const test::InstallFolder& install) {
            QByteArray conf = "[class]\nemail-domain=school.example.org\n";
            if (withFolder) {
                writeClass(classFolder.path());
                conf += "folder=" + QFile::encodeName(classFolder.path()) + "\n";
            }
            install.write(QStringLiteral("ionora.conf"), conf);
        })
    {
    }

    // Goes through the menu bar as a user would, then looks the form up by its name. The result is
    // null if the form found is not a ClassReportForm.
    ClassReportForm* open() const
    {
        if (!choose(QStringLiteral("xClassReport")))
            qFatal("no Class Report on the menu bar");
        return qobject_cast<ClassReportForm*>(form(QStringLiteral("frmClassReport")));
    }
};

// Searches all descendants of the form. A null form or an unknown name ends the whole run through
// qFatal, because QVERIFY cannot return from a function that has a result; callers can therefore
// use the pointer unchecked.
template <typename Control> Control* control(QWidget* form, const QString& name)
{
    auto* found = form ? form->findChild<Control*>(name) : nullptr;
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// Reads the cells from the top row down, so the list shows the current sort order. A cell without
// an item reads as an empty string and keeps its place in the list.
QStringList column(QTableWidget* table, int index)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts.append(table->item(row, index) ? table->item(row, index)->text() : QString());
    return texts;
}

// Empty while nothing has the focus, so that a test can poll it until the window is active.
QString focusedName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// The click goes to the viewport, which is where a header receives its mouse events, and to the
// middle of the section, away from the edges where a press would start resizing the column.
void clickHeader(QTableWidget* table, int section)
{
    QHeaderView* header = table->horizontalHeader();
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
               header->height() / 2));
}

// Answers the window's questions instead of a person while it lives.
class Answering {
public:
    // Takes the choosers in the order folder, gradebook file, printer. setChoosers hands back the
    // ones it replaces, and the destructor puts them back, so two of these objects may overlap as
    // long as the later one is destroyed first, as locals are.
    explicit Answering(ClassReportForm::Choosers choosers)
        : m_old(ClassReportForm::setChoosers(std::move(choosers)))
    {
    }
    ~Answering() { ClassReportForm::setChoosers(std::move(m_old)); }

private:
    ClassReportForm::Choosers m_old;
};

} // namespace

class ClassReportWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpAppearance(); }
    // Runs after every test and data row, and keeps the event loop going until the windows of the
    // last Session are gone, so the next one starts with none left over.
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void opensOnTheClassFolder();
    void tabGoesThroughTheClassFirst();
    void sortsByEveryColumn_data();
    void sortsByEveryColumn();
    void studentsAnswersNewestFirst();
    void mistakesTableChartAndSentence();
    void withoutAClassFolder();
    void opensAnotherFolder();
    void exportsTheGradebook();
    void printsTheReport();
};

void ClassReportWindowTest::opensOnTheClassFolder()
{
    Session session;
    ClassReportForm* form = session.open();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Class Report"));
    auto* table = control<QTableWidget>(form, QStringLiteral("tblClass"));
    QCOMPARE(column(table, 0),
             (QStringList{QStringLiteral("Ann Archer"), QStringLiteral("Ben Baker"),
                          QStringLiteral("Cat Carter")}));
    // These are counts of right answers, and the percentages below divide them by all records of
    // the student: 2 of 5, 12 of 12 and 1 of 4.
    QCOMPARE(column(table, 3),
             (QStringList{QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("1")}));
    QCOMPARE(column(table, 4),
             (QStringList{QStringLiteral("40%"), QStringLiteral("100%"), QStringLiteral("25%")}));
    auto* refused = control<QListWidget>(form, QStringLiteral("lstRefused"));
    QCOMPARE(refused->count(), 1);
    // Only the beginning is compared, which leaves room for a more exact reason after it.
    QVERIFY2(refused->item(0)->text().startsWith(
                 QStringLiteral("dan.ionora-results: not a results file")),
             qPrintable(refused->item(0)->text()));
    QVERIFY(control<QLabel>(form, QStringLiteral("lblFolder"))
                ->text()
                .contains(session.classFolder.path()));
    // One refused file does not stop the rest of the class from being exported or printed.
    QVERIFY(control<QPushButton>(form, QStringLiteral("cmdExportGradebook"))->isEnabled());
    QVERIFY(control<QPushButton>(form, QStringLiteral("cmdPrint"))->isEnabled());
}

// The keyboard starts in the class table and Tab goes on through the panes as they
// read, the buttons below them last.
void ClassReportWindowTest::tabGoesThroughTheClassFirst()
{
    Session session;
    ClassReportForm* form = session.open();
    // The focus arrives only once the window has been activated, so this waits for it instead of
    // looking once.
    QTRY_COMPARE(focusedName(), QStringLiteral("tblClass"));
    QStringList reached;
    for (int press = 0; press < 8; ++press) {
        // Each press goes to the widget that the press before it reached. A table that kept Tab
        // for moving between its cells would appear in the list under its own name again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(focusedName());
    }
    QCOMPARE(reached,
             (QStringList{QStringLiteral("lstRefused"), QStringLiteral("tblStudent"),
                          QStringLiteral("lblMistakesSummary"), QStringLiteral("tblClassMistakes"),
                          QStringLiteral("chtClassMistakes"), QStringLiteral("cmdOpenFolder"),
                          QStringLiteral("cmdExportGradebook"), QStringLiteral("cmdPrint")}));
    QVERIFY(form->isAncestorOf(QApplication::focusWidget()));
}

void ClassReportWindowTest::sortsByEveryColumn_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QStringList>("ascending"); // logins, top to bottom

    const QString ann = QStringLiteral("ann"), ben = QStringLiteral("ben"),
                  cat = QStringLiteral("cat");
    QTest::newRow("name") << 0 << QStringList{ann, ben, cat};
    QTest::newRow("login") << 1 << QStringList{ann, ben, cat};
    // Four, five and twelve answers; compared as text, 12 would come first.
    QTest::newRow("answers, as numbers") << 2 << QStringList{cat, ann, ben};
    QTest::newRow("right") << 3 << QStringList{cat, ann, ben};
    // By number the order is 25, 40, 100. As text it would be 100%, 25%, 40%, with Ben at the top.
    QTest::newRow("percent right, as numbers") << 4 << QStringList{cat, ann, ben};
    // Ben finished no set, Ann one and Cat two.
    QTest::newRow("sets finished") << 5 << QStringList{ben, ann, cat};
    QTest::newRow("last active, by time") << 6 << QStringList{cat, ann, ben};
    // Ben's cell has no rule to show and sorts first; roman-numeral then comes before
    // subscript-missing by the alphabet.
    QTest::newRow("mistake made most") << 7 << QStringList{ben, ann, cat};
}

// Reads the order from the login column, whichever column is sorted. The table opens sorted by
// name, so for section 0 a first click would already reverse it; the click on the login column
// beforehand makes the next one start ascending again.
void ClassReportWindowTest::sortsByEveryColumn()
{
    QFETCH(int, section);
    QFETCH(QStringList, ascending);
    Session session;
    auto* table = control<QTableWidget>(session.open(), QStringLiteral("tblClass"));
    // Sorted by name first; a click on a header sorts by that column, a second the other way.
    if (section == 0)
        clickHeader(table, 1);
    clickHeader(table, section);
    QCOMPARE(column(table, 1), ascending);
    clickHeader(table, section);
    // The plain reversal holds only because no two students tie in any column where the order
    // could be left open by equal values.
    std::reverse(ascending.begin(), ascending.end());
    QCOMPARE(column(table, 1), ascending);
}

void ClassReportWindowTest::studentsAnswersNewestFirst()
{
    Session session;
    ClassReportForm* form = session.open();
    auto* table = control<QTableWidget>(form, QStringLiteral("tblClass"));
    auto* answers = control<QTableWidget>(form, QStringLiteral("tblStudent"));
    // Ann's row is the current one when the window opens, so her answers show without a click. The
    // number in each text is the one given to answerAt.
    QCOMPARE(column(answers, 3), (QStringList{QStringLiteral("typed 8"), QStringLiteral("typed 7"),
                                              QStringLiteral("typed 6"), QStringLiteral("typed 5"),
                                              QStringLiteral("typed 4")}));
    // Another student's row, after the class is sorted otherwise.
    clickHeader(table, 2);
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("cat"));
    // Ann's row is still the current one, second now; the one above is Cat's.
    QCOMPARE(table->currentRow(), 1);
    table->setFocus();
    // Moving the current row by keyboard alone has to refill the student table, with no click on
    // the row.
    QTest::keyClick(table, Qt::Key_Up);
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(column(answers, 3),
             (QStringList{QStringLiteral("typed 3"), QStringLiteral("typed 2"),
                          QStringLiteral("typed 1"), QStringLiteral("typed 0")}));
    // Newest first, Cat's record 3 broke roman-numeral, records 2 and 1 subscript-missing, and
    // record 0 was right and so has no rule.
    QCOMPARE(column(answers, 5), (QStringList{roman, subscript, subscript, QString()}));
    QVERIFY(control<QLabel>(form, QStringLiteral("lblStudent"))
                ->text()
                .contains(QStringLiteral("Cat Carter")));
    QCOMPARE(answers->accessibleName(),
             QStringLiteral("Answers of Cat Carter (cat), newest first"));
}

void ClassReportWindowTest::mistakesTableChartAndSentence()
{
    Session session;
    ClassReportForm* form = session.open();
    auto* mistakes = control<QTableWidget>(form, QStringLiteral("tblClassMistakes"));
    QCOMPARE(column(mistakes, 0), (QStringList{roman, subscript}));
    // Roman-numeral counts Ann's two and Cat's one, which makes 3 times by 2 students;
    // subscript-missing is Cat's alone, 2 times by 1 student.
    QCOMPARE(column(mistakes, 1), (QStringList{QStringLiteral("3"), QStringLiteral("2")}));
    QCOMPARE(column(mistakes, 2), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    // The refused file does not count as a student, so the sentence says 3 and not 4. The chart
    // carries the same sentence for readers who cannot see the bars.
    const QString sentence = QStringLiteral("The rule broken most is roman-numeral: 3 times, by 2 "
                                            "of 3 students. 2 rules were broken in all.");
    QCOMPARE(control<QLabel>(form, QStringLiteral("lblMistakesSummary"))->text(), sentence);
    auto* chart = control<QChartView>(form, QStringLiteral("chtClassMistakes"));
    QCOMPARE(chart->accessibleDescription(), sentence);
    const QList<QAbstractSeries*> series = chart->chart()->series();
    QCOMPARE(series.size(), 1);
    // The cast is unchecked and relies on the window adding a horizontal bar series; the size
    // check above ensures there is a series to take.
    const QList<QBarSet*> sets = static_cast<QHorizontalBarSeries*>(series.front())->barSets();
    QCOMPARE(sets.size(), 1);
    // Bottom to top: the rule broken most ends at the top.
    QCOMPARE(sets.front()->count(), 2);
    QCOMPARE(sets.front()->at(0), 2.0);
    QCOMPARE(sets.front()->at(1), 3.0);
}

void ClassReportWindowTest::withoutAClassFolder()
{
    Session session(false);
    ClassReportForm* form = session.open();
    QCOMPARE(control<QTableWidget>(form, QStringLiteral("tblClass"))->rowCount(), 0);
    QVERIFY(control<QLabel>(form, QStringLiteral("lblFolder"))
                ->text()
                .startsWith(QStringLiteral("No class folder")));
    // With no student read there is nothing to export or print, so both buttons stay disabled.
    QVERIFY(!control<QPushButton>(form, QStringLiteral("cmdExportGradebook"))->isEnabled());
    QVERIFY(!control<QPushButton>(form, QStringLiteral("cmdPrint"))->isEnabled());
    QCOMPARE(control<QLabel>(form, QStringLiteral("lblMistakesSummary"))->text(),
             QStringLiteral("No rule was broken."));
}

void ClassReportWindowTest::opensAnotherFolder()
{
    Session session(false);
    ClassReportForm* form = session.open();
    QTemporaryDir other;
    writeResults(other.path(), QStringLiteral("eve.ionora-results"),
                 {QStringLiteral("eve"), QStringLiteral("Eve Evans")},
                 {answerAt(1, Outcome::Right)});
    QString asked;
    // Records the folder the window proposes to start from, which is the home folder when none is
    // configured, and answers with the other one. The two remaining choosers stay empty because
    // this test presses neither of their buttons.
    Answering answering({[&](QWidget*, const QString& start) {
                             asked = start;
                             return other.path();
                         },
                         {},
                         {}});
    QTest::mouseClick(control<QPushButton>(form, QStringLiteral("cmdOpenFolder")), Qt::LeftButton);
    QCOMPARE(asked, QDir::homePath());
    QCOMPARE(column(control<QTableWidget>(form, QStringLiteral("tblClass")), 0),
             QStringList{QStringLiteral("Eve Evans")});
    QVERIFY(control<QPushButton>(form, QStringLiteral("cmdPrint"))->isEnabled());
}

void ClassReportWindowTest::exportsTheGradebook()
{
    Session session;
    ClassReportForm* form = session.open();
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("7b.csv"));
    Answering answering({{}, [&](QWidget*, const QString&) { return path; }, {}});
    QTest::mouseClick(control<QPushButton>(form, QStringLiteral("cmdExportGradebook")),
                      Qt::LeftButton);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // A heading, three students and the empty piece after the last line break. Splitting at the
    // line feed alone leaves the carriage return at the end of each line.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0],
             "login,full name,e-mail,answers,right,percent,sets,roman-numeral,subscript-missing\r");
    // Five answers, two right, 40 percent, one set, then one count per rule in the order of the
    // heading. The e-mail address is the login joined to the email-domain of ionora.conf.
    QCOMPARE(lines[1], "ann,Ann Archer,ann@school.example.org,5,2,40,1,2,0\r");
    QCOMPARE(lines[3], "cat,Cat Carter,cat@school.example.org,4,1,25,2,1,2\r");
    QVERIFY(session.catcher.messages.isEmpty());

    // A file that cannot be written says so, and the window stays.
    Answering unwritable({{}, [&](QWidget*, const QString&) { return out.path(); }, {}});
    // The path chosen this time is the folder itself. Opening a folder for writing fails for any
    // user, root included, whereas a file without write permission would not stop root.
    QTest::mouseClick(control<QPushButton>(form, QStringLiteral("cmdExportGradebook")),
                      Qt::LeftButton);
    QCOMPARE(session.catcher.messages.size(), 1);
    QVERIFY(session.catcher.messages.front().startsWith(
        QStringLiteral("The gradebook file could not be written")));
    QVERIFY(!session.catcher.endStatus);
}

void ClassReportWindowTest::printsTheReport()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    Session session;
    ClassReportForm* form = session.open();
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("7b.pdf"));
    // Sets the printer up as a print dialog would and returns true to go ahead. The paper size is
    // fixed because the number of pages checked below depends on it.
    Answering answering({{}, {}, [&](QWidget*, QPrinter& printer) {
                             printer.setOutputFormat(QPrinter::PdfFormat);
                             printer.setOutputFileName(path);
                             printer.setPageSize(QPageSize(QPageSize::Letter));
                             return true;
                         }});
    QTest::mouseClick(control<QPushButton>(form, QStringLiteral("cmdPrint")), Qt::LeftButton);
    QProcess text;
    // The dash sends the text to standard output, and -layout keeps the words of a table row
    // together on one line.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& expected :
         {QStringLiteral("Ann Archer"), QStringLiteral("Cat Carter (cat)"),
          QStringLiteral("dan.ionora-results")})
        QVERIFY2(printed.contains(expected), qPrintable(printed));
    // pdftotext ends every page with a form feed, so this counts the pages.
    QCOMPARE(printed.count(QLatin1Char('\f')), 4);
}

QTEST_MAIN(ClassReportWindowTest)
#include "tst_classreportwindow.moc"
