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
    // Small text drawn without smoothing keeps whole-pixel stems: sharper at 100%. On any
    // screen of a higher scale its pixels no longer fall on the screen's, and unsmoothed
    // stems come out uneven, so it is smoothed there.
    if (devicePixelRatio <= 1 && pixels < symbolPixels)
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

// The border takes the outermost ring of pixels, all four sides of it: one unit wide
// along each edge. Filled rather than stroked: a stroked outline would straddle the
// edges and lose its outer half at a higher resolution.
QImage paintCell(const QColor& background, const QColor& border, const QColor& ink,
                 const QList<CellBand>& bands, qreal devicePixelRatio)
{
    constexpr int last = CellFace::Pixels - 1;
    QImage image = emptyCell(background, devicePixelRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(0, 0, CellFace::Pixels, 1, border);
    painter.fillRect(0, last, CellFace::Pixels, 1, border);
    painter.fillRect(0, 1, 1, last - 1, border);
    painter.fillRect(last, 1, 1, last - 1, border);
    painter.setPen(ink);
    for (const CellBand& band : bands) {
        painter.setFont(cellFont(band.pixels, band.bold, devicePixelRatio));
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

QImage CellFace::paint(qreal devicePixelRatio) const
{
    return paintCell(background, border, ink, bands(), devicePixelRatio);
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

QList<CellBand> markerBands(const QString& range, const QString& asterisks)
{
    return {{range, 4, 13, smallTextPixels, true}, {asterisks, 17, 18, symbolPixels, true}};
}

QImage markerCellImage(const QString& range, const QString& asterisks, qreal devicePixelRatio)
{
    return paintCell(Qt::white, Qt::black, Qt::black, markerBands(range, asterisks),
                     devicePixelRatio);
}

} // namespace ionora
