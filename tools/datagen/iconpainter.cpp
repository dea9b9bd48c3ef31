#include "iconpainter.h"

#include "logopainter.h"

#include <QBuffer>
#include <QPainter>
#include <QPen>
#include <QSvgGenerator>

namespace ionora::datagen {

namespace {

// Below 48 pixels the logo's lines run into one black shape. There the icon shows the
// logo's outline on a 16-step grid instead: the monitor with two lines of its prompt,
// the stand, the system unit and the keyboard's edge, each on whole pixels.
void drawOutline(QPainter& painter, int size)
{
    const qreal step = size / 16.0;
    const int line = size >= 32 ? 2 : 1;
    const auto cell = [step](qreal x, qreal y, qreal w, qreal h) {
        const int left = qRound(x * step);
        const int top = qRound(y * step);
        return QRect(left, top, qRound((x + w) * step) - left, qRound((y + h) * step) - top);
    };
    const auto frame = [&painter, line](const QRect& r) {
        painter.fillRect(r.left(), r.top(), r.width(), line, Qt::black);
        painter.fillRect(r.left(), r.bottom() + 1 - line, r.width(), line, Qt::black);
        painter.fillRect(r.left(), r.top(), line, r.height(), Qt::black);
        painter.fillRect(r.right() + 1 - line, r.top(), line, r.height(), Qt::black);
    };
    const auto bar = [&painter, line](const QRect& r) {
        painter.fillRect(r.left(), r.top(), r.width(), line, Qt::black);
    };
    frame(cell(3, 2, 10, 8));      // monitor
    bar(cell(5, 4, 5, 1));         // prompt
    bar(cell(5, 6, 3, 1));
    painter.fillRect(cell(7, 10, 2, 1), Qt::black); // stand
    frame(cell(2, 11, 12, 3));     // system unit
    bar(cell(2.5, 14, 11, 1));     // keyboard
}

} // namespace

QImage IconPainter::paint(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter, size);
    return image;
}

QByteArray IconPainter::scalable()
{
    const int size = Sizes.back();
    QBuffer svg;
    QSvgGenerator generator;
    generator.setOutputDevice(&svg);
    generator.setSize(QSize(size, size));
    generator.setViewBox(QRect(0, 0, size, size));
    generator.setTitle(QStringLiteral("Ionora"));
    QPainter painter(&generator);
    draw(painter, size);
    painter.end();
    return svg.data();
}

void IconPainter::draw(QPainter& painter, int size)
{
    painter.setRenderHint(QPainter::Antialiasing);

    // The tile's outline runs along the edge, on whole pixels.
    const qreal outline = qMax(1, qRound(size / 48.0));
    const qreal inset = outline / 2;
    const QRectF tile = QRectF(0, 0, size, size).adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(QColor(0x2f, 0x4f, 0x7f), outline));
    painter.setBrush(QColor(0xf4, 0xf8, 0xff));
    painter.drawRoundedRect(tile, size * 0.18, size * 0.18);

    if (size < 48) {
        drawOutline(painter, size);
        return;
    }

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
}

} // namespace ionora::datagen
