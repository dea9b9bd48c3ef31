#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>

namespace ionora {

// Qt's screen-reader bridge connects to the desktop's session bus and to the
// accessibility bus while the application object is made, and waits without end for a
// bus that accepts the connection and never answers (a daemon that hangs, or is
// stopped). Each bus is asked first, here, with a short wait of its own.

// What asking the buses found.
struct BusProbe {
    enum class Outcome {
        Answered,            // every bus the bridge would use answered, or there is none
        SessionSilent,       // the session bus did not answer in time
        AccessibilitySilent, // the accessibility bus, or its launcher, did not
    };
    Outcome outcome = Outcome::Answered;
    QString address; // the address that did not answer
};

// Asks the session bus (DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus) to let a
// client in, asks it where the accessibility bus is (AT_SPI_BUS_ADDRESS where set) and
// asks that bus too, each within the wait. Only addresses of local sockets are asked.
BusProbe probeBuses(std::chrono::milliseconds wait);

// Before the application object is made: when a bus does not answer, turns the bridge's
// buses off for this run (the D-Bus addresses are replaced by ones that fail at once), so
// that the first window opens without a screen reader rather than never, and says so
// on standard error. A bus that answers changes nothing.
void avoidSilentBuses(std::chrono::milliseconds wait = std::chrono::milliseconds(750));

namespace busprobe {

// The socket an address of the bus names: its path, or its abstract name after a NUL
// byte; nothing for any other kind of address (tcp:, autolaunch:, disabled).
std::optional<QByteArray> socketOf(const QByteArray& address);

// The bytes of a method call on the bus with no argument or one string argument.
QByteArray methodCall(quint32 serial, const QByteArray& destination, const QByteArray& path,
                      const QByteArray& interface, const QByteArray& member,
                      const std::optional<QByteArray>& argument = std::nullopt);

// A message read from the bus, as far as the probe needs one.
struct Reply {
    int type = 0; // 2 a method's return, 3 an error, 4 a signal
    quint32 replySerial = 0;
    QByteArray body;
    bool littleEndian = true;
};

// The first whole message at the start of bytes, and how many bytes it takes; nothing
// while it is incomplete, and a size of -1 for bytes that are no message.
std::optional<Reply> readReply(const QByteArray& bytes, qsizetype& size);

} // namespace busprobe

} // namespace ionora
