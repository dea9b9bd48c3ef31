#include "app/allwindows.h"
#include "platform/appearance.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <cstring>

// One cold start, timed from outside by bench_startup: a new process that shows
// either the program up to its welcome screen or a bare MDI main window, then ends.
//   startup_probe bare
//   startup_probe ionora <install folder>
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ionora::setUpAppearance();
    if (argc >= 3 && std::strcmp(argv[1], "ionora") == 0) {
        ionora::Startup startup(QString::fromLocal8Bit(argv[2]), ionora::allWindows());
        if (!startup.start() || !startup.mainWindow())
            return 1;
        QApplication::processEvents();
        return startup.mainWindow()->findChild(QStringLiteral("frmWelcome")) ? 0 : 1;
    }
    QMainWindow window;
    window.menuBar()->addAction(QStringLiteral("Exit"));
    window.setCentralWidget(new QMdiArea(&window));
    window.showMaximized();
    QApplication::processEvents();
    return 0;
}
