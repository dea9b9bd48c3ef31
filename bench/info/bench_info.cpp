#include "info/bondingfigures.h"
#include "installfolder.h"
#include "reportcatcher.h"
#include "shell/childform.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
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

// The program at its welcome screen, with the terms accepted.
class Session {
public:
    Session()
        : m_startup((m_folder.write(QStringLiteral("agree.dat"), "yes\r\n"), m_folder.path()))
    {
        m_startup.start();
    }

    bool choose(const char* command)
    {
        ionora::MainWindow* main = m_startup.mainWindow();
        const QList<QAction*> actions = main ? main->menuBar()->actions() : QList<QAction*>{};
        const auto found = std::find_if(actions.begin(), actions.end(), [command](QAction* a) {
            return a->objectName() == QLatin1String(command);
        });
        if (found == actions.end())
            return false;
        (*found)->trigger();
        return true;
    }

    bool isOpen(const char* name) const
    {
        return m_startup.mainWindow() &&
               m_startup.mainWindow()->findChild(QLatin1String(name)) != nullptr;
    }

    bool failed() const { return m_catcher.runtimeError.has_value(); }

private:
    ionora::test::InstallFolder m_folder;
    ionora::test::ReportCatcher m_catcher;
    ionora::Startup m_startup;
};

} // namespace

// The window created (the resources window making its six link labels, the
// introduction painting its two figures) and shown; closing it is not timed.
static void BM_OpenInfoWindow(benchmark::State& state, InfoWindow window)
{
    Session session;
    for (auto _ : state) {
        session.choose(window.opener);
        QApplication::processEvents();

        state.PauseTiming();
        const bool opened = session.isOpen(window.form);
        session.choose(window.exit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        state.ResumeTiming();
        if (!opened || session.failed()) {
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
