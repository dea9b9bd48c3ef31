#include "logopainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace ionora::datagen {

// The logo keeps clear of its lowest rows: the welcome screen's picture box is 201
// pixels high. In the small copy the keys would run together, so it draws only the rows.
void LogoPainter::draw(QPainter& painter, bool detailed)
{
    // Monitor, screen and the prompt on it.
    painter.drawRoundedRect(QRectF(52, 8, 135, 104), 7, 7);
    painter.drawRoundedRect(QRectF(64, 19, 111, 76), 3, 3);
    painter.drawLine(QPointF(74, 32), QPointF(132, 32));
    painter.drawLine(QPointF(74, 44), QPointF(150, 44));
    painter.drawLine(QPointF(74, 56), QPointF(116, 56));
    painter.drawRect(QRectF(74, 64, 8, 6));
    painter.drawEllipse(QPointF(171, 103), 3, 3);

    // Stand.
    painter.drawPolygon(
        QPolygonF({QPointF(106, 112), QPointF(133, 112), QPointF(141, 124), QPointF(98, 124)}));

    // System unit with a diskette drive, a second bay and the power switch.
    painter.drawRoundedRect(QRectF(22, 124, 195, 36), 3, 3);
    painter.drawRect(QRectF(36, 134, 60, 14));
    painter.drawLine(QPointF(44, 141), QPointF(88, 141));
    painter.drawRect(QRectF(106, 134, 60, 14));
    painter.drawEllipse(QPointF(198, 141), 6, 6);

    // Keyboard seen from the front: three rows of keys, or in the small copy the lines
    // between the rows.
    painter.drawPolygon(
        QPolygonF({QPointF(32, 168), QPointF(207, 168), QPointF(225, 198), QPointF(14, 198)}));
    for (int row = 0; row < 3; ++row) {
        const qreal top = 172 + row * 8.5;
        const qreal left = 30 - row * 5;
        const qreal right = 209 + row * 5;
        if (!detailed) {
            if (row > 0)
                painter.drawLine(QPointF(left, top - 1.5), QPointF(right, top - 1.5));
            continue;
        }
        const int keys = 14;
        const qreal pitch = (right - left) / keys;
        for (int key = 0; key < keys; ++key)
            painter.drawRect(QRectF(left + key * pitch + 1.5, top, pitch - 3, 5.5));
    }
}

QImage LogoPainter::paint(QSize size, qreal devicePixelRatio)
{
    QImage image(size * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A cosmetic pen keeps its width in device pixels at every scale, so it is made as
    // much wider as the screen's pixels are smaller.
    const bool small = size.width() < LogoSize.width();
    QPen pen(Qt::black, (small ? 1.0 : 2.0) * devicePixelRatio);
    pen.setCosmetic(true);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.scale(qreal(size.width()) / LogoSize.width(), qreal(size.height()) / LogoSize.height());
    draw(painter, !small);
    return image;
}

} // namespace ionora::datagen
