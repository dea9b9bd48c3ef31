#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

namespace ionora {

// One band of a cell's face: a line of text centred in a strip of the cell that runs
// from border to border.
struct CellBand {
    QString text;
    int top = 0;    // the strip's first row
    int height = 0; // its rows
    int pixels = 0; // the text's size
    bool bold = false;

    QRect strip() const;
};

// The face of one periodic-table cell, 38 x 38 pixels: the atomic number at the top,
// the symbol large in the middle and the atomic weight at the bottom, each centred,
// inside a thin border round all four sides. The generator draws every element's
// picture with it, and the window its placeholder, so that both read alike.
struct CellFace {
    static constexpr int Pixels = 38;

    QString number;
    QString symbol;
    QString weight;
    QColor background = Qt::white;
    QColor border = Qt::black;
    QColor ink = Qt::black;

    // What the face shows, from the top down: the number, the symbol, the weight.
    QList<CellBand> bands() const;
    QImage paint() const;
};

// A cell with nothing on it but its white ground.
QImage blankCellImage();

// The marker that stands for a detached row in the table: its range of atomic numbers
// ("57-70") above one asterisk or more, black on white inside a black border.
QList<CellBand> markerBands(const QString& range, const QString& asterisks);
QImage markerCellImage(const QString& range, const QString& asterisks);

} // namespace ionora
