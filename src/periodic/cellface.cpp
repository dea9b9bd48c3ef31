#include "cellface.h"

#include <QFont>
#include <QPainter>
#include <QtMath>

namespace ionora {

namespace {

// Pixel sizes: small text stays legible at 100% zoom, and the widest weight ("4.0026",
// "192.22") still fits between the borders.
constexpr int smallTextPixels = 10;
constexpr int symbolPixels = 16;

QFont cellFont(int pixels, bool bold, qreal devicePixelRatio)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    // Small text drawn without smoothing keeps whole-pixel stems: sharper at 100%. On a
    // screen of twice the resolution the same text is large enough to smooth.
    if (pixels * devicePixelRatio < symbolPixels)
        font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// A cell's canvas, drawn on in the cell's own 38 x 38 units.
QImage emptyCell(const QColor& background, qreal devicePixelRatio)
{
    const int side = qCeil(CellFace::Pixels * devicePixelRatio);
    QImage image(side, side, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(background);
    return image;
}

// One unit wide along each edge. Filled rather than stroked: a stroked outline would
// straddle the edges and lose its outer half at a higher resolution.
void drawBorder(QPainter& painter, const QColor& colour)
{
    constexpr int last = CellFace::Pixels - 1;
    painter.fillRect(0, 0, CellFace::Pixels, 1, colour);
    painter.fillRect(0, last, CellFace::Pixels, 1, colour);
    painter.fillRect(0, 1, 1, last - 1, colour);
    painter.fillRect(last, 1, 1, last - 1, colour);
}

// Text centred in a band of the cell, between the borders.
void drawBand(QPainter& painter, const QFont& font, int top, int height, const QString& text)
{
    painter.setFont(font);
    painter.drawText(QRect(1, top, CellFace::Pixels - 2, height), Qt::AlignCenter, text);
}

} // namespace

QImage CellFace::paint(qreal devicePixelRatio) const
{
    QImage image = emptyCell(background, devicePixelRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawBorder(painter, border);
    painter.setPen(ink);
    drawBand(painter, cellFont(smallTextPixels, false, devicePixelRatio), 1, 11, number);
    drawBand(painter, cellFont(symbolPixels, true, devicePixelRatio), 11, 16, symbol);
    drawBand(painter, cellFont(smallTextPixels, false, devicePixelRatio), 25, 11, weight);
    return image;
}

QImage placeholderCellImage(qreal devicePixelRatio)
{
    CellFace face;
    face.number = QStringLiteral("Z");
    face.symbol = QStringLiteral("Xx");
    face.weight = QStringLiteral("mass");
    return face.paint(devicePixelRatio);
}

QImage blankCellImage(qreal devicePixelRatio)
{
    return emptyCell(Qt::white, devicePixelRatio);
}

QImage markerCellImage(const QString& range, const QString& asterisks, qreal devicePixelRatio)
{
    QImage image = emptyCell(Qt::white, devicePixelRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawBorder(painter, Qt::black);
    painter.setPen(Qt::black);
    drawBand(painter, cellFont(smallTextPixels, true, devicePixelRatio), 4, 13, range);
    drawBand(painter, cellFont(symbolPixels, true, devicePixelRatio), 17, 18, asterisks);
    return image;
}

} // namespace ionora
