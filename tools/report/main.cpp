// ionora-report: the class report without a window, for a school's IT.

#include "reportcommands.h"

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

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads a folder of students' results files and reports on the class."));
    parser.addHelpOption();
    // Each group of commands adds its options here and is run below.
    ionora::report::addReportOptions(parser);
    parser.process(application);
    return ionora::report::runReport(parser);
}
