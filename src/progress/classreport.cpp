/*
 * Turns a folder of results files into a class report. read takes in each matching file, sorts it
 * into students or refused and compares its owner with the login it names; fromFiles then counts
 * each student's figures, adds the broken rules up over the class and puts every list in order.
 * The class tallies are built from the per-student counts, so counting has to come first. The word
 * functions at the end put enum values into text.
 */
#include "classreport.h"

#include "platform/fileowner.h"
#include "platform/folderentries.h"

#include <QCollator>
#include <QMap>
#include <algorithm>
#include <cmath>

namespace ionora::progress {

namespace {

// The named account is tested first, so a reader's own results file is Owned and not CopiedByYou.
// Needs student.results filled in, since the login comes from there.
void checkOwner(StudentReport& student, const FileOwner& owner)
{
    if (ownerOfLogin(student.results.account.login) == owner) {
        student.ownership = Ownership::Owned;
    } else if (currentFileOwner() == owner) {
        student.ownership = Ownership::CopiedByYou;
        student.ownerNote = QStringLiteral("copied by you");
    } else {
        student.ownership = Ownership::Other;
        student.ownerNote = QStringLiteral("the file belongs to %1, not to %2")
                                .arg(ownerName(owner), student.results.account.login);
    }
}

// Clears the old figures before counting, so counting the same student twice does not double them.
void count(StudentReport& student)
{
    const ResultsFile& results = student.results;
    student.answers = int(results.answers.size());
    student.sets = int(results.sets.size());
    student.right = 0;
    student.lastActive = {};
    student.broken.clear();
    student.mostBroken.clear();
    for (const AnswerRecord& answer : results.answers) {
        // Any answer that is not right and names a rule counts against that rule; one without a
        // rule adds only to the number of answers.
        if (answer.outcome == Outcome::Right)
            ++student.right;
        else if (!answer.rule.isEmpty())
            ++student.broken[answer.rule];
        if (!student.lastActive.isValid() || answer.when > student.lastActive)
            student.lastActive = answer.when;
    }
    for (const SetRecord& set : results.sets) {
        if (!student.lastActive.isValid() || set.when > student.lastActive)
            student.lastActive = set.when;
    }
    int most = 0;
    for (auto it = student.broken.cbegin(); it != student.broken.cend(); ++it) {
        // QHash has no fixed order, so a tie goes to the smaller identifier to give the same
        // result on every run: with b 3, a 3 and c 2, a is chosen.
        if (it.value() > most || (it.value() == most && it.key() < student.mostBroken)) {
            most = it.value();
            student.mostBroken = it.key();
        }
    }
}

} // namespace

int StudentReport::percent() const
{
    // No answers gives 0 instead of a division by zero. 100.0 keeps the division in floating
    // point, and halves round up: 2 of 3 gives 67, 1 of 8 (12.5) gives 13.
    return answers == 0 ? 0 : int(std::lround(100.0 * right / answers));
}

QList<AnswerRecord> StudentReport::newestFirst() const
{
    QList<AnswerRecord> sorted = results.answers;
    // Sorts a copy, so results keeps its own order; answers with equal times stay as they were.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const AnswerRecord& a, const AnswerRecord& b) { return a.when > b.when; });
    return sorted;
}

ClassReport ClassReport::read(const QString& folder)
{
    QList<StudentReport> students;
    QList<RefusedFile> refused;
    QString problem;
    QStringList names;
    for (const QString& name : folderEntries(folder, &problem)) {
        // The size test leaves out a file whose whole name is the suffix.
        if (name.endsWith(ResultsSuffix) && name.size() > ResultsSuffix.size())
            names.append(name);
    }
    names.sort();
    for (const QString& name : std::as_const(names)) {
        ResultsReading reading = readResultsFile(folder + QLatin1Char('/') + name);
        // A refused file is listed with its reason and the loop goes on, so one bad file does not
        // stop the rest from being read.
        if (!reading.results) {
            refused.append({name, reading.refusal});
            continue;
        }
        StudentReport student;
        student.fileName = name;
        student.results = std::move(*reading.results);
        // Where the system tells no owner (Windows, for now) the row says so, rather than
        // vouch for a file it could not check.
        if (reading.owner)
            checkOwner(student, *reading.owner);
        else
            student.ownerNote = QStringLiteral("owner not checked on this system");
        students.append(std::move(student));
    }
    ClassReport report = fromFiles(folder, std::move(students), std::move(refused));
    report.folderProblem = problem;
    return report;
}

ClassReport ClassReport::fromFiles(QString folder, QList<StudentReport> students,
                                   QList<RefusedFile> refused)
{
    ClassReport report;
    report.folder = std::move(folder);
    QMap<QString, RuleTally> tallies;
    for (StudentReport& student : students) {
        count(student);
        for (auto it = student.broken.cbegin(); it != student.broken.cend(); ++it) {
            // The map creates a zero tally at a rule's first use. Each student has one entry per
            // rule, so a rule broken 3 times by one student and once by another ends with times 4
            // and students 2.
            RuleTally& tally = tallies[it.key()];
            tally.rule = it.key();
            tally.times += it.value();
            ++tally.students;
        }
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names differing only in case compare as equal, and the login then decides their order.
    std::stable_sort(students.begin(), students.end(),
                     [&collator](const StudentReport& a, const StudentReport& b) {
                         const int byName = collator.compare(a.results.account.fullName,
                                                             b.results.account.fullName);
                         return byName != 0 ? byName < 0
                                            : a.results.account.login < b.results.account.login;
                     });
    report.students = std::move(students);
    std::sort(refused.begin(), refused.end(),
              [](const RefusedFile& a, const RefusedFile& b) { return a.fileName < b.fileName; });
    report.refused = std::move(refused);
    report.rules = tallies.values();
    // QMap gives its values in key order and the stable sort keeps that order among equal counts,
    // so ties stay sorted by identifier; a plain std::sort would not promise this.
    std::stable_sort(report.rules.begin(), report.rules.end(),
                     [](const RuleTally& a, const RuleTally& b) { return a.times > b.times; });
    return report;
}

// rules is ordered by count, which shifts as results change; columns are sorted by identifier
// instead.
QStringList ClassReport::ruleColumns() const
{
    QStringList columns;
    for (const RuleTally& tally : rules)
        columns.append(tally.rule);
    columns.sort();
    return columns;
}

QString outcomeWords(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Right:
        return QStringLiteral("right");
    case Outcome::Wrong:
        return QStringLiteral("wrong");
    case Outcome::NotAnAnswer:
        // Leaves the switch for the return below, which also answers for a value outside the enum.
        break;
    }
    return QStringLiteral("not an answer");
}

QString askedWords(Asked asked)
{
    switch (asked) {
    case Asked::Formula:
        return QStringLiteral("formula");
    case Asked::Name:
        return QStringLiteral("name");
    case Asked::Either:
        break;
    }
    return QStringLiteral("formula or name");
}

} // namespace ionora::progress
