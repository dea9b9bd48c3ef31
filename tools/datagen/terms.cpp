/*
 * Splits the terms into lines and refuses the first character that Latin-1 cannot hold or that
 * does not print, tab excepted.
 */
#include "terms.h"

#include "sourceerror.h"

#include <QRegularExpression>

namespace ionora::datagen {

QStringList readTerms(const QString& text, const QString& fileName)
{
    // CR LF is tried first; otherwise its two characters would count as two line ends, with an
    // empty line between them.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    for (int i = 0; i < lines.size(); ++i) {
        for (const QChar c : lines[i]) {
            if (c.unicode() > 0xFF || (!c.isPrint() && c != QLatin1Char('\t')))
                throw SourceError(QStringLiteral("%1 line %2: the character U+%3 cannot be "
                                                 "shown from a Latin-1 file")
                                      .arg(fileName)
                                      .arg(i + 1)
                                      .arg(c.unicode(), 4, 16, QLatin1Char('0')));
        }
    }
    return lines;
}

} // namespace ionora::datagen
