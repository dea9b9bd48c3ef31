#include "app/allwindows.h"
#include "app/programicon.h"
#include "platform/appearance.h"
#include "platform/userfolder.h"
#include "shell/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ionora::nameApplication();
    ionora::setUpAppearance();

    const QString installFolder = QCoreApplication::applicationDirPath();
    ionora::setUpProgramIcon(installFolder);

    ionora::Startup startup(installFolder, ionora::allWindows());
    if (!startup.start())
        return EXIT_FAILURE;
    return app.exec();
}
