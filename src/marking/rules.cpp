/*
 * Turns a rule and its arguments into a verdict: an outcome, a finished sentence and an
 * identifier. The wording and outcomes sit in one constant table. entryOf reaches a row through an
 * index by rule, and ruleId and verdictOf read what they need from that row. ruleCatalogue copies
 * the identifiers, titles and outcomes out in table order, and ruleTitle searches a hash made from
 * that catalogue. The index, catalogue and hash are each built on first use and only read
 * afterwards, so the functions may be called in any order.
 */
#include "rules.h"

#include <QHash>

#include <array>

namespace ionora::marking {

namespace {

using Outcome = Verdict::Outcome;

// One row of the table, filled by position. The last three members have the same type, so an
// identifier and a title written in the wrong order would still compile. The pointers are to
// string literals, which last as long as the program, so nothing here is owned or freed.
struct RuleEntry {
    // Serves as the array index in entryOf, so a rule belongs in one row only: with two, the later
    // row would replace the earlier in the index, while ruleCatalogue would list both.
    Rule rule;
    // Fixed for each rule and copied unchanged into the verdict. A case that should be Right at
    // one time and Wrong at another therefore needs two rules, as ClassicalName and
    // SetAsksStockName show.
    Outcome outcome;
    // Read as Latin-1, so it keeps to plain ASCII. Letter case counts when ruleTitle looks it up:
    // "digit-zero-for-O" ends in a capital.
    const char* id;
    // Read as UTF-8, since a title may hold curly quotes, as the one for IonWord does. It is shown
    // as it stands, so a %1 in it would not be filled in.
    const char* title;
    // Also UTF-8. A place is one digit from 1 to 9, so a sentence can take at most nine arguments,
    // and "%10" would be read as %1 and a 0. A place may come more than once or out of order:
    // ChargesUnbalanced uses %2 and %4 twice.
    const char* sentence; // %1, %2...: what the verdict puts in
};

// The one list of what a verdict can say. An identifier never changes once released:
// stores and results files keep it in place of the sentence.
constexpr RuleEntry entries[] = {
    {Rule::Right, Outcome::Right, "right", "Right", "Right: %1 is %2."},
    {Rule::BracketsNotNeeded, Outcome::Right, "brackets-not-needed", "Brackets not needed",
     "Right, though the brackets are not needed: they go round a polyatomic ion only when it "
     "is taken more than once. It is written %1, %2."},
    {Rule::CountOfOne, Outcome::Right, "count-of-one", "Count of 1 written",
     "Right, though a count of 1 is not written: it is written %1, %2."},
    {Rule::StateSymbol, Outcome::Right, "state-symbol", "State symbol typed",
     "Right, though %1 is a state symbol, not part of the formula: it is written %2, %3."},
    {Rule::ClassicalName, Outcome::Right, "classical-name", "Classical name",
     "Right: %1 is the classical name; the Stock name is %2."},
    {Rule::OtherAnionName, Outcome::Right, "other-anion-name", "Another name of the anion",
     "Right: %1 is another name for %2; the name used here is %3."},
    {Rule::AnionOxidationNumber, Outcome::Right, "anion-oxidation-number",
     "Oxidation number on the anion",
     "Right: %1 gives the oxidation number of %2 in %3; the name used here is %4."},
    {Rule::ChargeNumber, Outcome::Right, "charge-number", "Charge number on the cation",
     "Right: (%1) is the charge number of the %2 ion; the Stock name is %3."},

    {Rule::AnionFirst, Outcome::Wrong, "anion-first", "Anion written first",
     "The cation comes first in a formula, then the anion."},
    {Rule::OtherIon, Outcome::Wrong, "other-ion", "Another ion",
     "That is another ion: %1 is %2, but this compound has %3, %4."},
    {Rule::BracketsMissing, Outcome::Wrong, "brackets-missing", "Brackets missing",
     "A polyatomic ion taken more than once goes in brackets, with the count after them: %1 "
     "for %2 %3 ions."},
    {Rule::ChargesUnbalanced, Outcome::Wrong, "charges-unbalanced", "Charges not balanced",
     "The charges do not balance: %1 is %2 and %3 is %4, so it takes %5 %2 for %6 %4 (%7 and "
     "%8)."},
    {Rule::NotLowestRatio, Outcome::Wrong, "not-lowest-ratio", "Counts not in lowest ratio",
     "The counts are not the lowest whole-number ratio: both divide by %1."},
    {Rule::LetterCase, Outcome::Wrong, "letter-case", "Letter case of a symbol",
     "Element symbols start with a capital letter, and a second letter is small%1."},
    {Rule::SymbolPair, Outcome::Wrong, "symbol-pair", "Two symbols read as one",
     "\u201C%1\u201D is %2: %3 and %4 are two symbols, each with its own capital letter, so %5 "
     "is written %6."},
    {Rule::ChargesShown, Outcome::Wrong, "charges-shown", "Charges typed in a formula",
     "A formula shows no charges: the charges of the ions cancel out in the compound."},
    {Rule::NotTheseIons, Outcome::Wrong, "not-these-ions", "Not this compound's ions",
     "This formula does not show the ions of %1, %2 and %3."},
    {Rule::HalfFormula, Outcome::Wrong, "half-formula", "Only one ion written",
     "This is only %1, %2: a compound's formula shows the cation and the anion."},
    {Rule::DigitZeroForO, Outcome::Wrong, "digit-zero-for-O", "Digit 0 for the letter O",
     "\u201C0\u201D is the digit nought: the symbol of oxygen is the letter O."},
    {Rule::CapitalIForL, Outcome::Wrong, "capital-I-for-l", "Capital I for a small l",
     "\u201C%1\u201D has a capital I, the symbol of iodine: %2 is %3, with a small L."},
    {Rule::Coefficient, Outcome::Wrong, "coefficient", "Number in front of a formula",
     "A number in front (%1) counts whole formulas in an equation: a compound's formula starts "
     "with its first symbol."},
    {Rule::PlusBetweenIons, Outcome::Wrong, "plus-between-ions", "Plus sign between ions",
     "A formula has no plus sign: the ions' symbols are written side by side, the cation "
     "first."},
    {Rule::BondDash, Outcome::Wrong, "bond-dash", "Dash between symbols",
     "A dash is a bond line, and an ionic formula has none: the symbols are written side by "
     "side."},
    {Rule::HydrateFormula, Outcome::Wrong, "hydrate-formula", "Hydrate for the compound",
     "This is the formula of a hydrate: the compound asked for has no water in it."},
    {Rule::CountInBrackets, Outcome::Wrong, "count-in-brackets", "Count inside the brackets",
     "The count of a bracketed ion goes after the closing bracket: %1."},
    {Rule::TwoAnswers, Outcome::Wrong, "two-answers", "Two answers at once",
     "This is two answers: give the one you mean, and only that one is marked."},

    {Rule::CationNamedFirst, Outcome::Wrong, "cation-named-first", "Anion named first",
     "The cation is named first, then the anion."},
    {Rule::Misspelt, Outcome::Wrong, "misspelt", "Misspelt name", "Check the spelling: %1."},
    {Rule::GreekPrefix, Outcome::Wrong, "greek-prefix", "Counting prefix in a name",
     "Names of ionic compounds take no Greek prefixes such as di- or tri-, nor the old bi-: the "
     "charges fix how many of each ion there are."},
    {Rule::WrongEnding, Outcome::Wrong, "wrong-ending", "Wrong ending of the anion",
     "The ending is wrong: %1, but this compound has %2, %3%4."},
    {Rule::NumeralMissing, Outcome::Wrong, "numeral-missing", "Roman numeral missing",
     "The Roman numeral is missing: %1 has more than one charge, so the name gives this one, "
     "%2, as %3."},
    {Rule::NumeralWrong, Outcome::Wrong, "numeral-wrong", "Wrong Roman numeral",
     "The Roman numeral is wrong: it gives the charge of the %1 ion, here %2, so %3."},
    {Rule::NumeralNotNeeded, Outcome::Wrong, "numeral-not-needed", "Roman numeral not needed",
     "No Roman numeral is needed: %1 has only one charge, %2."},
    {Rule::NumeralPlace, Outcome::Wrong, "numeral-place", "Roman numeral out of place",
     "The Roman numeral goes right after the metal's name."},
    {Rule::NumeralDigits, Outcome::Wrong, "numeral-digits", "Digits for a Roman numeral",
     "The number is right, but a Stock numeral is written in Roman numerals: %1, not (%2)."},
    {Rule::TwoNumerals, Outcome::Wrong, "two-numerals", "Two Roman numerals",
     "The name has two Roman numerals: the metal's name takes one, the charge of this ion."},
    {Rule::ClassicalOtherCharge, Outcome::Wrong, "classical-other-charge",
     "Classical name of another charge", "%1 means %2(%3), but this compound has %4, %5."},
    {Rule::ClassicalWithNumeral, Outcome::Wrong, "classical-with-numeral",
     "Classical name with a contradicting numeral",
     "%1 means %2(%3), so (%4) contradicts it: a classical name never takes a Roman numeral."},
    {Rule::ClassicalNumeralTwice, Outcome::Wrong, "classical-numeral-twice",
     "Charge given twice in a name",
     "%1 already gives the charge: a classical name never takes a Roman numeral, so it is "
     "either the classical name or the Stock name, not both."},
    {Rule::AnionNumeralWrong, Outcome::Wrong, "anion-numeral-wrong",
     "Wrong oxidation number on the anion",
     "The oxidation number is wrong: %1 in %2 is %3, so it is written %4."},
    {Rule::ElementForIon, Outcome::Wrong, "element-for-ion", "Element named for its ion",
     "%1 is the element; its ion is %2, %3."},
    {Rule::NoSuchIon, Outcome::Wrong, "no-such-ion", "No such ion", "There is no ion called %1."},
    {Rule::MoleculeForIon, Outcome::Wrong, "molecule-for-ion", "Molecule named for an ion",
     "%1 is the molecule %2, not an ion: the ion is %3, %4."},
    {Rule::AcidWord, Outcome::Wrong, "acid-word", "Acid's word for the anion",
     "%1 is a word of the acid's name: the ion of its salts is %2."},
    {Rule::ForeignForm, Outcome::Wrong, "foreign-form", "Another language's form",
     "%1 is another language's form: in English the ion is %2."},
    {Rule::LatinName, Outcome::Wrong, "latin-name", "Latin name",
     "%1 is the Latin name: in English it is %2."},
    {Rule::TrivialName, Outcome::Wrong, "trivial-name", "Everyday name",
     "\u201C%1\u201D is an everyday name: the chemical name is asked for."},
    {Rule::CutWord, Outcome::Wrong, "cut-word", "Word cut short",
     "\u201C%1\u201D is cut short: the word is %2."},
    {Rule::HydrateName, Outcome::Wrong, "hydrate-name", "Hydrate for the compound",
     "\u201C%1\u201D names a hydrate: the compound asked for has no water in it."},
    {Rule::IonWord, Outcome::Wrong, "ion-word", "The word \u201Cion\u201D in a name",
     "A compound's name has no word \u201Cion\u201D: the ions' names are written side by side."},
    {Rule::SymbolForName, Outcome::Wrong, "symbol-for-name", "Symbol for a name",
     "\u201C%1\u201D is a symbol: a compound's name spells out %2."},
    {Rule::MolecularName, Outcome::Wrong, "molecular-name", "Ion named by its elements",
     "%1 is named as one ion, %2, not by its elements."},
    {Rule::HalfName, Outcome::Wrong, "half-name", "Only one ion named",
     "This names only %1: a compound's name gives the cation, then the anion."},
    {Rule::WordTwice, Outcome::Wrong, "word-twice", "Word typed twice",
     "\u201C%1\u201D is typed twice."},
    {Rule::NameParts, Outcome::Wrong, "name-parts", "Cation and anion not named",
     "A compound's name gives the cation, then the anion."},

    {Rule::SetAsksStockName, Outcome::Wrong, "set-asks-stock-name", "Stock name asked for",
     "%1 is the classical name, and this set asks for the Stock name."},
    {Rule::SetAsksUsualSpelling, Outcome::Wrong, "set-asks-usual-spelling",
     "American spelling asked for", "This set asks for the spelling %1."},
    {Rule::SetAsksNoBrackets, Outcome::Wrong, "set-asks-no-brackets", "Brackets round a single ion",
     "This set asks for no brackets round a single ion."},
    {Rule::SetAsksPlainAnionName, Outcome::Wrong, "set-asks-plain-anion-name",
     "Oxidation number on the anion",
     "This set asks for the anion's name without an oxidation number, %1."},

    {Rule::NothingTyped, Outcome::NotAnAnswer, "nothing-typed", "Nothing typed",
     "Nothing was typed."},
    {Rule::TooLong, Outcome::NotAnAnswer, "too-long", "Answer too long",
     "This answer is too long: an answer has at most %1 characters."},
    {Rule::CannotMark, Outcome::NotAnAnswer, "cannot-mark", "Marking not installed",
     "Answers cannot be marked with this installation."},
    {Rule::CompoundUnknown, Outcome::NotAnAnswer, "compound-unknown", "Unknown compound",
     "This compound cannot be marked."},
    {Rule::NotAFormula, Outcome::NotAnAnswer, "not-a-formula", "Not a formula",
     "This is not a formula: a formula is written with element symbols and counts, such as "
     "H\u2082O."},
    {Rule::NotAName, Outcome::NotAnAnswer, "not-a-name", "Not a compound name",
     "This is not a compound name: a name gives the cation, then the anion."},
    {Rule::Neither, Outcome::NotAnAnswer, "neither", "Neither formula nor name",
     "This is neither a formula nor a compound name."},
};

// Finds the row by position instead of searching. The rule must have a row in the table, because
// the slot is followed without a check; a new rule needs its row before it is first used. The
// reference is to the constant table and stays good for the whole run.
const RuleEntry& entryOf(Rule rule)
{
    // Filled once, on the first call; the language makes other threads wait until a local static
    // is ready.
    static const auto byRule = [] {
        // There are as many slots as rows, so the values of Rule must run from 0 with no gaps, up
        // to one less than the number of rows. The rows themselves may stand in any order, since
        // each goes to the slot of its own rule. The empty braces set the slots to null before the
        // loop fills them.
        std::array<const RuleEntry*, std::size(entries)> table{};
        for (const RuleEntry& entry : entries)
            table[std::size_t(entry.rule)] = &entry;
        return table;
    }();
    return *byRule[std::size_t(rule)];
}

} // namespace

// Gives the rules in the order of the table, so moving a row moves it in whatever lists the
// catalogue. The sentences are left out, as they make sense only once their places are filled.
// Each call returns the same list, which callers can only read.
const QList<RuleInfo>& ruleCatalogue()
{
    static const QList<RuleInfo> catalogue = [] {
        QList<RuleInfo> rules;
        // The braces fill a RuleInfo by position: identifier, title, outcome. The two texts are
        // decoded differently, as their encodings in the table differ.
        for (const RuleEntry& entry : entries)
            rules.append(
                {QString::fromLatin1(entry.id), QString::fromUtf8(entry.title), entry.outcome});
        return rules;
    }();
    return catalogue;
}

// An identifier with no row comes back unchanged, so the caller has something to show for a value
// it read from elsewhere. "misspelt" gives "Misspelt name", while "abc" gives "abc".
QString ruleTitle(const QString& id)
{
    static const QHash<QString, QString> titles = [] {
        QHash<QString, QString> byId;
        // Goes through the catalogue, not the raw table, so the texts are already decoded; this
        // builds the catalogue if nothing has asked for it yet. A second rule with the same
        // identifier would replace the first one's title, so identifiers have to differ.
        for (const RuleInfo& rule : ruleCatalogue())
            byId.insert(rule.id, rule.title);
        return byId;
    }();
    // The second argument is what the hash returns when the key is not found.
    return titles.value(id, id);
}

// The same text that verdictOf puts in its verdict, so a kept identifier can be compared with a
// rule without making up a sentence.
QString ruleId(Rule rule)
{
    return QString::fromLatin1(entryOf(rule).id);
}

// Fills the rule's sentence from the arguments, the first going to %1. Rule::Right with "NaCl" and
// "sodium chloride" gives "Right: NaCl is sodium chloride." The number of arguments is not checked
// against the sentence: a missing one leaves its place empty, and one too many is ignored.
Verdict verdictOf(Rule rule, const QStringList& arguments, const QString& answer)
{
    // Outcome, sentence and identifier all come from this one row, so they cannot disagree.
    const RuleEntry& entry = entryOf(rule);
    // In one pass over the sentence, so that a % in what a student typed is never read
    // as the place of a later argument.
    const QString sentence = QString::fromUtf8(entry.sentence);
    QString text;
    for (qsizetype i = 0; i < sentence.size(); ++i) {
        // The length is tested first, so a % at the very end does not read past the sentence.
        // digitValue gives -1 for a character that is no digit, the same value used when there is
        // no place at all.
        const int place = i + 1 < sentence.size() && sentence[i] == QLatin1Char('%')
                              ? sentence[i + 1].digitValue()
                              : -1;
        // Leaves out 0 as well as -1, because places count from 1; "%0" would be printed as
        // written.
        if (place >= 1) {
            // Places count from 1 and the list from 0. value() gives an empty string beyond the
            // end of the list, which lets a sentence have an optional tail: LetterCase without an
            // argument simply ends "a second letter is small."
            text += arguments.value(place - 1);
            // Steps over the digit, and the loop's own step then passes on to the next character.
            // Two places side by side, such as the "%3%4" of WrongEnding, are therefore both
            // found.
            ++i;
        } else {
            // Ordinary text, and also a % with no digit from 1 to 9 after it.
            text += sentence[i];
        }
    }
    // Added after the loop, so a % in the answer stays as it is. The check avoids a trailing blank
    // when there is no answer to add.
    if (!answer.isEmpty())
        text += QLatin1Char(' ') + answer;
    // Filled by position: outcome, text, identifier.
    return {entry.outcome, text, QString::fromLatin1(entry.id)};
}

} // namespace ionora::marking
