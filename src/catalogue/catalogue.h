#pragma once

#include "cataloguetexts.h"

#include <QString>
#include <array>
#include <optional>

namespace ionora {

// A code, key or picture stem that names a picture file must leave a plain file name
// inside its picture folder: no path separator, no "..", no character that a file
// name cannot hold.
bool isSafeFileNamePart(const QString& text);

// The file name of a picture: text (a code, key or stem) between its fixed prefix and
// suffix, as far as a file name can reach (a longer text is cut, and refused below).
QString pictureFileName(const QString& prefix, const QString& text, const QString& suffix);

// True when fileName, made from text by pictureFileName, can be a picture's file name:
// text is a safe part (above) and the whole name takes no more than 255 bytes.
bool isPictureFileName(const QString& fileName, const QString& text);

// The compound catalogue: the product records of productsA.dat and the ion codes of
// elementsA.txt (cations) and elementsB.txt (anions and radicals), read from the
// install folder. Tables are used from index 1; index 0 is never written.
struct Catalogue {
    static constexpr int ProductCapacity = 500;
    static constexpr int CodeCapacity = 200;

    explicit Catalogue(QString installFolder);

    // Refills the product tables, then the cation codes, then the anion codes. Each
    // load writes from index 1 upward and clears nothing beyond what it writes. The
    // ions' text twin is read last.
    void LoadCatalogue();

    // The product records alone, then the compounds' text twin; the code tables keep
    // what they hold.
    void LoadProducts();

    // The name of the first record whose key equals key exactly, or nothing.
    std::optional<QString> FindProductName(const QString& key) const;

    // <install>/Store/<prefix><text>.bmp. A code or key that would lead the path out
    // of the Store folder, or that cannot stand in a file name (a character or its
    // length), is a run-time error naming the Store folder and the name.
    QString StorePicturePath(const QString& prefix, const QString& text) const;

    const QString& installFolder() const { return m_installFolder; }

    std::array<QString, ProductCapacity + 1> ProductKey;
    std::array<QString, ProductCapacity + 1> ProductName;
    int ProductCount = 0; // number of records plus one: the next free index
    std::array<QString, CodeCapacity + 1> CationCode;
    std::array<QString, CodeCapacity + 1> AnionCode;
    QString CompoundKey; // the compound most recently shown in a builder window

    // The pictures' texts for assistive tools; nothing else reads them.
    CatalogueTexts texts;

private:
    void loadCodes(const QString& fileName, std::array<QString, CodeCapacity + 1>& codes);
    QString dataPath(const QString& fileName) const;

    QString m_installFolder;
};

} // namespace ionora
