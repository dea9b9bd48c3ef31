// ionora_icons <folder>: draws the program's desktop icon at every size into
// <folder>/<size>x<size>/apps/ionora.png, the layout of an icon theme.

#include "iconpainter.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: ionora_icons <folder>\n");
        return 2;
    }
    for (const int size : ionora::datagen::IconPainter::Sizes) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(arguments[1]).arg(size);
        const QString path = folder + QStringLiteral("/ionora.png");
        if (!QDir().mkpath(folder) ||
            !ionora::datagen::IconPainter::paint(size).save(path, "PNG")) {
            std::fprintf(stderr, "ionora_icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
