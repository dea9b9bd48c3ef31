/*
 * Judges a typed compound name against the compound's own cation and anion. judgeName() first
 * separates a second name in brackets and a list of answers, and judgeTokens() looks for mistakes
 * such as an extra word or a second numeral. bestReading() then splits the tokens into two sides,
 * in both orders, and matchCation() and matchAnion() say how near each side is to an ion.
 * judgeReading() turns the nearest reading into a verdict and leaves the last checks, on numerals,
 * to judgeNumeral(). An empty result means that the text does not read as a name.
 */
#include "judging.h"
#include "nameparser.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>

namespace ionora::marking {

namespace {

// The element of an oxoanion besides oxygen and hydrogen, and its atoms.
std::optional<FormulaAtom> central(const IonFact& ion)
{
    std::optional<FormulaAtom> found;
    bool oxygen = false;
    // Only the first spelling is read. A second entry that is neither O nor H ends the search with
    // nothing, even if it repeats the same element, since the oxidation number could not be given
    // to one centre.
    for (const FormulaAtom& atom : ion.spellings.front()) {
        if (atom.symbol == QLatin1String("O")) {
            oxygen = true;
        } else if (atom.symbol != QLatin1String("H")) {
            if (found)
                return std::nullopt;
            found = atom;
        }
    }
    // Without oxygen the ion is no oxoanion, so chloride has no central atom although Cl was
    // found.
    return oxygen ? found : std::nullopt;
}

} // namespace

QString centralAtom(const IonFact& ion)
{
    const std::optional<FormulaAtom> atom = central(ion);
    return atom ? atom->symbol : QString();
}

// The centre takes what is left of the charge once each O counts as -2 and each H as +1. Sulfate
// gives -2 + 8 = 6, hydrogencarbonate -1 + 6 - 1 = 4, and dichromate (-2 + 14) / 2 = 6.
int oxidationNumber(const IonFact& ion)
{
    const std::optional<FormulaAtom> atom = central(ion);
    if (!atom || ion.kind != IonFact::Kind::Anion)
        return 0;
    int rest = ion.charge;
    for (const FormulaAtom& other : ion.spellings.front()) {
        if (other.symbol == QLatin1String("O"))
            rest += 2 * other.count;
        else if (other.symbol == QLatin1String("H"))
            rest -= other.count;
    }
    // Zero stands for "no oxidation number to write": matchAnion() refuses a numeral after such an
    // ion. A rest that does not divide evenly among the central atoms gives zero too, as in S4O6
    // with charge -2, where 10 is left for four atoms.
    return rest > 0 && rest % atom->count == 0 ? rest / atom->count : 0;
}

namespace {

// How the words of one side of a typed name stand to an ion's name.
struct SideMatch {
    enum class Kind {
        Exact,     // an ion's name, this compound's or another's
        OtherName, // another name of this compound's anion
        Classical, // a classical metal name
        Known,     // a word of names.tsv
        Element,   // the element's name where its ion is meant
        Molecular, // a polyatomic ion named by its elements
        Ending,    // the anion's stem with another ending
        Prefixed,  // an ion's name after a counting prefix
        Misspelt,
        None,
    };
    Kind kind = Kind::None;
    // Borrowed from the facts or the compound, never owned. It stays null for Classical, Known,
    // Prefixed and Misspelt, and for an Ending whose typed word names no ion, so the kind must be
    // looked at before it is used.
    const IonFact* ion = nullptr; // the ion the words name, where one does
    // Compared with the compound's cation in judgeReading(). A near match carries the compound's
    // own metal here, so that the comparison lets it through.
    QString metal;                // a cation's metal, as the words name it
    int classicalCharge = 0;
    QString typedWord; // the word at fault, as typed
    QString meantWord; // what it should be
    const KnownWord* known = nullptr;
    QList<std::pair<QString, QString>> misspellings; // typed, meant
    QString numeral;                                 // typed after it, blanks taken out
    bool hasNumeral = false;

    bool named() const { return kind != Kind::None; }
    // How far the words are from a proper name, for bestReading() to compare: 0 for a name that
    // exists, 1 for a recognisable mistake, 2 for a misspelling. A misspelling costs more so that
    // a reading which explains the words another way wins.
    int distance() const
    {
        switch (kind) {
        case Kind::Exact:
        case Kind::OtherName:
        case Kind::Classical:
            return 0;
        case Kind::Known:
        case Kind::Element:
        case Kind::Molecular:
        case Kind::Ending:
        case Kind::Prefixed:
            return 1;
        case Kind::Misspelt:
            return 2;
        case Kind::None:
            break;
        }
        return 10;
    }
};

// The words of one side and the numeral after them, where there is one at its end only.
struct Side {
    QStringList words;
    QString numeral;
    bool hasNumeral = false;
    // False where a numeral stands anywhere but last, or where there is no word at all. Both
    // matchers then answer None.
    bool valid = true;
};

// Reads the tokens from "from" up to but not including "to". With the tokens iron, II, chloride,
// the range 0 to 2 gives the word iron with the numeral II, while 1 to 3 begins with a numeral and
// is not valid.
Side sideOf(const QList<NameToken>& tokens, qsizetype from, qsizetype to)
{
    Side side;
    for (qsizetype i = from; i < to; ++i) {
        if (!tokens[i].numeral) {
            side.words.append(tokens[i].text);
        } else if (i == to - 1 && i > from) {
            side.numeral = tokens[i].text;
            side.hasNumeral = true;
        } else {
            side.valid = false;
        }
    }
    side.valid = side.valid && !side.words.isEmpty();
    return side;
}

// The words are the ion's name, its words perhaps run together as British schools
// write "hydrogencarbonate".
bool names(const QStringList& words, const IonFact& ion)
{
    const QStringList own = nameWords(ion.plainName);
    // The comparison with the blanks taken out works both ways: a typed "hydrogen carbonate" also
    // meets an ion listed as one word.
    return own == words || own.join(QString()) == words.join(QString());
}

// The ion these words name, the compound's own before another of the same name.
const IonFact* ionNamed(const QList<IonFact>& ions, const IonFact* own, const QStringList& words)
{
    // The compound's own ion has to win, because matchAnion() and judgeReading() compare ions by
    // address. Another entry with the same name would be taken for a different ion.
    if (names(words, *own))
        return own;
    for (const IonFact& ion : ions) {
        if (names(words, ion))
            return &ion;
    }
    return nullptr;
}

// The typed words that are slips of the pen of the ion's, the rest the same.
QList<std::pair<QString, QString>> misspelt(const QStringList& words, const IonFact& own)
{
    // An empty list has two meanings: the words are the same, or they are too far off to be a
    // slip. Callers try the exact name first, so for them it means that this is no misspelling.
    const QStringList meant = nameWords(own.plainName);
    if (meant.size() != words.size())
        return {};
    QList<std::pair<QString, QString>> found;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i] == meant[i])
            continue;
        const int allowed = allowedSlips(meant[i]);
        // The lengths are compared first, which spares the costlier distance for words that differ
        // too much in size. One word beyond its allowance rejects the whole side, including slips
        // already found.
        if (std::abs(words[i].size() - meant[i].size()) > allowed ||
            spellingDistance(words[i], meant[i]) > allowed)
            return {};
        found.append({words[i], meant[i]});
    }
    return found;
}

// The element symbol a word names: "chlorine" and "chloride" are Cl, "oxygen" and
// "oxide" O; empty when none.
QString symbolOfWord(const WordFacts& words, const QString& word)
{
    if (const QString symbol = words.elementSymbol(word); !symbol.isEmpty())
        return symbol;
    // Five letters is the length of "oxide", the shortest word meant here, and leaves a stem of at
    // least two letters. A shorter stem would match the start of too many element names.
    if (word.size() < 5 || !word.endsWith(QLatin1String("ide")))
        return {};
    const QString stem = word.chopped(3);
    for (const QString& symbol :
         {QStringLiteral("O"), QStringLiteral("H"), QStringLiteral("N"), QStringLiteral("S"),
          QStringLiteral("C"), QStringLiteral("Cl"), QStringLiteral("F"), QStringLiteral("P"),
          QStringLiteral("Br"), QStringLiteral("I")}) {
        // The stem is compared with the start of the element's name: "chloride" leaves "chlor",
        // which begins "chlorine".
        if (words.elementName(symbol).startsWith(stem))
            return symbol;
    }
    return {};
}

// A polyatomic ion named as a molecule by its elements: "nitrogen tetrahydride" for
// ammonium, "hydrogen oxide" for hydroxide.
bool namedByElements(const MarkingFacts& facts, const QStringList& words, const IonFact& own)
{
    // Needs two different entries in the ion's formula and two typed words, so that the plain name
    // of a one-element ion is not taken for a molecular name.
    if (!own.polyatomic() || own.spellings.front().size() < 2 || words.size() < 2)
        return false;
    QSet<QString> typed;
    for (const QString& word : words) {
        QString symbol = symbolOfWord(facts.words, word);
        // The whole word is tried first and the prefix is taken off only if that fails.
        // "tetrahydride" names no element as it stands, but "hydride" gives H.
        for (const QString& rest : withoutGreekPrefix(word)) {
            if (symbol.isEmpty())
                symbol = symbolOfWord(facts.words, rest);
        }
        if (symbol.isEmpty())
            return false;
        typed.insert(symbol);
    }
    QSet<QString> atoms;
    for (const FormulaAtom& atom : own.spellings.front())
        atoms.insert(atom.symbol);
    // Only the sets of elements are compared, so neither the order nor the counts matter:
    // "nitrogen trihydride" is recognised as ammonium just as "nitrogen tetrahydride" is.
    return typed == atoms;
}

// Words that are nearly an ion's name: named by its elements, with a counting prefix,
// or misspelt.
SideMatch nearMatch(const MarkingFacts& facts, const Side& side, const QList<IonFact>& ions,
                    const IonFact& own)
{
    SideMatch match;
    match.numeral = side.numeral;
    match.hasNumeral = side.hasNumeral;
    // Tried before the prefixes and the misspellings because it explains the whole side. The
    // callers have already looked for exact names, so a listed ion whose own name begins with a
    // counting prefix does not get this far.
    if (namedByElements(facts, side.words, own)) {
        match.kind = SideMatch::Kind::Molecular;
        match.ion = &own;
        return match;
    }
    // Only the first word can carry the prefix, and the rest may name any ion of the list. No ion
    // is recorded: judgeReading() answers a Prefixed side before it looks at one.
    for (const QString& rest : withoutGreekPrefix(side.words.front())) {
        QStringList words = side.words;
        words.front() = rest;
        if (ionNamed(ions, &own, words)) {
            match.kind = SideMatch::Kind::Prefixed;
            return match;
        }
    }
    // Slips are measured against the compound's own ion alone. A misspelt name of some other ion
    // stays None unless it is also close to this one.
    if (const auto slips = misspelt(side.words, own); !slips.isEmpty()) {
        match.kind = SideMatch::Kind::Misspelt;
        match.misspellings = slips;
    }
    return match;
}

// A word of names.tsv: the side's words, or its first words before "acid".
const KnownWord* knownWord(const WordFacts& words, const QStringList& side)
{
    // The full text goes first, so an entry that itself contains "acid" is found before the word
    // is cut off.
    if (const KnownWord* known = words.word(side.join(QLatin1Char(' '))))
        return known;
    if (side.size() > 1 && side.back() == QLatin1String("acid"))
        return words.word(side.first(side.size() - 1).join(QLatin1Char(' ')));
    return nullptr;
}

// Tries the readings of a cation's words from the surest to the loosest: an ion's name, a
// classical name, a word of names.tsv, then a near match. The first that fits is kept, so moving
// one changes which mistake the student is told about.
SideMatch matchCation(const MarkingFacts& facts, const Side& side, const IonFact& own)
{
    SideMatch match;
    match.numeral = side.numeral;
    match.hasNumeral = side.hasNumeral;
    if (!side.valid)
        return match;
    // This may be another compound's cation. It still counts as Exact here, and judgeReading()
    // reports the wrong metal afterwards.
    if (const IonFact* ion = ionNamed(facts.ions.cations(), &own, side.words)) {
        match.kind = SideMatch::Kind::Exact;
        match.ion = ion;
        match.metal = ion->plainName;
        return match;
    }
    if (side.words.size() == 1) {
        if (const std::optional<ClassicalName> classical = classicalName(side.words.front())) {
            match.kind = SideMatch::Kind::Classical;
            match.metal = classical->metal;
            match.classicalCharge = classical->charge;
            match.typedWord = side.words.front();
            return match;
        }
    }
    // Only these two kinds are taken on the cation's side; a word of another kind goes on to the
    // near match. The metal stays empty, which is why judgeReading() must answer a Known side
    // before it compares metals.
    if (const KnownWord* known = knownWord(facts.words, side.words);
        known &&
        (known->kind == KnownWord::Kind::Latin || known->kind == KnownWord::Kind::Molecule)) {
        match.kind = SideMatch::Kind::Known;
        match.known = known;
        match.typedWord = side.words.join(QLatin1Char(' '));
        return match;
    }
    SideMatch near = nearMatch(facts, side, facts.ions.cations(), own);
    // Near matches are found against the compound's own ion or lead to a verdict that needs no
    // ion, so its name is set here to pass the metal check.
    near.metal = near.kind == SideMatch::Kind::None ? QString() : own.plainName;
    return near;
}

// The value of a numeral typed as digits or as a charge number: "3", "3+", "+3".
struct DigitNumeral {
    int value = 0;
    bool charge = false; // the sign after it: an IUPAC charge number, "2+"
};
std::optional<DigitNumeral> digitNumeral(const QString& numeral)
{
    // "+2" is an oxidation number in digits, not a charge number.
    static const QRegularExpression digits(QStringLiteral("^\\+?([1-9])(\\+?)$"));
    // One digit from 1 to 9, with a plus before or after it. "3" and "+3" give 3 without a charge,
    // "3+" gives 3 with one. The pattern alone would also take "+3+", so that is turned away
    // separately.
    const QRegularExpressionMatch m = digits.match(numeral);
    if (!m.hasMatch() || (numeral.startsWith(QLatin1Char('+')) && !m.captured(2).isEmpty()))
        return std::nullopt;
    return DigitNumeral{m.captured(1).toInt(), !m.captured(2).isEmpty()};
}

int numeralOrDigits(const QString& numeral)
{
    // Digits are tried first; anything else is read as a Roman numeral. "6" and "VI" both give 6,
    // so the value can be checked before the way it is written.
    const std::optional<DigitNumeral> digits = digitNumeral(numeral);
    return digits ? digits->value : numeralValue(numeral);
}

// The order of the steps decides the verdict. The compound's own ion comes first, then its other
// names, then a changed ending, then another listed ion, a known word, an element and last a near
// match. The ending has to come before the other ion, or "chlorate" for chloride would be told
// only as a different ion.
SideMatch matchAnion(const MarkingFacts& facts, const Side& side, const IonFact& own)
{
    SideMatch match;
    match.numeral = side.numeral;
    match.hasNumeral = side.hasNumeral;
    if (!side.valid)
        return match;
    const QString joined = side.words.join(QLatin1Char(' '));
    const QStringList ownWords = nameWords(own.plainName);
    const QList<IonFact>& anions = facts.ions.anions();
    const IonFact* named = names(side.words, own) ? &own : ionNamed(anions, &own, side.words);
    // A numeral after the anion is its oxidation number: "sulfate(VI)". After any other
    // it is out of place.
    if (side.hasNumeral && (!named || oxidationNumber(*named) == 0))
        return match;
    // "sulfate(IV)" is sulfite, "nitrate(III)" nitrite: the -ate word of the same stem
    // and the number name it. Not "sulfite(VI)", nor "chromate(VI)" for dichromate.
    const auto sameStemAte = [&] {
        const QString typedLast = side.words.back();
        return side.words.size() == ownWords.size() && ending(typedLast) == QLatin1String("ate") &&
               typedLast.chopped(3) == ownWords.back().chopped(3);
    };
    // With a numeral, named cannot be null after the check above. For a sulfite, "sulfate(IV)"
    // names sulfate, but the centre is S in both, 4 is sulfite's number (-2 + 6), and both stems
    // are "sulf", so the words are taken as sulfite.
    if (side.hasNumeral && named != &own && centralAtom(*named) == centralAtom(own) &&
        numeralOrDigits(side.numeral) == oxidationNumber(own) && sameStemAte())
        named = &own;
    if (named == &own) {
        match.kind = SideMatch::Kind::Exact;
        match.ion = &own;
        // Kept as typed, since the verdict on an oxidation number quotes the student's own word
        // and not the ion's usual name.
        match.typedWord = joined;
        return match;
    }
    if (!side.hasNumeral && otherNames(own.plainName).contains(joined)) {
        match.kind = SideMatch::Kind::OtherName;
        match.ion = &own;
        match.typedWord = joined;
        return match;
    }
    if (!named && !side.hasNumeral) {
        // Another ion's other name counts as naming that ion. Without this it would be looked up
        // as a mere word or taken for a misspelling.
        for (const IonFact& ion : anions) {
            if (otherNames(ion.plainName).contains(joined))
                named = &ion;
        }
    }
    const KnownWord* known = named ? nullptr : knownWord(facts.words, side.words);
    // The same stem with another of -ide, -ite, -ate: chlorate for chloride.
    if (!side.hasNumeral && side.words.size() == ownWords.size() &&
        side.words.first(side.words.size() - 1) == ownWords.first(ownWords.size() - 1)) {
        const QString typedLast = side.words.back();
        const QString ownLast = ownWords.back();
        if (!ending(typedLast).isEmpty() && !ending(ownLast).isEmpty() &&
            typedLast.chopped(3) == ownLast.chopped(3)) {
            match.kind = SideMatch::Kind::Ending;
            // May be null when the typed word is no listed ion. judgeReading() then uses the known
            // word's formula, or says that there is no such ion.
            match.ion = named;
            match.known = known;
            match.typedWord = typedLast;
            match.meantWord = ownLast;
            return match;
        }
    }
    if (named) {
        match.kind = SideMatch::Kind::Exact;
        match.ion = named;
        return match;
    }
    // Latin words are taken on the cation's side, and trivial names are looked up in judgeTokens()
    // for the whole text, so neither is accepted as an anion.
    if (known && known->kind != KnownWord::Kind::Latin && known->kind != KnownWord::Kind::Trivial) {
        match.kind = SideMatch::Kind::Known;
        match.known = known;
        // "sulfuric acid": the word is "sulfuric".
        match.typedWord = facts.words.word(joined)
                              ? joined
                              : side.words.first(side.words.size() - 1).join(QLatin1Char(' '));
        return match;
    }
    // "chlorine" for chloride: the element of a one-atom anion.
    if (side.words.size() == 1) {
        // Has to come before the near match: "chlorine" and "chloride" differ in one letter, and
        // the student would be told of a spelling slip and not of the element named for its ion.
        if (const QString symbol = facts.words.elementSymbol(side.words.front());
            !symbol.isEmpty()) {
            const IonFact* ion = own.plainFormula == symbol ? &own : nullptr;
            for (qsizetype i = 0; i < anions.size() && !ion; ++i) {
                if (anions[i].plainFormula == symbol)
                    ion = &anions[i];
            }
            if (ion) {
                match.kind = SideMatch::Kind::Element;
                match.ion = ion;
                match.typedWord = side.words.front();
                return match;
            }
        }
    }
    return nearMatch(facts, side, anions, own);
}

struct NameReading {
    SideMatch cation;
    SideMatch anion;
    bool swapped = false;
    // A swapped order costs one, so between two readings that are otherwise equal the one with the
    // cation first is chosen.
    int distance() const { return cation.distance() + anion.distance() + (swapped ? 1 : 0); }
};

// Where the anion's numeral is not the oxidation number of its ion: another ion of the
// same element that has it, or the number it should be.
Verdict anionNumeralWrong(const MarkingFacts& facts, const CompoundFact& compound, int typed,
                          const QString& answer)
{
    const IonFact& anion = *compound.anion;
    const QString central = centralAtom(anion);
    const QString written = QStringLiteral("%1(%2)").arg(anion.plainName, stockNumeral(typed));
    // For a sulfate typed as "sulfate(IV)", sulfite has the same centre and the number 4, so the
    // verdict names sulfite where the list has it. For "sulfate(V)", if no ion fits, the verdict
    // gives +6 and "sulfate(VI)".
    for (const IonFact& other : facts.ions.anions()) {
        if (&other != &anion && centralAtom(other) == central && oxidationNumber(other) == typed)
            return verdictOf(Rule::OtherIon,
                             {written, other.plainName + QStringLiteral(", ") + other.charged,
                              anion.plainName, anion.charged},
                             answer);
    }
    const QString element = facts.words.elementName(central);
    return verdictOf(
        Rule::AnionNumeralWrong,
        {element.isEmpty() ? central : element, anion.plainName,
         signedTotal(oxidationNumber(anion)),
         QStringLiteral("%1(%2)").arg(anion.plainName, stockNumeral(oxidationNumber(anion)))},
        answer);
}

// The last step, called once both sides are known to name the right ions. The cation's numeral is
// judged first, then the anion's name and numeral. Verdicts called without the answer sentence
// carry the compound's name among their arguments.
Verdict judgeNumeral(const MarkingFacts& facts, const NameReading& reading,
                     const CompoundFact& compound, const QString& answer)
{
    const IonFact& cation = *compound.cation;
    const QString numeral =
        QLatin1Char('(') + stockNumeral(cation.chargePerAtom()) + QLatin1Char(')');
    const SideMatch& typed = reading.cation;
    const std::optional<DigitNumeral> digits =
        typed.hasNumeral ? digitNumeral(typed.numeral) : std::nullopt;
    // Used only on paths that have checked hasNumeral, since without a numeral there is nothing to
    // read.
    const int value = digits ? digits->value : numeralValue(typed.numeral);
    if (typed.kind == SideMatch::Kind::Classical && typed.hasNumeral) {
        // A classical name already says its charge: "ferrous(III)" contradicts itself,
        // "ferrous(II)" says it twice.
        if (value == typed.classicalCharge)
            return verdictOf(Rule::ClassicalNumeralTwice, {sentence(typed.typedWord)}, answer);
        return verdictOf(Rule::ClassicalWithNumeral,
                         {sentence(typed.typedWord), typed.metal,
                          stockNumeral(typed.classicalCharge), typed.numeral.toUpper()},
                         answer);
    }
    if (cation.multivalent) {
        if (typed.kind == SideMatch::Kind::Classical) {
            // "ferric chloride" for iron(II) chloride stops here, because 3 is not 2. The charge
            // is compared before the set's wishes about classical names, so a wrong ion is
            // reported as such.
            if (typed.classicalCharge != cation.chargePerAtom())
                return verdictOf(Rule::ClassicalOtherCharge,
                                 {sentence(typed.typedWord), typed.metal,
                                  stockNumeral(typed.classicalCharge), cation.charged, cation.name},
                                 answer);
            if (!facts.acceptance.classicalNames)
                return verdictOf(Rule::SetAsksStockName, {sentence(typed.typedWord)}, answer);
            return verdictOf(Rule::ClassicalName, {sentence(typed.typedWord), compound.name});
        }
        // The checks run from the gravest mistake to the slightest: no numeral, the wrong value,
        // then the wrong way of writing it. "iron(3) chloride" for iron(III) chloride has the
        // right value and is told only about its digits. A charge number, "3+", passes and is
        // answered at the end.
        if (!typed.hasNumeral)
            return verdictOf(Rule::NumeralMissing, {cation.plainName, cation.charged, numeral},
                             answer);
        if (value != cation.chargePerAtom())
            return verdictOf(Rule::NumeralWrong, {cation.plainName, cation.charged, numeral},
                             answer);
        if (digits && !digits->charge)
            return verdictOf(Rule::NumeralDigits, {numeral, typed.numeral}, answer);
    } else if (typed.hasNumeral) {
        return verdictOf(Rule::NumeralNotNeeded, {cation.plainName, cation.charged}, answer);
    } else if (typed.kind == SideMatch::Kind::Classical) {
        return verdictOf(Rule::ClassicalOtherCharge,
                         {sentence(typed.typedWord), typed.metal,
                          stockNumeral(typed.classicalCharge), cation.charged, cation.name},
                         answer);
    }
    if (reading.anion.kind == SideMatch::Kind::OtherName)
        return verdictOf(Rule::OtherAnionName, {sentence(reading.anion.typedWord),
                                                compound.anion->plainName, compound.name});
    // judgeReading() has already compared the value with the ion's oxidation number, so only the
    // way it is written and the set's wishes are left to judge.
    if (reading.anion.hasNumeral) {
        // An oxidation number is a Roman numeral: "sulfate(VI)", not "sulfate(6)".
        if (digitNumeral(reading.anion.numeral))
            return verdictOf(
                Rule::NumeralDigits,
                {QStringLiteral("(%1)").arg(stockNumeral(oxidationNumber(*compound.anion))),
                 reading.anion.numeral},
                answer);
        if (!facts.acceptance.anionOxidationNumbers)
            return verdictOf(Rule::SetAsksPlainAnionName, {compound.anion->plainName}, answer);
        const QString element = facts.words.elementName(centralAtom(*compound.anion));
        return verdictOf(
            Rule::AnionOxidationNumber,
            {QStringLiteral("%1(%2)").arg(reading.anion.typedWord, reading.anion.numeral.toUpper()),
             element.isEmpty() ? centralAtom(*compound.anion) : element, compound.anion->plainName,
             compound.name});
    }
    // Only a charge number of the right value on a metal with several charges gets here.
    // signedTotal(2) is "+2"; its sign is cut off and put behind the digit, which gives "2+".
    if (digits && digits->charge)
        return verdictOf(Rule::ChargeNumber,
                         {signedTotal(cation.chargePerAtom()).sliced(1) + QLatin1Char('+'),
                          cation.plainName, compound.name});
    return verdictOf(Rule::Right, {compound.name, compound.formula});
}

// The checks run in an order that later ones rely on. Swapped sides, misspellings and prefixes
// return first, because such a side may have no ion to point to; then the cation is judged, and
// after it the anion.
Verdict judgeReading(const MarkingFacts& facts, const NameReading& reading,
                     const CompoundFact& compound)
{
    const QString answer = QStringLiteral("The name is %1.").arg(compound.name);
    const IonFact& cation = *compound.cation;
    const IonFact& anion = *compound.anion;
    if (reading.swapped)
        return verdictOf(Rule::CationNamedFirst, {}, answer);
    QList<std::pair<QString, QString>> slips = reading.cation.misspellings;
    slips += reading.anion.misspellings;
    if (!slips.isEmpty()) {
        // The wording "one letter off" is true only of a single word at distance one. Two slips,
        // or one of a greater distance, get the "should be" form below.
        if (slips.size() == 1 && spellingDistance(slips[0].first, slips[0].second) == 1)
            return verdictOf(Rule::Misspelt,
                             {QStringLiteral("\u201C%1\u201D is one letter off \u201C%2\u201D")
                                  .arg(slips[0].first, slips[0].second)},
                             answer);
        QStringList each;
        for (const auto& [typed, meant] : slips)
            each.append(
                QStringLiteral("\u201C%1\u201D should be \u201C%2\u201D").arg(typed, meant));
        // Joins three slips as "a, b and c" and two as "a and b". A single one is taken by itself,
        // since there is nothing to join.
        const QString all = each.size() == 1
                                ? each.front()
                                : each.first(each.size() - 1).join(QStringLiteral(", ")) +
                                      QStringLiteral(" and ") + each.back();
        return verdictOf(Rule::Misspelt, {all}, answer);
    }
    if (reading.cation.kind == SideMatch::Kind::Prefixed ||
        reading.anion.kind == SideMatch::Kind::Prefixed)
        return verdictOf(Rule::GreekPrefix, {}, answer);
    // What one side names instead of an ion of the list.
    const auto special = [&](const SideMatch* side) -> std::optional<Verdict> {
        if (side->kind == SideMatch::Kind::Molecular)
            return verdictOf(Rule::MolecularName, {side->ion->charged, side->ion->plainName},
                             answer);
        if (side->kind == SideMatch::Kind::Element && side->ion != &anion)
            return verdictOf(Rule::OtherIon,
                             {side->typedWord,
                              QStringLiteral("the element of %1, %2")
                                  .arg(side->ion->plainName, side->ion->charged),
                              anion.plainName, anion.charged},
                             answer);
        if (side->kind == SideMatch::Kind::Element)
            return verdictOf(Rule::ElementForIon,
                             {sentence(side->typedWord), side->ion->plainName, side->ion->charged},
                             answer);
        if (side->kind != SideMatch::Kind::Known)
            return std::nullopt;
        const KnownWord& known = *side->known;
        const QString word = sentence(side->typedWord);
        switch (known.kind) {
        case KnownWord::Kind::Ion: {
            const IonFact& own = side == &reading.cation ? cation : anion;
            return verdictOf(Rule::OtherIon,
                             {side->typedWord, known.formula, own.plainName, own.charged}, answer);
        }
        case KnownWord::Kind::NoSuchIon:
            return verdictOf(Rule::NoSuchIon, {side->typedWord}, answer);
        case KnownWord::Kind::Molecule: {
            // The word's meaning is looked up among the cations and the anions, since either side
            // can hold a molecule's name. If no listed ion has that name, the charged formula is
            // left empty.
            const IonFact* ion = nullptr;
            for (const QList<IonFact>* list : {&facts.ions.cations(), &facts.ions.anions()}) {
                for (const IonFact& each : *list) {
                    if (each.plainName == known.means)
                        ion = &each;
                }
            }
            return verdictOf(Rule::MoleculeForIon,
                             {word, known.formula, known.means, ion ? ion->charged : QString()},
                             answer);
        }
        case KnownWord::Kind::Acid:
            return verdictOf(Rule::AcidWord, {word, known.means}, answer);
        case KnownWord::Kind::Foreign:
            return verdictOf(Rule::ForeignForm, {word, known.means}, answer);
        case KnownWord::Kind::Latin:
            return verdictOf(Rule::LatinName, {word, known.means}, answer);
        case KnownWord::Kind::Trivial:
            return verdictOf(Rule::TrivialName, {side->typedWord}, answer);
        case KnownWord::Kind::Cut:
            return verdictOf(Rule::CutWord, {side->typedWord, known.means}, answer);
        }
        return std::nullopt;
    };
    // Must come before the metals are compared: a Known cation has no metal set and would be
    // reported as another ion.
    if (std::optional<Verdict> verdict = special(&reading.cation))
        return *verdict;
    // Only an exact or a classical name can differ here. A classical name has no ion, so its metal
    // is given in place of a formula and the typed word is quoted.
    if (nameWords(reading.cation.metal) != nameWords(cation.plainName)) {
        const IonFact* other = reading.cation.ion;
        const QString typed = reading.cation.kind == SideMatch::Kind::Classical
                                  ? reading.cation.typedWord
                                  : reading.cation.metal;
        const QString what = other ? subscripted(other->plainFormula) : reading.cation.metal;
        return verdictOf(Rule::OtherIon, {sentence(typed), what, cation.name, cation.charged},
                         answer);
    }
    if (std::optional<Verdict> verdict = special(&reading.anion))
        return *verdict;
    if (reading.anion.kind == SideMatch::Kind::Ending) {
        const QString other = reading.anion.ion     ? reading.anion.ion->charged
                              : reading.anion.known ? reading.anion.known->formula
                                                    : QString();
        const QString typedEnd = ending(reading.anion.typedWord);
        const QString ownEnd = ending(reading.anion.meantWord);
        // The note on oxygen compares -ate with -ite, so it is left out when either ending is
        // -ide: "sulfite" for sulfate gets it, "chlorate" for chloride does not.
        const bool oxygen = typedEnd != QLatin1String("ide") && ownEnd != QLatin1String("ide");
        return verdictOf(
            Rule::WrongEnding,
            {other.isEmpty() ? QStringLiteral("there is no ion %1").arg(reading.anion.typedWord)
                             : QStringLiteral("%1 is %2").arg(reading.anion.typedWord, other),
             anion.charged, anion.plainName,
             oxygen ? QStringLiteral(" (-ate has one oxygen more than -ite)") : QString()},
            answer);
    }
    // Only Exact and OtherName are left by now, and both set the ion, so it is not null. A new
    // kind of anion match has to be answered above this line or set the ion too.
    if (reading.anion.ion != &anion)
        return verdictOf(Rule::OtherIon,
                         {reading.anion.ion->plainName, reading.anion.ion->charged, anion.plainName,
                          anion.charged},
                         answer);
    // The value is judged here and its writing in judgeNumeral(), so "sulfate(4)" for a sulfate is
    // told about the number and "sulfate(6)" about the digits.
    if (reading.anion.hasNumeral) {
        const int value = numeralOrDigits(reading.anion.numeral);
        if (value != oxidationNumber(anion))
            return anionNumeralWrong(facts, compound, value, answer);
    }
    return judgeNumeral(facts, reading, compound, answer);
}

// The best reading of the tokens as a cation and an anion in either order, and whether
// any of their words names an ion at all.
std::optional<NameReading> bestReading(const QList<NameToken>& tokens, const MarkingFacts& facts,
                                       const CompoundFact& compound, bool& someIonNamed)
{
    const IonFact& cation = *compound.cation;
    const IonFact& anion = *compound.anion;
    std::optional<NameReading> best;
    const auto consider = [&](const NameReading& reading) {
        // Only ever set to true, so the caller must start it as false and may carry it over
        // several calls. It also counts splits of which just one side is named.
        someIonNamed |= reading.cation.named() || reading.anion.named();
        if (!reading.cation.named() || !reading.anion.named())
            return;
        // Only a smaller distance replaces the best, so on a tie the earlier split stays, and the
        // right order before the swapped one.
        if (!best || reading.distance() < best->distance())
            best = reading;
    };
    const qsizetype n = tokens.size();
    // Each side gets at least one token, so a single token has no split and gives no reading.
    // "sodium hydrogen carbonate" fits at split 1, with sodium before "hydrogen carbonate".
    for (qsizetype split = 1; split < n; ++split) {
        const Side left = sideOf(tokens, 0, split);
        const Side right = sideOf(tokens, split, n);
        consider({matchCation(facts, left, cation), matchAnion(facts, right, anion), false});
        consider({matchCation(facts, right, cation), matchAnion(facts, left, anion), true});
    }
    return best;
}

// A word typed for a symbol: "sodium Cl", "Fe(III) chloride". The ion it stands for,
// where it is one of this compound's.
std::optional<Verdict> symbolForName(const QString& typed, const CompoundFact& compound)
{
    static const QRegularExpression shortWord(QStringLiteral("\\b[A-Z][a-z]?\\b"));
    for (auto it = shortWord.globalMatch(typed); it.hasNext();) {
        const QString symbol = it.next().captured();
        for (const IonFact* ion : {compound.cation, compound.anion}) {
            if (ion->plainFormula == symbol)
                return verdictOf(Rule::SymbolForName, {symbol, ion->plainName},
                                 QStringLiteral("The name is %1.").arg(compound.name));
        }
    }
    return std::nullopt;
}

// The name read without the tokens that keep; the mistake named where the rest reads
// as a cation and an anion.
std::optional<Verdict> withoutTokens(const MarkingFacts& facts, const CompoundFact& compound,
                                     const QList<NameToken>& tokens,
                                     const std::function<bool(qsizetype)>& drop, Rule rule,
                                     const QStringList& arguments)
{
    QList<NameToken> rest;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!drop(i))
            rest.append(tokens[i]);
    }
    bool someIonNamed = false;
    // Nothing dropped means that the mistake is not there, so callers need not test for it first.
    // The flag is local: a trial reading must not change what judgeTokens() knows of the whole
    // name.
    if (rest.size() == tokens.size() || rest.isEmpty() ||
        !bestReading(rest, facts, compound, someIonNamed))
        return std::nullopt;
    return verdictOf(rule, arguments, QStringLiteral("The name is %1.").arg(compound.name));
}

// Names one mistake in a single name, or returns nothing when no word of it can be placed. The
// trials that drop tokens come before bestReading(), because an extra word would keep its side
// from matching an ion and the student would not be told what was wrong.
std::optional<Verdict> judgeTokens(const MarkingFacts& facts, const CompoundFact& compound,
                                   const QString& typed)
{
    const std::optional<QList<NameToken>> parsed = parseName(typed);
    if (!parsed)
        return std::nullopt;
    const QList<NameToken>& tokens = *parsed;
    const QString answer = QStringLiteral("The name is %1.").arg(compound.name);

    // The numerals are left out, so a trivial name is recognised as a whole whether or not one was
    // typed with it.
    QStringList words;
    for (const NameToken& token : tokens) {
        if (!token.numeral)
            words.append(token.text);
    }
    if (const KnownWord* known = facts.words.word(words.join(QLatin1Char(' ')));
        known && known->kind == KnownWord::Kind::Trivial)
        return verdictOf(Rule::TrivialName, {typed}, answer);
    if (std::optional<Verdict> verdict = symbolForName(typed, compound))
        return verdict;
    const auto numeralAt = [&tokens](qsizetype i) {
        return tokens[i].numeral;
    };
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        if (tokens[i].numeral && tokens[i - 1].numeral) {
            // All numerals are dropped, not just the second: "iron(II)(III) chloride" is tried as
            // "iron chloride", and if that reads as a name the two numerals are the mistake.
            if (auto verdict =
                    withoutTokens(facts, compound, tokens, numeralAt, Rule::TwoNumerals, {}))
                return verdict;
        }
    }
    const auto ionWord = [&tokens](qsizetype i) {
        return !tokens[i].numeral &&
               (tokens[i].text == QLatin1String("ion") || tokens[i].text == QLatin1String("ions"));
    };
    if (auto verdict = withoutTokens(facts, compound, tokens, ionWord, Rule::IonWord, {}))
        return verdict;
    const auto hydrate = [&tokens](qsizetype i) {
        // A part of the word is enough, so "pentahydrate" counts with its prefix. Every such token
        // is dropped for the trial, and the verdict quotes the one the loop has reached.
        return !tokens[i].numeral && tokens[i].text.contains(QLatin1String("hydrate"));
    };
    for (const NameToken& token : tokens) {
        if (!token.numeral && token.text.contains(QLatin1String("hydrate"))) {
            if (auto verdict = withoutTokens(facts, compound, tokens, hydrate, Rule::HydrateName,
                                             {token.text}))
                return verdict;
        }
    }
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        if (!tokens[i].numeral && tokens[i].text == tokens[i - 1].text) {
            // Only the second of the pair is dropped, so "sodium sodium chloride" is tried as
            // "sodium chloride".
            const auto twice = [i](qsizetype at) {
                return at == i;
            };
            if (auto verdict = withoutTokens(facts, compound, tokens, twice, Rule::WordTwice,
                                             {tokens[i].text}))
                return verdict;
        }
    }

    bool someIonNamed = false;
    if (const std::optional<NameReading> best = bestReading(tokens, facts, compound, someIonNamed))
        return judgeReading(facts, *best, compound);

    // A numeral elsewhere than right after the metal: "iron chloride (II)".
    QList<NameToken> bare = tokens;
    bare.removeIf([](const NameToken& token) { return token.numeral; });
    // Reached only when no split could be read with the numerals in place. For a metal with one
    // charge the numeral is needless wherever it stands, so that is said and not that it should
    // move.
    if (bare.size() < tokens.size() && bestReading(bare, facts, compound, someIonNamed)) {
        if (!compound.cation->multivalent)
            return verdictOf(Rule::NumeralNotNeeded,
                             {compound.cation->plainName, compound.cation->charged}, answer);
        return verdictOf(Rule::NumeralPlace, {}, answer);
    }

    // One ion alone: "sodium", "iron(II)".
    const Side whole = sideOf(tokens, 0, tokens.size());
    const SideMatch cation = matchCation(facts, whole, *compound.cation);
    const SideMatch anion = matchAnion(facts, whole, *compound.anion);
    // The words may be another compound's ion; half a name is still half a name. The numeral is
    // left out of what is quoted.
    if (cation.kind == SideMatch::Kind::Exact || anion.kind == SideMatch::Kind::Exact)
        return verdictOf(Rule::HalfName, {whole.words.join(QLatin1Char(' '))}, answer);
    // "sodium" with an unknown word after it has one side named, so it is answered with NameParts.
    // With no ion recognised at all nothing is returned, and mark() can go on to other readings.
    someIonNamed |= cation.named() || anion.named();
    if (!someIonNamed)
        return std::nullopt;
    return verdictOf(Rule::NameParts, {}, answer);
}

// The name before a last bracketed part of two words or more, and that part:
// "iron(II) chloride (iron(III) chloride)" is "iron(II) chloride" and "iron(III)
// chloride". Nothing where the text does not end so.
std::optional<std::pair<QString, QString>> secondName(const QString& typed)
{
    if (!typed.endsWith(QLatin1Char(')')) && !typed.endsWith(QLatin1Char(']')))
        return std::nullopt;
    int depth = 0;
    // Walks back from the end until the closing brackets are matched. In "iron(II) chloride
    // (iron(III) chloride)" the depth goes 1, 2, 1, 0 and stops at the outer opening bracket.
    // Round and square brackets count alike.
    for (qsizetype i = typed.size() - 1; i >= 0; --i) {
        const QChar c = typed[i];
        depth += c == QLatin1Char(')') || c == QLatin1Char(']') ? 1 : 0;
        depth -= c == QLatin1Char('(') || c == QLatin1Char('[') ? 1 : 0;
        if (depth != 0)
            continue;
        const QString first = typed.left(i).trimmed();
        const QString inner = typed.sliced(i + 1, typed.size() - i - 2).simplified();
        // A numeral at the end, as in "iron(II)", has no blank inside and is not taken for a
        // second name. The test for a blank also makes sure that there is a first character to
        // look at.
        if (first.isEmpty() || !inner.contains(QLatin1Char(' ')) || !inner.front().isLetter())
            return std::nullopt;
        return std::pair{first, inner};
    }
    return std::nullopt;
}

} // namespace

std::optional<Verdict> judgeName(const MarkingFacts& facts, const CompoundFact& compound,
                                 QStringView typedView)
{
    const QString typed = typedView.toString();
    const QString answer = QStringLiteral("The name is %1.").arg(compound.name);
    // A second name in brackets after the first: "iron(II) chloride (ferrous chloride)".
    if (const std::optional<std::pair<QString, QString>> names = secondName(typed)) {
        // Both parts are shorter than the text, so the recursion ends. Each must be judged as a
        // name, or the text is read as a whole below. A wrong name outweighs a right one, and the
        // first is reported before the second.
        const std::optional<Verdict> first = judgeName(facts, compound, names->first);
        const std::optional<Verdict> other = judgeName(facts, compound, names->second);
        if (first && other) {
            if (first->outcome != Verdict::Outcome::Right)
                return first;
            if (other->outcome != Verdict::Outcome::Right)
                return other;
            return first;
        }
    }
    // "iron(II) chloride or iron(III) chloride".
    static const QRegularExpression joined(QStringLiteral("\\s+(?:or|and)\\s+|\\s*[,;/&]\\s*"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (const QStringList parts = typed.split(joined); parts.size() > 1) {
        // Every part has to be recognised, though it may be wrong or only half a name. If one is
        // not, the separator may belong to something else, and the whole text is judged as one
        // name.
        if (std::all_of(parts.cbegin(), parts.cend(), [&](const QString& part) {
                return judgeTokens(facts, compound, part).has_value();
            }))
            return verdictOf(Rule::TwoAnswers, {}, answer);
    }
    std::optional<Verdict> verdict = judgeTokens(facts, compound, typed);
    // A set may ask for the American spelling.
    static const QRegularExpression british(QStringLiteral("sulph|aluminium|caesium"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Applied only to a right answer, so a mistake in the chemistry is reported before the
    // spelling. The typed text is searched, because the verdict no longer shows how the word was
    // spelt.
    if (verdict && verdict->outcome == Verdict::Outcome::Right &&
        !facts.acceptance.britishSpellings && typed.contains(british))
        return verdictOf(Rule::SetAsksUsualSpelling, {compound.name}, answer);
    return verdict;
}

} // namespace ionora::marking
