#pragma once

#include "marking/marker.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace ionora::progress {

class CompoundTable;
struct Compound;

// What a set's problems ask for: the formula of a name, the name of a formula, or half
// of each.
enum class SetAsks { Formula, Name, Both };

// A teacher's problem set, kept in a "*.ionora-set" file: a small JSON object with a
// format name and version. Its compounds are those listed by key, and every compound
// of the catalogue made of one of its cations and one of its anions.
struct TeacherSet {
    static constexpr int FormatVersion = 1;
    static constexpr int MaxCount = 200;          // problems a worksheet or a session holds
    static constexpr qint64 MaxFileBytes = 65536; // far more than every code and key takes

    QString title;
    QStringList cations; // ion codes
    QStringList anions;
    QStringList compounds; // compound keys
    int count = 10;
    SetAsks asks = SetAsks::Both;
    marking::Acceptance acceptance; // the marker's defaults unless the set narrows them

    bool operator==(const TeacherSet&) const;
};

// A set file read, or why it was refused. A set that names codes or keys the catalogue
// does not have is read without them; each is reported in `unknown`.
struct SetReading {
    std::optional<TeacherSet> set;
    QString refusal;     // empty when read
    QStringList unknown; // "cation 99", "compound 9999"
};

// A set file comes from another user: it is read only when it is a regular file within
// MaxFileBytes, valid JSON of this format and version, with fields of the right types.
// Never throws.
SetReading readSet(const QString& path, const CompoundTable& table);
SetReading parseSet(const QByteArray& bytes, const CompoundTable& table);

QByteArray setBytes(const TeacherSet& set);
// Replaces the file in one step; an existing file that is not a set file is left as it
// was. Gives back why it could not be written, or nothing.
QString writeSet(const QString& path, const TeacherSet& set);

// The set's compounds in the catalogue's order.
QList<const Compound*> setCompounds(const TeacherSet& set, const CompoundTable& table);

// One problem: a compound and what is asked for it.
struct Problem {
    const Compound* compound = nullptr;
    SetAsks asks = SetAsks::Name; // Formula or Name
};

// count problems drawn from the set's compounds (all of the table's without a set), each
// compound once before any comes again; the same seed draws the same problems. For a
// set that asks both, the first half (rounded up) asks names, the rest formulas.
QList<Problem> drawProblems(const TeacherSet* set, const CompoundTable& table, int count,
                            std::uint64_t seed);

// The file suffix of a set, "ionora-set".
QString setSuffix();

} // namespace ionora::progress
