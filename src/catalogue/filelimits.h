#pragma once

#include <QStringView>
#include <QtGlobal>

namespace ionora {

// The most bytes each data file read field by field may take: every record its table
// holds, with fields hundreds of times longer than any real one. A file larger than that
// is no such file, and reading it whole would only keep the student waiting. The
// generator checks what it writes against the same figures.
inline constexpr qint64 KiB = 1024;

struct FileLimit {
    const char16_t* name;
    qint64 bytes;
};
inline constexpr FileLimit fieldFileLimits[] = {
    {u"productsA.dat", 1024 * KiB}, // 500 records of a key and a name
    {u"elementsA.txt", 256 * KiB},  // 200 codes
    {u"elementsB.txt", 256 * KiB},  // 200 codes
    {u"elements.dat", 1024 * KiB},  // the elements' records, four fields each
    {u"elements2.dat", 1024 * KiB}, {u"license.txt", 1024 * KiB}, // the terms of use, a few pages
    {u"agree.dat", 64 * KiB},                                     // "yes" or "no"
};
// Any other file read field by field.
inline constexpr qint64 otherFieldFileBytes = 1024 * KiB;

// The limit of the file a path names, by its name in any letter case.
inline qint64 fieldFileLimit(QStringView path)
{
    const QStringView name = path.sliced(path.lastIndexOf(u'/') + 1);
    for (const FileLimit& file : fieldFileLimits) {
        if (name.compare(QStringView(file.name), Qt::CaseInsensitive) == 0)
            return file.bytes;
    }
    return otherFieldFileBytes;
}

// The most bytes a text twin (ions.tsv, catalogue.tsv) may take. The generated ones take
// a few kilobytes; a twin larger than this is not one, and reading it would only keep the
// window waiting.
inline constexpr qint64 TwinBytes = 4 * 1024 * KiB;

} // namespace ionora
