/*
 * Collects the problems of a test set as they are shown and turns them into a total, a record and
 * cards for practice. beginSet empties the list, problemShown appends an entry, answered fills in
 * the last entry, and finish counts them all. The list outlives finish, because the practise
 * button reads it only when pressed.
 */
#include "setsummary.h"

#include "platform/answerbox.h"
#include "platform/errorguard.h"
#include "platform/geometry.h"
#include "progress/studentprogress.h"

#include <QLabel>
#include <QPushButton>

namespace ionora {

QString SetSummary::totalText(int right, int problems)
{
    return QStringLiteral("This set: %1 right of %2").arg(right).arg(problems);
}

SetSummary::SetSummary(QWidget* form, const QFont& font, std::function<void()> practise)
    : QObject(form)
    , m_openPractice(std::move(practise))
{
    // Below the verdict, as wide; the button to its left, under the answer's label.
    m_summary =
        addWrappedLabel(form, QStringLiteral("lblSummary"), font, QRect(5280, 9360, 9255, 2400));
    m_practise = new QPushButton(QStringLiteral("Practise these"), form);
    m_practise->setObjectName(QStringLiteral("cmdPractiseSet"));
    m_practise->setFont(font);
    placeTwips(m_practise, 3240, 9360, 1920, 495);
    m_summary->hide();
    m_practise->hide();
    connect(m_practise, &QPushButton::clicked, this, guarded([this] {
                QList<progress::Card> cards;
                for (const Problem& problem : std::as_const(m_problems)) {
                    // A problem left unanswered also has right false, so it goes to practice too.
                    if (!problem.right)
                        cards.append({problem.key, progress::askedOf(problem.asked)});
                }
                // The cards are handed over before practice opens.
                if (m_progress)
                    m_progress->practise(cards);
                m_openPractice();
            }));
}

void SetSummary::setProgress(std::shared_ptr<progress::StudentProgress> progress,
                             const QString& installFolder)
{
    m_progress = std::move(progress);
    m_installFolder = installFolder;
}

void SetSummary::beginSet()
{
    m_problems.clear();
    m_finished = false;
    m_summary->hide();
    m_practise->hide();
}

void SetSummary::problemShown(const QString& key, marking::AnswerKind asked, const QString& shown)
{
    m_problems.append({key, asked, shown, false, false, {}});
}

// Writes to the last entry, so it must follow the problemShown of the same problem.
void SetSummary::answered(const marking::Verdict& verdict)
{
    if (m_problems.isEmpty())
        return;
    Problem& problem = m_problems.last();
    problem.answered = true;
    problem.right = verdict.outcome == marking::Verdict::Outcome::Right;
    problem.verdict = verdict.text;
}

QString SetSummary::finish()
{
    // A second call for the same set stops here, so the set is recorded at most once.
    if (m_finished || m_problems.isEmpty())
        return {};
    m_finished = true;
    int right = 0;
    bool typed = false;
    QStringList lines;
    for (const Problem& problem : std::as_const(m_problems)) {
        typed = typed || problem.answered;
        if (problem.right)
            ++right;
        else
            lines << problem.shown + QStringLiteral(": ") +
                         (problem.answered ? problem.verdict : QStringLiteral("not answered."));
    }
    // Nothing typed in the whole set: the window stays as it always was.
    if (!typed)
        return {};
    // With three problems, one right, one wrong and one untouched, the total is "This set: 1 right
    // of 3" and two lines follow it.
    const QString total = totalText(right, int(m_problems.size()));
    if (m_progress)
        m_progress->recordSet(m_installFolder, int(m_problems.size()), right);
    m_summary->setText((QStringList{total} + lines).join(QLatin1Char('\n')));
    m_summary->show();
    // With every problem right there is nothing to practise, and the button stays away.
    m_practise->setVisible(!lines.isEmpty());
    return total + QLatin1Char('.');
}

} // namespace ionora
