#include "platform/appearance.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// The entry point of the benchmarks that open windows: an application on the
// offscreen platform with the program's own look.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ionora::setUpAppearance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
