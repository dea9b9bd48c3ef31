/*
 * Pairs cations with anions and makes one product record for each pair, with its key, name and
 * formula. The pairs are added in a fixed order of three blocks, which sets the order of the
 * records. A key that clashes with another key or with an ion's code, or a record too many, stops
 * the run with a SourceError.
 */
#include "productlist.h"

#include "cataloguelayout.h"
#include "formula.h"
#include "naming.h"
#include "sourceerror.h"

#include <QHash>

namespace ionora::datagen {

namespace {

QString describe(const Ion& cation, const Ion& anion)
{
    return QStringLiteral("line %1 (cation %2) with line %3 (anion %4)")
        .arg(cation.line)
        .arg(cation.code)
        .arg(anion.line)
        .arg(anion.code);
}

class ProductBuilder {
public:
    ProductBuilder(const IonTable& ions, const QString& fileName)
        : m_fileName(fileName)
    {
        // Stores pointers into the caller's table, which must outlive the builder and stay
        // unchanged.
        for (const QList<Ion>* list : {&ions.cations, &ions.anions}) {
            for (const Ion& ion : *list)
                m_codes.insert(ion.code, &ion);
        }
    }

    void combine(const QList<Ion>& cations, const QList<Ion>& anions)
    {
        for (const Ion& cation : cations) {
            for (const Ion& anion : anions)
                add(cation, anion);
        }
    }

    QList<Product> products() const { return m_products; }

private:
    void add(const Ion& cation, const Ion& anion)
    {
        const QString key = cation.code + anion.code;
        // Nothing separates the two codes in a key, so different pairs can meet: "A1" with "2B"
        // and "A" with "12B" both give "A12B".
        if (const auto pair = m_keys.constFind(key); pair != m_keys.constEnd()) {
            const Product& earlier = m_products[*pair];
            throw SourceError(QStringLiteral("%1: key %2 of %3 is also the key of %4")
                                  .arg(m_fileName, key, describe(cation, anion),
                                       describe(earlier.cation, earlier.anion)));
        }
        if (const Ion* ion = m_codes.value(key))
            throw SourceError(QStringLiteral("%1: key %2 of %3 is also the code of line %4; "
                                             "the two would share the picture F%2.bmp")
                                  .arg(m_fileName, key, describe(cation, anion))
                                  .arg(ion->line));
        // Tested before the append, so exactly MaxProducts records fit and the next one is
        // refused.
        if (m_products.size() == layout::MaxProducts)
            throw SourceError(QStringLiteral("%1 line %2: cation %3 takes the product records "
                                             "beyond the %4 the program holds")
                                  .arg(m_fileName)
                                  .arg(cation.line)
                                  .arg(cation.code)
                                  .arg(layout::MaxProducts));
        // The size before the append is the new record's index. An index stays valid when the
        // growing list moves in memory, where a pointer would not.
        m_keys.insert(key, m_products.size());
        m_products.append(
            {key, cation, anion, compoundName(cation, anion), compoundFormula(cation, anion)});
    }

    // A reference, not a copy: the caller's string must live as long as the builder.
    const QString& m_fileName;
    QHash<QString, const Ion*> m_codes;
    QHash<QString, qsizetype> m_keys;
    QList<Product> m_products;
};

} // namespace

QList<Product> buildProducts(const IonTable& ions, const QString& fileName)
{
    // first and sliced need a list at least this long; readIons makes sure of it by requiring each
    // cation position up to BuilderCations.
    const QList<Ion> builderCations = ions.cations.first(layout::BuilderCations);
    const QList<Ion> selfTestCations = ions.cations.sliced(layout::BuilderCations);

    ProductBuilder builder(ions, fileName);
    // Within a block the anion changes fastest: all anions of the first cation, then those of the
    // second. Swapping these calls would reorder the records.
    builder.combine(builderCations, ions.anions.first(layout::Anions));
    builder.combine(builderCations, ions.anions.sliced(layout::Anions));
    builder.combine(selfTestCations, ions.anions.first(layout::GroupDEnd));
    return builder.products();
}

} // namespace ionora::datagen
