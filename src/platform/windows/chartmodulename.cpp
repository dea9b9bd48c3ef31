/*
 * Defines the chart module's relative path as a Windows DLL.
 */
#include "platform/chartmodule.h"

namespace ionora {

const QString ChartModule::fileName = QStringLiteral("modules/ionora_charts.dll");

} // namespace ionora
