/*
 * Works out from raw file bytes what a catalogue load should yield, and checks a loaded Catalogue
 * against it. Input is split into up to three optional files, and a separate reference reader
 * turns each into the expected records or codes, or into no value when the load should be refused.
 * The tables must be filled with a marker text before the load, because the checks afterwards use
 * it to tell written entries from untouched ones.
 */
#include "catalogueoracle.h"

#include "fuzzcheck.h"
#include "platform/runtimeerror.h"
#include "referencereader.h"

#include <QDir>
#include <QFileInfo>

namespace ionora::fuzz {

namespace {

const QString stale = QStringLiteral("\x01stale");

using Outcome = ReferenceReader::Outcome;

} // namespace

// Gives no value both for an absent file and for one that must be refused; an empty file gives an
// empty list instead.
std::optional<ProductRecords> expectedProducts(const std::optional<std::string>& file)
{
    if (!file)
        return std::nullopt;
    ReferenceReader reader(*file);
    ProductRecords records;
    while (!reader.atEnd()) {
        // Tested only while input remains, so a file of exactly ProductCapacity records is
        // accepted and one with anything after them is refused.
        if (records.size() == Catalogue::ProductCapacity)
            return std::nullopt;
        const ReferenceReader::Result key = reader.field();
        // A key that ends the file has no name to pair with, so the whole file is refused, not
        // just that record.
        if (key.outcome != Outcome::Read || reader.atEnd())
            return std::nullopt;
        const ReferenceReader::Result name = reader.field();
        if (name.outcome != Outcome::Read)
            return std::nullopt;
        records.emplace_back(key.text, name.text);
    }
    return records;
}

std::optional<Codes> expectedCodes(const std::optional<std::string>& file)
{
    if (!file)
        return std::nullopt;
    ReferenceReader reader(*file);
    Codes codes;
    while (!reader.atEnd()) {
        if (codes.size() == Catalogue::CodeCapacity)
            return std::nullopt;
        const ReferenceReader::Result code = reader.field();
        if (code.outcome != Outcome::Read)
            return std::nullopt;
        codes.push_back(code.text);
    }
    return codes;
}

// Cuts the input at the byte 0x1e: "a", 0x1e, "b" gives two files and leaves the third absent,
// while a separator at the very end gives a present but empty file. Whatever follows a third
// separator is ignored.
CatalogueFiles splitCatalogueInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::optional<std::string> parts[3];
    std::size_t start = 0;
    for (auto& part : parts) {
        const std::size_t separator = input.find('\x1e', start);
        part = input.substr(start, separator == std::string::npos ? separator : separator - start);
        if (separator == std::string::npos)
            break;
        start = separator + 1;
    }
    return {parts[0], parts[1], parts[2]};
}

void fillStale(Catalogue& catalogue)
{
    catalogue.ProductKey.fill(stale);
    catalogue.ProductName.fill(stale);
    catalogue.CationCode.fill(stale);
    catalogue.AnionCode.fill(stale);
}

void requireProducts(const Catalogue& catalogue, const ProductRecords& records)
{
    // Records sit from index 1, so the count is also the next free index: two records fill 1 and 2
    // and give 3.
    require(catalogue.ProductCount == int(records.size()) + 1,
            "the product count is the number of records plus one");
    require(catalogue.ProductKey[0] == stale && catalogue.ProductName[0] == stale,
            "index 0 of the product tables is never written");
    for (std::size_t i = 0; i < records.size(); ++i) {
        require(catalogue.ProductKey[i + 1] == decoded(records[i].first), "each key is read whole");
        require(catalogue.ProductName[i + 1] == decoded(records[i].second),
                "each name is read whole");
    }
    for (std::size_t i = records.size() + 1; i <= Catalogue::ProductCapacity; ++i)
        require(catalogue.ProductKey[i] == stale && catalogue.ProductName[i] == stale,
                "nothing beyond the last record is written");
    if (!records.empty()) {
        const QString key = decoded(records.back().first);
        std::size_t first = 0;
        // Keys may repeat, so the expected name is that of the earliest equal key. The search
        // needs no bound, since the last record matches itself.
        while (records[first].first != records.back().first)
            ++first;
        require(catalogue.FindProductName(key) == decoded(records[first].second),
                "a key finds the name of its first record");
    }
}

void requireCodes(const std::array<QString, Catalogue::CodeCapacity + 1>& table, const Codes& codes)
{
    require(table[0] == stale, "index 0 of a code table is never written");
    for (std::size_t i = 0; i < codes.size(); ++i)
        require(table[i + 1] == decoded(codes[i]), "each code is read whole");
    for (std::size_t i = codes.size() + 1; i <= Catalogue::CodeCapacity; ++i)
        require(table[i] == stale, "nothing beyond the last code is written");
}

void requireStale(const std::array<QString, Catalogue::CodeCapacity + 1>& table)
{
    for (const QString& entry : table)
        require(entry == stale, "a table the load does not fill is left alone");
}

// Needs an absolute install folder, as the store path is compared with an absolute one.
void requirePictureNamesStayInStore(const Catalogue& catalogue, const Codes& codes)
{
    const QString store = QDir::cleanPath(catalogue.installFolder() + QStringLiteral("/Store"));
    for (const std::string& code : codes) {
        const QString text = decoded(code);
        try {
            const QString path = catalogue.StorePicturePath(QStringLiteral("C"), text);
            const QFileInfo picture(QDir::cleanPath(path));
            require(picture.absolutePath() == store, "a picture name stays in the Store folder");
            // Catches what the folder check lets through: "Ca/../b.bmp" cleans to "b.bmp", still
            // inside the folder but a different picture.
            require(picture.fileName() == QStringLiteral("C") + text + QStringLiteral(".bmp"),
                    "a picture is named by prefix, code and extension");
        } catch (const RuntimeError& error) {
            require(error.failure() == QStringLiteral("Bad file name"),
                    "a code that cannot name a picture is a bad file name");
        }
    }
}

} // namespace ionora::fuzz
