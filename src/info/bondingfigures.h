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

struct AtomDiagram {
    QString symbol;
    QString charge; // the superscript of the heading: "0", "+1", "−1"
    int protons;
    int neutrons;
    QPointF centre;
    QList<qreal> shellRadii;
    QList<ShellDot> dots;
};

// Sodium on the left, chlorine on the right.
QList<AtomDiagram> figure1Atoms();
QList<AtomDiagram> figure2Atoms();

// Each is drawn for a screen of the given device pixel ratio: at 2 it has twice the
// pixels each way and shows at the size above.
QPixmap paintFigure1(qreal devicePixelRatio = 1);
QPixmap paintFigure2(qreal devicePixelRatio = 1);

// What each figure shows, for those who cannot see it.
QString figure1Description();
QString figure2Description();

} // namespace ionora::bonding
