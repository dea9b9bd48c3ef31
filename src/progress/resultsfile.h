#pragma once

#include "platform/fileowner.h"
#include "records.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

namespace ionora::progress {

// Whose results a file holds: the account's login and the full name its record gives.
struct Account {
    QString login;
    QString fullName;
};

// The account the program runs as, from the system's user record: the login, and the
// full name as the first field of its comment (the login where that is empty).
Account currentAccount();
// The account of a user record's login and comment field ("Ann Archer,Room 7,,").
Account accountOf(const QByteArray& login, const QByteArray& comment);

// A student's results file, `<login>.ionora-results`: JSON, one answer to a line, that
// names its kind and format first so that its head tells what it is. It holds the
// account, when it was written and the records, nothing else of the computer.
inline constexpr int ResultsFormat = 1;
inline constexpr QLatin1StringView ResultsSuffix(".ionora-results");
// A year of daily practice is well under a megabyte; a file past this is no student's.
inline constexpr qint64 ResultsFileLimit = 32 * 1024 * 1024;

// "<login>.ionora-results"; empty for a login that cannot name a file of its own (one
// holding a slash, or starting with a dot).
QString resultsFileName(const QString& login);

QByteArray resultsFileBytes(const Account& account, const QList<AnswerRecord>& answers,
                            const QList<SetRecord>& sets, const QDateTime& written);

struct ResultsFile {
    Account account;
    QDateTime written; // UTC
    QList<AnswerRecord> answers;
    QList<SetRecord> sets;
};

// What was read from a file of results, or why it was refused: "not a results file",
// "too large", "format 9 is newer than this program", with a detail where one helps.
struct ResultsReading {
    std::optional<ResultsFile> results;
    QString refusal;
    // The file's owner, by the file system; none where the system tells none.
    std::optional<FileOwner> owner;
};

// The records in bytes that claim to be a results file.
ResultsReading parseResultsFile(QByteArrayView bytes);

// Reads a results file that someone else may have put there: a regular file only, not
// followed through a link, nothing opened that acts on being opened (a pipe, a
// device), its size checked before a byte is read and no more than limit bytes taken
// should it grow meanwhile.
ResultsReading readResultsFile(const QString& path, qint64 limit = ResultsFileLimit);

// Whether the first bytes of a file are a results file's: the only kind of file the
// program replaces in a class folder.
bool looksLikeResultsFile(QByteArrayView beginning);

} // namespace ionora::progress
