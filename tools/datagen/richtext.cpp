/*
 * Builds formula text as runs of one shift each and flattens them to a plain string, swapping
 * digits, signs and parentheses for Unicode's small forms.
 */
#include "richtext.h"

namespace ionora::datagen {

namespace {

QChar shifted(QChar c, TextRun::Shift shift)
{
    // The three strings share one index, '3' being at 3 and '+' at 10 in each, so their order must
    // stay the same.
    static const QString subscripts = QStringLiteral("₀₁₂₃₄₅₆₇₈₉₊₋₍₎");
    static const QString superscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻⁽⁾");
    static const QString normal = QStringLiteral("0123456789+-()");
    // A formula's minus sign may be the typographic one.
    const qsizetype at = normal.indexOf(c == QChar(0x2212) ? QLatin1Char('-') : c);
    // Letters, for one, are not in the list and pass unchanged.
    if (at < 0)
        return c;
    return shift == TextRun::Shift::Sub ? subscripts.at(at) : superscripts.at(at);
}

} // namespace

void append(RichText& rich, const QString& text, TextRun::Shift shift)
{
    if (text.isEmpty())
        return;
    if (!rich.isEmpty() && rich.last().shift == shift)
        rich.last().text += text;
    else
        rich.append({text, shift});
}

QString plainText(const RichText& rich)
{
    QString text;
    for (const TextRun& run : rich) {
        if (run.shift == TextRun::Shift::Base) {
            text += run.text;
            continue;
        }
        for (QChar c : run.text)
            text += shifted(c, run.shift);
    }
    return text;
}

} // namespace ionora::datagen
