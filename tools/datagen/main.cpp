/*
 * Takes the data folder and the install folder from the command line and leaves reading, checking
 * and writing to a single call of generate. The platform is chosen first, then the application
 * object is made, then the arguments are parsed, and the call comes last. The exit status tells a
 * script how it went: 0 when generate returned, 1 when it threw a SourceError, 2 when there were
 * not exactly two folders.
 */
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
    // QGuiApplication picks its platform while it is constructed, so the variable has to be set
    // before this line. A value the caller has set is kept, even an empty one.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ionora-datagen"));

    // A teacher meets this text before anything else: it says what is read, what is
    // written and what is left alone.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Makes Ionora's installation data from its sources: reads ions.csv, elements.csv,\n"
        "license.txt and registry.reg in the data folder and writes into the install folder\n"
        "the compound catalogue (productsA.dat, elementsA.txt, elementsB.txt and the\n"
        "teachers' listing catalogue.tsv), the ions' names and formulas for screen readers\n"
        "and their charges for marking typed answers (ions.tsv), the periodic table\n"
        "(elements.dat, elements2.dat, elements.tsv), every picture (Store/, Pictures/,\n"
        "logo.bmp, logosmall.bmp), each also drawn at twice the size beside it for scaled\n"
        "screens (C11@2x.bmp, logo@2x.bmp, logosmall@2x.bmp), the terms of use\n"
        "(license.txt), agree.dat holding \"no\" (\"yes\" where the folder's own said so),\n"
        "and registry.reg; from names.csv, where the data folder has it, the words marking\n"
        "knows beyond the ions (names.tsv).\n"
        "Pictures in Store/ and Pictures/ that the sources no longer name are removed;\n"
        "the program and other files in the folder are left as they are.\n"
        "Every source is checked before anything is written: a bad row is reported with\n"
        "its file and line, and the install folder is left untouched. A source must be a\n"
        "regular file (or a link to one) of at most 1 MiB.\n"
        "The shipped sources are installed in share/ionora beside lib/ionora\n"
        "(/usr/share/ionora from the package): copy them to edit them."));
    parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("data"),
        QStringLiteral("folder of ions.csv, elements.csv, license.txt and registry.reg"));
    parser.addPositionalArgument(QStringLiteral("install"),
                                 QStringLiteral("install folder to write (made if missing)"));
    // For --help and for an unknown option process ends the program itself, so the code below sees
    // only the positional arguments.
    parser.process(app);
    const QStringList folders = parser.positionalArguments();
    if (folders.size() != 2) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.helpText()));
        return 2;
    }

    try {
        ionora::datagen::generate(folders[0], folders[1]);
    } catch (const ionora::datagen::SourceError& error) {
        // SourceError's constructor has already written control characters as \xHH, so the text is
        // printed as it comes.
        std::fprintf(stderr, "ionora-datagen: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
