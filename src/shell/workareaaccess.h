#pragma once

class QMdiArea;

namespace ionora {

// What assistive tools are told of the main window's work area: a plain container of
// the child windows, which a screen reader passes over on its way to a child window
// instead of naming it ("layered pane") each time the focus comes back to one.
void describeWorkArea(QMdiArea* area);

} // namespace ionora
