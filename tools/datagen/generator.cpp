#include "generator.h"

#include "catalogue/filelimits.h"
#include "datafile.h"
#include "elementcells.h"
#include "elementsource.h"
#include "formula.h"
#include "formulapainter.h"
#include "installwriter.h"
#include "ionsource.h"
#include "logopainter.h"
#include "naming.h"
#include "platform/datafile.h"
#include "platform/picturetwin.h"
#include "platform/registryfile.h"
#include "platform/runtimeerror.h"
#include "productlist.h"
#include "sourceerror.h"
#include "sourcefile.h"
#include "terms.h"
#include "wordsource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace ionora::datagen {

namespace {

constexpr int lastOfFirstElementFile = 60;

// Every file the program reads is refused by it beyond its limit: so is a source that
// would make one.
void checkOutputSizes(const QMap<QString, QByteArray>& files, const QDir& data)
{
    const QMap<QString, QString> sourceOf{
        {QStringLiteral("elementsA.txt"), QStringLiteral("ions.csv")},
        {QStringLiteral("elementsB.txt"), QStringLiteral("ions.csv")},
        {QStringLiteral("productsA.dat"), QStringLiteral("ions.csv")},
        {QStringLiteral("catalogue.tsv"), QStringLiteral("ions.csv")},
        {QStringLiteral("ions.tsv"), QStringLiteral("ions.csv")},
        {QStringLiteral("license.txt"), QStringLiteral("license.txt")},
        {QStringLiteral("elements.dat"), QStringLiteral("elements.csv")},
        {QStringLiteral("elements2.dat"), QStringLiteral("elements.csv")},
        {QStringLiteral("registry.reg"), QStringLiteral("registry.reg")},
        {QStringLiteral("names.tsv"), QStringLiteral("names.csv")},
    };
    for (auto it = sourceOf.cbegin(); it != sourceOf.cend(); ++it) {
        const QString& output = it.key();
        const qint64 limit = output.endsWith(QLatin1String(".tsv"))    ? TwinBytes
                             : output == QLatin1String("registry.reg") ? RegistryFile::SizeLimit
                                                                       : fieldFileLimit(output);
        checkOutputSize(data.filePath(it.value()), output, files.value(output).size(), limit);
    }
}

QStringList codes(const QList<Ion>& ions)
{
    QStringList list;
    for (const Ion& ion : ions)
        list.append(ion.code);
    return list;
}

QByteArray productRecords(const QList<Product>& products)
{
    QStringList lines;
    for (const Product& product : products)
        lines.append(product.key + QLatin1Char(',') + dataField(product.name));
    return dataFileBytes(lines);
}

// The teachers' listing: Unicode, so the formulas keep their subscripts.
QByteArray listing(const QList<Product>& products)
{
    QString text = QStringLiteral("record\tkey\tcation\tanion\tformula\tname\r\n");
    for (qsizetype i = 0; i < products.size(); ++i) {
        const Product& p = products[i];
        text += QStringList{QString::number(i + 1), p.key, p.cation.code, p.anion.code,
                            plainText(p.formula),   p.name}
                    .join(QLatin1Char('\t')) +
                QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

// The ions in words: what each ion picture shows, with and without its charge, and the
// ion's name, for assistive tools; and what marking a typed answer needs: whether the
// ion is a cation or an anion, its charge, whether its metal has more than one charge,
// its formula in plain letters and digits and its name without the Stock numeral.
// Unicode, like the teachers' listing.
QByteArray ionListing(const IonTable& ions)
{
    QString text = QStringLiteral(
        "code\tformula\tuncharged\tname\tkind\tcharge\tmultivalent\tplainformula\tplainname\r\n");
    for (const QList<Ion>* list : {&ions.cations, &ions.anions}) {
        for (const Ion& ion : *list) {
            const bool cation = ion.list == IonList::Cation;
            text += QStringList{ion.code,
                                plainText(chargedIon(ion)),
                                plainText(unchargedIon(ion)),
                                ionName(ion),
                                cation ? QStringLiteral("cation") : QStringLiteral("anion"),
                                (ion.charge > 0 ? QStringLiteral("+") : QString()) +
                                    QString::number(ion.charge),
                                ion.multivalent ? QStringLiteral("yes") : QStringLiteral("no"),
                                ion.markup,
                                plainIonName(ion)}
                        .join(QLatin1Char('\t')) +
                    QStringLiteral("\r\n");
        }
    }
    return text.toUtf8();
}

// The administrator's registry file as the registry editor writes one: CR LF line
// ends, the text as it stands.
QByteArray registryFileBytes(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// A twin has four times the pixels of its picture. Drawn in at most 256 colours, as
// every picture here is, it keeps each pixel exactly with a colour table, in a third of
// the bytes; one of more colours keeps them all.
QImage compactTwin(const QImage& twin)
{
    const QImage indexed = twin.convertToFormat(QImage::Format_Indexed8);
    return indexed.convertToFormat(twin.format()) == twin ? indexed : twin;
}

} // namespace

// Whatever cannot be read as an acceptance counts as none.
bool acceptedIn(const QString& installFolder)
{
    try {
        const QString path = QDir(installFolder).filePath(QStringLiteral("agree.dat"));
        const QByteArray bytes = readDataFile(path, fieldFileLimit(path)).bytes;
        qsizetype end = 0;
        while (end < bytes.size() && bytes[end] != ',' && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        QByteArray first = bytes.first(end).trimmed();
        if (first.size() >= 2 && first.startsWith('"') && first.endsWith('"'))
            first = first.sliced(1, first.size() - 2);
        return first == "yes";
    } catch (const RuntimeError&) {
        return false;
    }
}

void generate(const QString& dataFolder, const QString& installFolder)
{
    const QDir data(dataFolder);
    const QString ionsPath = data.filePath(QStringLiteral("ions.csv"));
    const IonTable ions = readIons(readSourceText(ionsPath, sourcelimit::Ions), ionsPath);
    const QList<Product> products = buildProducts(ions, ionsPath);
    const QString termsPath = data.filePath(QStringLiteral("license.txt"));
    const QStringList terms = readTerms(readSourceText(termsPath, sourcelimit::Terms), termsPath);
    const QString elementsPath = data.filePath(QStringLiteral("elements.csv"));
    const QList<Element> elements =
        readElements(readSourceText(elementsPath, sourcelimit::Elements), elementsPath);
    QStringList symbols;
    for (const Element& element : elements)
        symbols.append(element.symbol);
    checkIonSymbols(ions, symbols, ionsPath);
    const QString registry =
        readSourceText(data.filePath(QStringLiteral("registry.reg")), sourcelimit::Registry);
    // The words marking knows beyond the ions; a data folder from before them has none.
    const QString wordsPath = data.filePath(QStringLiteral("names.csv"));
    const bool wordsListed = QFileInfo::exists(wordsPath);
    const QByteArray words =
        wordsListed ? wordListing(readSourceText(wordsPath, sourcelimit::Names), wordsPath) : "";

    QMap<QString, QByteArray> files;
    files.insert(QStringLiteral("elementsA.txt"), dataFileBytes(codes(ions.cations)));
    files.insert(QStringLiteral("elementsB.txt"), dataFileBytes(codes(ions.anions)));
    files.insert(QStringLiteral("productsA.dat"), productRecords(products));
    files.insert(QStringLiteral("catalogue.tsv"), listing(products));
    files.insert(QStringLiteral("ions.tsv"), ionListing(ions));
    files.insert(QStringLiteral("license.txt"), dataFileBytes(terms));
    // A folder made again keeps the acceptance it had, so that its students do not meet
    // the terms anew after each change of the ions.
    files.insert(
        QStringLiteral("agree.dat"),
        dataFileBytes({acceptedIn(installFolder) ? QStringLiteral("yes") : QStringLiteral("no")}));
    // The periodic table's records, split between its two files after element 60.
    files.insert(QStringLiteral("elements.dat"),
                 dataFileBytes(elementRecords(elements, 1, lastOfFirstElementFile)));
    files.insert(QStringLiteral("elements2.dat"),
                 dataFileBytes(elementRecords(elements, lastOfFirstElementFile + 1, ElementCount)));
    files.insert(QStringLiteral("elements.tsv"), elementListing(elements));
    files.insert(QStringLiteral("registry.reg"), registryFileBytes(registry));
    if (wordsListed)
        files.insert(QStringLiteral("names.tsv"), words);
    checkOutputSizes(files, data);

    const FormulaPainter painter;
    QMap<QString, QImage> pictures;
    // Every picture twice: as the program names it, and drawn again at twice the
    // resolution beside it, for screens of a higher scale.
    const auto addPicture = [&pictures](const QString& name, const auto& draw) {
        pictures.insert(name, draw(1));
        pictures.insert(doubleResolutionTwin(name), compactTwin(draw(2)));
    };
    for (const QList<Ion>* list : {&ions.cations, &ions.anions}) {
        for (const Ion& ion : *list) {
            addPicture(QStringLiteral("Store/C%1.bmp").arg(ion.code),
                       [&](qreal ratio) { return painter.paint(chargedIon(ion), ratio); });
            addPicture(QStringLiteral("Store/F%1.bmp").arg(ion.code),
                       [&](qreal ratio) { return painter.paint(unchargedIon(ion), ratio); });
        }
    }
    for (const Product& product : products)
        addPicture(QStringLiteral("Store/F%1.bmp").arg(product.key),
                   [&](qreal ratio) { return painter.paint(product.formula, ratio); });
    for (const Element& element : elements)
        addPicture(QStringLiteral("Pictures/") + element.symbol + QStringLiteral("2.bmp"),
                   [&](qreal ratio) { return paintElementCell(element, ratio); });
    addPicture(QStringLiteral("logo.bmp"),
               [](qreal ratio) { return LogoPainter::paint(LogoPainter::LogoSize, ratio); });
    addPicture(QStringLiteral("logosmall.bmp"),
               [](qreal ratio) { return LogoPainter::paint(LogoPainter::SmallLogoSize, ratio); });

    InstallWriter writer(installFolder);
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        writer.writeFile(it.key(), it.value());
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it)
        writer.writePicture(it.key(), it.value());
    writer.removeStalePictures();
}

} // namespace ionora::datagen
