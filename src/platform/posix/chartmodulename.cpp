/*
 * Names the chart module's shared object by a relative path.
 */
#include "platform/chartmodule.h"

namespace ionora {

const QString ChartModule::fileName = QStringLiteral("modules/ionora_charts.so");

} // namespace ionora
