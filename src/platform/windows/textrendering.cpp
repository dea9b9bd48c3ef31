/*
 * Selects Qt's FreeType font engine through QT_QPA_PLATFORM, unless that variable already has a
 * value.
 */
#include "platform/textrendering.h"

#include <QByteArray>
#include <QtGlobal>

namespace ionora {

void chooseTextRendering()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("windows:fontengine=freetype"));
}

} // namespace ionora
