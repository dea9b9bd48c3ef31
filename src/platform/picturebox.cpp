#include "picturebox.h"

#include "apptitle.h"
#include "datafile.h"
#include "localpath.h"
#include "picturetwin.h"
#include "runtimeerror.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <cstdio>
#include <limits>
#include <new>

namespace ionora {

namespace {

quint32 little32(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
quint16 little16(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// The pixel data's start plus rows of rowBytes each; more than any file holds when the
// headers declare a size beyond counting.
qint64 pixelsEnd(qint64 pixelsAt, qint64 rowBytes, qint64 rows)
{
    constexpr qint64 beyond = std::numeric_limits<qint64>::max();
    if (rowBytes != 0 && rows > (beyond - pixelsAt) / rowBytes)
        return beyond;
    return pixelsAt + rowBytes * rows;
}

// The bytes a BMP file needs for all of its pixels, from its headers; 0 when the
// headers themselves are not all there.
qint64 bmpBytesNeeded(QByteArrayView bytes)
{
    constexpr qsizetype fileHeader = 14;
    if (bytes.size() < fileHeader + 4)
        return 0;
    const qint64 pixelsAt = little32(bytes, 10);
    const quint32 infoSize = little32(bytes, fileHeader);
    if (infoSize == 12) { // the old core header: no compression
        if (bytes.size() < fileHeader + 12)
            return 0;
        const qint64 rowBytes = (qint64(little16(bytes, 18)) * little16(bytes, 24) + 31) / 32 * 4;
        return pixelsEnd(pixelsAt, rowBytes, little16(bytes, 20));
    }
    if (infoSize < 40 || bytes.size() < fileHeader + 40)
        return 0;
    const qint64 width = qint32(little32(bytes, 18));
    const qint64 height = qint32(little32(bytes, 22));
    const qint64 bitsPerPixel = little16(bytes, 28);
    const quint32 compression = little32(bytes, 30);
    const qint64 imageSize = little32(bytes, 34);
    // Run-length pictures say how many bytes their runs take; the others are rows of
    // whole 32-bit words.
    constexpr quint32 rle8 = 1, rle4 = 2;
    if (compression == rle8 || compression == rle4)
        return pixelsAt + imageSize;
    const qint64 rowBytes = (qAbs(width) * bitsPerPixel + 31) / 32 * 4;
    return pixelsEnd(pixelsAt, rowBytes, qAbs(height));
}

// A JPEG picture ends with its end-of-image marker after its last scan: one cut short
// lacks it. Inside a scan's data a marker byte never stands unescaped.
bool jpegComplete(const QByteArray& bytes)
{
    const qsizetype lastScan = bytes.lastIndexOf("\xFF\xDA");
    return lastScan >= 0 && bytes.indexOf("\xFF\xD9", lastScan) >= 0;
}

// Why a picture file cannot be shown whole, or nothing when it can. The image reader
// fills in what is missing from a file cut short; such a picture must not pass.
QString incompleteness(const QByteArray& bytes)
{
    if (bytes.startsWith("BM")) {
        const qint64 needed = bmpBytesNeeded(bytes);
        if (needed == 0)
            return QStringLiteral("headers cut short");
        if (bytes.size() < needed)
            return QStringLiteral("cut short: %1 of %2 bytes").arg(bytes.size()).arg(needed);
    } else if (bytes.startsWith("\xFF\xD8")) {
        if (!jpegComplete(bytes))
            return QStringLiteral("cut short: no end of image");
    }
    return {};
}

// The most bytes any picture file may take: a picture twice the size of a large screen
// at 32 bits a pixel. The program's own are far smaller.
constexpr qint64 PictureBytes = 64 * 1024 * 1024;
// What a BMP file may hold after the pixels its headers describe (a colour profile).
constexpr qint64 BmpTrailerBytes = 64 * 1024;

// A picture file's limit, from the size its own headers give where they give one.
ReadLimit pictureLimit(QByteArrayView head)
{
    if (head.startsWith("BM")) {
        const qint64 needed = bmpBytesNeeded(head);
        if (needed > 0 && needed <= PictureBytes)
            return {needed + BmpTrailerBytes, QStringLiteral("its headers describe")};
    }
    // A picture whose headers cannot be read, or declare more than any picture may
    // take, is refused as broken once read, if it is not too large to read at all.
    return {PictureBytes, QStringLiteral("a picture may take")};
}

struct Picture {
    QString file; // the file read, as findDataFile found it
    QPixmap pixmap;
};

Picture readPicture(const QString& path)
{
    auto [file, bytes] = readDataFile(path, pictureLimit);
    if (const QString fault = incompleteness(bytes); !fault.isEmpty())
        throw RuntimeError(QStringLiteral("Bad picture"), file, fault);
    // Naming the format spares the reader from asking every image plugin in turn,
    // which is most of the time a small cell picture takes to load.
    QByteArray format;
    if (bytes.startsWith("BM"))
        format = QByteArrayLiteral("bmp");
    else if (bytes.startsWith("\xFF\xD8"))
        format = QByteArrayLiteral("jpeg");
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, format);
    const QImage image = reader.read();
    if (image.isNull())
        throw RuntimeError(QStringLiteral("Bad picture"), file, reader.errorString());
    return {file, QPixmap::fromImage(image)};
}

} // namespace

QPixmap loadPictureFile(const QString& path)
{
    return readPicture(path).pixmap;
}

QPixmap loadPictureForScreen(const QString& path, qreal devicePixelRatio)
{
    const auto [file, picture] = readPicture(path);
    if (devicePixelRatio <= 1)
        return picture;
    // The twin lies beside the file that was found, whatever the letter case asked.
    const QString twinPath = doubleResolutionTwin(file);
    if (!pathExists(twinPath))
        return picture;
    try {
        QPixmap twin = loadPictureFile(twinPath);
        if (twin.size() != picture.size() * 2)
            throw RuntimeError(QStringLiteral("Bad picture"), twinPath,
                               QStringLiteral("%1 x %2 pixels, not twice %3 x %4")
                                   .arg(twin.width())
                                   .arg(twin.height())
                                   .arg(picture.width())
                                   .arg(picture.height()));
        twin.setDevicePixelRatio(2);
        return twin;
    } catch (const RuntimeError& error) {
        // The named picture is all the window needs: the twin only makes it sharper.
        std::fprintf(stderr, "%s: %s; %s is shown instead\n", qPrintable(applicationTitle()),
                     qPrintable(error.message()), qPrintable(QFileInfo(path).fileName()));
        return picture;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: Out of memory: %s; %s is shown instead\n",
                     qPrintable(applicationTitle()), qPrintable(twinPath),
                     qPrintable(QFileInfo(path).fileName()));
        return picture;
    }
}

PictureBox::PictureBox(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
}

void PictureBox::loadPicture(const QString& path)
{
    setPixmap(loadPictureForScreen(path, devicePixelRatioF()));
}

void PictureBox::clearPicture()
{
    clear();
    if (m_speaks)
        setShownText(QString());
}

void PictureBox::setShownText(const QString& text)
{
    m_speaks = true;
    m_shownText = text;
    updateAccessibleName();
}

void PictureBox::setVisible(bool visible)
{
    QLabel::setVisible(visible);
    if (m_speaks)
        updateAccessibleName();
}

void PictureBox::updateAccessibleName()
{
    const QString name = isHidden() ? QString() : m_shownText;
    if (accessibleName() != name)
        setAccessibleName(name);
}

} // namespace ionora
