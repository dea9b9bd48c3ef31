#include <QByteArray>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Copies the program, byte for byte, to a file of that name.
bool copyProgram(const QByteArray& to)
{
    const int from = ::open(IONORA_PROGRAM, O_RDONLY | O_CLOEXEC);
    const int into = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755);
    bool copied = from >= 0 && into >= 0;
    char buffer[1 << 16];
    for (ssize_t got; copied && (got = ::read(from, buffer, sizeof buffer)) > 0;)
        copied = ::write(into, buffer, size_t(got)) == got;
    if (from >= 0)
        ::close(from);
    if (into >= 0)
        copied = ::close(into) == 0 && copied;
    return copied;
}

void writeFile(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
        qFatal("cannot write %s", path.constData());
    ::close(fd);
}

// Starts the program at path (the bytes as they are) in the folder `in`, and gives the
// first line it writes to standard error about a run-time failure, or what it wrote
// when none came within 30 s. Where withoutProc, the system's record of processes is
// hidden from it first. The program is ended either way: a failure's message box
// waits for a click that never comes.
QByteArray firstFailure(const QByteArray& path, const QByteArray& in, bool withoutProc)
{
    int errors[2];
    if (::pipe2(errors, O_CLOEXEC) != 0)
        qFatal("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(errors[1], STDERR_FILENO);
        if (::chdir(in.constData()) != 0)
            ::_exit(120);
        if (withoutProc &&
            (::unshare(CLONE_NEWNS) != 0 ||
             ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
             ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0))
            ::_exit(121);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        char* const arguments[] = {const_cast<char*>(path.constData()), nullptr};
        ::execv(path.constData(), arguments);
        ::_exit(122);
    }
    ::close(errors[1]);
    QByteArray written;
    QByteArray line;
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        pollfd waiting{errors[0], POLLIN, 0};
        if (::poll(&waiting, 1, int(qMax<qint64>(1, deadline.remainingTime()))) <= 0)
            break;
        char buffer[4096];
        const ssize_t got = ::read(errors[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        written.append(buffer, got);
        const qsizetype at = written.indexOf("Ionora: ");
        const qsizetype end = at < 0 ? -1 : written.indexOf('\n', at);
        if (end >= 0) {
            line = written.sliced(at, end - at);
            break;
        }
    }
    ::close(errors[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) >= 120)
        return "the program could not be started: " + QByteArray::number(WEXITSTATUS(status));
    return line.isEmpty() ? written : line;
}

} // namespace

class InstallFolderTest : public QObject {
    Q_OBJECT

private slots:
    void programFolderFromItsOwnPath_data();
    void programFolderFromItsOwnPath();
};

void InstallFolderTest::programFolderFromItsOwnPath_data()
{
    QTest::addColumn<QByteArray>("folderName");
    QTest::addColumn<bool>("withoutProc");
    QTest::addColumn<QByteArray>("failure"); // with %1 for the temporary folder

    QTest::newRow("a folder named in Latin-1")
        << QByteArray("Qu\xEDmica") << false
        << QByteArray("Ionora: File not found: %1/Qu\xEF\xBF\xBDmica/agree.dat");
    QTest::newRow("a folder named in UTF-8")
        << QByteArray("Qu\xC3\xADmica") << false
        << QByteArray("Ionora: File not found: %1/Qu\xC3\xADmica/agree.dat");
    QTest::newRow("no record of the program's own file")
        << QByteArray("ionora") << true
        << QByteArray("Ionora: Cannot find the program's folder: /proc/self/exe "
                      "(No such file or directory)");
}

// The program takes its data from its own folder, whatever bytes name it, and never
// from the folder it is started in, which here holds an acceptance that would let it
// pass; where its own folder cannot be found, it says so and takes none.
void InstallFolderTest::programFolderFromItsOwnPath()
{
    QFETCH(QByteArray, folderName);
    QFETCH(bool, withoutProc);
    QFETCH(QByteArray, failure);
    if (withoutProc && ::geteuid() != 0)
        QSKIP("only root can hide the system's record of processes");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray top = QFile::encodeName(dir.path());
    const QByteArray folder = top + '/' + folderName;
    const QByteArray started = top + "/started-here";
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    // The temporary folder cannot remove a folder whose name is no text: it goes by its
    // bytes.
    const auto removeFolder = qScopeGuard([&folder] {
        ::unlink((folder + "/ionora").constData());
        ::rmdir(folder.constData());
    });
    QCOMPARE(::mkdir(started.constData(), 0755), 0);
    QVERIFY(copyProgram(folder + "/ionora"));
    writeFile(started + "/agree.dat", "yes\r\n");
    writeFile(started + "/license.txt", "Terms\r\n");

    QCOMPARE(firstFailure(folder + "/ionora", started, withoutProc),
             QByteArray(failure).replace("%1", top));
}

QTEST_GUILESS_MAIN(InstallFolderTest)
#include "tst_installfolder.moc"
