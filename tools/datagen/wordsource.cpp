/*
 * Turns the text of a word list into the bytes of a tab-separated listing. forEachDataRow deals
 * with comments and the header and hands each data row to a lambda, which checks the fields and
 * appends one line to the listing. A word's kind decides which of its other fields must be filled
 * and which must be empty. The first fault throws out of the whole function, so a listing is
 * returned only when each row has passed.
 */
#include "wordsource.h"

#include "formula.h"
#include "sourcerow.h"

#include <QRegularExpression>
#include <QSet>

namespace ionora::datagen {

namespace {

// Serves both as the row to match and as the measure of the field count: its four commas make five
// fields.
const QString header = QStringLiteral("word,kind,formula,charge,means");

// One blank at most, and only between two words: "nitrous acid" passes, "Nitrous" and a word with
// a digit do not.
bool isWords(const QString& text)
{
    static const QRegularExpression words(QStringLiteral("^[a-z]+( [a-z]+)?$"));
    return words.match(text).hasMatch();
}

} // namespace

QByteArray wordListing(const QString& text, const QString& fileName)
{
    // A new kind goes in here, and into withMeaning too when its last field must be filled; ion
    // and none are the two kinds without a meaning.
    static const QSet<QString> kinds = {"ion",     "none",  "molecule", "acid",
                                        "foreign", "latin", "trivial",  "cut"};
    static const QSet<QString> withMeaning = {"molecule", "acid",    "foreign",
                                              "latin",    "trivial", "cut"};
    static const QRegularExpression meaning(QStringLiteral("^[a-z()IV]+( [a-z()IV]+)*$"));
    QString listing = QStringLiteral("word\tkind\tformula\tmeans\r\n");
    QSet<QString> seen;
    forEachDataRow(
        text, fileName, header, QStringLiteral("words"), [&](int line, const QStringList& fields) {
            const SourceRow row(fileName, line);
            // Must come before the fields are taken by index: a short row would have no fields[4].
            row.expectFields(fields, header);
            const QString& word = fields[0];
            const QString& kind = fields[1];
            const QString& markup = fields[2];
            const QString& charge = fields[3];
            const QString& means = fields[4];
            if (!isWords(word))
                row.refuse(QStringLiteral("the word \"%1\" is not one or two words "
                                          "of small letters")
                               .arg(word));
            // isWords has already ruled out capitals and doubled blanks, so comparing the plain
            // strings finds each repeat.
            if (seen.contains(word))
                row.refuse(QStringLiteral("the word \"%1\" is listed twice").arg(word));
            seen.insert(word);
            if (!kinds.contains(kind))
                row.refuse(QStringLiteral("unknown kind \"%1\"").arg(kind));
            const bool formulaWanted =
                kind == QLatin1String("ion") || kind == QLatin1String("molecule");
            // Tests both ways at once: a formula on a kind that takes none is refused just like a
            // missing one. The markup is parsed only where a formula is wanted.
            if (formulaWanted != !markup.isEmpty() || (formulaWanted && !parseMarkup(markup)))
                row.refuse(formulaWanted ? QStringLiteral("%1 needs a formula of element "
                                                          "symbols and counts")
                                               .arg(kind == QLatin1String("ion")
                                                        ? QStringLiteral("an ion")
                                                        : QStringLiteral("a molecule"))
                                         : QStringLiteral("only an ion or a molecule has a "
                                                          "formula"));
            bool number = false;
            const int value = charge.toInt(&number);
            // An empty or unreadable charge gives number == false. For an ion "-1" passes, while
            // "", "0" and "10" are refused. The second half is for the other kinds: "12" on an
            // acid is no valid charge, so the first half lets it by, and only the test for an
            // empty field refuses it.
            if ((kind == QLatin1String("ion")) != (number && value != 0 && std::abs(value) <= 9) ||
                (kind != QLatin1String("ion") && !charge.isEmpty()))
                row.refuse(QStringLiteral("only an ion has a charge, from -9 to +9 "
                                          "and not 0"));
            if (withMeaning.contains(kind) != !means.isEmpty() ||
                (!means.isEmpty() && !meaning.match(means).hasMatch()))
                row.refuse(withMeaning.contains(kind)
                               ? QStringLiteral("a word of kind %1 needs what it "
                                                "means, in small letters")
                                     .arg(kind)
                               : QStringLiteral("a word of kind %1 means nothing").arg(kind));
            QString shown;
            if (kind == QLatin1String("ion")) {
                Ion ion;
                // The sign alone picks the list; zero was refused above.
                ion.list = value > 0 ? IonList::Cation : IonList::Anion;
                ion.markup = markup;
                ion.charge = value;
                shown = plainText(chargedIon(ion));
            } else if (!markup.isEmpty()) {
                shown = plainText(ionFormula(markup));
            }
            // The checks leave no tab in word, kind or means, so the columns stay apart. The
            // charge gets no column of its own and shows only in the ion's formula.
            listing += QStringList{word, kind, shown, means}.join(QLatin1Char('\t')) +
                       QStringLiteral("\r\n");
        });
    return listing.toUtf8();
}

} // namespace ionora::datagen
