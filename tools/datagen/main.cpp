#include "generator.h"
#include "sourceerror.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    // The pictures are drawn without a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ionora_datagen"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Makes Ionora's installation data (catalogue, periodic table, pictures, "
                       "terms of use) from the sources in the data folder."));
    parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("data"),
        QStringLiteral("folder of ions.csv, elements.csv, license.txt and registry.reg"));
    parser.addPositionalArgument(QStringLiteral("install"),
                                 QStringLiteral("install folder to write"));
    parser.process(app);
    const QStringList folders = parser.positionalArguments();
    if (folders.size() != 2) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.helpText()));
        return 2;
    }

    try {
        ionora::datagen::generate(folders[0], folders[1]);
    } catch (const ionora::datagen::SourceError& error) {
        std::fprintf(stderr, "ionora_datagen: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
