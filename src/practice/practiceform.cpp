/*
 * Runs practice one card at a time. startSession builds a session from the compounds, the stored
 * cards and the past wrong answers, then goes straight on to nextProblem, which picks m_card and
 * resets the controls. check marks the typed answer against that card, records it and tells the
 * session how the first try went. Choosing a set and choosing cards in another window both lead
 * back through startSession. The constructor sets up the marker before the first session, because
 * check relies on it.
 */
#include "practiceform.h"

#include "marking/ionfacts.h"
#include "platform/announcement.h"
#include "platform/answerbox.h"
#include "platform/errorguard.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/messagebox.h"
#include "platform/picturebox.h"
#include "platform/verdictview.h"
#include "progress/compoundtable.h"
#include "progress/programsettings.h"
#include "progress/setlist.h"
#include "progress/studentprogress.h"
#include "progress/teacherset.h"
#include "shell/module1.h"
#include "shell/shell.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

namespace ionora {

namespace {

const QColor lightYellow(255, 255, 192);

// Falls back to the key itself when the catalogue has no name for it, so the problem still has
// something to show.
QString nameOf(const Catalogue& catalogue, const QString& key)
{
    return catalogue.FindProductName(key).value_or(key);
}

} // namespace

const QString PracticeForm::notRecordedText =
    QStringLiteral("Progress is not recorded on this computer: practice starts afresh each time.");
const QString PracticeForm::cannotMarkText = QStringLiteral(
    "Practice needs the ion list that marks answers, and this installation has none.");

QString PracticeForm::problemText(progress::Asked asked, const QString& formula,
                                  const QString& name)
{
    return asked == progress::Asked::Name ? QStringLiteral("Write the name of %1").arg(formula)
                                          : QStringLiteral("Write the formula of %1").arg(name);
}

QString PracticeForm::dueText(int due)
{
    return QStringLiteral("%1 to review today").arg(due);
}

PracticeForm::PracticeForm(Shell& shell, std::shared_ptr<progress::StudentProgress> progress)
    : ChildForm(shell, QStringLiteral("frmPractice"), QStringLiteral("Practice"),
                Frame::NoControlBox, Opening::Maximized)
    , m_progress(std::move(progress))
{
    // The controls come first: the steps below write to the problem label and may disable the
    // answer box and buttons.
    buildControls();
    marking::Marker marker = marking::Marker::fromInstallFolder(module().installFolder());
    // With nothing to mark by, the constructor ends here: the label gives the reason, answering is
    // disabled and no session is started.
    if (!marker.available()) {
        m_problem->setText(cannotMarkText);
        for (QWidget* control : {static_cast<QWidget*>(m_answer), static_cast<QWidget*>(m_check),
                                 static_cast<QWidget*>(m_next)})
            control->setEnabled(false);
        return;
    }
    m_marker.emplace(std::move(marker));
    // startSession walks the catalogue's ProductKey up to ProductCount, so the products are loaded
    // before it runs.
    module().catalogue.LoadProducts();
    startSession();
    // The first problem is told once the window is on screen.
    QTimer::singleShot(0, this, [this] { announce(m_next, m_problem->text()); });
    // Cards chosen in another window while this one is open: practice takes them up
    // at once and comes to the front.
    connect(m_progress.get(), &progress::StudentProgress::practiseChosen, this, guarded([this] {
                // The new session replaces the running one and collects the chosen cards through
                // takeChosen, so the problem on screen gives way to a new one.
                startSession();
                if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
                    sub->mdiArea()->setActiveSubWindow(sub);
            }));
}

void PracticeForm::buildControls()
{
    setBackground(this, lightYellow);
    setFont(sansFont(12));

    m_problem = addWrappedLabel(this, QStringLiteral("lblProblem"), sansFont(14, true),
                                QRect(600, 480, 12000, 495));
    // Places are in twips, 1440 to the inch. The picture stays hidden until nextProblem asks for a
    // name; beside a question for the formula it would give the answer away.
    m_picture = new PictureBox(this);
    m_picture->setObjectName(QStringLiteral("picProblem"));
    placeTwips(m_picture, 600, 1080, 1850, 540);
    m_picture->hide();

    m_answer = addAnswerBox(this, QStringLiteral("txtAnswer"), QStringLiteral("Your answer:"),
                            int(marking::Marker::MaxAnswerLength), sansFont(12), sansFont(12),
                            QRect(600, 1920, 1800, 375), QRect(2400, 1920, 4800, 375));
    // The three buttons share a row and differ only in their left edge: they start 1680 twips
    // apart and are 1455 wide, which leaves gaps of 225.
    const auto addButton = [this](const QString& name, const QString& caption, int left) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setFont(sansFont(8.25));
        placeTwips(button, left, 1860, 1455, 495);
        return button;
    };
    m_check = addButton(QStringLiteral("cmdCheck"), QStringLiteral("Check"), 7440);
    m_next = addButton(QStringLiteral("cmdNext"), QStringLiteral("Next"), 9120);
    auto* how = addButton(QStringLiteral("cmdHow"), QStringLiteral("How?"), 10800);
    m_due =
        addWrappedLabel(this, QStringLiteral("lblDue"), sansFont(12), QRect(600, 2520, 12000, 735));
    // Last on the window, so that the worked steps have room to grow downwards.
    m_verdict = addWrappedLabel(this, QStringLiteral("lblVerdict"), sansFont(12),
                                QRect(600, 3960, 12000, 1215));
    m_verdictView = new VerdictView(m_verdict, how);

    // The sets a teacher put in the class folder, after "All compounds".
    m_table = std::make_unique<progress::CompoundTable>(
        progress::CompoundTable::fromCatalogue(module().catalogue));
    m_setChoices = new progress::SetChoiceModel(*m_table, this);
    m_setChoices->refresh(
        progress::ProgramSettings::fromInstallFolder(module().installFolder()).classFolder);
    m_sets = new QComboBox(this);
    m_sets->setObjectName(QStringLiteral("cboSet"));
    m_sets->setFont(sansFont(10));
    m_sets->setModel(m_setChoices);
    placeTwips(m_sets, 2400, 3360, 4800, 375);
    auto* setsLabel = new QLabel(QStringLiteral("Problems from:"), this);
    setsLabel->setFont(sansFont(12));
    setsLabel->setBuddy(m_sets);
    placeTwips(setsLabel, 600, 3360, 1800, 375);
    // activated comes from the user's choice and not from changes made in code. It also comes when
    // the same row is picked again, which starts a fresh session.
    connect(m_sets, &QComboBox::activated, this, guarded([this](int row) { chooseSet(row); }));

    // Enter goes through the button's own click, which does nothing while the button is disabled.
    connect(m_answer, &QLineEdit::returnPressed, m_check, &QAbstractButton::click);
    // textEdited reports the student's typing only, so a verdict disappears as soon as the answer
    // is changed; clear() in nextProblem does not set this off.
    connect(m_answer, &QLineEdit::textEdited, m_verdictView, &VerdictView::clear);
    connect(m_check, &QPushButton::clicked, this, guarded([this] { check(); }));
    connect(m_next, &QPushButton::clicked, this, guarded([this] { nextProblem(); }));

    addMenuCommand(QStringLiteral("xPracticeHelp"), QStringLiteral("Help"), [this] {
        MessageBox::show(
            this, QStringLiteral("Type the answer and press Enter (or Check). Next asks another "
                                 "problem. A problem answered wrong comes back a few problems "
                                 "later and again on the next days; one answered right comes back "
                                 "later and later. Problems due for review come first."));
    });
    addMenuCommand(QStringLiteral("xPracticeExit"), QStringLiteral("Exit"),
                   [this] { closeForm(); });
}

void PracticeForm::startSession()
{
    const QString& folder = module().installFolder();
    progress::ProgressStore& store = m_progress->store(folder);
    QHash<QString, int> wrong;
    const QHash<QString, progress::CompoundTally> tallies = store.compoundTallies();
    // Wrong answers are what is left after the right ones: 5 answers with 3 right count as 2
    // wrong.
    for (auto it = tallies.constBegin(); it != tallies.constEnd(); ++it)
        wrong.insert(it.key(), it->answers - it->right);

    const Catalogue& catalogue = module().catalogue;
    QStringList keys;
    // A teacher's set limits the keys to its own compounds; without one the whole catalogue is
    // used.
    if (m_set) {
        for (const progress::Compound* compound : progress::setCompounds(*m_set, *m_table))
            keys << compound->key;
    } else {
        // The catalogue's products start at index 1 and end before ProductCount: a count of 4
        // gives products 1, 2 and 3.
        for (int p = 1; p < catalogue.ProductCount; ++p)
            keys << catalogue.ProductKey[size_t(p)];
    }
    const marking::IonFacts facts = marking::IonFacts::read(folder);
    // The session works with the local date, so a new day of reviews begins at the student's
    // midnight rather than at UTC's.
    m_session = std::make_unique<progress::PracticeSession>(
        progress::candidatesOf(keys, facts, wrong), store.cards(),
        m_progress->now().toLocalTime().date(), m_progress->takeChosen());
    nextProblem();
}

void PracticeForm::nextProblem()
{
    // The date is read again for each problem, so a window left open past midnight goes by the new
    // day.
    m_session->setToday(m_progress->now().toLocalTime().date());
    m_card = m_session->next();
    m_answered = false;
    m_answer->clear();
    m_verdictView->clear();
    // With no card m_card stays empty, and check then returns without marking anything.
    if (!m_card) {
        m_problem->setText(QStringLiteral("There is nothing to practise."));
        m_picture->hide();
        return;
    }
    const Catalogue& catalogue = module().catalogue;
    // The formula serves twice: in the question when the name is asked, and as the picture's text.
    const QString formula = catalogue.texts.compound(m_card->compound);
    // The compound and what is asked of it go with the problem, as a row's code does.
    m_problem->setProperty("key", m_card->compound);
    m_problem->setProperty("asked", m_card->asked == progress::Asked::Name ? "name" : "formula");
    m_problem->setText(problemText(m_card->asked, formula, nameOf(catalogue, m_card->compound)));
    if (m_card->asked == progress::Asked::Name) {
        m_picture->loadPicture(catalogue.StorePicturePath(QStringLiteral("F"), m_card->compound));
        m_picture->setShownText(formula);
        m_picture->show();
    } else {
        m_picture->hide();
    }
    showDue();
    m_answer->setFocus();
    // At the window's opening a screen reader reads the window itself.
    if (isVisible())
        announce(m_next, m_problem->text());
}

void PracticeForm::check()
{
    const QString typed = typedAnswer(m_answer);
    // An empty answer is neither marked nor recorded, so pressing Enter too early does not use up
    // the first try.
    if (!m_card || typed.isEmpty())
        return;
    // Marking needs the compound's two ions; when they cannot be found the answer is left unmarked
    // and unrecorded.
    const auto ions = m_marker->ionsOfCompound(m_card->compound);
    if (!ions)
        return;
    const marking::AnswerKind kind = m_card->asked == progress::Asked::Name
                                         ? marking::AnswerKind::Name
                                         : marking::AnswerKind::Formula;
    // A teacher's set brings its own rules for what is accepted; practice over all compounds uses
    // the defaults.
    const marking::Verdict verdict = m_marker->mark(ions->first, ions->second, kind, typed,
                                                    m_set ? m_set->acceptance
                                                          : marking::Acceptance{});
    // Read before the flag is set. Each marked answer is recorded, but only the first reaches the
    // session: a wrong answer that is then corrected gives two records, and the card moves as
    // answered wrong.
    const bool first = !m_answered;
    m_answered = true;
    m_progress->recordAnswer(module().installFolder(), objectName(), m_card->compound, kind, typed,
                             verdict, first, m_setName);
    if (first)
        m_session->answered(*m_card, verdict.outcome == marking::Verdict::Outcome::Right);
    const QString said =
        m_verdictView->show({{QString(), verdict.text,
                              verdict.outcome == marking::Verdict::Outcome::Right,
                              m_marker->workedSteps(ions->first, ions->second, kind)}});
    // The count is refreshed after the session has taken the answer, because the announcement
    // below reads it from the label.
    showDue();
    announce(m_check, spokenTogether({said, m_due->text()}));
}

void PracticeForm::showDue()
{
    QString text = dueText(m_session->dueCount());
    // When nothing is recorded, a second line under the count says so.
    if (!m_progress->store(module().installFolder()).recording())
        text += QLatin1Char('\n') + notRecordedText;
    m_due->setText(text);
}

void PracticeForm::chooseSet(int row)
{
    // No set at this row means all compounds. The set is copied, so the form keeps its own even if
    // the model's list changes.
    const progress::TeacherSet* set = m_setChoices->set(row);
    m_set = set ? std::make_unique<progress::TeacherSet>(*set) : nullptr;
    // The name is stored with later answers by check, so it has to change together with the set.
    m_setName = m_setChoices->recordName(row);
    startSession();
}

} // namespace ionora
