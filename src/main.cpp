#include "app/allwindows.h"
#include "app/programicon.h"
#include "platform/appearance.h"
#include "platform/busprobe.h"
#include "platform/errorguard.h"
#include "platform/localpath.h"
#include "platform/textrendering.h"
#include "platform/userfolder.h"
#include "shell/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // A desktop bus that hangs would keep the application object, and so every window,
    // waiting on it.
    ionora::avoidSilentBuses();
    ionora::chooseTextRendering();
    QApplication app(argc, argv);
    ionora::nameApplication();
    ionora::setUpAppearance();

    // The install folder is the program's own, whatever bytes name it; where it cannot
    // be found the program says so and ends, never taking the folder it was started in.
    QString installFolder;
    if (!ionora::runGuarded([&] { installFolder = ionora::programFolder(); }))
        return EXIT_FAILURE;
    ionora::setUpProgramIcon(installFolder);

    ionora::Startup startup(installFolder, ionora::allWindows());
    if (!startup.start())
        return EXIT_FAILURE;
    return app.exec();
}
