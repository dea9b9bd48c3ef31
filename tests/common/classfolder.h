#pragma once

#include "progress/records.h"
#include "progress/resultsfile.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ionora::test {

// A year's worth of made-up answers for the class report's tests and benchmark: times
// one to a few minutes apart from a fixed start, every outcome and way of asking, and
// the wrong ones breaking rules drawn from rules. The same seed gives the same list.
QList<progress::AnswerRecord> sampleAnswers(int count, quint32 seed, const QStringList& rules);
QList<progress::SetRecord> sampleSets(int count, quint32 seed);

// One answer to a formula on the first of October 2026 at 9:<minute>, the compound
// "K<minute>", typed "typed <minute>": made to be told apart in a table or a page.
progress::AnswerRecord answerAt(int minute, progress::Outcome outcome, const QString& rule = {});

// Writes a student's results file into folder under fileName; the path written.
QString writeResults(const QString& folder, const QString& fileName,
                     const progress::Account& account, const QList<progress::AnswerRecord>& answers,
                     const QList<progress::SetRecord>& sets = {});

} // namespace ionora::test
