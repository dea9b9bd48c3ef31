#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

namespace ionora::marking {

// A typed formula made plain: blanks and invisible marks taken out, subscript digits as
// digits, square and curly brackets as round ones. Charge signs and superscript digits
// are taken out too, but remembered: a formula shows no charges.
struct FormulaText {
    QString text;
    bool chargesTyped = false;
    bool foreign = false; // a character no formula holds: not a formula at all
};
FormulaText plainFormulaText(QStringView typed);

// One element symbol of a typed formula with the count written after it.
struct TypedAtom {
    QString symbol;
    int count = 1;
    bool countWritten = false;
};

// A bare atom, or atoms in brackets with the count written after the brackets.
struct TypedGroup {
    QList<TypedAtom> atoms;
    bool bracketed = false;
    int count = 1;
    bool countWritten = false;
};

// Reads plain formula text as chemistry writes it: each symbol a capital perhaps followed
// by a small letter and known as an element, counts from 1 written after a symbol or a
// closing bracket, brackets not nested. Nothing when the text is not of that form.
std::optional<QList<TypedGroup>> parseFormula(const QString& text);

// The text with its letters put in the case of the given element symbols ("mgcl2" as
// "MgCl2", "COCl2" as "CoCl2"): the first such reading that accept takes, two-letter
// symbols tried first. Nothing when no reading is taken.
std::optional<QString> recased(const QString& text, const QStringList& symbols,
                               const std::function<bool(const QString&)>& accept);

bool isElementSymbol(QStringView symbol);

// The element's name for a one-letter symbol ("C" is carbon), else empty.
QString oneLetterElementName(QChar symbol);

} // namespace ionora::marking
