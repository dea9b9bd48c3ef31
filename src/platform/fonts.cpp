#include "fonts.h"

#include <QApplication>

namespace ionora {

namespace {

const QString sansFamily = QStringLiteral("MS Sans Serif");
const QString serifFamily = QStringLiteral("Times New Roman");

} // namespace

void installFontSubstitutes()
{
    // Where MS Sans Serif is there (Windows, Wine) it is a bitmap font, which neither
    // scales with the screen nor is drawn smoothly: its TrueType successor stands in.
    QFont::insertSubstitutions(sansFamily, {QStringLiteral("Liberation Sans"),
                                            QStringLiteral("Microsoft Sans Serif"),
                                            QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        serifFamily, {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QApplication::setFont(sansFont(8));
}

QFont sansFont(qreal pointSize, bool bold)
{
    QFont font(sansFamily);
    // Only an outline font scales with the screen and is drawn smoothly: a bitmap font
    // of the family is passed over for the substitutes.
    font.setStyleStrategy(QFont::ForceOutline);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont serifFont(qreal pointSize, bool bold, bool italic)
{
    QFont font(serifFamily);
    font.setStyleStrategy(QFont::ForceOutline);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace ionora
