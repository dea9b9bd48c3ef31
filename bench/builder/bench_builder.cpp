#include "startedprogram.h"

#include <QAbstractButton>
#include <QApplication>
#include <benchmark/benchmark.h>

// The two builders, each opened from the main menu and driven through its own
// buttons and menu, in process and offscreen, against a copy of the generated
// install folder.

namespace {

struct Builder {
    const char* opener; // main menu command
    const char* form;
    const char* exit;
};

constexpr Builder cationAnion{"xform3", "Form3", "xForm3"};
constexpr Builder cationRadical{"xform2", "Form2", "xForm2"};

} // namespace

// The builder's load (catalogue read, cation and partner lists filled: 12 pictures
// for the cation-anion builder, 14 for the cation-radical builder) and the window
// shown. Closing it again is not timed.
static void BM_OpenBuilder(benchmark::State& state, Builder builder)
{
    ionora::bench::StartedProgram program;
    for (auto _ : state) {
        program.choose(builder.opener);
        QApplication::processEvents();

        state.PauseTiming();
        const bool opened = program.form(builder.form) != nullptr;
        program.choose(builder.exit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        state.ResumeTiming();
        if (!opened || program.failed()) {
            state.SkipWithError("the builder did not open");
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_OpenBuilder, Form3, cationAnion)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenBuilder, Form2, cationRadical)->Unit(benchmark::kMillisecond);

// "Show Compound" in the open builder: the key joined, the formula picture read from
// the Store folder and shown, the name looked up among the product records.
static void BM_ShowCompound(benchmark::State& state, Builder builder)
{
    ionora::bench::StartedProgram program;
    program.choose(builder.opener);
    QWidget* form = program.form(builder.form);
    auto* show = form ? form->findChild<QAbstractButton*>(QStringLiteral("Command2")) : nullptr;
    if (!show) {
        state.SkipWithError("the builder did not open");
        return;
    }
    QApplication::processEvents();
    for (auto _ : state) {
        show->click();
        QApplication::processEvents();
    }
    if (program.failed())
        state.SkipWithError("a run-time error was reported");
}
BENCHMARK_CAPTURE(BM_ShowCompound, Form3, cationAnion)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShowCompound, Form2, cationRadical)->Unit(benchmark::kMicrosecond);
