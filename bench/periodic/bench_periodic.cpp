#include "periodic/elementtable.h"
#include "startedprogram.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// The periodic table window, opened from the main menu in process and offscreen,
// against a copy of the generated install folder.

// "Periodic Table": both element files read, 118 pictures loaded, the 119 cells, the
// markers, labels and grid lines made, and the window shown maximized. Closing it
// again is not timed.
static void BM_OpenPeriodicTable(benchmark::State& state)
{
    ionora::test::StartedProgram program;
    for (auto _ : state) {
        program.choose("mnuStart");
        QApplication::processEvents();

        state.PauseTiming();
        const bool opened = program.form("Form1") != nullptr;
        program.choose("xForm1");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        state.ResumeTiming();
        if (!opened || program.catcher.runtimeError.has_value()) {
            state.SkipWithError("the periodic table did not open");
            break;
        }
    }
}
BENCHMARK(BM_OpenPeriodicTable)->Unit(benchmark::kMillisecond);

// The load's reading alone: both files and every picture, no window; for a screen of
// device pixel ratio 1, and of 2, where each picture's twin is read as well.
static void BM_ReadElementTable(benchmark::State& state)
{
    ionora::test::StartedProgram program;
    const qreal ratio = qreal(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ionora::ElementTable::read(program.folder.path(), ratio));
}
BENCHMARK(BM_ReadElementTable)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// "Periodic Table" with elements.dat naming a picture by a 10 MB name: the file read,
// the name refused and the run-time error's message made (caught, not shown).
static void BM_TenMegabytePictureNameRefused(benchmark::State& state)
{
    ionora::test::StartedProgram program([](const ionora::test::InstallFolder& folder) {
        folder.write(QStringLiteral("elements.dat"),
                     "1,a," + QByteArray(10 * 1024 * 1024, 's') + ",x\r\n");
    });
    for (auto _ : state) {
        program.catcher.runtimeError.reset();
        program.choose("mnuStart");
        QApplication::processEvents();
        if (!program.catcher.runtimeError ||
            program.catcher.runtimeError->failure() != QLatin1String("Bad file name")) {
            state.SkipWithError("the name was not refused");
            break;
        }
    }
}
BENCHMARK(BM_TenMegabytePictureNameRefused)->Unit(benchmark::kMillisecond);
