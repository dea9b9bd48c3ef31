#include "platform/datafile.h"
#include "platform/localpath.h"
#include "platform/picturebox.h"
#include "platform/runtimeerror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QtEndian>
#include <cerrno>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using ionora::DataFile;
using ionora::findDataFile;
using ionora::fromLocalPath;
using ionora::localPath;
using ionora::readDataFile;
using ionora::RuntimeError;

namespace {

// Makes the parent folders first, so a name like "Store/C11.bmp" needs no setup. A failed write
// ends the whole run, because any result after it would say nothing about the reader.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The failure a read ends in, or an empty text when it reads.
struct Outcome {
    // Tells success from failure. The bytes cannot, since an empty file that was read also leaves
    // them empty.
    QString failure;
    // On success the path actually read, which can differ in letter case from the one asked for;
    // on failure the path the error names.
    QString file;
    QString detail;
    QByteArray bytes;
};

// Only RuntimeError becomes an Outcome; another exception passes through. It uses no test macros,
// so it can also run on a second thread, as the named pipe test needs.
Outcome attempt(const QString& path, qint64 limit = -1)
{
    try {
        DataFile file = readDataFile(path, limit);
        return {QString(), file.path, QString(), file.bytes};
    } catch (const RuntimeError& error) {
        return {error.failure(), error.file(), error.detail(), {}};
    }
}

} // namespace

class DataFileTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void kindsOfFile_data();
    void kindsOfFile();
    void namedPipeIsNotWaitedOn();
    void sizeLimit_data();
    void sizeLimit();
    void fileThatSaysItIsEmpty();
    void pictureLimitFromItsHeaders_data();
    void pictureLimitFromItsHeaders();
    void letterCase_data();
    void letterCase();
    void listingFollowsTheFolder();
    void nameTooLong();
    void localPathKeepsEveryByte_data();
    void localPathKeepsEveryByte();
    void folderNamedInAnotherEncoding();

private:
    QString path(const QString& relative) const { return QDir(m_dir->path()).filePath(relative); }

    // Owns the folder of the current row; replacing it deletes the previous folder and its
    // contents, so no row sees files left by another.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void DataFileTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// The kind is a key that kindsOfFile turns into files. A kind with no branch there creates
// nothing, which is just how "missing" works.
void DataFileTest::kindsOfFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("failure"); // empty: read
    QTest::addColumn<QString>("detail");

    QTest::newRow("regular file") << "file" << QString() << QString();
    QTest::newRow("link to a regular file") << "link to file" << QString() << QString();
    QTest::newRow("empty file") << "empty" << QString() << QString();
    QTest::newRow("missing") << "missing"
                             << "File not found" << QString();
    QTest::newRow("link to nothing") << "dangling link"
                                     << "File not found" << QString();
    QTest::newRow("folder") << "folder"
                            << "Cannot read file"
                            << "a folder, not a file";
    QTest::newRow("named pipe") << "pipe"
                                << "Cannot read file"
                                << "a named pipe, not a file";
    QTest::newRow("link to a named pipe") << "link to pipe"
                                          << "Cannot read file"
                                          << "a named pipe, not a file";
    QTest::newRow("device") << "device"
                            << "Cannot read file"
                            << "not a regular file";
    // The system says "Not a directory": there is no such file all the same.
    QTest::newRow("path through a file") << "through a file"
                                         << "File not found" << QString();
}

void DataFileTest::kindsOfFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, failure);
    QFETCH(QString, detail);
    const QByteArray content = "1,a,Red,x\r\n";
    // Here "plain" is a regular file, so "plain/elements.dat" treats a file as a folder.
    const QString name = path(kind == "through a file" ? "plain/elements.dat" : "elements.dat");
    if (kind == "through a file")
        writeFile(path("plain"), content);
    const QByteArray encoded = QFile::encodeName(name);
    if (kind == "file" || kind == "link to file")
        writeFile(path("real.dat"), content);
    if (kind == "file")
        QVERIFY(QFile::rename(path("real.dat"), name));
    if (kind == "empty")
        writeFile(name, {});
    if (kind == "folder")
        QVERIFY(QDir().mkpath(name));
    if (kind == "pipe" || kind == "link to pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    if (kind == "pipe")
        QVERIFY(QFile::rename(path("fifo"), name));
    // "dangling link" does not start with "link", hence the second test.
    if (kind.startsWith("link") || kind == "dangling link") {
        const QString target = kind == "link to pipe"   ? "fifo"
                               : kind == "link to file" ? "real.dat"
                                                        : "nowhere.dat";
        // The target is relative, so it is resolved from the link's own folder. symlink does not
        // check that the target exists, which lets "nowhere.dat" dangle.
        QCOMPARE(::symlink(QFile::encodeName(target).constData(), encoded.constData()), 0);
    }
    if (kind == "device")
        QCOMPARE(::symlink("/dev/null", encoded.constData()), 0);

    const Outcome outcome = attempt(name);
    QCOMPARE(outcome.failure, failure);
    // Holds for reads and refusals alike: a link is reported under its own name, not as "real.dat"
    // or "fifo".
    QCOMPARE(outcome.file, name);
    if (failure.isEmpty())
        QCOMPARE(outcome.bytes, kind == "empty" ? QByteArray() : content);
    else
        QCOMPARE(outcome.detail, detail);
}

// A named pipe with a writer that never writes: opening and reading it would wait
// for good. It is refused before it is opened.
void DataFileTest::namedPipeIsNotWaitedOn()
{
    const QString name = path("productsA.dat");
    QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    // Opening for both reading and writing does not wait for another end on Linux. While this
    // descriptor stays open, a reader of the pipe gets neither data nor an end of file.
    const int writer = ::open(QFile::encodeName(name).constData(), O_RDWR | O_NONBLOCK);
    QVERIFY(writer >= 0);
    // Runs on its own thread so that a read that hangs can be noticed. The lambda borrows name,
    // which outlives the future because it is declared earlier.
    auto reading = std::async(std::launch::async, [&] { return attempt(name); });
    const bool answered = reading.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // A reader that did wait ends now, when the writer goes.
    ::close(writer);
    // Must come after the close: a failed check returns at once, and the future's destructor then
    // waits for the thread, which would never end while the writer was open.
    QVERIFY2(answered, "the read waited on the pipe");
    QCOMPARE(reading.get().failure, QStringLiteral("Cannot read file"));
}

void DataFileTest::sizeLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("read");

    QTest::newRow("no limit") << 100000 << qint64(-1) << true;
    // The limit is inclusive: 4096 bytes pass a limit of 4096, and 4097 do not.
    QTest::newRow("at the limit") << 4096 << qint64(4096) << true;
    QTest::newRow("one byte over") << 4097 << qint64(4096) << false;
    QTest::newRow("far over") << 1000000 << qint64(4096) << false;
    // Size -1 is a marker, not a length. Refusal is expected with the detail "larger than 1048576
    // bytes".
    QTest::newRow("sparse 30 GB") << -1 << qint64(1024 * 1024) << false;
    QTest::newRow("empty file, limit 0") << 0 << qint64(0) << true;
}

void DataFileTest::sizeLimit()
{
    QFETCH(int, size);
    QFETCH(qint64, limit);
    QFETCH(bool, read);
    // A negative size: a sparse file of 30 GB, made with truncate.
    const QByteArray content(qMax(size, 0), 'r');
    writeFile(path("registry.reg"), content);
    // Sets the length without writing the data. The LL suffix matters, as 30,000,000,000 does not
    // fit in a 32-bit int.
    if (size < 0)
        QVERIFY(QFile::resize(path("registry.reg"), 30LL * 1000 * 1000 * 1000));
    const Outcome outcome = attempt(path("registry.reg"), limit);
    QCOMPARE(outcome.failure.isEmpty(), read);
    if (read)
        QCOMPARE(outcome.bytes, content);
    else
        QCOMPARE(outcome.detail, QStringLiteral("larger than %1 bytes").arg(limit));
}

// A file whose size the system gives as 0 and which holds more (as every file of /proc
// does, and as one that grows while it is read does): only the limit stops the read.
void DataFileTest::fileThatSaysItIsEmpty()
{
    const QString maps = QStringLiteral("/proc/self/maps");
    QCOMPARE(QFileInfo(maps).size(), 0);
    QVERIFY(attempt(maps, 1024 * 1024).bytes.size() > 16);
    const Outcome outcome = attempt(maps, 16);
    QCOMPARE(outcome.failure, QStringLiteral("Cannot read file"));
    QCOMPARE(outcome.detail, QStringLiteral("larger than 16 bytes"));
}

namespace {

// The headers of a BMP file of 24-bit pixels, width by height.
QByteArray bmpHeaders(qint32 width, qint32 height)
{
    QByteArray bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    qToLittleEndian<quint32>(54, bytes.data() + 10);
    qToLittleEndian<quint32>(40, bytes.data() + 14);
    qToLittleEndian<qint32>(width, bytes.data() + 18);
    qToLittleEndian<qint32>(height, bytes.data() + 22);
    qToLittleEndian<quint16>(1, bytes.data() + 26);
    qToLittleEndian<quint16>(24, bytes.data() + 28);
    return bytes;
}

} // namespace

// A picture may take what its headers describe, with room to spare, and never more
// than the most any picture may take, whatever its headers declare.
void DataFileTest::pictureLimitFromItsHeaders_data()
{
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<qint64>("size"); // of the sparse file
    QTest::addColumn<QString>("detail");

    // 4000 x 4000 at 3 bytes: 48,000,054 bytes, and 65,536 to spare.
    QTest::addRow("larger than its headers describe")
        << bmpHeaders(4000, 4000) << qint64(48000054 + 65537)
        << "larger than the 48065590 bytes its headers describe";
    // 8000 x 8000 at 3 bytes: 192,000,054 bytes, more than any picture may take.
    QTest::addRow("headers that declare more than any picture may take")
        << bmpHeaders(8000, 8000) << qint64(65 * 1024 * 1024)
        << "larger than the 67108864 bytes a picture may take";
    QTest::addRow("headers that declare a size beyond counting")
        << bmpHeaders(0x7FFFFFFF, 0x7FFFFFFF) << qint64(65 * 1024 * 1024)
        << "larger than the 67108864 bytes a picture may take";
}

void DataFileTest::pictureLimitFromItsHeaders()
{
    QFETCH(QByteArray, headers);
    QFETCH(qint64, size);
    QFETCH(QString, detail);

    const QString name = path("logo.bmp");
    writeFile(name, headers);
    QVERIFY(QFile::resize(name, size));
    try {
        ionora::loadPictureFile(name);
        QFAIL("the picture was read");
    } catch (const RuntimeError& error) {
        QCOMPARE(error.failure(), QStringLiteral("Cannot read file"));
        QCOMPARE(error.detail(), detail);
    }
}

void DataFileTest::letterCase_data()
{
    QTest::addColumn<QStringList>("present"); // files in the folder
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("found"); // empty: the run-time error "Ambiguous file name"

    QTest::newRow("exact name") << QStringList{"Store/C11.bmp"} << "Store/C11.bmp"
                                << "Store/C11.bmp";
    QTest::newRow("picture stem in lower case")
        << QStringList{"Pictures/Fe2.bmp"} << "Pictures/fe2.bmp"
        << "Pictures/Fe2.bmp";
    QTest::newRow("data file copied in capitals") << QStringList{"ProductsA.DAT"} << "productsA.dat"
                                                  << "ProductsA.DAT";
    QTest::newRow("folder in other case") << QStringList{"STORE/c11.BMP"} << "Store/C11.bmp"
                                          << "STORE/c11.BMP";
    QTest::newRow("folder in other case, name as written")
        << QStringList{"pictures/Fe2.bmp"} << "Pictures/Fe2.bmp"
        << "pictures/Fe2.bmp";
    QTest::newRow("exact name wins over others")
        << QStringList{"Pictures/Fe2.bmp", "Pictures/fe2.bmp", "Pictures/FE2.BMP"}
        << "Pictures/fe2.bmp"
        << "Pictures/fe2.bmp";
    QTest::newRow("two that differ only in case")
        << QStringList{"Pictures/Fe2.bmp", "Pictures/FE2.bmp"} << "Pictures/fe2.bmp" << QString();
    QTest::newRow("none: the name as asked")
        << QStringList{"Pictures/Fe2.bmp"} << "Pictures/Fe3.bmp"
        << "Pictures/Fe3.bmp";
    QTest::newRow("no such folder") << QStringList{"Pictures/Fe2.bmp"} << "Store/Fe2.bmp"
                                    << "Store/Fe2.bmp";
}

void DataFileTest::letterCase()
{
    QFETCH(QStringList, present);
    QFETCH(QString, asked);
    QFETCH(QString, found);
    // Each file holds its own relative name, so the bytes read later show which file was picked.
    for (const QString& name : present)
        writeFile(path(name), name.toUtf8());
    try {
        const QString result = findDataFile(path(asked));
        QVERIFY2(!found.isEmpty(), qPrintable("found " + result));
        QCOMPARE(result, path(found));
        // Skipped for rows where the lookup returns a name that no file has. Reading by the asked
        // name checks that readDataFile applies the same lookup.
        if (present.contains(found))
            QCOMPARE(attempt(path(asked)).bytes, found.toUtf8());
    } catch (const RuntimeError& error) {
        QVERIFY2(found.isEmpty(), qPrintable(error.message()));
        QCOMPARE(error.failure(), QStringLiteral("Ambiguous file name"));
        QCOMPARE(error.file(), path(asked));
        // The names come in code order, "E" before "e", although the row creates Fe2.bmp first.
        // The text fits the single ambiguous row; another such row would need its own.
        QCOMPARE(error.detail(), QStringLiteral("FE2.bmp and Fe2.bmp differ only in letter case"));
    }
}

// The folder's listing is kept, but not past a change to the folder: a picture added,
// renamed or removed between two window openings is seen at the next.
void DataFileTest::listingFollowsTheFolder()
{
    const QString asked = path("Pictures/fe2.bmp");
    // Makes the folder exist with no match in it, so the first lookup has a listing that the next
    // steps make out of date.
    writeFile(path("Pictures/Other2.bmp"), "x");
    QCOMPARE(findDataFile(asked), asked);
    writeFile(path("Pictures/Fe2.bmp"), "Fe");
    QCOMPARE(findDataFile(asked), path("Pictures/Fe2.bmp"));
    // A rename leaves the number of files as it was, so a count alone would not reveal this
    // change. The steps also follow each other without a pause.
    QVERIFY(QFile::rename(path("Pictures/Fe2.bmp"), path("Pictures/FE2.bmp")));
    QCOMPARE(findDataFile(asked), path("Pictures/FE2.bmp"));
    QVERIFY(QFile::remove(path("Pictures/FE2.bmp")));
    QCOMPARE(findDataFile(asked), asked);
}

// A file that is there, under a path longer than the system takes: the message says
// that the name is too long, not that the file is missing.
void DataFileTest::nameTooLong()
{
    // Folders of 200 characters, made one inside the other, to an install folder of
    // 4085 characters; the file name takes it past the system's 4095.
    const QString top = m_dir->path();
    QString folder = top;
    // Each level is made relative to an open folder descriptor, so no system call here is given
    // the long path whole.
    int at = ::open(QFile::encodeName(top).constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(at >= 0);
    while (folder.size() < 4085) {
        // The 1 leaves room for the slash. From 3900 characters the part is min(200, 184) = 184,
        // and 3900 + 1 + 184 = 4085.
        const QString part = QString(qMin<qsizetype>(200, 4085 - folder.size() - 1), 'd');
        const QByteArray encoded = QFile::encodeName(part);
        QCOMPARE(::mkdirat(at, encoded.constData(), 0700), 0);
        const int inner = ::openat(at, encoded.constData(), O_RDONLY | O_DIRECTORY);
        ::close(at);
        at = inner;
        QVERIFY(at >= 0);
        folder += '/' + part;
    }
    QCOMPARE(folder.size(), 4085);
    // "/productsA.dat" adds 14 characters, giving 4099. Created through the descriptor, the file
    // really exists, so "File not found" would be a false answer.
    const int file = ::openat(at, "productsA.dat", O_WRONLY | O_CREAT, 0600);
    QVERIFY(file >= 0);
    ::close(file);
    ::close(at);

    const Outcome outcome = attempt(folder + "/productsA.dat");
    QCOMPARE(outcome.failure, QStringLiteral("Cannot read file"));
    // Compared with the system's own text for the error, since its wording can vary with the
    // language set.
    QCOMPARE(outcome.detail, qt_error_string(ENAMETOOLONG));
}

void DataFileTest::localPathKeepsEveryByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");

    const QString replacement(QChar::ReplacementCharacter);
    QTest::newRow("ASCII") << QByteArray("/opt/ionora") << "/opt/ionora";
    QTest::newRow("UTF-8") << QByteArray("/srv/Qu\xC3\xADmica")
                           << QString::fromUtf8("/srv/Qu\xC3\xADmica");
    QTest::newRow("Latin-1") << QByteArray("/srv/Qu\xEDmica") << "/srv/Qu" + replacement + "mica";
    QTest::newRow("character cut short at the end")
        << QByteArray("/srv/a\xC3") << "/srv/a" + replacement;
    QTest::newRow("longer form than needed")
        << QByteArray("/\xC0\xAF") << "/" + replacement + replacement;
    QTest::newRow("a surrogate written as UTF-8")
        << QByteArray("/\xED\xB3\x80") << "/" + replacement + replacement + replacement;
    QTest::newRow("past the last character")
        << QByteArray("/\xF4\x90\x80\x80") << "/" + QString(4, QChar::ReplacementCharacter);
    QTest::newRow("four bytes") << QByteArray("/\xF0\x9F\x98\x80")
                                << QString::fromUtf8("/\xF0\x9F\x98\x80");
}

// Any name the system gives goes back to it byte for byte, and is shown with a
// replacement character for each byte that is no character.
void DataFileTest::localPathKeepsEveryByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const QString path = fromLocalPath(bytes);
    // The QString has to keep bad bytes distinct. Had the conversion put in replacement characters
    // already, ED and C3 would look the same and could not be turned back.
    QCOMPARE(localPath(path), bytes);
    QCOMPARE(ionora::shownPath(path), shown);
}

// An install folder named in Latin-1 on an old share: its files are read, found in
// another letter case, and named in a message as the folder is shown.
void DataFileTest::folderNamedInAnotherEncoding()
{
    const QByteArray folder = QFile::encodeName(m_dir->path()) + "/Qu\xEDmica";
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    // The temporary folder cannot remove what it cannot name: the files go by their bytes.
    const auto removeFolder = qScopeGuard([&folder] {
        for (const char* name : {"/agree.dat", "/ProductsA.DAT"})
            ::unlink((folder + name).constData());
        ::rmdir(folder.constData());
    });
    const QByteArray content = "no\r\n";
    for (const char* name : {"/agree.dat", "/ProductsA.DAT"}) {
        const int fd = ::open((folder + name).constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, content.constData(), size_t(content.size())), ssize_t(content.size()));
        ::close(fd);
    }
    const QString installFolder = fromLocalPath(folder);
    const Outcome exact = attempt(installFolder + "/agree.dat");
    QCOMPARE(exact.failure, QString());
    QCOMPARE(exact.bytes, content);
    const Outcome otherCase = attempt(installFolder + "/productsA.dat");
    QCOMPARE(otherCase.failure, QString());
    QCOMPARE(otherCase.file, installFolder + "/ProductsA.DAT");
    QCOMPARE(otherCase.bytes, content);

    try {
        readDataFile(installFolder + "/license.txt", -1);
        QFAIL("a missing file was read");
    } catch (const RuntimeError& error) {
        QCOMPARE(error.message(), "File not found: " + m_dir->path() + "/Qu" +
                                      QChar(QChar::ReplacementCharacter) + "mica/license.txt");
    }
}

// Supplies a main with no GUI application, so the tests run without a display. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(DataFileTest)
#include "tst_datafile.moc"
