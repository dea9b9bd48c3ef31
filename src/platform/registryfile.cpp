#include "registryfile.h"

#include "codepage.h"
#include "datafile.h"
#include "runtimeerror.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <utility>

namespace ionora {

namespace {

struct Root {
    quint32 handle;
    QLatin1StringView name;
};

constexpr std::array roots{
    Root{HKEY_CLASSES_ROOT, QLatin1StringView("HKEY_CLASSES_ROOT")},
    Root{HKEY_CURRENT_USER, QLatin1StringView("HKEY_CURRENT_USER")},
    Root{HKEY_LOCAL_MACHINE, QLatin1StringView("HKEY_LOCAL_MACHINE")},
    Root{HKEY_USERS, QLatin1StringView("HKEY_USERS")},
    Root{HKEY_CURRENT_CONFIG, QLatin1StringView("HKEY_CURRENT_CONFIG")},
};

// A name folded one character at a time. The toolkit's folding of a whole string takes
// the unit after a lone high surrogate as its pair and leaves it as it is, so a name
// holding half a pair would match in one letter case and not in another.
QString folded(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t code = name[i].unicode();
        if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(name[i], name[i + 1]);
            ++i;
        }
        code = QChar::toCaseFolded(code);
        if (QChar::requiresSurrogates(code)) {
            out.append(QChar(QChar::highSurrogate(code)));
            out.append(QChar(QChar::lowSurrogate(code)));
        } else {
            out.append(QChar(char16_t(code)));
        }
    }
    return out;
}

// The registry editor exports UTF-16 with its byte-order mark (version 5.00); its older
// REGEDIT4 form is 8-bit text in the ANSI code page, Windows-1252. A file written on
// this platform is UTF-8. Bytes that are not UTF-8 can only be the ANSI code page's.
QString decode(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder utf16(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        return utf16(bytes.sliced(2));
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? fromWindows1252(bytes) : text;
}

bool isHeader(QStringView line)
{
    return line == u"Windows Registry Editor Version 5.00" || line == u"REGEDIT4";
}

// Reads a quoted text from position pos (at its opening quote) with the \\ and \"
// escapes; pos ends after the closing quote.
std::optional<QString> quoted(QStringView line, qsizetype& pos)
{
    if (pos >= line.size() || line[pos] != u'"')
        return std::nullopt;
    QString text;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            return text;
        }
        if (c == u'\\') {
            if (pos + 1 >= line.size() || (line[pos + 1] != u'\\' && line[pos + 1] != u'"'))
                return std::nullopt;
            ++pos;
        }
        text += line[pos];
    }
    return std::nullopt;
}

bool isHexDigits(QStringView text, qsizetype maxLength)
{
    if (text.isEmpty() || text.size() > maxLength)
        return false;
    for (QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

// "00,ff,1a": bytes in pairs of hexadecimal digits, separated by commas.
std::optional<QByteArray> hexBytes(QStringView text)
{
    QByteArray bytes;
    if (text.trimmed().isEmpty())
        return bytes;
    for (QStringView part : text.split(u',')) {
        part = part.trimmed();
        if (!isHexDigits(part, 2))
            return std::nullopt;
        bytes.append(static_cast<char>(part.toUInt(nullptr, 16)));
    }
    return bytes;
}

// The data after "=": "text", dword:, hex: or hex(N):.
std::optional<RegistryBackend::Value> valueData(QStringView data)
{
    RegistryBackend::Value value;
    if (data.startsWith(u'"')) {
        qsizetype pos = 0;
        const std::optional<QString> text = quoted(data, pos);
        if (!text || !data.sliced(pos).trimmed().isEmpty())
            return std::nullopt;
        value.type = REG_SZ;
        value.data = text->toLocal8Bit() + '\0';
        return value;
    }
    if (data.startsWith(u"dword:", Qt::CaseInsensitive)) {
        const QStringView digits = data.sliced(6).trimmed();
        if (!isHexDigits(digits, 8))
            return std::nullopt;
        const quint32 number = digits.toUInt(nullptr, 16);
        value.type = REG_DWORD;
        for (int shift = 0; shift < 32; shift += 8)
            value.data.append(static_cast<char>((number >> shift) & 0xFF));
        return value;
    }
    if (data.startsWith(u"hex", Qt::CaseInsensitive)) {
        QStringView rest = data.sliced(3);
        value.type = REG_BINARY;
        if (rest.startsWith(u'(')) {
            const qsizetype close = rest.indexOf(u')');
            if (close < 0 || !isHexDigits(rest.sliced(1, close - 1), 8))
                return std::nullopt;
            value.type = rest.sliced(1, close - 1).toUInt(nullptr, 16);
            rest = rest.sliced(close + 1);
        }
        if (!rest.startsWith(u':'))
            return std::nullopt;
        std::optional<QByteArray> bytes = hexBytes(rest.sliced(1));
        if (!bytes)
            return std::nullopt;
        value.data = std::move(*bytes);
        return value;
    }
    return std::nullopt;
}

} // namespace

RegistryFile RegistryFile::load(const QString& path)
{
    try {
        return parse(readDataFile(path, SizeLimit).bytes);
    } catch (const RuntimeError&) {
        return RegistryFile();
    }
}

RegistryFile RegistryFile::parse(const QByteArray& bytes)
{
    RegistryFile registry;
    const QString text = decode(bytes);
    const QList<QStringView> lines = QStringView(text).split(u'\n');

    bool headerSeen = false;
    Key current = NoKey;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int firstLine = static_cast<int>(i) + 1;
        QString line = lines[i].trimmed().toString();
        // Long hex values go on over lines that end in a backslash; a comment never
        // does, whatever it holds.
        const bool valueLine = !line.startsWith(u';') && line.contains(u'=');
        while (valueLine && line.endsWith(u'\\') && i + 1 < lines.size()) {
            line.chop(1);
            line += lines[++i].trimmed();
        }
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (!headerSeen) {
            // Anything before the header makes the file no registry file at all.
            if (!isHeader(line))
                return RegistryFile();
            headerSeen = true;
            continue;
        }
        if (!registry.readLine(line, current))
            registry.m_skippedLines.append(firstLine);
    }
    return registry;
}

bool RegistryFile::readLine(const QString& line, Key& current)
{
    if (line.startsWith(u'[')) {
        // A value line after a key that cannot be read must not land in the key before.
        current = NoKey;
        if (!line.endsWith(u']'))
            return false;
        const QStringView name = QStringView(line).sliced(1, line.size() - 2);
        if (name.startsWith(u'-'))
            return true; // removes a key on import; there is nothing here to remove
        const qsizetype rootEnd = name.indexOf(u'\\');
        const QStringView root = rootEnd < 0 ? name : name.first(rootEnd);
        const bool knownRoot = std::any_of(roots.cbegin(), roots.cend(), [&](const Root& known) {
            return root.compare(known.name, Qt::CaseInsensitive) == 0;
        });
        // Every part of the name has a name of its own.
        if (!knownRoot || name.endsWith(u'\\') || name.contains(u"\\\\"))
            return false;
        current = keyFor(name);
        return true;
    }

    if (current == NoKey)
        return false;
    QString valueName;
    qsizetype pos = 0;
    if (line.startsWith(u'@')) {
        pos = 1;
    } else {
        const std::optional<QString> name = quoted(line, pos);
        if (!name)
            return false;
        valueName = *name;
    }
    const QStringView rest = QStringView(line).sliced(pos).trimmed();
    if (!rest.startsWith(u'='))
        return false;
    const QStringView data = rest.sliced(1).trimmed();
    QHash<QString, Value>& values = m_keys[current].values;
    if (data == u"-") {
        values.remove(folded(valueName));
        return true;
    }
    std::optional<Value> value = valueData(data);
    if (!value)
        return false;
    values.insert(folded(valueName), std::move(*value));
    return true;
}

quint64 RegistryFile::slotOf(Key parent, const QString& foldedName)
{
    return (quint64(quint32(parent)) << 32) ^ qHash(foldedName);
}

std::optional<RegistryBackend::Key> RegistryFile::child(Key parent, const QString& name) const
{
    const QString foldedName = folded(name);
    for (Key key = m_children.value(slotOf(parent, foldedName), NoKey); key != NoKey;
         key = m_keys[key].sameSlot) {
        if (m_keys[key].parent == parent && m_keys[key].foldedName == foldedName)
            return key;
    }
    return std::nullopt;
}

RegistryBackend::Key RegistryFile::keyFor(QStringView fullName)
{
    // Room for every part to be new, made in one step for a key of many parts.
    const qsizetype most = m_keys.size() + fullName.count(u'\\') + 1;
    if (most > m_keys.capacity()) {
        m_keys.reserve(std::max(most, 2 * m_keys.capacity()));
        m_children.reserve(m_keys.capacity());
    }
    Key key = NoKey;
    for (qsizetype from = 0; from <= fullName.size();) {
        qsizetype end = fullName.indexOf(u'\\', from);
        if (end < 0)
            end = fullName.size();
        const QString part = fullName.sliced(from, end - from).toString();
        if (const std::optional<Key> found = child(key, part)) {
            key = *found;
        } else {
            const QString foldedName = folded(part);
            const quint64 slot = slotOf(key, foldedName);
            const Key made = static_cast<Key>(m_keys.size());
            m_keys.append(KeyData{part, foldedName, key, m_children.value(slot, NoKey), {}});
            m_children.insert(slot, made);
            key = made;
        }
        from = end + 1;
    }
    return key;
}

std::optional<RegistryBackend::Key> RegistryFile::openKey(quint32 root, const QString& path)
{
    const auto it = std::find_if(roots.cbegin(), roots.cend(),
                                 [root](const Root& r) { return r.handle == root; });
    if (it == roots.cend())
        return std::nullopt;
    std::optional<Key> key = child(NoKey, QString(it->name));
    if (path.isEmpty())
        return key;
    for (qsizetype from = 0; key;) {
        qsizetype separator = path.indexOf(u'\\', from);
        if (separator < 0)
            separator = path.size();
        key = child(*key, path.sliced(from, separator - from));
        if (separator == path.size())
            break;
        from = separator + 1;
    }
    return key;
}

RegistryBackend::QueryStatus RegistryFile::queryValue(Key key, const QString& name,
                                                      qsizetype bufferSize, Value& value)
{
    if (key < 0 || key >= m_keys.size())
        return QueryStatus::NotFound;
    const auto found = m_keys[key].values.constFind(folded(name));
    if (found == m_keys[key].values.constEnd())
        return QueryStatus::NotFound;
    if (found->data.size() > bufferSize)
        return QueryStatus::MoreData;
    value = found.value();
    return QueryStatus::Success;
}

void RegistryFile::closeKey(Key) {}

QStringList RegistryFile::keyNames() const
{
    // A parent always comes before its children.
    QStringList names;
    for (const KeyData& key : m_keys)
        names.append(key.parent == NoKey ? key.name
                                         : names[key.parent] + QLatin1Char('\\') + key.name);
    return names;
}

} // namespace ionora
