#include "infolabel.h"

#include "platform/geometry.h"

#include <QLabel>
#include <algorithm>

namespace ionora {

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
        // The fonts served here run a little taller than the ones the layout was drawn
        // for; a label never cuts off the last line of its text.
        const int height = std::max(twips(at.height), label->heightForWidth(width));
        label->setGeometry(twips(at.left), twips(at.top), width, height);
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
