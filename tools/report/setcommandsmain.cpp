// A driver of the teacher-set commands alone, run by their tests.
#include "setcommands.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments();
    QString installFolder = QCoreApplication::applicationDirPath();
    // --install-folder DIR, first, reads another install folder's catalogue.
    if (args.size() > 2 && args[1] == QLatin1String("--install-folder")) {
        installFolder = args[2];
        args.remove(1, 2);
    }
    const std::optional<int> status = ionora::report::runSetCommands(args, installFolder, out, err);
    if (!status) {
        err << "Usage: " << args.value(0) << " [--install-folder DIR] COMMAND\n"
            << ionora::report::setCommandsUsage();
        return 2;
    }
    return *status;
}
