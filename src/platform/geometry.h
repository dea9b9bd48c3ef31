#pragma once

#include <QColor>
#include <QRect>
#include <QSize>

class QWidget;

namespace ionora {

// Layouts are drawn up in twips; 15 twips make one pixel at 96 dots per inch.
constexpr int twips(int value)
{
    return value / 15;
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return {twips(left), twips(top), twips(width), twips(height)};
}

inline QSize twipsSize(int width, int height)
{
    return {twips(width), twips(height)};
}

// Places a control at (left, top) with the given size, all in twips.
void placeTwips(QWidget* widget, int left, int top, int width, int height);

// A colour value written as &H00BBGGRR&.
constexpr QRgb fromBgr(unsigned value)
{
    return qRgb(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Solid background and text colour for a widget, through its palette.
void setBackground(QWidget* widget, const QColor& colour);
void setTextColour(QWidget* widget, const QColor& colour);

} // namespace ionora
