/*
 * Places and colours widgets; colours are set on a copy of the widget's palette, so roles not
 * named keep their values.
 */
#include "geometry.h"

#include <QWidget>

namespace ionora {

void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    // Each value is cut to whole pixels by itself: left 20 and width 20 give 1 and 1.
    widget->setGeometry(twipsRect(left, top, width, height));
}

void setBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

} // namespace ionora
