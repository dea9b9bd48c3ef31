#pragma once

#include "marking/marker.h"

#include <QList>
#include <QString>

namespace ionora::test {

// One typed answer for a compound of the catalogue, and what a teacher says to it.
struct MarkingCase {
    QString row;    // "1456 brackets dropped"
    QString cation; // codes
    QString anion;
    marking::AnswerKind kind = marking::AnswerKind::Formula;
    QString typed;
    marking::Verdict::Outcome outcome = marking::Verdict::Outcome::Right;
    QString says;   // words the verdict holds: the rule (or the note) it names
    QString answer; // the correct answer it ends with, for a wrong one
};

// Every compound of an install folder's catalogue.tsv, each with its own formula and
// name written every correct way, and each mistake a student makes with it, made
// from its ions (read from ions.tsv here, not through the marker).
QList<MarkingCase> catalogueCases(const QString& installFolder);

} // namespace ionora::test
