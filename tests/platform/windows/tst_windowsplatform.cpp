// The platform services as Windows provides them: the file replacement through the
// system's calls (each made to fail through FileCalls), the acceptance's place, the
// program's and the user's folders and the system's registry.
#include "platform/datafile.h"
#include "platform/filereplacement.h"
#include "platform/localpath.h"
#include "platform/registry.h"
#include "platform/runtimeerror.h"
#include "platform/systemregistry.h"
#include "platform/textrendering.h"
#include "platform/userfolder.h"
#include "shell/agreeform.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// The program's name for the root, before the system's header makes the name a macro.
constexpr quint32 currentUserRoot = ionora::HKEY_CURRENT_USER;

#include <windows.h>

using namespace ionora;

namespace {

// The system's calls, one of which fails as a full or failing disk makes it fail; the
// folders the access check refuses are named.
class FailingCalls : public FileCalls {
public:
    // Matched by exact text in each override, so a name that fits none of them, like the empty
    // one, lets the calls through to the system.
    QString failing; // "create", "write", "flush", "close", "move" or empty
    // What fail() leaves as the thread's last error, where GetLastError finds it just as after a
    // real failure.
    DWORD error = ERROR_DISK_FULL;
    QStringList readOnly; // paths mayWrite refuses, with forward slashes
    // Counts attempts: move() adds to it before it decides whether to fail, so a refused move is
    // counted too.
    int moves = 0;

    Handle create(const wchar_t* path) override
    {
        // The system is not called at all here, so no file comes into being; INVALID_HANDLE_VALUE
        // is what CreateFileW itself returns on failure.
        if (failing == QLatin1String("create"))
            return fail<Handle>(INVALID_HANDLE_VALUE);
        return FileCalls::create(path);
    }
    bool write(Handle file, const void* bytes, unsigned long count, unsigned long* written) override
    {
        if (failing == QLatin1String("write"))
            return fail(false);
        return FileCalls::write(file, bytes, count, written);
    }
    bool flush(Handle file) override
    {
        if (failing == QLatin1String("flush"))
            return fail(false);
        return FileCalls::flush(file);
    }
    bool close(Handle file) override
    {
        // The real handle is closed even when a failure is to be reported. Left open, it would
        // leak, and Windows could refuse to delete the new file, which would then show up in
        // leftBeside().
        const bool closed = FileCalls::close(file);
        if (failing == QLatin1String("close"))
            return fail(false);
        return closed;
    }
    bool move(const wchar_t* from, const wchar_t* to, bool replace) override
    {
        ++moves;
        if (failing == QLatin1String("move"))
            return fail(false);
        return FileCalls::move(from, to, replace);
    }
    bool mayWrite(const wchar_t* path) override
    {
        // The system's form of the path has backslashes, the list forward slashes. The comparison
        // is exact and minds upper and lower case, so a test must list a path just as the program
        // will name it.
        const QString named = QDir::fromNativeSeparators(QString::fromWCharArray(path));
        // Being absent from the list is not enough: the system's own check must agree as well, so
        // the list can only take rights away.
        return !readOnly.contains(named) && FileCalls::mayWrite(path);
    }

private:
    // One helper serves the handle and the bool results. create() names the type itself, so that
    // INVALID_HANDLE_VALUE is converted to Handle.
    template <typename T> T fail(T value)
    {
        // Set as the last act before returning, so that an earlier call, such as the real close in
        // close(), cannot overwrite the error the caller is to see.
        SetLastError(error);
        return value;
    }
};

// A file that cannot be opened yields "(none)" and not empty bytes, so that a comparison tells a
// missing file from an empty one.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// Lists the temporary files a replacement may leave in the folder. Hidden ones are asked for too,
// since QDir passes over them by default; a folder that does not exist gives an empty list.
QStringList leftBeside(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.ionora-tmp-*")}, QDir::Files | QDir::Hidden);
}

// The check handed to replaceFile: an empty text means no objection, while any other text is the
// reason for a refusal, as refusedFileStays shows.
QString acceptAny(const QString&, const QByteArray&)
{
    return {};
}

// A key of the current user's registry for one test, removed with everything in it.
class TestKey {
public:
    explicit TestKey(const QString& path)
        : m_path(path.toStdWString())
    {
        // Clears what a run cut short may have left. When there is no such key the call merely
        // returns an error, which is of no interest here.
        RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str());
        // Makes missing parent keys on the way. On failure m_key stays null, which isOpen()
        // reports; a test must ask before it sets values.
        RegCreateKeyExW(HKEY_CURRENT_USER, m_path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                        &m_key, nullptr);
    }
    ~TestKey()
    {
        // The handle goes first, since Windows keeps a deleted key in being until its last handle
        // is closed. It is null if the key could not be made.
        if (m_key)
            RegCloseKey(m_key);
        RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str());
    }
    bool isOpen() const { return m_key; }
    void setText(const QString& name, const QString& text)
    {
        // The size passed is in bytes and includes the closing null, as REG_SZ asks: "abc" takes
        // (3 + 1) * 2 = 8 bytes. A text of n UTF-16 units therefore fills n + 1 units, on which
        // the buffer limits in registryValues depend.
        const std::wstring value = text.toStdWString();
        RegSetValueExW(m_key, name.toStdWString().c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(value.c_str()),
                       DWORD((value.size() + 1) * sizeof(wchar_t)));
    }
    void setNumber(const QString& name, DWORD number)
    {
        // A REG_DWORD is the four bytes of the number as they lie in memory, so the address of the
        // parameter will do; the call copies them before it returns.
        RegSetValueExW(m_key, name.toStdWString().c_str(), 0, REG_DWORD,
                       reinterpret_cast<const BYTE*>(&number), sizeof number);
    }

private:
    std::wstring m_path;
    HKEY m_key = nullptr;
};

// TestKey deletes this key with everything below it, before and after use, so the path must stay
// under a branch that belongs to the tests alone.
const QString testKey = QStringLiteral("Software\\Ionora Tests\\Shared Tools\\MSINFO");

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the table for
// its namesake, which then runs once for each row, with cleanup() after every run. The tests of
// file writing share m_calls and put it in place themselves with FileCalls::use.
class WindowsPlatformTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void replacesInOneStep_data();
    void replacesInOneStep();
    void failingStepKeepsTheOldFile_data();
    void failingStepKeepsTheOldFile();
    void refusedFileStays();
    void leftoverNewFilesRemoved_data();
    void leftoverNewFilesRemoved();
    void acceptanceWhereTheUserMayWrite_data();
    void acceptanceWhereTheUserMayWrite();
    void sharedAcceptanceInProgramData();
    void foldersOfTheSystem();
    void registryValues_data();
    void registryValues();
    void textDrawnByFreeType_data();
    void textDrawnByFreeType();

private:
    // A member and not a local, because FileCalls::use is given its address: it has to outlive the
    // test function, up to the point where cleanup() takes it out again.
    FailingCalls m_calls;
};

// Runs after each row, also when a check failed and the test returned early. The calls are taken
// out of use before they are reset; the reset empties the failing step and the refused paths and
// sets the moves back to 0, so that no row inherits from the one before.
void WindowsPlatformTest::cleanup()
{
    FileCalls::use(nullptr);
    m_calls = FailingCalls();
}

// A new file, or one in place, in a folder named in any script, and one in a folder
// not made yet.
void WindowsPlatformTest::replacesInOneStep_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("existing");

    QTest::addRow("new file") << QStringLiteral("plain") << false;
    QTest::addRow("file in place") << QStringLiteral("plain") << true;
    // Accented Latin letters and two Chinese characters, written as escapes so that the name does
    // not depend on the encoding the source is read in.
    QTest::addRow("folder in other scripts")
        << QStringLiteral("\u00e9l\u00e8ves-\u5b66\u751f") << true;
    QTest::addRow("folders to make") << QStringLiteral("made/below") << false;
}

void WindowsPlatformTest::replacesInOneStep()
{
    QFETCH(QString, folder);
    QFETCH(bool, existing);
    QTemporaryDir dir;
    const QString path = dir.filePath(folder + QStringLiteral("/agree.dat"));
    // Only for these rows does the test make the folder. For the others replaceFile has to make
    // it: one level for "plain", two for "made/below".
    if (existing) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // The destructor closes the file at the end of the block, before the replacement starts.
        // Until then the text may still sit in the buffer, and Windows may refuse to replace a
        // file held open.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("no\r\n");
    }
    FileCalls::use(&m_calls);
    replaceFile(path, "yes\r\n", acceptAny);
    QCOMPARE(contents(path), QByteArray("yes\r\n"));
    // Exactly one move shows that the new file took the place in a single step, without a retry or
    // a detour through a second name.
    QCOMPARE(m_calls.moves, 1);
    QCOMPARE(leftBeside(QFileInfo(path).path()), QStringList());
    // The program reads it back through its own reader, whatever the folder's name.
    QCOMPARE(readDataFile(path, 64).bytes, QByteArray("yes\r\n"));
}

void WindowsPlatformTest::failingStepKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<quint32>("error");

    // The row's name is built printf-style, for instance "create fails, disk full". The words must
    // be those FailingCalls compares with, or nothing would fail and the test would stop at QFAIL.
    for (const char* step : {"create", "write", "flush", "close", "move"})
        QTest::addRow("%s fails, disk full", step)
            << QString::fromLatin1(step) << quint32(ERROR_DISK_FULL);
    // The last step again with another cause, so that the outcome is seen not to depend on the
    // disk being full.
    QTest::addRow("move refused") << QStringLiteral("move") << quint32(ERROR_ACCESS_DENIED);
}

void WindowsPlatformTest::failingStepKeepsTheOldFile()
{
    QFETCH(QString, step);
    QFETCH(quint32, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("agree.dat"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("no\r\n");
    }
    m_calls.failing = step;
    m_calls.error = error;
    FileCalls::use(&m_calls);
    // Caught by hand, since the message itself is examined below. If nothing is thrown, QFAIL
    // records the failure and leaves the function.
    try {
        replaceFile(path, "yes\r\n", acceptAny);
        QFAIL("a failing step was taken for done");
    } catch (const RuntimeError& failure) {
        QVERIFY2(failure.message().startsWith(QStringLiteral("Cannot write file")),
                 qPrintable(failure.message()));
        // The message may name the path with backslashes or with forward slashes; either will do,
        // as long as the user learns which file it was.
        QVERIFY2(failure.message().contains(QDir::toNativeSeparators(path)) ||
                     failure.message().contains(path),
                 qPrintable(failure.message()));
    }
    QCOMPARE(contents(path), QByteArray("no\r\n"));
    // From "write" on, the new file already exists when the step fails, so an empty list means
    // that replaceFile removed it again.
    QCOMPARE(leftBeside(dir.path()), QStringList());
}

// What the check refuses is neither replaced nor written through.
void WindowsPlatformTest::refusedFileStays()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("agree.dat"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("something else\r\n");
    }
    // m_calls is not put in place here: the refusal comes from the check's non-empty text alone,
    // and replaceFile turns it into a RuntimeError.
    QVERIFY_THROWS_EXCEPTION(RuntimeError,
                             replaceFile(path, "yes\r\n", [](const QString&, const QByteArray&) {
                                 return QStringLiteral("not an acceptance file");
                             }));
    QCOMPARE(contents(path), QByteArray("something else\r\n"));
    QCOMPARE(leftBeside(dir.path()), QStringList());
}

// A new file that an interrupted replacement left goes once it is a minute old; one
// just made (another instance's, being written) and other files beside stay.
void WindowsPlatformTest::leftoverNewFilesRemoved_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("removed");

    // The ages lie well to both sides of the limit, 120 seconds and 0, so that a slow run does not
    // change the outcome.
    QTest::addRow("old leftover") << QStringLiteral("agree.dat.ionora-tmp-Ab12Cd") << 120 << true;
    QTest::addRow("fresh leftover") << QStringLiteral("agree.dat.ionora-tmp-Ab12Cd") << 0 << false;
    QTest::addRow("other file") << QStringLiteral("agree.dat.backup") << 120 << false;
    // Old enough to go, but it belongs to another target: replacing agree.dat may clear only
    // leftovers that begin with its own name.
    QTest::addRow("other file's leftover")
        << QStringLiteral("ionora.conf.ionora-tmp-Ab12Cd") << 120 << false;
}

void WindowsPlatformTest::leftoverNewFilesRemoved()
{
    QFETCH(QString, name);
    QFETCH(int, ageSeconds);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    const QString leftover = dir.filePath(name);
    {
        QFile file(leftover);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("ye");
        // The bytes must be out before the time is set. Written only on closing, they would give
        // the file a new modification time, and the 120 seconds old leftover would count as fresh.
        QVERIFY(file.flush());
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                 QFileDevice::FileModificationTime));
    }
    // An ordinary replacement does the tidying; there is no separate call for it. The target
    // itself does not exist yet.
    replaceFile(dir.filePath(QStringLiteral("agree.dat")), "yes\r\n", acceptAny);
    QCOMPARE(!QFile::exists(leftover), removed);
}

// The acceptance is written where the user may write it, else in the user's own
// folder: the system's access check is answered through the seam, since under Wine
// every folder may be written.
void WindowsPlatformTest::acceptanceWhereTheUserMayWrite_data()
{
    QTest::addColumn<bool>("mayWriteFile");
    QTest::addColumn<bool>("mayWriteFolder");
    QTest::addColumn<bool>("own");

    QTest::addRow("administrator") << true << true << false;
    QTest::addRow("student: file not to be changed") << false << true << true;
    // The right to the file alone does not suffice: the replacement makes a new file beside the
    // old one, which a closed folder forbids.
    QTest::addRow("student: folder closed") << true << false << true;
}

void WindowsPlatformTest::acceptanceWhereTheUserMayWrite()
{
    QFETCH(bool, mayWriteFile);
    QFETCH(bool, mayWriteFolder);
    QFETCH(bool, own);
    QTemporaryDir install;
    QTemporaryDir user;
    const QString shared = install.filePath(QStringLiteral("agree.dat"));
    {
        QFile file(shared);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("no\r\n");
    }
    // cleanPath gives the form with forward slashes that mayWrite compares with.
    if (!mayWriteFile)
        m_calls.readOnly.append(QDir::cleanPath(shared));
    if (!mayWriteFolder)
        m_calls.readOnly.append(QDir::cleanPath(install.path()));
    FileCalls::use(&m_calls);
    const QString written = acceptanceToWrite(install.path(), user.path());
    QCOMPARE(written, own ? QDir(user.path()).filePath(QStringLiteral("agree.dat")) : shared);
    writeAcceptance(written);
    QCOMPARE(contents(shared), own ? QByteArray("no\r\n") : QByteArray("yes\r\n"));
    // Reading must lead to the file just written. In the student rows both files exist, the shared
    // one still saying no, so the user's own has to win; otherwise the acceptance would be asked
    // for again.
    QCOMPARE(acceptanceToRead(install.path(), user.path()), written);
}

// The acceptance for every user lies in %ProgramData%\Ionora once the installer made
// that folder; without it, in the install folder.
void WindowsPlatformTest::sharedAcceptanceInProgramData()
{
    QTemporaryDir install;
    const QString programData =
        QDir::fromNativeSeparators(qEnvironmentVariable("ProgramData")) + QStringLiteral("/Ionora");
    // Must come before the guard below, which deletes this folder with all its contents: a folder
    // that was there already may hold real data, so the test stops here.
    QVERIFY2(!QFileInfo::exists(programData), "a test run needs a Wine prefix without Ionora");
    QCOMPARE(sharedDataFolder(install.path()), install.path());
    QVERIFY(QDir().mkpath(programData));
    // Also runs when a comparison below fails and returns early; otherwise the folder would remain
    // and the next run would stop at the check above.
    const auto removeFolder = qScopeGuard([&] { QDir(programData).removeRecursively(); });
    // Compared in lower case, as Windows does not distinguish case in paths and the variable may
    // be spelt differently from the system's answer.
    QCOMPARE(QDir::cleanPath(sharedDataFolder(install.path())).toLower(),
             QDir::cleanPath(programData).toLower());
    // No agree.dat exists in either place and no user folder is given; the shared path is still
    // the answer, not an empty one.
    QCOMPARE(acceptanceToRead(install.path(), QString()),
             QDir(sharedDataFolder(install.path())).filePath(QStringLiteral("agree.dat")));
}

void WindowsPlatformTest::foldersOfTheSystem()
{
    QCOMPARE(programFolder(), QCoreApplication::applicationDirPath());
    const QString appData =
        QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA")) + QStringLiteral("/Ionora");
    QCOMPARE(userDataFolder().toLower(), QDir::cleanPath(appData).toLower());
}

// Values read from the system's registry through the program's lookup.
void WindowsPlatformTest::registryValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("text");

    QTest::addRow("path") << QStringLiteral("PATH") << true
                          << QStringLiteral("C:\\Program Files\\Common Files\\msinfo32.exe");
    QTest::addRow("number") << QStringLiteral("Version") << true << QStringLiteral("10");
    QTest::addRow("name in other case")
        << QStringLiteral("path") << true
        << QStringLiteral("C:\\Program Files\\Common Files\\msinfo32.exe");
    // The buffer has to hold the closing null too: KeyValueBufferSize - 1 characters and the null
    // fill it exactly.
    QTest::addRow("the longest that fits a lookup's buffer")
        << QStringLiteral("Longest") << true << QString(KeyValueBufferSize - 1, u'x');
    // One character more and the null no longer fits. The lookup then reports nothing found and
    // gives an empty text, not one cut short.
    QTest::addRow("longer than a lookup's buffer") << QStringLiteral("Long") << false << QString();
    QTest::addRow("missing value") << QStringLiteral("None") << false << QString();
}

void WindowsPlatformTest::registryValues()
{
    QFETCH(QString, value);
    QFETCH(bool, found);
    QFETCH(QString, text);
    TestKey key(testKey);
    QVERIFY(key.isOpen());
    key.setText(QStringLiteral("PATH"),
                QStringLiteral("C:\\Program Files\\Common Files\\msinfo32.exe"));
    key.setNumber(QStringLiteral("Version"), 10);
    key.setText(QStringLiteral("Long"), QString(KeyValueBufferSize, u'x'));
    key.setText(QStringLiteral("Longest"), QString(KeyValueBufferSize - 1, u'x'));

    const std::unique_ptr<RegistryBackend> registry = systemRegistry(QString());
    // Filled beforehand, so that the rows with nothing found show that the lookup empties the text
    // and does not just leave it alone.
    QString read = QStringLiteral("before");
    QCOMPARE(GetKeyValue(*registry, currentUserRoot, testKey, value, read), found);
    QCOMPARE(read, text);
    QString none = QStringLiteral("before");
    // A missing key must behave like a missing value: false, and the text emptied.
    QVERIFY(!GetKeyValue(*registry, currentUserRoot, testKey + QStringLiteral("\\Missing"), value,
                         none));
    QCOMPARE(none, QString());
}

// The program draws its text with FreeType unless the user chose a platform.
void WindowsPlatformTest::textDrawnByFreeType_data()
{
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("platform");

    QTest::addRow("none chosen") << QByteArray() << QByteArray("windows:fontengine=freetype");
    QTest::addRow("the user's choice")
        << QByteArray("windows:fontengine=gdi") << QByteArray("windows:fontengine=gdi");
}

void WindowsPlatformTest::textDrawnByFreeType()
{
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, platform);
    const QByteArray before = qgetenv("QT_QPA_PLATFORM");
    // Restores the variable on every way out, since the whole process shares it; a failed
    // comparison returns early.
    const auto restore = qScopeGuard([&] { qputenv("QT_QPA_PLATFORM", before); });
    // The empty value in the table stands for a variable that is not set.
    if (chosen.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    else
        qputenv("QT_QPA_PLATFORM", chosen);
    // The application was made before the tests began, so this call no longer changes how text is
    // drawn in this run; what can be checked is the value it leaves in the variable.
    chooseTextRendering();
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), platform);
}

QTEST_MAIN(WindowsPlatformTest)
#include "tst_windowsplatform.moc"
