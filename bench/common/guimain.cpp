#include "platform/appearance.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// On every maximized child window the offscreen platform warns that it cannot pass
// on size hints; writing that line to the terminal is no part of opening a window,
// and no screen the program meets for real says it.
QtMessageHandler platformHandler = nullptr;

void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
        platformHandler(type, context, message);
}

} // namespace

// The entry point of the benchmarks that open windows: an application on the
// offscreen platform with the program's own look.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platformHandler = qInstallMessageHandler(dropSizeHintWarnings);
    QApplication app(argc, argv);
    ionora::setUpAppearance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
