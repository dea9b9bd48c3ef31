#pragma once

#include <QList>
#include <QString>

namespace ionora::datagen {

// A piece of formula text on the base line, lowered as a subscript or raised as a
// superscript. Pictures draw the shifted runs smaller; the plain listing writes them
// with Unicode sub- and superscript characters.
struct TextRun {
    enum class Shift { Base, Sub, Super };

    QString text;
    Shift shift = Shift::Base;

    bool operator==(const TextRun&) const = default;
};

using RichText = QList<TextRun>;

// Appends text, joining it to the last run when that has the same shift.
void append(RichText& rich, const QString& text, TextRun::Shift shift = TextRun::Shift::Base);

// The text with every subscript and superscript written in Unicode's small forms:
// "(NH₄)₂SO₄", "Fe³⁺".
QString plainText(const RichText& rich);

} // namespace ionora::datagen
