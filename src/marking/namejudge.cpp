/*
 * Marks a typed name by cutting its words into a cation side and an anion side at each possible
 * place, in both orders, and keeping the reading nearest to a correct name. judgeName parses the
 * text, bestReading scores the cuts through matchCation and matchAnion, and judgeReading reports
 * the first fault of the best one. Only judgeNumeral, reached last, can call an answer right. When
 * no cut works, judgeName retries without numerals and then takes the text as a whole, to tell a
 * faulty name from text that is no name.
 */
#include "judging.h"
#include "nameparser.h"

namespace ionora::marking {

namespace {

// How the words of one side of a typed name stand to an ion's name.
struct SideMatch {
    // How far the words are from a name, which distance() turns into a number. A new kind needs a
    // distance there and a branch in judgeReading.
    enum class Kind { Exact, OtherName, Classical, Ending, Prefixed, Misspelt, None };
    Kind kind = Kind::None;
    const IonFact* ion = nullptr; // the ion the words name, where one does
    QString metal;                // a cation's metal, as the words name it
    // Set for Classical only; judgeNumeral compares it with the compound's charge when no numeral
    // was typed.
    int classicalCharge = 0;
    QString typedWord; // the word at fault, as typed
    QString meantWord; // what it should be
    QString numeral;   // a Stock numeral typed after it
    bool hasNumeral = false;

    bool named() const { return kind != Kind::None; }
    int distance() const
    {
        // Ranks readings against each other: a wrong ending or a prefix (1) is preferred to a
        // guessed misspelling (2), because its words are otherwise known ones.
        switch (kind) {
        case Kind::Exact:
        case Kind::OtherName:
        case Kind::Classical:
            return 0;
        case Kind::Ending:
        case Kind::Prefixed:
            return 1;
        case Kind::Misspelt:
            return 2;
        case Kind::None:
            break;
        }
        // bestReading drops a reading with an unnamed side before it compares distances, so this
        // value only has to be larger than the others.
        return 10;
    }
};

// The words of one side and the numeral after them, where there is one at its end only.
struct Side {
    QStringList words;
    QString numeral;
    bool hasNumeral = false;
    // False when a numeral stands anywhere but last, or when there are no words; the matchers then
    // return None, and so never call front() on an empty list.
    bool valid = true;
};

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
    // Joining both sides lets "hydrogencarbonate" equal the words "hydrogen" and "carbonate",
    // whichever of the two was run together.
    return own == words || own.join(QString()) == words.join(QString());
}

// The ion these words name, the compound's own before another of the same name.
const IonFact* ionNamed(const QList<IonFact>& ions, const IonFact* own, const QStringList& words)
{
    // The own ion goes first so that its own address comes back; judgeReading compares the anion
    // by address and would otherwise call a namesake another ion.
    if (names(words, *own))
        return own;
    for (const IonFact& ion : ions) {
        if (names(words, ion))
            return &ion;
    }
    return nullptr;
}

// The one word of the typed words that is a letter off the ion's, the rest the same.
std::optional<std::pair<QString, QString>> misspelt(const QStringList& words, const IonFact& own)
{
    const QStringList meant = nameWords(own.plainName);
    if (meant.size() != words.size())
        return std::nullopt;
    std::optional<std::pair<QString, QString>> found;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i] == meant[i])
            continue;
        // Gives up at a second faulty word. Names under four letters are left out, since one
        // changed letter is too much of a word like "tin" to tell what was meant.
        if (found || meant[i].size() < 4 || !oneLetterOff(words[i], meant[i]))
            return std::nullopt;
        found = std::pair{words[i], meant[i]};
    }
    return found;
}

// Words that are nearly an ion's name: with a Greek prefix, or one letter off.
SideMatch nearMatch(const Side& side, const QList<IonFact>& ions, const IonFact& own)
{
    SideMatch match;
    // "monoxide" yields both "xide" and "oxide"; only a rest that names an ion counts, so a word
    // that merely begins like a prefix is not taken for one. The prefix is looked for on the first
    // word only.
    for (const QString& rest : withoutGreekPrefix(side.words.front())) {
        QStringList words = side.words;
        words.front() = rest;
        if (ionNamed(ions, &own, words)) {
            match.kind = SideMatch::Kind::Prefixed;
            return match;
        }
    }
    // Spelling is compared with the compound's own ion alone, whereas a prefixed word may name any
    // ion in the list. Neither kind sets an ion or a numeral, so judgeReading must settle both
    // before it reads those fields.
    if (const auto spelling = misspelt(side.words, own)) {
        match.kind = SideMatch::Kind::Misspelt;
        match.typedWord = spelling->first;
        match.meantWord = spelling->second;
    }
    return match;
}

SideMatch matchCation(const Side& side, const IonFacts& facts, const IonFact& own)
{
    SideMatch match;
    match.numeral = side.numeral;
    match.hasNumeral = side.hasNumeral;
    if (!side.valid)
        return match;
    // The numeral plays no part here: the words alone pick the ion, and judgeNumeral checks the
    // charge afterwards.
    if (const IonFact* ion = ionNamed(facts.cations(), &own, side.words)) {
        match.kind = SideMatch::Kind::Exact;
        match.ion = ion;
        match.metal = ion->plainName;
        return match;
    }
    if (side.words.size() == 1) {
        // Classical names are single words, and one fixes a metal and a charge but no IonFact, so
        // match.ion stays null.
        if (const std::optional<ClassicalName> classical = classicalName(side.words.front())) {
            match.kind = SideMatch::Kind::Classical;
            match.metal = classical->metal;
            match.classicalCharge = classical->charge;
            match.typedWord = side.words.front();
            return match;
        }
    }
    return nearMatch(side, facts.cations(), own);
}

SideMatch matchAnion(const Side& side, const IonFacts& facts, const IonFact& own)
{
    SideMatch match;
    match.numeral = side.numeral;
    match.hasNumeral = side.hasNumeral;
    // An anion takes no numeral. "iron chloride (II)" therefore gets no reading at first, which
    // sends judgeName to its second try without numerals.
    if (!side.valid || side.hasNumeral)
        return match;
    const QString joined = side.words.join(QLatin1Char(' '));
    const QStringList ownWords = nameWords(own.plainName);
    if (names(side.words, own)) {
        match.kind = SideMatch::Kind::Exact;
        match.ion = &own;
        return match;
    }
    if (otherNames(own.plainName).contains(joined)) {
        match.kind = SideMatch::Kind::OtherName;
        match.ion = &own;
        match.typedWord = joined;
        return match;
    }
    // Looked up before the ending check so that a wrong ending can also say which ion was typed;
    // it stays null when the facts hold no such ion.
    const IonFact* named = ionNamed(facts.anions(), &own, side.words);
    if (!named) {
        for (const IonFact& ion : facts.anions()) {
            if (otherNames(ion.plainName).contains(joined))
                named = &ion;
        }
    }
    // The same stem with another of -ide, -ite, -ate: chlorate for chloride.
    if (side.words.size() == ownWords.size() &&
        side.words.first(side.words.size() - 1) == ownWords.first(ownWords.size() - 1)) {
        const QString typedLast = side.words.back();
        const QString ownLast = ownWords.back();
        // The own name was ruled out above, so an equal stem means a different ending: "chlorate"
        // and "chloride" both leave "chlor" without their last three letters. This comes before
        // the plain match below, or chlorate would be reported merely as another ion.
        if (!ending(typedLast).isEmpty() && !ending(ownLast).isEmpty() &&
            typedLast.chopped(3) == ownLast.chopped(3)) {
            match.kind = SideMatch::Kind::Ending;
            match.ion = named;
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
    return nearMatch(side, facts.anions(), own);
}

struct NameReading {
    SideMatch cation;
    SideMatch anion;
    bool swapped = false;
    // The wrong order costs 1, so two exact names the wrong way round (1) beat a reading in the
    // right order with a misspelling (2).
    int distance() const { return cation.distance() + anion.distance() + (swapped ? 1 : 0); }
};

Verdict numeralNotNeeded(const IonFact& cation, const QString& answer)
{
    return wrong(QStringLiteral("No Roman numeral is needed: %1 has only one charge, %2.")
                     .arg(cation.plainName, cation.charged),
                 answer);
}

Verdict judgeNumeral(const NameReading& reading, const CompoundFact& compound,
                     const QString& answer)
{
    const IonFact& cation = *compound.cation;
    const QString numeral =
        QLatin1Char('(') + stockNumeral(cation.chargePerAtom()) + QLatin1Char(')');
    const SideMatch& typed = reading.cation;
    if (cation.multivalent) {
        // A classical name already tells the charge, so it needs no numeral: "ferric" means 3,
        // which is right for an iron ion of charge 3 and wrong for one of charge 2.
        if (typed.kind == SideMatch::Kind::Classical && !typed.hasNumeral) {
            if (typed.classicalCharge != cation.chargePerAtom())
                return wrong(QStringLiteral("%1 means %2(%3), but this compound has %4, %5.")
                                 .arg(sentence(typed.typedWord), typed.metal,
                                      stockNumeral(typed.classicalCharge), cation.charged,
                                      cation.name),
                             answer);
            return right(QStringLiteral("Right: %1 is the classical name; the Stock name is %2.")
                             .arg(sentence(typed.typedWord), compound.name));
        }
        if (!typed.hasNumeral)
            return wrong(QStringLiteral("The Roman numeral is missing: %1 has more than one "
                                        "charge, so the name gives this one, %2, as %3.")
                             .arg(cation.plainName, cation.charged, numeral),
                         answer);
        // numeralValue gives 0 for whatever is not a Roman numeral from i to ix, so "iron (3)
        // chloride" is also told the numeral is wrong.
        if (numeralValue(typed.numeral) != cation.chargePerAtom())
            return wrong(QStringLiteral("The Roman numeral is wrong: it gives the charge of the "
                                        "%1 ion, here %2, so %3.")
                             .arg(cation.plainName, cation.charged, numeral),
                         answer);
    } else if (typed.hasNumeral) {
        // With a single possible charge even a numeral of the right value is refused, as in
        // "sodium (I) chloride".
        return numeralNotNeeded(cation, answer);
    }
    // Reached only once the cation and its numeral have passed, so the anion's other name is the
    // one thing left to remark on.
    if (reading.anion.kind == SideMatch::Kind::OtherName)
        return right(
            QStringLiteral("Right: %1 is another name for %2; the name used here is %3.")
                .arg(sentence(reading.anion.typedWord), compound.anion->plainName, compound.name));
    return right(QStringLiteral("Right: %1 is %2.").arg(compound.name, compound.formula));
}

Verdict judgeReading(const NameReading& reading, const CompoundFact& compound)
{
    // The checks run in a fixed order and the first fault ends them, so an answer with several
    // faults hears of one. Later checks rely on the earlier ones having returned.
    const QString answer = QStringLiteral("The name is %1.").arg(compound.name);
    const IonFact& cation = *compound.cation;
    const IonFact& anion = *compound.anion;
    if (reading.swapped)
        return wrong(QStringLiteral("The cation is named first, then the anion."), answer);
    for (const SideMatch* side : {&reading.cation, &reading.anion}) {
        if (side->kind == SideMatch::Kind::Misspelt)
            return wrong(QStringLiteral("Check the spelling: \u201C%1\u201D is one letter off "
                                        "\u201C%2\u201D.")
                             .arg(side->typedWord, side->meantWord),
                         answer);
    }
    if (reading.cation.kind == SideMatch::Kind::Prefixed ||
        reading.anion.kind == SideMatch::Kind::Prefixed)
        return wrong(QStringLiteral("Names of ionic compounds take no Greek prefixes such as di- "
                                    "or tri-: the charges fix how many of each ion there are."),
                     answer);
    // Compares the metal, not the ion, so a wrong charge of the right metal goes on to
    // judgeNumeral. Misspelt and prefixed cations, whose metal is empty, have returned by now.
    if (nameWords(reading.cation.metal) != nameWords(cation.plainName)) {
        const IonFact* other = reading.cation.ion;
        const QString typed = reading.cation.kind == SideMatch::Kind::Classical
                                  ? reading.cation.typedWord
                                  : reading.cation.metal;
        // A classical name has no ion to show a formula for, so the metal's name stands in:
        // "Cupric is copper, but this compound has ...".
        const QString what = other ? subscripted(other->plainFormula) : reading.cation.metal;
        return wrong(QStringLiteral("That is another ion: %1 is %2, but this compound has %3, %4.")
                         .arg(sentence(typed), what, cation.name, cation.charged),
                     answer);
    }
    if (reading.anion.kind == SideMatch::Kind::Ending) {
        QString rule = QStringLiteral("The ending is wrong: ");
        if (reading.anion.ion)
            rule += QStringLiteral("%1 is %2, but this compound has %3, %4")
                        .arg(reading.anion.typedWord, reading.anion.ion->charged, anion.charged,
                             anion.plainName);
        else
            rule += QStringLiteral("this compound has %1, %2, not %3")
                        .arg(anion.charged, anion.plainName, reading.anion.typedWord);
        const QString typedEnd = ending(reading.anion.typedWord);
        const QString ownEnd = ending(reading.anion.meantWord);
        // The endings differ here, so if neither is -ide, one is -ate and the other -ite, and the
        // note on oxygen applies.
        if (typedEnd != QLatin1String("ide") && ownEnd != QLatin1String("ide"))
            rule += QStringLiteral(" (-ate has one oxygen more than -ite)");
        return wrong(sentence(rule) + QLatin1Char('.'), answer);
    }
    // Exact and OtherName are the only anion kinds left, and both set the ion, so the pointer is
    // not null.
    if (reading.anion.ion != &anion)
        return wrong(QStringLiteral("That is another ion: %1 is %2, but this compound has %3, %4.")
                         .arg(reading.anion.ion->plainName, reading.anion.ion->charged,
                              anion.plainName, anion.charged),
                     answer);
    return judgeNumeral(reading, compound, answer);
}

} // namespace

namespace {

// The best reading of the tokens as a cation and an anion in either order, and whether
// any of their words names an ion at all.
std::optional<NameReading> bestReading(const QList<NameToken>& tokens, const IonFacts& facts,
                                       const CompoundFact& compound, bool& someIonNamed)
{
    const IonFact& cation = *compound.cation;
    const IonFact& anion = *compound.anion;
    std::optional<NameReading> best;
    const auto consider = [&](const NameReading& reading) {
        // Recorded even when the reading is dropped: one known side is enough for judgeName to
        // treat the text as a faulty name.
        someIonNamed |= reading.cation.named() || reading.anion.named();
        if (!reading.cation.named() || !reading.anion.named())
            return;
        // Strictly less, so on a tie the earlier reading stays: the smaller split first, and
        // cation before anion at the same split.
        if (!best || reading.distance() < best->distance())
            best = reading;
    };
    const qsizetype n = tokens.size();
    // Both sides keep at least one token. "iron (iii) hydrogen sulfate" has four tokens and reads
    // at split 2; a single token gives no reading at all.
    for (qsizetype split = 1; split < n; ++split) {
        const Side left = sideOf(tokens, 0, split);
        const Side right = sideOf(tokens, split, n);
        consider({matchCation(left, facts, cation), matchAnion(right, facts, anion), false});
        consider({matchCation(right, facts, cation), matchAnion(left, facts, anion), true});
    }
    return best;
}

} // namespace

std::optional<Verdict> judgeName(const IonFacts& facts, const CompoundFact& compound,
                                 QStringView typed)
{
    const std::optional<QList<NameToken>> tokens = parseName(typed);
    if (!tokens)
        return std::nullopt;
    const QString answer = QStringLiteral("The name is %1.").arg(compound.name);
    bool someIonNamed = false;
    if (const std::optional<NameReading> best = bestReading(*tokens, facts, compound, someIonNamed))
        return judgeReading(*best, compound);

    // A numeral elsewhere than right after the metal: "iron chloride (II)".
    QList<NameToken> words = *tokens;
    words.removeIf([](const NameToken& token) { return token.numeral; });
    // The sizes differ only if a numeral was removed, so the same search is not repeated for
    // nothing. If the words now read well, the numeral's place was the obstacle.
    if (words.size() < tokens->size() && bestReading(words, facts, compound, someIonNamed)) {
        if (!compound.cation->multivalent)
            return numeralNotNeeded(*compound.cation, answer);
        return wrong(QStringLiteral("The Roman numeral goes right after the metal's name."),
                     answer);
    }

    // A lone word such as "chloride" cannot be split, so the whole text is tried as one side. If
    // that names nothing either, returning nothing lets Marker::mark go on to another reading.
    const Side whole = sideOf(*tokens, 0, tokens->size());
    someIonNamed |= matchCation(whole, facts, *compound.cation).named() ||
                    matchAnion(whole, facts, *compound.anion).named();
    if (!someIonNamed)
        return std::nullopt;
    return wrong(QStringLiteral("A compound's name gives the cation, then the anion."), answer);
}

} // namespace ionora::marking
