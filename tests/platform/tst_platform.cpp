#include "installfolder.h"
#include "stderrcapture.h"
#include "platform/codepage.h"
#include "platform/errorguard.h"
#include "platform/filereplacement.h"
#include "platform/picturebox.h"
#include "platform/randomsource.h"
#include "platform/runtimeerror.h"
#include "reportcatcher.h"
#include "selftest/problemorder.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QStringDecoder>
#include <QDir>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <new>
#include <vector>

using ionora::RandomSource;
using ionora::replaceFile;
using ionora::RuntimeError;
using ionora::test::InstallFolder;
using ionora::test::StderrCapture;

namespace {

// A small picture with something to see in it.
QImage sample(QImage::Format format = QImage::Format_RGB32)
{
    QImage image(37, 21, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(3, 4, 20, 9, Qt::darkBlue);
    painter.end();
    return image.convertToFormat(format);
}

// The sample's twin at twice the resolution, with a mark of its own to tell it apart.
QImage sampleTwin()
{
    QImage image(sample().size() * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(6, 8, 40, 18, Qt::darkBlue);
    painter.fillRect(60, 30, 3, 3, Qt::red);
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The same BMP stored top row first, as some painting programs write it.
QByteArray topDown(const QByteArray& bmp)
{
    QByteArray flipped = bmp;
    const qint32 height = qFromLittleEndian<qint32>(bmp.constData() + 22);
    qToLittleEndian(qint32(-height), flipped.data() + 22);
    const qint32 pixelsAt = qFromLittleEndian<qint32>(bmp.constData() + 10);
    const qsizetype rowBytes = (bmp.size() - pixelsAt) / height;
    for (qint32 row = 0; row < height; ++row)
        flipped.replace(pixelsAt + row * rowBytes, rowBytes,
                        bmp.mid(pixelsAt + (height - 1 - row) * rowBytes, rowBytes));
    return flipped;
}

// The picture in the old BMP form with the 12-byte core header, 24 bits a pixel,
// written by hand: today's encoders no longer write it. Its 16-bit width, height,
// planes and bit count lie at bytes 18, 20, 22 and 24.
QByteArray coreHeaderBmp(const QImage& image)
{
    const int rowBytes = (image.width() * 3 + 3) / 4 * 4;
    const int pixelsAt = 14 + 12;
    QByteArray bytes(pixelsAt + rowBytes * image.height(), '\0');
    char* data = bytes.data();
    data[0] = 'B';
    data[1] = 'M';
    qToLittleEndian(quint32(bytes.size()), data + 2);
    qToLittleEndian(quint32(pixelsAt), data + 10);
    qToLittleEndian(quint32(12), data + 14);
    qToLittleEndian(quint16(image.width()), data + 18);
    qToLittleEndian(quint16(image.height()), data + 20);
    qToLittleEndian(quint16(1), data + 22);
    qToLittleEndian(quint16(24), data + 24);
    for (int y = 0; y < image.height(); ++y) {
        char* row = data + pixelsAt + (image.height() - 1 - y) * rowBytes;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            row[3 * x] = char(qBlue(pixel));
            row[3 * x + 1] = char(qGreen(pixel));
            row[3 * x + 2] = char(qRed(pixel));
        }
    }
    return bytes;
}

QByteArray bigEndian16(int value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian(quint16(value), bytes.data());
    return bytes;
}

// The JPEG as a camera writes it: an Exif segment right after the start marker,
// holding a whole small JPEG of its own (the thumbnail, with its own scan and its own
// end-of-image marker) that the second directory of the Exif data points to.
QByteArray withThumbnail(const QByteArray& jpeg)
{
    const QByteArray thumbnail = encoded(sample().scaled(9, 5), "JPG");
    const auto little = [](quint32 value, int size) {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char((value >> (8 * i)) & 0xFF);
        return bytes;
    };
    // TIFF header, an empty first directory, then the thumbnail's directory: its
    // offset (tag 0x0201) and length (tag 0x0202), both 32-bit numbers (type 4).
    constexpr int firstDirectory = 8;
    constexpr int thumbnailDirectory = firstDirectory + 2 + 4;
    constexpr int thumbnailAt = thumbnailDirectory + 2 + 2 * 12 + 4;
    QByteArray tiff = QByteArray("II*\0", 4) + little(firstDirectory, 4);
    tiff += little(0, 2) + little(thumbnailDirectory, 4);
    tiff += little(2, 2);
    tiff += little(0x0201, 2) + little(4, 2) + little(1, 4) + little(thumbnailAt, 4);
    tiff += little(0x0202, 2) + little(4, 2) + little(1, 4) + little(thumbnail.size(), 4);
    tiff += little(0, 4) + thumbnail;
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    return jpeg.left(2) + "\xFF\xE1" + bigEndian16(2 + exif.size()) + exif + jpeg.mid(2);
}


// Pearson's statistic of counts against an even spread. With k bins it averages k - 1
// for a fair source; the bounds used here lie beyond what a fair source reaches with
// these fixed seeds, and far below what a skewed one gives.
double chiSquare(const std::vector<int>& counts, int total)
{
    const double expected = double(total) / counts.size();
    double sum = 0;
    for (int count : counts)
        sum += (count - expected) * (count - expected) / expected;
    return sum;
}

} // namespace

class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void randomValuesStayInRange_data();
    void randomValuesStayInRange();
    void firstProblemSpreadsOverSeeds();
    void windows1252MatchesTheCodePage();
    void pictures_data();
    void pictures();
    void storePictureCutShort();
    void picturesForScreen_data();
    void picturesForScreen();
    void twinLiesBesideTheFileFound_data();
    void twinLiesBesideTheFileFound();
    void quotedFieldIsCapped_data();
    void quotedFieldIsCapped();
    void messageIsWhole_data();
    void messageIsWhole();
    void reportShowsMessage();
    void allocationFailureIsReported();
    void relativePathReplacedInWorkingFolder();
};

void PlatformTest::randomValuesStayInRange_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::newRow("seed 0") << quint64(0);
    QTest::newRow("seed 1") << quint64(1);
    QTest::newRow("clock-sized seed") << quint64(1765862400123456789ULL);
    QTest::newRow("all bits set") << ~quint64(0);
}

void PlatformTest::randomValuesStayInRange()
{
    QFETCH(quint64, seed);
    RandomSource random;
    random.seed(seed);
    constexpr int draws = 200000;
    constexpr int bins = 20;
    std::vector<int> counts(bins);
    double sum = 0;
    for (int i = 0; i < draws; ++i) {
        const double r = random.next();
        if (!(r >= 0.0 && r < 1.0))
            QFAIL(qPrintable(QStringLiteral("draw %1 gave %2").arg(i).arg(r, 0, 'g', 17)));
        sum += r;
        ++counts[int(r * bins)];
    }
    QVERIFY2(qAbs(sum / draws - 0.5) < 0.005, qPrintable(QString::number(sum / draws)));
    const double statistic = chiSquare(counts, draws);
    QVERIFY2(statistic < 60, qPrintable(QString::number(statistic)));
}

// The self-test seeds from the clock and opens on the first problem of its order, which
// is the first draw after the seeding: over many seeds it must be any of the 449 alike.
// The draw alone is taken, as a skewed source could leave a whole fill waiting for ever.
void PlatformTest::firstProblemSpreadsOverSeeds()
{
    constexpr int seeds = ionora::ProblemTotal * 20;
    std::vector<int> counts(ionora::ProblemTotal);
    RandomSource random;
    const quint64 clockLike = 1765862400000000000ULL;
    for (int i = 0; i < seeds; ++i) {
        random.seed(clockLike + quint64(i) * 1000);
        const float d = ionora::drawProblemNumber(random.next());
        ++counts[int(d) - 1];
    }
    const int most = *std::max_element(counts.begin(), counts.end());
    QVERIFY2(most < 50,
             qPrintable(QStringLiteral("one problem opened %1 of %2 times").arg(most).arg(seeds)));
    const double statistic = chiSquare(counts, seeds);
    QVERIFY2(statistic < 600, qPrintable(QString::number(statistic)));
}

// Every byte reads as the code page has it, checked against the toolkit's own
// converter: the curly quotes, dashes and letters of 0x80 to 0x9F above all.
void PlatformTest::windows1252MatchesTheCodePage()
{
    QStringDecoder codePage("windows-1252", QStringDecoder::Flag::Stateless);
    // Qt has the code page from ICU, which a Qt built for Windows here goes without.
    if (!codePage.isValid() && QSysInfo::kernelType() == QLatin1String("winnt"))
        QSKIP("this Qt has no windows-1252 codec to compare with (built without ICU)");
    QVERIFY(codePage.isValid());
    QByteArray bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes.append(char(byte));
    const QString expected = codePage(bytes);
    const QString read = ionora::fromWindows1252(bytes);
    QCOMPARE(read.size(), 256);
    for (int byte = 0; byte < 256; ++byte)
        QVERIFY2(read[byte] == expected[byte],
                 qPrintable(QStringLiteral("byte %1 reads U+%2, not U+%3")
                                .arg(byte, 2, 16, QLatin1Char('0'))
                                .arg(read[byte].unicode(), 4, 16, QLatin1Char('0'))
                                .arg(expected[byte].unicode(), 4, 16, QLatin1Char('0'))));
}

void PlatformTest::pictures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("failure"); // empty: the picture is shown

    const QByteArray bmp = encoded(sample(), "BMP");
    const QByteArray indexed = encoded(sample(QImage::Format_Indexed8), "BMP");
    const QByteArray jpeg = encoded(sample(), "JPG");
    QTest::newRow("BMP") << bmp << QString();
    QTest::newRow("BMP with a colour table") << indexed << QString();
    QTest::newRow("BMP stored top row first") << topDown(bmp) << QString();
    QTest::newRow("BMP with bytes after its pixels") << bmp + QByteArray(64, '\0') << QString();
    // Room for a colour profile after the pixels, and no more: a file larger than its
    // headers allow is refused unread.
    QTest::newRow("BMP with 64 KB after its pixels") << bmp + QByteArray(65536, '\0') << QString();
    QTest::newRow("BMP larger than its headers allow")
        << bmp + QByteArray(65537, '\0') << "Cannot read file";
    QTest::newRow("JPEG") << jpeg << QString();
    QTest::newRow("BMP one byte short") << bmp.chopped(1) << "Bad picture";
    QTest::newRow("BMP cut to 300 bytes") << bmp.left(300) << "Bad picture";
    QTest::newRow("BMP colour table cut") << indexed.left(200) << "Bad picture";
    QTest::newRow("BMP headers cut") << bmp.left(30) << "Bad picture";
    QByteArray huge = bmp;
    qToLittleEndian(qint32(0x7FFFFFFF), huge.data() + 18);
    qToLittleEndian(qint32(0x7FFFFFFF), huge.data() + 22);
    QTest::newRow("BMP declaring more pixels than any file holds") << huge << "Bad picture";
    QTest::newRow("JPEG cut short") << jpeg.left(jpeg.size() - 40) << "Bad picture";
    // The thumbnail's scan and end marker come before the picture's own: neither may
    // stand for the end of the picture.
    const QByteArray camera = withThumbnail(jpeg);
    QVERIFY(camera.indexOf("\xFF\xDA") < camera.lastIndexOf("\xFF\xDA"));
    QTest::newRow("JPEG with a thumbnail") << camera << QString();
    QTest::newRow("JPEG with a thumbnail, cut short in its scan")
        << camera.left(camera.size() - 40) << "Bad picture";
    const QByteArray core = coreHeaderBmp(sample());
    QTest::newRow("BMP with the old core header") << core << QString();
    QTest::newRow("BMP with the old core header, last row short")
        << core.chopped(1) << "Bad picture";
    QTest::newRow("BMP with the old core header, one row of 21")
        << core.left(26 + 112 + 50) << "Bad picture";
    QTest::newRow("not a picture") << QByteArray("1151,lithium fluoride\r\n") << "Bad picture";
    QTest::newRow("empty file") << QByteArray() << "Bad picture";
}

void PlatformTest::pictures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, failure);
    InstallFolder folder(InstallFolder::Content::Empty);
    folder.write("picture.bmp", bytes);
    const QString path = folder.filePath("picture.bmp");
    try {
        const QImage shown = ionora::loadPictureFile(path).toImage();
        QVERIFY2(failure.isEmpty(), "a broken picture was shown");
        QCOMPARE(shown.size(), sample().size());
        // The dark block lies where it was drawn, whichever way the rows are stored.
        QVERIFY(qBlue(shown.pixel(10, 8)) > 100 && qRed(shown.pixel(10, 8)) < 60);
        QCOMPARE(shown.pixel(30, 17), qRgb(255, 255, 255));
    } catch (const RuntimeError& error) {
        QVERIFY2(!failure.isEmpty(), qPrintable(error.message()));
        QCOMPARE(error.failure(), failure);
        QCOMPARE(error.file(), path);
    }
}

// A picture of the shipped catalogue cut short, as a broken copy or download leaves it.
void PlatformTest::storePictureCutShort()
{
    InstallFolder folder;
    const QString name = QStringLiteral("Store/C11.bmp");
    const QByteArray whole = folder.read(name);
    QVERIFY(whole.size() > 300);
    QVERIFY(!ionora::loadPictureFile(folder.filePath(name)).isNull());
    folder.write(name, whole.left(300));
    ionora::PictureBox box;
    try {
        box.loadPicture(folder.filePath(name));
        QFAIL("a picture cut short was shown");
    } catch (const RuntimeError& error) {
        QCOMPARE(error.failure(), QStringLiteral("Bad picture"));
        QCOMPARE(error.file(), folder.filePath(name));
    }
}

// A picture and its twin drawn at twice the resolution, read for screens of several
// device pixel ratios. The named picture keeps all its rules at every ratio; the twin
// only ever makes it sharper, and one that cannot be shown is passed over with a line.
void PlatformTest::picturesForScreen_data()
{
    QTest::addColumn<QByteArray>("named"); // null: no such file
    QTest::addColumn<QByteArray>("twin");  // null: no such file
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("shown");   // "named", "twin", or the run-time failure
    QTest::addColumn<QString>("written"); // on standard error; empty: nothing

    const QByteArray bmp = encoded(sample(), "BMP");
    const QByteArray twin = encoded(sampleTwin(), "BMP");
    const QByteArray text("1151,lithium fluoride\r\n");
    QTest::newRow("ratio 1 shows the named picture beside its twin")
        << bmp << twin << 1.0 << "named" << QString();
    QTest::newRow("ratio 2 shows the twin") << bmp << twin << 2.0 << "twin" << QString();
    QTest::newRow("ratio 1.5 shows the twin") << bmp << twin << 1.5 << "twin" << QString();
    QTest::newRow("no twin is no fault") << bmp << QByteArray() << 2.0 << "named" << QString();
    QTest::newRow("twin cut short is passed over") << bmp << twin.chopped(1) << 2.0 << "named"
                                                   << "Bad picture";
    QTest::newRow("twin that is no picture is passed over") << bmp << text << 2.0 << "named"
                                                            << "Bad picture";
    QTest::newRow("twin of the picture's own size is passed over") << bmp << bmp << 2.0 << "named"
                                                                   << "not twice";
    QTest::newRow("twin of twice the width only is passed over")
        << bmp << encoded(sampleTwin().scaled(74, 43), "BMP") << 2.0 << "named" << "not twice";
    QTest::newRow("ratio 1 does not read a broken twin")
        << bmp << twin.chopped(1) << 1.0 << "named" << QString();
    QTest::newRow("named picture missing beside a twin")
        << QByteArray() << twin << 2.0 << "File not found" << QString();
    QTest::newRow("named picture cut short beside a twin")
        << bmp.chopped(1) << twin << 2.0 << "Bad picture" << QString();
    QTest::newRow("named picture that is no picture beside a twin")
        << text << twin << 2.0 << "Bad picture" << QString();
}

void PlatformTest::picturesForScreen()
{
    QFETCH(QByteArray, named);
    QFETCH(QByteArray, twin);
    QFETCH(qreal, ratio);
    QFETCH(QString, shown);
    QFETCH(QString, written);
    InstallFolder folder(InstallFolder::Content::Empty);
    if (!named.isNull())
        folder.write("picture.bmp", named);
    if (!twin.isNull())
        folder.write("picture@2x.bmp", twin);
    const QString path = folder.filePath("picture.bmp");

    QPixmap picture;
    QByteArray errors;
    try {
        StderrCapture capture;
        picture = ionora::loadPictureForScreen(path, ratio);
        errors = capture.text();
    } catch (const RuntimeError& error) {
        QCOMPARE(error.failure(), shown);
        QCOMPARE(error.file(), path);
        return;
    }
    QVERIFY2(shown == "named" || shown == "twin", "a broken picture was shown");
    // Either way the picture takes the named picture's place and size.
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(sample().size()));
    const bool isTwin = shown == "twin";
    QCOMPARE(picture.devicePixelRatio(), isTwin ? 2.0 : 1.0);
    QImage expected = isTwin ? sampleTwin() : sample();
    expected.setDevicePixelRatio(picture.devicePixelRatio());
    QCOMPARE(picture.toImage().convertToFormat(QImage::Format_RGB32), expected);
    if (written.isEmpty()) {
        QCOMPARE(errors, QByteArray());
    } else {
        const QString line = QString::fromUtf8(errors);
        QCOMPARE(line.count('\n'), 1);
        QVERIFY2(line.startsWith("Ionora: ") && line.contains(written) &&
                     line.contains(folder.filePath("picture@2x.bmp")),
                 qPrintable(line));
    }
}

// The twin lies beside the file that was found, named from that file's own name: a
// copy in other letter case, and an install folder with a dot in its name.
void PlatformTest::twinLiesBesideTheFileFound_data()
{
    QTest::addColumn<QString>("named"); // where the picture lies
    QTest::addColumn<QString>("twin");  // where its twin lies
    QTest::addColumn<QString>("asked"); // the name the program asks for

    QTest::newRow("copy in lower case") << "Pictures/fe2.bmp" << "Pictures/fe2@2x.bmp"
                                        << "Pictures/Fe2.bmp";
    QTest::newRow("folder in other letter case")
        << "pictures/Fe2.bmp" << "pictures/Fe2@2x.bmp" << "Pictures/Fe2.bmp";
    QTest::newRow("install folder with a dot") << "ionora-1.0/Store/C11.bmp"
                                               << "ionora-1.0/Store/C11@2x.bmp"
                                               << "ionora-1.0/Store/C11.bmp";
    QTest::newRow("name without extension in a folder with a dot")
        << "ionora-1.0/logo" << "ionora-1.0/logo@2x" << "ionora-1.0/logo";
}

void PlatformTest::twinLiesBesideTheFileFound()
{
    QFETCH(QString, named);
    QFETCH(QString, twin);
    QFETCH(QString, asked);
    InstallFolder folder(InstallFolder::Content::Empty);
    folder.write(named, encoded(sample(), "BMP"));
    folder.write(twin, encoded(sampleTwin(), "BMP"));

    QByteArray errors;
    QPixmap picture;
    {
        StderrCapture capture;
        picture = ionora::loadPictureForScreen(folder.filePath(asked), 2);
        errors = capture.text();
    }
    QCOMPARE(errors, QByteArray());
    QCOMPARE(picture.devicePixelRatio(), 2.0);
    QImage expected = sampleTwin();
    expected.setDevicePixelRatio(2);
    QCOMPARE(picture.toImage().convertToFormat(QImage::Format_RGB32), expected);
}

void PlatformTest::quotedFieldIsCapped_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("quoted");

    // Sixty characters fit the message box's line on any screen.
    const QString longest = QString(59, 'x') + 'y';
    QTest::newRow("short field in full") << "Fe" << "\"Fe\"";
    QTest::newRow("60 characters in full") << longest << '"' + longest + '"';
    QTest::newRow("61 characters cut") << longest + 'z' << '"' + longest + QChar(0x2026) + '"';
    QTest::newRow("10 MB cut") << QString(10 * 1024 * 1024, 'k') + "tail"
                               << '"' + QString(60, 'k') + QChar(0x2026) + '"';
    QTest::newRow("a character of two halves is not split")
        << QString(59, 'x') + QString::fromUtf16(u"\U0001F600") + "z"
        << '"' + QString(59, 'x') + QChar(0x2026) + '"';
    QTest::newRow("empty field") << QString() << "\"\"";
}

void PlatformTest::quotedFieldIsCapped()
{
    QFETCH(QString, field);
    QFETCH(QString, quoted);
    QCOMPARE(ionora::quotedField(field), quoted);
}

// Only what is quoted from a data file is shortened: the failure, every file name, the
// record number and the program's own explanation are shown whole, however long.
void PlatformTest::messageIsWhole_data()
{
    QTest::addColumn<QString>("detail");

    QTest::newRow("long explanation with a quote")
        << "record 2: cell number " + ionora::quotedField(QString(200, '9')) +
               " is not a whole number from 0 to 118";
    QTest::newRow("record of a long install path")
        << "record 2 of /tmp/" + QString(120, 's') + "/school-share/ionora/elements.dat";
    QTest::newRow("no detail") << QString();
}

void PlatformTest::messageIsWhole()
{
    QFETCH(QString, detail);
    const QString file = "/opt/ionora/" + QString(300, 'f') + ".dat";
    const RuntimeError error(QStringLiteral("Bad record"), file, detail);
    const QString expected =
        "Bad record: " + file + (detail.isEmpty() ? QString() : " (" + detail + ")");
    QCOMPARE(error.message(), expected);
    QCOMPARE(QString::fromStdString(error.what()), expected);
    QCOMPARE(error.detail(), detail);
}

// The message box and the line on standard error both carry the same message.
void PlatformTest::reportShowsMessage()
{
    ionora::test::ReportCatcher catcher;
    const RuntimeError error(QStringLiteral("Bad file name"), QStringLiteral("/opt/ionora/Store"),
                             ionora::quotedField("C" + QString(1024 * 1024, '7') + ".bmp"));
    QByteArray written;
    {
        StderrCapture capture;
        ionora::ErrorReport::report(error);
        written = capture.text();
    }
    const QString line =
        "Bad file name: /opt/ionora/Store (\"C" + QString(59, '7') + QChar(0x2026) + "\")";
    QCOMPARE(catcher.messages, QStringList{line});
    QCOMPARE(QString::fromUtf8(written), QStringLiteral("Ionora: ") + line + '\n');
    QCOMPARE(catcher.endStatus, std::optional<int>(1));
}

// An allocation that fails inside a window event or a load is the run-time failure
// "Out of memory", reported as any other and ending the program with its status: never
// an abort without a word.
void PlatformTest::allocationFailureIsReported()
{
    ionora::test::ReportCatcher catcher;
    StderrCapture capture;
    ionora::guarded([] { throw std::bad_alloc(); })();
    QCOMPARE(catcher.messages, QStringList{"Out of memory"});
    QCOMPARE(catcher.endStatus, std::optional<int>(1));

    ionora::test::ReportCatcher atStart;
    QVERIFY(!ionora::runGuarded([] { throw std::bad_alloc(); }));
    QCOMPARE(atStart.messages, QStringList{"Out of memory"});
    QCOMPARE(QString::fromUtf8(capture.text()), QStringLiteral("Ionora: Out of memory\nIonora: Out of memory\n"));
}

// A file named without a folder (an output file given on a command line) is replaced in
// the working folder, not in the root folder.
void PlatformTest::relativePathReplacedInWorkingFolder()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
    replaceFile(QStringLiteral("sheet.txt"), "written\n",
                [](const QString&, const QByteArray&) { return QString(); });
    QFile written(folder.filePath(QStringLiteral("sheet.txt")));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("written\n"));
}

QTEST_MAIN(PlatformTest)
#include "tst_platform.moc"
