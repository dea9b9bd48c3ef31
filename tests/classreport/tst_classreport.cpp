/*
 * Fills temporary folders with students' results files and odd entries, then checks what
 * ClassReport::read() accepts, refuses and counts, and what the gradebook and the printed pages
 * make of the report. HostileFolder is the common fixture; each test that uses it builds its own,
 * so one can add a student without disturbing the others. The ownership test writes a single file
 * and changes its owner, and the gradebook test builds its report in memory. The rule names are
 * shared by index between the fixtures and the expected figures, so reordering them changes both.
 */
#include "classfolder.h"
#include "progress/classreport.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace ionora::progress;
using ionora::test::answerAt;
using ionora::test::sampleAnswers;
using ionora::test::sampleSets;
using ionora::test::writeResults;

namespace {

const QStringList rules = {QStringLiteral("charges-unbalanced"), QStringLiteral("roman-numeral"),
                           QStringLiteral("subscript-missing")};

// The folder a class leaves: two students with figures worked out by hand below, and
// every kind of file that is not a results file, or is another student's in disguise.
class HostileFolder {
public:
    HostileFolder()
    {
        const QString folder = m_dir.path();
        // Ann: 5 answers, 2 right; "roman-numeral" twice, "charges-unbalanced" once.
        writeResults(folder, QStringLiteral("ann.ionora-results"),
                     {QStringLiteral("ann"), QStringLiteral("Ann Archer")},
                     {answerAt(1, Outcome::Right), answerAt(2, Outcome::Wrong, rules[1]),
                      answerAt(5, Outcome::Wrong, rules[0]),
                      answerAt(3, Outcome::NotAnAnswer, rules[1]), answerAt(4, Outcome::Right)},
                     {{answerAt(6, Outcome::Right).when, 5, 4}});
        // Ben: 3 answers, 3 right, no sets.
        writeResults(folder, QStringLiteral("ben.ionora-results"),
                     {QStringLiteral("ben"), QStringLiteral("Ben Baker")},
                     {answerAt(10, Outcome::Right), answerAt(11, Outcome::Right),
                      answerAt(12, Outcome::Right)});
        // QVERIFY leaves by a plain return unless told to throw, so this lambda must go on
        // returning nothing. The file closes, and its bytes reach the disk, as each call ends.
        const auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile file(m_dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        write(QStringLiteral("bad.ionora-results"), "{\"kind\": \"ionora-results\", \"form");
        write(QStringLiteral("future.ionora-results"),
              R"({"kind": "ionora-results", "format": 9})");
        // One byte over the limit, the smallest size that must be refused.
        write(QStringLiteral("huge.ionora-results"), QByteArray(ResultsFileLimit + 1, ' '));
        write(QStringLiteral("sparse.ionora-results"), "{");
        // Stretches the one-byte file to 2^40 bytes, 1 TiB, nearly all of it a hole that takes no
        // disk space where the file system supports it. The cast comes before the shift because an
        // int cannot be shifted by 40.
        QCOMPARE(::truncate(local("sparse.ionora-results").constData(), off_t(1) << 40), 0);
        // A plain open for reading waits until a pipe has a writer, and this one never gets one,
        // so a reader that opened it that way would hang the test.
        QCOMPARE(::mkfifo(local("pipe.ionora-results").constData(), 0600), 0);
        // Reading through this link would never reach an end, and the device gives no size to warn
        // of it.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"),
                            m_dir.filePath(QStringLiteral("zero.ionora-results"))));
        // Not results by name: never opened.
        QCOMPARE(::mkfifo(local("notes.txt").constData(), 0600), 0);
        // The suffix stands in the middle of this name, so matching it anywhere but at the end
        // would add an entry to the refused list.
        write(QStringLiteral("ann.ionora-results.ionora-tmp-AbCdEf"), "{");
    }

    QString path() const { return m_dir.path(); }
    // Gives the path as bytes for the POSIX calls. The callers' constData() points into the
    // returned temporary, which lasts until their full expression ends.
    QByteArray local(const char* name) const
    {
        return QFile::encodeName(m_dir.filePath(QLatin1String(name)));
    }

private:
    QTemporaryDir m_dir;
};

// A failure comes back as text in place of the output, so the caller's search for expected words
// fails and can print the reason. A program that cannot start or runs past 30 seconds also ends
// here.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2")
            .arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Points into the report's own list, so the report must outlive the result and stay unchanged.
// Null when no student has the login.
const StudentReport* studentOf(const ClassReport& report, const QString& login)
{
    for (const StudentReport& student : report.students) {
        if (student.results.account.login == login)
            return &student;
    }
    return nullptr;
}

} // namespace

class ClassReportTest : public QObject {
    Q_OBJECT

private slots:
    void hostileFilesRefusedAndTheRestShown();
    void countsPerStudentAndRule();
    void missingFolder();
    void ownerByTheFileSystem_data();
    void ownerByTheFileSystem();
    void gradebook_data();
    void gradebook();
    void printedPages_data();
    void printedPages();
};

void ClassReportTest::hostileFilesRefusedAndTheRestShown()
{
    HostileFolder folder;
    const ClassReport report = ClassReport::read(folder.path());
    QCOMPARE(report.students.size(), 2);
    QCOMPARE(report.students[0].results.account.fullName, QStringLiteral("Ann Archer"));
    QCOMPARE(report.students[1].results.account.fullName, QStringLiteral("Ben Baker"));
    QStringList refused;
    // Cuts each reason at its first bracket, so details given in brackets are not compared. A
    // reason without one is kept whole.
    for (const RefusedFile& file : report.refused)
        refused.append(file.fileName + QStringLiteral(": ") +
                       file.reason.section(QLatin1Char('('), 0, 0).trimmed());
    // The comparison is exact, order included: the refused files come sorted by name, and neither
    // notes.txt nor the temporary file may appear.
    QCOMPARE(refused,
             (QStringList{
                 QStringLiteral("bad.ionora-results: not a results file"),
                 QStringLiteral("future.ionora-results: format 9 is newer than this program"),
                 QStringLiteral("huge.ionora-results: too large"),
                 QStringLiteral("pipe.ionora-results: not a results file"),
                 QStringLiteral("sparse.ionora-results: too large"),
                 QStringLiteral("zero.ionora-results: a link, not a results file"),
             }));
    QVERIFY(!report.allRead());
}

void ClassReportTest::countsPerStudentAndRule()
{
    HostileFolder folder;
    const ClassReport report = ClassReport::read(folder.path());
    const StudentReport* ann = studentOf(report, QStringLiteral("ann"));
    const StudentReport* ben = studentOf(report, QStringLiteral("ben"));
    // Stops the test here if either student is missing, before the pointers are used.
    QVERIFY(ann && ben);
    // The entry marked NotAnAnswer counts among the five but not among the right ones: 2 of 5 is
    // 40 percent.
    QCOMPARE(ann->answers, 5);
    QCOMPARE(ann->right, 2);
    QCOMPARE(ann->percent(), 40);
    QCOMPARE(ann->sets, 1);
    // The finished set, at 6, is later than Ann's last answer, at 5, so sets count as activity
    // too. Ben has no sets, and his last answer decides.
    QCOMPARE(ann->lastActive, answerAt(6, Outcome::Right).when);
    QCOMPARE(ann->mostBroken, rules[1]);
    // One of the two comes from a wrong answer and the other from the NotAnAnswer entry; both
    // kinds count as breaking a rule.
    QCOMPARE(ann->broken.value(rules[1]), 2);
    QCOMPARE(ann->broken.value(rules[0]), 1);
    QCOMPARE(ben->answers, 3);
    QCOMPARE(ben->percent(), 100);
    QCOMPARE(ben->sets, 0);
    QCOMPARE(ben->lastActive, answerAt(12, Outcome::Right).when);
    QVERIFY(ben->mostBroken.isEmpty());

    QStringList typed;
    for (const AnswerRecord& record : ann->newestFirst())
        typed.append(record.typed);
    // Ann's answers were written in the order 1, 2, 5, 3, 4. Merely reversing the file would give
    // 4, 3, 5, 2, 1, so this holds only if they are sorted by time.
    QCOMPARE(typed, (QStringList{QStringLiteral("typed 5"), QStringLiteral("typed 4"),
                                 QStringLiteral("typed 3"), QStringLiteral("typed 2"),
                                 QStringLiteral("typed 1")}));

    // Nobody broke "subscript-missing", so it has no entry. The entries go by how often a rule was
    // broken, roman-numeral first with 2, while ruleColumns() puts charges-unbalanced first.
    QCOMPARE(report.rules.size(), 2);
    QCOMPARE(report.rules[0].rule, rules[1]);
    QCOMPARE(report.rules[0].times, 2);
    // Counts students, not breaches: both were Ann's.
    QCOMPARE(report.rules[0].students, 1);
    QCOMPARE(report.rules[1].rule, rules[0]);
    QCOMPARE(report.ruleColumns(), (QStringList{rules[0], rules[1]}));
}

void ClassReportTest::missingFolder()
{
    QTemporaryDir parent;
    // The parent exists but "7b" was never made. An absent folder must be told apart from an empty
    // class, which is why folderProblem is checked as well as the empty list.
    const ClassReport report = ClassReport::read(parent.filePath(QStringLiteral("7b")));
    QVERIFY(report.students.isEmpty());
    QVERIFY(!report.folderProblem.isEmpty());
    QVERIFY(!report.allRead());
}

void ClassReportTest::ownerByTheFileSystem_data()
{
    QTest::addColumn<uid_t>("owner");
    QTest::addColumn<QString>("claimed");
    QTest::addColumn<Ownership>("ownership");
    QTest::addColumn<QString>("note");

    // The claimed login need not exist: a file owned by whoever runs the report is taken as their
    // copy.
    QTest::newRow("copied by the reader")
        << ::geteuid() << "somebody-unknown" << Ownership::CopiedByYou << "copied by you";
    // This row and the next rely on user 65534 being called "nobody", as is usual on Linux.
    QTest::newRow("the named account's own") << uid_t(65534) << "nobody" << Ownership::Owned << "";
    QTest::newRow("another account's, claiming a login")
        << uid_t(65534) << "daemon" << Ownership::Other
        << "the file belongs to nobody, not to daemon";
}

void ClassReportTest::ownerByTheFileSystem()
{
    QFETCH(uid_t, owner);
    QFETCH(QString, claimed);
    QFETCH(Ownership, ownership);
    QFETCH(QString, note);
    // The first row keeps the file with its present owner and so runs for everyone; the other two
    // need root.
    if (owner != ::geteuid() && ::geteuid() != 0)
        QSKIP("only root can give a file to another account");
    QTemporaryDir folder;
    const QString path = writeResults(folder.path(), claimed + ResultsSuffix, {claimed, claimed},
                                      {answerAt(1, Outcome::Right)});
    // A group of -1 tells chown to leave the group as it is.
    QCOMPARE(::chown(QFile::encodeName(path).constData(), owner, gid_t(-1)), 0);
    const ClassReport report = ClassReport::read(folder.path());
    QCOMPARE(report.students.size(), 1);
    QCOMPARE(report.students[0].ownership, ownership);
    QCOMPARE(report.students[0].ownerNote, note);
    // A file in another's name never reaches the gradebook.
    QCOMPARE(gradebookCsv(report, {}).contains(claimed.toUtf8() + ','),
             ownership != Ownership::Other);
}

void ClassReportTest::gradebook_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<Account>("account");
    QTest::addColumn<QString>("row");

    const QString header = QStringLiteral(
        "login,full name,e-mail,answers,right,percent,sets,charges-unbalanced,roman-numeral");
    // The figures come from the answers set up in gradebook(): 1 right of 3 gives 33 percent, then
    // two sets and one breach of each rule.
    QTest::newRow("e-mail from the domain")
        << "school.example.org" << Account{QStringLiteral("ann"), QStringLiteral("Ann Archer")}
        << "ann,Ann Archer,ann@school.example.org,3,1,33,2,1,1";
    QTest::newRow("no domain, no e-mail")
        << "" << Account{QStringLiteral("ann"), QStringLiteral("Ann Archer")}
        << "ann,Ann Archer,,3,1,33,2,1,1";
    // The comma and the quotes force the field into quotes, with each inner quote doubled.
    QTest::newRow("a name with a comma and quotes, and letters beyond ASCII")
        << "" << Account{QStringLiteral("sean"), QStringLiteral("O'Brien, Seán \"Shane\"")}
        << "sean,\"O'Brien, Seán \"\"Shane\"\"\",,3,1,33,2,1,1";
    // An apostrophe goes in front of the equals sign, so that a spreadsheet shows the name as
    // text. The quotes inside the name are then doubled as usual.
    QTest::newRow("a name a spreadsheet would take for a formula")
        << "" << Account{QStringLiteral("eve"), QStringLiteral("=HYPERLINK(\"x\")")}
        << "eve,\"'=HYPERLINK(\"\"x\"\")\",,3,1,33,2,1,1";
}

void ClassReportTest::gradebook()
{
    QFETCH(QString, domain);
    QFETCH(Account, account);
    QFETCH(QString, row);
    // Only the file name and the results are filled in; the counts and the percentage in the
    // expected row have to be worked out from them.
    StudentReport student;
    student.fileName = account.login + ResultsSuffix;
    student.results.account = account;
    student.results.answers = {answerAt(1, Outcome::Right), answerAt(2, Outcome::Wrong, rules[0]),
                               answerAt(3, Outcome::Wrong, rules[1])};
    student.results.sets = sampleSets(2, 1);
    const ClassReport report = ClassReport::fromFiles(QStringLiteral("/class"), {student}, {});
    const QByteArray csv = gradebookCsv(report, domain);
    const QStringList lines = QString::fromUtf8(csv).split(QStringLiteral("\r\n"));
    // Every row ends in CR LF, the last included, so splitting gives the header, the student and
    // an empty string. Bare LF ends would leave a single piece.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0],
             QStringLiteral("login,full name,e-mail,answers,right,percent,sets,charges-unbalanced,"
                            "roman-numeral"));
    QCOMPARE(lines[1], row);
    QCOMPARE(lines[2], QString());
}

void ClassReportTest::printedPages_data()
{
    QTest::addColumn<QPageSize::PageSizeId>("size");
    QTest::addColumn<QString>("described");
    // The sizes are in points, 72 to the inch: 210 mm / 25.4 x 72 is about 595, and Letter's 8.5
    // inches make 612.
    QTest::newRow("A4") << QPageSize::A4 << "595 x 842 pts (A4)";
    QTest::newRow("Letter") << QPageSize::Letter << "612 x 792 pts (letter)";
}

// The summary first, then a page per student with their latest answers; read back
// from the PDF as text.
void ClassReportTest::printedPages()
{
    QFETCH(QPageSize::PageSizeId, size);
    QFETCH(QString, described);
    // pdfinfo, run further down, comes in the same package, so one check serves for both.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    HostileFolder folder;
    // A third student with a year's work: their page shows what fits and says the rest.
    writeResults(folder.path(), QStringLiteral("cat.ionora-results"),
                 {QStringLiteral("cat"), QStringLiteral("Cat Carter")},
                 sampleAnswers(5000, 9, rules), sampleSets(40, 9));
    const ClassReport report = ClassReport::read(folder.path());
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("class.pdf"));
    {
        // The writer lives in a block of its own because the PDF is complete only once it is
        // destroyed, and the tools below read the file from disk.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(size));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        QVERIFY(printClassReport(report, writer));
    }
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    // One summary and three students make four pages, so Cat's 5000 answers must not spill onto a
    // second. The line end in the pattern keeps 40 from passing for 4.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\n"))), qPrintable(info));
    // Escaped because the brackets in "(A4)" would otherwise form a group and match no bracket in
    // the text.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+") +
                                              QRegularExpression::escape(described))),
             qPrintable(info));

    // The same number as first and last page picks out that page alone, and the final "-" sends
    // its text to standard output, where run() collects it.
    const auto page = [&](int number) {
        return run(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(number),
                    QStringLiteral("-l"), QString::number(number), pdf, QStringLiteral("-")});
    };
    const QString summary = page(1);
    for (const QString& expected :
         {QStringLiteral("Ann Archer"), QStringLiteral("Ben Baker"), QStringLiteral("Cat Carter"),
          QStringLiteral("2 (40%)"), QStringLiteral("3 (100%)"), QStringLiteral("roman-numeral"),
          QStringLiteral("future.ionora-results: format 9 is newer than this program"),
          QStringLiteral("huge.ionora-results: too large")})
        QVERIFY2(summary.contains(expected),
                 qPrintable(expected + QStringLiteral(" in:\n") + summary));
    const QString ann = page(2);
    QVERIFY2(ann.contains(QStringLiteral("Ann Archer (ann)")), qPrintable(ann));
    QVERIFY(ann.contains(QStringLiteral("5 answers, 2 right (40%), sets finished: 1")));
    QVERIFY(ann.indexOf(QStringLiteral("typed 5")) < ann.indexOf(QStringLiteral("typed 1")));
    QVERIFY(page(3).contains(QStringLiteral("Ben Baker (ben)")));
    const QString cat = page(4);
    // How many answers fit may differ between A4 and Letter, so any four-digit remainder will do.
    QVERIFY2(cat.contains(QRegularExpression(QStringLiteral("and \\d{4} earlier answers"))),
             qPrintable(cat));
}

// Laying out text for the PDF needs fonts and therefore a GUI application object, which
// QTEST_GUILESS_MAIN would not create.
QTEST_MAIN(ClassReportTest)
#include "tst_classreport.moc"
