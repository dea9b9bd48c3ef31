#include "programicon.h"

#include <QApplication>
#include <QDir>

namespace ionora {

QIcon programIcon(const QString& installFolder)
{
    return QIcon::fromTheme(QStringLiteral("ionora"),
                            QIcon(QDir(installFolder).filePath(QStringLiteral("logosmall.bmp"))));
}

void setUpProgramIcon(const QString& installFolder)
{
    QApplication::setWindowIcon(programIcon(installFolder));
}

} // namespace ionora
