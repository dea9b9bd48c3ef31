#include "catalogue/catalogue.h"
#include "installfolder.h"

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

BENCHMARK_MAIN();
