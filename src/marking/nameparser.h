#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace ionora::marking {

// A typed compound name read into words and the bracketed part after a metal:
// "Iron (III)  Sulphate" is the words "iron", the numeral "iii", the word "sulfate".
// Letter case and blanks do not count; British spellings are read as American ones.
struct NameToken {
    QString text;
    bool numeral = false; // what stood in brackets, blanks taken out
};
std::optional<QList<NameToken>> parseName(QStringView typed);

// A word in the spelling the marker compares: sulphate as sulfate, aluminium as
// aluminum, caesium as cesium.
QString usualSpelling(const QString& word);

// An ion's name as words in that spelling.
QStringList nameWords(const QString& name);

// The charge a Stock numeral gives ("iii" is 3), or 0 when it is none.
int numeralValue(const QString& numeral);
QString stockNumeral(int charge);

// A classical metal name (ferrous, cupric...): the metal and the charge it means.
struct ClassicalName {
    QString metal;
    int charge = 0;
};
std::optional<ClassicalName> classicalName(const QString& word);

// Another name a school uses for an ion ("bicarbonate" for hydrogen carbonate): the
// name as the other is written, or empty when it has none.
QStringList otherNames(const QString& name);

// The word without each Greek counting prefix it may begin with: "chloride" for
// "dichloride"; "oxide" (and "xide") for "monoxide".
QStringList withoutGreekPrefix(const QString& word);

// -ide, -ite or -ate at the end of the word, or empty.
QString ending(const QString& word);

// How many slips of the pen make one word the other: a letter added, dropped or
// changed, or two side by side swapped, each one.
int spellingDistance(const QString& a, const QString& b);
// How many slips a word of this length may hold and still be taken for it: none for
// a word of one or two letters, one up to four, two up to eight, three beyond.
int allowedSlips(const QString& word);

} // namespace ionora::marking
