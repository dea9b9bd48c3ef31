// The registry file on arbitrary bytes. It never fails as a whole (a line it cannot
// read is left out), so the checks are on what it gives: the same keys and left-out
// lines whether read from the file or from memory and however often; only lines the
// file has are left out; every key it lists opens, by any letter case; and the About
// box's two lookups either give a value, give nothing with the value emptied, or end
// in the program's run-time error.

#include "fuzzcheck.h"
#include "platform/registry.h"
#include "platform/registryfile.h"
#include "platform/runtimeerror.h"
#include "scratchfolder.h"

#include <QHash>
#include <cstddef>
#include <cstdint>

using namespace ionora;
using namespace ionora::fuzz;

namespace {

const QHash<QString, quint32> roots{
    {QStringLiteral("HKEY_CLASSES_ROOT"), HKEY_CLASSES_ROOT},
    {QStringLiteral("HKEY_CURRENT_USER"), HKEY_CURRENT_USER},
    {QStringLiteral("HKEY_LOCAL_MACHINE"), HKEY_LOCAL_MACHINE},
    {QStringLiteral("HKEY_USERS"), HKEY_USERS},
    {QStringLiteral("HKEY_CURRENT_CONFIG"), HKEY_CURRENT_CONFIG},
};

// Registry names compare without regard to the case of their letters; only the ASCII
// letters are respelled here, as other scripts' case rules differ from one
// comparison to the next.
QString asciiCase(QString text, bool upper)
{
    for (QChar& c : text) {
        if (c.unicode() < 0x80)
            c = upper ? c.toUpper() : c.toLower();
    }
    return text;
}

void requireSameContents(const RegistryFile& one, const RegistryFile& other)
{
    require(one.keyNames() == other.keyNames(), "the same bytes give the same keys");
    require(one.skippedLines() == other.skippedLines(), "the same bytes leave out the same lines");
}

void lookUp(RegistryFile& registry, const QString& key, const QString& name)
{
    QString value = QStringLiteral("before");
    try {
        if (!GetKeyValue(registry, HKEY_LOCAL_MACHINE, key, name, value))
            require(value.isEmpty(), "a lookup that finds nothing empties the value");
    } catch (const RuntimeError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFolder folder;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    folder.put(QStringLiteral("registry.reg"), bytes.toStdString());

    RegistryFile registry = RegistryFile::parse(bytes);
    requireSameContents(registry, RegistryFile::parse(bytes));
    requireSameContents(registry,
                        RegistryFile::load(folder.filePath(QStringLiteral("registry.reg"))));

    // The text has at most as many lines as the bytes have line feeds plus one, in
    // UTF-16 as in 8-bit text.
    const int lines = int(bytes.count('\n') + bytes.count('\r')) + 1;
    int previous = 0;
    for (int line : registry.skippedLines()) {
        require(line > previous && line <= lines, "only lines the file has are left out");
        previous = line;
    }

    for (const QString& name : registry.keyNames()) {
        const qsizetype cut = name.indexOf(QLatin1Char('\\'));
        const QString rootName = cut < 0 ? name : name.left(cut);
        const QString path = cut < 0 ? QString() : name.mid(cut + 1);
        require(roots.contains(asciiCase(rootName, true)), "every key lies below a root");
        const quint32 root = roots.value(asciiCase(rootName, true));
        for (const QString& spelling : {path, asciiCase(path, true), asciiCase(path, false)}) {
            const std::optional<RegistryBackend::Key> key = registry.openKey(root, spelling);
            require(key.has_value(), "every key listed opens, by any letter case");
            registry.closeKey(*key);
        }
    }

    lookUp(registry, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
           QStringLiteral("PATH"));
    lookUp(registry, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
           QStringLiteral("MSINFO"));
    return 0;
}
