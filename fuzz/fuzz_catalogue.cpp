// The whole catalogue load over a scratch install folder written from the input: the
// products file, the cation codes and the anion codes, split at 0x1E (a file missing
// where the input has fewer parts). A load either fills every table as the reference
// reader reads the files, or ends in the program's run-time error naming the file
// that failed; never a partial table presented as success.

#include "catalogue/catalogue.h"
#include "catalogueoracle.h"
#include "fuzzcheck.h"
#include "platform/runtimeerror.h"
#include "scratchfolder.h"

#include <cstddef>
#include <cstdint>

using namespace ionora;
using namespace ionora::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFolder folder;
    const CatalogueFiles files = splitCatalogueInput(data, size);
    folder.put(QStringLiteral("productsA.dat"), files.products);
    folder.put(QStringLiteral("elementsA.txt"), files.cations);
    folder.put(QStringLiteral("elementsB.txt"), files.anions);

    const std::optional<ProductRecords> products = expectedProducts(files.products);
    const std::optional<Codes> cations = expectedCodes(files.cations);
    const std::optional<Codes> anions = expectedCodes(files.anions);
    QString failingFile;
    if (!products)
        failingFile = QStringLiteral("productsA.dat");
    else if (!cations)
        failingFile = QStringLiteral("elementsA.txt");
    else if (!anions)
        failingFile = QStringLiteral("elementsB.txt");

    Catalogue catalogue(folder.path());
    fillStale(catalogue);
    try {
        catalogue.LoadCatalogue();
    } catch (const RuntimeError& error) {
        require(!failingFile.isEmpty(), "a load of good files succeeds");
        require(error.file() == folder.filePath(failingFile), "the failure names the bad file");
        return 0;
    }
    require(failingFile.isEmpty(), "a load of a bad file fails");
    requireProducts(catalogue, *products);
    requireCodes(catalogue.CationCode, *cations);
    requireCodes(catalogue.AnionCode, *anions);
    requirePictureNamesStayInStore(catalogue, *cations);
    requirePictureNamesStayInStore(catalogue, *anions);
    return 0;
}
