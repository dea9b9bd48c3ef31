#include "fonts.h"

#include <QApplication>

namespace ionora {

namespace {

const QString sansFamily = QStringLiteral("MS Sans Serif");
const QString serifFamily = QStringLiteral("Times New Roman");

} // namespace

void installFontSubstitutes()
{
    // The list is in order of preference.
    QFont::insertSubstitutions(sansFamily,
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        serifFamily, {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QApplication::setFont(sansFont(8));
}

QFont sansFont(qreal pointSize, bool bold)
{
    QFont font(sansFamily);
    // Must be above zero: Qt refuses other sizes.
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont serifFont(qreal pointSize, bool bold, bool italic)
{
    QFont font(serifFamily);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace ionora
