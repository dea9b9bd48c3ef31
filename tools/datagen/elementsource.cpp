/*
 * Reads and checks elements.csv and writes the periodic table's records and the teachers' listing
 * from it. readElements passes the text to forEachDataRow, whose callback makes a RowReader for
 * each row, checks its fields and gathers the elements in a map by atomic number; a faulty row
 * stops the reading with an error. elementRecords and elementListing then work from the ordered
 * list and rely on those checks, as for names free of commas and tabs. categoryName supplies the
 * category wording for both reading and writing.
 */
#include "elementsource.h"

#include "datafile.h"
#include "sourceerror.h"
#include "sourcerow.h"

#include <QRegularExpression>
#include <array>
#include <map>

namespace ionora::datagen {

namespace {

// The order of these columns is the order in which read() indexes the fields, so a column moved
// here must be moved there too.
const QString header = QStringLiteral("number,symbol,name,weight,category");

// The categories readCategory accepts and, in this order, lists in its error message. A category
// missing here would be refused even though categoryName knows it.
constexpr std::array categories{
    ElementCategory::AlkaliMetal,     ElementCategory::AlkalineEarthMetal,
    ElementCategory::TransitionMetal, ElementCategory::PostTransitionMetal,
    ElementCategory::Metalloid,       ElementCategory::ReactiveNonmetal,
    ElementCategory::Halogen,         ElementCategory::NobleGas,
    ElementCategory::Lanthanoid,      ElementCategory::Actinoid,
};

// Turns the fields of one row into an Element. Each read function returns a checked value or calls
// refuse, and counts on refuse not to return: readCategory has no value to give after it.
class RowReader : public SourceRow {
public:
    using SourceRow::SourceRow;

    Element read(const QStringList& fields) const
    {
        expectFields(fields, header);
        Element element;
        element.line = line();
        element.number = readNumber(fields[0]);
        element.symbol = readSymbol(fields[1]);
        element.name = readName(fields[2]);
        element.weight = readWeight(fields[3]);
        element.category = readCategory(fields[4]);
        return element;
    }

private:
    int readNumber(const QString& field) const
    {
        // At most three digits without a leading zero, so toInt has a small number to convert: "0"
        // and "007" fail here, while "119" passes the pattern and is caught by the ElementCount
        // limit.
        static const QRegularExpression number(QStringLiteral("^[1-9][0-9]{0,2}$"));
        if (field.isEmpty())
            refuse(QStringLiteral("atomic number is missing"));
        if (!number.match(field).hasMatch() || field.toInt() > ElementCount)
            refuse(QStringLiteral("atomic number \"%1\" is not a whole number from 1 to %2")
                       .arg(field)
                       .arg(ElementCount));
        return field.toInt();
    }

    QString readSymbol(const QString& field) const
    {
        // The symbol names the element's picture file, so nothing else may stand in it.
        static const QRegularExpression symbol(QStringLiteral("^[A-Z][a-z]{0,2}$"));
        if (!symbol.match(field).hasMatch())
            refuse(QStringLiteral("symbol \"%1\" is not a capital letter with up to two "
                                  "lower-case letters")
                       .arg(field));
        return field;
    }

    QString readName(const QString& field) const
    {
        static const QRegularExpression name(QStringLiteral("^[a-z]+$"));
        if (field.isEmpty())
            refuse(QStringLiteral("name is missing"));
        if (!name.match(field).hasMatch())
            refuse(QStringLiteral("name \"%1\" is not a lower-case word").arg(field));
        return field;
    }

    QString readWeight(const QString& field) const
    {
        // Either a standard atomic weight with its decimals or a mass number; no sign,
        // no exponent, nothing that reads as zero.
        static const QRegularExpression weight(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,4})?$"));
        if (field.isEmpty())
            refuse(QStringLiteral("weight is missing"));
        // "0.0" fits the pattern but converts to 0 and is refused; "98." fails, as a point needs a
        // digit after it.
        if (!weight.match(field).hasMatch() || field.toDouble() <= 0)
            refuse(QStringLiteral("weight \"%1\" is not a positive number such as 55.845 or, "
                                  "for a mass number, 98")
                       .arg(field));
        // The text is returned, not the number, so trailing zeros stay and isMassNumber can still
        // look for the point.
        return field;
    }

    ElementCategory readCategory(const QString& field) const
    {
        for (ElementCategory category : categories) {
            if (field == categoryName(category))
                return category;
        }
        QStringList known;
        for (ElementCategory category : categories)
            known.append(categoryName(category));
        refuse(QStringLiteral("unknown category \"%1\"; the categories are: %2")
                   .arg(field, known.join(QStringLiteral(", "))));
    }
};

} // namespace

// Changing a wording here changes what elements.csv must contain as well as what is written out.
QString categoryName(ElementCategory category)
{
    switch (category) {
    case ElementCategory::AlkaliMetal:
        return QStringLiteral("alkali metal");
    case ElementCategory::AlkalineEarthMetal:
        return QStringLiteral("alkaline earth metal");
    case ElementCategory::TransitionMetal:
        return QStringLiteral("transition metal");
    case ElementCategory::PostTransitionMetal:
        return QStringLiteral("post-transition metal");
    case ElementCategory::Metalloid:
        return QStringLiteral("metalloid");
    case ElementCategory::ReactiveNonmetal:
        return QStringLiteral("reactive nonmetal");
    case ElementCategory::Halogen:
        return QStringLiteral("halogen");
    case ElementCategory::NobleGas:
        return QStringLiteral("noble gas");
    case ElementCategory::Lanthanoid:
        return QStringLiteral("lanthanoid");
    case ElementCategory::Actinoid:
        return QStringLiteral("actinoid");
    }
    return {};
}

QList<Element> readElements(const QString& text, const QString& fileName)
{
    // Keyed by atomic number, so the map finds duplicates and also puts rows given in any order
    // into ascending order.
    std::map<int, Element> byNumber;
    std::map<QString, int> lineOfSymbol;
    forEachDataRow(
        text, fileName, header, QStringLiteral("elements"),
        [&](int line, const QStringList& fields) {
            const RowReader row(fileName, line);
            Element element = row.read(fields);
            if (const auto taken = byNumber.find(element.number); taken != byNumber.end())
                row.refuse(QStringLiteral("atomic number %1 is already on line %2")
                               .arg(element.number)
                               .arg(taken->second.line));
            // Two elements with one symbol would share a picture name.
            if (const auto taken = lineOfSymbol.find(element.symbol); taken != lineOfSymbol.end())
                row.refuse(QStringLiteral("symbol %1 is already on line %2")
                               .arg(element.symbol)
                               .arg(taken->second));
            // The symbol is copied before the next line moves the element away.
            lineOfSymbol.emplace(element.symbol, element.line);
            byNumber.emplace(element.number, std::move(element));
        });
    // Duplicates and numbers out of range are already refused, so finding each number here proves
    // the list complete.
    for (int number = 1; number <= ElementCount; ++number) {
        if (!byNumber.count(number))
            throw SourceError(QStringLiteral("%1: atomic number %2 is missing: every element "
                                             "from 1 to %3 has a row")
                                  .arg(fileName)
                                  .arg(number)
                                  .arg(ElementCount));
    }

    QList<Element> elements;
    for (auto& [number, element] : byNumber)
        elements.append(std::move(element));
    return elements;
}

QStringList elementRecords(const QList<Element>& elements, int first, int last)
{
    QStringList records;
    for (const Element& element : elements) {
        if (element.number < first || element.number > last)
            continue;
        // Weight and category share the last field, and their comma makes dataField quote it: iron
        // gives 26,iron,Fe,"55.845, transition metal". The symbol needs no quoting, as readSymbol
        // lets only letters through.
        records.append(QStringList{QString::number(element.number), dataField(element.name),
                                   element.symbol,
                                   dataField(element.shownWeight() + QStringLiteral(", ") +
                                             categoryName(element.category))}
                           .join(QLatin1Char(',')));
    }
    return records;
}

QByteArray elementListing(const QList<Element>& elements)
{
    QString text = QStringLiteral("number\tsymbol\tname\tweight\tcategory\r\n");
    for (const Element& element : elements) {
        text += QStringList{QString::number(element.number), element.symbol, element.name,
                            element.shownWeight(), categoryName(element.category)}
                    .join(QLatin1Char('\t')) +
                QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

} // namespace ionora::datagen
