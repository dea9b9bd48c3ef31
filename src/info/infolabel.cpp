#include "infolabel.h"

#include "platform/geometry.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

namespace ionora {

namespace {

// The height a wrapped label needs to show all of its text's ink at the given width.
int inkHeight(const QLabel* label, int width)
{
    // The fonts served here run a little taller than the ones the layout was drawn
    // for. Below the last line's baseline only the letters that reach under it need
    // room: a heading without such letters keeps the height of its layout.
    const QFontMetrics metrics = label->fontMetrics();
    const int below = std::max(0, metrics.tightBoundingRect(label->text()).bottom() + 1);
    return label->heightForWidth(width) - metrics.descent() + below;
}

} // namespace

QLabel* addInfoLabel(QWidget* form, const QString& name, const QFont& font, const LabelPlace& at,
                     const QString& text)
{
    auto* label = new QLabel(form);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackground(label, Qt::white);
    label->setText(text);
    if (at.width > 0) {
        label->setWordWrap(true);
        const int width = twips(at.width);
        label->setGeometry(twips(at.left), twips(at.top), width,
                           std::max(twips(at.height), inkHeight(label, width)));
    } else {
        label->move(twips(at.left), twips(at.top));
        label->adjustSize();
    }
    return label;
}

QSize controlsExtent(const QWidget* form)
{
    const QRect extent = form->childrenRect();
    const int margin = twips(360);
    return {extent.right() + 1 + margin, extent.bottom() + 1 + margin};
}

} // namespace ionora
