/*
 * Reads and writes teachers' problem sets as JSON, and draws problems from them. Reading runs from
 * readSet to parseSet, which checks each field, drops codes the CompoundTable lacks and gives back
 * a set or a refusal; writing runs from writeSet through setBytes to replaceFile. setCompounds
 * turns a set into catalogue entries, both to refuse a set that matches nothing and to form the
 * pool drawProblems shuffles. Compounds are handed out as pointers to the table's entries, so a
 * list or a Problem is usable only while those entries stay in place.
 */
#include "teacherset.h"

#include "compoundtable.h"
#include "platform/datafile.h"
#include "platform/filereplacement.h"
#include "platform/randomsource.h"
#include "platform/runtimeerror.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <functional>

namespace ionora::progress {

namespace {

// Serves as the "format" value and as the file suffix, so a change alters both. notASetFile spells
// the quoted name out again and has to match.
const QString formatName = QStringLiteral("ionora-set");
constexpr qsizetype MaxTitle = 120;
// Counted in UTF-16 units, as QString::size gives them: a code of 40 passes, one of 41 refuses the
// whole file.
constexpr qsizetype MaxCode = 40;

struct AcceptanceFlag {
    const char* name;
    bool marking::Acceptance::*flag;
};

// operator==, parseSet and setBytes all walk this table, so a flag without a row is neither
// compared, read nor saved. The names are keys in saved files: after a rename, older files fall
// back to the default for that flag.
const AcceptanceFlag acceptanceFlags[] = {
    {"classicalNames", &marking::Acceptance::classicalNames},
    {"britishSpellings", &marking::Acceptance::britishSpellings},
    {"bracketsRoundSingleIon", &marking::Acceptance::bracketsRoundSingleIon},
    {"anionOxidationNumbers", &marking::Acceptance::anionOxidationNumbers},
};

struct AsksName {
    SetAsks asks;
    const char* name;
};

// Each SetAsks value needs its row, since setBytes uses the row it finds without testing for the
// end of the table.
const AsksName asksNames[] = {
    {SetAsks::Formula, "formula"},
    {SetAsks::Name, "name"},
    {SetAsks::Both, "both"},
};

SetReading refused(const QString& why)
{
    SetReading reading;
    reading.refusal = why;
    return reading;
}

// A title as one line of ordinary text.
QString cleanTitle(const QString& text)
{
    QString title;
    for (const QChar c : text)
        title += c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                         c == QChar::ParagraphSeparator
                     ? QChar(u' ')
                     : c;
    // Control characters are blanks by now, so this folds them with their neighbours: "Week", a
    // line break, a tab and "3" become "Week 3".
    title = title.simplified();
    if (title.size() > MaxTitle) {
        title.truncate(MaxTitle);
        // Never half of a character outside the basic plane, nor a blank at the end.
        if (title.back().isHighSurrogate())
            title.chop(1);
        title = title.trimmed();
    }
    return title;
}

// The strings of an array field, or why it is not one.
std::optional<QStringList> strings(const QJsonObject& root, const char* field, QString& why)
{
    const QJsonValue value = root.value(QLatin1String(field));
    // A missing field counts as an empty list, while a JSON null is a value of the wrong type and
    // is refused below.
    if (value.isUndefined())
        return QStringList();
    if (!value.isArray()) {
        why = QStringLiteral("\u201C%1\u201D is not a list").arg(QLatin1String(field));
        return std::nullopt;
    }
    QStringList list;
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isString() || item.toString().isEmpty() || item.toString().size() > MaxCode) {
            why = QStringLiteral("\u201C%1\u201D holds something that is not a code")
                      .arg(QLatin1String(field));
            return std::nullopt;
        }
        // A repeated code keeps its first place: "12", "7", "12" gives "12", "7".
        if (!list.contains(item.toString()))
            list.append(item.toString());
    }
    return list;
}

QJsonArray array(const QStringList& list)
{
    QJsonArray array;
    for (const QString& item : list)
        array.append(item);
    return array;
}

// Codes the catalogue knows, the others reported as "<kind> <code>".
QStringList known(const QStringList& codes, const QString& kind,
                  const std::function<bool(const QString&)>& has, QStringList& unknown)
{
    // Adds to unknown without clearing it, so the three calls in parseSet build one report:
    // cations, then anions, then compounds.
    QStringList kept;
    for (const QString& code : codes) {
        if (has(code))
            kept.append(code);
        else
            unknown.append(kind + QLatin1Char(' ') + code);
    }
    return kept;
}

QString notASetFile(const QString&, const QByteArray& beginning)
{
    // An empty result lets the replacement go ahead. A blank file passes as well as one that
    // carries the format name, so a set can be saved over a file that was just created empty.
    if (beginning.trimmed().isEmpty() || beginning.contains("\"ionora-set\""))
        return {};
    return QStringLiteral("it is not a set file");
}

} // namespace

bool TeacherSet::operator==(const TeacherSet& other) const
{
    // Lists are compared in order, so two sets with the same codes in a different order are
    // unequal.
    const auto sameAcceptance = [&]() {
        for (const AcceptanceFlag& f : acceptanceFlags) {
            if (acceptance.*f.flag != other.acceptance.*f.flag)
                return false;
        }
        return true;
    };
    return title == other.title && cations == other.cations && anions == other.anions &&
           compounds == other.compounds && count == other.count && asks == other.asks &&
           sameAcceptance();
}

QString setSuffix()
{
    return formatName;
}

SetReading parseSet(const QByteArray& bytes, const CompoundTable& table)
{
    // readSet already limits what it reads; this check covers callers that hand over bytes
    // directly.
    if (bytes.size() > TeacherSet::MaxFileBytes)
        return refused(QStringLiteral("The file is larger than a set file can be (%1 bytes).")
                           .arg(TeacherSet::MaxFileBytes));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return refused(QStringLiteral("The file is not a set file: %1 at character %2.")
                           .arg(error.errorString())
                           .arg(error.offset));
    if (!document.isObject())
        return refused(QStringLiteral("The file is not a set file."));
    const QJsonObject root = document.object();
    // Tested before the version, so that some other program's JSON is called no set file rather
    // than one with a bad version.
    if (root.value(QLatin1String("format")).toString() != formatName)
        return refused(QStringLiteral("The file is not a set file."));
    const QJsonValue version = root.value(QLatin1String("version"));
    // toInt gives 0 for a number that is not whole, so 1.5 fails the comparison with 0, while 1.0
    // passes as 1.
    if (!version.isDouble() || version.toDouble() != double(version.toInt()) || version.toInt() < 1)
        return refused(QStringLiteral("The set file has no valid format version."));
    // Comes before any other field is looked at, so a later format is reported as such and not as
    // damage.
    if (version.toInt() > TeacherSet::FormatVersion)
        return refused(QStringLiteral("The set file was made by a later Ionora "
                                      "(format version %1; this one reads version %2).")
                           .arg(version.toInt())
                           .arg(TeacherSet::FormatVersion));

    TeacherSet set;
    const QJsonValue title = root.value(QLatin1String("title"));
    if (!title.isString() && !title.isUndefined())
        return refused(QStringLiteral("The set's title is not text."));
    set.title = cleanTitle(title.toString());

    QString why;
    // All three are read before any is tested, and each failure overwrites why: if cations and
    // compounds are both bad, the message names compounds.
    const auto cations = strings(root, "cations", why);
    const auto anions = strings(root, "anions", why);
    const auto compounds = strings(root, "compounds", why);
    if (!cations || !anions || !compounds)
        return refused(QStringLiteral("The set file is damaged: %1.").arg(why));

    const QJsonValue count = root.value(QLatin1String("count"));
    // Without the field the struct's default of 10 stays; a count outside the range is refused
    // here, not clamped as in setBytes.
    if (!count.isUndefined()) {
        if (!count.isDouble() || count.toDouble() != double(count.toInt()) || count.toInt() < 1 ||
            count.toInt() > TeacherSet::MaxCount)
            return refused(QStringLiteral("The set's number of problems is not between 1 and %1.")
                               .arg(TeacherSet::MaxCount));
        set.count = count.toInt();
    }

    const QJsonValue asks = root.value(QLatin1String("asks"));
    if (!asks.isUndefined()) {
        const auto found =
            std::find_if(std::begin(asksNames), std::end(asksNames), [&](const AsksName& a) {
                return asks.toString() == QLatin1String(a.name);
            });
        if (!asks.isString() || found == std::end(asksNames))
            return refused(QStringLiteral("The set asks for neither formulas nor names."));
        set.asks = found->asks;
    }

    const QJsonValue accepts = root.value(QLatin1String("accepts"));
    if (!accepts.isUndefined() && !accepts.isObject())
        return refused(QStringLiteral("The set's accepted answers are damaged."));
    // With "accepts" missing, toObject gives an empty object, each flag is undefined and the
    // marker's defaults stay. Names in the object that have no row in the table are ignored.
    for (const AcceptanceFlag& f : acceptanceFlags) {
        const QJsonValue flag = accepts.toObject().value(QLatin1String(f.name));
        if (flag.isUndefined())
            continue;
        if (!flag.isBool())
            return refused(QStringLiteral("The set's accepted answers are damaged."));
        set.acceptance.*f.flag = flag.toBool();
    }

    // Made before the catalogue is consulted, so that the unknown codes are still reported when
    // the set is refused below for matching no compound; refused() would lose them.
    SetReading reading;
    set.cations = known(
        *cations, QStringLiteral("cation"), [&](const QString& c) { return table.hasCation(c); },
        reading.unknown);
    set.anions = known(
        *anions, QStringLiteral("anion"), [&](const QString& c) { return table.hasAnion(c); },
        reading.unknown);
    set.compounds = known(
        *compounds, QStringLiteral("compound"),
        [&](const QString& k) { return table.find(k) != nullptr; }, reading.unknown);
    // Also catches a set with cations but no anions and no listed keys, since ions count only in
    // pairs.
    if (setCompounds(set, table).isEmpty()) {
        reading.refusal = QStringLiteral("The set holds no compound of this catalogue.");
        return reading;
    }
    reading.set = std::move(set);
    return reading;
}

SetReading readSet(const QString& path, const CompoundTable& table)
{
    // Only RuntimeError becomes a refusal; its message is passed on as it is.
    try {
        return parseSet(readDataFile(path, TeacherSet::MaxFileBytes).bytes, table);
    } catch (const RuntimeError& error) {
        return refused(error.message());
    }
}

QByteArray setBytes(const TeacherSet& set)
{
    QJsonObject accepts;
    for (const AcceptanceFlag& f : acceptanceFlags)
        accepts.insert(QLatin1String(f.name), set.acceptance.*f.flag);
    const auto asks = std::find_if(std::begin(asksNames), std::end(asksNames),
                                   [&](const AsksName& a) { return a.asks == set.asks; });
    // Title and count are brought within the limits parseSet enforces: a count of 0 is written as
    // 1, one of 500 as 200. The lists are written as they stand.
    QJsonObject root{
        {QStringLiteral("format"), formatName},
        {QStringLiteral("version"), TeacherSet::FormatVersion},
        {QStringLiteral("title"), cleanTitle(set.title)},
        {QStringLiteral("cations"), array(set.cations)},
        {QStringLiteral("anions"), array(set.anions)},
        {QStringLiteral("compounds"), array(set.compounds)},
        {QStringLiteral("count"), std::clamp(set.count, 1, TeacherSet::MaxCount)},
        {QStringLiteral("asks"), QLatin1String(asks->name)},
        {QStringLiteral("accepts"), accepts},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString writeSet(const QString& path, const TeacherSet& set)
{
    try {
        replaceFile(QFileInfo(path).absoluteFilePath(), setBytes(set), notASetFile);
        return {};
    } catch (const RuntimeError& error) {
        return error.message();
    }
}

QList<const Compound*> setCompounds(const TeacherSet& set, const CompoundTable& table)
{
    const QSet<QString> cations(set.cations.cbegin(), set.cations.cend());
    const QSet<QString> anions(set.anions.cbegin(), set.anions.cend());
    const QSet<QString> keys(set.compounds.cbegin(), set.compounds.cend());
    QList<const Compound*> list;
    // Walking the table rather than the set gives catalogue order and lists a compound once, even
    // when its key is named and its ions match too.
    for (const Compound& compound : table.compounds()) {
        if (keys.contains(compound.key) ||
            (cations.contains(compound.cation) && anions.contains(compound.anion)))
            list.append(&compound);
    }
    return list;
}

QList<Problem> drawProblems(const TeacherSet* set, const CompoundTable& table, int count,
                            std::uint64_t seed)
{
    QList<const Compound*> pool;
    if (set) {
        pool = setCompounds(*set, table);
    } else {
        for (const Compound& compound : table.compounds())
            pool.append(&compound);
    }
    count = std::clamp(count, 0, TeacherSet::MaxCount);
    QList<Problem> problems;
    // With nothing to draw from, the loop below would add no problem and never end.
    if (pool.isEmpty())
        return problems;

    RandomSource random;
    random.seed(seed);
    // Gives an index from 0 to n - 1, provided next() stays at or above 0 and below 1.
    const auto below = [&random](qsizetype n) {
        return qsizetype(random.next() * double(n));
    };
    // A pool of 4 and a count of 10 take passes of 4, 4 and 2. Each pass is shuffled in full even
    // if it is cut short, so a larger count with the same seed begins with the same compounds.
    // Adding, removing or reordering calls to next() changes what an already printed seed gives.
    while (problems.size() < count) {
        // One pass over the pool in a fresh order; a pass never starts with the compound
        // the last one ended with.
        QList<const Compound*> pass = pool;
        // A Fisher-Yates shuffle: position i trades with any position from 0 to i, itself
        // included.
        for (qsizetype i = pass.size() - 1; i > 0; --i)
            pass.swapItemsAt(i, below(i + 1));
        // Swaps the repeated compound with one at 1 to size - 1, so never with itself. A pool of
        // one has no other to offer and simply repeats.
        if (!problems.isEmpty() && pass.size() > 1 && pass.front() == problems.back().compound)
            pass.swapItemsAt(0, 1 + below(pass.size() - 1));
        for (const Compound* compound : pass) {
            if (problems.size() == count)
                break;
            // Name only fills the field here; the loop at the end sets what is really asked.
            problems.append({compound, SetAsks::Name});
        }
    }
    const SetAsks asks = set ? set->asks : SetAsks::Both;
    // Half rounded up for Both: of 5 problems, (5 + 1) / 2 = 3 ask names and 2 ask formulas.
    const qsizetype names = asks == SetAsks::Both   ? (count + 1) / 2
                            : asks == SetAsks::Name ? count
                                                    : 0;
    for (qsizetype i = 0; i < problems.size(); ++i)
        problems[i].asks = i < names ? SetAsks::Name : SetAsks::Formula;
    return problems;
}

} // namespace ionora::progress
