// The periodic table's element records over a scratch install folder: elements.dat and
// elements2.dat written from the input (split at 0x1E; a file missing where the input
// has fewer parts), with the generated Pictures folder beside them. The load either
// gives every record of both files, each with its picture and its cell number, or ends
// in the program's run-time error; never a partial table presented as success.

#include "fuzzcheck.h"
#include "periodic/elementtable.h"
#include "platform/runtimeerror.h"
#include "referencereader.h"
#include "scratchfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace ionora;
using namespace ionora::fuzz;

namespace {

using Record = std::array<std::string, 4>;

// The pictures a record may name: those the generated Pictures folder holds, by stem in
// any letter case (kept case-folded).
QSet<QString> pictureStems()
{
    QSet<QString> stems;
    const QStringList files = QDir(QStringLiteral(IONORA_GENERATED_DIR "/Pictures"))
                                  .entryList({QStringLiteral("*2.bmp")}, QDir::Files);
    for (const QString& file : files)
        stems.insert(file.chopped(5).toCaseFolded());
    require(!stems.isEmpty(), "the generated pictures are there");
    return stems;
}

// A cell number is one to five digits, at most the last cell.
bool isCellNumber(const QString& text)
{
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return text.toInt() <= ElementTable::LastCell;
}

// Reads the records of one file after those already read; false when the load must
// fail on this file.
bool expectRecords(const std::optional<std::string>& file, std::vector<Record>& records,
                   const QSet<QString>& stems)
{
    if (!file)
        return false;
    ReferenceReader reader(*file);
    while (!reader.atEnd()) {
        if (records.size() == std::size_t(ElementTable::Slots))
            return false;
        Record record;
        for (std::size_t field = 0; field < record.size(); ++field) {
            if (field > 0 && reader.atEnd())
                return false;
            const ReferenceReader::Result read = reader.field();
            if (read.outcome != ReferenceReader::Outcome::Read)
                return false;
            record[field] = read.text;
        }
        if (!stems.contains(decoded(record[2]).toCaseFolded()) ||
            !isCellNumber(decoded(record[0])))
            return false;
        records.push_back(record);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFolder folder;
    static const QSet<QString> stems = pictureStems();
    static const bool linked = QFile::link(QStringLiteral(IONORA_GENERATED_DIR "/Pictures"),
                                           folder.filePath(QStringLiteral("Pictures")));
    require(linked, "the scratch folder sees the generated pictures");

    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t separator = input.find('\x1e');
    const std::optional<std::string> first = input.substr(0, separator);
    std::optional<std::string> second;
    if (separator != std::string::npos)
        second = input.substr(separator + 1);
    folder.put(QStringLiteral("elements.dat"), first);
    folder.put(QStringLiteral("elements2.dat"), second);

    std::vector<Record> records;
    const bool good = expectRecords(first, records, stems) && expectRecords(second, records, stems);

    ElementTable table;
    try {
        table = ElementTable::read(folder.path());
    } catch (const RuntimeError&) {
        require(!good, "a load of good files succeeds");
        return 0;
    }
    require(good, "a load of a bad file fails");
    require(table.count == int(records.size()), "every record is in the table");
    const QString pictures = QDir::cleanPath(folder.filePath(QStringLiteral("Pictures")));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ElementRecord& slot = table.records[i + 1];
        require(slot.cell == decoded(records[i][0]) && slot.value2 == decoded(records[i][1]) &&
                    slot.stem == decoded(records[i][2]) && slot.value4 == decoded(records[i][3]),
                "each record is read whole");
        require(slot.cellNumber == slot.cell.toInt(), "the cell number is the first field's");
        require(!slot.picture.isNull(), "each record has its picture");
        const QFileInfo picture(QDir::cleanPath(elementPicturePath(folder.path(), slot.stem)));
        require(picture.absolutePath() == pictures, "a picture name stays in the Pictures folder");
    }
    return 0;
}
