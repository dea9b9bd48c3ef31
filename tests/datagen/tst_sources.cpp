/*
 * Runs the generator on a temporary copy of the shipped sources with one of them damaged, and
 * checks that it throws a SourceError naming that source and leaves the install folder as it was.
 * Small factory functions return a Damage, a closure that a data row carries and the test applies
 * to the source's path before the run. The other tests cover a source behind a link, the spellings
 * of agree.dat that count as acceptance, and the size limit on reading.
 */
#include "generator.h"
#include "sourceerror.h"
#include "sourcefile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace ionora::datagen;

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // Removing first replaces a link at the path instead of writing through it to its target, and
    // it drops a copied file's permissions, which could forbid writing.
    QFile::remove(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every entry below a folder, files with their bytes, so that a refused run can be
// seen to have left the folder exactly as it was.
QMap<QString, QByteArray> entriesBelow(const QString& folder)
{
    QMap<QString, QByteArray> entries;
    for (QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        // Paths are relative and QMap sorts them, so two listings compare equal whatever order the
        // iterator took. Whatever is not a regular file gets the fixed word and is not opened.
        entries.insert(QDir(folder).relativeFilePath(path),
                       QFileInfo(path).isFile() ? readFile(path) : QByteArray("folder"));
    }
    return entries;
}

// A copy of the shipped sources to damage, and an install folder made by an earlier run
// (only its catalogue, which a refused run must not touch).
struct Sources {
    // Comes first because data and install are built from it in declaration order; its destructor
    // removes the whole tree.
    QTemporaryDir dir;
    QString data = dir.filePath(QStringLiteral("data"));
    QString install = dir.filePath(QStringLiteral("install"));

    Sources()
    {
        QDir().mkpath(data);
        QDir().mkpath(install);
        const QDir shipped(QStringLiteral(IONORA_SOURCE_DATA_DIR));
        for (const QString& name : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(name), QDir(data).filePath(name));
        writeFile(install + QStringLiteral("/productsA.dat"), "1151,earlier\r\n");
        writeFile(install + QStringLiteral("/agree.dat"), "yes\r\n");
    }

    QString path(const QString& source) const { return QDir(data).filePath(source); }
};

// What is done to one source before the run.
using Damage = std::function<void(const QString& path)>;

Damage linkTo(const QString& target)
{
    // The target is not looked at: a relative one such as "nowhere" is resolved in the data
    // folder, where it leads to nothing.
    return [target](const QString& path) {
        QFile::remove(path);
        QVERIFY(QFile::link(target, path));
    };
}

Damage sparse(qint64 size)
{
    return [size](const QString& path) {
        QVERIFY(writeFile(path, QByteArray()));
        // truncate lengthens the empty file without writing data, so a terabyte takes next to no
        // disk space where the file system supports holes.
        QVERIFY(::truncate(QFile::encodeName(path).constData(), size) == 0);
    };
}

Damage namedPipe()
{
    return [](const QString& path) {
        QFile::remove(path);
        // Opening a pipe for reading waits until a writer opens it, and none does here, so a plain
        // read would hang the test instead of failing.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    };
}

Damage folder()
{
    return [](const QString& path) {
        QFile::remove(path);
        QVERIFY(QDir().mkpath(path));
    };
}

Damage bytes(const QByteArray& content)
{
    return [content](const QString& path) {
        QVERIFY(writeFile(path, content));
    };
}

// The shipped source with one row replaced, or a row added when from is empty.
Damage edit(const QByteArray& from, const QByteArray& to)
{
    return [from, to](const QString& path) {
        QByteArray text = readFile(path);
        if (from.isEmpty())
            text += to + '\n';
        else {
            // The line feeds on both sides make only a whole row match, and never the file's
            // first. The check fails the test when the shipped row has changed, since the run
            // would otherwise get an undamaged source. An empty new row leaves a blank line, so
            // later rows keep their numbers.
            QVERIFY2(text.contains('\n' + from + '\n'), from.constData());
            text.replace('\n' + from + '\n', '\n' + to + '\n');
        }
        QVERIFY(writeFile(path, text));
    };
}

// "line N" of a row of the shipped ions.csv; of a row added after its last when the row
// is not there.
QString lineOfShipped(const QByteArray& row)
{
    const QList<QByteArray> lines =
        readFile(QStringLiteral(IONORA_SOURCE_DATA_DIR "/ions.csv")).split('\n');
    const qsizetype at = lines.indexOf(row);
    return QStringLiteral("line %1").arg(
        at >= 0 ? at + 1 : lines.size() - (lines.last().isEmpty() ? 1 : 0) + 1);
}

QByteArray withNul(QByteArray text)
{
    // A NUL inside a plain literal would end it early on conversion to QByteArray, so the rows
    // write '#' in its place and each one is replaced here.
    return text.replace('#', '\0');
}

} // namespace

Q_DECLARE_METATYPE(Damage)

class SourcesTest : public QObject {
    Q_OBJECT

private slots:
    void refusesHostileSource_data();
    void refusesHostileSource();
    void linkToARegularFileIsRead();
    void keepsAnAcceptance_data();
    void keepsAnAcceptance();
    void readsNoFurtherThanTheLimit();
};

void SourcesTest::refusesHostileSource_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QStringList>("message"); // after the source's path

    // 1048576 is 1024 * 1024. The row about line ends has 400 * 1024 lines of 2 bytes, 819200 in
    // all and within the limit, but 3 bytes a line make 1228800.
    const QString limit = QStringLiteral("at most 1048576 bytes");
    QTest::addRow("ions.csv a link to an endless device")
        << "ions.csv" << linkTo("/dev/zero") << QStringList{"not a regular file", limit};
    QTest::addRow("elements.csv a sparse file of a terabyte")
        << "elements.csv" << sparse(qint64(1) << 40)
        << QStringList{"larger than 1048576 bytes", limit};
    QTest::addRow("license.txt a named pipe")
        << "license.txt" << namedPipe() << QStringList{"a named pipe, not a file", limit};
    QTest::addRow("registry.reg a folder")
        << "registry.reg" << folder() << QStringList{"a folder, not a file", limit};
    QTest::addRow("ions.csv missing")
        << "ions.csv" << linkTo("nowhere") << QStringList{"File not found", limit};
    QTest::addRow("license.txt a byte over the program's limit")
        << "license.txt" << bytes(QByteArray(1024 * 1024 + 1, 'a'))
        << QStringList{"larger than 1048576 bytes", limit};
    // Within the limit as written, but each line end becomes CR LF in the install folder.
    QTest::addRow("license.txt over the limit once its lines end in CR LF")
        << "license.txt" << bytes(QByteArray("a\n").repeated(400 * 1024))
        << QStringList{"it makes license.txt of", "no license.txt of more than 1048576 bytes"};

    // Must match a row of the shipped ions.csv exactly: edit searches for it, and lineOfShipped
    // finds its line number for the expected message.
    const QByteArray aluminum = "cation,7,17,Al,+3,aluminum,no";
    // Eleven digits are more than a 32-bit integer holds, so the count must be refused and not
    // wrapped round to some smaller number.
    QTest::addRow("a count of eleven digits")
        << "ions.csv" << edit(aluminum, "cation,7,17,Al99999999999,+3,aluminum,no")
        << QStringList{lineOfShipped(aluminum) +
                       ": formula \"Al99999999999\" has a count above 99"};
    QTest::addRow("a count of three digits")
        << "ions.csv" << edit(aluminum, "cation,7,17,Al100,+3,aluminum,no")
        << QStringList{lineOfShipped(aluminum) + ": formula \"Al100\" has a count above 99"};
    QTest::addRow("a symbol that is no element")
        << "ions.csv" << edit(aluminum, "cation,7,17,Xx,+3,aluminum,no")
        << QStringList{lineOfShipped(aluminum) +
                       ": formula \"Xx\" holds \"Xx\", which is not the symbol"};
    const QByteArray hydroxide = "anion,6,56,OH,-1,hydroxide,no";
    QTest::addRow("a symbol of no element after a real one")
        << "ions.csv" << edit(hydroxide, "anion,6,56,OQ,-1,hydroxide,no")
        << QStringList{lineOfShipped(hydroxide) + ": formula \"OQ\" holds \"Q\""};
    QTest::addRow("a NUL byte in a name")
        << "ions.csv" << edit(aluminum, withNul("cation,7,17,Al,+3,alu#minum,no"))
        << QStringList{lineOfShipped(aluminum) +
                       ": name \"alu\\x00minum\" holds the character \"\\x00\""};
    QTest::addRow("a NUL byte in a code")
        << "ions.csv" << edit(aluminum, withNul("cation,7,1#7,Al,+3,aluminum,no"))
        << QStringList{"code \"1\\x007\" must be up to 16 letters"};
    // The empty first argument appends the row. "cation,25" equals no whole row, so lineOfShipped
    // gives the line after the last, which is where the new row lands.
    QTest::addRow("a cation after the self-test's")
        << "ions.csv" << edit("", "cation,25,35,Ni,+2,nickel,no")
        << QStringList{lineOfShipped("cation,25") +
                       ": cation position 25 is beyond the 24 cations"};
    QTest::addRow("no self-test cation") << "ions.csv" << edit("cation,24,34,Hg,+2,mercury,yes", "")
                                         << QStringList{"cation position 24 is missing"};
}

void SourcesTest::refusesHostileSource()
{
    QFETCH(QString, source);
    QFETCH(Damage, damage);
    QFETCH(QStringList, message);

    Sources sources;
    damage(sources.path(source));
    // A failed check inside the closure returns from the closure only, so the test has to stop
    // here or it would run on a source that was not damaged as meant.
    if (QTest::currentTestFailed())
        return;
    // Taken after the damage and before the run, so a later difference comes from generate.
    const QMap<QString, QByteArray> before = entriesBelow(sources.install);
    try {
        generate(sources.data, sources.install);
        QFAIL("the sources were accepted");
    } catch (const SourceError& error) {
        QVERIFY2(error.message().contains(sources.path(source)), qPrintable(error.message()));
        for (const QString& part : message)
            QVERIFY2(error.message().contains(part), qPrintable(error.message()));
        // A raw NUL would cut the message short wherever it is handled as a C string; the NUL rows
        // expect it spelled as an escape instead.
        QVERIFY2(!error.message().contains(QChar(0)), qPrintable(error.message()));
    }
    QCOMPARE(entriesBelow(sources.install), before);
}

// A source reached by a link to a regular file is read like any other, and a folder made
// again keeps the terms it had accepted.
void SourcesTest::linkToARegularFileIsRead()
{
    Sources sources;
    const QString elsewhere = sources.dir.filePath(QStringLiteral("ions-elsewhere.csv"));
    QVERIFY(QFile::rename(sources.path("ions.csv"), elsewhere));
    QVERIFY(QFile::link(elsewhere, sources.path("ions.csv")));
    generate(sources.data, sources.install);
    QVERIFY(readFile(sources.install + "/productsA.dat").startsWith("1151,lithium fluoride\r\n"));
    QCOMPARE(readFile(sources.install + "/agree.dat"), QByteArray("yes\r\n"));
}

void SourcesTest::keepsAnAcceptance_data()
{
    QTest::addColumn<QByteArray>("existing"); // empty: no agree.dat
    QTest::addColumn<bool>("viaLink");
    QTest::addColumn<bool>("accepted");

    QTest::addRow("none") << QByteArray() << false << false;
    QTest::addRow("accepted") << QByteArray("yes\r\n") << false << true;
    QTest::addRow("accepted, written by hand") << QByteArray("yes") << false << true;
    QTest::addRow("accepted, quoted") << QByteArray(" \"yes\" ,\n") << false << true;
    QTest::addRow("not accepted") << QByteArray("no\r\n") << false << false;
    // "yesterday" begins with yes, so a matching prefix is not enough; the next row shows that a
    // yes below the first line does not count.
    QTest::addRow("neither yes nor no") << QByteArray("yesterday\r\n") << false << false;
    QTest::addRow("yes only on a later line") << QByteArray("no\r\nyes\r\n") << false << false;
    QTest::addRow("the school's acceptance through a link")
        << QByteArray("yes\r\n") << true << true;
    QTest::addRow("the school's refusal through a link") << QByteArray("no\r\n") << true << false;
}

void SourcesTest::keepsAnAcceptance()
{
    QFETCH(QByteArray, existing);
    QFETCH(bool, viaLink);
    QFETCH(bool, accepted);

    QTemporaryDir dir;
    const QString agree = dir.filePath("agree.dat");
    const QString schools = dir.filePath("etc-agree.dat");
    if (viaLink) {
        QVERIFY(writeFile(schools, existing));
        // agree.dat becomes the link and the answer lies in the other file, so acceptedIn has to
        // follow it.
        QVERIFY(QFile::link(schools, agree));
    } else if (!existing.isEmpty()) {
        QVERIFY(writeFile(agree, existing));
    }
    QCOMPARE(acceptedIn(dir.path()), accepted);
}

// A source is refused at its limit whatever size the system reports for it: a file of the
// system's that says it holds nothing is read only up to the limit and a byte.
void SourcesTest::readsNoFurtherThanTheLimit()
{
    QTemporaryDir dir;
    const QString exact = dir.filePath("exact");
    QVERIFY(writeFile(exact, QByteArray(4096, 'x')));
    // The limit is inclusive: 4096 bytes pass at 4096 and are refused at 4095.
    QCOMPARE(readSourceBytes(exact, 4096).size(), 4096);
    QVERIFY_THROWS_EXCEPTION(SourceError, readSourceBytes(exact, 4095));
    const QString maps = QStringLiteral("/proc/self/maps");
    // The reported size is 0 though reading yields text, so a check of the size alone would let
    // the file pass; the limit has to hold on the bytes read.
    QCOMPARE(QFileInfo(maps).size(), 0);
    // Under a limit of 1 << 20, or 1048576 bytes, this proves that the file holds more than 16,
    // which the refusal below relies on.
    QVERIFY(readSourceBytes(maps, 1 << 20).size() > 16);
    try {
        readSourceBytes(maps, 16);
        QFAIL("a file larger than its limit was read");
    } catch (const SourceError& error) {
        QVERIFY2(error.message().contains("larger than 16 bytes"), qPrintable(error.message()));
    }
}

QTEST_MAIN(SourcesTest)
#include "tst_sources.moc"
