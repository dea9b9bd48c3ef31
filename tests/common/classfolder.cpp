/*
 * Builds repeatable progress data for tests and writes it out as a results file. The sample lists
 * draw from a generator seeded by the caller and step forward from one fixed start, so neither the
 * clock nor chance between runs affects them. Their output can go straight to writeResults, which
 * has the progress code turn it into bytes.
 */
#include "classfolder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTimeZone>
#include <array>

namespace ionora::test {

namespace {

const QDateTime firstDay(QDate(2026, 9, 1), QTime(8, 0), Qt::UTC);

} // namespace

QList<progress::AnswerRecord> sampleAnswers(int count, quint32 seed, const QStringList& rules)
{
    using progress::Asked;
    using progress::Outcome;
    static const QStringList keys = {QStringLiteral("AB"), QStringLiteral("CD"),
                                     QStringLiteral("EF"), QStringLiteral("GH")};
    static const QStringList windows = {QStringLiteral("Form3"), QStringLiteral("Form2"),
                                        QStringLiteral("Form7"), QStringLiteral("frmPractice")};
    QRandomGenerator random(seed);
    QList<progress::AnswerRecord> answers;
    answers.reserve(count);
    QDateTime when = firstDay;
    for (int i = 0; i < count; ++i) {
        // Adds 60 to 659 seconds, so times strictly increase.
        when = when.addSecs(60 + random.bounded(600));
        progress::AnswerRecord answer;
        answer.when = when;
        answer.window = windows[random.bounded(int(windows.size()))];
        answer.compoundKey = keys[random.bounded(int(keys.size()))];
        answer.asked = std::array{Asked::Formula, Asked::Name, Asked::Either}[random.bounded(3)];
        // Right stands twice among four equally likely entries, so about half the answers are
        // right.
        answer.outcome = std::array{Outcome::Right, Outcome::Right, Outcome::Wrong,
                                    Outcome::NotAnAnswer}[random.bounded(4)];
        answer.typed = answer.asked == Asked::Name ? QStringLiteral("iron(III) sulfate")
                                                   : QStringLiteral("Fe₂(SO₄)₃");
        // The draw happens only when a rule is needed, so passing an empty list also shifts every
        // later random value for the same seed.
        if (answer.outcome != Outcome::Right && !rules.isEmpty())
            answer.rule = rules[random.bounded(int(rules.size()))];
        answer.counted = answer.window == QLatin1String("Form7");
        answers.append(answer);
    }
    return answers;
}

progress::AnswerRecord answerAt(int minute, progress::Outcome outcome, const QString& rule)
{
    progress::AnswerRecord record;
    // The minute must be 0 to 59, as QTime has no minute 60.
    record.when = QDateTime(QDate(2026, 10, 1), QTime(9, minute), Qt::UTC);
    record.window = QStringLiteral("Form3");
    record.compoundKey = QStringLiteral("K%1").arg(minute);
    record.asked = progress::Asked::Formula;
    record.typed = QStringLiteral("typed %1").arg(minute);
    record.outcome = outcome;
    record.rule = rule;
    return record;
}

QList<progress::SetRecord> sampleSets(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    QList<progress::SetRecord> sets;
    QDateTime when = firstDay;
    for (int i = 0; i < count; ++i) {
        when = when.addDays(1);
        // Sizes are 5, 10, 15 or 20; the bound size + 1 below lets a score run from 0 to full
        // marks.
        const int size = 5 * (1 + random.bounded(4));
        sets.append({when, size, random.bounded(size + 1)});
    }
    return sets;
}

QString writeResults(const QString& folder, const QString& fileName,
                     const progress::Account& account, const QList<progress::AnswerRecord>& answers,
                     const QList<progress::SetRecord>& sets)
{
    const QString path = QDir(folder).filePath(fileName);
    QFile file(path);
    // A failure ends the test program, so a returned path was opened and written; the file closes
    // on return.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(progress::resultsFileBytes(account, answers, sets, firstDay.addYears(1))) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace ionora::test
