#include "allwindows.h"

#include "builder/builderwindows.h"
#include "info/infowindows.h"
#include "periodic/periodicwindows.h"
#include "reports/reportwindows.h"
#include "reports/seteditorwindows.h"
#include "selftest/selftestwindows.h"
#include "shell/shellwindows.h"

namespace ionora {

WindowRegistry allWindows()
{
    WindowRegistry registry;
    registerShellWindows(registry);
    registerBuilderWindows(registry);
    registerSelfTestWindows(registry);
    registerPeriodicWindows(registry);
    registerInfoWindows(registry);
    registerReportWindows(registry);
    registerSetEditorWindows(registry);
    return registry;
}

} // namespace ionora
