#include "imagecell.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace ionora {

ImageCell::ImageCell(QWidget* parent)
    : PictureBox(parent)
{
}

QPixmap ImageCell::dragOutline() const
{
    const qreal ratio = devicePixelRatioF();
    QPixmap outline(size() * ratio);
    outline.setDevicePixelRatio(ratio);
    outline.fill(Qt::transparent);
    QPainter painter(&outline);
    painter.setPen(QPen(Qt::darkGray, 2));
    painter.drawRect(QRect(QPoint(1, 1), size() - QSize(2, 2)));
    return outline;
}

void ImageCell::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    m_pressedAt = event->position().toPoint();
    PictureBox::mousePressEvent(event);
}

void ImageCell::mouseMoveEvent(QMouseEvent* event)
{
    const bool dragging = m_draggable && m_pressed && (event->buttons() & Qt::LeftButton) &&
                          (event->position().toPoint() - m_pressedAt).manhattanLength() >=
                              QApplication::startDragDistance();
    if (!dragging) {
        PictureBox::mouseMoveEvent(event);
        return;
    }
    m_pressed = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(new QMimeData);
    drag->setPixmap(dragOutline());
    drag->setHotSpot(m_pressedAt);
    drag->exec(Qt::MoveAction);
}

// The picture unscaled from the top-left corner, cut off at the cell's edges; nothing
// else of a label is drawn, which keeps a table of 119 cells quick to show. On a screen
// between two resolutions (150 %) the picture is scaled smoothly, as a label scales it.
void ImageCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, pixmap());
    if (hasFocus() && m_focusFrameShown)
        paintFocusFrame(painter, size(), devicePixelRatioF());
}

void ImageCell::setFocusFrameShown(bool shown)
{
    if (shown == m_focusFrameShown)
        return;
    m_focusFrameShown = shown;
    if (hasFocus())
        update();
}

int ImageCell::focusBandPixels(qreal devicePixelRatio)
{
    return qMax(FocusBand, qFloor(FocusBand * devicePixelRatio));
}

// Drawn in the screen's own pixels, a whole number of them deep and never deeper than
// the band's two cell pixels, so that the frame stays sharp where a cell's pixel falls
// between two of the screen's.
void ImageCell::paintFocusFrame(QPainter& painter, QSize size, qreal ratio)
{
    const int band = focusBandPixels(ratio);
    const QRect edge(0, 0, qFloor(size.width() * ratio), qFloor(size.height() * ratio));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.scale(1 / ratio, 1 / ratio);
    painter.fillRect(edge.left(), edge.top(), edge.width(), band, focusColour());
    painter.fillRect(edge.left(), edge.bottom() - band + 1, edge.width(), band, focusColour());
    painter.fillRect(edge.left(), edge.top() + band, band, edge.height() - 2 * band, focusColour());
    painter.fillRect(edge.right() - band + 1, edge.top() + band, band, edge.height() - 2 * band,
                     focusColour());
    painter.restore();
}

void ImageCell::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = false;
    PictureBox::mouseReleaseEvent(event);
}

} // namespace ionora
