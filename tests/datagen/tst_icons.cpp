#include <QImage>
#include <QTest>

// The desktop icons the build draws for the icon theme: one per size, square, on a
// tile with a transparent surround, and at the small sizes made only of whole black
// pixels on the tile, so that the desktop shows them sharp.
class IconsTest : public QObject {
    Q_OBJECT

private slots:
    void icon_data();
    void icon();
};

void IconsTest::icon_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("unsmoothed");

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

    const QRgb tile = image.pixel(size / 2, size / 8);
    QCOMPARE(qAlpha(tile), 255);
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

QTEST_GUILESS_MAIN(IconsTest)
#include "tst_icons.moc"
