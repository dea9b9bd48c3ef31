#include "catalogue/catalogue.h"
#include "installfolder.h"
#include "platform/runtimeerror.h"

#include <benchmark/benchmark.h>

// The full generated catalogue: 449 products and the two code files.
static void BM_LoadCatalogue(benchmark::State& state)
{
    const ionora::test::InstallFolder folder;
    ionora::Catalogue catalogue(folder.path());
    for (auto _ : state) {
        catalogue.LoadCatalogue();
        benchmark::DoNotOptimize(catalogue.ProductCount);
    }
    state.counters["products"] = catalogue.ProductCount - 1;
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMicrosecond);

// The same load without the text twins (ions.tsv, catalogue.tsv): the difference to
// BM_LoadCatalogue is what the texts for assistive tools add to every catalogue load,
// the one at start-up included. The twins are read only when a window first asks for
// a text (BM_ReadTextTwins), which the welcome screen never does.
static void BM_LoadCatalogue_WithoutTextTwins(benchmark::State& state)
{
    const ionora::test::InstallFolder folder;
    folder.remove(QStringLiteral("ions.tsv"));
    folder.remove(QStringLiteral("catalogue.tsv"));
    ionora::Catalogue catalogue(folder.path());
    for (auto _ : state) {
        catalogue.LoadCatalogue();
        benchmark::DoNotOptimize(catalogue.ProductCount);
    }
}
BENCHMARK(BM_LoadCatalogue_WithoutTextTwins)->Unit(benchmark::kMicrosecond);

// Both twins read, as the first ion text and the first compound text after a load read
// them: what opening a builder window adds.
static void BM_ReadTextTwins(benchmark::State& state)
{
    const ionora::test::InstallFolder folder;
    ionora::CatalogueTexts texts;
    for (auto _ : state) {
        texts.loadIons(folder.path());
        texts.loadCompounds(folder.path());
        benchmark::DoNotOptimize(texts.ion(QStringLiteral("cation"), QStringLiteral("11"),
                                           ionora::CatalogueTexts::Form::Charged));
        benchmark::DoNotOptimize(texts.compound(QStringLiteral("1151")));
    }
}
BENCHMARK(BM_ReadTextTwins)->Unit(benchmark::kMicrosecond);

static void BM_FindProductName_last(benchmark::State& state)
{
    const ionora::test::InstallFolder folder;
    ionora::Catalogue catalogue(folder.path());
    catalogue.LoadCatalogue();
    const QString key = catalogue.ProductKey[catalogue.ProductCount - 1];
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue.FindProductName(key));
}
BENCHMARK(BM_FindProductName_last)->Unit(benchmark::kMicrosecond);

// An oversized products file: the load must refuse the file in time that does not grow
// with what lies beyond its limit. A file of 10 MB is refused by its size, unread.
static void loadOversizedProducts(benchmark::State& state, const QByteArray& products)
{
    const ionora::test::InstallFolder folder(ionora::test::InstallFolder::Content::Empty);
    folder.write("productsA.dat", products);
    ionora::Catalogue catalogue(folder.path());
    for (auto _ : state) {
        try {
            catalogue.LoadProducts();
            state.SkipWithError("the oversized file was accepted");
            return;
        } catch (const ionora::RuntimeError& error) {
            benchmark::DoNotOptimize(error.failure());
        }
    }
    state.SetBytesProcessed(state.iterations() * products.size());
}

static constexpr qsizetype tenMegabytes = 10 * 1024 * 1024;

// 10 MB of records.
static void BM_LoadProducts_10MBOfRecords(benchmark::State& state)
{
    QByteArray products;
    products.reserve(tenMegabytes + 64);
    for (int i = 1; products.size() < tenMegabytes; ++i)
        products += QByteArray::number(i) + ",\"compound " + QByteArray::number(i) + "\"\r\n";
    loadOversizedProducts(state, products);
}
BENCHMARK(BM_LoadProducts_10MBOfRecords)->Unit(benchmark::kMillisecond);

// 10 MB of blank lines, then one field: the blank lines read as empty fields.
static void BM_LoadProducts_10MBOfBlankLines(benchmark::State& state)
{
    loadOversizedProducts(state, QByteArray("\r\n").repeated(tenMegabytes / 2) + "k");
}
BENCHMARK(BM_LoadProducts_10MBOfBlankLines)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
