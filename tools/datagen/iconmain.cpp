// ionora_icons <folder>: draws the program's desktop icon at every size into
// <folder>/<size>x<size>/apps/ionora.png, and the scalable one into
// <folder>/scalable/apps/ionora.svg: the layout of an icon theme.

#include "iconpainter.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

namespace {

// Writes through a QSaveFile, so a step that fails before or at commit leaves an icon already
// there as it was.
bool writeIcon(const QString& folder, const QString& name, const QByteArray& bytes)
{
    QSaveFile file(folder + QLatin1Char('/') + name);
    // The order matters: the temporary file is made beside the target, so the folder must exist
    // before open, and only commit puts the new file under its final name. A short write counts as
    // a failure.
    if (QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) &&
        file.write(bytes) == bytes.size() && file.commit())
        return true;
    std::fprintf(stderr, "ionora_icons: cannot write %s: %s\n", qPrintable(file.fileName()),
                 qPrintable(file.errorString()));
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt picks its platform plugin while the application object is built, so this must come first.
    // A value set by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // The program's own name is counted, so 2 means exactly one folder.
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: ionora_icons <folder>\n");
        return 2;
    }
    const QString theme = arguments[1];
    for (const int size : ionora::datagen::IconPainter::Sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ionora::datagen::IconPainter::paint(size).save(&buffer, "PNG");
        if (!writeIcon(QStringLiteral("%1/%2x%2/apps").arg(theme).arg(size),
                       QStringLiteral("ionora.png"), png))
            return 1;
    }
    return writeIcon(theme + QStringLiteral("/scalable/apps"), QStringLiteral("ionora.svg"),
                     ionora::datagen::IconPainter::scalable())
               ? 0
               : 1;
}
