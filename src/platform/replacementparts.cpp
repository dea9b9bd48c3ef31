/*
 * Supplies the temporary names and the replaceable system calls of a file replacement. newFileName
 * and isUnfinishedReplacement share one mark and one letter count, so a name made by the first is
 * accepted by the second.
 */
#include "replacementparts.h"

#include "runtimeerror.h"

#include <QRandomGenerator>
#include <utility>

namespace ionora {

namespace {

// Returns the pointer by reference, so that use writes the same one fileCalls reads; null means
// the system's own calls.
FileCalls*& chosenCalls()
{
    static FileCalls* chosen = nullptr;
    return chosen;
}

const QString unfinishedMark = QStringLiteral(".ionora-tmp-");
constexpr qsizetype randomLetters = 6;

} // namespace

FileCalls& fileCalls()
{
    static FileCalls system;
    return chosenCalls() ? *chosenCalls() : system;
}

FileCalls* FileCalls::use(FileCalls* replacement)
{
    // Hands back the previous choice, which lets a caller restore it.
    return std::exchange(chosenCalls(), replacement);
}

void cannotWrite(const QString& path, const QString& why)
{
    throw RuntimeError(QStringLiteral("Cannot write file"), path, why);
}

QString unfinishedPrefix(const QString& fileName)
{
    return fileName + unfinishedMark;
}

bool isUnfinishedReplacement(const QString& entry, const QString& fileName,
                             Qt::CaseSensitivity nameCase)
{
    const QString start = unfinishedPrefix(fileName);
    // For "a.dat" the entry must have 5 + 12 + 6 = 23 characters.
    if (entry.size() != start.size() + randomLetters || !entry.startsWith(start, nameCase))
        return false;
    for (const QChar c : QStringView(entry).sliced(start.size())) {
        if (!(c.isDigit() || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    }
    return true;
}

QString newFileName(const QString& fileName)
{
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = unfinishedPrefix(fileName);
    // sizeof counts the closing NUL; less one it is 62, giving indexes 0 to 61.
    for (qsizetype i = 0; i < randomLetters; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return name;
}

} // namespace ionora
