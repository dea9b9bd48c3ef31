// ionora-report: the class report without a window, for a school's IT.

#include "reportcommands.h"
#include "setcommands.h"

#include <QCommandLineParser>
#include <QGuiApplication>

int main(int argc, char* argv[])
{
    // The printed report needs fonts, never a screen: a tool run over ssh or from cron
    // has none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ionora-report"));

    // Worksheets and question banks come first: their options are not the report's.
    {
        QTextStream out(stdout);
        QTextStream err(stderr);
        if (const std::optional<int> status =
                ionora::report::runSetCommands(application.arguments(), out, err))
            return *status;
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads a folder of students' results files and reports on the class.\n\n")
        + ionora::report::setCommandsUsage());
    parser.addHelpOption();
    // Each group of commands adds its options here and is run below.
    ionora::report::addReportOptions(parser);
    parser.process(application);
    return ionora::report::runReport(parser);
}
