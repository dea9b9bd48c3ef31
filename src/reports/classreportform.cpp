/*
 * Builds the teacher's window around one ClassReport and keeps its panes in step with it.
 * openFolder replaces m_report and calls showClass, which refills the class table and the list of
 * refused files and has showMistakes refill the rules, the sentence and the chart. showStudent
 * follows the current cell of the class table. That table can be re-sorted, so a row number there
 * is no index into m_report.students; the first cell of each row carries the index. Export and
 * print work from m_report, not from what the tables show.
 */
#include "classreportform.h"

#include "seteditorform.h"
#include "worksheetdialog.h"

#include "marking/marker.h"
#include "platform/chartmodule.h"
#include "platform/errorguard.h"
#include "platform/filereplacement.h"
#include "platform/localpath.h"
#include "platform/messagebox.h"
#include "platform/runtimeerror.h"
#include "progress/programsettings.h"
#include "shell/module1.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ionora {

namespace {

using progress::ClassReport;
using progress::StudentReport;

// The dialogs in use, made on the first call and handed out by reference so that setChoosers can
// swap them in place.
ClassReportForm::Choosers& choosers()
{
    static ClassReportForm::Choosers chosen{
        [](QWidget* parent, const QString& start) {
            // This dialog and the save dialog give an empty string on cancel, which the callers
            // take as nothing to do.
            return QFileDialog::getExistingDirectory(
                parent, QStringLiteral("Open a folder of results files"), start);
        },
        [](QWidget* parent, const QString& suggested) {
            return QFileDialog::getSaveFileName(parent, QStringLiteral("Export for gradebook"),
                                                suggested, QStringLiteral("CSV files (*.csv)"));
        },
        [](QWidget* parent, QPrinter& printer) {
            // The dialog writes the person's choices into the printer it is given, so the caller's
            // own printer is set up once this returns true.
            QPrintDialog dialog(&printer, parent);
            return dialog.exec() == QDialog::Accepted;
        },
    };
    return chosen;
}

// A cell that sorts by a key of its own (a number, a time) rather than by its text.
class SortedItem : public QTableWidgetItem {
public:
    SortedItem(const QString& text, const QVariant& key)
        : QTableWidgetItem(text)
    {
        // The key lives under a role of its own, apart from the shown text, so a later setText
        // changes what is read but not the order.
        setData(Qt::UserRole, key);
    }

    // QTableWidget calls this when it sorts. The keys of one column must be of types QVariant can
    // order; for a pair it cannot order, neither item is less. With number keys 9 comes before 80,
    // where the texts would put "80" first.
    bool operator<(const QTableWidgetItem& other) const override
    {
        return QVariant::compare(data(Qt::UserRole), other.data(Qt::UserRole)) ==
               QPartialOrdering::Less;
    }
};

QTableWidgetItem* textItem(const QString& text)
{
    // Folding the case puts "anna" before "Bob"; comparing the plain texts would put the capital
    // first.
    return new SortedItem(text, text.toCaseFolded());
}

QTableWidgetItem* numberItem(int number)
{
    auto* item = new SortedItem(QString::number(number), number);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Shows local time to the minute but sorts by milliseconds, so two times within one minute still
// have an order. An invalid time reads "never" and gets key 0, the start of 1970, which places it
// before any later date.
QTableWidgetItem* timeItem(const QDateTime& when)
{
    return new SortedItem(when.isValid()
                              ? when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                              : QStringLiteral("never"),
                          when.isValid() ? when.toMSecsSinceEpoch() : qint64(0));
}

QTableWidget* newTable(QWidget* parent, const QString& name, const QString& accessibleName,
                       const QStringList& headers)
{
    // The column count comes from the headers, so a new column needs only a new header here and a
    // setItem in the method that fills the table.
    auto* table = new QTableWidget(0, int(headers.size()), parent);
    table->setObjectName(name);
    table->setAccessibleName(accessibleName);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table instead of walking through its cells, so the keyboard can reach the
    // next control; the arrow keys still move the current cell.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// The chart of the rules broken, drawn by the chart module; without the module an
// empty pane, and the table and the sentence beside it say everything.
QWidget* makeChart(const QString& installFolder, QWidget* parent)
{
    using Create = QWidget* (*)(QWidget*);
    // The function is found by its name at run time, so the compiler cannot check it against
    // Create: a change of the signature must be made on both sides.
    if (const auto create = ChartModule::function<Create>(installFolder, "ionora_rules_chart_create"))
        return create(parent);
    // A plain widget rather than null, because the constructor names and sizes m_chart without
    // testing it.
    return new QWidget(parent);
}

QPushButton* newButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// One past Qt::UserRole, which SortedItem already takes for the sort key. The value is a position
// in m_report.students.
constexpr int studentIndexRole = Qt::UserRole + 1;

} // namespace

// Gives back the choosers it replaces, so that a test can restore them. Windows already open are
// affected too, since they look the choosers up at each use.
ClassReportForm::Choosers ClassReportForm::setChoosers(Choosers replacement)
{
    return std::exchange(choosers(), std::move(replacement));
}

// Makes the widgets, lays them out, connects them and only then loads the class folder: showClass
// writes to widgets in all the panes, and the answers of the first student are filled in through
// the connection to showStudent.
ClassReportForm::ClassReportForm(Shell& shell)
    : ChildForm(shell, QStringLiteral("frmClassReport"), QStringLiteral("Class Report"),
                Frame::ControlBox, Opening::Normal)
    , m_folder(new QLabel(this))
    , m_class(newTable(this, QStringLiteral("tblClass"), QStringLiteral("Class"),
                       {QStringLiteral("Name"), QStringLiteral("Login"), QStringLiteral("Answers"),
                        QStringLiteral("Right"), QStringLiteral("Percent right"),
                        QStringLiteral("Sets finished"), QStringLiteral("Last active"),
                        QStringLiteral("Mistake made most"), QStringLiteral("File")}))
    , m_refused(new QListWidget(this))
    , m_studentHeading(new QLabel(this))
    , m_student(
          newTable(this, QStringLiteral("tblStudent"), QStringLiteral("Answers"),
                   {QStringLiteral("When"), QStringLiteral("Compound"), QStringLiteral("Asked"),
                    QStringLiteral("Typed"), QStringLiteral("Outcome"), QStringLiteral("Rule")}))
    , m_mistakesSentence(new QLabel(this))
    , m_mistakes(newTable(
          this, QStringLiteral("tblClassMistakes"), QStringLiteral("Rules broken"),
          {QStringLiteral("Rule"), QStringLiteral("Times broken"), QStringLiteral("Students")}))
    , m_chart(makeChart(module().installFolder(), this))
    , m_openFolder(newButton(this, QStringLiteral("cmdOpenFolder"), QStringLiteral("Open Folder…")))
    , m_exportGradebook(newButton(this, QStringLiteral("cmdExportGradebook"),
                                  QStringLiteral("Export for gradebook…")))
    , m_print(newButton(this, QStringLiteral("cmdPrint"), QStringLiteral("Print…")))
    , m_newSet(newButton(this, QStringLiteral("cmdNewSet"), QStringLiteral("New Set…")))
    , m_worksheet(newButton(this, QStringLiteral("cmdWorksheet"), QStringLiteral("Worksheet…")))
{
    m_folder->setObjectName(QStringLiteral("lblFolder"));
    // A folder name may hold characters that look like markup; as plain text they are shown as
    // they are.
    m_folder->setTextFormat(Qt::PlainText);
    m_refused->setObjectName(QStringLiteral("lstRefused"));
    m_refused->setAccessibleName(QStringLiteral("Files not read"));
    // Room for about four lines of text; a longer list scrolls instead of taking height from the
    // class table.
    m_refused->setMaximumHeight(4 * m_refused->fontMetrics().height() + 8);
    m_chart->setObjectName(QStringLiteral("chtClassMistakes"));
    m_chart->setAccessibleName(QStringLiteral("Chart of the rules broken"));
    m_chart->setMinimumHeight(180);
    m_mistakesSentence->setObjectName(QStringLiteral("lblMistakesSummary"));
    m_mistakesSentence->setWordWrap(true);
    // Reached with Tab, so that a screen reader reads what the chart shows.
    m_mistakesSentence->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    // Must come after the interaction flags, because QLabel picks a focus policy of its own
    // whenever those are set.
    m_mistakesSentence->setFocusPolicy(Qt::TabFocus);
    m_studentHeading->setObjectName(QStringLiteral("lblStudent"));
    m_studentHeading->setBuddy(m_student);
    // These two tables can be sorted by a click on a header. The answers table is not, and keeps
    // the newest-first order in which it is filled.
    m_class->setSortingEnabled(true);
    m_mistakes->setSortingEnabled(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_openFolder);
    buttons->addWidget(m_exportGradebook);
    buttons->addWidget(m_print);
    buttons->addWidget(m_newSet);
    buttons->addWidget(m_worksheet);

    auto* refusedLabel = new QLabel(QStringLiteral("Files not read:"), this);
    refusedLabel->setBuddy(m_refused);
    auto* top = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(m_class, 3);
    topLayout->addWidget(refusedLabel);
    topLayout->addWidget(m_refused, 1);

    auto* studentPane = new QWidget(this);
    auto* studentLayout = new QVBoxLayout(studentPane);
    studentLayout->setContentsMargins(0, 0, 0, 0);
    studentLayout->addWidget(m_studentHeading);
    studentLayout->addWidget(m_student);

    auto* mistakesPane = new QWidget(this);
    auto* mistakesLayout = new QVBoxLayout(mistakesPane);
    mistakesLayout->setContentsMargins(0, 0, 0, 0);
    mistakesLayout->addWidget(m_mistakesSentence);
    mistakesLayout->addWidget(m_mistakes, 1);
    mistakesLayout->addWidget(m_chart, 1);

    auto* bottom = new QSplitter(Qt::Horizontal, this);
    bottom->addWidget(studentPane);
    bottom->addWidget(mistakesPane);
    auto* panes = new QSplitter(Qt::Vertical, this);
    panes->addWidget(top);
    panes->addWidget(bottom);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_folder);
    layout->addWidget(panes, 1);
    layout->addLayout(buttons);
    setNormalSize(QSize(960, 680));

    // guarded wraps the slots that open dialogs or touch files; a new button that does such work
    // belongs in the same wrapper.
    connect(m_openFolder, &QPushButton::clicked, this, guarded([this] { chooseFolder(); }));
    connect(m_exportGradebook, &QPushButton::clicked, this, guarded([this] { exportGradebook(); }));
    connect(m_print, &QPushButton::clicked, this, guarded([this] { print(); }));
    connect(m_newSet, &QPushButton::clicked, this, guarded([this] { openSetEditor(this->shell()); }));
    connect(m_worksheet, &QPushButton::clicked, this,
            guarded([this] { openWorksheetDialog(this, module().installFolder()); }));
    // Of the four numbers the signal carries only the first is taken, the new current row. It is
    // -1 when no cell is current, which showStudent accepts.
    connect(m_class, &QTableWidget::currentCellChanged, this,
            [this](int row) { showStudent(row); });

    // The settings are asked for once, while the window is being made; m_emailDomain is kept for
    // the gradebook export later.
    const progress::ProgramSettings settings =
        progress::ProgramSettings::fromInstallFolder(module().installFolder());
    m_emailDomain = settings.emailDomain;
    if (settings.classFolder.isEmpty()) {
        m_folder->setText(
            QStringLiteral("No class folder is set; open a folder of results files."));
        // m_report is still empty here. Showing it turns export and print off and gives the
        // headings and lists their empty wording.
        showClass();
    } else {
        openFolder(settings.classFolder);
    }
}

// Replaces the whole report, then rebuilds the tables at once, because the indexes stored in the
// old rows mean nothing in the new report. A folder that could not be read still gets here: its
// problem is shown among the refused files.
void ClassReportForm::openFolder(const QString& folder)
{
    m_report = ClassReport::read(folder);
    m_folder->setText(QStringLiteral("Folder: %1").arg(shownPath(folder)));
    showClass();
}

void ClassReportForm::showClass()
{
    // Off while the rows are filled. With sorting on, setting an item in the sorted column can
    // move its row at once, and the next setItem for the same number would land on another
    // student.
    m_class->setSortingEnabled(false);
    m_class->clearContents();
    m_class->setRowCount(int(m_report.students.size()));
    for (int row = 0; row < m_report.students.size(); ++row) {
        const StudentReport& student = m_report.students[row];
        const progress::Account& account = student.results.account;
        QTableWidgetItem* name = textItem(account.fullName);
        // Kept on the item of column 0, where showStudent looks for it. The item moves with its
        // row in a sort, so the index stays with the right student.
        name->setData(studentIndexRole, row);
        m_class->setItem(row, 0, name);
        m_class->setItem(row, 1, textItem(account.login));
        m_class->setItem(row, 2, numberItem(student.answers));
        m_class->setItem(row, 3, numberItem(student.right));
        QTableWidgetItem* percent = numberItem(student.percent());
        // Only the text gains the sign; the sort key stays the number, so 9% comes before 80%.
        percent->setText(QStringLiteral("%1%").arg(student.percent()));
        m_class->setItem(row, 4, percent);
        m_class->setItem(row, 5, numberItem(student.sets));
        m_class->setItem(row, 6, timeItem(student.lastActive));
        m_class->setItem(
            row, 7,
            textItem(student.mostBroken.isEmpty() ? QStringLiteral("none")
                                                  : marking::ruleTitle(student.mostBroken)));
        m_class->setItem(row, 8,
                         textItem(student.ownerNote.isEmpty() ? QStringLiteral("the student's own")
                                                              : student.ownerNote));
    }
    m_class->setSortingEnabled(true);
    // Each load goes back to the order by name, whatever column had been clicked before.
    m_class->sortItems(0);
    m_class->resizeColumnsToContents();

    m_refused->clear();
    // A problem with the folder itself comes first, then the files refused one by one. If there is
    // neither, the single row "none" shows that the list was filled and is empty.
    if (!m_report.folderProblem.isEmpty())
        m_refused->addItem(
            QStringLiteral("%1: %2").arg(shownPath(m_report.folder), m_report.folderProblem));
    for (const progress::RefusedFile& file : m_report.refused)
        m_refused->addItem(QStringLiteral("%1: %2").arg(shownPath(file.fileName), file.reason));
    if (m_refused->count() == 0)
        m_refused->addItem(QStringLiteral("none"));

    // With no students there is nothing to export or print, so neither method tests for an empty
    // report itself.
    const bool any = !m_report.students.isEmpty();
    m_exportGradebook->setEnabled(any);
    m_print->setEnabled(any);
    showMistakes();
    if (any)
        m_class->setCurrentCell(0, 0);
    else
        showStudent(-1);
}

// Fills the rules table, the sentence and the chart from m_report.rules. The chart gets the order
// of the report, while the table is sorted by itself, so a click on a header does not alter the
// chart.
void ClassReportForm::showMistakes()
{
    m_mistakes->setSortingEnabled(false);
    m_mistakes->clearContents();
    m_mistakes->setRowCount(int(m_report.rules.size()));
    // Two lists in step: times[i] belongs to rules[i]. The chart takes them as bare arrays with a
    // single count, so both must have the same length.
    QStringList rules;
    QList<int> times;
    for (const progress::RuleTally& tally : m_report.rules) {
        rules << marking::ruleTitle(tally.rule);
        times << tally.times;
    }
    for (int row = 0; row < m_report.rules.size(); ++row) {
        const progress::RuleTally& tally = m_report.rules[row];
        m_mistakes->setItem(row, 0, textItem(marking::ruleTitle(tally.rule)));
        m_mistakes->setItem(row, 1, numberItem(tally.times));
        m_mistakes->setItem(row, 2, numberItem(tally.students));
    }
    m_mistakes->setSortingEnabled(true);
    m_mistakes->sortItems(1, Qt::DescendingOrder);
    m_mistakes->resizeColumnsToContents();

    QString sentence;
    if (m_report.rules.isEmpty()) {
        sentence = QStringLiteral("No rule was broken.");
    } else {
        // Takes the first tally as the greatest, so this sentence relies on the report listing its
        // rules with the most broken first; the sort of the table above does not change m_report.
        const progress::RuleTally& most = m_report.rules.front();
        sentence = QStringLiteral("The rule broken most is %1: %2 times, by %3 of %4 students.")
                       .arg(marking::ruleTitle(most.rule))
                       .arg(most.times)
                       .arg(most.students)
                       .arg(m_report.students.size());
        // Left out for a single rule, where the first part already says everything. With 4 rules
        // it adds "4 rules were broken in all."
        if (m_report.rules.size() > 1)
            sentence += QStringLiteral(" %1 rules were broken in all.").arg(m_report.rules.size());
    }
    m_mistakesSentence->setText(sentence);
    // The same sentence serves as the chart's description, so a screen reader gets the chart's
    // main point when it reaches the chart.
    m_chart->setAccessibleDescription(sentence);

    using Show = void (*)(QWidget*, const QString*, const int*, int);
    // If the function is not found the chart pane stays as it is. The pointers lead into the two
    // local lists and hold only until this method returns.
    if (const auto show = ChartModule::function<Show>({}, "ionora_rules_chart_show"))
        show(m_chart, rules.constData(), times.constData(), int(rules.size()));
}

// Takes a row as it stands on the screen, sorted or not, and finds the student through the index
// stored in its first cell. Row -1, or a row without an item, clears the answers and says that no
// student is chosen.
void ClassReportForm::showStudent(int row)
{
    QTableWidgetItem* item = row >= 0 ? m_class->item(row, 0) : nullptr;
    m_student->setRowCount(0);
    if (!item) {
        m_studentHeading->setText(QStringLiteral("Answers: no student chosen"));
        m_student->setAccessibleName(QStringLiteral("Answers"));
        return;
    }
    const StudentReport& student = m_report.students[item->data(studentIndexRole).toInt()];
    const QString heading =
        QStringLiteral("Answers of %1 (%2), newest first")
            .arg(student.results.account.fullName, student.results.account.login);
    m_studentHeading->setText(heading);
    m_student->setAccessibleName(heading);
    const QList<progress::AnswerRecord> answers = student.newestFirst();
    // Holds back repainting until all the rows are in, since a student may have a long list of
    // answers. The early return above comes before this, so updates are not left switched off.
    m_student->setUpdatesEnabled(false);
    m_student->setRowCount(int(answers.size()));
    for (int i = 0; i < answers.size(); ++i) {
        const progress::AnswerRecord& answer = answers[i];
        m_student->setItem(i, 0, timeItem(answer.when));
        // Plain items are enough here because this table is not sorted; timeItem is used in column
        // 0 for its wording of the time.
        m_student->setItem(i, 1, new QTableWidgetItem(answer.compoundKey));
        m_student->setItem(i, 2, new QTableWidgetItem(progress::askedWords(answer.asked)));
        m_student->setItem(i, 3, new QTableWidgetItem(answer.typed));
        m_student->setItem(i, 4, new QTableWidgetItem(progress::outcomeWords(answer.outcome)));
        m_student->setItem(i, 5, new QTableWidgetItem(marking::ruleTitle(answer.rule)));
    }
    m_student->setUpdatesEnabled(true);
}

// Starts from the folder last read, or from the home folder if there is none. A cancel leaves the
// present report in place.
void ClassReportForm::chooseFolder()
{
    const QString folder =
        choosers().folder(this, m_report.folder.isEmpty() ? QDir::homePath() : m_report.folder);
    if (!folder.isEmpty())
        openFolder(folder);
}

void ClassReportForm::exportGradebook()
{
    // The suggestion takes the last part of the folder's path: a folder ending in "Class 7B" gives
    // "Class 7B.csv", offered in the home folder rather than among the results files.
    const QString name = QDir(m_report.folder).dirName() + QStringLiteral(".csv");
    const QString path = choosers().saveFile(this, QDir(QDir::homePath()).filePath(name));
    if (path.isEmpty())
        return;
    // A failure to write is reported here with its reason, and the window and its report stay as
    // they were. Only RuntimeError is caught; anything else goes on to the wrapper round the
    // button's slot.
    try {
        replaceFile(QFileInfo(path).absoluteFilePath(),
                    progress::gradebookCsv(m_report, m_emailDomain), {});
    } catch (const RuntimeError& error) {
        MessageBox::show(
            this,
            QStringLiteral("The gradebook file could not be written: %1").arg(error.message()));
    }
}

// One printer object goes through all the steps: the chooser sets it up, then printClassReport
// draws on it. A false from the chooser is a cancel and ends quietly; a false from printing is a
// failure and is told.
void ClassReportForm::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Class report"));
    if (!choosers().printer(this, printer))
        return;
    if (!progress::printClassReport(m_report, printer))
        MessageBox::show(this, QStringLiteral("The class report could not be printed."));
}

} // namespace ionora
