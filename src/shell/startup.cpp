#include "startup.h"

#include "agreeform.h"
#include "mainwindow.h"
#include "platform/errorguard.h"
#include "platform/userfolder.h"

#include <QScreen>

namespace ionora {

Startup::Startup(QString installFolder, WindowRegistry registry)
    : m_module(std::move(installFolder))
    , m_registry(std::move(registry))
{
}

Startup::~Startup() = default;

bool Startup::start()
{
    m_gate = std::make_unique<AgreeForm>(m_module.installFolder(), userDataFolder(),
                                         [this] { openMainWindow(); });
    return runGuarded([this] { m_gate->load(); });
}

void Startup::openMainWindow()
{
    m_mainWindow = std::make_unique<MainWindow>(m_module, m_registry);
    m_mainWindow->load();
    // Where no window manager answers a maximize request (a kiosk session, a bare X
    // server), the window still fills the screen.
    if (const QScreen* screen = m_mainWindow->screen())
        m_mainWindow->setGeometry(screen->availableGeometry());
    m_mainWindow->showMaximized();
}

} // namespace ionora
