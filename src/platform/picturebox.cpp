#include "picturebox.h"

#include "runtimeerror.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>

namespace ionora {

QPixmap loadPictureFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        throw RuntimeError(QStringLiteral("File not found"), path);
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        throw RuntimeError(QStringLiteral("Bad picture"), path, reader.errorString());
    return QPixmap::fromImage(image);
}

PictureBox::PictureBox(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
}

void PictureBox::loadPicture(const QString& path)
{
    setPixmap(loadPictureFile(path));
}

void PictureBox::clearPicture()
{
    clear();
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

} // namespace ionora
