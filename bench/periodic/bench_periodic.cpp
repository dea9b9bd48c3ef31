#include "installfolder.h"
#include "periodic/elementtable.h"
#include "reportcatcher.h"
#include "shell/childform.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <benchmark/benchmark.h>

// The periodic table window, opened from the main menu in process and offscreen,
// against a copy of the generated install folder.

namespace {

// The program started to its welcome screen, with the terms accepted.
class Program {
public:
    Program()
        : m_startup((m_folder.write(QStringLiteral("agree.dat"), "yes\r\n"), m_folder.path()))
    {
        m_startup.start();
    }

    // Chooses a command of the menu bar as it stands; false when it is not there.
    bool choose(const char* command)
    {
        ionora::MainWindow* main = m_startup.mainWindow();
        if (!main)
            return false;
        for (QAction* action : main->menuBar()->actions()) {
            if (action->objectName() == QLatin1String(command)) {
                action->trigger();
                return true;
            }
        }
        return false;
    }

    ionora::ChildForm* form() const
    {
        return m_startup.mainWindow() ? m_startup.mainWindow()->findChild(QStringLiteral("Form1"))
                                      : nullptr;
    }

    const QString& folder() const { return m_path; }
    bool failed() const { return m_catcher.runtimeError.has_value(); }

private:
    ionora::test::InstallFolder m_folder;
    QString m_path = m_folder.path();
    ionora::test::ReportCatcher m_catcher;
    ionora::Startup m_startup;
};

} // namespace

// "Periodic Table": both element files read, 118 pictures loaded, the 119 cells, the
// markers, labels and grid lines made, and the window shown maximized. Closing it
// again is not timed.
static void BM_OpenPeriodicTable(benchmark::State& state)
{
    Program program;
    for (auto _ : state) {
        program.choose("mnuStart");
        QApplication::processEvents();

        state.PauseTiming();
        const bool opened = program.form() != nullptr;
        program.choose("xForm1");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        state.ResumeTiming();
        if (!opened || program.failed()) {
            state.SkipWithError("the periodic table did not open");
            break;
        }
    }
}
BENCHMARK(BM_OpenPeriodicTable)->Unit(benchmark::kMillisecond);

// The load's reading alone: both files and every picture, no window.
static void BM_ReadElementTable(benchmark::State& state)
{
    Program program;
    for (auto _ : state)
        benchmark::DoNotOptimize(ionora::ElementTable::read(program.folder()));
}
BENCHMARK(BM_ReadElementTable)->Unit(benchmark::kMillisecond);
