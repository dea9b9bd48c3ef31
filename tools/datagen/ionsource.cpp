/*
 * Reads the text of ions.csv into a table of cations and anions, each in order of position, and
 * refuses the text at a fault, naming the row where there is one. Every row is first read on its
 * own, field by field; then the rows are compared for repeated codes and positions, then each list
 * is checked for gaps, and only then is the table filled. The symbols are checked against the
 * elements in a separate call, made once both tables have been read.
 */
#include "ionsource.h"

#include "cataloguelayout.h"
#include "formula.h"
#include "sourceerror.h"
#include "sourcerow.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <map>

namespace ionora::datagen {

namespace {

// The order of the columns is also that of the indexes in RowReader::read; change the two
// together.
const QString header = QStringLiteral("list,position,code,formula,charge,name,multivalent");
constexpr int largestCharge = 9;

QString listWord(IonList list)
{
    return list == IonList::Cation ? QStringLiteral("cation") : QStringLiteral("anion");
}

// Reads one row, its file name and line held by the base class for messages. The methods count on
// refuse not returning: readList has no return after it.
class RowReader : public SourceRow {
public:
    using SourceRow::SourceRow;

    Ion read(const QStringList& fields) const
    {
        // Comes first, as the lines below index the fields up to fields[6].
        expectFields(fields, header);
        Ion ion;
        ion.line = line();
        ion.list = readList(fields[0]);
        ion.position = readPosition(fields[1]);
        ion.code = readCode(fields[2]);
        ion.markup = readFormula(fields[3]);
        ion.charge = readCharge(fields[4], ion.list);
        // Read before the name, though its column comes after, because readName needs it. The list
        // is read early for the same reason: the charge and this field depend on it.
        ion.multivalent = readMultivalent(fields[6], ion.list);
        ion.name = readName(fields[5], ion.multivalent);
        return ion;
    }

private:
    IonList readList(const QString& field) const
    {
        if (field == QLatin1String("cation"))
            return IonList::Cation;
        if (field == QLatin1String("anion"))
            return IonList::Anion;
        refuse(QStringLiteral("list must be \"cation\" or \"anion\", not \"%1\"").arg(field));
    }

    int readPosition(const QString& field) const
    {
        // Six digits at most keep toInt from overflowing, and a leading zero is refused. Whether
        // the position is too high is left to readIons.
        static const QRegularExpression number(QStringLiteral("^[1-9][0-9]{0,5}$"));
        if (!number.match(field).hasMatch())
            refuse(QStringLiteral("position \"%1\" is not a whole number from 1").arg(field));
        return field.toInt();
    }

    QString readCode(const QString& field) const
    {
        static const QRegularExpression token(QStringLiteral("^[A-Za-z0-9]{1,16}$"));
        if (field.isEmpty())
            refuse(QStringLiteral("code is missing"));
        if (!token.match(field).hasMatch())
            refuse(QStringLiteral("code \"%1\" must be up to 16 letters and digits, "
                                  "as it names picture files")
                       .arg(field));
        return field;
    }

    QString readFormula(const QString& field) const
    {
        if (field.isEmpty())
            refuse(QStringLiteral("formula is missing"));
        // Asked before parseMarkup, which refuses such a count too, so that "Al100" gets a message
        // about its count and "Al1" the general one.
        if (hasTooLargeCount(field))
            refuse(QStringLiteral("formula \"%1\" has a count above %2, which no ion has")
                       .arg(field)
                       .arg(LargestAtomCount));
        if (!parseMarkup(field))
            refuse(QStringLiteral("formula \"%1\" is not element symbols, each followed by "
                                  "its count when above 1 (such as NH4 or Cr2O7)")
                       .arg(field));
        return field;
    }

    int readCharge(const QString& field, IonList list) const
    {
        // The sign may be left out, so "2" is a cation's +2. Three digits are let through so that
        // "12" reaches the message about size below, rather than being called no number.
        static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]{1,3}$"));
        if (field.isEmpty())
            refuse(QStringLiteral("charge is missing"));
        if (!number.match(field).hasMatch())
            refuse(
                QStringLiteral("charge \"%1\" is not a whole number such as +2 or -1").arg(field));
        const int charge = field.toInt();
        // A 0 would pass both sign checks below, and lowestRatio could then divide by 0.
        if (charge == 0)
            refuse(QStringLiteral("charge is 0: an ion is charged"));
        if (list == IonList::Cation && charge < 0)
            refuse(QStringLiteral("charge %1 is negative, but a cation's charge is positive")
                       .arg(field));
        if (list == IonList::Anion && charge > 0)
            refuse(QStringLiteral("charge %1 is positive, but an anion's charge is negative")
                       .arg(field));
        if (std::abs(charge) > largestCharge)
            refuse(QStringLiteral("charge %1 is larger than %2").arg(field).arg(largestCharge));
        return charge;
    }

    bool readMultivalent(const QString& field, IonList list) const
    {
        if (field != QLatin1String("yes") && field != QLatin1String("no"))
            refuse(QStringLiteral("multivalent must be \"yes\" or \"no\", not \"%1\"").arg(field));
        const bool multivalent = field == QLatin1String("yes");
        if (multivalent && list != IonList::Cation)
            refuse(QStringLiteral("only a cation can be multivalent"));
        return multivalent;
    }

    QString readName(const QString& field, bool multivalent) const
    {
        if (field.isEmpty())
            refuse(QStringLiteral("name is missing"));
        for (const QChar c : field) {
            // productsA.dat is written in Latin-1 (the program reads it as Windows-1252,
            // which agrees on every printable Latin-1 character), and a name cannot hold
            // the quote that encloses it.
            if (c.unicode() > 0xFF || !c.isPrint() || c == QLatin1Char('"'))
                refuse(QStringLiteral("name \"%1\" holds the character \"%2\", which "
                                      "productsA.dat cannot carry")
                           .arg(field, QString(c)));
        }
        // "iron(II)" is refused for a multivalent metal, as the numeral would be given twice.
        // Other ions may have a parenthesis in their names.
        if (multivalent && field.contains(QLatin1Char('(')))
            refuse(QStringLiteral("name \"%1\": write a multivalent metal's name without its "
                                  "Stock numeral; the numeral comes from the charge")
                       .arg(field));
        return field;
    }
};

// Positions run from 1 without gaps: the builder windows count on them, and a gap
// would shift every later code in the code file.
void checkPositions(const std::map<int, const Ion*>& byPosition, IonList list, int required,
                    const QString& fileName)
{
    // Covers both a list that ends too early and a gap further on: with 5 required and 1 to 5 and
    // 7 present, it runs to 7 and finds 6 missing. With no ions at all, position 1 is reported.
    const int last = std::max(required, byPosition.empty() ? 0 : byPosition.rbegin()->first);
    for (int position = 1; position <= last; ++position) {
        if (!byPosition.count(position))
            throw SourceError(QStringLiteral("%1: %2 position %3 is missing: positions run from "
                                             "1 without gaps, and the program needs "
                                             "positions 1 to %4")
                                  .arg(fileName, listWord(list))
                                  .arg(position)
                                  .arg(required));
    }
}

} // namespace

IonTable readIons(const QString& text, const QString& fileName)
{
    // The maps and the hash point into the list of ions below, so they are filled only when that
    // list has stopped growing.
    std::map<int, const Ion*> cationsAt;
    std::map<int, const Ion*> anionsAt;
    QHash<QString, const Ion*> byCode;
    QList<Ion> ions;
    // All rows are read before any are compared. Appending can move the ions in memory, which
    // would leave pointers taken here dangling.
    forEachDataRow(text, fileName, header, QStringLiteral("ions"),
                   [&](int line, const QStringList& fields) {
                       ions.append(RowReader(fileName, line).read(fields));
                   });

    for (const Ion& ion : ions) {
        const RowReader row(fileName, ion.line);
        // One hash serves both lists, so a cation and an anion cannot share a code; their pictures
        // are named by the code alone.
        if (const Ion* other = byCode.value(ion.code))
            row.refuse(QStringLiteral("code %1 is already used on line %2")
                           .arg(ion.code)
                           .arg(other->line));
        byCode.insert(ion.code, &ion);

        // Positions are counted in each list apart: cation 1 and anion 1 can stand side by side.
        auto& at = ion.list == IonList::Cation ? cationsAt : anionsAt;
        if (const auto taken = at.find(ion.position); taken != at.end())
            row.refuse(QStringLiteral("%1 position %2 is already taken by line %3")
                           .arg(listWord(ion.list))
                           .arg(ion.position)
                           .arg(taken->second->line));
        // Also keeps the loop in checkPositions short, whatever number a row gives.
        if (ion.position > layout::MaxCodes)
            row.refuse(QStringLiteral("%1 position %2 is beyond the %3 codes a code file can hold")
                           .arg(listWord(ion.list))
                           .arg(ion.position)
                           .arg(layout::MaxCodes));
        if (ion.list == IonList::Anion && ion.position > layout::RadicalsEnd)
            row.refuse(QStringLiteral("anion position %1 is beyond the %2 the builder windows "
                                      "show, and no compound would use it")
                           .arg(ion.position)
                           .arg(layout::RadicalsEnd));
        at.emplace(ion.position, &ion);
    }
    checkPositions(cationsAt, IonList::Cation, layout::Cations, fileName);
    checkPositions(anionsAt, IonList::Anion, layout::RadicalsEnd, fileName);
    // Finds the lowest position above the limit. Past this check, the cations fill positions 1 to
    // layout::Cations exactly.
    if (const auto after = cationsAt.upper_bound(layout::Cations); after != cationsAt.end())
        RowReader(fileName, after->second->line)
            .refuse(QStringLiteral("cation position %1 is beyond the %2 cations the program uses: "
                                   "the builder windows show positions 1 to %3, and the "
                                   "self-test's %4 problems end with those of position %2")
                        .arg(after->first)
                        .arg(layout::Cations)
                        .arg(layout::BuilderCations)
                        .arg(ProblemTotal));

    // The maps run in ascending order, so rows may stand in any order in the source. With no gaps
    // left, index 0 holds position 1, index 1 position 2, and so on. The ions are copied, as the
    // list pointed into ends with this call.
    IonTable table;
    for (const auto& [position, ion] : cationsAt)
        table.cations.append(*ion);
    for (const auto& [position, ion] : anionsAt)
        table.anions.append(*ion);
    return table;
}

// Catches what the form of a formula cannot show: "Xx2" passes readFormula, but Xx has to be among
// the element symbols. The line kept in each ion lets the message name its row.
void checkIonSymbols(const IonTable& ions, const QStringList& elementSymbols,
                     const QString& fileName)
{
    for (const QList<Ion>* list : {&ions.cations, &ions.anions}) {
        for (const Ion& ion : *list) {
            // value_or gives a list by value, which the loop keeps alive while it runs. Markup
            // from readIons has already been parsed once, so the empty list is only a fallback.
            for (const Atom& atom : parseMarkup(ion.markup).value_or(QList<Atom>{})) {
                if (!elementSymbols.contains(atom.symbol))
                    RowReader(fileName, ion.line)
                        .refuse(QStringLiteral("formula \"%1\" holds \"%2\", which is not the "
                                               "symbol of an element")
                                    .arg(ion.markup, atom.symbol));
            }
        }
    }
}

} // namespace ionora::datagen
