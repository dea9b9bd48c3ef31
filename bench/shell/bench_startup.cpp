#include "installfolder.h"
#include "platform/appearance.h"
#include "reportcatcher.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>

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
        ionora::Startup startup(folder.path());
        startup.start();
        QApplication::processEvents();
        if (!startup.mainWindow() || !startup.mainWindow()->findChild(QStringLiteral("frmWelcome")))
            state.SkipWithError("the welcome screen did not open");
    }
}
BENCHMARK(BM_StartupToWelcomeShown)->Unit(benchmark::kMillisecond);

namespace {

// Prints the ratio of the two start-ups after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            m_seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double bare = m_seconds["BM_BareMdiMainWindowShown"];
        const double ours = m_seconds["BM_StartupToWelcomeShown"];
        if (bare > 0 && ours > 0)
            std::printf("start-up ratio (welcome shown / bare MDI window shown): %.2f\n", ours / bare);
    }

private:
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
