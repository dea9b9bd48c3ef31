/*
 * Writes a student's account, answers and finished sets as JSON and reads such bytes back,
 * refusing the whole file at the first fault. The writer puts the text together by hand so that
 * the kind comes first and each record has its own line. The parser checks kind, then format, then
 * the header fields, then each record, through a FieldReader that keeps the first error. Results
 * are handed over only when everything was read; otherwise the refusal says why. Reading from a
 * path adds the size limit, the refusals of links and other odd files, and the owner.
 */
#include "resultsfile.h"

#include "platform/account.h"
#include "platform/untrustedfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <cmath>

namespace ionora::progress {

namespace {

// Written by resultsFileBytes and compared by both parseResultsFile and looksLikeResultsFile, so a
// change here makes files already written unrecognisable.
constexpr QLatin1StringView kindValue("ionora-results");
// The longest text a field may hold: the marker takes 200 characters, a name is short.
constexpr qsizetype longestText = 1000;
constexpr qsizetype longestRule = 64;

QString notResults(const QString& detail = {})
{
    return detail.isEmpty() ? QStringLiteral("not a results file")
                            : QStringLiteral("not a results file (%1)").arg(detail);
}

// The Z that UTC adds to the text lets FieldReader::time read back the same moment whatever the
// reader's time zone is.
QString timeText(const QDateTime& when)
{
    return when.toUTC().toString(Qt::ISODateWithMs);
}

// A JSON string, quotes and escapes included.
QByteArray quoted(const QString& text)
{
    // The text is wrapped in a list of one, as a JSON document is built from a list or an object,
    // and the two brackets are then cut off: ["Ann"] is 7 bytes, and the 5 from the second on are
    // "Ann" with its quotes.
    QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.sliced(1, array.size() - 2);
}

// An empty rule passes, as a plain right answer has none.
bool isRuleIdentifier(const QString& rule)
{
    if (rule.size() > longestRule)
        return false;
    for (const QChar c : rule) {
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-'))
            return false;
    }
    return true;
}

// Reads the fields of one record, remembering the first that is wrong.
class FieldReader {
public:
    // The object is kept by reference, so it must outlive the reader; that is why readAnswer and
    // readSet hold theirs in a named local.
    FieldReader(const QJsonObject& object, QString where)
        : m_object(object)
        , m_where(std::move(where))
    {
    }

    // A missing optional field gives an empty text and no error, but one that is there with
    // another type, null included, is still refused.
    QString text(QLatin1StringView key, bool required = true)
    {
        const QJsonValue value = m_object.value(key);
        if (value.isUndefined() && !required)
            return {};
        if (!value.isString()) {
            fail(key, QStringLiteral("is not a text"));
            return {};
        }
        QString result = value.toString();
        if (result.size() > longestText) {
            fail(key, QStringLiteral("is too long"));
            return {};
        }
        return result;
    }

    QDateTime time(QLatin1StringView key)
    {
        const QString value = text(key);
        // Stops on an error of any earlier field too, not just this one's, since m_error belongs
        // to the whole record. The invalid time returned goes no further, as the record is
        // refused.
        if (!m_error.isEmpty())
            return {};
        QDateTime when = QDateTime::fromString(value, Qt::ISODate);
        if (!when.isValid())
            fail(key, QStringLiteral("is not a time"));
        // A time with an offset is converted; one written without any is taken as local time by Qt
        // before the conversion.
        return when.toUTC();
    }

    int number(QLatin1StringView key, int least, int most)
    {
        const QJsonValue value = m_object.value(key);
        // The range is checked first: a number far out of it has no int of its own.
        const double got = value.toDouble(-1);
        // The -1 stands in for a value that is no number, which isDouble() then refuses. With a
        // range of 1 to 500, 7.5 is within it but differs from its floor of 7, so it is refused
        // rather than cut to 7.
        if (!value.isDouble() || !(got >= least && got <= most) || got != std::floor(got)) {
            fail(key, QStringLiteral("is not a number from %1 to %2").arg(least).arg(most));
            return 0;
        }
        return int(got);
    }

    // Takes JSON's own true and false alone: 1 or "true" is an error, and false is returned for
    // it.
    bool flag(QLatin1StringView key)
    {
        const QJsonValue value = m_object.value(key);
        if (!value.isBool())
            fail(key, QStringLiteral("is not true or false"));
        return value.toBool();
    }

    template <typename Choice, size_t N>
    Choice choice(QLatin1StringView key,
                  const std::array<std::pair<QLatin1StringView, Choice>, N>& choices)
    {
        const QString value = text(key);
        for (const auto& [name, result] : choices) {
            if (value == name)
                return result;
        }
        // Where text() has already failed, its error stays, as fail() keeps the first. The choice
        // returned is only a filler for a record about to be refused.
        fail(key, QStringLiteral("is none of the known values"));
        return choices.front().second;
    }

    // Later errors are dropped, so the readers can go through all fields without a check after
    // each and still report the earliest fault, such as: answer 3: "typed" is too long.
    void fail(QLatin1StringView key, const QString& why)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1: \"%2\" %3").arg(m_where, key, why);
    }

    const QString& error() const { return m_error; }

private:
    const QJsonObject& m_object;
    QString m_where;
    QString m_error;
};

// Returns the reason for refusal, empty when the record is good. The answer may be partly filled
// on an error, so the caller must not use it then. Index 0 is reported as "answer 1".
QString readAnswer(const QJsonValue& value, qsizetype index, AnswerRecord& answer)
{
    const QString where = QStringLiteral("answer %1").arg(index + 1);
    if (!value.isObject())
        return QStringLiteral("%1 is not a record").arg(where);
    const QJsonObject object = value.toObject();
    FieldReader field(object, where);
    answer.when = field.time(QLatin1StringView("when"));
    answer.window = field.text(QLatin1StringView("window"));
    answer.compoundKey = field.text(QLatin1StringView("compound"));
    answer.asked = field.choice(QLatin1StringView("asked"), askedNames);
    answer.typed = field.text(QLatin1StringView("typed"));
    answer.outcome = field.choice(QLatin1StringView("outcome"), outcomeNames);
    answer.rule = field.text(QLatin1StringView("rule"));
    if (field.error().isEmpty() && !isRuleIdentifier(answer.rule))
        field.fail(QLatin1StringView("rule"), QStringLiteral("is not a rule's identifier"));
    answer.counted = field.flag(QLatin1StringView("counted"));
    // Optional because the writer leaves the field out for an answer practised in no set.
    answer.set = field.text(QLatin1StringView("set"), false);
    return field.error();
}

QString readSet(const QJsonValue& value, qsizetype index, SetRecord& set)
{
    const QString where = QStringLiteral("set %1").arg(index + 1);
    if (!value.isObject())
        return QStringLiteral("%1 is not a record").arg(where);
    const QJsonObject object = value.toObject();
    FieldReader field(object, where);
    set.when = field.time(QLatin1StringView("when"));
    set.size = field.number(QLatin1StringView("size"), 1, 500);
    // The size must be read first, as it is the score's upper bound: a set of 10 with a score of
    // 11 is refused. A bad size leaves 0 here, but its own error came first and is the one
    // reported.
    set.score = field.number(QLatin1StringView("score"), 0, set.size);
    return field.error();
}

} // namespace

Account accountOf(const QByteArray& login, const QByteArray& comment)
{
    const SystemAccount account =
        accountFromRecord(QString::fromLocal8Bit(login), QString::fromLocal8Bit(comment));
    return {account.login, account.fullName};
}

Account currentAccount()
{
    const SystemAccount account = currentSystemAccount();
    return {account.login, account.fullName};
}

QString resultsFileName(const QString& login)
{
    // A slash would lead into another folder, a leading dot would give a hidden file or a path
    // such as "..", and a zero character would end the path early in system calls. The empty
    // result also tells parseResultsFile that a login is no good.
    if (login.isEmpty() || login.startsWith(QLatin1Char('.')) || login.contains(QLatin1Char('/')) ||
        login.contains(QChar(0)))
        return {};
    return login + ResultsSuffix;
}

QByteArray resultsFileBytes(const Account& account, const QList<AnswerRecord>& answers,
                            const QList<SetRecord>& sets, const QDateTime& written)
{
    QByteArray bytes;
    // Only an estimate to save reallocations: 10 answers and 2 sets reserve 64 + 2000 + 128 = 2192
    // bytes, and the array still grows past that if need be.
    bytes.reserve(64 + answers.size() * 200 + sets.size() * 64);
    // Not built as a QJsonObject, which sorts its keys and would put "answers" ahead of "kind".
    // looksLikeResultsFile compares these first bytes exactly, the space after the colon included,
    // so the two must change together.
    bytes +=
        "{\"kind\": " + quoted(kindValue) + ", \"format\": " + QByteArray::number(ResultsFormat) +
        ",\n\"login\": " + quoted(account.login) + ", \"fullName\": " + quoted(account.fullName) +
        ", \"written\": " + quoted(timeText(written)) + ",\n\"answers\": [";
    // Goes before each record and turns into a comma and line break after the first, so no comma
    // trails the last one and an empty list is still valid JSON.
    const char* separator = "\n";
    for (const AnswerRecord& answer : answers) {
        QJsonObject object{
            {QStringLiteral("when"), timeText(answer.when)},
            {QStringLiteral("window"), answer.window},
            {QStringLiteral("compound"), answer.compoundKey},
            {QStringLiteral("asked"), nameOf(askedNames, answer.asked)},
            {QStringLiteral("typed"), answer.typed},
            {QStringLiteral("outcome"), nameOf(outcomeNames, answer.outcome)},
            {QStringLiteral("rule"), answer.rule},
            {QStringLiteral("counted"), answer.counted},
        };
        if (!answer.set.isEmpty())
            object.insert(QStringLiteral("set"), answer.set);
        bytes += separator + QJsonDocument(object).toJson(QJsonDocument::Compact);
        separator = ",\n";
    }
    bytes += "\n],\n\"sets\": [";
    separator = "\n";
    for (const SetRecord& set : sets) {
        const QJsonObject object{{QStringLiteral("when"), timeText(set.when)},
                                 {QStringLiteral("size"), set.size},
                                 {QStringLiteral("score"), set.score}};
        bytes += separator + QJsonDocument(object).toJson(QJsonDocument::Compact);
        separator = ",\n";
    }
    bytes += "\n]}\n";
    return bytes;
}

// Needs at least the 26 bytes of the head; a shorter beginning gives false. The same JSON with
// other spacing or key order can be parsed by parseResultsFile but is not recognised here.
bool looksLikeResultsFile(QByteArrayView beginning)
{
    const QByteArray head = "{\"kind\": " + quoted(kindValue) + ',';
    return beginning.startsWith(head);
}

ResultsReading parseResultsFile(QByteArrayView bytes)
{
    ResultsReading reading;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError) {
        reading.refusal =
            notResults(QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset));
        return reading;
    }
    const QJsonObject top = document.object();
    if (!document.isObject() || top.value(QLatin1StringView("kind")).toString() != kindValue) {
        reading.refusal = notResults();
        return reading;
    }
    const QJsonValue format = top.value(QLatin1StringView("format"));
    const double version = format.toDouble(-1);
    // The upper bound keeps the conversion to qint64 below within range. A format of 1.5 or 0
    // counts as no format number.
    if (!format.isDouble() || !(version >= 1 && version < 1e9) || version != std::floor(version)) {
        reading.refusal = notResults(QStringLiteral("no format number"));
        return reading;
    }
    // Decided before any other field is read, as a newer format may have different fields and
    // would otherwise be reported as a damaged file.
    if (version > ResultsFormat) {
        reading.refusal =
            QStringLiteral("format %1 is newer than this program").arg(qint64(version));
        return reading;
    }

    ResultsFile results;
    FieldReader field(top, QStringLiteral("the file"));
    results.account.login = field.text(QLatin1StringView("login"));
    results.account.fullName = field.text(QLatin1StringView("fullName"));
    results.written = field.time(QLatin1StringView("written"));
    if (field.error().isEmpty() && resultsFileName(results.account.login).isEmpty())
        field.fail(QLatin1StringView("login"), QStringLiteral("is no login"));
    const QJsonValue answers = top.value(QLatin1StringView("answers"));
    const QJsonValue sets = top.value(QLatin1StringView("sets"));
    // The type is checked here because toArray() turns a missing or wrong value into an empty
    // list, and the file would then pass as one without answers.
    if (field.error().isEmpty() && !answers.isArray())
        field.fail(QLatin1StringView("answers"), QStringLiteral("is not a list"));
    if (field.error().isEmpty() && !sets.isArray())
        field.fail(QLatin1StringView("sets"), QStringLiteral("is not a list"));
    if (!field.error().isEmpty()) {
        reading.refusal = notResults(field.error());
        return reading;
    }
    const QJsonArray answerList = answers.toArray();
    results.answers.resize(answerList.size());
    for (qsizetype i = 0; i < answerList.size(); ++i) {
        // One bad record refuses the file; the records read before it are dropped with the local
        // results.
        if (QString why = readAnswer(answerList.at(i), i, results.answers[i]); !why.isEmpty()) {
            reading.refusal = notResults(why);
            return reading;
        }
    }
    const QJsonArray setList = sets.toArray();
    results.sets.resize(setList.size());
    for (qsizetype i = 0; i < setList.size(); ++i) {
        if (QString why = readSet(setList.at(i), i, results.sets[i]); !why.isEmpty()) {
            reading.refusal = notResults(why);
            return reading;
        }
    }
    // The only place where results is set, so a caller finds either results or a refusal, not
    // both.
    reading.results = std::move(results);
    return reading;
}

ResultsReading readResultsFile(const QString& path, qint64 limit)
{
    UntrustedFile file = readUntrustedFile(path, limit);
    ResultsReading reading;
    switch (file.refusal) {
    case UntrustedFile::Refusal::None:
        reading = parseResultsFile(file.bytes);
        break;
    case UntrustedFile::Refusal::Link:
        reading.refusal = QStringLiteral("a link, not a results file");
        break;
    case UntrustedFile::Refusal::NotRegular:
        reading.refusal = QStringLiteral("not a results file (not a regular file)");
        break;
    case UntrustedFile::Refusal::TooLarge:
        reading.refusal = QStringLiteral("too large");
        break;
    case UntrustedFile::Refusal::Failed:
        reading.refusal = file.failure;
        break;
    }
    // Set after the switch, as assigning what parseResultsFile returns would wipe an owner set
    // earlier. A refused file thus carries its owner too, where known.
    reading.owner = file.owner;
    return reading;
}

} // namespace ionora::progress
