#pragma once

#include <QSize>
#include <QString>

class QFont;
class QLabel;
class QWidget;

namespace ionora {

// Where a label of an information screen sits, in twips. A label laid out without a
// size takes the size of its text on one line; one with a size wraps its text at its
// own width, growing taller only where its text's ink needs it.
struct LabelPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A text label on a white background, as the information screens lay them out.
QLabel* addInfoLabel(QWidget* form, const QString& name, const QFont& font, const LabelPlace& at,
                     const QString& text = {});

// The extent of a form's controls with a margin of a quarter inch on the right and
// below: the client size of a window that has no size of its own.
QSize controlsExtent(const QWidget* form);

} // namespace ionora
