#include "app/allwindows.h"
#include "platform/appearance.h"
#include "platform/userfolder.h"
#include "shell/startup.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ionora::nameApplication();
    ionora::setUpAppearance();

    const QString installFolder = QCoreApplication::applicationDirPath();
    QApplication::setWindowIcon(
        QIcon(QDir(installFolder).filePath(QStringLiteral("logosmall.bmp"))));

    ionora::Startup startup(installFolder, ionora::allWindows());
    if (!startup.start())
        return EXIT_FAILURE;
    return app.exec();
}
