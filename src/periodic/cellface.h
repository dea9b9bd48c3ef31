#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace ionora {

// The face of one periodic-table cell, 38 x 38 pixels: the atomic number at the top,
// the symbol large in the middle and the atomic weight at the bottom, each centred,
// inside a thin border. The generator draws every element's picture with it, and the
// window its placeholder, so that both read alike.
struct CellFace {
    static constexpr int Pixels = 38;

    QString number;
    QString symbol;
    QString weight;
    QColor background = Qt::white;
    QColor border = Qt::black;
    QColor ink = Qt::black;

    QImage paint() const;
};

// A cell with nothing on it but its white ground.
QImage blankCellImage();

// The marker that stands for a detached row in the table: its range of atomic numbers
// ("57-70") above one asterisk or more.
QImage markerCellImage(const QString& range, const QString& asterisks);

} // namespace ionora
