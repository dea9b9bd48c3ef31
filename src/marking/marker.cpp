#include "marker.h"

#include "ionfacts.h"
#include "judging.h"

namespace ionora::marking {

namespace {

const char* const numberWords[] = {"none",  "one",   "two",  "three", "four",   "five",  "six",
                                   "seven", "eight", "nine", "ten",   "eleven", "twelve"};

Verdict notAnAnswer(const QString& text)
{
    return {Verdict::Outcome::NotAnAnswer, text};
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

Verdict right(const QString& text)
{
    return {Verdict::Outcome::Right, text};
}

Verdict wrong(const QString& rule, const QString& answer)
{
    return {Verdict::Outcome::Wrong, rule + QLatin1Char(' ') + answer};
}

Marker Marker::fromInstallFolder(const QString& installFolder)
{
    Marker marker;
    auto facts = std::make_shared<IonFacts>(IonFacts::read(installFolder));
    if (!facts->empty())
        marker.m_facts = std::move(facts);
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
    Q_UNUSED(acceptance); // every form is accepted until the judges learn to narrow it
    if (typed.size() > MaxAnswerLength)
        return notAnAnswer(QStringLiteral("This answer is too long: an answer has at most %1 "
                                          "characters.")
                               .arg(MaxAnswerLength));
    if (!m_facts)
        return notAnAnswer(QStringLiteral("Answers cannot be marked with this installation."));
    const std::optional<CompoundFact> compound = m_facts->compound(cationCode, anionCode);
    if (!compound)
        return notAnAnswer(QStringLiteral("This compound cannot be marked."));
    if (typed.trimmed().isEmpty())
        return notAnAnswer(QStringLiteral("Nothing was typed."));

    switch (kind) {
    case AnswerKind::Formula:
        if (std::optional<Verdict> verdict =
                judgeFormula(*m_facts, *compound, typed, FormulaReading::AnyCase))
            return *verdict;
        return notAnAnswer(QStringLiteral("This is not a formula: a formula is written with "
                                          "element symbols and counts, such as H\u2082O."));
    case AnswerKind::Name:
        if (std::optional<Verdict> verdict = judgeName(*m_facts, *compound, typed))
            return *verdict;
        return notAnAnswer(QStringLiteral("This is not a compound name: a name gives the cation, "
                                          "then the anion."));
    case AnswerKind::Either:
        break;
    }
    // A formula as chemistry writes it first; then a name; last a formula in another
    // letter case, which could otherwise take a name's letters for symbols.
    if (std::optional<Verdict> verdict =
            judgeFormula(*m_facts, *compound, typed, FormulaReading::Strict))
        return *verdict;
    if (std::optional<Verdict> verdict = judgeName(*m_facts, *compound, typed))
        return *verdict;
    if (std::optional<Verdict> verdict =
            judgeFormula(*m_facts, *compound, typed, FormulaReading::AnyCase))
        return *verdict;
    return notAnAnswer(QStringLiteral("This is neither a formula nor a compound name."));
}

} // namespace ionora::marking
