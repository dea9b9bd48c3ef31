#include "installfolder.h"
#include "platform/appearance.h"
#include "reportcatcher.h"
#include "shell/agreeform.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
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
    void initTestCase() { setUpAppearance(); }
    void firstFieldDecides_data();
    void firstFieldDecides();
    void showsTheTerms_data();
    void showsTheTerms();
    void layoutAndTexts();
    void keysAndFrameDoNotLeave();
    void acceptingRecordsYes();
    void leavingWithoutAccepting_data();
    void leavingWithoutAccepting();
    void typedTextIsIgnored();
    void startFailures_data();
    void startFailures();
    void failedWriteKeepsAgreement();
};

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
    Startup startup(folder->path());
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
    Startup startup(folder->path());
    QVERIFY(startup.start());
    auto* text = control<QPlainTextEdit>(startup.gate(), "Text1");
    QCOMPARE(text->toPlainText(), QString(shown).replace("\r\n", "\n"));
}

void GateTest::layoutAndTexts()
{
    auto folder = folderWith("no\r\n");
    ReportCatcher catcher;
    Startup startup(folder->path());
    QVERIFY(startup.start());
    AgreeForm* gate = startup.gate();
    QCOMPARE(gate->objectName(), QStringLiteral("frmAgree"));
    QCOMPARE(gate->windowTitle(), QStringLiteral("License"));
    QCOMPARE(gate->size(), QSize(628, 566));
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
    Startup startup(folder->path());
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
    QVERIFY(!catcher.endStatus);
    QVERIFY(!startup.mainWindow());
    QCOMPARE(folder->read("agree.dat"), QByteArray("no\r\n"));
}

void GateTest::acceptingRecordsYes()
{
    auto folder = folderWith("no\r\n");
    {
        ReportCatcher catcher;
        Startup startup(folder->path());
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
    Startup again(folder->path());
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
    Startup startup(folder->path());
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
    Startup startup(folder->path());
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

    QTest::newRow("agree.dat missing") << "agree.dat" << QByteArray() << "File not found"
                                       << "agree.dat";
    QTest::newRow("agree.dat empty") << QString() << QByteArray() << "Input past end of file"
                                     << "agree.dat";
    QTest::newRow("license missing while not accepted")
        << "license.txt" << QByteArray("no\r\n") << "File not found"
        << "license.txt";
}

void GateTest::startFailures()
{
    QFETCH(QString, removed);
    QFETCH(QByteArray, agree);
    QFETCH(QString, failure);
    QFETCH(QString, file);
    auto folder = folderWith(agree);
    if (!removed.isEmpty())
        folder->remove(removed);
    ReportCatcher catcher;
    Startup startup(folder->path());
    QVERIFY(!startup.start());
    QVERIFY(catcher.runtimeError);
    QCOMPARE(catcher.runtimeError->failure(), failure);
    QCOMPARE(catcher.runtimeError->file(), folder->filePath(file));
    QCOMPARE(catcher.messages, QStringList{catcher.runtimeError->message()});
    QCOMPARE(catcher.endStatus, 1);
    QVERIFY(!startup.gate()->isVisible());
    QVERIFY(!startup.mainWindow());
}

void GateTest::failedWriteKeepsAgreement()
{
    auto folder = folderWith("no\r\n");
    ReportCatcher catcher;
    Startup startup(folder->path());
    QVERIFY(startup.start());

    // The folder cannot take a new file: read-only for an ordinary user; for root,
    // which ignores permissions, the folder is moved away and a plain file stands in
    // its place until the write has failed.
    QFile::setPermissions(folder->path(), QFile::ReadOwner | QFile::ExeOwner);
    const QString aside = folder->path() + ".aside";
    const bool root = ::geteuid() == 0;
    if (root) {
        QVERIFY(QDir().rename(folder->path(), aside));
        QFile blocker(folder->path());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }

    control<QRadioButton>(startup.gate(), "Option1")->click();
    control<QPushButton>(startup.gate(), "Command1")->click();

    if (root) {
        QVERIFY(QFile::remove(folder->path()));
        QVERIFY(QDir().rename(aside, folder->path()));
    }
    QFile::setPermissions(folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(catcher.runtimeError);
    QCOMPARE(catcher.runtimeError->failure(), QStringLiteral("Cannot write file"));
    QCOMPARE(catcher.runtimeError->file(), folder->filePath("agree.dat"));
    QCOMPARE(catcher.endStatus, 1);
    QVERIFY(!startup.mainWindow());
    QCOMPARE(folder->read("agree.dat"), QByteArray("no\r\n"));
}

QTEST_MAIN(GateTest)
#include "tst_gate.moc"
