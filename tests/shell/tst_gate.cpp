#include "app/allwindows.h"
#include "installfolder.h"
#include "platform/appearance.h"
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
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace ionora;
using ionora::test::InstallFolder;
using ionora::test::ReportCatcher;

namespace {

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

template <typename T> T* control(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// For as long as it lives, a folder that this process cannot add a file to (unless
// told to leave it as it is): its permissions say so to an ordinary user; root, whom
// permissions do not stop, is stopped by the folder's immutable flag.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString path, bool readOnly = true)
        : m_path(std::move(path))
        , m_readOnly(readOnly)
    {
        if (!m_readOnly)
            return;
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner);
        if (::geteuid() == 0)
            m_immutable = setImmutable(true);
    }
    ~ReadOnlyFolder()
    {
        if (m_immutable)
            setImmutable(false);
        if (m_readOnly)
            QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False where this machine gives no way to keep this user out.
    bool holds() const
    {
        return !m_readOnly || ::access(QFile::encodeName(m_path).constData(), W_OK) != 0;
    }

private:
    bool setImmutable(bool on) const
    {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    QString m_path;
    bool m_readOnly;
    bool m_immutable = false;
};

// Files that an interrupted replacement of agree.dat leaves, and files that only
// look like them.
const QStringList unfinishedReplacements{"agree.dat.aBcDeF", "agree.dat.Q7x2Lm"};
const QStringList otherFiles{"agree.dat.bak", "agree.dat.abcdefg", "agree.dat.abcd"};

void writeFiles(const QString& folder, const QStringList& names)
{
    QDir().mkpath(folder);
    for (const QString& name : names) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }
}

QStringList filesBeside(const QString& folder)
{
    QStringList names = QDir(folder).entryList({"agree.dat*"}, QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "Next >" with "I accept terms of the  License." chosen.
void accept(AgreeForm* gate)
{
    control<QRadioButton>(gate, "Option1")->click();
    control<QPushButton>(gate, "Command1")->click();
}

// The next widget that the Tab key reaches.
QWidget* nextTabStop(QWidget* from)
{
    QWidget* next = from->nextInFocusChain();
    while (next != from &&
           !((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(from->window())))
        next = next->nextInFocusChain();
    return next;
}

} // namespace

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
    void failedWriteKeepsAgreement();
    void acceptanceOfEachUser_data();
    void acceptanceOfEachUser();
    void unfinishedReplacementsRemoved_data();
    void unfinishedReplacementsRemoved();

private:
    // The user's own data folder, in a temporary home of each test's own.
    QString ownFolder() const { return QDir(m_dataHome->path()).filePath("ionora"); }
    QString ownCopy() const { return QDir(ownFolder()).filePath("agree.dat"); }

    std::unique_ptr<QTemporaryDir> m_dataHome;
};

void GateTest::initTestCase()
{
    setUpAppearance();
    nameApplication();
}

void GateTest::init()
{
    m_dataHome = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dataHome->isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome->path()));
    QCOMPARE(userDataFolder(), ownFolder());
}

void GateTest::cleanup()
{
    qunsetenv("XDG_DATA_HOME");
    m_dataHome.reset();
}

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
    QTest::newRow("capital No") << QByteArray("No\r\n") << false;
    QTest::newRow("NO") << QByteArray("NO\r\n") << false;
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
    QCOMPARE(startup.gate()->isVisible(), gateShown);
    QCOMPARE(startup.mainWindow() != nullptr, !gateShown);
    if (!gateShown) {
        QVERIFY(startup.mainWindow()->isVisible());
        QCOMPARE(folder->read("agree.dat"), agree); // passing on writes nothing
    }
    QVERIFY(!catcher.endStatus);
}

void GateTest::showsTheTerms_data()
{
    QTest::addColumn<QByteArray>("license");
    QTest::addColumn<QString>("shown");

    QTest::newRow("lines end with CR LF") << terms << "Terms line one\r\nTerms, line two\r\n";
    QTest::newRow("last line without end") << QByteArray("a\rb") << "a\r\nb\r\n";
    QTest::newRow("empty license") << QByteArray() << QString();
}

void GateTest::showsTheTerms()
{
    QFETCH(QByteArray, license);
    QFETCH(QString, shown);
    auto folder = folderWith("no\r\n", license);
    QCOMPARE(readLicense(folder->filePath("license.txt")), shown);

    ReportCatcher catcher;
    Startup startup(folder->path(), allWindows());
    QVERIFY(startup.start());
    auto* text = control<QPlainTextEdit>(startup.gate(), "Text1");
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
    control<QRadioButton>(gate, "Option1")->click();
    for (QPushButton* button : gate->findChildren<QPushButton*>()) {
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
    QTest::keyClick(gate, Qt::Key_Return);
    QTest::keyClick(gate, Qt::Key_Enter);
    QTest::keyClick(gate, Qt::Key_Escape);
    QVERIFY(!gate->close());
    QVERIFY(gate->isVisible());
    // A window manager's minimize button does not put it out of reach either.
    gate->showMinimized();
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

    const QStringList forward{"Option1", "Option2", "Command1", "Command2", "Text1"};
    const QStringList back{"Command2", "Command1", "Option2", "Option1", "Text1"};
    QTest::newRow("Tab") << QString() << int(Qt::Key_Tab) << int(Qt::NoModifier) << forward;
    QTest::newRow("Shift+Tab") << QString() << int(Qt::Key_Backtab) << int(Qt::ShiftModifier)
                               << back;
    QTest::newRow("Ctrl+Tab") << QString() << int(Qt::Key_Tab) << int(Qt::ControlModifier)
                              << forward;
    QTest::newRow("Tab, accept chosen")
        << "Option1" << int(Qt::Key_Tab) << int(Qt::NoModifier) << forward;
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
    QVERIFY(QTest::qWaitForWindowActive(gate));
    auto* text = control<QPlainTextEdit>(gate, "Text1");
    if (!chosen.isEmpty()) {
        control<QRadioButton>(gate, qPrintable(chosen))->click();
        text->setFocus();
    }
    QCOMPARE(QApplication::focusWidget(), text);

    // Each press goes where a real key press goes: to the widget that has the focus.
    for (const QString& expected : focus) {
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), expected);
    }
    QCOMPARE(text->toPlainText(), QStringLiteral("Terms line one\nTerms, line two\n"));
    QCOMPARE(control<QRadioButton>(gate, "Option1")->isChecked(), chosen == "Option1");
    QCOMPARE(control<QRadioButton>(gate, "Option2")->isChecked(), chosen == "Option2");
    QVERIFY(!catcher.endStatus);
}

void GateTest::acceptingRecordsYes()
{
    auto folder = folderWith("no\r\n");
    {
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

    QTest::newRow("agree.dat missing") << "agree.dat" << QByteArray() << "File not found"
                                       << "agree.dat" << QString();
    QTest::newRow("agree.dat empty") << QString() << QByteArray() << "Input past end of file"
                                     << "agree.dat"
                                     << "line 1";
    QTest::newRow("agree.dat with an open quote")
        << QString() << QByteArray("\"no\r\n") << "Bad record"
        << "agree.dat"
        << "line 1: unterminated quote";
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
    QVERIFY(!startup.start());
    QVERIFY(catcher.runtimeError);
    QCOMPARE(catcher.runtimeError->failure(), failure);
    QCOMPARE(catcher.runtimeError->file(), folder->filePath(file));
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

void GateTest::failedWriteKeepsAgreement()
{
    // Neither the install folder nor the user's data folder can take the file: the
    // latter would lie below a plain file.
    auto folder = folderWith("no\r\n");
    writeFiles(m_dataHome->path(), {"plain"});
    const QString blockedHome = QDir(m_dataHome->path()).filePath("plain");
    qputenv("XDG_DATA_HOME", QFile::encodeName(blockedHome));
    ReportCatcher catcher;
    Startup startup(folder->path(), allWindows());
    QVERIFY(startup.start());
    {
        ReadOnlyFolder readOnly(folder->path());
        if (!readOnly.holds())
            QSKIP("no way to keep this user from writing a folder here");
        accept(startup.gate());
    }

    QVERIFY(catcher.runtimeError);
    QCOMPARE(catcher.runtimeError->failure(), QStringLiteral("Cannot write file"));
    QCOMPARE(catcher.runtimeError->file(), blockedHome + "/ionora/agree.dat");
    QCOMPARE(catcher.endStatus, 1);
    QVERIFY(!startup.mainWindow());
    QCOMPARE(folder->read("agree.dat"), QByteArray("no\r\n"));
    QCOMPARE(filesBeside(folder->path()), QStringList{"agree.dat"});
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
    const QByteArray none;
    QTest::newRow("writable install folder keeps its copy")
        << false << no << none << true << yes << none;
    QTest::newRow("read-only install folder: the user's own copy")
        << true << no << none << true << no << yes;
    QTest::newRow("own acceptance passes a read-only install folder")
        << true << no << yes << false << no << yes;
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
    writeFiles(folder->path(), unfinishedReplacements + otherFiles);
    writeFiles(ownFolder(), unfinishedReplacements + otherFiles);
    ReadOnlyFolder readOnly(folder->path(), installReadOnly);
    if (!readOnly.holds())
        QSKIP("no way to keep this user from writing a folder here");

    ReportCatcher catcher;
    Startup startup(folder->path(), allWindows());
    QVERIFY(startup.start());
    accept(startup.gate());
    QVERIFY(startup.mainWindow());

    // Only the folder written in is tidied, and only of what a replacement leaves.
    QStringList tidied = QStringList{"agree.dat"} + otherFiles;
    QStringList untouched = tidied + unfinishedReplacements;
    if (!installReadOnly)
        untouched.removeOne("agree.dat");
    tidied.sort();
    untouched.sort();
    QCOMPARE(filesBeside(installReadOnly ? ownFolder() : folder->path()), tidied);
    QCOMPARE(filesBeside(installReadOnly ? folder->path() : ownFolder()), untouched);
}

QTEST_MAIN(GateTest)
#include "tst_gate.moc"
