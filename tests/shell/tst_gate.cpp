/*
 * Runs the licence gate end to end: agree.dat and license.txt are laid out in temporary folders, a
 * Startup is started on them, buttons are clicked, and the windows, the reported failure and the
 * bytes left on disk are compared. Tests that start the program make a ReportCatcher first, so
 * that a failure or an end of the program can be examined instead of taking effect. Faults come
 * from read-only folders, from system limits, or from FileCalls objects that stand in for the
 * system's file calls while they live. These sit in inner blocks, after start() where only the
 * writing is under test, and are gone before the results are read.
 */
#include "app/allwindows.h"
#include "installfolder.h"
#include "lockedfolders.h"
#include "platform/appearance.h"
#include "platform/filereplacement.h"
#include "platform/userfolder.h"
#include "reportcatcher.h"
#include "shell/agreeform.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <map>
#include <optional>
#include <pwd.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ionora;
using ionora::test::FullFileSystem;
using ionora::test::InstallFolder;
using ionora::test::ReadOnlyFolder;
using ionora::test::ReportCatcher;

namespace {

// Serves both as the default licence and as text to compare with. The comma in the second line
// shows that a line is displayed whole and not cut into fields at commas.
const QByteArray terms = "Terms line one\r\nTerms, line two\r\n";

// An install folder with the generated data and the given acceptance state.
std::unique_ptr<InstallFolder> folderWith(const QByteArray& agree,
                                          const QByteArray& license = terms)
{
    auto folder = std::make_unique<InstallFolder>();
    folder->write("agree.dat", agree);
    folder->write("license.txt", license);
    return folder;
}

// Searches all levels below parent by object name and by type, so a widget of that name but
// another class counts as absent. qFatal ends the whole test program, which is why callers use the
// result without a null check.
template <typename T> T* control(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Files that an interrupted replacement of agree.dat leaves (once no longer new),
// files that a replacement still works on, and files that only look like them: a
// teacher's backups, and what another program names with six letters or digits.
const QStringList unfinishedReplacements{"agree.dat.ionora-tmp-aBcDeF",
                                         "agree.dat.ionora-tmp-Q7x2Lm"};
// Named just like the unfinished ones; what sets it apart is its age. It is written with age 0,
// and a fresh file may belong to a replacement still running.
const QString newReplacement = "agree.dat.ionora-tmp-N3wF1l";
// As old as the unfinished ones when written, so the lock held on it is the one thing that can
// keep it from being removed.
const QString lockedReplacement = "agree.dat.ionora-tmp-L0cked";
// Near misses on either side of the pattern: six characters but no ionora-tmp part (backup,
// 2024v1, aBcDeF), and the right prefix followed by three or by seven characters instead of six.
const QStringList otherFiles{"agree.dat.bak",
                             "agree.dat.abcdefg",
                             "agree.dat.abcd",
                             "agree.dat.backup",
                             "agree.dat.2024v1",
                             "agree.dat.aBcDeF",
                             "agree.dat.ionora-tmp-abc",
                             "agree.dat.ionora-tmp-abcdefg"};

// Writes empty files, last changed the given number of seconds ago.
void writeFiles(const QString& folder, const QStringList& names, int age = 3600)
{
    // Missing parent folders are made too. Several tests pass an empty list of names simply to get
    // the folder.
    QDir().mkpath(folder);
    for (const QString& name : names) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file.fileName()));
        // Backdates the file, because tidying up goes by age as well as by name: the default of
        // 3600 makes it an hour old, 0 makes it new.
        const timespec changed{::time(nullptr) - age, 0};
        // Access and modification time, in the order futimens expects. Nothing is written to the
        // file, so closing it afterwards leaves these times as set.
        const timespec times[2] = {changed, changed};
        ::futimens(file.handle(), times);
    }
}

// Lists agree.dat together with everything whose name merely starts so, which makes a forgotten
// temporary file show up in a comparison. Folders are left out, and a folder that does not exist
// gives an empty list.
QStringList filesBeside(const QString& folder)
{
    QStringList names = QDir(folder).entryList({"agree.dat*"}, QDir::Files | QDir::Hidden);
    // A test that expects several names sorts its own list the same way, so that the two can be
    // compared as wholes.
    names.sort();
    return names;
}

// A file that is missing or cannot be opened gives a null array, which compares equal to an empty
// one. Where the difference matters, the test asks for the file's existence separately.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "Next >" with "I accept terms of the  License." chosen.
void accept(AgreeForm* gate)
{
    // Both clicks run their handlers before they return, so the acceptance has been written or has
    // failed when this function ends. The tests rely on that when they destroy a fault object
    // straight afterwards.
    control<QRadioButton>(gate, "Option1")->click();
    control<QPushButton>(gate, "Command1")->click();
}

// The next widget that the Tab key reaches.
QWidget* nextTabStop(QWidget* from)
{
    // The focus chain is a ring that also holds widgets Tab does not stop at, so these are stepped
    // over. Coming back to the starting widget ends the search, and from itself is returned if
    // nothing else qualifies.
    QWidget* next = from->nextInFocusChain();
    while (next != from &&
           !((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(from->window())))
        next = next->nextInFocusChain();
    return next;
}

// Makes one of the calls of a file replacement fail, for as long as it lives.
class FailingCalls : public FileCalls {
public:
    // PartWrite takes two bytes and then fails; EmptyWrite reports success with nothing written.
    // The other steps fail outright with the given error.
    enum class Step { Open, Write, PartWrite, EmptyWrite, Sync, Close, Rename };

    // FileCalls::use installs this object and hands back the one it displaces. m_before is
    // declared after m_step and m_error, so these already hold their values when the object is
    // installed.
    FailingCalls(Step step, int error)
        : m_step(step)
        , m_error(error)
        , m_before(FileCalls::use(this))
    {
    }
    // Puts back what was in use before, so nested objects of this kind must end in the reverse
    // order of their making.
    ~FailingCalls() override { FileCalls::use(m_before); }
    // A copy would put m_before back a second time at its own end, possibly over an object
    // installed since.
    FailingCalls(const FailingCalls&) = delete;
    FailingCalls& operator=(const FailingCalls&) = delete;

    // Like the other overrides, passes on to the base class unless its own step is the chosen one.
    // The steps ahead of the failing one therefore really happen on disk and leave something to
    // clean up.
    int open(int folder, const char* name, int flags, mode_t mode) override
    {
        return m_step == Step::Open ? fail() : FileCalls::open(folder, name, flags, mode);
    }
    ssize_t write(int fd, const void* bytes, size_t count) override
    {
        // A disk that takes the first bytes of a write and no more.
        if (m_step == Step::PartWrite && !m_wrotePart && count > 2) {
            // Set before the write, so that the next attempt falls through to the failure below.
            m_wrotePart = true;
            // If the five bytes of "yes\r\n" come in one write, two reach the file and 2 is
            // returned. A caller that goes on with the remaining three meets ENOSPC, and must not
            // leave "ye" behind in agree.dat.
            return FileCalls::write(fd, bytes, 2);
        }
        // Returning 0 is no error to the system, and errno stays as it was, so m_error is not used
        // here. The writer has to supply a reason itself; the test expects the text of a full
        // disk.
        if (m_step == Step::EmptyWrite)
            return 0;
        // PartWrite ends up here once its part is taken, and at once for a write of two bytes or
        // fewer, which is too short to be cut.
        return m_step == Step::Write || m_step == Step::PartWrite
                   ? fail()
                   : FileCalls::write(fd, bytes, count);
    }
    int fsync(int fd) override { return m_step == Step::Sync ? fail() : FileCalls::fsync(fd); }
    int close(int fd) override
    {
        // The descriptor is closed even when closing reports a failure.
        const int closed = FileCalls::close(fd);
        // The descriptor must really be released first: reporting failure without closing it would
        // leak one descriptor into the rest of the test run.
        return m_step == Step::Close ? fail() : closed;
    }
    int rename(int folder, const char* from, const char* to, unsigned flags) override
    {
        // Every rename fails while the object lives, so a writer that tries again, or tries to
        // move something back, fails as well.
        return m_step == Step::Rename ? fail() : FileCalls::rename(folder, from, to, flags);
    }

private:
    // Answers as a system call does, with -1 and the reason in errno, so the code under test
    // cannot tell it from a real failure.
    int fail() const
    {
        errno = m_error;
        return -1;
    }

    Step m_step;
    int m_error;
    // Not owned: the object displaced by this one, which must outlive it.
    FileCalls* m_before;
    // Makes the short write happen once for each object and not once for each file.
    bool m_wrotePart = false;
};

// For as long as it lives, no file this process writes may grow past its first byte:
// every write of agree.dat fails in the system itself, for any user.
class FileSizeLimit {
public:
    // The old limit is read first, since the destructor needs it.
    FileSizeLimit()
    {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        // The default action of SIGXFSZ ends the process. With the signal ignored, a write beyond
        // the limit returns the error EFBIG instead, which is what the test wants to see. It has
        // to be ignored before the limit drops.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit goes to 0. The hard limit stays, because a process without
        // privileges could not raise it again afterwards.
        const rlimit none{0, m_before.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        // Comes after the limit is raised again, so there is no moment at which a write could hit
        // the limit with the signal's old action in force.
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // Two copies would each restore the limit and the signal, the first of them too early.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    void (*m_oldHandler)(int) = nullptr;
};

// The home folder that the system's user database gives this user.
QString homeOfUser()
{
    // The entry lies in storage that a later lookup may overwrite, so the folder is turned into a
    // QString at once. Without an entry the result is empty, and the tests that need it are
    // skipped.
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? QFile::decodeName(entry->pw_dir) : QString();
}

// A user id that the system's user database does not know; 0 where none is found.
uid_t unknownUser()
{
    // Tries the hundred ids from 54321 to 54420 and takes the first that has no entry.
    for (uid_t id = 54321; id < 54421; ++id) {
        if (!::getpwuid(id))
            return id;
    }
    // 0 is root's id and lies outside the range searched, so it cannot be mistaken for an id that
    // was found.
    return 0;
}

// Makes the rename of a file replacement do something else first, once, as another
// process would at that moment.
class RenameInterrupted : public FileCalls {
public:
    // The function is given the folder's descriptor and the name being renamed, which is the new
    // file about to take agree.dat's place.
    explicit RenameInterrupted(std::function<void(int folder, const char* from)> before)
        : m_before(std::move(before))
        , m_calls(FileCalls::use(this))
    {
    }
    // Without this the process would go on using a destroyed object for its file calls.
    ~RenameInterrupted() override { FileCalls::use(m_calls); }
    RenameInterrupted(const RenameInterrupted&) = delete;
    RenameInterrupted& operator=(const RenameInterrupted&) = delete;

    int rename(int folder, const char* from, const char* to, unsigned flags) override
    {
        // The stored function doubles as the mark that it has yet to run. It is emptied before it
        // is called, so a second rename goes straight through.
        if (m_before) {
            // What runs meanwhile uses the system's own calls.
            const auto before = std::exchange(m_before, nullptr);
            // raceWithAnotherInstance makes a complete writeAcceptance in here. Its rename goes to
            // the calls installed earlier, as if a separate process had made it.
            FileCalls::use(m_calls);
            before(folder, from);
            // What use() returns is dropped here, because m_calls already holds the object to put
            // back at the end.
            FileCalls::use(this);
        }
        // The rename first asked for now goes ahead with its arguments unchanged, and meets the
        // folder as the function left it.
        return FileCalls::rename(folder, from, to, flags);
    }

private:
    std::function<void(int, const char*)> m_before;
    // Not owned; it serves the interrupting function and is put back by the destructor.
    FileCalls* m_calls;
};

// What writing the acceptance at path ends in: the failure's detail, or an empty text.
QString writeOutcome(const QString& path)
{
    // Only a RuntimeError counts as an outcome; any other exception passes on to the test.
    try {
        writeAcceptance(path);
        return {};
    } catch (const RuntimeError& error) {
        // Falls back on the failure's name when it has no detail, since an empty text would read
        // as success.
        return error.detail().isEmpty() ? error.failure() : error.detail();
    }
}

// Unlike writeFiles, takes content and does not make the folder, which must be there already.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The target text goes into the link as given, and the target need not exist. lchown changes the
// link itself, where chown would change the file it points to. Giving the link to another user
// takes root's rights, so callers check for these first.
void makeLink(const QString& target, const QString& link, uid_t owner)
{
    if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) !=
            0 ||
        ::lchown(QFile::encodeName(link).constData(), owner, owner) != 0)
        qFatal("cannot make the link %s", qPrintable(link));
}

// This and the two texts below are compared whole with the failure's detail, so a change of
// wording in the program has to be made here too.
const QString notFollowed =
    "a link on the way belongs to another user, or leads round in a loop, and is not followed";
const QString otherName = "not an acceptance file: its name is not agree.dat";
const QString otherContent =
    "not an acceptance file: its first field is neither \"no\" nor \"yes\"";
// Stands for another user: it must differ both from root and from the user running the test, whose
// links are followed.
const uid_t nobodyId = 65534;

} // namespace

// Qt Test runs each private slot as a test, once for every row its _data partner adds, with init()
// before and cleanup() after each row. A new test has to be declared among these slots, or it does
// not run.
class GateTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstFieldDecides_data();
    void firstFieldDecides();
    void showsTheTerms_data();
    void showsTheTerms();
    void layoutAndTexts();
    void keysAndFrameDoNotLeave();
    void tabKeysWalkTheFocusOrder_data();
    void tabKeysWalkTheFocusOrder();
    void acceptingRecordsYes();
    void leavingWithoutAccepting_data();
    void leavingWithoutAccepting();
    void typedTextIsIgnored();
    void startFailures_data();
    void startFailures();
    void failedWriteKeepsAgreement_data();
    void failedWriteKeepsAgreement();
    void folderCannotBeMade_data();
    void folderCannotBeMade();
    void userFolderWithoutHome();
    void noFolderOfTheUsersOwn();
    void acceptanceThroughLink_data();
    void acceptanceThroughLink();
    void longLinesShownInParts_data();
    void longLinesShownInParts();
    void acceptanceOfEachUser_data();
    void acceptanceOfEachUser();
    void unfinishedReplacementsRemoved_data();
    void unfinishedReplacementsRemoved();
    void onlyAnAcceptanceIsReplaced_data();
    void onlyAnAcceptanceIsReplaced();
    void anotherUsersLinkWhileTheGateIsOpen();
    void checkedAtTheMomentOfReplacing_data();
    void checkedAtTheMomentOfReplacing();
    void raceWithAnotherInstance_data();
    void raceWithAnotherInstance();
    void replacementKeepsPermissions_data();
    void replacementKeepsPermissions();
    void userFolderFromEnvironment_data();
    void userFolderFromEnvironment();
    void userWithNoHomeAtAll();

private:
    // The user's own data folder, in a temporary home of each test's own.
    QString ownFolder() const { return QDir(m_dataHome->path()).filePath("ionora"); }
    // Holds while XDG_DATA_HOME points where init() set it. Rows that move it ask userDataFolder()
    // for the path instead.
    QString ownCopy() const { return QDir(ownFolder()).filePath("agree.dat"); }

    // Replaced for each row and null outside of one. Destroying it deletes the folder with all
    // that a test wrote there.
    std::unique_ptr<QTemporaryDir> m_dataHome;
};

void GateTest::initTestCase()
{
    // These settings hold for the whole process, so once before the first test is enough;
    // QTEST_MAIN itself makes only the plain application object.
    setUpAppearance();
    nameApplication();
}

void GateTest::init()
{
    // A fresh folder for every row, since an acceptance left by an earlier one would let the next
    // start pass the gate.
    m_dataHome = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dataHome->isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome->path()));
    // Makes sure that the redirection works before a test runs. If it did not, the tests would
    // read and write the acceptance of the user who runs them.
    QCOMPARE(userDataFolder(), ownFolder());
}

void GateTest::cleanup()
{
    // HOME is not put back here; this undoes only what init() set.
    qunsetenv("XDG_DATA_HOME");
    m_dataHome.reset();
}

// Just the exact word "no" as the first field brings up the gate, once blanks and quotes are off.
// "no,yes" shows it and "yes,no" does not, because later fields are not looked at.
void GateTest::firstFieldDecides_data()
{
    QTest::addColumn<QByteArray>("agree");
    QTest::addColumn<bool>("gateShown");

    QTest::newRow("no") << QByteArray("no\r\n") << true;
    QTest::newRow("no without line end") << QByteArray("no") << true;
    QTest::newRow("no then more fields") << QByteArray("no,yes\r\n") << true;
    QTest::newRow("quoted no") << QByteArray("\"no\"\r\n") << true;
    QTest::newRow("no among blanks") << QByteArray("   no   \r\n") << true;
    QTest::newRow("yes") << QByteArray("yes\r\n") << false;
    // Case counts: "No" is not "no", so it passes like any other text.
    QTest::newRow("capital No") << QByteArray("No\r\n") << false;
    QTest::newRow("NO") << QByteArray("NO\r\n") << false;
    // Reading is laxer than writing: this content passes the gate, yet onlyAnAcceptanceIsReplaced
    // expects the same content to be refused when the file is to be replaced.
    QTest::newRow("other text") << QByteArray("accepted\r\n") << false;
    QTest::newRow("yes before no") << QByteArray("yes,no\r\n") << false;
}

void GateTest::firstFieldDecides()
{
    QFETCH(QByteArray, agree);
    QFETCH(bool, gateShown);
    auto folder = folderWith(agree);
    ReportCatcher catcher;
    Startup startup(folder->path(), allWindows());
    QVERIFY(startup.start());
    // The gate object exists in both cases and is merely hidden when passed, whereas the main
    // window is null until the gate has been passed.
    QCOMPARE(startup.gate()->isVisible(), gateShown);
    QCOMPARE(startup.mainWindow() != nullptr, !gateShown);
    if (!gateShown) {
        QVERIFY(startup.mainWindow()->isVisible());
        QCOMPARE(folder->read("agree.dat"), agree); // passing on writes nothing
    }
    // An unset status means that the program was not asked to end, neither normally nor by a
    // failure.
    QVERIFY(!catcher.endStatus);
}

void GateTest::showsTheTerms_data()
{
    QTest::addColumn<QByteArray>("license");
    QTest::addColumn<QString>("shown");

    QTest::newRow("lines end with CR LF") << terms << "Terms line one\r\nTerms, line two\r\n";
    // A lone CR ends a line as CR LF does, and a last line without an end is given one: "a\rb"
    // becomes two lines, each ending in CR LF.
    QTest::newRow("last line without end") << QByteArray("a\rb") << "a\r\nb\r\n";
    // An empty file has no line at all, so no line end is added either.
    QTest::newRow("empty license") << QByteArray() << QString();
}

void GateTest::showsTheTerms()
{
    QFETCH(QByteArray, license);
    QFETCH(QString, shown);
    auto folder = folderWith("no\r\n", license);
    // Checked apart from the window, so that a failure tells wrong reading from wrong display.
    QCOMPARE(readLicense(folder->filePath("license.txt")), shown);

    ReportCatcher catcher;
    Startup startup(folder->path(), allWindows());
    QVERIFY(startup.start());
    auto* text = control<QPlainTextEdit>(startup.gate(), "Text1");
    // The text box gives its lines back joined by a plain LF. The replacement works on a copy
    // because replace() changes the string in place.
    QCOMPARE(text->toPlainText(), QString(shown).replace("\r\n", "\n"));
}

void GateTest::layoutAndTexts()
{
    auto folder = folderWith("no\r\n");
    ReportCatcher catcher;
    Startup startup(folder->path(), allWindows());
    QVERIFY(startup.start());
    AgreeForm* gate = startup.gate();
    QCOMPARE(gate->objectName(), QStringLiteral("frmAgree"));
    QCOMPARE(gate->windowTitle(), QStringLiteral("License"));
    QCOMPARE(gate->size(), QSize(628, 566));
    // It opens centred on the screen.
    QCOMPARE(gate->frameGeometry().center(), gate->screen()->availableGeometry().center());
    QVERIFY(!(gate->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(gate->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(gate->windowFlags() & Qt::WindowMaximizeButtonHint));

    QCOMPARE(control<QLabel>(gate, "Label1")->text(), QStringLiteral("Software License Agreement"));
    QCOMPARE(control<QLabel>(gate, "Label2")->text(),
             QString(40, ' ') + "You must read the License Agreement in order to continue.");
    // The label is wider than the window: it starts at -80 and reaches 713, while the window is
    // 628 wide. The forty blanks at the front of its text are part of where the words appear.
    QCOMPARE(control<QLabel>(gate, "Label2")->geometry(), QRect(-80, 48, 793, 25));
    auto* accept = control<QRadioButton>(gate, "Option1");
    auto* decline = control<QRadioButton>(gate, "Option2");
    QCOMPARE(accept->text(), QStringLiteral("I accept terms of the  License."));
    QCOMPARE(decline->text(), QStringLiteral("I do not accept terms of the  License."));
    QVERIFY(!accept->isChecked());
    QVERIFY(!decline->isChecked());
    QCOMPARE(control<QPushButton>(gate, "Command1")->text(), QStringLiteral("Next >"));
    QCOMPARE(control<QPushButton>(gate, "Command2")->text(), QStringLiteral("Cancel"));
    QCOMPARE(control<QPushButton>(gate, "Command1")->geometry(), QRect(176, 480, 121, 41));
    QCOMPARE(control<QPlainTextEdit>(gate, "Text1")->geometry(), QRect(80, 96, 473, 313));

    // The two options exclude each other.
    accept->click();
    decline->click();
    QVERIFY(!accept->isChecked());

    // The terms hold the focus; Tab goes on to the options, then the buttons.
    QWidget* text = control<QPlainTextEdit>(gate, "Text1");
    // Asks the window for its own focus widget, which is known even when the window is not the
    // active one.
    QCOMPARE(gate->focusWidget(), text);
    QCOMPARE(nextTabStop(text), accept);
    QCOMPARE(nextTabStop(accept), decline);
    QCOMPARE(nextTabStop(decline), control<QPushButton>(gate, "Command1"));
    QCOMPARE(nextTabStop(control<QPushButton>(gate, "Command1")),
             control<QPushButton>(gate, "Command2"));
}

void GateTest::keysAndFrameDoNotLeave()
{
    auto folder = folderWith("no\r\n");
    ReportCatcher catcher;
    Startup startup(folder->path(), allWindows());
    QVERIFY(startup.start());
    AgreeForm* gate = startup.gate();
    // Chosen first so that the test can fail: were Return to press "Next >", the acceptance would
    // be written and the checks at the end would notice.
    control<QRadioButton>(gate, "Option1")->click();
    for (QPushButton* button : gate->findChildren<QPushButton*>()) {
        // A default button is pressed by Return from elsewhere in a dialog, and an autoDefault one
        // can become the default by getting the focus, so both must be off.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
    QTest::keyClick(gate, Qt::Key_Return);
    QTest::keyClick(gate, Qt::Key_Enter);
    QTest::keyClick(gate, Qt::Key_Escape);
    // close() returns false when the window turns the request down.
    QVERIFY(!gate->close());
    QVERIFY(gate->isVisible());
    // A window manager's minimize button does not put it out of reach either.
    gate->showMinimized();
    // The change of window state may arrive through the event loop, so this is tried repeatedly
    // for a while instead of once.
    QTRY_VERIFY(!gate->isMinimized());
    QVERIFY(gate->isVisible());
    QVERIFY(!catcher.endStatus);
    QVERIFY(!startup.mainWindow());
    QCOMPARE(folder->read("agree.dat"), QByteArray("no\r\n"));
}

void GateTest::tabKeysWalkTheFocusOrder_data()
{
    QTest::addColumn<QString>("chosen"); // an option chosen first, or none
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("focus"); // from the terms on, one name per key press

    // Ends where the walk began, so the five presses also prove that the round closes.
    const QStringList forward{"Option1", "Option2", "Command1", "Command2", "Text1"};
    const QStringList back{"Command2", "Command1", "Option2", "Option1", "Text1"};
    QTest::newRow("Tab") << QString() << int(Qt::Key_Tab) << int(Qt::NoModifier) << forward;
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still set.
    QTest::newRow("Shift+Tab") << QString() << int(Qt::Key_Backtab) << int(Qt::ShiftModifier)
                               << back;
    QTest::newRow("Ctrl+Tab") << QString() << int(Qt::Key_Tab) << int(Qt::ControlModifier)
                              << forward;
    QTest::newRow("Tab, accept chosen")
        << "Option1" << int(Qt::Key_Tab) << int(Qt::NoModifier) << forward;
    // In the rows with a chosen option both options are still expected in the round: choosing one
    // must not take the other out of reach of the Tab key.
    QTest::newRow("Shift+Tab, decline chosen")
        << "Option2" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << back;
}

void GateTest::tabKeysWalkTheFocusOrder()
{
    QFETCH(QString, chosen);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, focus);
    auto folder = folderWith("no\r\n");
    ReportCatcher catcher;
    Startup startup(folder->path(), allWindows());
    QVERIFY(startup.start());
    AgreeForm* gate = startup.gate();
    // QApplication::focusWidget() is null as long as no window of the program is active, so the
    // walk cannot begin before this.
    QVERIFY(QTest::qWaitForWindowActive(gate));
    auto* text = control<QPlainTextEdit>(gate, "Text1");
    if (!chosen.isEmpty()) {
        control<QRadioButton>(gate, qPrintable(chosen))->click();
        // Back to the terms, so that every row starts its walk from the same widget.
        text->setFocus();
    }
    QCOMPARE(QApplication::focusWidget(), text);

    // Each press goes where a real key press goes: to the widget that has the focus.
    for (const QString& expected : focus) {
        // The cast picks the overload for widgets; a bare nullptr would fit the one for windows as
        // well.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), expected);
    }
    // A Tab handled by the text box as typing would show up here as an extra character.
    QCOMPARE(text->toPlainText(), QStringLiteral("Terms line one\nTerms, line two\n"));
    // Passing over an option with the focus must not choose it, and a choice made beforehand must
    // survive the round.
    QCOMPARE(control<QRadioButton>(gate, "Option1")->isChecked(), chosen == "Option1");
    QCOMPARE(control<QRadioButton>(gate, "Option2")->isChecked(), chosen == "Option2");
    QVERIFY(!catcher.endStatus);
}

void GateTest::acceptingRecordsYes()
{
    auto folder = folderWith("no\r\n");
    {
        // The block ends the first run completely, so the second one can know of the acceptance
        // only from the file.
        ReportCatcher catcher;
        Startup startup(folder->path(), allWindows());
        QVERIFY(startup.start());
        control<QRadioButton>(startup.gate(), "Option1")->click();
        control<QPushButton>(startup.gate(), "Command1")->click();
        QCOMPARE(folder->read("agree.dat"), QByteArray("yes\r\n"));
        QVERIFY(!startup.gate()->isVisible());
        QVERIFY(startup.mainWindow());
        QVERIFY(startup.mainWindow()->isVisible());
        QVERIFY(!catcher.endStatus);
        // Nothing but agree.dat is left behind by the replacement.
        QCOMPARE(QDir(folder->path()).entryList({"agree.dat*"}, QDir::Files | QDir::Hidden),
                 QStringList{"agree.dat"});
    }
    // The next start passes straight on.
    ReportCatcher catcher;
    Startup again(folder->path(), allWindows());
    QVERIFY(again.start());
    QVERIFY(!again.gate()->isVisible());
    QVERIFY(again.mainWindow());
}

void GateTest::leavingWithoutAccepting_data()
{
    QTest::addColumn<QString>("option"); // empty: none chosen
    QTest::addColumn<QString>("button");

    QTest::newRow("next, nothing chosen") << QString() << "Command1";
    QTest::newRow("next, declined") << "Option2"
                                    << "Command1";
    QTest::newRow("cancel, nothing chosen") << QString() << "Command2";
    // Choosing the option is not yet accepting: Cancel must leave the file alone even then.
    QTest::newRow("cancel, accepted") << "Option1"
                                      << "Command2";
    QTest::newRow("cancel, declined") << "Option2"
                                      << "Command2";
}

void GateTest::leavingWithoutAccepting()
{
    QFETCH(QString, option);
    QFETCH(QString, button);
    auto folder = folderWith("no\r\n");
    ReportCatcher catcher;
    Startup startup(folder->path(), allWindows());
    QVERIFY(startup.start());
    if (!option.isEmpty())
        control<QRadioButton>(startup.gate(), qPrintable(option))->click();
    control<QPushButton>(startup.gate(), qPrintable(button))->click();
    // Status 0 is a normal end, as opposed to the 1 after a failure. The comparison also fails if
    // no end was asked for at all.
    QCOMPARE(catcher.endStatus, 0);
    QVERIFY(!catcher.runtimeError);
    QVERIFY(!startup.mainWindow());
    QCOMPARE(folder->read("agree.dat"), QByteArray("no\r\n"));
}

void GateTest::typedTextIsIgnored()
{
    auto folder = folderWith("no\r\n");
    ReportCatcher catcher;
    Startup startup(folder->path(), allWindows());
    QVERIFY(startup.start());
    // The box's own text is not examined; what counts is that typing reaches neither the licence
    // file nor the acceptance.
    QTest::keyClicks(control<QPlainTextEdit>(startup.gate(), "Text1"), "my own terms");
    control<QRadioButton>(startup.gate(), "Option1")->click();
    control<QPushButton>(startup.gate(), "Command1")->click();
    QCOMPARE(folder->read("license.txt"), terms);
    QCOMPARE(folder->read("agree.dat"), QByteArray("yes\r\n"));
}

void GateTest::startFailures_data()
{
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QByteArray>("agree");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("detail"); // where in the file, if anywhere

    // The file is written first and then removed by the test, so the content given in this row
    // plays no part.
    QTest::newRow("agree.dat missing") << "agree.dat" << QByteArray() << "File not found"
                                       << "agree.dat" << QString();
    QTest::newRow("agree.dat empty") << QString() << QByteArray() << "Input past end of file"
                                     << "agree.dat"
                                     << "line 1";
    QTest::newRow("agree.dat with an open quote")
        << QString() << QByteArray("\"no\r\n") << "Bad record"
        << "agree.dat"
        << "line 1: unterminated quote";
    // The licence is missed here because "no" brings up the gate, which has to show it.
    QTest::newRow("license missing while not accepted")
        << "license.txt" << QByteArray("no\r\n") << "File not found"
        << "license.txt" << QString();
}

void GateTest::startFailures()
{
    QFETCH(QString, removed);
    QFETCH(QByteArray, agree);
    QFETCH(QString, failure);
    QFETCH(QString, file);
    QFETCH(QString, detail);
    auto folder = folderWith(agree);
    if (!removed.isEmpty())
        folder->remove(removed);
    ReportCatcher catcher;
    Startup startup(folder->path(), allWindows());
    // start() answers false instead of throwing: by then the failure has been reported and has
    // reached the catcher.
    QVERIFY(!startup.start());
    QVERIFY(catcher.runtimeError);
    QCOMPARE(catcher.runtimeError->failure(), failure);
    QCOMPARE(catcher.runtimeError->file(), folder->filePath(file));
    // Exactly one message, so a failure that is reported twice on its way out is caught as well.
    QCOMPARE(catcher.messages, QStringList{catcher.runtimeError->message()});
    // The message names the failure, the file and where in it.
    const QString shown = catcher.messages.value(0);
    QVERIFY2(shown.startsWith(failure) && shown.contains(folder->filePath(file)) &&
                 shown.contains(detail),
             qPrintable(shown));
    QCOMPARE(catcher.endStatus, 1);
    QVERIFY(!startup.gate()->isVisible());
    QVERIFY(!startup.mainWindow());
}

void GateTest::failedWriteKeepsAgreement_data()
{
    // "full" and "limit" make the system itself refuse; the other names are looked up in the table
    // of FailingCalls steps.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("ownCopyBefore"); // else only the read-only install folder's
    QTest::addColumn<QString>("reason");

    // The expected reason is built from the error number, so it matches the system's own wording.
    const QString full = qt_error_string(ENOSPC);
    QTest::newRow("file system full") << "full" << true << full;
    QTest::newRow("file size limit") << "limit" << true << qt_error_string(EFBIG);
    QTest::newRow("no room for a new file") << "open" << true << full;
    QTest::newRow("write fails") << "write" << true << full;
    QTest::newRow("write takes part, then fails") << "part" << true << full;
    QTest::newRow("write takes nothing") << "empty" << true << full;
    QTest::newRow("flush to the disk fails") << "sync" << true << qt_error_string(EIO);
    QTest::newRow("close reports the quota") << "close" << true << qt_error_string(EDQUOT);
    QTest::newRow("rename fails") << "rename" << true << qt_error_string(EIO);
    // With no own copy beforehand there is no old content to keep; the test then asks that no file
    // at all appears.
    QTest::newRow("write fails, no own copy yet") << "write" << false << full;
    QTest::newRow("file system full, no own copy yet") << "full" << false << full;
}

// Accepting with a disk that fails at any step of the replacement: the run-time
// error with the reason, no main window, and the acceptance as it was.
void GateTest::failedWriteKeepsAgreement()
{
    QFETCH(QString, fault);
    QFETCH(bool, ownCopyBefore);
    QFETCH(QString, reason);

    FullFileSystem fileSystem;
    if (fault == "full") {
        if (!fileSystem.mounted())
            QSKIP("only root can make a file system to fill");
        // Has to precede the call of userDataFolder() below, which reads this variable.
        qputenv("XDG_DATA_HOME", QFile::encodeName(fileSystem.path()));
    }
    // Not ownCopy(), which would name the temporary home even in the rows that use the file system
    // to be filled.
    const QString own = QDir(userDataFolder()).filePath("agree.dat");
    if (ownCopyBefore) {
        writeFiles(QFileInfo(own).path(), {});
        QFile file(own);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("no\r\n") == 4);
    }
    // Filled only now, as the old acceptance above would otherwise not fit on it.
    if (fault == "full")
        fileSystem.fill();
    auto folder = folderWith("no\r\n");
    // Without an own copy the install folder is made read-only, which forces the acceptance into
    // the user's folder. With one, the own copy is the file written anyway and the install folder
    // can stay as it is.
    ReadOnlyFolder readOnly(folder->path(), !ownCopyBefore);
    if (!readOnly.holds())
        QSKIP("no way to keep this user from writing a folder here");

    const std::map<QString, FailingCalls::Step> steps{
        {"open", FailingCalls::Step::Open},      {"write", FailingCalls::Step::Write},
        {"part", FailingCalls::Step::PartWrite}, {"empty", FailingCalls::Step::EmptyWrite},
        {"sync", FailingCalls::Step::Sync},      {"close", FailingCalls::Step::Close},
        {"rename", FailingCalls::Step::Rename}};
    // Lists only the steps whose error is not ENOSPC, which is used for the rest.
    const std::map<QString, int> errors{{"sync", EIO}, {"close", EDQUOT}, {"rename", EIO}};

    ReportCatcher catcher;
    Startup startup(folder->path(), allWindows());
    QVERIFY(startup.start());
    QVERIFY(startup.gate()->isVisible());
    {
        // Optional, because a row uses one of the two faults or neither. Both end with this block:
        // the size limit in particular holds for the whole process and would also stop the test's
        // own output to a file.
        std::optional<FailingCalls> failing;
        if (steps.count(fault))
            failing.emplace(steps.at(fault), errors.count(fault) ? errors.at(fault) : ENOSPC);
        std::optional<FileSizeLimit> limit;
        if (fault == "limit")
            limit.emplace();
        accept(startup.gate());
    }

    QVERIFY(catcher.runtimeError);
    QCOMPARE(catcher.runtimeError->failure(), QStringLiteral("Cannot write file"));
    QCOMPARE(catcher.runtimeError->file(), own);
    QCOMPARE(catcher.runtimeError->detail(), reason);
    QCOMPARE(catcher.endStatus, 1);
    QVERIFY(!startup.mainWindow());
    // A failed first acceptance must not leave an empty agree.dat, which the next start would
    // refuse to read.
    QCOMPARE(QFileInfo::exists(own), ownCopyBefore);
    if (ownCopyBefore)
        QCOMPARE(contentOf(own), QByteArray("no\r\n"));
    // Nothing half-written is left beside it either.
    QCOMPARE(filesBeside(QFileInfo(own).path()),
             ownCopyBefore ? QStringList{"agree.dat"} : QStringList{});
    QCOMPARE(folder->read("agree.dat"), QByteArray("no\r\n"));
}

void GateTest::folderCannotBeMade_data()
{
    QTest::addColumn<QString>("place");  // where the user's data folder would go
    QTest::addColumn<QString>("folder"); // the folder the message names, below the home
    // A list, since one and the same row meets different errors depending on who runs it.
    QTest::addColumn<QStringList>("reasons");

    // Root is kept out by the folder's immutable flag, which the system reports
    // as an operation not permitted.
    QTest::newRow("read-only home folder")
        << "home"
        << ".local" << QStringList{qt_error_string(EACCES), qt_error_string(EPERM)};
    QTest::newRow("data folder below a plain file")
        << "plain"
        << "plain/ionora" << QStringList{qt_error_string(ENOTDIR)};
}

// Where the user's own data folder cannot be made, the message says so and why.
void GateTest::folderCannotBeMade()
{
    QFETCH(QString, place);
    QFETCH(QString, folder);
    QFETCH(QStringList, reasons);
    const QString home = m_dataHome->path();
    if (place == "home") {
        // With XDG_DATA_HOME out of the way the folder follows from HOME as .local/share/ionora.
        // The message is expected to name .local, the first folder on that path that is missing.
        qunsetenv("XDG_DATA_HOME");
        qputenv("HOME", QFile::encodeName(home));
    } else {
        // A plain file takes the place of the data home, so the folder plain/ionora cannot be made
        // below it, whoever tries.
        writeFiles(home, {"plain"});
        qputenv("XDG_DATA_HOME", QFile::encodeName(QDir(home).filePath("plain")));
    }
    const QByteArray oldHome = qgetenv("HOME");
    auto install = folderWith("no\r\n");
    ReportCatcher catcher;
    Startup startup(install->path(), allWindows());
    // Started while everything can still be written, so that the failure comes from accepting and
    // not from the start.
    QVERIFY(startup.start());
    {
        // Closes the install folder, which leaves the user's own folder as the only place for the
        // acceptance.
        ReadOnlyFolder readOnlyInstall(install->path());
        ReadOnlyFolder readOnlyHome(home, place == "home");
        if (!readOnlyInstall.holds() || !readOnlyHome.holds())
            QSKIP("no way to keep this user from writing a folder here");
        accept(startup.gate());
    }
    qputenv("HOME", oldHome);

    QVERIFY(catcher.runtimeError);
    QCOMPARE(catcher.runtimeError->failure(), QStringLiteral("Cannot write file"));
    // Only the beginning is compared, because the file lies deeper than the folder named: .local
    // is followed by share/ionora/agree.dat.
    QVERIFY2(catcher.runtimeError->file().startsWith(QDir(home).filePath(folder)),
             qPrintable(catcher.runtimeError->message()));
    const QString detail = catcher.runtimeError->detail();
    const QString made = "the folder " + QDir(home).filePath(folder) + " could not be made: ";
    // After the fixed beginning the rest must be one of the reasons, word for word. startsWith
    // comes first because sliced() needs a detail at least that long.
    QVERIFY2(detail.startsWith(made) && reasons.contains(detail.sliced(made.size())),
             qPrintable(detail));
    QVERIFY(!startup.mainWindow());
    QCOMPARE(install->read("agree.dat"), QByteArray("no\r\n"));
}

// Without HOME the user's folder is the home folder the system records for the user,
// never one below the root folder.
void GateTest::userFolderWithoutHome()
{
    const QByteArray oldHome = qgetenv("HOME");
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("HOME");
    // The environment is read during this call, so HOME can go back straight after it, before a
    // skip or a failed check leaves the function.
    const QString folder = userDataFolder();
    qputenv("HOME", oldHome);
    const QString home = homeOfUser();
    if (home.isEmpty())
        QSKIP("the system records no home folder for this user");
    QCOMPARE(folder, QDir(home).filePath(".local/share/ionora"));
}

// A user with no data folder of their own who cannot write the install folder's copy
// is told that there is nowhere to keep the acceptance.
void GateTest::noFolderOfTheUsersOwn()
{
    auto folder = folderWith("no\r\n");
    ReportCatcher catcher;
    bool mainWindowOpened = false;
    // Made directly and not by Startup, so that the user's folder can be given as an empty path.
    // The callback takes the place of opening the main window.
    AgreeForm gate(folder->path(), QString(), [&] { mainWindowOpened = true; });
    QVERIFY(runGuarded([&] { gate.load(); }));
    {
        ReadOnlyFolder readOnly(folder->path());
        if (!readOnly.holds())
            QSKIP("no way to keep this user from writing a folder here");
        accept(&gate);
    }
    QVERIFY(catcher.runtimeError);
    QCOMPARE(catcher.runtimeError->message(),
             "Cannot write file: " + folder->filePath("agree.dat") +
                 " (this user has no home folder to keep an own acceptance in)");
    // The way on is open only after the acceptance is stored; a failed write must not run the
    // callback.
    QVERIFY(!mainWindowOpened);
    QCOMPARE(folder->read("agree.dat"), QByteArray("no\r\n"));
}

void GateTest::acceptanceThroughLink_data()
{
    QTest::addColumn<bool>("relative");
    QTest::addColumn<bool>("targetReadOnly"); // the administrator's folder
    QTest::newRow("absolute link") << false << false;
    QTest::newRow("relative link") << true << false;
    QTest::newRow("administrator's folder read-only") << false << true;
}

// The install folder's agree.dat as a link to the administrator's copy elsewhere:
// whoever may write that copy accepts for everyone through the link, which stays;
// anyone else keeps an own copy.
void GateTest::acceptanceThroughLink()
{
    QFETCH(bool, relative);
    QFETCH(bool, targetReadOnly);
    auto folder = folderWith("no\r\n");
    QTemporaryDir etc;
    const QString admin = QDir(etc.path()).filePath("ionora");
    writeFiles(admin, {});
    const QString target = QDir(admin).filePath("agree.dat");
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("no\r\n") == 4);
    }
    // A relative link is resolved from the folder it stands in and not from the working folder, so
    // the path is worked out from the install folder.
    const QString linkText = relative ? QDir(folder->path()).relativeFilePath(target) : target;
    // symlink() does not replace an existing file, so the name has to be free.
    folder->remove("agree.dat");
    QCOMPARE(::symlink(QFile::encodeName(linkText).constData(),
                       QFile::encodeName(folder->filePath("agree.dat")).constData()),
             0);

    {
        ReadOnlyFolder readOnly(admin, targetReadOnly);
        if (!readOnly.holds())
            QSKIP("no way to keep this user from writing a folder here");
        ReportCatcher catcher;
        Startup startup(folder->path(), allWindows());
        QVERIFY(startup.start());
        QVERIFY(startup.gate()->isVisible());
        accept(startup.gate());
        QVERIFY2(!catcher.runtimeError,
                 catcher.runtimeError ? qPrintable(catcher.runtimeError->message()) : "");
        QVERIFY(startup.mainWindow());
    }

    // The link is left as it was made.
    char written[4096] = {};
    // readlink() adds no terminating zero and returns -1 on failure. The length it gives is
    // therefore used, and qMax turns a failure into an empty text that fails the comparison.
    const ssize_t size = ::readlink(QFile::encodeName(folder->filePath("agree.dat")).constData(),
                                    written, sizeof written - 1);
    QCOMPARE(QByteArray(written, int(qMax<ssize_t>(size, 0))), QFile::encodeName(linkText));
    // Either the target or the own copy says yes, depending on the row, and the other one shows no
    // trace of the acceptance.
    QCOMPARE(contentOf(target), targetReadOnly ? QByteArray("no\r\n") : QByteArray("yes\r\n"));
    QCOMPARE(contentOf(ownCopy()), targetReadOnly ? QByteArray("yes\r\n") : QByteArray());
    // Neither the folder of the target nor that of the link may keep a temporary file.
    QCOMPARE(filesBeside(admin), QStringList{"agree.dat"});
    QCOMPARE(filesBeside(folder->path()), QStringList{"agree.dat"});
}

void GateTest::longLinesShownInParts_data()
{
    QTest::addColumn<QString>("terms");
    QTest::addColumn<QList<int>>("lengths"); // of the lines shown, their ends left out

    // All the rows are built from the limit itself, so they stay right when it changes.
    const int longest = int(LongestShownLine);
    QTest::newRow("short lines as they are") << "one\r\ntwo\r\n" << QList<int>{3, 3};
    QTest::newRow("longest line as it is") << QString(longest, 'x') + "\r\n" << QList<int>{longest};
    QTest::newRow("line without blanks broken where full") << QString(2 * longest + 5, 'x') + "\r\n"
                                                           << QList<int>{longest, longest, 5};
    // One character more than the x's goes into the first part: longest - 10 of them and the blank
    // make longest - 9, and the 30 y's follow.
    QTest::newRow("broken after its last blank")
        << QString(longest - 10, 'x') + ' ' + QString(30, 'y') + "\r\n"
        << QList<int>{longest - 9, 30};
    // The line has longest + 11 characters. Breaking at its blank would leave a first part of just
    // 11, so it is cut where full instead, with 11 left over.
    QTest::newRow("a blank in the first half does not count")
        << QString(10, 'x') + ' ' + QString(longest, 'y') + "\r\n"
        << QList<int>{longest, 11};
    // The last character takes two UTF-16 units, so the line is longest + 1 units long. A cut at
    // the limit would fall between the two, so it is made one unit earlier.
    QTest::newRow("a character of two halves is not split")
        << QString(longest - 1, 'x') + QString::fromUtf16(u"\U0001F600") + "\r\n"
        << QList<int>{longest - 1, 2};
    // Together the two lines exceed the limit, but neither does alone. Measuring from the start of
    // the collected text would wrongly break the second one.
    QTest::newRow("each line counted from its own start")
        << QString(longest - 2, 'x') + "\r\n" + QString(longest - 2, 'y') + "\r\n"
        << QList<int>{longest - 2, longest - 2};
}

// A licence of very long lines is shown in lines the text box lays out quickly, and
// nothing of it is lost.
void GateTest::longLinesShownInParts()
{
    QFETCH(QString, terms);
    QFETCH(QList<int>, lengths);
    QString shown;
    // Each call adds to what the earlier ones collected, just as a licence of many lines is built
    // up.
    for (const QString& line : terms.split("\r\n", Qt::SkipEmptyParts))
        appendShownLine(shown, line);
    QList<int> shownLengths;
    for (const QString& line : shown.split("\r\n", Qt::SkipEmptyParts))
        shownLengths.append(int(line.size()));
    QCOMPARE(shownLengths, lengths);
    // With the line ends taken out, both texts must be the same: a break adds nothing else, and
    // the blank it follows stays at the end of its part.
    QCOMPARE(QString(shown).remove("\r\n"), QString(terms).remove("\r\n"));

    // The gate shows them so.
    if (terms.toLatin1() != terms.toUtf8())
        return; // the licence file is 8-bit text
    // Reached only by rows of plain ASCII, as the two encodings agree on nothing else. The row
    // with the two-unit character has ended by then.
    auto folder = folderWith("no\r\n", terms.toLatin1());
    QCOMPARE(readLicense(folder->filePath("license.txt")), shown);
    ReportCatcher catcher;
    Startup startup(folder->path(), allWindows());
    QVERIFY(startup.start());
    QTextDocument* document = control<QPlainTextEdit>(startup.gate(), "Text1")->document();
    QList<int> blocks;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // A block's length counts the separator at its end, so an empty block has length 1. That
        // skips the one that follows the last line end.
        if (block.length() > 1)
            blocks.append(block.length() - 1);
    }
    QCOMPARE(blocks, lengths);
}

void GateTest::acceptanceOfEachUser_data()
{
    QTest::addColumn<bool>("installReadOnly");
    QTest::addColumn<QByteArray>("installAgree");
    QTest::addColumn<QByteArray>("ownAgree"); // null: the user has no copy
    QTest::addColumn<bool>("gateShown");
    QTest::addColumn<QByteArray>("installAfter");
    QTest::addColumn<QByteArray>("ownAfter");

    const QByteArray no("no\r\n");
    const QByteArray yes("yes\r\n");
    // Null and not merely empty: the test tells "no file" from "an empty file" by isNull().
    const QByteArray none;
    QTest::newRow("writable install folder keeps its copy")
        << false << no << none << true << yes << none;
    QTest::newRow("read-only install folder: the user's own copy")
        << true << no << none << true << no << yes;
    QTest::newRow("own acceptance passes a read-only install folder")
        << true << no << yes << false << no << yes;
    // The own copy wins even where it is the stricter one: it says no, so the gate is shown
    // although the install folder says yes, and the acceptance goes into the own copy although the
    // install folder can be written.
    QTest::newRow("own copy is read before the install folder's")
        << false << yes << no << true << yes << yes;
}

void GateTest::acceptanceOfEachUser()
{
    QFETCH(bool, installReadOnly);
    QFETCH(QByteArray, installAgree);
    QFETCH(QByteArray, ownAgree);
    QFETCH(bool, gateShown);
    QFETCH(QByteArray, installAfter);
    QFETCH(QByteArray, ownAfter);

    auto folder = folderWith(installAgree);
    if (!ownAgree.isNull()) {
        writeFiles(ownFolder(), {});
        QFile own(ownCopy());
        QVERIFY(own.open(QIODevice::WriteOnly) && own.write(ownAgree) == ownAgree.size());
    }
    // Comes after the files are laid out, and lasts to the end of the test, so the second start
    // below meets the same closed folder.
    ReadOnlyFolder readOnly(folder->path(), installReadOnly);
    if (!readOnly.holds())
        QSKIP("no way to keep this user from writing a folder here");

    {
        ReportCatcher catcher;
        Startup startup(folder->path(), allWindows());
        QVERIFY(startup.start());
        QCOMPARE(startup.gate()->isVisible(), gateShown);
        if (gateShown)
            accept(startup.gate());
        // The description is worked out whether or not the check fails.
        QVERIFY2(!catcher.runtimeError,
                 catcher.runtimeError ? qPrintable(catcher.runtimeError->message()) : "");
        QVERIFY(startup.mainWindow());
        QVERIFY(startup.mainWindow()->isVisible());
    }
    QCOMPARE(folder->read("agree.dat"), installAfter);
    // Asked separately because a missing copy and an empty one look the same to contentOf().
    QCOMPARE(QFileInfo::exists(ownCopy()), !ownAfter.isNull());
    QCOMPARE(contentOf(ownCopy()), ownAfter);
    QCOMPARE(filesBeside(folder->path()), QStringList{"agree.dat"});

    // From now on this user passes straight on.
    ReportCatcher catcher;
    Startup again(folder->path(), allWindows());
    QVERIFY(again.start());
    QVERIFY(!again.gate()->isVisible());
    QVERIFY(again.mainWindow());
}

void GateTest::unfinishedReplacementsRemoved_data()
{
    QTest::addColumn<bool>("installReadOnly");
    QTest::newRow("beside the install folder's copy") << false;
    QTest::newRow("beside the user's own copy") << true;
}

void GateTest::unfinishedReplacementsRemoved()
{
    QFETCH(bool, installReadOnly);
    auto folder = folderWith("no\r\n");
    // What must survive in either folder: the look-alikes, the fresh file and the locked one.
    const QStringList kept = otherFiles + QStringList{newReplacement, lockedReplacement};
    for (const QString& at : {folder->path(), ownFolder()}) {
        // Both folders get the same files, so the one that is not written in shows whether
        // anything outside the right folder was removed.
        writeFiles(at, unfinishedReplacements + otherFiles + QStringList{lockedReplacement});
        // Written with age 0, while the others are an hour old.
        writeFiles(at, {newReplacement}, 0);
    }
    // Another instance, slow to write, still holds its new file.
    QFile locked(QDir(installReadOnly ? ownFolder() : folder->path()).filePath(lockedReplacement));
    QVERIFY(locked.open(QIODevice::ReadOnly));
    // A flock belongs to this opening of the file, so the program's own attempt conflicts with it
    // even within the same process. It lasts until locked is closed at the end of the test.
    QCOMPARE(::flock(locked.handle(), LOCK_EX), 0);
    ReadOnlyFolder readOnly(folder->path(), installReadOnly);
    if (!readOnly.holds())
        QSKIP("no way to keep this user from writing a folder here");

    ReportCatcher catcher;
    Startup startup(folder->path(), allWindows());
    QVERIFY(startup.start());
    accept(startup.gate());
    QVERIFY(startup.mainWindow());

    // Only the folder written in is tidied, and only of what a replacement left and
    // no longer works on.
    QStringList tidied = QStringList{"agree.dat"} + kept;
    QStringList untouched = tidied + unfinishedReplacements;
    // In this row the acceptance goes into the install folder, and the user's folder was given the
    // other files but no agree.dat.
    if (!installReadOnly)
        untouched.removeOne("agree.dat");
    tidied.sort();
    untouched.sort();
    QCOMPARE(filesBeside(installReadOnly ? ownFolder() : folder->path()), tidied);
    QCOMPARE(filesBeside(installReadOnly ? folder->path() : ownFolder()), untouched);
}

void GateTest::onlyAnAcceptanceIsReplaced_data()
{
    QTest::addColumn<QString>("link"); // agree.dat is: "none" the file, else a link of
                                       // "own" (this user's) or "other" (another user's)
    QTest::addColumn<QString>("targetName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("refusal"); // empty: replaced

    const QByteArray passwd = "root:x:0:0:root:/root:/bin/bash\n";
    QTest::newRow("own link to an acceptance") << "own"
                                               << "agree.dat" << QByteArray("no\r\n") << QString();
    // A file that says yes already is still an acceptance and may be written again; the outcome is
    // the same content and no refusal.
    QTest::newRow("own link to an acceptance that says yes")
        << "own"
        << "agree.dat" << QByteArray("yes\r\n") << QString();
    // Both the name and the content are wrong here, and the refusal expected is the one for the
    // name.
    QTest::newRow("own link to a file of another name") << "own"
                                                        << "passwd" << passwd << otherName;
    QTest::newRow("own link to an agree.dat that is no acceptance")
        << "own"
        << "agree.dat" << QByteArray("setting,1\r\n") << otherContent;
    QTest::newRow("an agree.dat of other content")
        << "none"
        << "agree.dat" << QByteArray("accepted\r\n") << otherContent;
    // Reading an empty file is a failure at the start, and writing does not repair it: it has no
    // first field that says no or yes.
    QTest::newRow("an empty agree.dat") << "none"
                                        << "agree.dat" << QByteArray() << otherContent;
    QTest::newRow("another user's link to an acceptance")
        << "other"
        << "agree.dat" << QByteArray("no\r\n") << notFollowed;
    // The owner of the link is what is refused, ahead of anything about its target: the text is
    // the same as for a link to a true acceptance.
    QTest::newRow("another user's link to a file of another name")
        << "other"
        << "passwd" << passwd << notFollowed;
}

// Writing the acceptance follows only this user's or root's links, and replaces
// nothing but an acceptance file; what it refuses stays as it was.
void GateTest::onlyAnAcceptanceIsReplaced()
{
    QFETCH(QString, link);
    QFETCH(QString, targetName);
    QFETCH(QByteArray, content);
    QFETCH(QString, refusal);
    if (link == "other" && ::geteuid() != 0)
        QSKIP("only root can give a link to another user");

    QTemporaryDir dir;
    const QString install = QDir(dir.path()).filePath("install");
    const QString elsewhere = QDir(dir.path()).filePath("elsewhere");
    writeFiles(install, {});
    writeFiles(elsewhere, {});
    const QString agree = QDir(install).filePath("agree.dat");
    // Without a link the target is agree.dat itself, so the checks below can look at target in
    // every row.
    const QString target = link == "none" ? agree : QDir(elsewhere).filePath(targetName);
    writeFile(target, content);
    if (link != "none")
        makeLink(target, agree, link == "own" ? ::geteuid() : nobodyId);

    // An empty refusal means that the write went through, as writeOutcome() gives an empty text
    // for success.
    QCOMPARE(writeOutcome(agree), refusal);
    QCOMPARE(contentOf(target), refusal.isEmpty() ? QByteArray("yes\r\n") : content);
    QCOMPARE(QFileInfo(agree).isSymLink(), link != "none");
    // Looks beside the target, where a replacement through a link would leave its temporary file.
    QCOMPARE(QDir(QFileInfo(target).path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{targetName});
}

// Root at the gate of a teacher's install folder: the teacher puts a link to one of
// root's files in place of agree.dat. Root's acceptance goes to root's own folder, and
// the file the link names is untouched.
void GateTest::anotherUsersLinkWhileTheGateIsOpen()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a folder and a link to another user");
    auto folder = folderWith("no\r\n");
    QTemporaryDir rootsFiles;
    const QString passwd = QDir(rootsFiles.path()).filePath("passwd");
    const QByteArray passwdContent = "root:x:0:0:root:/root:/bin/bash\n";
    writeFile(passwd, passwdContent);
    // The folder now belongs to the other user, who may thus exchange the files in it while the
    // gate is open.
    QCOMPARE(::chown(QFile::encodeName(folder->path()).constData(), nobodyId, nobodyId), 0);

    ReportCatcher catcher;
    Startup startup(folder->path(), allWindows());
    QVERIFY(startup.start());
    QVERIFY(startup.gate()->isVisible());
    // The start has read agree.dat as a plain file by now. What it saw then must not be relied on
    // when the acceptance is written.
    folder->remove("agree.dat");
    makeLink(passwd, folder->filePath("agree.dat"), nobodyId);
    accept(startup.gate());

    QVERIFY2(!catcher.runtimeError,
             catcher.runtimeError ? qPrintable(catcher.runtimeError->message()) : "");
    QVERIFY(startup.mainWindow());
    QCOMPARE(contentOf(passwd), passwdContent);
    QVERIFY(QFileInfo(folder->filePath("agree.dat")).isSymLink());
    // A refused install copy is no failure for this user: the acceptance is stored in their own
    // folder and the program goes on.
    QCOMPARE(contentOf(ownCopy()), QByteArray("yes\r\n"));
}

void GateTest::checkedAtTheMomentOfReplacing_data()
{
    QTest::addColumn<QString>("swap"); // what takes agree.dat's place just before
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a teacher's notes") << "notes" << otherContent;
    QTest::newRow("a link") << "link"
                            << "a link stands where the file was; nothing is written through it";
    QTest::newRow("a folder") << "folder"
                              << "not a regular file";
}

// Whatever stands in agree.dat's place at the moment it is replaced is what is checked:
// a file put there after the check is given back as it was.
void GateTest::checkedAtTheMomentOfReplacing()
{
    QFETCH(QString, swap);
    QFETCH(QString, refusal);
    auto folder = folderWith("no\r\n");
    const QString agree = folder->filePath("agree.dat");
    QTemporaryDir elsewhere;
    const QString linked = QDir(elsewhere.path()).filePath("agree.dat");
    // A genuine acceptance, so the refusal in the link's row can only be due to its being a link.
    writeFile(linked, "no\r\n");
    const QByteArray notes = "Period 3: bring goggles\r\n";

    QString outcome;
    {
        // Runs inside the writer's first rename, so after its checks of the file it found. A later
        // rename, such as one that gives a file back, is not disturbed.
        RenameInterrupted swapping([&](int, const char*) {
            folder->remove("agree.dat");
            if (swap == "notes")
                writeFile(agree, notes);
            else if (swap == "link")
                makeLink(linked, agree, ::geteuid());
            else
                QDir().mkdir(agree);
        });
        outcome = writeOutcome(agree);
    }
    QCOMPARE(outcome, refusal);
    if (swap == "notes")
        QCOMPARE(contentOf(agree), notes);
    // What was put there must still be of the same kind: a refusal may not turn the link or the
    // folder into a plain file.
    QCOMPARE(QFileInfo(agree).isSymLink(), swap == "link");
    QCOMPARE(QFileInfo(agree).isDir(), swap == "folder");
    QCOMPARE(contentOf(linked), QByteArray("no\r\n"));
    // filesBeside() does not list folders, hence the empty list for that row. In the others a
    // leftover temporary file would make the list longer.
    QCOMPARE(filesBeside(folder->path()),
             swap == "folder" ? QStringList() : QStringList{"agree.dat"});
}

void GateTest::raceWithAnotherInstance_data()
{
    QTest::addColumn<bool>("newFileRemoved");
    QTest::newRow("the other instance's rename came first") << false;
    QTest::newRow("the other instance removed this one's new file") << true;
}

// Two instances accept at once: the one that comes second, whichever way it lost,
// finds the acceptance written and goes on.
void GateTest::raceWithAnotherInstance()
{
    QFETCH(bool, newFileRemoved);
    auto folder = folderWith("no\r\n");
    ReportCatcher catcher;
    Startup startup(folder->path(), allWindows());
    QVERIFY(startup.start());
    {
        RenameInterrupted other([&](int at, const char* newFile) {
            // The other instance's whole acceptance, start to finish, at the moment when this one
            // is about to rename its own new file.
            writeAcceptance(folder->filePath("agree.dat"));
            // The name is relative to the folder open as at. With it gone, this instance's rename
            // has nothing to move and fails, which must still count as accepted because agree.dat
            // says yes.
            if (newFileRemoved)
                ::unlinkat(at, newFile, 0);
        });
        accept(startup.gate());
    }
    QVERIFY2(!catcher.runtimeError,
             catcher.runtimeError ? qPrintable(catcher.runtimeError->message()) : "");
    QVERIFY(startup.mainWindow());
    QCOMPARE(folder->read("agree.dat"), QByteArray("yes\r\n"));
    QCOMPARE(filesBeside(folder->path()), QStringList{"agree.dat"});
}

void GateTest::replacementKeepsPermissions_data()
{
    QTest::addColumn<int>("mode");
    // The telling row: under the umask 022 a new file asked for with 0666 comes out as 0644, so
    // the mode has to be set explicitly to come through.
    QTest::newRow("shared by everyone") << 0666;
    QTest::newRow("group may read") << 0640;
    QTest::newRow("the owner's alone") << 0600;
}

// The replaced agree.dat keeps the permissions it had, whatever the process's umask.
void GateTest::replacementKeepsPermissions()
{
    QFETCH(int, mode);
    auto folder = folderWith("no\r\n");
    const QByteArray agree = QFile::encodeName(folder->filePath("agree.dat"));
    QCOMPARE(::chmod(agree.constData(), mode_t(mode)), 0);
    const mode_t oldMask = ::umask(022);
    // The outcome is kept and compared later, so that a failed check cannot leave the function
    // before the old umask is back.
    const QString outcome = writeOutcome(folder->filePath("agree.dat"));
    ::umask(oldMask);
    QCOMPARE(outcome, QString());
    struct stat status {};
    QCOMPARE(::stat(agree.constData(), &status), 0);
    // The mask drops the bits for the kind of file and keeps the permissions with the set-id and
    // sticky bits.
    QCOMPARE(int(status.st_mode & 07777), mode);
    QCOMPARE(folder->read("agree.dat"), QByteArray("yes\r\n"));
}

void GateTest::userFolderFromEnvironment_data()
{
    QTest::addColumn<QByteArray>("dataHome"); // null: not set
    QTest::addColumn<QByteArray>("home");     // null: not set; "temp": the test's own
    QTest::addColumn<QString>("below");       // the folder's place: "temp", "record"
    QTest::addColumn<QString>("folder");

    // The path is only worked out and not made, so it need not exist on the machine.
    QTest::newRow("absolute XDG_DATA_HOME")
        << QByteArray("/srv/data") << QByteArray("temp") << QString() << "/srv/data/ionora";
    QTest::newRow("relative XDG_DATA_HOME is ignored")
        << QByteArray("data") << QByteArray("temp") << "temp"
        << ".local/share/ionora";
    // Set but empty, which has to be treated like not set and must not lead to a folder called
    // /ionora.
    QTest::newRow("empty XDG_DATA_HOME") << QByteArray("") << QByteArray("temp") << "temp"
                                         << ".local/share/ionora";
    // A relative HOME would depend on the working folder, so it is passed over for the home in the
    // user database.
    QTest::newRow("relative HOME: the user's record")
        << QByteArray() << QByteArray("home") << "record"
        << ".local/share/ionora";
}

// The user's data folder is always an absolute one, never below the folder the
// program was started in.
void GateTest::userFolderFromEnvironment()
{
    QFETCH(QByteArray, dataHome);
    QFETCH(QByteArray, home);
    QFETCH(QString, below);
    QFETCH(QString, folder);
    const QByteArray oldHome = qgetenv("HOME");
    // Null means that the variable is removed; an empty value still sets it, to an empty text.
    if (dataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", dataHome);
    // The word "temp" stands for the temporary home, whose path is not known yet when the rows are
    // made.
    qputenv("HOME", home == "temp" ? QFile::encodeName(m_dataHome->path()) : home);
    const QString found = userDataFolder();
    qputenv("HOME", oldHome);

    QString expected = folder;
    if (below == "temp")
        expected = QDir(m_dataHome->path()).filePath(folder);
    if (below == "record") {
        if (homeOfUser().isEmpty())
            QSKIP("the system records no home folder for this user");
        expected = QDir(homeOfUser()).filePath(folder);
    }
    QCOMPARE(found, expected);
}

// A user with neither HOME nor a home folder in the user database has no data folder
// (the acceptance then goes nowhere but the install folder), never a relative one.
void GateTest::userWithNoHomeAtAll()
{
    const uid_t stranger = unknownUser();
    if (::geteuid() != 0 || stranger == 0)
        QSKIP("only root can become a user that the system does not know");
    int answer[2];
    QCOMPARE(::pipe(answer), 0);
    // A separate process, because giving up root's ids cannot be undone and the other tests still
    // need them. The child leaves by _exit, so it does not run the clean-up of the objects it
    // shares with its parent, such as deleting the temporary home.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(answer[0]);
        qunsetenv("HOME");
        qunsetenv("XDG_DATA_HOME");
        // The group goes first: after setuid() the process no longer has the right to change it.
        // Status 2 marks a failure here, 3 one in sending the answer.
        if (::setgid(stranger) != 0 || ::setuid(stranger) != 0)
            ::_exit(2);
        // The brackets make an empty answer visible: "[]" says that there is no folder, while
        // nothing at all says that the child never got this far.
        const QByteArray folder = "[" + userDataFolder().toUtf8() + "]";
        ::_exit(::write(answer[1], folder.constData(), size_t(folder.size())) == folder.size() ? 0
                                                                                               : 3);
    }
    ::close(answer[1]);
    char buffer[4096];
    QByteArray folder;
    // read() returns 0 once the last writing end is closed. The parent's copy was closed above for
    // that reason; with it open the loop would wait forever after the child has ended.
    for (ssize_t got; (got = ::read(answer[0], buffer, sizeof buffer)) > 0;)
        folder.append(buffer, got);
    ::close(answer[0]);
    int status = 0;
    // Collects the child, so that no ended process is left over, and gives the status that tells
    // its failures apart.
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(folder, QByteArray("[]"));
}

// Makes the main function with a QApplication, which widgets need. The .moc file follows because
// GateTest has its Q_OBJECT in this source file and not in a header.
QTEST_MAIN(GateTest)
#include "tst_gate.moc"
