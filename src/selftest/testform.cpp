/*
 * Runs the self-test: compounds come up in shuffled order with the formula or the name showing,
 * and the student may type the other. Next Example advances a counter kept in the module state,
 * loads that slot of the order into the picture and the name label, and hides one of them. Show
 * Compound reveals both, marks what was typed and, on the last problem of a set, finishes the
 * summary. The answer controls exist only when a marker is available; without one the showing
 * still works, so code that uses them first checks m_marker or m_summary.
 */
#include "testform.h"

#include "platform/announcement.h"
#include "platform/answerbox.h"
#include "platform/errorguard.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/messagebox.h"
#include "platform/picturebox.h"
#include "platform/verdictview.h"
#include "problemorder.h"
#include "progress/studentprogress.h"
#include "setsummary.h"
#include "shell/module1.h"
#include "shell/shell.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ionora {

namespace {

const QColor lightYellow(255, 255, 192);
const QColor darkGrey(64, 64, 64);
const QColor formatColour(255, 0, 0);
const QColor countColour(0, 0, 255);

// Buttons and option buttons use the small font; everything else the window's own.
QFont smallFont()
{
    return sansFont(8.25);
}

QGroupBox* addFrame(QWidget* parent, const QString& name, const QString& caption,
                    const QColor& colour, int left, int top, int width, int height)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    setBackground(frame, lightYellow);
    setTextColour(frame, colour);
    placeTwips(frame, left, top, width, height);
    return frame;
}

// The frame owns the button, while the group makes the choice exclusive and reports the id. For
// the problem counts that id is the index into problemCounts.
QRadioButton* addOption(QGroupBox* frame, QButtonGroup* group, int id, const QString& name,
                        const QString& caption, int left, int top, int width, int height)
{
    auto* option = new QRadioButton(caption, frame);
    option->setObjectName(name);
    option->setFont(smallFont());
    placeTwips(option, left, top, width, height);
    group->addButton(option, id);
    return option;
}

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, int left,
                       int top, int width, int height)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFont(smallFont());
    placeTwips(button, left, top, width, height);
    return button;
}

} // namespace

const QString TestForm::setEndMessage =
    QStringLiteral("Select a new number of problems or continue working.");
const QString TestForm::resetMessage = QStringLiteral("You must now Reset the system.");
const QString TestForm::resetDone =
    QStringLiteral("The problems are in a new order, from the next problem on.");
const QString TestForm::notCountedNote =
    QStringLiteral("Not counted: the answer to this problem was shown before.");

// Counts only answers that were marked and counted, unlike the summary, which counts each problem
// shown. With five problems shown, four answered and three right, this says "3 right of 4
// answered" and the summary "3 right of 5".
QString TestForm::scoreText(int right, int answered)
{
    return QStringLiteral("This set: %1 right of %2 answered").arg(right).arg(answered);
}

// The order of steps matters: prepareProblem reads both the shuffled order and the product
// records, so seedAndFill and LoadProducts come before it. The answer controls are added once the
// buttons they connect to exist.
TestForm::TestForm(Shell& shell)
    : ChildForm(shell, QStringLiteral("Form7"), QStringLiteral("Test"), Frame::NoControlBox,
                Opening::Maximized)
{
    buildControls();

    // Matches button 0, which buildControls checks before the toggle handler is connected, so the
    // handler does not report that first choice.
    m_problemCountOption = 0;
    seedAndFill();
    // Slot 1 is prepared below but kept hidden. As the counter already stands at 1, the first
    // press of Next Example moves to slot 2.
    module().ProblemNumber = 1;
    m_picture->hide();
    module().catalogue.LoadProducts();
    prepareProblem(1);
    m_name->hide();

    addAnswerControls();
}

// Called after construction, when the summary either exists or never will for this form. The form
// and the summary then share the same progress object.
void TestForm::recordTo(std::shared_ptr<progress::StudentProgress> progress)
{
    m_progress = std::move(progress);
    if (m_summary)
        m_summary->setProgress(m_progress, module().installFolder());
}

void TestForm::buildControls()
{
    setBackground(this, lightYellow);
    setFont(sansFont(12, true));

    auto* title = new QLabel(QStringLiteral("Test Your Knowledge"), this);
    title->setObjectName(QStringLiteral("Label2"));
    title->setFont(sansFont(18, true));
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackground(title, lightYellow);
    setTextColour(title, darkGrey);
    placeTwips(title, 5160, 120, 4575, 855);

    // Frame3: the format, read at each "Next Example"; its buttons have no handler.
    QGroupBox* formatFrame =
        addFrame(this, QStringLiteral("Frame3"), QStringLiteral("Select Format"), formatColour,
                 2160, 2520, 5055, 975);
    auto* formatGroup = new QButtonGroup(formatFrame);
    m_showFormula = addOption(formatFrame, formatGroup, 0, QStringLiteral("Option3"),
                              QStringLiteral("Show Forumula"), 600, 360, 1575, 375);
    m_showName = addOption(formatFrame, formatGroup, 1, QStringLiteral("Option4"),
                           QStringLiteral("Show Name"), 3120, 360, 1215, 375);
    m_showFormula->setChecked(true);

    // Frame1: the control array Option1(0) to Option1(3), one handler for all four.
    QGroupBox* countFrame =
        addFrame(this, QStringLiteral("Frame1"), QStringLiteral("Select Number of Problems"),
                 countColour, 7560, 2520, 5175, 975);
    auto* countGroup = new QButtonGroup(countFrame);
    // One left edge for each entry of problemCounts; the loop below indexes both, so they have to
    // grow together.
    constexpr std::array<int, 4> countLefts{360, 1440, 2640, 3960};
    for (int i = 0; i < int(problemCounts.size()); ++i)
        addOption(countFrame, countGroup, i, QStringLiteral("Option1(%1)").arg(i),
                  QString::number(problemCounts[i]), countLefts[i], 480, 735, 255);
    countGroup->button(0)->setChecked(true);
    // A change of choice toggles two buttons, the old one off and the new one on; only the one
    // switched on carries the new index. The choice is merely stored here and is read at the next
    // press of Next Example.
    connect(countGroup, &QButtonGroup::idToggled, this, guarded([this](int index, bool checked) {
                if (checked)
                    m_problemCountOption = index;
            }));

    m_picture = new PictureBox(this);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    placeTwips(m_picture, 4800, 4920, 1850, 540);

    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("Label1"));
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackground(m_name, lightYellow);
    placeTwips(m_name, 8880, 4920, 5655, 495);

    m_showButton = addButton(this, QStringLiteral("Command2"), QStringLiteral("Show Compound"),
                             7080, 4800, 1455, 615);
    m_nextButton = addButton(this, QStringLiteral("Command3"), QStringLiteral("Next Example"), 5280,
                             6600, 1575, 615);
    QPushButton* resetButton =
        addButton(this, QStringLiteral("Command4"), QStringLiteral("Reset"), 7440, 6600, 1575, 615);
    connect(m_showButton, &QPushButton::clicked, this, guarded([this] { showCompound(); }));
    connect(m_nextButton, &QPushButton::clicked, this, guarded([this] { nextExample(); }));
    // The button is captured as well because the notice is announced from it.
    connect(resetButton, &QPushButton::clicked, this, guarded([this, resetButton] {
                reset();
                // Nothing on screen changes; a screen reader says what the press did.
                announce(resetButton, resetDone);
            }));

    addMenuCommand(QStringLiteral("xform11"), QStringLiteral("Help"),
                   [this] { shell().openChild(QStringLiteral("Form11")); });
    addMenuCommand(QStringLiteral("xForm7"), QStringLiteral("Exit"), [this] { closeForm(); });
}

// Seeding comes first, since FillProblemOrder draws from the generator but does not seed it.
void TestForm::seedAndFill()
{
    module().random->seedFromClock();
    FillProblemOrder(module().ProblemOrder, *module().random);
}

// Turns slot n of the shuffled order into a product record and loads both sides of that compound;
// which side is visible is left to the caller. If slot 3 holds 120, for example, product record
// 120 is loaded. The key is kept in m_problemKey so that marking does not depend on the order or
// the counter, which may both change while the problem is on screen.
void TestForm::prepareProblem(int n)
{
    const Catalogue& catalogue = module().catalogue;
    const int p = module().ProblemOrder[n];
    const QString& key = catalogue.ProductKey[p];
    m_picture->loadPicture(catalogue.StorePicturePath(QStringLiteral("F"), key));
    m_problemKey = key;
    m_picture->setShownText(catalogue.texts.compound(key));
    m_name->setText(catalogue.ProductName[p]);
}

// Moves to the next slot, shows one side of it and starts its marking state. A set's end is found
// here, as its last problem appears, and not when that problem is answered; m_lastOfSet carries
// the fact over to showCompound.
void TestForm::nextExample()
{
    Module1& state = module();
    // The counter is 0 only after the press that ended a set (or reached the last
    // problem): this press begins a new set.
    const bool newSet = state.ProblemNumber == 0;
    // Closes a set whose last problem was passed over without Show Compound; if it was already
    // finished, this does nothing. It has to come before beginProblem, which empties the list that
    // finish counts.
    if (newSet && m_summary)
        m_summary->finish();
    state.ProblemLimit = problemCounts[m_problemCountOption];
    ++state.ProblemNumber;
    prepareProblem(state.ProblemNumber);

    if (m_showFormula->isChecked()) {
        m_name->hide();
        m_picture->show();
        announce(m_nextButton, m_picture->shownText());
    } else if (m_showName->isChecked()) {
        m_picture->hide();
        m_name->show();
        announce(m_nextButton, m_name->text());
    }
    // Runs after the pieces are loaded, because it hands their texts to the summary, and before
    // the messages, so the problem can be answered once they are closed.
    beginProblem(newSet);

    // The problem stays on screen behind the message, so its answer can still be shown.
    m_lastOfSet = state.ProblemNumber == state.ProblemLimit || state.ProblemNumber == ProblemTotal;
    // Setting the counter to 0 makes the next press start a new set at slot 1. It also keeps the
    // test for ProblemTotal below from matching, so one press gives at most one message.
    if (state.ProblemNumber == state.ProblemLimit) {
        MessageBox::show(this, setEndMessage);
        state.ProblemNumber = 0;
    }
    if (state.ProblemNumber == ProblemTotal) {
        MessageBox::show(this, resetMessage);
        state.random->seedFromClock();
        state.ProblemNumber = 0;
    }
}

// markAnswer has to run before finish: the verdict on the last problem must be in the summary's
// list when that list is counted. On other problems the summary part is empty.
void TestForm::showCompound()
{
    m_picture->show();
    m_name->show();
    // One notice for everything the press shows: the verdict and the score first, as
    // the answer to what the student asked, then the compound.
    const QString verdict = markAnswer();
    const QString summary = m_lastOfSet && m_summary ? m_summary->finish() : QString();
    announce(m_showButton,
             spokenTogether({verdict, summary, m_picture->shownText(), m_name->text()}));
}

// Only the order changes. The counter stays, so after slot 4 the next press shows slot 5 of the
// new order, and the problem on screen can still be marked by its kept key.
void TestForm::reset()
{
    seedAndFill();
}

// Leaves the window without answer box, score, verdict and summary when the marker is not
// available. m_marker is filled only past that check, which makes it the sign for the other
// methods that these controls exist.
void TestForm::addAnswerControls()
{
    marking::Marker marker = marking::Marker::fromInstallFolder(module().installFolder());
    if (!marker.available())
        return;
    m_marker.emplace(std::move(marker));

    // Below "Next Example" and "Reset": the box from the left edge of the one to the
    // right edge of the other, its label before it, the score after it, the verdict
    // below them as wide as the name shown above.
    m_answerBox = addAnswerBox(this, QStringLiteral("txtAnswer"), QStringLiteral("Your answer:"),
                               int(marking::Marker::MaxAnswerLength), sansFont(12), sansFont(12),
                               QRect(3240, 7560, 1920, 375), QRect(5280, 7560, 3735, 375));
    m_score = addWrappedLabel(this, QStringLiteral("lblScore"), sansFont(12),
                              QRect(9240, 7560, 5295, 375));
    m_score->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_verdict = addWrappedLabel(this, QStringLiteral("lblVerdict"), sansFont(12),
                                QRect(5280, 8040, 9255, 1215));
    auto* how = new QPushButton(QStringLiteral("How?"), this);
    how->setObjectName(QStringLiteral("cmdHow"));
    how->setFont(sansFont(12));
    placeTwips(how, 3240, 8040, 1920, 375);
    m_verdictView = new VerdictView(m_verdict, how);
    // Enter in the box is "Show Compound"; an edit takes the verdict away; letters typed
    // on "Next Example" or "Show Compound" go into the box.
    connect(m_answerBox, &QLineEdit::returnPressed, m_showButton, &QAbstractButton::click);
    connect(m_answerBox, &QLineEdit::textEdited, m_verdictView, &VerdictView::clear);
    forwardTyping({m_nextButton, m_showButton}, m_answerBox);
    showScore();
    // The form is the parent and so deletes the summary. The callback opens the practice window
    // after the summary has handed over its cards.
    m_summary = new SetSummary(this, sansFont(12),
                               [this] { shell().openChild(QStringLiteral("frmPractice")); });
}

// Fixes what is asked for as long as the problem is on screen: with the formula showing, the name
// is wanted, and the other way round. Choosing another format later does not change m_asked until
// the next problem.
void TestForm::beginProblem(bool newSet)
{
    if (m_showFormula->isChecked())
        m_asked = marking::AnswerKind::Name;
    else
        m_asked = marking::AnswerKind::Formula;
    m_answerShown = false;
    m_problemShown = true;
    if (!m_marker)
        return;
    m_answerBox->clear();
    m_verdictView->clear();
    // The score returns to 0 of 0 here, at the first problem of the next set, so the last set's
    // score stays readable until then.
    if (newSet) {
        m_right = 0;
        m_answered = 0;
        showScore();
        m_summary->beginSet();
    }
    m_summary->problemShown(m_problemKey, m_asked,
                            m_showFormula->isChecked() ? m_picture->shownText() : m_name->text());
}

// Marks the typed answer and gives back what is to be spoken, or nothing if there was nothing to
// mark. Only the first Show Compound of a problem can count. A wrong answer typed first counts; a
// corrected one after it gets its verdict with a note, but score and summary stay as they are.
QString TestForm::markAnswer()
{
    const bool counts = !m_answerShown;
    // Set before the early returns, so a press with an empty box also uses up the problem: the
    // compound is then visible, and a later answer no longer counts.
    m_answerShown = true;
    if (!m_marker || !m_problemShown)
        return {};
    const QString typed = typedAnswer(m_answerBox);
    if (typed.isEmpty())
        return {};
    // Marking works on the two ions of the compound. Without them there is no verdict, and the
    // score does not move.
    const std::optional<std::pair<QString, QString>> ions = m_marker->ionsOfCompound(m_problemKey);
    if (!ions)
        return {};

    const marking::Verdict verdict = m_marker->mark(ions->first, ions->second, m_asked, typed);
    // Repeated answers are passed on too, with counts false to tell them apart.
    if (m_progress)
        m_progress->recordAnswer(module().installFolder(), objectName(), m_problemKey, m_asked,
                                 typed, verdict, counts);
    const bool right = verdict.outcome == marking::Verdict::Outcome::Right;
    QString text = verdict.text;
    if (counts) {
        // The summary and the score take the same counted answers, so they agree on how many were
        // right.
        m_summary->answered(verdict);
        ++m_answered;
        m_right += right ? 1 : 0;
        showScore();
    } else {
        text += QLatin1Char(' ') + notCountedNote;
    }
    // The view gets the worked steps along with the verdict, for the same two ions and the same
    // question. The score is read from its label after showScore has brought it up to date.
    const QString said = m_verdictView->show(
        {{QString(), text, right, m_marker->workedSteps(ions->first, ions->second, m_asked)}});
    return spokenTogether({said, m_score->text()});
}

void TestForm::showScore()
{
    m_score->setText(scoreText(m_right, m_answered));
}

} // namespace ionora
