#include "catalogue/catalogue.h"
#include "installfolder.h"
#include "platform/picturebox.h"
#include "platform/registry.h"
#include "platform/registryfile.h"
#include "platform/runtimeerror.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

const QByteArray deepKeyHead = "Windows Registry Editor Version 5.00\r\n[HKEY_LOCAL_MACHINE";
const QByteArray deepKeyTail = "]\r\n\"PATH\"=\"deep\"\r\n";
// As many levels "\k" as a registry file of the largest size read holds.
const qsizetype deepKeyLevels =
    (ionora::RegistryFile::SizeLimit - deepKeyHead.size() - deepKeyTail.size()) / 2;

} // namespace

// "System Info..." over a registry file of one key as deep as the file limit allows:
// the file read and parsed, and the value looked up by the key's full name.
static void BM_RegistryDeepKeyLookup(benchmark::State& state)
{
    const ionora::test::InstallFolder folder(ionora::test::InstallFolder::Content::Empty);
    const QByteArray file = deepKeyHead + QByteArray("\\k").repeated(deepKeyLevels) + deepKeyTail;
    folder.write("registry.reg", file);
    const QString path = QStringLiteral("\\k").repeated(deepKeyLevels).sliced(1);
    for (auto _ : state) {
        ionora::RegistryFile registry = ionora::RegistryFile::load(folder.filePath("registry.reg"));
        QString value;
        if (!ionora::GetKeyValue(registry, ionora::HKEY_LOCAL_MACHINE, path,
                                 QStringLiteral("PATH"), value) ||
            value != QStringLiteral("deep")) {
            state.SkipWithError("the deep key was not found");
            return;
        }
    }
    state.counters["levels"] = double(deepKeyLevels);
}
BENCHMARK(BM_RegistryDeepKeyLookup)->Unit(benchmark::kMillisecond);

// The same file parsed alone, without the file read and the lookup: what the lookup
// adds is the difference to BM_RegistryDeepKeyLookup.
static void BM_RegistryDeepKeyParse(benchmark::State& state)
{
    const QByteArray file = deepKeyHead + QByteArray("\\k").repeated(deepKeyLevels) + deepKeyTail;
    for (auto _ : state)
        benchmark::DoNotOptimize(ionora::RegistryFile::parse(file));
}
BENCHMARK(BM_RegistryDeepKeyParse)->Unit(benchmark::kMillisecond);

namespace {

// Runs the reading over a sparse file of 30 GB in place of the named file (a few
// kilobytes on disk), which must be refused.
template <typename Reading>
void refuseThirtyGigabytes(benchmark::State& state, const QString& name, Reading reading)
{
    const ionora::test::InstallFolder folder;
    folder.write(name, QByteArray());
    if (!QFile::resize(folder.filePath(name), 30LL * 1000 * 1000 * 1000)) {
        state.SkipWithError("no sparse file");
        return;
    }
    for (auto _ : state) {
        try {
            reading(folder);
            state.SkipWithError("the 30 GB file was read");
            return;
        } catch (const ionora::RuntimeError& error) {
            benchmark::DoNotOptimize(error.failure());
        }
    }
}

} // namespace

// The catalogue load meeting a 30 GB productsA.dat: refused by its size, unread.
static void BM_Refused30GBProducts(benchmark::State& state)
{
    refuseThirtyGigabytes(state, QStringLiteral("productsA.dat"),
                          [](const ionora::test::InstallFolder& folder) {
                              ionora::Catalogue catalogue(folder.path());
                              catalogue.LoadProducts();
                          });
}
BENCHMARK(BM_Refused30GBProducts)->Unit(benchmark::kMillisecond);

// A 30 GB Store picture: refused by its size, after its first bytes.
static void BM_Refused30GBPicture(benchmark::State& state)
{
    refuseThirtyGigabytes(state, QStringLiteral("Store/C11.bmp"),
                          [](const ionora::test::InstallFolder& folder) {
                              benchmark::DoNotOptimize(ionora::loadPictureForScreen(
                                  folder.filePath(QStringLiteral("Store/C11.bmp")), 1));
                          });
}
BENCHMARK(BM_Refused30GBPicture)->Unit(benchmark::kMillisecond);

