/*
 * Fills the element table from two data files and loads the picture that goes with each record.
 * ElementTable::read runs readRecords on both files with the same table, so table.count carries
 * over and the second file goes on in the next free slot. A record's stem goes through
 * elementPicturePath to the picture loader, and its first field through cellNumberOf to a checked
 * number. The first failure is thrown out of read as a RuntimeError, so the caller never gets a
 * half-filled table.
 */
#include "elementtable.h"

#include "catalogue/catalogue.h"
#include "catalogue/fieldreader.h"
#include "platform/picturebox.h"
#include "platform/runtimeerror.h"

#include <QDir>
#include <QRegularExpression>

namespace ionora {

namespace {

constexpr int fieldsPerRecord = 4;

QString recordDetail(int record, const QString& more = {})
{
    QString detail = QStringLiteral("record %1").arg(record);
    if (!more.isEmpty())
        detail += QStringLiteral(": ") + more;
    return detail;
}

// A cell number is a whole number from 0 to the last cell, blanks around it dropped
// by the reader; a sign, a fraction or anything else is not one.
int cellNumberOf(const QString& field, const QString& file, int record)
{
    // The limit of five digits keeps toInt far from overflow, so the range check sees the true
    // value: 00026 gives 26, 119 is refused for its range and 123456 by the pattern.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(field).hasMatch() || field.toInt() > ElementTable::LastCell)
        throw RuntimeError(
            QStringLiteral("Bad record"), file,
            recordDetail(record, QStringLiteral("cell number %1 is not a whole number "
                                                "from 0 to %2")
                                     .arg(quotedField(field))
                                     .arg(ElementTable::LastCell)));
    return field.toInt();
}

// Reads one file's records into the table after those already there.
void readRecords(ElementTable& table, const QString& installFolder, const QString& path,
                 qreal devicePixelRatio)
{
    FieldReader reader(path);
    for (int record = 1; !reader.atEnd(); ++record) {
        // Tested before the slot is taken: with 120 records in the table, one more would index
        // past the end of the array. The count covers both files, while record starts again at 1
        // in each.
        if (table.count == ElementTable::Slots)
            throw RuntimeError(QStringLiteral("Too many records"), path,
                               recordDetail(record, QStringLiteral("the two files hold more "
                                                                   "than %1 records")
                                                        .arg(ElementTable::Slots)));
        ElementRecord& slot = table.records[++table.count];
        std::array<QString*, fieldsPerRecord> fields{&slot.cell, &slot.value2, &slot.stem,
                                                     &slot.value4};
        for (int field = 0; field < fieldsPerRecord; ++field) {
            // The loop condition has just shown that field 0 is there. A file that ends after two
            // fields gives "2 of its 4 fields".
            if (field > 0 && reader.atEnd())
                throw RuntimeError(
                    QStringLiteral("Record cut short"), path,
                    recordDetail(
                        record,
                        QStringLiteral("%1 of its %2 fields").arg(field).arg(fieldsPerRecord)));
            *fields[field] = reader.readField();
        }

        try {
            slot.picture = loadPictureForScreen(elementPicturePath(installFolder, slot.stem),
                                                devicePixelRatio);
        } catch (const RuntimeError& error) {
            // The picture's own failure, with the record that named it.
            throw RuntimeError(
                error.failure(), error.file(),
                (error.detail().isEmpty() ? QString() : error.detail() + QStringLiteral("; ")) +
                    QStringLiteral("%1 of %2")
                        .arg(recordDetail(record), QDir::toNativeSeparators(path)));
        }
        // Checked after the picture, so a record wrong in both is reported for its picture. Two
        // records may name the same cell; both stay in the table.
        slot.cellNumber = cellNumberOf(slot.cell, path, record);
    }
}

} // namespace

QString elementPicturePath(const QString& installFolder, const QString& stem)
{
    const QString pictures = QDir(installFolder).filePath(QStringLiteral("Pictures"));
    const QString fileName = pictureFileName(QString(), stem, QStringLiteral("2.bmp"));
    // Checked before the name is joined to the folder, so a refused stem never reaches the picture
    // loader.
    if (!isPictureFileName(fileName, stem))
        throw RuntimeError(QStringLiteral("Bad file name"), pictures, quotedField(fileName));
    return pictures + QLatin1Char('/') + fileName;
}

ElementTable ElementTable::read(const QString& installFolder, qreal devicePixelRatio)
{
    const QDir folder(installFolder);
    ElementTable table;
    readRecords(table, installFolder, folder.filePath(QStringLiteral("elements.dat")),
                devicePixelRatio);
    readRecords(table, installFolder, folder.filePath(QStringLiteral("elements2.dat")),
                devicePixelRatio);
    return table;
}

} // namespace ionora
