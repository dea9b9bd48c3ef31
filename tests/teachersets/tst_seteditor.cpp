/*
 * Drives the teacher set editor and the worksheet dialog through their real widgets, then checks
 * what reaches the screen, the class folder and the PDF. Editor tests build a Session, ask it for
 * the editor, find controls by object name, and type or click as a user would. The worksheet test
 * needs no Session: it opens the dialog on a prepared install folder. Expected values come from
 * weekSet and generatedTable, so a change to either moves what these tests demand.
 */
#include "platform/appearance.h"
#include "progress/teacherset.h"
#include "reports/seteditorform.h"
#include "reports/worksheetdialog.h"
#include "setfixture.h"
#include "shell/mainwindow.h"
#include "startedprogram.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace ionora;
using ionora::progress::SetAsks;
using ionora::progress::TeacherSet;
using ionora::test::generatedTable;
using ionora::test::InstallFolder;
using ionora::test::StartedProgram;
using ionora::test::weekSet;

namespace {

// Callers use the result unchecked, because a missing name, a wrong widget type or a null form
// ends in qFatal. That aborts the whole test program, not just the running test.
template <typename T> T* control(QWidget* form, const QString& name)
{
    T* found = form ? form->findChild<T*>(name) : nullptr;
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// The program with its class folder set in ionora.conf.
class Session : public StartedProgram {
public:
    explicit Session(const QString& classFolder)
        : StartedProgram([&classFolder](const InstallFolder& folder) {
            // With an empty class folder no ionora.conf is written here, which is how a test gets
            // a program without one.
            if (!classFolder.isEmpty())
                folder.write(QStringLiteral("ionora.conf"),
                             QStringLiteral("[class]\nfolder=%1\n").arg(classFolder).toUtf8());
        })
    {
    }

    // An empty path opens the editor on a new set, any other path on that file. The form is looked
    // up by name after opening, and the cast gives null if no such editor is there, so tests
    // verify the pointer first.
    SetEditorForm* editor(const QString& path = {}) const
    {
        openSetEditor(*main(), path);
        return qobject_cast<SetEditorForm*>(form(SetEditorForm::formName()));
    }
};

// Ticks the rows of these codes in the list, as a teacher clicks their boxes.
void tick(QListWidget* list, const QStringList& codes)
{
    // A code that matches no row is passed over silently, so a mistyped code shows up only in a
    // later count or comparison.
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        if (!codes.contains(item->data(Qt::UserRole + 1).toString()))
            continue;
        // Scrolling has to come before the rectangle is read: visualItemRect is in viewport
        // coordinates, and a click on a row outside the viewport would miss it.
        list->scrollToItem(item);
        const QRect rect = list->visualItemRect(item);
        // The check box sits at the row's start.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() + 10, rect.center().y()));
        // The click toggles the box, so the row must start unticked. A failure here returns from
        // this helper only, and the calling test carries on.
        QTRY_COMPARE(item->checkState(), Qt::Checked);
    }
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data supplies rows for
// its namesake, which then runs once per row.
class TestSetEditor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpAppearance(); }
    // Runs after each test and each data row, when the test's local Session or dialog is already
    // destroyed. It polls until no top-level widget is left, so windows from one test cannot
    // disturb the next.
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void opensMaximizedWithDefaults();
    void roundTripThroughEditorAndFile();
    void opensAFile_data();
    void opensAFile();
    void noClassFolder();
    void refusesAnEmptySet();
    void worksheetSavedAndPrinted_data();
    void worksheetSavedAndPrinted();
};

void TestSetEditor::opensMaximizedWithDefaults()
{
    const QTemporaryDir classFolder;
    const Session session(classFolder.path());
    SetEditorForm* editor = session.editor();
    QVERIFY(editor);
    // The editor sits inside an MDI subwindow, and that parent is what carries the maximized
    // state.
    auto* sub = qobject_cast<QMdiSubWindow*>(editor->parentWidget());
    QVERIFY(sub);
    QTRY_VERIFY(sub->isMaximized());
    // The lists hold the ions of the code files, in their order.
    auto* cations = control<QListWidget>(editor, QStringLiteral("lstCations"));
    QCOMPARE(cations->count(), generatedTable().cations().size());
    QCOMPARE(cations->item(0)->text(), generatedTable().cations().front().text);
    QVERIFY(!cations->item(0)->icon().isNull());
    QCOMPARE(control<QListWidget>(editor, QStringLiteral("lstAnions"))->count(),
             generatedTable().anions().size());
    // A new set accepts what the marker accepts without one.
    const TeacherSet shown = editor->set();
    // A default-constructed Acceptance is the reference, so the expected values follow the marker
    // if its defaults change.
    const ionora::marking::Acceptance defaults;
    QCOMPARE(shown.acceptance.classicalNames, defaults.classicalNames);
    QCOMPARE(shown.acceptance.britishSpellings, defaults.britishSpellings);
    QCOMPARE(shown.acceptance.bracketsRoundSingleIon, defaults.bracketsRoundSingleIon);
    QCOMPARE(shown.acceptance.anionOxidationNumbers, defaults.anionOxidationNumbers);
    QCOMPARE(shown.asks, SetAsks::Both);
    QCOMPARE(control<QLabel>(editor, QStringLiteral("lblCompounds"))->text(),
             QStringLiteral("The set holds 0 compounds."));
    // The count follows the other list too.
    tick(cations, {QStringLiteral("24")});
    // One cation with no anion makes no pair, so the count stays at 0 until the anion below is
    // ticked.
    QCOMPARE(control<QLabel>(editor, QStringLiteral("lblCompounds"))->text(),
             QStringLiteral("The set holds 0 compounds."));
    tick(control<QListWidget>(editor, QStringLiteral("lstAnions")), {QStringLiteral("52")});
    QCOMPARE(control<QLabel>(editor, QStringLiteral("lblCompounds"))->text(),
             QStringLiteral("The set holds 1 compound."));
}

void TestSetEditor::roundTripThroughEditorAndFile()
{
    const QTemporaryDir classFolder;
    const Session session(classFolder.path());
    SetEditorForm* editor = session.editor();
    QVERIFY(editor);
    const TeacherSet want = [] {
        // Starts from the shared week set and changes it to something the controls can produce, so
        // that the whole set can be compared with == at the end.
        TeacherSet set = weekSet();
        set.compounds.clear(); // the editor chooses ions, and lists them in its order
        set.anions = {QStringLiteral("52"), QStringLiteral("56"), QStringLiteral("63")};
        set.count = 12;
        set.asks = SetAsks::Name;
        set.acceptance.classicalNames = false;
        set.acceptance.anionOxidationNumbers = false;
        return set;
    }();

    auto* title = control<QLineEdit>(editor, QStringLiteral("txtTitle"));
    title->setFocus();
    QTest::keyClicks(title, want.title);
    // The anions first: the count of compounds follows the cations as they are ticked.
    tick(control<QListWidget>(editor, QStringLiteral("lstAnions")), want.anions);
    QCOMPARE(control<QLabel>(editor, QStringLiteral("lblCompounds"))->text(),
             QStringLiteral("The set holds 0 compounds."));
    tick(control<QListWidget>(editor, QStringLiteral("lstCations")), want.cations);
    auto* count = control<QSpinBox>(editor, QStringLiteral("spnCount"));
    // Selecting the old value first makes the typed digits replace it instead of being inserted
    // beside it.
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("12"));
    // The option buttons are named by the number of their SetAsks value, so renumbering the enum
    // changes which button is found.
    control<QRadioButton>(editor, QStringLiteral("optAsks(%1)").arg(int(SetAsks::Name)))->click();
    // Each click flips a box, so reaching the false values in the wanted set relies on both boxes
    // starting ticked.
    control<QCheckBox>(editor, QStringLiteral("chkClassical"))->click();
    control<QCheckBox>(editor, QStringLiteral("chkOxidation"))->click();
    QCOMPARE(control<QLabel>(editor, QStringLiteral("lblCompounds"))->text(),
             QStringLiteral("The set holds 9 compounds."));

    QTest::mouseClick(control<QPushButton>(editor, QStringLiteral("cmdSaveClass")), Qt::LeftButton);
    const QString saved =
        QDir(classFolder.path()).filePath(QStringLiteral("Week 3 iron and copper.ionora-set"));
    // Waits for the status to report the save before reading the file; if it never does, the
    // label's own text becomes the failure message.
    QTRY_VERIFY2(control<QLabel>(editor, QStringLiteral("lblStatus"))
                     ->text()
                     .startsWith(QLatin1String("Saved")),
                 qPrintable(control<QLabel>(editor, QStringLiteral("lblStatus"))->text()));
    const auto read = ionora::progress::readSet(saved, generatedTable());
    QVERIFY2(read.set, qPrintable(read.refusal));
    QCOMPARE(*read.set, want);

    // Read back into a fresh editor, the controls show it again.
    session.main()->closeChild(editor);
    // The first editor is closed beforehand, so what shows here has to come from the file. The old
    // editor pointer must not be used from this point.
    SetEditorForm* again = session.editor(saved);
    QVERIFY(again);
    QCOMPARE(control<QLineEdit>(again, QStringLiteral("txtTitle"))->text(), want.title);
    QCOMPARE(control<QSpinBox>(again, QStringLiteral("spnCount"))->value(), 12);
    QVERIFY(control<QRadioButton>(again, QStringLiteral("optAsks(%1)").arg(int(SetAsks::Name)))
                ->isChecked());
    QVERIFY(!control<QCheckBox>(again, QStringLiteral("chkClassical"))->isChecked());
    QVERIFY(control<QCheckBox>(again, QStringLiteral("chkBritish"))->isChecked());
    QCOMPARE(again->set(), want);
}

void TestSetEditor::opensAFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("title");
    TeacherSet listed = weekSet();
    // Adds one cation code that the catalogue lacks. The row expects the file to open all the
    // same, with the code dropped and named in the status.
    listed.cations.append(QStringLiteral("99"));
    QTest::newRow("a set with its compound list and a code unknown here")
        << ionora::progress::setBytes(listed) << "Not in this catalogue, left out: cation 99."
        << weekSet().title;
    // A version this program does not read must be refused with a reason. The empty title expects
    // the title box to stay blank.
    QTest::newRow("a hostile file")
        << QByteArray("{\"format\": \"ionora-set\", \"version\": 3}")
        << "Not opened: The set file was made by a later Ionora" << QString();
}

void TestSetEditor::opensAFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, status);
    QFETCH(QString, title);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("given.ionora-set"));
    QVERIFY(ionora::test::writeFile(path, bytes));
    const Session session({});
    SetEditorForm* editor = session.editor(path);
    QVERIFY(editor);
    // The label is read once without polling, so opening the file has to be finished by the time
    // the editor is returned.
    const QString shown = control<QLabel>(editor, QStringLiteral("lblStatus"))->text();
    QVERIFY2(shown.contains(status), qPrintable(shown));
    QCOMPARE(control<QLineEdit>(editor, QStringLiteral("txtTitle"))->text(), title);
    // An empty title marks the refused row, which has no compounds to check.
    if (!title.isEmpty()) {
        // The compound list a file holds is kept when it is saved again.
        QCOMPARE(editor->set().compounds, weekSet().compounds);
        QCOMPARE(control<QLabel>(editor, QStringLiteral("lblCompounds"))->text(),
                 QStringLiteral("The set holds 10 compounds."));
    }
}

void TestSetEditor::noClassFolder()
{
    const Session session({});
    SetEditorForm* editor = session.editor();
    QVERIFY(editor);
    // Without a class folder there is nowhere to save, so the button must be disabled and the path
    // empty.
    QVERIFY(!control<QPushButton>(editor, QStringLiteral("cmdSaveClass"))->isEnabled());
    QCOMPARE(editor->classFolderPath(), QString());
}

void TestSetEditor::refusesAnEmptySet()
{
    const QTemporaryDir classFolder;
    const Session session(classFolder.path());
    SetEditorForm* editor = session.editor();
    QVERIFY(editor);
    // One cation alone gives zero compounds, yet the save button can still be pressed: the refusal
    // comes from the save itself, and must leave no file behind.
    tick(control<QListWidget>(editor, QStringLiteral("lstCations")), {QStringLiteral("24")});
    QTest::mouseClick(control<QPushButton>(editor, QStringLiteral("cmdSaveClass")), Qt::LeftButton);
    QTRY_VERIFY(control<QLabel>(editor, QStringLiteral("lblStatus"))
                    ->text()
                    .startsWith(QLatin1String("Not saved: The set holds no compound")));
    QVERIFY(QDir(classFolder.path()).isEmpty());
}

void TestSetEditor::worksheetSavedAndPrinted_data()
{
    QTest::addColumn<QString>("command");
    // Each row holds the object name of the button to press; the checks that follow are the same
    // for both.
    QTest::newRow("saved as PDF") << "cmdSavePdf";
    QTest::newRow("printed") << "cmdPrint";
}

void TestSetEditor::worksheetSavedAndPrinted()
{
    QFETCH(QString, command);
    const QTemporaryDir classFolder;
    // writeSet returns an empty string on success and otherwise text, which the comparison would
    // show.
    QCOMPARE(ionora::progress::writeSet(
                 QDir(classFolder.path()).filePath(QStringLiteral("week.ionora-set")), weekSet()),
             QString());
    // Valid JSON, but not a set. The dialog must leave it out of the choices and name it in the
    // status, while still offering the good file.
    QVERIFY(ionora::test::writeFile(
        QDir(classFolder.path()).filePath(QStringLiteral("broken.ionora-set")), "{}"));
    const InstallFolder install;
    install.write(QStringLiteral("ionora.conf"),
                  QStringLiteral("[class]\nfolder=%1\n").arg(classFolder.path()).toUtf8());
    const QString pdf = QDir(classFolder.path()).filePath(QStringLiteral("sheet.pdf"));
    // The choosers stand in for the dialogs that would otherwise wait for a user. Each setter
    // hands back the previous chooser, which is kept so it can be restored below.
    const auto pdfBefore =
        WorksheetDialog::setPdfChooser([&](QWidget*, const QString&) { return pdf; });
    const auto printBefore = WorksheetDialog::setPrintChooser([&](QWidget*, QPrinter& printer) {
        // Sends the print job to the same PDF path as the save button, so one set of checks serves
        // both rows.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });

    {
        // The inner block destroys the dialog before the choosers are put back.
        WorksheetDialog dialog(install.path());
        dialog.show();
        auto* sets = control<QComboBox>(&dialog, QStringLiteral("cboSet"));
        // Two entries: the fixed "All compounds" and the one readable set.
        QCOMPARE(sets->count(), 2);
        QCOMPARE(sets->itemText(0), QStringLiteral("All compounds"));
        QCOMPARE(sets->itemText(1), weekSet().title);
        QVERIFY(control<QLabel>(&dialog, QStringLiteral("lblStatus"))
                    ->text()
                    .contains(QLatin1String("broken.ionora-set")));
        // Choosing the set must fill in its question count. The seed is set afterwards to a known
        // number that can be looked for in the text.
        sets->setCurrentIndex(1);
        QCOMPARE(control<QSpinBox>(&dialog, QStringLiteral("spnCount"))->value(), weekSet().count);
        control<QSpinBox>(&dialog, QStringLiteral("spnSeed"))->setValue(77);
        QTest::mouseClick(control<QPushButton>(&dialog, command), Qt::LeftButton);
        QTRY_VERIFY(QFileInfo(pdf).size() > 0);
    }
    WorksheetDialog::setPdfChooser(pdfBefore);
    WorksheetDialog::setPrintChooser(printBefore);

    QProcess text;
    // Needs pdftotext on the search path; the "-" sends the text to standard output. If the tool
    // cannot be started, the wait returns false and the test fails.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString shown = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(shown.contains(QStringLiteral("Answer key: ") + weekSet().title), qPrintable(shown));
    QVERIFY(shown.contains(QLatin1String("seed 77")));
    // Checks the numbering from both sides: for a count of 12, "12." must appear and "13." must
    // not.
    QVERIFY(shown.contains(QStringLiteral("%1.").arg(weekSet().count)));
    QVERIFY(!shown.contains(QStringLiteral("%1.").arg(weekSet().count + 1)));
}

// Supplies main with a QApplication. The moc file is included below because the Q_OBJECT class is
// defined in a source file, not a header.
QTEST_MAIN(TestSetEditor)
#include "tst_seteditor.moc"
