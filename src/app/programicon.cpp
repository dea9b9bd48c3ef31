#include "programicon.h"

#include "platform/picturebox.h"
#include "platform/runtimeerror.h"

#include <QApplication>
#include <QDir>

namespace ionora {

QIcon programIcon(const QString& installFolder)
{
    // Read as every data file is, so that an install folder of any name gives it; a
    // missing logo leaves the toolkit's own icon.
    QIcon logo;
    try {
        logo = QIcon(loadPictureFile(QDir(installFolder).filePath(QStringLiteral("logosmall.bmp"))));
    } catch (const RuntimeError&) {
    }
    return QIcon::fromTheme(QStringLiteral("ionora"), logo);
}

void setUpProgramIcon(const QString& installFolder)
{
    QApplication::setWindowIcon(programIcon(installFolder));
}

} // namespace ionora
