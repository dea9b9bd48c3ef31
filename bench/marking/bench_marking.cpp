#include "installfolder.h"
#include "marking/marker.h"
#include "markingcases.h"

#include <benchmark/benchmark.h>

using ionora::marking::Marker;

// Every answer of the marking suite's table: each compound's own formula and name
// written every correct way, and each mistake made from it. "per answer" is the time
// one answer takes to mark.
static void BM_MarkEveryAnswerOfTheTable(benchmark::State& state)
{
    const QString folder = ionora::test::InstallFolder::generatedFolder();
    const Marker marker = Marker::fromInstallFolder(folder);
    const QList<ionora::test::MarkingCase> cases = ionora::test::catalogueCases(folder);
    for (auto _ : state) {
        for (const ionora::test::MarkingCase& c : cases)
            benchmark::DoNotOptimize(marker.mark(c.cation, c.anion, c.kind, c.typed));
    }
    state.counters["answers"] = double(cases.size());
    state.counters["per answer"] =
        benchmark::Counter(double(cases.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_MarkEveryAnswerOfTheTable)->Unit(benchmark::kMillisecond);

// The longest answer the field takes, neither a formula nor a name: every reading is
// tried before the verdict.
static void BM_MarkLongestAnswer(benchmark::State& state)
{
    const Marker marker = Marker::fromInstallFolder(ionora::test::InstallFolder::generatedFolder());
    const QString typed = QStringLiteral("co").repeated(Marker::MaxAnswerLength / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(marker.mark(QStringLiteral("28"), QStringLiteral("52"),
                                             ionora::marking::AnswerKind::Either, typed));
}
BENCHMARK(BM_MarkLongestAnswer)->Unit(benchmark::kMicrosecond);

// Answers that can be read in very many ways: "CO" twenty times for cobalt(II) chloride,
// which every split into Co and C, O reads; "co" twenty times and "x", which no reading
// reaches the end of. Each is marked as a formula and as either kind.
static void BM_MarkLongAmbiguousAnswer(benchmark::State& state)
{
    const Marker marker = Marker::fromInstallFolder(ionora::test::InstallFolder::generatedFolder());
    const QString typed = state.range(0) == 0
                              ? QStringLiteral("CO").repeated(20)
                              : QStringLiteral("co").repeated(20) + QLatin1Char('x');
    state.SetLabel(typed.toStdString());
    for (auto _ : state) {
        for (const auto kind :
             {ionora::marking::AnswerKind::Formula, ionora::marking::AnswerKind::Either})
            benchmark::DoNotOptimize(
                marker.mark(QStringLiteral("28"), QStringLiteral("52"), kind, typed));
    }
}
BENCHMARK(BM_MarkLongAmbiguousAnswer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Reading the twins, as a window does when it opens.
static void BM_ReadMarkerFromTheTwins(benchmark::State& state)
{
    const QString folder = ionora::test::InstallFolder::generatedFolder();
    for (auto _ : state)
        benchmark::DoNotOptimize(Marker::fromInstallFolder(folder).available());
}
BENCHMARK(BM_ReadMarkerFromTheTwins)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
