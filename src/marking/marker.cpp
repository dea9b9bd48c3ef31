/*
 * Marks a typed answer for one compound. Marker::mark() refuses text that is too long, then needs
 * the facts read by fromInstallFolder(), looks up the compound and folds the typed text to a plain
 * form. It then asks judgeFormula() and judgeName() in an order set by the answer kind. A judge
 * that returns nothing passes the text on, and when none gives a verdict a closing rule says so.
 */
#include "marker.h"

#include "ionfacts.h"
#include "judging.h"
#include "wordfacts.h"

namespace ionora::marking {

namespace {

const char* const numberWords[] = {"none",  "one",   "two",  "three", "four",   "five",  "six",
                                   "seven", "eight", "nine", "ten",   "eleven", "twelve"};

// Characters only a charge is written with: they are left for the formula's judge.
bool keptAsTyped(char32_t c)
{
    // Compatibility folding would flatten these into ordinary digits and signs, so that SO₄²⁻
    // would lose the line between its 4 and its 2. The range holds superscripts and subscripts; ¹,
    // ² and ³ have code points outside it.
    return (c >= 0x2070 && c <= 0x209F) || c == 0x00B9 || c == 0x00B2 || c == 0x00B3;
}

} // namespace

QString countWord(int count)
{
    return count >= 0 && count < int(std::size(numberWords))
               ? QString::fromLatin1(numberWords[count])
               : QString::number(count);
}

QString sentence(const QString& text)
{
    return text.isEmpty() ? text : text.front().toUpper() + text.sliced(1);
}

QString signedTotal(int total)
{
    // The sign is written on its own, as U+2212 and not a hyphen, so the number is taken without
    // it: -2 gives the sign, then 2.
    return (total > 0 ? QStringLiteral("+") : QString(QChar(0x2212))) +
           QString::number(std::abs(total));
}

QString foldedAnswer(QStringView typed)
{
    QString folded;
    folded.reserve(typed.size());
    for (const char32_t c : typed.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        // Full-width forms (（ ）, Ａ), the Roman numeral characters (Ⅲ, ⅳ): one of their
        // compatibility forms is what was meant.
        folded += keptAsTyped(c) || c < 0x80 ? one : one.normalized(QString::NormalizationForm_KC);
    }
    folded = folded.trimmed();
    // Trimmed again after each mark, since a blank can stand before the next: "iron(II) chloride
    // ?!" loses both marks and the blank. Marks alone leave an empty text, which mark() reports as
    // NothingTyped.
    while (!folded.isEmpty() &&
           (folded.back() == QLatin1Char('.') || folded.back() == QLatin1Char('?') ||
            folded.back() == QLatin1Char('!')))
        folded = folded.chopped(1).trimmed();
    return folded;
}

Marker Marker::fromInstallFolder(const QString& installFolder)
{
    Marker marker;
    auto facts = std::make_shared<IonFacts>(IonFacts::read(installFolder));
    // Both pointers are set or neither is, so mark() tests m_facts alone before it dereferences
    // m_words.
    if (!facts->empty()) {
        marker.m_facts = std::move(facts);
        marker.m_words = std::make_shared<WordFacts>(WordFacts::read(installFolder));
    }
    return marker;
}

bool Marker::available() const
{
    return m_facts != nullptr;
}

std::optional<std::pair<QString, QString>> Marker::ionsOfCompound(const QString& key) const
{
    if (!m_facts)
        return std::nullopt;
    return m_facts->ionsOfKey(key);
}

Verdict Marker::mark(const QString& cationCode, const QString& anionCode, AnswerKind kind,
                     QStringView typed, const Acceptance& acceptance) const
{
    if (typed.size() > MaxAnswerLength)
        return verdictOf(Rule::TooLong, {QString::number(MaxAnswerLength)});
    if (!m_facts)
        return verdictOf(Rule::CannotMark);
    const std::optional<CompoundFact> compound = m_facts->compound(cationCode, anionCode);
    if (!compound)
        return verdictOf(Rule::CompoundUnknown);
    const QString folded = foldedAnswer(typed);
    if (folded.isEmpty())
        return verdictOf(Rule::NothingTyped);

    const MarkingFacts facts{*m_facts, *m_words, acceptance};
    switch (kind) {
    case AnswerKind::Formula:
        if (std::optional<Verdict> verdict =
                judgeFormula(facts, *compound, folded, FormulaReading::AnyCase))
            return *verdict;
        return verdictOf(Rule::NotAFormula);
    case AnswerKind::Name:
        if (std::optional<Verdict> verdict = judgeName(facts, *compound, folded))
            return *verdict;
        return verdictOf(Rule::NotAName);
    case AnswerKind::Either:
        break;
    }
    // A formula as chemistry writes it first; then a name; last a formula in another
    // letter case, which could otherwise take a name's letters for symbols.
    if (std::optional<Verdict> verdict =
            judgeFormula(facts, *compound, folded, FormulaReading::Strict))
        return *verdict;
    if (std::optional<Verdict> verdict = judgeName(facts, *compound, folded))
        return *verdict;
    if (std::optional<Verdict> verdict =
            judgeFormula(facts, *compound, folded, FormulaReading::AnyCase))
        return *verdict;
    return verdictOf(Rule::Neither);
}

} // namespace ionora::marking
