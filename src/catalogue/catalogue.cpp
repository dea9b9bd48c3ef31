/*
 * Loads the product and ion code tables from the install folder and answers lookups against them.
 * Each load pulls fields one by one from a FieldReader until only blank content is left, and
 * throws a RuntimeError when a table would overflow. Products must be loaded before a name can be
 * found, since the search is bounded by ProductCount. Picture paths need no load: they are built
 * from a prefix and a text, then checked before being returned.
 */
#include "catalogue.h"

#include "fieldreader.h"
#include "platform/runtimeerror.h"

#include <QDir>

namespace ionora {

namespace {

const QString productsFile = QStringLiteral("productsA.dat");
const QString cationsFile = QStringLiteral("elementsA.txt");
const QString anionsFile = QStringLiteral("elementsB.txt");

} // namespace

namespace {

// No file system takes a name longer than 255 bytes.
constexpr qsizetype longestName = 255;

} // namespace

// "C", "11" and ".bmp" give "C11.bmp". A text of 300 characters is cut to 256, one more than the
// limit, so the result still fails isPictureFileName.
QString pictureFileName(const QString& prefix, const QString& text, const QString& suffix)
{
    // A text of more characters than a name can have is refused by its length alone:
    // what follows those characters is never copied, nor quoted in the message.
    QString name = prefix;
    name += QStringView(text).left(longestName + 1);
    return name + suffix;
}

bool isPictureFileName(const QString& fileName, const QString& text)
{
    // The cheap length tests come first, so only short names are scanned and converted. Bytes are
    // counted as well as characters: 200 letters "é" pass as characters but take 400 bytes in
    // UTF-8.
    return text.size() <= longestName && fileName.size() <= longestName &&
           isSafeFileNamePart(text) && fileName.toUtf8().size() <= longestName;
}

bool isSafeFileNamePart(const QString& text)
{
    // Two dots are refused anywhere, so "a..b" fails too; an empty text passes.
    if (text.contains(QStringLiteral("..")))
        return false;
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
        if (QStringLiteral("/\\:*?\"<>|").contains(c))
            return false;
    }
    return true;
}

Catalogue::Catalogue(QString installFolder)
    : m_installFolder(std::move(installFolder))
{
}

QString Catalogue::dataPath(const QString& fileName) const
{
    return QDir(m_installFolder).filePath(fileName);
}

void Catalogue::LoadCatalogue()
{
    LoadProducts();
    loadCodes(cationsFile, CationCode);
    loadCodes(anionsFile, AnionCode);
    texts.loadIons(m_installFolder);
}

void Catalogue::LoadProducts()
{
    ProductCount = 1;
    FieldReader reader(dataPath(productsFile));
    while (!reader.atEnd()) {
        // After 500 records ProductCount is 501, which is an error only if more content follows.
        if (ProductCount > ProductCapacity)
            throw RuntimeError(QStringLiteral("Too many records"), reader.path(),
                               QStringLiteral("more than %1 products").arg(ProductCapacity));
        QString key = reader.readField();
        // A key with a comma after it passes, as the comma announces a field, and its name is then
        // empty.
        if (reader.atEnd())
            throw RuntimeError(QStringLiteral("Record cut short"), reader.path(),
                               QStringLiteral("record %1 has a key and no name").arg(ProductCount));
        ProductKey[ProductCount] = std::move(key);
        ProductName[ProductCount] = reader.readField();
        // Counted only once both fields are stored, so a failed read leaves no half record within
        // the searched range.
        ++ProductCount;
    }
    texts.loadCompounds(m_installFolder);
}

void Catalogue::loadCodes(const QString& fileName, std::array<QString, CodeCapacity + 1>& codes)
{
    FieldReader reader(dataPath(fileName));
    int position = 1;
    while (!reader.atEnd()) {
        if (position > CodeCapacity)
            throw RuntimeError(QStringLiteral("Too many records"), reader.path(),
                               QStringLiteral("more than %1 codes").arg(CodeCapacity));
        codes[position++] = reader.readField();
    }
}

std::optional<QString> Catalogue::FindProductName(const QString& key) const
{
    for (int i = 1; i < ProductCount; ++i) {
        if (ProductKey[i] == key)
            return ProductName[i];
    }
    return std::nullopt;
}

QString Catalogue::StorePicturePath(const QString& prefix, const QString& text) const
{
    const QString fileName = pictureFileName(prefix, text, QStringLiteral(".bmp"));
    const QString store = dataPath(QStringLiteral("Store"));
    if (!isPictureFileName(fileName, text))
        throw RuntimeError(QStringLiteral("Bad file name"), store, quotedField(fileName));
    return store + QLatin1Char('/') + fileName;
}

} // namespace ionora
