#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

// The desktop icons the build draws for the icon theme: one per size, square, on a
// tile with a transparent surround, and at the small sizes made only of whole black
// pixels on the tile, so that the desktop shows them sharp; and a scalable one that
// draws the same picture as the largest.
class IconsTest : public QObject {
    Q_OBJECT

private slots:
    void icon_data();
    void icon();
    void scalableIconDrawsTheLargest();
};

void IconsTest::icon_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("unsmoothed");

    QTest::addRow("16 pixels") << 16 << true;
    QTest::addRow("22 pixels") << 22 << true;
    QTest::addRow("24 pixels") << 24 << true;
    QTest::addRow("32 pixels") << 32 << true;
    QTest::addRow("48 pixels") << 48 << true;
    QTest::addRow("64 pixels") << 64 << true;
    QTest::addRow("128 pixels") << 128 << false;
    QTest::addRow("256 pixels") << 256 << false;
}

void IconsTest::icon()
{
    QFETCH(int, size);
    QFETCH(bool, unsmoothed);

    const QString path = QStringLiteral(IONORA_ICON_DIR "/%1x%1/apps/ionora.png").arg(size);
    const QImage image(path, "PNG");
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(image.hasAlphaChannel());
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(size - 1, size - 1)), 0);

    // The tile's light blue, just inside its outline on the left.
    const QRgb tile = qRgb(0xf4, 0xf8, 0xff);
    QCOMPARE(image.pixel(size / 16 + 1, size / 2), tile);
    int dark = 0;
    int between = 0; // neither black nor the tile: a smoothed edge
    // The logo's part of the icon, inside the tile's outline.
    for (int y = size / 8; y < size - size / 8; ++y) {
        for (int x = size / 8; x < size - size / 8; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qGray(pixel) < 96)
                ++dark;
            if (pixel != qRgb(0, 0, 0) && pixel != tile)
                ++between;
        }
    }
    QVERIFY2(dark > size, "the logo is drawn");
    if (unsmoothed)
        QCOMPARE(between, 0);
}

void IconsTest::scalableIconDrawsTheLargest()
{
    const QImage largest(QStringLiteral(IONORA_ICON_DIR "/256x256/apps/ionora.png"), "PNG");
    QVERIFY(!largest.isNull());
    QSvgRenderer svg(QStringLiteral(IONORA_ICON_DIR "/scalable/apps/ionora.svg"));
    QVERIFY(svg.isValid());
    QCOMPARE(svg.viewBox(), QRect(0, 0, 256, 256));

    QImage drawn(largest.size(), QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    svg.render(&painter);
    painter.end();
    // Smoothing differs a little along the lines; anything else is a different picture.
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y);
            const QRgb b = largest.pixel(x, y);
            if (qAbs(qAlpha(a) - qAlpha(b)) > 64 || qAbs(qGray(a) - qGray(b)) > 64)
                ++differing;
        }
    }
    QVERIFY2(differing < drawn.width() * drawn.height() / 100,
             qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
}

QTEST_GUILESS_MAIN(IconsTest)
#include "tst_icons.moc"
