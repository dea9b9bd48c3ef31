#include "catalogue/catalogue.h"
#include "installfolder.h"
#include "stderrcapture.h"
#include "periodic/elementtable.h"
#include "platform/picturebox.h"
#include "platform/registryfile.h"
#include "platform/runtimeerror.h"
#include "shell/agreeform.h"

#include <QFile>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>
#include <functional>
#include <unistd.h>

using ionora::RuntimeError;
using ionora::test::InstallFolder;
using ionora::test::StderrCapture;

namespace {

constexpr qint64 thirtyGigabytes = 30LL * 1000 * 1000 * 1000;

// The bytes this process has read from files so far, as the kernel counts them.
qint64 bytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.sliced(6).trimmed().toLongLong();
    }
    return -1;
}

// What the program does with the file, as it does it; it gives the text that shows
// what came of it, and throws where the program fails.
using Reading = std::function<QString(const InstallFolder&)>;

} // namespace

Q_DECLARE_METATYPE(Reading)

// Every file the program reads, made a sparse file of 30 GB (a few kilobytes on disk,
// made with truncate): each is refused by its size before it is read, the data files
// and pictures with the run-time error that says so, the screen readers' twins, a
// picture's twin and the registry by falling back to what the program has without them.
class HugeFilesTest : public QObject {
    Q_OBJECT

private slots:
    void refusedUnread_data();
    void refusedUnread();
};

void HugeFilesTest::refusedUnread_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Reading>("reading");
    QTest::addColumn<QString>("outcome"); // the failure, or the text the reading gives

    const Reading catalogue = [](const InstallFolder& folder) {
        ionora::Catalogue catalogue(folder.path());
        catalogue.LoadCatalogue();
        return QStringLiteral("loaded");
    };
    const Reading elements = [](const InstallFolder& folder) {
        return QString::number(ionora::ElementTable::read(folder.path()).count);
    };
    const auto picture = [](const QString& name) {
        return Reading([name](const InstallFolder& folder) {
            const QPixmap shown = ionora::loadPictureForScreen(folder.filePath(name), 1);
            return QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height());
        });
    };
    QTest::newRow("productsA.dat") << "productsA.dat" << catalogue << "Cannot read file";
    QTest::newRow("elementsA.txt") << "elementsA.txt" << catalogue << "Cannot read file";
    QTest::newRow("elementsB.txt") << "elementsB.txt" << catalogue << "Cannot read file";
    QTest::newRow("elements.dat") << "elements.dat" << elements << "Cannot read file";
    QTest::newRow("elements2.dat") << "elements2.dat" << elements << "Cannot read file";
    QTest::newRow("license.txt")
        << "license.txt" << Reading([](const InstallFolder& folder) {
               return ionora::readLicense(folder.filePath(QStringLiteral("license.txt")));
           })
        << "Cannot read file";
    QTest::newRow("agree.dat")
        << "agree.dat" << Reading([](const InstallFolder& folder) {
               return ionora::readAgreement(folder.filePath(QStringLiteral("agree.dat")));
           })
        << "Cannot read file";
    QTest::newRow("logo.bmp") << "logo.bmp" << picture("logo.bmp") << "Cannot read file";
    QTest::newRow("Store picture") << "Store/C11.bmp" << picture("Store/C11.bmp")
                                   << "Cannot read file";
    QTest::newRow("element picture") << "Pictures/Fe2.bmp" << picture("Pictures/Fe2.bmp")
                                     << "Cannot read file";
    QTest::newRow("picture's twin")
        << "Store/C11@2x.bmp" << Reading([](const InstallFolder& folder) {
               StderrCapture capture;
               const QPixmap shown =
                   ionora::loadPictureForScreen(folder.filePath(QStringLiteral("Store/C11.bmp")), 2);
               const QString written = QString::fromUtf8(capture.text());
               return QStringLiteral("ratio %1, %2").arg(shown.devicePixelRatio())
                   .arg(written.contains(QStringLiteral("Cannot read file")) &&
                                written.contains(QStringLiteral("larger than"))
                            ? QStringLiteral("passed over with its reason")
                            : written);
           })
        << "ratio 1, passed over with its reason";
    QTest::newRow("ions.tsv") << "ions.tsv" << Reading([](const InstallFolder& folder) {
        ionora::Catalogue catalogue(folder.path());
        catalogue.LoadCatalogue();
        return catalogue.texts.ion(QStringLiteral("cation"), QStringLiteral("11"),
                                   ionora::CatalogueTexts::Form::Charged);
    }) << "cation 11";
    QTest::newRow("catalogue.tsv") << "catalogue.tsv" << Reading([](const InstallFolder& folder) {
        ionora::Catalogue catalogue(folder.path());
        catalogue.LoadCatalogue();
        return catalogue.texts.compound(QStringLiteral("1151"));
    }) << "compound 1151";
    QTest::newRow("registry.reg") << "registry.reg" << Reading([](const InstallFolder& folder) {
        return QString::number(
            ionora::RegistryFile::load(folder.filePath(QStringLiteral("registry.reg")))
                .keyNames()
                .size());
    }) << "0";
}

void HugeFilesTest::refusedUnread()
{
    QFETCH(QString, file);
    QFETCH(Reading, reading);
    QFETCH(QString, outcome);

    const InstallFolder folder;
    folder.write(file, QByteArray());
    QVERIFY(QFile::resize(folder.filePath(file), thirtyGigabytes));
    const qint64 before = bytesReadSoFar();

    QString result;
    try {
        result = reading(folder);
    } catch (const RuntimeError& error) {
        result = error.failure();
        QCOMPARE(error.file(), folder.filePath(file));
        QVERIFY2(error.detail().startsWith(QStringLiteral("larger than ")),
                 qPrintable(error.message()));
    }
    QCOMPARE(result, outcome);

    // Everything else read on the way takes a few hundred kilobytes; the file itself
    // is not read beyond its first bytes.
    if (before >= 0)
        QVERIFY2(bytesReadSoFar() - before < 8 * 1024 * 1024,
                 qPrintable(QString::number(bytesReadSoFar() - before)));
}

QTEST_MAIN(HugeFilesTest)
#include "tst_hugefiles.moc"
