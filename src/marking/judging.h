#pragma once

#include "ionfacts.h"
#include "marker.h"

#include <QStringView>
#include <optional>

namespace ionora::marking {

// How a formula is read: only as chemistry writes it, or also with its letters in
// another case ("mgcl2"), which is then the mistake named.
enum class FormulaReading { Strict, AnyCase };

// The verdict on a typed formula, or nothing when the text is not a formula at all.
std::optional<Verdict> judgeFormula(const IonFacts& facts, const CompoundFact& compound,
                                    QStringView typed, FormulaReading reading);

// The verdict on a typed name, or nothing when no word of it names an ion.
std::optional<Verdict> judgeName(const IonFacts& facts, const CompoundFact& compound,
                                 QStringView typed);

// Words a teacher says: "two" for 2, "12" for 12.
QString countWord(int count);
// The sentence with its first letter a capital.
QString sentence(const QString& text);
Verdict right(const QString& text);
Verdict wrong(const QString& rule, const QString& answer);

} // namespace ionora::marking
