/*
 * Ties the name frmClassReport to a factory that makes a new ClassReportForm for the shell.
 */
#include "reportwindows.h"

#include "classreportform.h"
#include "shell/windowregistry.h"

namespace ionora {

void registerReportWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("frmClassReport"),
                 [](Shell& shell) { return new ClassReportForm(shell); });
}

} // namespace ionora
