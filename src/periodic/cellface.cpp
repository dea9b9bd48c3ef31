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

// The border takes the outermost ring of pixels, all four sides of it.
QImage paintCell(const QColor& background, const QColor& border, const QColor& ink,
                 const QList<CellBand>& bands)
{
    QImage image = emptyCell(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, CellFace::Pixels - 1, CellFace::Pixels - 1);
    painter.setPen(ink);
    for (const CellBand& band : bands) {
        painter.setFont(cellFont(band.pixels, band.bold));
        painter.drawText(band.strip(), Qt::AlignCenter, band.text);
    }
    return image;
}

} // namespace

QRect CellBand::strip() const
{
    return {1, top, CellFace::Pixels - 2, height};
}

QList<CellBand> CellFace::bands() const
{
    return {{number, 1, 11, smallTextPixels, false},
            {symbol, 11, 16, symbolPixels, true},
            {weight, 25, 11, smallTextPixels, false}};
}

QImage CellFace::paint() const
{
    return paintCell(background, border, ink, bands());
}

QImage blankCellImage()
{
    return emptyCell(Qt::white);
}

QList<CellBand> markerBands(const QString& range, const QString& asterisks)
{
    return {{range, 4, 13, smallTextPixels, true}, {asterisks, 17, 18, symbolPixels, true}};
}

QImage markerCellImage(const QString& range, const QString& asterisks)
{
    return paintCell(Qt::white, Qt::black, Qt::black, markerBands(range, asterisks));
}

} // namespace ionora
