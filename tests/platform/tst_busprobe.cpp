/*
 * Checks two halves of talking to a message bus without connecting to one. socketOf() must pick
 * the local socket out of a bus address, or give none. The bytes methodCall() builds are fed to
 * readReply(), so that writing and reading are checked against each other, whole, cut short and
 * spoilt.
 */
#include "platform/busprobe.h"

#include <QTest>

using namespace ionora::busprobe;

class BusProbeTest : public QObject {
    Q_OBJECT

private slots:
    void socketOfAddress_data();
    void socketOfAddress();
    void replyReadBack_data();
    void replyReadBack();
};

void BusProbeTest::socketOfAddress_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QByteArray>("socket"); // empty: none to ask

    QTest::addRow("path") << QByteArray("unix:path=/run/user/1000/bus")
                          << QByteArray("/run/user/1000/bus");
    QTest::addRow("path with the bus's id after it")
        << QByteArray("unix:path=/tmp/b,guid=0123") << QByteArray("/tmp/b");
    QTest::addRow("path written with escapes")
        << QByteArray("unix:path=/tmp/a%20b") << QByteArray("/tmp/a b");
    // The length is given because the name starts with a zero byte, where a plain C string would
    // end: 1 + 11 characters make 12.
    QTest::addRow("abstract name")
        << QByteArray("unix:abstract=/tmp/dbus-x,guid=1") << QByteArray("\0/tmp/dbus-x", 12);
    QTest::addRow("the first local one of several")
        << QByteArray("tcp:host=localhost,port=1;unix:path=/tmp/second;unix:path=/tmp/third")
        << QByteArray("/tmp/second");
    QTest::addRow("a network address") << QByteArray("tcp:host=localhost,port=1") << QByteArray();
    // The scheme must match whole: this one also begins with "unix" and has a path.
    QTest::addRow("a program to start, with a path")
        << QByteArray("unixexec:path=/usr/bin/dbus-daemon") << QByteArray();
    QTest::addRow("turned off") << QByteArray("disabled:") << QByteArray();
    QTest::addRow("a local address without a socket")
        << QByteArray("unix:tmpdir=/tmp") << QByteArray();
    QTest::addRow("nothing") << QByteArray() << QByteArray();
}

void BusProbeTest::socketOfAddress()
{
    QFETCH(QByteArray, address);
    QFETCH(QByteArray, socket);
    // No socket becomes an empty array, as the table writes it.
    QCOMPARE(socketOf(address).value_or(QByteArray()), socket);
}

// A call's bytes read back as a message: its size, its kind and its body, and no message
// while it is cut short.
void BusProbeTest::replyReadBack_data()
{
    QTest::addColumn<QByteArray>("argument"); // empty: none
    QTest::addRow("no argument") << QByteArray();
    QTest::addRow("a string") << QByteArray("org.a11y.Bus");
    QTest::addRow("a string of an odd length") << QByteArray("abcdefg");
}

void BusProbeTest::replyReadBack()
{
    QFETCH(QByteArray, argument);
    QByteArray message = methodCall(
        7, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        argument.isEmpty() ? std::nullopt : std::optional<QByteArray>(argument));
    qsizetype size = 0;
    // The four extra bytes stand for the start of another message; size must stop short of them.
    const std::optional<Reply> read = readReply(message + "next", size);
    QVERIFY(read);
    QCOMPARE(size, message.size());
    QCOMPARE(read->type, 1);
    // A D-Bus string starts with its length in 4 bytes, so the text begins at offset 4.
    if (!argument.isEmpty())
        QCOMPARE(read->body.sliced(4, argument.size()), argument);
    // Cut short, it is not yet a message; with another first byte, it is none.
    QVERIFY(!readReply(message.first(message.size() - 1), size));
    // Size tells the two failures apart: 0 for a message still incomplete, -1 for bytes that are
    // no message.
    QCOMPARE(size, 0);
    // The first byte of a D-Bus message gives its byte order, 'l' or 'B'.
    message[0] = 'x';
    QVERIFY(!readReply(message, size));
    QCOMPARE(size, -1);
}

QTEST_GUILESS_MAIN(BusProbeTest)
#include "tst_busprobe.moc"
