#pragma once

#include <QPixmap>
#include <QString>
#include <array>

namespace ionora {

// One record of elements.dat or elements2.dat: four fields, read as text, and the
// picture its stem names.
struct ElementRecord {
    QString cell;   // field 1: the number of the cell the picture goes into
    QString value2; // field 2: the data's own (the element's name)
    QString stem;   // field 3: the picture is Pictures/<stem>2.bmp
    QString value4; // field 4: the data's own (the weight and the kind of element)

    int cellNumber = 0; // field 1 as a number, 0 to 118
    QPixmap picture;
};

// The element table: the records of elements.dat followed by those of elements2.dat,
// from slot 1 upward in reading order. Slot 0 is never written.
struct ElementTable {
    static constexpr int Slots = 120;
    static constexpr int LastCell = 118;

    std::array<ElementRecord, Slots + 1> records;
    int count = 0; // records read: slots 1 to count are filled

    // Reads both files of the install folder and every picture they name. A missing
    // file, a record cut short, more than 120 records, a cell number that is not a
    // whole number from 0 to 118, a stem that would leave the Pictures folder and a
    // picture that is missing or not a picture are each a run-time error naming the
    // file and the record. Each picture is read for a screen of the given device pixel
    // ratio (loadPictureForScreen).
    static ElementTable read(const QString& installFolder, qreal devicePixelRatio = 1);
};

// <install>/Pictures/<stem>2.bmp; a stem that would lead out of the Pictures folder, or
// make a name no file can have, is a run-time error.
QString elementPicturePath(const QString& installFolder, const QString& stem);

} // namespace ionora
