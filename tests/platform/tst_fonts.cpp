// The design's fonts resolve to outline fonts, even where a bitmap font of the same
// family is there, as on Windows and in Wine: Wine's own bitmap MS Sans Serif is added
// to the fonts for that.
#include "platform/fonts.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

namespace {

// Wine's bitmap MS Sans Serif (fonts-wine).
const QString bitmapSansSerif = QStringLiteral("/usr/share/wine/fonts/sserife.fon");

} // namespace

class FontsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void outlineFonts_data();
    void outlineFonts();
};

void FontsTest::initTestCase()
{
    QVERIFY2(QFileInfo::exists(bitmapSansSerif), "fonts-wine is needed (install-deps.sh)");
    const int added = QFontDatabase::addApplicationFont(bitmapSansSerif);
    QVERIFY(added >= 0);
    QVERIFY(
        QFontDatabase::applicationFontFamilies(added).contains(QStringLiteral("MS Sans Serif")));
    ionora::installFontSubstitutes();
}

void FontsTest::outlineFonts_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("family");

    QTest::addRow("sans 8") << ionora::sansFont(8) << QStringLiteral("MS Sans Serif");
    QTest::addRow("sans 8 bold") << ionora::sansFont(8, true) << QStringLiteral("MS Sans Serif");
    QTest::addRow("sans 13.5") << ionora::sansFont(13.5) << QStringLiteral("MS Sans Serif");
    QTest::addRow("program's default") << QApplication::font() << QStringLiteral("MS Sans Serif");
    QTest::addRow("serif 24 bold italic")
        << ionora::serifFont(24, true, true) << QStringLiteral("Times New Roman");
}

void FontsTest::outlineFonts()
{
    QFETCH(QFont, font);
    QFETCH(QString, family);
    // The design's family is what the windows ask for; what draws it is an outline font.
    QCOMPARE(font.family(), family);
    const QFontInfo drawn(font);
    QVERIFY2(QFontDatabase::isScalable(drawn.family(), drawn.styleName()),
             qPrintable(drawn.family() + QStringLiteral(" is a bitmap font")));
    QVERIFY(!QFontDatabase::isBitmapScalable(drawn.family(), drawn.styleName()));
}

QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"
