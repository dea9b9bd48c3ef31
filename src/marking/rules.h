#pragma once

#include "marker.h"

#include <QString>
#include <QStringList>

namespace ionora::marking {

// Every rule a verdict can name, each listed once in rules.cpp with its identifier, its
// title and its sentence.
enum class Rule {
    // Right, with the note a teacher adds where there is one.
    Right,
    BracketsNotNeeded,
    CountOfOne,
    StateSymbol,
    ClassicalName,
    OtherAnionName,
    AnionOxidationNumber,
    ChargeNumber,
    // Mistakes of a formula.
    AnionFirst,
    OtherIon,
    BracketsMissing,
    ChargesUnbalanced,
    NotLowestRatio,
    LetterCase,
    SymbolPair,
    ChargesShown,
    NotTheseIons,
    HalfFormula,
    DigitZeroForO,
    CapitalIForL,
    Coefficient,
    PlusBetweenIons,
    BondDash,
    HydrateFormula,
    CountInBrackets,
    TwoAnswers,
    // Mistakes of a name.
    CationNamedFirst,
    Misspelt,
    GreekPrefix,
    WrongEnding,
    NumeralMissing,
    NumeralWrong,
    NumeralNotNeeded,
    NumeralPlace,
    NumeralDigits,
    TwoNumerals,
    ClassicalOtherCharge,
    ClassicalWithNumeral,
    ClassicalNumeralTwice,
    AnionNumeralWrong,
    ElementForIon,
    NoSuchIon,
    MoleculeForIon,
    AcidWord,
    ForeignForm,
    LatinName,
    TrivialName,
    CutWord,
    HydrateName,
    IonWord,
    SymbolForName,
    MolecularName,
    HalfName,
    WordTwice,
    NameParts,
    // A form that is right, but that a teacher's set does not accept.
    SetAsksStockName,
    SetAsksUsualSpelling,
    SetAsksNoBrackets,
    SetAsksPlainAnionName,
    // Not an answer.
    NothingTyped,
    TooLong,
    CannotMark,
    CompoundUnknown,
    NotAFormula,
    NotAName,
    Neither,
};

// The verdict of a rule: its sentence with the arguments put in (%1, %2...), and for a
// mistake the correct answer after it.
Verdict verdictOf(Rule rule, const QStringList& arguments = {}, const QString& answer = {});

// The rule's identifier, as stores keep it.
QString ruleId(Rule rule);

} // namespace ionora::marking
