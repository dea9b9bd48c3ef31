/*
 * Draws rich text as a small picture in one font family, chosen once by the constructor. paint
 * lowers the font size until width reports a fit or the smallest size is reached, draws the runs
 * from left to right with the fonts and advances used for measuring, and then checks the picture's
 * edge for ink before handing it out.
 */
#include "formulapainter.h"

#include "sourceerror.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace ionora::datagen {

namespace {

constexpr int largestSize = 20;
constexpr int smallestSize = 12;
constexpr qreal margin = 3;
constexpr qreal baseLine = 24;

// A main size of 20 gives 13, and 12 gives 8 (7.8 rounded).
int shiftedSize(int pixelSize)
{
    return int(std::lround(pixelSize * 0.65));
}

// How far a run's base line lies below the main base line.
qreal drop(TextRun::Shift shift, int pixelSize)
{
    // y grows downwards, so a positive drop lowers the text: at size 20 a subscript sits 6 units
    // below the base line and a superscript 8.4 above it.
    switch (shift) {
    case TextRun::Shift::Sub:
        return pixelSize * 0.3;
    case TextRun::Shift::Super:
        return -pixelSize * 0.42;
    case TextRun::Shift::Base:
        break;
    }
    return 0;
}

bool inkTouchesEdge(const QImage& image)
{
    const QRgb white = qRgb(255, 255, 255);
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, 0) != white || image.pixel(x, image.height() - 1) != white)
            return true;
    }
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(0, y) != white || image.pixel(image.width() - 1, y) != white)
            return true;
    }
    return false;
}

} // namespace

FormulaPainter::FormulaPainter()
{
    // The order of the names is the order of preference: DejaVu Sans is used only where Liberation
    // Sans is absent.
    const QStringList installed = QFontDatabase::families();
    for (const QString& family :
         {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}) {
        if (installed.contains(family)) {
            m_family = family;
            return;
        }
    }
    throw SourceError(QStringLiteral("neither Liberation Sans nor DejaVu Sans is installed; "
                                     "the pictures are drawn in one of them"));
}

QFont FormulaPainter::font(int pixelSize) const
{
    QFont font(m_family);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    return font;
}

QFont FormulaPainter::runFont(const TextRun& run, int pixelSize) const
{
    return font(run.shift == TextRun::Shift::Base ? pixelSize : shiftedSize(pixelSize));
}

qreal FormulaPainter::width(const RichText& rich, int pixelSize) const
{
    qreal total = 0;
    for (const TextRun& run : rich)
        total += QFontMetricsF(runFont(run, pixelSize)).horizontalAdvance(run.text);
    return total;
}

QImage FormulaPainter::paint(const RichText& rich, qreal devicePixelRatio) const
{
    int pixelSize = largestSize;
    // The text may take 123 - 2 * 3 = 117 units. At size 12 the loop stops even if the text is
    // still too wide, which leaves the edge check to refuse it.
    while (pixelSize > smallestSize && width(rich, pixelSize) > Width - 2 * margin)
        --pixelSize;

    // The size is chosen, and the text laid out, in the picture's own units, so that
    // every resolution shows the same text in the same places.
    QImage image(QSize(Width, Height) * devicePixelRatio, QImage::Format_RGB32);
    // Set before the painter is made, so that it works in units of 123 x 36 even when the image
    // has 246 x 72 pixels.
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    qreal x = margin;
    for (const TextRun& run : rich) {
        const QFont font = runFont(run, pixelSize);
        painter.setFont(font);
        painter.drawText(QPointF(x, baseLine + drop(run.shift, pixelSize)), run.text);
        x += QFontMetricsF(font).horizontalAdvance(run.text);
    }
    // Painting has to be finished before the pixels are read.
    painter.end();

    if (inkTouchesEdge(image))
        throw SourceError(QStringLiteral("\"%1\" does not fit a picture of %2 x %3 pixels")
                              .arg(plainText(rich))
                              .arg(Width)
                              .arg(Height));
    return image;
}

} // namespace ionora::datagen
