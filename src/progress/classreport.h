#pragma once

#include "resultsfile.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

namespace ionora::progress {

// Whether a results file belongs to the account it names, by the file system: one
// student cannot pose as another by writing a file in the other's name.
enum class Ownership {
    Owned,       // the named account owns it
    CopiedByYou, // the account reading the report owns it (a file handed in and copied)
    Other,       // another account owns it: not counted in the gradebook
};

struct StudentReport {
    QString fileName; // as it lies in the folder
    ResultsFile results;
    Ownership ownership = Ownership::Owned;
    QString ownerNote; // what the row says of the owner, empty when it is the account's

    int answers = 0;
    int right = 0;
    int sets = 0;
    QDateTime lastActive;       // the newest answer or set; invalid with none
    QHash<QString, int> broken; // times each rule was broken
    QString mostBroken;         // the rule broken most, empty with none

    int percent() const;
    // The answers, newest first.
    QList<AnswerRecord> newestFirst() const;
};

struct RefusedFile {
    QString fileName;
    QString reason;
};

struct RuleTally {
    QString rule;
    int times = 0;
    int students = 0;
};

// A folder of results files read as a class: a row per student, the files that were
// refused with the reason, and every rule broken with how often and by how many.
struct ClassReport {
    QString folder;
    QString folderProblem;         // why the folder itself could not be read, else empty
    QList<StudentReport> students; // by name, then login
    QList<RefusedFile> refused;    // by file name
    QList<RuleTally> rules;        // most broken first, then by identifier

    // Every file in the folder whose name ends in ".ionora-results" is read and checked
    // on its own; nothing else in the folder is opened.
    static ClassReport read(const QString& folder);
    // The report over results already read (what read does after reading).
    static ClassReport fromFiles(QString folder, QList<StudentReport> students,
                                 QList<RefusedFile> refused);

    QStringList ruleColumns() const; // the identifiers of every rule broken, sorted
    bool allRead() const { return folderProblem.isEmpty() && refused.isEmpty(); }
};

// The gradebook file: UTF-8 CSV with a header, a row per student whose file is their
// own (or copied by the reader), e-mail as login@emailDomain when a domain is set.
QByteArray gradebookCsv(const ClassReport& report, const QString& emailDomain);

// The class summary on a first page and a page per student, on the device's page
// size (A4, Letter, ...). False when the device would not start.
bool printClassReport(const ClassReport& report, QPagedPaintDevice& device);

// Words for a report's figures, as the windows, the PDF and the tool show them.
QString outcomeWords(Outcome outcome);
QString askedWords(Asked asked);

} // namespace ionora::progress
