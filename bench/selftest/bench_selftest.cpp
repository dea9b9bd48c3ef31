#include "app/allwindows.h"
#include "installfolder.h"
#include "platform/randomsource.h"
#include "reportcatcher.h"
#include "selftest/problemorder.h"
#include "shell/childform.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <array>
#include <benchmark/benchmark.h>

// One refill of the problem order, as "Reset" and the test window's load do it.
static void BM_FillProblemOrder(benchmark::State& state)
{
    ionora::RandomSource random;
    random.seed(20240601);
    std::array<int, 501> order{};
    for (auto _ : state) {
        ionora::FillProblemOrder(order, random);
        benchmark::DoNotOptimize(order.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillProblemOrder)->Unit(benchmark::kMicrosecond);

// "Next Example" in the open test window: the next problem prepared, its formula
// picture read from the Store folder and shown. Every 20th press ends a set, whose
// message the catcher takes instead of a person.
static void BM_NextExample(benchmark::State& state)
{
    const ionora::test::InstallFolder folder;
    folder.write(QStringLiteral("agree.dat"), "yes\r\n");
    ionora::test::ReportCatcher catcher;
    catcher.onMessage = [&catcher](const QString&) {
        catcher.messages.clear();
    };
    ionora::Startup startup(folder.path(), ionora::allWindows());
    startup.start();
    for (QAction* action : startup.mainWindow()->mainMenuCommands()) {
        if (action->objectName() == QLatin1String("xform7"))
            action->trigger();
    }
    QWidget* form = startup.mainWindow()->findChild(QStringLiteral("Form7"));
    auto* next = form ? form->findChild<QAbstractButton*>(QStringLiteral("Command3")) : nullptr;
    auto* twenty = form ? form->findChild<QAbstractButton*>(QStringLiteral("Option1(3)")) : nullptr;
    if (!next || !twenty) {
        state.SkipWithError("the test window did not open");
        return;
    }
    twenty->click();
    QApplication::processEvents();

    for (auto _ : state) {
        next->click();
        QApplication::processEvents();
    }
    if (catcher.runtimeError)
        state.SkipWithError("a run-time error was reported");
}
BENCHMARK(BM_NextExample)->Unit(benchmark::kMicrosecond);
