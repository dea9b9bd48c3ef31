#include "allwindows.h"

#include "builder/builderwindows.h"
#include "info/infowindows.h"
#include "periodic/periodicwindows.h"
#include "reports/reportwindows.h"
#include "reports/seteditorwindows.h"
#include "platform/messagebox.h"
#include "practice/practicewindows.h"
#include "progress/studentprogress.h"
#include "selftest/selftestwindows.h"
#include "shell/shellwindows.h"

#include <QApplication>

namespace ionora {

WindowRegistry allWindows()
{
    WindowRegistry registry;
    // The student's progress, shared by every window that marks answers; its store is
    // opened only when the first answer is recorded.
    auto progress = std::make_shared<progress::StudentProgress>(
        [](const QString& message) { MessageBox::show(QApplication::activeWindow(), message); });
    registerShellWindows(registry);
    registerBuilderWindows(registry, progress);
    registerSelfTestWindows(registry, progress);
    registerPracticeWindows(registry, progress);
    registerPeriodicWindows(registry);
    registerInfoWindows(registry);
    registerReportWindows(registry);
    registerSetEditorWindows(registry);
    return registry;
}

} // namespace ionora
