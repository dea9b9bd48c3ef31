#pragma once

class QMdiArea;
class QWidget;

namespace ionora {

// Keeps what the student works with in sight in an area that scrolls to its windows
// (a large scale on a small screen): a window opens scrolled to its top-left corner,
// and a control that receives the keyboard focus is scrolled into view, its left edge
// before its right where it is wider than the view. The watch of the focus is the
// area's connection to the application: whoever destroys the area disconnects it first
// (disconnect(qApp, nullptr, area, nullptr)), since focus moves while windows close.
void keepFocusInView(QMdiArea* area);

// Scrolls the area that holds the widget's window so that the widget is in view, and
// with it the other where both fit (a verdict below the box it is about).
void bringIntoView(QWidget* widget, QWidget* alsoShown = nullptr);

// How much of the widget's width, from its left edge, the area that holds its window
// shows; 0 where its left edge is out of view or no such area holds it.
int visibleWidth(QWidget* widget);

} // namespace ionora
