/*
 * Converts file names between the system's bytes and QString, and uses this to test paths and to
 * find the program's folder. fromLocalPath() decodes runs of valid UTF-8 whole and turns each byte
 * outside them into one escape character; localPath() encodes the text between escapes and writes
 * each escape as its byte. characterLength() decides which bytes are valid.
 */
#include "localpath.h"

#include "runtimeerror.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace ionora {

namespace {

constexpr char16_t firstEscape = 0xDC80; // stands for the byte 0x80
constexpr char16_t lastEscape = 0xDCFF;  // for 0xFF

// The length of the valid UTF-8 character at the start of bytes, or 0.
qsizetype characterLength(const unsigned char* bytes, qsizetype left)
{
    const unsigned char lead = bytes[0];
    qsizetype length = 0;
    char32_t least = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 80 80 has a proper lead and proper tails but yields 0, below this least value, and is
        // refused.
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    // Keeps the lead's payload bits. For C3 A9 the mask is 0x1F, leaving 3; the tail adds 0x29,
    // giving 0xE9.
    char32_t code = lead & (0x7F >> length);
    for (qsizetype i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (bytes[i] & 0x3F);
    }
    // No longer form than needed, no surrogate, nothing past the last code point.
    if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return length;
}

bool isEscape(QChar c)
{
    return c.unicode() >= firstEscape && c.unicode() <= lastEscape;
}

} // namespace

QByteArray localPath(const QString& path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype start = 0;
    // Runs one step past the end so that the text after the last escape is added too.
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isEscape(path.at(i)))
            continue;
        bytes += QStringView(path).sliced(start, i - start).toUtf8();
        if (i < path.size())
            bytes += char(path.at(i).unicode() - firstEscape + 0x80);
        start = i + 1;
    }
    return bytes;
}

QString fromLocalPath(const QByteArray& bytes)
{
    QString path;
    path.reserve(bytes.size());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    qsizetype start = 0; // of the valid run not yet added
    qsizetype at = 0;
    while (at < bytes.size()) {
        // The count of bytes left makes a character cut off by the end of the name invalid, not
        // read past.
        const qsizetype length = characterLength(data + at, bytes.size() - at);
        if (length > 0) {
            at += length;
            continue;
        }
        path += QString::fromUtf8(bytes.constData() + start, at - start);
        path += QChar(char16_t(firstEscape + data[at] - 0x80));
        // Only the one bad byte is passed over, as the next may start a valid character: in E9 74
        // the first becomes U+DCE9 and the second stays "t".
        start = ++at;
    }
    path += QString::fromUtf8(bytes.constData() + start, at - start);
    return path;
}

QString shownPath(const QString& path)
{
    QString shown = path;
    for (QChar& c : shown) {
        if (isEscape(c))
            c = QChar::ReplacementCharacter;
    }
    return shown;
}

bool pathExists(const QString& path)
{
    struct stat status {};
    // Any failure of stat counts as absent, a link that leads nowhere included.
    return ::stat(localPath(path).constData(), &status) == 0;
}

QString programFolder()
{
    static const QString self = QStringLiteral("/proc/self/exe");
    QByteArray file(4096, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", file.data(), size_t(file.size()));
        if (length < 0)
            throw RuntimeError(QStringLiteral("Cannot find the program's folder"), self,
                               qt_error_string(errno));
        // readlink cuts a long name without an error, so a full buffer may hold only part of it:
        // it is doubled and read again.
        if (length < file.size()) {
            file.truncate(length);
            break;
        }
        file.resize(file.size() * 2);
    }
    // A program replaced by an upgrade while it runs is named "<file> (deleted)": the
    // folder is the same.
    const qsizetype slash = file.lastIndexOf('/');
    if (!file.startsWith('/') || slash < 0)
        throw RuntimeError(QStringLiteral("Cannot find the program's folder"), self,
                           QStringLiteral("the system names it \"%1\"")
                               .arg(shownPath(fromLocalPath(file))));
    // For a program right under the root, left(0) would be empty.
    return fromLocalPath(slash == 0 ? QByteArray("/") : file.left(slash));
}

} // namespace ionora
