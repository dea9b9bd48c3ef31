#include "iconpainter.h"

#include "logopainter.h"

#include <QPainter>
#include <QPen>

namespace ionora::datagen {

QImage IconPainter::paint(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // The tile's outline runs along the edge, on whole pixels.
    const qreal outline = qMax(1, qRound(size / 48.0));
    const qreal inset = outline / 2;
    const QRectF tile = QRectF(0, 0, size, size).adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(QColor(0x2f, 0x4f, 0x7f), outline));
    painter.setBrush(QColor(0xf4, 0xf8, 0xff));
    painter.drawRoundedRect(tile, size * 0.18, size * 0.18);

    // The logo, centred in the tile with a margin, its lines a whole number of pixels
    // wide. At the small sizes smoothing would smear the one-pixel lines over two
    // pixels, so they are drawn unsmoothed; the keys are drawn only where each one
    // stays apart from the next.
    const QSizeF logo = LogoPainter::LogoSize;
    const qreal margin = size * 0.12;
    const qreal scale =
        qMin((size - 2 * margin) / logo.width(), (size - 2 * margin) / logo.height());
    painter.setRenderHint(QPainter::Antialiasing, size >= 128);
    QPen pen(Qt::black, qMax(1, qRound(size / 96.0)));
    pen.setCosmetic(true);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.translate((size - logo.width() * scale) / 2, (size - logo.height() * scale) / 2);
    painter.scale(scale, scale);
    LogoPainter::draw(painter, size >= 256);
    return image;
}

} // namespace ionora::datagen
