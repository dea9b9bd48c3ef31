#include "platform/appearance.h"
#include "shell/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ionora::setUpAppearance();

    ionora::Startup startup(QCoreApplication::applicationDirPath());
    if (!startup.start())
        return EXIT_FAILURE;
    return app.exec();
}
