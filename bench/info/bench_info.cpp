#include "info/bondingfigures.h"
#include "startedprogram.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// The information screens opened from the main menu, in process and offscreen.

namespace {

struct InfoWindow {
    const char* opener; // main menu command
    const char* form;
    const char* exit;
};

constexpr InfoWindow resources{"mnuResources", "Form5", "mnuExit"};
constexpr InfoWindow help{"mnuHelp", "frmhelp", "mnuExit"};
constexpr InfoWindow introduction{"xform8", "Form8", "xForm8"};

} // namespace

// The window created (the resources window making its six link labels, the
// introduction painting its two figures) and shown; closing it is not timed.
static void BM_OpenInfoWindow(benchmark::State& state, InfoWindow window)
{
    ionora::test::StartedProgram session;
    for (auto _ : state) {
        session.choose(QLatin1String(window.opener));
        QApplication::processEvents();

        state.PauseTiming();
        const bool opened = session.form(QLatin1String(window.form)) != nullptr;
        session.choose(QLatin1String(window.exit));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        state.ResumeTiming();
        if (!opened || session.catcher.runtimeError.has_value()) {
            state.SkipWithError("the window did not open");
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_OpenInfoWindow, Form5, resources)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenInfoWindow, frmhelp, help)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenInfoWindow, Form8, introduction)->Unit(benchmark::kMillisecond);

// The two figures painted, the larger part of the introduction's opening.
static void BM_PaintFigures(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(ionora::bonding::paintFigure1());
        benchmark::DoNotOptimize(ionora::bonding::paintFigure2());
    }
}
BENCHMARK(BM_PaintFigures)->Unit(benchmark::kMicrosecond);
