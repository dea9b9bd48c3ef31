/*
 * Shows what the progress store has recorded and lets the student act on it. refresh is the
 * centre: it writes the totals, then fills the table of broken rules, the chart and table of
 * finished sets, and the grid of compounds, these three with descriptions for screen readers. It
 * runs at opening, after the store reports a change and after the progress is removed.
 * showMistakes leaves its rules in m_rulesListed, from which practiseMistakes picks cards for the
 * Practice window. Saving asks a replaceable function for the file's path.
 */
#include "progressform.h"

#include "marking/ionfacts.h"
#include "marking/marker.h"
#include "platform/announcement.h"
#include "platform/answerbox.h"
#include "platform/errorguard.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/messagebox.h"
#include "progress/resultsfile.h"
#include "progress/studentprogress.h"
#include "question.h"
#include "setschart.h"
#include "shell/module1.h"
#include "shell/shell.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <map>

namespace ionora {

namespace {

const QColor lightYellow(255, 255, 192);

// How many of the latest sets the chart and its table show.
constexpr int setsShown = 200;

// Rounds to a whole number: 2 of 3 gives "67 %". A whole of zero gives "0 %" instead of a division
// by zero.
QString percent(int part, int whole)
{
    return QString::number(whole > 0 ? qRound(100.0 * part / whole) : 0) + QStringLiteral(" %");
}

// These two recorded values get their captions here; other rules take their title from the marking
// code.
QString ruleCaption(const QString& rule)
{
    if (rule == QLatin1String("wrong"))
        return QStringLiteral("Wrong, no rule named");
    if (rule == QLatin1String("not-an-answer"))
        return QStringLiteral("Not a formula or a name");
    return marking::ruleTitle(rule);
}

// Starts without rows; the number of columns follows from the headers, so an empty list gives a
// table whose size is set later.
QTableWidget* addTable(QWidget* form, const QString& name, const QString& accessibleName,
                       const QStringList& headers, const QRect& twips)
{
    auto* table = new QTableWidget(0, int(headers.size()), form);
    table->setObjectName(name);
    table->setAccessibleName(accessibleName);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then leaves the table for the next control instead of stepping through its cells; the
    // arrow keys still move inside it.
    table->setTabKeyNavigation(false);
    table->horizontalHeader()->setStretchLastSection(true);
    placeTwips(table, twips.left(), twips.top(), twips.width(), twips.height());
    return table;
}

// The table owns the new item and deletes the one it replaces, so refilling a cell does not leak.
void setCell(QTableWidget* table, int row, int column, const QString& text)
{
    table->setItem(row, column, new QTableWidgetItem(text));
}

// From red for never right to green for always.
QColor rightColour(int right, int answers)
{
    // Red falls and green rises with the share. None right gives red 1.0 and green 0.55, half
    // right gives 0.775 for both, and all right gives 0.55 and 1.0. No answers count as none
    // right.
    const double share = answers > 0 ? double(right) / answers : 0;
    return QColor::fromRgbF(float(1.0 - 0.45 * share), float(0.55 + 0.45 * share), 0.55f);
}

} // namespace

const QString ProgressForm::notRecordedText =
    QStringLiteral("Progress is not recorded on this computer: there is nothing to show.");
const QString ProgressForm::forgetQuestion =
    QStringLiteral("Remove every answer and every set recorded of your progress? This cannot be "
                   "undone.");

QString ProgressForm::totalsText(const progress::Totals& totals)
{
    // Only exactly 1 takes the singular: "1 answer", but "0 answers".
    const auto count = [](int n, const QString& one, const QString& more) {
        return QString::number(n) + QLatin1Char(' ') + (n == 1 ? one : more);
    };
    return QStringLiteral("%1 marked, %2 of them right; %3 finished; %4 practised.")
        .arg(count(totals.answers, QStringLiteral("answer"), QStringLiteral("answers")))
        .arg(totals.right)
        .arg(count(totals.sets, QStringLiteral("set"), QStringLiteral("sets")),
             count(totals.days, QStringLiteral("day"), QStringLiteral("days")));
}

// The list must run from oldest to newest, because its last entry is reported as the latest set.
QString ProgressForm::setsSummary(const QList<progress::SetRecord>& sets)
{
    // This return also protects the code below: last() and the best entry need at least one set.
    if (sets.isEmpty())
        return QStringLiteral("No set finished yet.");
    int problems = 0;
    int right = 0;
    for (const progress::SetRecord& set : sets) {
        problems += set.size;
        right += set.score;
    }
    const progress::SetRecord& latest = sets.last();
    // Shares are compared by cross-multiplying, which avoids division and rounding. For 8 of 10
    // against 5 of 6, 8 × 6 = 48 is less than 5 × 10 = 50, so 5 of 6 is the better. Of equal
    // shares the earliest set wins.
    const auto best = std::max_element(sets.begin(), sets.end(), [](const auto& a, const auto& b) {
        return a.score * b.size < b.score * a.size;
    });
    // The last figure pools the problems instead of averaging the sets: 8 of 10 and 5 of 6 make 13
    // of 16, shown as "81 %".
    return QStringLiteral("%1 sets shown. Latest: %2 right of %3. Best: %4 right of %5. "
                          "Altogether %6 right.")
        .arg(sets.size())
        .arg(latest.score)
        .arg(latest.size)
        .arg(best->score)
        .arg(best->size)
        .arg(percent(right, problems));
}

ProgressForm::ProgressForm(Shell& shell, std::shared_ptr<progress::StudentProgress> progress)
    : ChildForm(shell, QStringLiteral("frmProgress"), QStringLiteral("My Progress"),
                Frame::NoControlBox, Opening::Maximized)
    , m_progress(std::move(progress))
{
    // refresh and the connection below both use m_store, so it is set before either.
    m_store = &m_progress->store(module().installFolder());
    buildControls();
    refresh();
    // What the window counts is told once it is on screen.
    QTimer::singleShot(0, this, [this] { announce(m_forget, m_totals->text()); });
    // Answers recorded in other windows are shown once they are in.
    connect(m_store, &progress::ProgressStore::changed, this, [this] {
        // Several changes in a row lead to one refresh: the first sets the flag and queues it, and
        // later ones return here until it has run.
        if (std::exchange(m_refreshWanted, true))
            return;
        QTimer::singleShot(0, this, guarded([this] {
                               // Cleared before the refresh, so a change reported during it queues
                               // another, and a refresh that fails does not block later ones.
                               m_refreshWanted = false;
                               refresh();
                           }));
    });
}

void ProgressForm::buildControls()
{
    setBackground(this, lightYellow);
    setFont(sansFont(10));

    m_totals = addWrappedLabel(this, QStringLiteral("lblTotals"), sansFont(12, true),
                               QRect(600, 240, 13800, 495));

    m_mistakes = addTable(this, QStringLiteral("tblMistakes"), QStringLiteral("Rules broken most"),
                          {QStringLiteral("Rule"), QStringLiteral("Times"),
                           QStringLiteral("Your latest wrong answer"), QStringLiteral("Asked")},
                          QRect(600, 840, 10800, 2520));
    m_practise = new QPushButton(QStringLiteral("Practise these"), this);
    m_practise->setObjectName(QStringLiteral("cmdPractiseMistakes"));
    m_practise->setFont(sansFont(8.25));
    placeTwips(m_practise, 11640, 840, 1815, 495);
    connect(m_practise, &QPushButton::clicked, this, guarded([this] { practiseMistakes(); }));

    // Gives null when no chart can be made. The label below then takes its place, so later code
    // can name, place and describe m_chart without checking for null.
    m_chart = SetsChart::create(module().installFolder(), this);
    if (!m_chart) {
        // Without the chart's module the table and the sentence say it all.
        auto* none = addWrappedLabel(this, QString(), sansFont(10), QRect());
        none->setText(QStringLiteral("(No chart on this computer.)"));
        m_chart = none;
    }
    m_chart->setObjectName(QStringLiteral("chartSets"));
    m_chart->setAccessibleName(
        QStringLiteral("Chart of finished sets; the table beside it holds the same"));
    placeTwips(m_chart, 600, 3480, 7200, 3840);
    m_sets =
        addTable(this, QStringLiteral("tblSets"), QStringLiteral("Finished sets"),
                 {QStringLiteral("Finished"), QStringLiteral("Right"), QStringLiteral("Problems")},
                 QRect(7920, 3480, 5535, 3840));
    m_setsSummary = addWrappedLabel(this, QStringLiteral("lblSetsSummary"), sansFont(10),
                                    QRect(600, 7380, 12855, 375));

    // No headers are given because the rows and columns depend on the ions answered; showCompounds
    // sets them at each refresh.
    m_compounds = addTable(this, QStringLiteral("tblCompounds"),
                           QStringLiteral("Compounds answered, cations by anions: right of asked"),
                           {}, QRect(600, 7860, 12855, 3600));
    // The columns are cells of a grid, so the last anion is not widened to fill the space as the
    // last column of the other tables is.
    m_compounds->horizontalHeader()->setStretchLastSection(false);
    m_compoundsSummary = addWrappedLabel(this, QStringLiteral("lblCompoundsSummary"), sansFont(10),
                                         QRect(600, 11520, 12855, 615));

    m_forget = new QPushButton(QStringLiteral("Forget my progress"), this);
    m_forget->setObjectName(QStringLiteral("cmdForget"));
    m_forget->setFont(sansFont(8.25));
    placeTwips(m_forget, 600, 12240, 2415, 495);
    connect(m_forget, &QPushButton::clicked, this, guarded([this] { forget(); }));

    m_saveResults = new QPushButton(QStringLiteral("Save my results…"), this);
    m_saveResults->setObjectName(QStringLiteral("cmdSaveResults"));
    m_saveResults->setFont(sansFont(8.25));
    placeTwips(m_saveResults, 3135, 12240, 2415, 495);
    connect(m_saveResults, &QPushButton::clicked, this, guarded([this] { saveResults(); }));

    addMenuCommand(QStringLiteral("xProgressHelp"), QStringLiteral("Help"), [this] {
        MessageBox::show(
            this, QStringLiteral("My Progress counts the answers you typed in Ionora's "
                                 "windows and the test sets you finished. The table of "
                                 "rules lists your commonest mistakes; Practise these takes "
                                 "them to Practice. Forget my progress removes everything."));
    });
    addMenuCommand(QStringLiteral("xProgressExit"), QStringLiteral("Exit"),
                   [this] { closeForm(); });
}

void ProgressForm::refresh()
{
    const bool recording = m_store->recording();
    // showMistakes may turn "Practise these" off again when there are no mistakes, so this has to
    // come before it.
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_practise, m_forget, m_saveResults})
        control->setEnabled(recording);
    // Without recording only the sentence changes; the tables and the chart are left as they are.
    if (!recording) {
        m_totals->setText(notRecordedText);
        return;
    }
    m_totals->setText(totalsText(m_store->totals()));
    showMistakes();
    showSets();
    showCompounds();
}

void ProgressForm::showMistakes()
{
    const QList<progress::RuleMistakes> mistakes = m_store->mistakes(MistakesListed);
    const CatalogueTexts& texts = module().catalogue.texts;
    // Rebuilt in step with the rows, so that "Practise these" works on exactly the rules the
    // student sees.
    m_rulesListed.clear();
    // Rows beyond the new count are dropped and the rest are overwritten below, so nothing remains
    // from a longer list.
    m_mistakes->setRowCount(int(mistakes.size()));
    for (int row = 0; row < mistakes.size(); ++row) {
        const progress::RuleMistakes& mistake = mistakes[row];
        m_rulesListed << mistake.rule;
        setCell(m_mistakes, row, 0, ruleCaption(mistake.rule));
        setCell(m_mistakes, row, 1, QString::number(mistake.count));
        setCell(m_mistakes, row, 2, mistake.latestTyped);
        const QString compound = texts.compound(mistake.latestCompound);
        // The column shows what the question gave: the name when the formula was asked, the
        // formula when the name was. A compound without a name in the catalogue is shown by its
        // formula.
        setCell(m_mistakes, row, 3,
                mistake.latestAsked == progress::Asked::Formula
                    ? QStringLiteral("the formula of %1")
                          .arg(module()
                                   .catalogue.FindProductName(mistake.latestCompound)
                                   .value_or(compound))
                    : QStringLiteral("the name of %1").arg(compound));
    }
    m_mistakes->resizeColumnsToContents();
    // The rows are told again as one sentence for screen readers, taken from the cells just filled
    // so that both say the same.
    QStringList told;
    for (int row = 0; row < m_mistakes->rowCount(); ++row) {
        const int times = mistakes[row].count;
        // The typed answer goes in with the last group of texts, which arg replaces in one pass,
        // so a "%5" typed by the student is not taken for a place to fill.
        told << QStringLiteral("%1: %2 %3, latest %4 for %5")
                    .arg(m_mistakes->item(row, 0)->text())
                    .arg(times)
                    .arg(times == 1 ? QStringLiteral("time") : QStringLiteral("times"),
                         m_mistakes->item(row, 2)->text(), m_mistakes->item(row, 3)->text());
    }
    m_mistakes->setAccessibleDescription(told.isEmpty()
                                             ? QStringLiteral("No mistakes recorded.")
                                             : told.join(QStringLiteral("; ")) + QLatin1Char('.'));
    // A screen reader arriving in the table reads its first cell.
    if (!mistakes.isEmpty())
        m_mistakes->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    // Comes after the general switch in refresh and narrows it: the button needs at least one rule
    // to work on.
    m_practise->setEnabled(!mistakes.isEmpty());
}

void ProgressForm::showSets()
{
    // Both the chart's time range and the summary rely on these running from oldest to newest.
    const QList<progress::SetRecord> sets = m_store->latestSets(setsShown);
    QList<QPointF> points;
    m_sets->setRowCount(int(sets.size()));
    for (int row = 0; row < sets.size(); ++row) {
        const progress::SetRecord& set = sets[row];
        // A point is the finishing time in milliseconds across and the percentage up: 8 of 10
        // stands at 80. A set without problems stands at 0.
        points.append({double(set.when.toMSecsSinceEpoch()),
                       set.size > 0 ? 100.0 * set.score / set.size : 0});
        setCell(m_sets, row, 0,
                set.when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        setCell(m_sets, row, 1, QString::number(set.score));
        setCell(m_sets, row, 2, QString::number(set.size));
    }
    // Without a set, the week up to now.
    const QDateTime now = m_progress->now().toLocalTime();
    const QDateTime first = sets.isEmpty() ? now.addDays(-7) : sets.first().when.toLocalTime();
    const QDateTime last = sets.isEmpty() ? now : sets.last().when.toLocalTime();
    // An hour is added at each end so that the outer points stay off the edge and a single set
    // still gets a range: one finished at 12:00 is drawn between 11:00 and 13:00.
    SetsChart::show(m_chart, points, first.addSecs(-3600).toMSecsSinceEpoch(),
                    last.addSecs(3600).toMSecsSinceEpoch());
    m_sets->resizeColumnsToContents();
    m_setsSummary->setText(setsSummary(sets));
    // The chart and its table say it too, where a screen reader reaches them.
    m_chart->setAccessibleDescription(m_setsSummary->text());
    m_sets->setAccessibleDescription(m_setsSummary->text());
}

// Builds the grid in three steps: find the two ions of each answered compound, number the ions in
// use as rows and columns, then place the tallies from weakest to strongest while collecting the
// summary.
void ProgressForm::showCompounds()
{
    const QHash<QString, progress::CompoundTally> tallies = m_store->compoundTallies();
    // The maps and cells below hold pointers into these facts, so the object has to stay alive and
    // unchanged until the method ends.
    const marking::IonFacts facts = marking::IonFacts::read(module().installFolder());
    // Rows and columns in the ion list's order, only those answered.
    std::map<int, const marking::IonFact*> cations;
    std::map<int, const marking::IonFact*> anions;
    // The distance from the start of the list is the ion's index. This holds only for a pointer
    // into that same list, so cations and anions are each measured against their own.
    const auto placeOf = [](const QList<marking::IonFact>& ions, const marking::IonFact* ion) {
        return int(ion - ions.constData());
    };
    struct Cell {
        const marking::IonFact* cation;
        const marking::IonFact* anion;
        progress::CompoundTally tally;
        QString key;
    };
    QList<Cell> cells;
    for (auto it = tallies.constBegin(); it != tallies.constEnd(); ++it) {
        const auto ions = facts.ionsOfKey(it.key());
        const marking::IonFact* cation = ions ? facts.cation(ions->first) : nullptr;
        const marking::IonFact* anion = ions ? facts.anion(ions->second) : nullptr;
        // A recorded key whose ions are not both in the ion list is left out of the grid and of
        // the counts in the summary.
        if (!cation || !anion)
            continue;
        // An ion met in several compounds is stored under the same index again, so it gets one row
        // or column.
        cations[placeOf(facts.cations(), cation)] = cation;
        anions[placeOf(facts.anions(), anion)] = anion;
        cells.append({cation, anion, it.value(), it.key()});
    }
    QHash<const marking::IonFact*, int> rowOf;
    QHash<const marking::IonFact*, int> columnOf;
    QStringList rowHeaders;
    QStringList columnHeaders;
    // The map runs in order of index, and the gaps close up here: ions at places 2, 5 and 9 become
    // rows 0, 1 and 2.
    for (const auto& [place, ion] : cations) {
        rowOf.insert(ion, int(rowHeaders.size()));
        rowHeaders << ion->charged;
    }
    for (const auto& [place, ion] : anions) {
        columnOf.insert(ion, int(columnHeaders.size()));
        columnHeaders << ion->charged;
    }
    // clear removes the old items and headers but keeps the size. The new size is set before the
    // labels, since labels are given only to rows and columns that exist.
    m_compounds->clear();
    m_compounds->setRowCount(int(rowHeaders.size()));
    m_compounds->setColumnCount(int(columnHeaders.size()));
    m_compounds->setVerticalHeaderLabels(rowHeaders);
    m_compounds->setHorizontalHeaderLabels(columnHeaders);

    int alwaysRight = 0;
    QStringList weakest;
    // Weakest first, again by cross-multiplying: 1 of 4 comes before 2 of 5 because 1 × 5 is less
    // than 2 × 4. The summary depends on this order, as it takes the first three that qualify.
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return a.tally.right * b.tally.answers < b.tally.right * a.tally.answers;
    });
    const CatalogueTexts& texts = module().catalogue.texts;
    for (const Cell& cell : std::as_const(cells)) {
        auto* item = new QTableWidgetItem(
            QStringLiteral("%1 of %2").arg(cell.tally.right).arg(cell.tally.answers));
        item->setBackground(rightColour(cell.tally.right, cell.tally.answers));
        item->setToolTip(texts.compound(cell.key));
        // Only answered pairs get an item; other crossings of a cation and an anion stay blank.
        m_compounds->setItem(rowOf.value(cell.cation), columnOf.value(cell.anion), item);
        // A compound is named as weak only below half: 1 of 3 qualifies because 2 is less than 3,
        // while 2 of 4 does not.
        if (cell.tally.right == cell.tally.answers)
            ++alwaysRight;
        else if (2 * cell.tally.right < cell.tally.answers && weakest.size() < 3)
            weakest << texts.compound(cell.key);
    }
    m_compounds->resizeColumnsToContents();
    // Returns before a current cell is set, as the grid has no cells.
    if (cells.isEmpty()) {
        m_compoundsSummary->setText(QStringLiteral("No compound answered yet."));
        m_compounds->setAccessibleDescription(m_compoundsSummary->text());
        return;
    }
    QString summary = QStringLiteral("%1 answered; %2 right every time.")
                          .arg(cells.size() == 1 ? QStringLiteral("1 compound")
                                                 : QStringLiteral("%1 compounds").arg(cells.size()))
                          .arg(alwaysRight);
    if (!weakest.isEmpty())
        summary += QStringLiteral(" Right less than half the time: %1.")
                       .arg(weakest.join(QStringLiteral(", ")));
    m_compoundsSummary->setText(summary);
    m_compounds->setAccessibleDescription(summary);
    // NoUpdate makes the first cell current without selecting it.
    m_compounds->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
}

void ProgressForm::practiseMistakes()
{
    // The cards are handed over before the window opens: a new Practice window collects them as it
    // starts its session, and one already open takes them up on the practiseChosen signal.
    m_progress->practise(m_store->cardsMissedUnder(m_rulesListed, 20));
    shell().openChild(QStringLiteral("frmPractice"));
}

void ProgressForm::forget()
{
    if (!Question::ask(this, forgetQuestion))
        return;
    // The screen changes only if the store reports success. refresh runs before the announcement,
    // which reads the new totals from the label.
    if (m_store->forget()) {
        refresh();
        announce(m_forget, QStringLiteral("Your progress was removed. ") + m_totals->text());
    }
}

namespace {

// Holds the function that asks for a file path, made on first use with the save dialog as default.
// It is returned by reference so that setSaveChooser can replace it for the whole program.
ProgressForm::SaveChooser& saveChooser()
{
    static ProgressForm::SaveChooser chooser = [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Save my results"), suggested,
                                            QStringLiteral("Ionora results (*.ionora-results)"));
    };
    return chooser;
}

} // namespace

// Gives back the chooser that was in place, so the caller can restore it afterwards.
ProgressForm::SaveChooser ProgressForm::setSaveChooser(SaveChooser chooser)
{
    return std::exchange(saveChooser(), std::move(chooser));
}

// The same file the class folder gets, where the student chooses: to hand in, or to
// carry to another computer.
void ProgressForm::saveResults()
{
    const progress::Account account = progress::currentAccount();
    // Suggests a file in the home folder named after the login: "student7" gives
    // "student7.ionora-results".
    const QString suggested =
        QDir::home().filePath(account.login + QStringLiteral(".ionora-results"));
    const QString path = saveChooser()(this, suggested);
    // An empty path means the dialog was cancelled, so nothing is written and no message appears.
    if (path.isEmpty())
        return;
    const QString failure = progress::saveResultsAs(
        path, account, {m_store->answers(), m_store->sets()}, m_progress->now());
    // An empty failure text means success; otherwise the text becomes the reason shown to the
    // student.
    const QString said = failure.isEmpty()
                             ? QStringLiteral("Your results were saved in %1.")
                                   .arg(QDir::toNativeSeparators(path))
                             : QStringLiteral("Your results could not be saved: %1").arg(failure);
    MessageBox::show(this, said);
}

} // namespace ionora
