#pragma once

#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QSize>
#include <QString>

namespace ionora::bonding {

// The introduction's two figures: shell diagrams of sodium and chlorine, first as
// neutral atoms, then as the ions they become. They are drawn by the program itself,
// so the window that shows them reads no file.

inline constexpr QSize figure1Size{366, 252};
inline constexpr QSize figure2Size{366, 288};

// Black: an electron. Red: the electron the figure points out (the one sodium gives
// away, the one chlorine takes). Hollow: a white dot where an electron is missing.
enum class Dot { Black, Red, Hollow };

struct ShellDot {
    int shell; // 0 is the innermost
    QPointF centre;
    Dot dot;
};

// A symbol with its charge as a superscript ("Na" and "+1"), or a sign on its own,
// where it stands in a figure.
struct ChargedText {
    QString symbol;
    QString charge; // empty for a sign
    int pixels = 0; // the symbol's size; the charge is three fifths of it
    QPointF origin; // the start of the symbol's baseline

    // What it covers: its advance across, from the top of the raised charge (or of
    // the symbol) to the bottom of the symbol's descent.
    QRectF box() const;
};

struct AtomDiagram {
    QString symbol;
    QString charge; // the superscript of the heading: "0", "+1", "−1"
    int protons;
    int neutrons;
    QPointF centre;
    QList<qreal> shellRadii;
    QList<ShellDot> dots;
    ChargedText heading; // the symbol with its charge, centred above the outer shell
};

// Sodium on the left, chlorine on the right.
QList<AtomDiagram> figure1Atoms();
QList<AtomDiagram> figure2Atoms();

// One item of an equation: a symbol with its charge, a sign ("−", "+", "e"), or the
// arrow, drawn as dashes ending in an arrow head.
struct EquationItem {
    bool arrow = false;
    ChargedText text; // nothing for the arrow
    QRectF box;       // the text's box; the arrow's from its tail to the tip of its head
};
using Equation = QList<EquationItem>;

// The three lines of equations below figure 2's diagrams, from the top down: sodium
// gives up an electron, chlorine takes one, and the two ions make sodium chloride.
QList<Equation> figure2Equations();

QPixmap paintFigure1();
QPixmap paintFigure2();

// What each figure shows, for those who cannot see it.
QString figure1Description();
QString figure2Description();

} // namespace ionora::bonding
