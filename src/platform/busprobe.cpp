#include "busprobe.h"

#include "apptitle.h"

#include <QList>
#include <QtEndian>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace ionora {

namespace busprobe {

namespace {

// The value of one key of an address ("unix:path=/run/user/1000/bus,guid=...").
std::optional<QByteArray> valueOf(const QByteArray& address, const QByteArray& key)
{
    const qsizetype colon = address.indexOf(':');
    if (colon < 0)
        return std::nullopt;
    for (const QByteArray& pair : address.sliced(colon + 1).split(',')) {
        if (pair.startsWith(key + '='))
            return QByteArray::fromPercentEncoding(pair.sliced(key.size() + 1));
    }
    return std::nullopt;
}

void align(QByteArray& bytes, qsizetype to)
{
    while (bytes.size() % to != 0)
        bytes.append('\0');
}

void appendUint32(QByteArray& bytes, quint32 value)
{
    align(bytes, 4);
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

void appendString(QByteArray& bytes, const QByteArray& text)
{
    appendUint32(bytes, quint32(text.size()));
    bytes.append(text);
    bytes.append('\0');
}

void appendSignature(QByteArray& bytes, const QByteArray& signature)
{
    bytes.append(char(signature.size()));
    bytes.append(signature);
    bytes.append('\0');
}

// One header field: its code, then a variant of the given type.
void appendField(QByteArray& bytes, char code, char type, const QByteArray& value)
{
    align(bytes, 8);
    bytes.append(code);
    appendSignature(bytes, QByteArray(1, type));
    if (type == 'g')
        appendSignature(bytes, value);
    else
        appendString(bytes, value);
}

// Reads the message's values in its own byte order, aligned from its start.
class Cursor {
public:
    Cursor(const QByteArray& bytes, bool littleEndian)
        : m_bytes(bytes)
        , m_little(littleEndian)
    {
    }

    bool ok() const { return m_ok; }
    qsizetype at() const { return m_at; }
    void alignTo(qsizetype to) { m_at = (m_at + to - 1) / to * to; }

    quint8 byte()
    {
        if (!has(1))
            return 0;
        return quint8(m_bytes[m_at++]);
    }
    quint32 uint32()
    {
        alignTo(4);
        if (!has(4))
            return 0;
        const char* raw = m_bytes.constData() + m_at;
        m_at += 4;
        return m_little ? qFromLittleEndian<quint32>(raw) : qFromBigEndian<quint32>(raw);
    }
    QByteArray text(qsizetype size)
    {
        if (size < 0 || !has(size + 1))
            return {};
        const QByteArray value = m_bytes.sliced(m_at, size);
        m_at += size + 1;
        return value;
    }
    QByteArray string() { return text(qsizetype(uint32())); }
    QByteArray signature() { return text(byte()); }

private:
    bool has(qsizetype size)
    {
        m_ok = m_ok && m_at + size <= m_bytes.size();
        return m_ok;
    }

    const QByteArray& m_bytes;
    bool m_little;
    qsizetype m_at = 0;
    bool m_ok = true;
};

} // namespace

std::optional<QByteArray> socketOf(const QByteArray& address)
{
    // Of several addresses a client takes the first it can use; the bridge does too.
    for (const QByteArray& one : address.split(';')) {
        if (!one.startsWith("unix:"))
            continue;
        if (const std::optional<QByteArray> path = valueOf(one, "path"))
            return path;
        if (const std::optional<QByteArray> name = valueOf(one, "abstract"))
            return '\0' + *name;
    }
    return std::nullopt;
}

QByteArray methodCall(quint32 serial, const QByteArray& destination, const QByteArray& path,
                      const QByteArray& interface, const QByteArray& member,
                      const std::optional<QByteArray>& argument)
{
    QByteArray body;
    if (argument)
        appendString(body, *argument);
    QByteArray fields;
    // The fields are aligned from the message's start, where they begin at 16.
    fields.fill('\0', 16);
    appendField(fields, 1, 'o', path);
    appendField(fields, 2, 's', interface);
    appendField(fields, 3, 's', member);
    appendField(fields, 6, 's', destination);
    if (argument)
        appendField(fields, 8, 'g', "s");
    const qsizetype fieldsSize = fields.size() - 16;
    align(fields, 8);

    QByteArray message("l\x01\x00\x01", 4);
    appendUint32(message, quint32(body.size()));
    appendUint32(message, serial);
    appendUint32(message, quint32(fieldsSize));
    return message + fields.sliced(16) + body;
}

std::optional<Reply> readReply(const QByteArray& bytes, qsizetype& size)
{
    size = 0;
    if (bytes.size() < 16)
        return std::nullopt;
    Reply reply;
    if (bytes[0] != 'l' && bytes[0] != 'B') {
        size = -1;
        return std::nullopt;
    }
    reply.littleEndian = bytes[0] == 'l';
    Cursor head(bytes, reply.littleEndian);
    head.byte();
    reply.type = head.byte();
    head.byte();
    head.byte();
    const quint32 bodySize = head.uint32();
    head.uint32();
    const quint32 fieldsSize = head.uint32();
    // Far beyond any reply the probe asks for: no such message is waited for.
    constexpr quint32 largest = 1 << 20;
    if (bodySize > largest || fieldsSize > largest) {
        size = -1;
        return std::nullopt;
    }
    const qsizetype bodyAt = (16 + qsizetype(fieldsSize) + 7) / 8 * 8;
    if (bytes.size() < bodyAt + qsizetype(bodySize))
        return std::nullopt;
    size = bodyAt + bodySize;

    Cursor fields(bytes, reply.littleEndian);
    for (int i = 0; i < 16; ++i)
        fields.byte();
    while (fields.ok() && fields.at() < 16 + qsizetype(fieldsSize)) {
        fields.alignTo(8);
        const quint8 code = fields.byte();
        const QByteArray type = fields.signature();
        if (type == "u") {
            const quint32 value = fields.uint32();
            if (code == 5)
                reply.replySerial = value;
        } else if (type == "s" || type == "o") {
            fields.string();
        } else if (type == "g") {
            fields.signature();
        } else {
            size = -1;
            return std::nullopt;
        }
    }
    if (!fields.ok()) {
        size = -1;
        return std::nullopt;
    }
    reply.body = bytes.sliced(bodyAt, bodySize);
    return reply;
}

} // namespace busprobe

namespace {

using Clock = std::chrono::steady_clock;
using busprobe::Reply;

// One client of a bus, every step of it within one deadline.
class BusClient {
public:
    explicit BusClient(std::chrono::milliseconds wait)
        : m_deadline(Clock::now() + wait)
    {
    }
    ~BusClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    BusClient(const BusClient&) = delete;
    BusClient& operator=(const BusClient&) = delete;

    enum class Connection { Made, Failed, Silent };

    // A socket that is not there, or refuses, fails at once, in the bridge as here; one
    // whose daemon is stopped with a full queue says nothing.
    Connection connect(const QByteArray& socket)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (socket.isEmpty() || socket.size() >= qsizetype(sizeof address.sun_path))
            return Connection::Failed;
        std::memcpy(address.sun_path, socket.constData(), socket.size());
        const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + socket.size() +
                                           (socket.startsWith('\0') ? 0 : 1));
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return Connection::Failed;
        if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), length) == 0)
            return Connection::Made;
        if (errno != EINPROGRESS && errno != EAGAIN)
            return Connection::Failed;
        if (!waitFor(POLLOUT))
            return Connection::Silent;
        int error = 0;
        socklen_t size = sizeof error;
        return ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0
                   ? Connection::Made
                   : Connection::Failed;
    }

    // A new wait from now, for a step that another process answers.
    void waitAgain(std::chrono::milliseconds wait) { m_deadline = Clock::now() + wait; }

    // The bus's answer to a client that says who it is; nothing when none comes in time.
    std::optional<QByteArray> authenticate()
    {
        const QByteArray uid = QByteArray::number(::getuid()).toHex();
        if (!send(QByteArray(1, '\0') + "AUTH EXTERNAL " + uid + "\r\n"))
            return std::nullopt;
        while (!m_input.contains("\r\n")) {
            if (!receive())
                return std::nullopt;
        }
        const qsizetype end = m_input.indexOf("\r\n");
        const QByteArray line = m_input.first(end);
        m_input.remove(0, end + 2);
        return line;
    }

    bool begin() { return send("BEGIN\r\n"); }

    std::optional<Reply> call(const QByteArray& message, quint32 serial)
    {
        if (!send(message))
            return std::nullopt;
        for (;;) {
            qsizetype size = 0;
            std::optional<Reply> reply = busprobe::readReply(m_input, size);
            if (size < 0)
                return std::nullopt;
            if (reply) {
                m_input.remove(0, size);
                if ((reply->type == 2 || reply->type == 3) && reply->replySerial == serial)
                    return reply;
                continue;
            }
            if (!receive())
                return std::nullopt;
        }
    }

private:
    bool waitFor(short events)
    {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd entry{m_fd, events, 0};
            const int ready = ::poll(&entry, 1, int(left.count()));
            if (ready < 0 && errno == EINTR)
                continue;
            return ready > 0 && (entry.revents & events);
        }
    }

    bool send(QByteArray bytes)
    {
        while (!bytes.isEmpty()) {
            const ssize_t sent = ::send(m_fd, bytes.constData(), bytes.size(), MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR)
                continue;
            if (sent < 0 && errno == EAGAIN) {
                if (!waitFor(POLLOUT))
                    return false;
                continue;
            }
            if (sent <= 0)
                return false;
            bytes.remove(0, sent);
        }
        return true;
    }

    bool receive()
    {
        if (!waitFor(POLLIN))
            return false;
        char buffer[4096];
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            return false;
        m_input.append(buffer, got);
        return true;
    }

    Clock::time_point m_deadline;
    int m_fd = -1;
    QByteArray m_input;
};

QByteArray sessionAddress()
{
    const QByteArray set = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!set.isEmpty())
        return set;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return {};
    const QByteArray path = runtime + "/bus";
    return ::access(path.constData(), F_OK) == 0 ? "unix:path=" + path : QByteArray();
}

// Whether a bus at the address lets a client in within the wait: false only when it
// accepts the connection and then says nothing. A bus that is not there at all fails at
// once, in the bridge as here.
bool answers(const QByteArray& socket, std::chrono::milliseconds wait)
{
    BusClient client(wait);
    switch (client.connect(socket)) {
    case BusClient::Connection::Failed:
        return true;
    case BusClient::Connection::Silent:
        return false;
    case BusClient::Connection::Made:
        break;
    }
    return client.authenticate().has_value();
}

// The first value of a reply's body, a boolean or a string's length.
std::optional<quint32> firstUint32(const Reply& reply)
{
    if (reply.body.size() < 4)
        return std::nullopt;
    return reply.littleEndian ? qFromLittleEndian<quint32>(reply.body.constData())
                              : qFromBigEndian<quint32>(reply.body.constData());
}

// Where the session bus says the accessibility bus is; nothing when no accessibility
// bus is registered there, or the session bus refuses the probe.
struct A11yAddress {
    bool silent = false;
    QByteArray address;
};

A11yAddress askForAccessibilityBus(const QByteArray& socket, std::chrono::milliseconds wait,
                                   bool& sessionSilent)
{
    BusClient client(wait);
    sessionSilent = false;
    switch (client.connect(socket)) {
    case BusClient::Connection::Failed:
        return {};
    case BusClient::Connection::Silent:
        sessionSilent = true;
        return {};
    case BusClient::Connection::Made:
        break;
    }
    const std::optional<QByteArray> answer = client.authenticate();
    if (!answer) {
        sessionSilent = true;
        return {};
    }
    if (!answer->startsWith("OK") || !client.begin())
        return {};
    const QByteArray bus = "org.freedesktop.DBus";
    const QByteArray busPath = "/org/freedesktop/DBus";
    if (!client.call(busprobe::methodCall(1, bus, busPath, bus, "Hello"), 1)) {
        sessionSilent = true;
        return {};
    }
    const std::optional<Reply> owner =
        client.call(busprobe::methodCall(2, bus, busPath, bus, "NameHasOwner", "org.a11y.Bus"), 2);
    if (!owner) {
        sessionSilent = true;
        return {};
    }
    // The bridge waits for the accessibility bus to appear when it is not there yet; it
    // asks no launcher that is not running.
    if (owner->type != 2 || firstUint32(*owner).value_or(0) == 0)
        return {};
    // The launcher answers this itself: one that hangs keeps the bridge waiting too.
    client.waitAgain(wait);
    const std::optional<Reply> reply = client.call(
        busprobe::methodCall(3, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"), 3);
    if (!reply)
        return {true, {}};
    const std::optional<quint32> size = firstUint32(*reply);
    if (reply->type != 2 || !size || reply->body.size() < 4 + qsizetype(*size))
        return {};
    return {false, reply->body.sliced(4, *size)};
}

} // namespace

BusProbe probeBuses(std::chrono::milliseconds wait)
{
    QByteArray a11y = qgetenv("AT_SPI_BUS_ADDRESS");
    const QByteArray session = sessionAddress();
    if (const std::optional<QByteArray> socket = busprobe::socketOf(session)) {
        bool sessionSilent = false;
        if (a11y.isEmpty()) {
            const A11yAddress found = askForAccessibilityBus(*socket, wait, sessionSilent);
            if (found.silent)
                return {BusProbe::Outcome::AccessibilitySilent,
                        QStringLiteral("org.a11y.Bus on ") + QString::fromLocal8Bit(session)};
            a11y = found.address;
        } else {
            sessionSilent = !answers(*socket, wait);
        }
        if (sessionSilent)
            return {BusProbe::Outcome::SessionSilent, QString::fromLocal8Bit(session)};
    }
    if (const std::optional<QByteArray> socket = busprobe::socketOf(a11y)) {
        if (!answers(*socket, wait))
            return {BusProbe::Outcome::AccessibilitySilent, QString::fromLocal8Bit(a11y)};
    }
    return {};
}

void avoidSilentBuses(std::chrono::milliseconds wait)
{
    const BusProbe probe = probeBuses(wait);
    if (probe.outcome == BusProbe::Outcome::Answered)
        return;
    // An address of no known kind fails at once wherever it is used, where an unset
    // one would send the D-Bus library looking for a bus of its own.
    const QByteArray none = "disabled:";
    if (probe.outcome == BusProbe::Outcome::SessionSilent)
        qputenv("DBUS_SESSION_BUS_ADDRESS", none);
    // Set, the accessibility bus's address is the only one the bridge tries.
    qputenv("AT_SPI_BUS_ADDRESS", none);
    std::fprintf(stderr,
                 "%s: the %s bus (%s) does not answer; starting without the screen reader "
                 "bridge\n",
                 qPrintable(applicationTitle()),
                 probe.outcome == BusProbe::Outcome::SessionSilent ? "session" : "accessibility",
                 qPrintable(probe.address));
}

} // namespace ionora
