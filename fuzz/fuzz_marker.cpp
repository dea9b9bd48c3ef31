// Typed answers marked against the generated catalogue. The first byte chooses what the
// answer is meant to be (formula, name, either), the next two the compound; the rest is
// the answer as UTF-8. Whatever is typed, the verdict is one of the three outcomes with
// a text, a right one starts with "Right", it names a rule of the marker's catalogue of
// that outcome, an answer over the length limit is refused, and blanks added to a formula
// change nothing. Before the first input, every compound's own formula and name, as the
// catalogue lists them, are marked right, and their worked steps end with them.

#include "fuzzcheck.h"
#include "marking/marker.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

using namespace ionora;
using namespace ionora::fuzz;
using marking::AnswerKind;
using marking::Marker;
using marking::Verdict;

namespace {

struct Compound {
    QString cation;
    QString anion;
    QString formula;
    QString name;
};

// catalogue.tsv read plainly, its columns as the generator writes them.
QList<Compound> listedCompounds()
{
    QFile file(QStringLiteral(IONORA_GENERATED_DIR "/catalogue.tsv"));
    require(file.open(QIODevice::ReadOnly), "the generated catalogue.tsv is there");
    QList<Compound> compounds;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        if (cells.size() == 6)
            compounds.append({cells[2], cells[3], cells[4], cells[5]});
    }
    require(!compounds.isEmpty(), "the generated catalogue lists compounds");
    return compounds;
}

void requireSound(const Verdict& verdict)
{
    require(!verdict.text.isEmpty(), "every verdict has a text");
    require((verdict.outcome == Verdict::Outcome::Right) ==
                verdict.text.startsWith(QLatin1String("Right")),
            "a verdict starts with \"Right\" exactly when the answer is right");
    const QList<marking::RuleInfo>& rules = marking::ruleCatalogue();
    require(std::any_of(rules.cbegin(), rules.cend(),
                        [&](const marking::RuleInfo& rule) {
                            return rule.id == verdict.rule && rule.outcome == verdict.outcome;
                        }),
            "a verdict names a rule of the catalogue, of its own outcome");
}

struct Setup {
    Marker marker;
    QList<Compound> compounds;
};

const Setup& setup()
{
    static const Setup once = [] {
        Setup s{Marker::fromInstallFolder(QStringLiteral(IONORA_GENERATED_DIR)), listedCompounds()};
        require(s.marker.available(), "the generated install folder can be marked");
        for (const Compound& c : s.compounds) {
            for (const auto& [kind, typed] :
                 {std::pair{AnswerKind::Formula, c.formula}, std::pair{AnswerKind::Name, c.name},
                  std::pair{AnswerKind::Either, c.formula},
                  std::pair{AnswerKind::Either, c.name}}) {
                const Verdict verdict = s.marker.mark(c.cation, c.anion, kind, typed);
                require(verdict.outcome == Verdict::Outcome::Right,
                        "the catalogue's own formula and name are right");
                requireSound(verdict);
            }
            const QStringList formulaSteps =
                s.marker.workedSteps(c.cation, c.anion, AnswerKind::Formula);
            const QStringList nameSteps = s.marker.workedSteps(c.cation, c.anion, AnswerKind::Name);
            require(!formulaSteps.isEmpty() && formulaSteps.last().endsWith(c.formula + '.') &&
                        !nameSteps.isEmpty() && nameSteps.last().endsWith(c.name + '.'),
                    "the worked steps end with the catalogue's formula and name");
        }
        return s;
    }();
    return once;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Setup& s = setup();
    if (size < 3)
        return 0;
    const AnswerKind kind =
        std::array{AnswerKind::Formula, AnswerKind::Name, AnswerKind::Either}[data[0] % 3];
    const Compound& compound = s.compounds[((data[1] << 8) | data[2]) % s.compounds.size()];
    const QString typed =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));

    const Verdict verdict = s.marker.mark(compound.cation, compound.anion, kind, typed);
    requireSound(verdict);
    if (typed.size() > Marker::MaxAnswerLength)
        require(verdict.outcome == Verdict::Outcome::NotAnAnswer, "a long answer is refused");
    if (kind == AnswerKind::Formula && typed.size() < Marker::MaxAnswerLength &&
        !typed.trimmed().isEmpty()) {
        const Verdict spaced =
            s.marker.mark(compound.cation, compound.anion, kind, QLatin1Char(' ') + typed);
        require(spaced.outcome == verdict.outcome && spaced.text == verdict.text,
                "a blank before a formula changes nothing");
    }
    return 0;
}
