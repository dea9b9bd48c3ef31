#pragma once

#include "platform/picturebox.h"

class QPainter;

namespace ionora {

// An image control of the periodic table. A draggable one follows the toolkit's
// automatic drag mode: pressing the mouse button on it and moving drags an outline of
// the cell with the pointer until the button is released. Nothing handles the drop, so
// a drag changes nothing.
class ImageCell : public PictureBox {
    Q_OBJECT

public:
    explicit ImageCell(QWidget* parent = nullptr);

    void setDraggable(bool draggable) { m_draggable = draggable; }
    bool isDraggable() const { return m_draggable; }

    // What the pointer carries during a drag: the cell's outline, drawn at the screen's
    // device pixel ratio.
    QPixmap dragOutline() const;

    // The frame a cell shows while it has the keyboard focus: a dark blue band round its
    // edge, over the cell's border and the clear ring inside it, in whole pixels of the
    // screen it is shown on. It leaves the cell's text whole.
    static constexpr int FocusBand = 2;
    static int focusBandPixels(qreal devicePixelRatio);
    static QColor focusColour() { return QColor(0x00, 0x33, 0xCC); }
    static void paintFocusFrame(QPainter& painter, QSize size, qreal devicePixelRatio);
    // Whether the frame shows at all: only once the keyboard has been used in the
    // table, so that a student who works with the mouse sees the cells as they are.
    void setFocusFrameShown(bool shown);
    bool focusFrameShown() const { return m_focusFrameShown; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_draggable = false;
    QPoint m_pressedAt;
    bool m_pressed = false;
    bool m_focusFrameShown = false;
};

} // namespace ionora
