#include "cellface.h"

#include <QFont>
#include <QPainter>

namespace ionora {

namespace {

// Pixel sizes: small text stays legible at 100% zoom, and the widest weight ("4.0026",
// "192.22") still fits between the borders.
constexpr int smallTextPixels = 10;
constexpr int symbolPixels = 16;

QFont cellFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    // Small text drawn without smoothing keeps whole-pixel stems: sharper at 100%.
    if (pixels < symbolPixels)
        font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QImage emptyCell(const QColor& background)
{
    QImage image(CellFace::Pixels, CellFace::Pixels, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

void drawBorder(QPainter& painter, const QColor& colour)
{
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, CellFace::Pixels - 1, CellFace::Pixels - 1);
}

// Text centred in a band of the cell, between the borders.
void drawBand(QPainter& painter, const QFont& font, int top, int height, const QString& text)
{
    painter.setFont(font);
    painter.drawText(QRect(1, top, CellFace::Pixels - 2, height), Qt::AlignCenter, text);
}

} // namespace

QImage CellFace::paint() const
{
    QImage image = emptyCell(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawBorder(painter, border);
    painter.setPen(ink);
    drawBand(painter, cellFont(smallTextPixels, false), 1, 11, number);
    drawBand(painter, cellFont(symbolPixels, true), 11, 16, symbol);
    drawBand(painter, cellFont(smallTextPixels, false), 25, 11, weight);
    return image;
}

QImage blankCellImage()
{
    return emptyCell(Qt::white);
}

QImage markerCellImage(const QString& range, const QString& asterisks)
{
    QImage image = emptyCell(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawBorder(painter, Qt::black);
    painter.setPen(Qt::black);
    drawBand(painter, cellFont(smallTextPixels, true), 4, 13, range);
    drawBand(painter, cellFont(symbolPixels, true), 17, 18, asterisks);
    return image;
}

} // namespace ionora
