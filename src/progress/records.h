#pragma once

#include <QDateTime>
#include <QString>

namespace ionora::progress {

// What a student was asked for a compound. The test window takes either before it has
// shown a problem; everywhere else one of the two is asked.
enum class Asked { Formula, Name, Either };

// A marked answer's outcome, as the marker gave it.
enum class Outcome { Right, Wrong, NotAnAnswer };

// One typed answer that was marked. These are what the progress store keeps, what a
// results file carries and what the class report counts: nothing else of the student.
struct AnswerRecord {
    QDateTime when;      // UTC
    QString window;      // "Form3", "Form2", "Form4", "frmPractice"
    QString compoundKey; // the catalogue's compound key
    Asked asked = Asked::Either;
    QString typed; // what was typed, at most the marker's 200 characters
    Outcome outcome = Outcome::NotAnAnswer;
    QString rule;         // the verdict's rule identifier; empty for a plain "Right"
    bool counted = false; // whether it counted for a test set's score
    QString set;          // the teacher set it was practised in; empty for none
};

// One finished test set.
struct SetRecord {
    QDateTime when; // UTC
    int size = 0;   // the problems it showed: 5, 10, 15 or 20 (the test window's
                    // first set shows one fewer, its problem 1 never being shown)
    int score = 0;  // problems right
};

} // namespace ionora::progress
