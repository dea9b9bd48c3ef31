// The generator's source readers on arbitrary bytes: ions.csv, elements.csv and
// license.txt, split at the byte 0x1E (a part left out is the shipped source). Each
// either refuses its source with a message that names the file and holds no control
// character, or gives what the rest of the generator counts on: every position the
// program uses and no other, codes that are unique and name files safely, formulas of
// element symbols with counts from 2 to 99, the self-test's 449 compounds with unique
// keys and brackets exactly where a counted ion has more than one atom, 118 elements,
// and terms the program can show. The same bytes read from a file within its limit
// read the same; over the limit they are refused.

#include "elementsource.h"
#include "formula.h"
#include "fuzzcheck.h"
#include "ionsource.h"
#include "productlist.h"
#include "richtext.h"
#include "scratchfolder.h"
#include "sourceerror.h"
#include "sourcefile.h"
#include "terms.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <cstddef>
#include <cstdint>

using namespace ionora::datagen;
using namespace ionora::fuzz;

namespace {

// A file that cannot be opened gives a null string, which the readers then meet as empty text.
QString shipped(const char* name)
{
    QFile file(QStringLiteral(IONORA_SOURCE_DATA_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Refused characters are those below 0x20 and from 0x7F to 0x9F, so a raw 0x1B fails while 0xA0
// passes.
void requireGoodMessage(const SourceError& error, const QString& fileName)
{
    const QString& message = error.message();
    require(message.contains(fileName), "a refusal names its file");
    for (const QChar c : message)
        require(c.unicode() >= 0x20 && (c.unicode() < 0x7F || c.unicode() >= 0xA0),
                "a refusal shows control characters escaped");
}

// An empty result means the text was refused with a sound message, which is an accepted outcome;
// the caller then needs another element list.
std::optional<QList<Element>> elementsOf(const QString& text)
{
    try {
        QList<Element> elements = readElements(text, QStringLiteral("elements.csv"));
        require(elements.size() == ElementCount, "every element is read");
        QSet<QString> symbols;
        for (int i = 0; i < elements.size(); ++i) {
            require(elements[i].number == i + 1, "the elements come in atomic-number order");
            symbols.insert(elements[i].symbol);
        }
        // The set keeps one of two equal symbols, so a duplicate leaves it smaller than
        // ElementCount.
        require(symbols.size() == ElementCount, "no symbol stands twice");
        return elements;
    } catch (const SourceError& error) {
        requireGoodMessage(error, QStringLiteral("elements.csv"));
        return std::nullopt;
    }
}

void checkIon(const Ion& ion, int position)
{
    static const QRegularExpression code(QStringLiteral("^[A-Za-z0-9]{1,16}$"));
    require(ion.position == position, "positions run from 1 without gaps");
    require(code.match(ion.code).hasMatch(), "a code is letters and digits only");
    const std::optional<QList<Atom>> atoms = parseMarkup(ion.markup);
    require(atoms.has_value(), "a formula is element symbols and counts");
    // The lower bound is 1 although a written count starts at 2, because a symbol without a count
    // stands for one atom.
    for (const Atom& atom : *atoms)
        require(atom.count >= 1 && atom.count <= LargestAtomCount, "a count is from 2 to 99");
    require(ion.charge != 0 && std::abs(ion.charge) <= 9, "a charge is from 1 to 9");
    // Zero is ruled out just above, so an ion outside the cation list must have a negative charge
    // here.
    require((ion.list == IonList::Cation) == (ion.charge > 0), "the charge's sign fits its list");
}

void checkProducts(const IonTable& ions)
{
    try {
        const QList<Product> products = buildProducts(ions, QStringLiteral("ions.csv"));
        // 24 cations and 19 anions pair in 456 ways, so with unique keys exactly seven pairs are
        // left out.
        require(products.size() == 449, "the self-test's 449 compounds are made");
        QSet<QString> keys;
        for (const Product& product : products) {
            require(product.key == product.cation.code + product.anion.code,
                    "a key is the cation's code and the anion's");
            keys.insert(product.key);
            const QString formula = plainText(product.formula);
            const Ratio ratio = lowestRatio(product.cation.charge, product.anion.charge);
            qint64 atoms = 0;
            // For an ammonium ion the sum is 1 + 4 = 5 atoms. With an anion of charge -2 it is
            // counted twice, so its formula must open with a bracket.
            for (const Atom& atom : parseMarkup(product.cation.markup).value_or(QList<Atom>{}))
                atoms += atom.count;
            // The cation comes first in the formula, and checkIon has held its markup to symbols
            // and counts, so a leading bracket can only be the one put around a counted cation.
            const bool bracketed = formula.startsWith(QLatin1Char('('));
            require(bracketed == (ratio.cations > 1 && atoms > 1),
                    "a counted cation of several atoms is bracketed, and no other");
        }
        // Unique codes alone do not ensure this: the codes A and BC join to the same key as AB and
        // C.
        require(keys.size() == products.size(), "no key stands twice");
    } catch (const SourceError& error) {
        requireGoodMessage(error, QStringLiteral("ions.csv"));
    }
}

// A refusal by readIons ends the check, since there is no table to go on with.
void checkIons(const QString& text, const QStringList& symbols)
{
    try {
        const IonTable ions = readIons(text, QStringLiteral("ions.csv"));
        require(ions.cations.size() == 24 && ions.anions.size() == 19,
                "exactly the positions the program uses");
        QSet<QString> codes;
        for (const QList<Ion>* list : {&ions.cations, &ions.anions}) {
            for (qsizetype i = 0; i < list->size(); ++i) {
                checkIon(list->at(i), int(i + 1));
                codes.insert(list->at(i).code);
            }
        }
        // The 24 and 19 codes share one set, so a cation and an anion may not have the same code
        // either.
        require(codes.size() == 43, "no code stands twice");
        // The inner try keeps a refused symbol from ending the whole check: checkProducts still
        // runs on the table, as it needs no element list.
        try {
            checkIonSymbols(ions, symbols, QStringLiteral("ions.csv"));
            for (const QList<Ion>* list : {&ions.cations, &ions.anions}) {
                for (const Ion& ion : *list) {
                    const QList<Atom> atoms = parseMarkup(ion.markup).value_or(QList<Atom>{});
                    for (const Atom& atom : atoms)
                        require(symbols.contains(atom.symbol), "every symbol is an element's");
                }
            }
        } catch (const SourceError& error) {
            requireGoodMessage(error, QStringLiteral("ions.csv"));
        }
        checkProducts(ions);
    } catch (const SourceError& error) {
        requireGoodMessage(error, QStringLiteral("ions.csv"));
    }
}

void checkTerms(const QString& text)
{
    try {
        for (const QString& line : readTerms(text, QStringLiteral("license.txt"))) {
            // isPrint also turns away 0x80 to 0x9F, which lie within Latin-1, and any line break
            // left inside a line. Tab is the one control character let through.
            for (const QChar c : line)
                require(c.unicode() <= 0xFF && (c.isPrint() || c == QLatin1Char('\t')),
                        "the terms hold only what a Latin-1 file can show");
        }
    } catch (const SourceError& error) {
        requireGoodMessage(error, QStringLiteral("license.txt"));
    }
}

// The bytes as a source file, read within a limit of their own size and of one byte less.
void checkLimitedRead(const ScratchFolder& folder, const QByteArray& bytes)
{
    folder.put(QStringLiteral("source"), bytes.toStdString());
    const QString path = folder.filePath(QStringLiteral("source"));
    // The limit is inclusive: a file of three bytes is read whole at limit 3 and refused at limit
    // 2.
    require(readSourceBytes(path, bytes.size()) == bytes,
            "a source within its limit is read whole");
    // An empty file has no smaller limit to try, as one byte less would be -1.
    if (bytes.isEmpty())
        return;
    try {
        readSourceBytes(path, bytes.size() - 1);
        // Reached only when the read did not throw.
        require(false, "a source over its limit is refused");
    } catch (const SourceError& error) {
        requireGoodMessage(error, path);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // These statics are set up on the first input and shared by later ones, so the shipped sources
    // are read from disk once.
    static const ScratchFolder folder;
    static const QString shippedIons = shipped("ions.csv");
    static const QString shippedElements = shipped("elements.csv");
    static const QString shippedTerms = shipped("license.txt");
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The split gives at least one part even for empty input, so taking the first part below is
    // valid.
    const QList<QByteArray> parts = bytes.split('\x1e');
    // A part that is present but empty is used as it is; only a missing one is replaced. Invalid
    // UTF-8 becomes replacement characters here, so the readers get well-formed text.
    const auto part = [&parts](qsizetype i, const QString& otherwise) {
        return i < parts.size() ? QString::fromUtf8(parts[i]) : otherwise;
    };

    std::optional<QList<Element>> elements = elementsOf(part(1, shippedElements));
    // The ion check needs a symbol list, so refused elements give way to the shipped ones and the
    // ions part is still tested. The dereference below relies on the shipped file being accepted.
    if (!elements)
        elements = elementsOf(shippedElements);
    QStringList symbols;
    for (const Element& element : *elements)
        symbols.append(element.symbol);
    checkIons(part(0, shippedIons), symbols);
    checkTerms(part(2, shippedTerms));
    // This takes the raw bytes, not the decoded text, so the comparison also covers bytes that are
    // not valid UTF-8.
    checkLimitedRead(folder, parts.first());
    return 0;
}
