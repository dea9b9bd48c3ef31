#include "userfolder.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace ionora {

void nameApplication()
{
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("ionora"));
}

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace ionora
