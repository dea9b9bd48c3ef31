#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>

namespace ionora::marking {

class IonFacts;
class WordFacts;

// What a typed answer is meant to be. The test window accepts either before it has
// shown a problem.
enum class AnswerKind { Formula, Name, Either };

struct Verdict {
    enum class Outcome {
        Right,       // correct; the text may carry a note ("also called ...")
        Wrong,       // a rule is broken; the text names it, then the correct answer
        NotAnAnswer, // neither a formula nor a compound name
    };
    Outcome outcome = Outcome::NotAnAnswer;
    QString text; // one or two plain sentences; a right answer's text starts with "Right"
    // A stable identifier of the rule the verdict is about ("charges-unbalanced"), kept
    // in stores and files in place of the sentence, so that a reworded sentence never
    // splits a student's statistics. Empty where no rule is named.
    QString rule;
};

// One rule a verdict can name: its identifier (as Verdict::rule holds it), a short title
// for a column header or a summary ("Charges not balanced"), and the outcome of a
// verdict about it.
struct RuleInfo {
    QString id;
    QString title;
    Verdict::Outcome outcome = Verdict::Outcome::Wrong;
};

// Every rule the marker knows, each once, in the order the marker lists them.
const QList<RuleInfo>& ruleCatalogue();
// A rule's title, for tables and reports; an identifier this program does not know (a
// results file from a newer one) stands as it is.
QString ruleTitle(const QString& id);

// What counts as right beyond the Stock names and the formula as chemistry writes it.
// The defaults are what every window accepts; a teacher's set may narrow them.
struct Acceptance {
    bool classicalNames = true;         // -ous/-ic names: "ferrous chloride"
    bool britishSpellings = true;       // "sulphate", "aluminium"
    bool bracketsRoundSingleIon = true; // "Li(OH)", with a note
    bool anionOxidationNumbers = true;  // "sulfate(VI)", "nitrate(III)"
};

// Marks typed formulas and names of the catalogue's compounds as a chemistry teacher
// would. It knows nothing of windows: it is fed from the text twins the generator
// writes into the install folder (ions.tsv with each ion's charge and whether its metal
// has more than one charge; catalogue.tsv for a compound's ions), so that a teacher's own
// ion list is marked as correctly as the shipped one.
class Marker {
public:
    // Reads the install folder's twins. Never throws: a folder whose twins lack what
    // marking needs (an install from before marking) gives a marker that is not
    // available, and the windows then offer no marking at all.
    static Marker fromInstallFolder(const QString& installFolder);

    bool available() const;

    // The cation and anion/radical codes of a compound key, from catalogue.tsv.
    std::optional<std::pair<QString, QString>> ionsOfCompound(const QString& key) const;

    // Marks what was typed for the compound of these two ions. An answer longer than
    // MaxAnswerLength is refused as not an answer without being looked at further.
    Verdict mark(const QString& cationCode, const QString& anionCode, AnswerKind kind,
                 QStringView typed, const Acceptance& acceptance = {}) const;

    static constexpr qsizetype MaxAnswerLength = 200;

    // How a teacher works out the compound's formula or name from its two ions, one
    // sentence a step, ending with the answer; nothing for an unknown compound or
    // where the marker is not available. AnswerKind::Either gives the formula's steps.
    QStringList workedSteps(const QString& cationCode, const QString& anionCode,
                            AnswerKind kind) const;

private:
    // Shared by copies: the facts never change once read.
    std::shared_ptr<const IonFacts> m_facts;
    std::shared_ptr<const WordFacts> m_words;
};

} // namespace ionora::marking
