// The products load alone, over a scratch install folder whose productsA.dat is the
// input. It fills the product tables as the reference reader reads the file, or ends
// in the program's run-time error; the code tables are never touched either way.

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
    const std::string file(reinterpret_cast<const char*>(data), size);
    folder.put(QStringLiteral("productsA.dat"), file);
    const std::optional<ProductRecords> products = expectedProducts(file);

    Catalogue catalogue(folder.path());
    fillStale(catalogue);
    try {
        catalogue.LoadProducts();
        require(products.has_value(), "a load of a bad file fails");
        requireProducts(catalogue, *products);
    } catch (const RuntimeError& error) {
        require(!products, "a load of a good file succeeds");
        require(error.file() == folder.filePath(QStringLiteral("productsA.dat")),
                "the failure names the products file");
    }
    requireStale(catalogue.CationCode);
    requireStale(catalogue.AnionCode);
    return 0;
}
