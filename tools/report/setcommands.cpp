/*
 * Turns the teacher's command line into a worksheet PDF and question bank files. Control runs one
 * way: runSetCommands asks forUs whether the arguments concern it, parse turns them into Options
 * or a reason for refusing them, and run does the work. run loads the catalogue into one compound
 * table, which both the worksheet and the banks draw on. Messages go to err and reports of
 * finished files to out, and the exit status tells a wrong command line from work that failed.
 */
#include "setcommands.h"

#include "catalogue/catalogue.h"
#include "marking/ionfacts.h"
#include "platform/filereplacement.h"
#include "platform/runtimeerror.h"
#include "progress/compoundtable.h"
#include "progress/questionbank.h"
#include "progress/teacherset.h"
#include "progress/worksheet.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <random>

namespace ionora::report {

namespace {

using progress::TeacherSet;

// Given back when parse refuses the arguments, so nothing has been loaded or written by then;
// Failed comes from run, where earlier output may already be on disk.
constexpr int UsageError = 2;
constexpr int Failed = 1;

// An empty string means the option was not given. count and seed are optional instead, so that a
// seed of 0 can be told from no seed.
struct Options {
    bool worksheet = false;
    QString worksheetSet;
    QString pdf;
    std::optional<int> count;
    std::optional<std::uint64_t> seed;
    progress::Paper paper = progress::Paper::A4;
    QString gift;
    QString moodle;
    QString set;
};

// Only two dashes mark an option, so "-5" can still be a value: --count -5 is refused for its
// range, not for a missing value.
bool isOption(const QString& arg)
{
    return arg.startsWith(QLatin1String("--"));
}

// The options, or why they are not valid.
std::optional<Options> parse(const QStringList& args, QString& why)
{
    Options options;
    // Moves i on to the value only when there is one, so the loop's own step then passes it.
    // Otherwise i stays, why is filled, and the caller must return at once.
    const auto value = [&](qsizetype& i) -> std::optional<QString> {
        if (i + 1 >= args.size() || isOption(args[i + 1])) {
            why = QStringLiteral("%1 needs a value").arg(args[i]);
            return std::nullopt;
        }
        return args[++i];
    };
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--worksheet")) {
            options.worksheet = true;
            // The set is optional: in "--worksheet --pdf a.pdf" the next word is an option and is
            // left for the next round, while in "--worksheet week1 --pdf a.pdf" week1 is taken as
            // the set.
            if (i + 1 < args.size() && !isOption(args[i + 1]))
                options.worksheetSet = args[++i];
        } else if (arg == QLatin1String("--pdf") || arg == QLatin1String("--gift") ||
                   arg == QLatin1String("--moodle-xml") || arg == QLatin1String("--set")) {
            const auto file = value(i);
            if (!file)
                return std::nullopt;
            // arg still refers to the option's own element of args, although value has moved i on
            // to the file name.
            QString& target = arg == QLatin1String("--pdf")    ? options.pdf
                              : arg == QLatin1String("--gift") ? options.gift
                              : arg == QLatin1String("--set")  ? options.set
                                                               : options.moodle;
            target = *file;
        } else if (arg == QLatin1String("--count")) {
            const auto text = value(i);
            bool number = false;
            // A missing value is converted to 0 here and sorted out below, before the range check,
            // so that why keeps the "needs a value" message.
            const int count = text ? text->toInt(&number) : 0;
            if (!text)
                return std::nullopt;
            if (!number || count < 1 || count > TeacherSet::MaxCount) {
                why =
                    QStringLiteral("--count takes a number from 1 to %1").arg(TeacherSet::MaxCount);
                return std::nullopt;
            }
            options.count = count;
        } else if (arg == QLatin1String("--seed")) {
            const auto text = value(i);
            bool number = false;
            const std::uint64_t seed = text ? text->toULongLong(&number) : 0;
            if (!text)
                return std::nullopt;
            if (!number) {
                why = QStringLiteral("--seed takes a whole number");
                return std::nullopt;
            }
            // Any number that fits 64 unsigned bits is accepted, 0 included.
            options.seed = seed;
        } else if (arg == QLatin1String("--paper")) {
            const auto text = value(i);
            if (!text)
                return std::nullopt;
            if (text->compare(QLatin1String("a4"), Qt::CaseInsensitive) == 0) {
                options.paper = progress::Paper::A4;
            } else if (text->compare(QLatin1String("letter"), Qt::CaseInsensitive) == 0) {
                options.paper = progress::Paper::Letter;
            } else {
                why = QStringLiteral("--paper is a4 or letter");
                return std::nullopt;
            }
        } else {
            why = QStringLiteral("unknown argument %1").arg(arg);
            return std::nullopt;
        }
    }
    // These checks wait until the whole line is read, so the options may come in any order. A path
    // given as an empty string counts as not given.
    if (options.worksheet && options.pdf.isEmpty()) {
        why = QStringLiteral("--worksheet needs --pdf FILE");
        return std::nullopt;
    }
    if (!options.worksheet && (!options.pdf.isEmpty() || options.count || options.seed)) {
        why = QStringLiteral("--pdf, --count and --seed belong to --worksheet");
        return std::nullopt;
    }
    // A worksheet names its set directly after --worksheet, so one run can use one set for the
    // sheet and another, through --set, for the banks.
    if (!options.set.isEmpty() && options.gift.isEmpty() && options.moodle.isEmpty()) {
        why = QStringLiteral("--set belongs to --gift or --moodle-xml");
        return std::nullopt;
    }
    return options;
}

// One of these three words anywhere in the list is enough. "--pdf a.pdf" alone is therefore not
// claimed here, and the caller gets nothing back instead of a usage error.
bool forUs(const QStringList& args)
{
    for (const char* command : {"--worksheet", "--gift", "--moodle-xml"}) {
        if (args.contains(QLatin1String(command)))
            return true;
    }
    return false;
}

// The set at path, or nothing with the reason told on err; unknown codes are told and
// left out.
std::optional<TeacherSet> setAt(const QString& path, const progress::CompoundTable& table,
                                QTextStream& err)
{
    // Unknown codes are told before the refusal is looked at, so a set that is refused can still
    // have both messages on err.
    const progress::SetReading reading = progress::readSet(path, table);
    if (!reading.unknown.isEmpty())
        err << "ionora-report: " << path
            << ": not in this catalogue, left out: " << reading.unknown.join(QStringLiteral(", "))
            << Qt::endl;
    if (!reading.set) {
        err << "ionora-report: " << path << ": " << reading.refusal << Qt::endl;
        return std::nullopt;
    }
    return reading.set;
}

// The check handed to replaceFile: an empty result accepts the beginning it is shown, any other
// text is the reason against it. An XML declaration alone is not enough, since other XML files
// have one too; "<quiz>" must also be among the bytes given.
QString notABank(const QString&, const QByteArray& beginning)
{
    if (beginning.isEmpty() || beginning.startsWith("// Ionora question bank") ||
        (beginning.startsWith("<?xml") && beginning.contains("<quiz>")))
        return {};
    return QStringLiteral("it is not a question bank");
}

// The worksheet comes first, then the banks, and the first failure ends the run. What was written
// before it stays: with an unreadable --set, the PDF of the same run is already there although the
// status is 1.
int run(const Options& options, const QString& installFolder, QTextStream& out, QTextStream& err)
{
    Catalogue catalogue(installFolder);
    try {
        catalogue.LoadCatalogue();
    } catch (const RuntimeError& error) {
        err << "ionora-report: " << error.message() << Qt::endl;
        return Failed;
    }
    const progress::CompoundTable table = progress::CompoundTable::fromCatalogue(catalogue);
    if (table.compounds().isEmpty()) {
        err << "ionora-report: the install folder's catalogue has no compounds to ask" << Qt::endl;
        return Failed;
    }

    if (options.worksheet) {
        std::optional<TeacherSet> set;
        // A set that was named but cannot be read ends the run; falling through with set empty
        // would quietly use every compound instead.
        if (!options.worksheetSet.isEmpty() && !(set = setAt(options.worksheetSet, table, err)))
            return Failed;
        // Without --seed, two 32-bit draws are joined, one as the high half. The cast must come
        // before the shift, as a 32-bit value cannot be shifted by 32. Draws of 1 and 2 give
        // 4294967298.
        const std::uint64_t seed =
            options.seed ? *options.seed
                         : std::uint64_t(std::random_device{}()) << 32 | std::random_device{}();
        // --count wins over the set's own count, and 20 serves when there is neither: --count 30
        // with a set of 10 asks for 30.
        const int count = options.count ? *options.count : set ? set->count : 20;
        // A null set stands for the whole table.
        const QList<progress::Problem> problems =
            progress::drawProblems(set ? &*set : nullptr, table, count, seed);
        const progress::WorksheetHeading heading{
            set && !set->title.isEmpty() ? set->title : QStringLiteral("All compounds"), seed};
        // Failure comes back as text here, empty on success, whereas replaceFile below throws.
        const QString why =
            progress::writeWorksheetPdf(options.pdf, problems, heading, options.paper);
        if (!why.isEmpty()) {
            err << "ionora-report: " << why << Qt::endl;
            return Failed;
        }
        // The seed is printed even when it was drawn at random, so that the same sheet can be
        // asked for again with --seed.
        out << "Worksheet of " << problems.size() << " problems with its answer key written to "
            << options.pdf << " (seed " << seed << ")." << Qt::endl;
    }

    if (!options.gift.isEmpty() || !options.moodle.isEmpty()) {
        std::optional<TeacherSet> set;
        if (!options.set.isEmpty() && !(set = setAt(options.set, table, err)))
            return Failed;
        QList<const progress::Compound*> compounds;
        if (set) {
            compounds = progress::setCompounds(*set, table);
        } else {
            // Taken by reference because the address is kept: a pointer to a loop copy would
            // dangle. The list points at compounds it does not own, so the table has to outlive
            // it.
            for (const progress::Compound& compound : table.compounds())
                compounds.append(&compound);
        }
        const marking::Marker marker = marking::Marker::fromInstallFolder(installFolder);
        const marking::IonFacts facts = marking::IonFacts::read(installFolder);
        // Tested before the questions are made, because the marker is what decides which answers
        // they accept.
        if (!marker.available()) {
            err << "ionora-report: this install folder cannot mark answers, so it has no "
                   "question bank"
                << Qt::endl;
            return Failed;
        }
        const QList<progress::BankQuestion> questions = progress::bankQuestions(
            compounds, facts, marker, set ? set->acceptance : marking::Acceptance{});
        // Both formats get the same category: a set titled "Week 3" gives "Ionora/Week 3".
        const QString category =
            QStringLiteral("Ionora/") +
            (set && !set->title.isEmpty() ? set->title : QStringLiteral("All compounds"));
        // Both banks are built before either is written. A format not asked for keeps its place
        // with an empty path and no bytes, and the loop passes over it.
        const std::pair<QString, QByteArray> files[] = {
            {options.gift,
             options.gift.isEmpty() ? QByteArray() : progress::giftBank(questions, category)},
            {options.moodle, options.moodle.isEmpty()
                                 ? QByteArray()
                                 : progress::moodleXmlBank(questions, category)},
        };
        for (const auto& [path, bytes] : files) {
            if (path.isEmpty())
                continue;
            try {
                // If the second bank fails, the first has already been replaced and reported.
                replaceFile(QFileInfo(path).absoluteFilePath(), bytes, notABank);
            } catch (const RuntimeError& error) {
                err << "ionora-report: " << error.message() << Qt::endl;
                return Failed;
            }
            out << questions.size() << " questions written to " << path << "." << Qt::endl;
        }
    }
    return 0;
}

} // namespace

// Every line ends with a line break, so the text can follow a "Usage:" heading or other commands'
// lines as it is.
QString setCommandsUsage()
{
    return QStringLiteral(
        "  --worksheet [SET] --pdf FILE [--count N] [--seed S] [--paper a4|letter]\n"
        "      a worksheet of N problems from the set file (every compound without one),\n"
        "      with its answer key; the same seed makes the same sheet\n"
        "  --gift FILE [--set SET], --moodle-xml FILE [--set SET]\n"
        "      a question bank for the LMS: each compound's name and formula as short\n"
        "      answers, with every answer the marker takes as right\n");
}

// Nothing is written to either stream when the arguments are for other commands, so the caller is
// free to try those next.
std::optional<int> runSetCommands(const QStringList& args, const QString& installFolder,
                                  QTextStream& out, QTextStream& err)
{
    if (!forUs(args))
        return std::nullopt;
    QString why;
    const std::optional<Options> options = parse(args, why);
    if (!options) {
        err << "ionora-report: " << why << "\nUsage:\n" << setCommandsUsage();
        // The usage text ends in a plain line break, which does not empty the stream's buffer as
        // Qt::endl does elsewhere.
        err.flush();
        return UsageError;
    }
    return run(*options, installFolder, out, err);
}

// The application object must exist before this is called, since the folder of the running program
// is asked from it.
std::optional<int> runSetCommands(const QStringList& args, QTextStream& out, QTextStream& err)
{
    return runSetCommands(args, QCoreApplication::applicationDirPath(), out, err);
}

} // namespace ionora::report
