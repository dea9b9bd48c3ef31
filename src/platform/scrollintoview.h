#pragma once

class QMdiArea;

namespace ionora {

// Keeps what the student works with in sight in an area that scrolls to its windows
// (a large scale on a small screen): a window opens scrolled to its top-left corner,
// and a control that receives the keyboard focus is scrolled into view, its left edge
// before its right where it is wider than the view. The watch of the focus is the
// area's connection to the application: whoever destroys the area disconnects it first
// (disconnect(qApp, nullptr, area, nullptr)), since focus moves while windows close.
void keepFocusInView(QMdiArea* area);

} // namespace ionora
