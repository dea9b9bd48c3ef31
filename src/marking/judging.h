#pragma once

#include "ionfacts.h"
#include "marker.h"
#include "rules.h"
#include "wordfacts.h"

#include <QStringView>
#include <optional>

namespace ionora::marking {

// How a formula is read: only as chemistry writes it, or also with its letters in
// another case ("mgcl2"), which is then the mistake named.
enum class FormulaReading { Strict, AnyCase };

// What the judges know: the ions, the other words, and what this set accepts.
struct MarkingFacts {
    const IonFacts& ions;
    const WordFacts& words;
    const Acceptance& acceptance;
};

// The verdict on a typed formula, or nothing when the text is not a formula at all.
std::optional<Verdict> judgeFormula(const MarkingFacts& facts, const CompoundFact& compound,
                                    QStringView typed, FormulaReading reading);

// The verdict on a typed name, or nothing when no word of it names an ion.
std::optional<Verdict> judgeName(const MarkingFacts& facts, const CompoundFact& compound,
                                 QStringView typed);

// The oxidation number of an oxoanion's one element besides oxygen and hydrogen (+6 for
// sulfur in sulfate), or 0 for an ion that has none; and that element's symbol.
int oxidationNumber(const IonFact& ion);
QString centralAtom(const IonFact& ion);

// What was typed with the look-alikes an input method types made plain (full-width
// letters and brackets, the Roman numeral characters), superscript and subscript digits
// kept, blanks at the ends and a final full stop, question or exclamation mark taken off.
QString foldedAnswer(QStringView typed);

// Words a teacher says: "two" for 2, "12" for 12.
QString countWord(int count);
// The sentence with its first letter a capital.
QString sentence(const QString& text);
// "+6", "−6": a charge or a sum of charges as a teacher writes it.
QString signedTotal(int total);

} // namespace ionora::marking
