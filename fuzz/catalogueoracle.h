#pragma once

#include "catalogue/catalogue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ionora::fuzz {

// What a load of the catalogue files must give, worked out with the reference reader:
// either every record of the file, or a failure.
using ProductRecords = std::vector<std::pair<std::string, std::string>>;
using Codes = std::vector<std::string>;

std::optional<ProductRecords> expectedProducts(const std::optional<std::string>& file);
std::optional<Codes> expectedCodes(const std::optional<std::string>& file);

// Splits a fuzz input into the products file, the cation codes and the anion codes at
// the record separator byte (0x1E); a file after the last separator present is missing.
struct CatalogueFiles {
    std::optional<std::string> products;
    std::optional<std::string> cations;
    std::optional<std::string> anions;
};
CatalogueFiles splitCatalogueInput(const std::uint8_t* data, std::size_t size);

// Fills every table, index 0 included, with a value no file holds, so that a check can
// see which entries a load wrote and which it left alone.
void fillStale(Catalogue& catalogue);

// The tables hold exactly the expected records or codes from index 1, and still hold
// the stale value at index 0 and beyond the last one written.
void requireProducts(const Catalogue& catalogue, const ProductRecords& records);
void requireCodes(const std::array<QString, Catalogue::CodeCapacity + 1>& table,
                  const Codes& codes);
void requireStale(const std::array<QString, Catalogue::CodeCapacity + 1>& table);

// Every code names a Store picture inside the Store folder, or is refused as a bad
// file name: no code leads a path anywhere else.
void requirePictureNamesStayInStore(const Catalogue& catalogue, const Codes& codes);

} // namespace ionora::fuzz
