#include "app/allwindows.h"
#include "installfolder.h"
#include "platform/appearance.h"
#include "reportcatcher.h"
#include "shell/agreeform.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

// Start-up to the welcome screen shown, in process and offscreen, against the same
// work for a bare main window with an MDI area: the program's own cost is the
// difference between the two.

static void BM_BareMdiMainWindowShown(benchmark::State& state)
{
    for (auto _ : state) {
        QMainWindow window;
        window.menuBar()->addAction(QStringLiteral("Exit"));
        auto* area = new QMdiArea(&window);
        window.setCentralWidget(area);
        window.showMaximized();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(BM_BareMdiMainWindowShown)->Unit(benchmark::kMillisecond);

static void BM_StartupToWelcomeShown(benchmark::State& state)
{
    const ionora::test::InstallFolder folder;
    folder.write(QStringLiteral("agree.dat"), "yes\r\n");
    for (auto _ : state) {
        ionora::Startup startup(folder.path(), ionora::allWindows());
        startup.start();
        QApplication::processEvents();
        if (!startup.mainWindow() || !startup.mainWindow()->findChild(QStringLiteral("frmWelcome")))
            state.SkipWithError("the welcome screen did not open");
    }
}
BENCHMARK(BM_StartupToWelcomeShown)->Unit(benchmark::kMillisecond);

// The gate shown with a licence of one 5 MB line, without a blank (the text box's
// worst case) or of words, from its files read to the window shown and painted.
static void BM_GateShownWithOneLineLicence(benchmark::State& state, bool words)
{
    const ionora::test::InstallFolder folder;
    folder.write(QStringLiteral("agree.dat"), "no\r\n");
    const QByteArray word = words ? QByteArrayLiteral("terms ") : QByteArrayLiteral("t");
    const QByteArray line = word.repeated(5 * 1024 * 1024 / word.size());
    folder.write(QStringLiteral("license.txt"), line + "\r\n");
    for (auto _ : state) {
        ionora::Startup startup(folder.path(), ionora::allWindows());
        startup.start();
        QApplication::processEvents();
        if (!startup.gate() || !startup.gate()->isVisible()) {
            state.SkipWithError("the gate was not shown");
            break;
        }
        benchmark::DoNotOptimize(startup.gate()->grab());
    }
}
BENCHMARK_CAPTURE(BM_GateShownWithOneLineLicence, no_blanks, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GateShownWithOneLineLicence, words, true)->Unit(benchmark::kMillisecond);

// The same two start-ups as whole new processes, as a person starting the program
// meets them: process start, platform and font set-up included.
static void BM_ColdProcess(benchmark::State& state, bool program)
{
    const ionora::test::InstallFolder folder;
    folder.write(QStringLiteral("agree.dat"), "yes\r\n");
    const QStringList arguments = program ? QStringList{QStringLiteral("ionora"), folder.path()}
                                          : QStringList{QStringLiteral("bare")};
    for (auto _ : state) {
        QProcess probe;
        probe.start(QStringLiteral(STARTUP_PROBE), arguments);
        if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
            state.SkipWithError("the start-up probe failed");
    }
}
BENCHMARK_CAPTURE(BM_ColdProcess, bare, false)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ColdProcess, ionora, true)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

namespace {

// Prints the ratio of the two start-ups after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark; otherwise its one run.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                m_seconds[run.run_name.function_name +
                          (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
                    run.GetAdjustedRealTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        printRatio("in process", "BM_StartupToWelcomeShown", "BM_BareMdiMainWindowShown");
        printRatio("cold process", "BM_ColdProcess/ionora", "BM_ColdProcess/bare");
    }

private:
    void printRatio(const char* what, const std::string& ours, const std::string& bare)
    {
        if (m_seconds[bare] > 0 && m_seconds[ours] > 0)
            std::printf("start-up ratio, %s (welcome shown / bare MDI window shown): %.2f\n", what,
                        m_seconds[ours] / m_seconds[bare]);
    }

    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ionora::setUpAppearance();
    ionora::test::ReportCatcher catcher;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
