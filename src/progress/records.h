#pragma once

#include <QDateTime>
#include <QLatin1StringView>
#include <QString>
#include <array>
#include <utility>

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

// The words a record's choices are kept by, in the store and in results files alike.
inline constexpr std::array<std::pair<QLatin1StringView, Asked>, 3> askedNames = {{
    {QLatin1StringView("formula"), Asked::Formula},
    {QLatin1StringView("name"), Asked::Name},
    {QLatin1StringView("either"), Asked::Either},
}};
inline constexpr std::array<std::pair<QLatin1StringView, Outcome>, 3> outcomeNames = {{
    {QLatin1StringView("right"), Outcome::Right},
    {QLatin1StringView("wrong"), Outcome::Wrong},
    {QLatin1StringView("not-an-answer"), Outcome::NotAnAnswer},
}};

// The word a choice is kept by; the last of the list for a value it lacks.
template <typename Choice, size_t N>
QString nameOf(const std::array<std::pair<QLatin1StringView, Choice>, N>& names, Choice value)
{
    for (const auto& [name, choice] : names) {
        if (choice == value)
            return name;
    }
    return names.back().first;
}

} // namespace ionora::progress
