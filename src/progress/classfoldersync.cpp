/*
 * Writes a student's results file, either into the class folder (sync) or to a chosen path
 * (saveResultsAs). Both build the bytes with resultsFileBytes, hand them to replaceFile and turn a
 * RuntimeError into text for the caller. sync first checks the folder, the name and the records,
 * and remembers in m_told that a failure has been reported.
 */
#include "classfoldersync.h"

#include "platform/filereplacement.h"
#include "platform/localpath.h"
#include "platform/runtimeerror.h"

#include <QDir>
#include <QFileInfo>

namespace ionora::progress {

ClassFolderSync::ClassFolderSync(QString classFolder, RecordsSource records, Account account)
    : m_folder(std::move(classFolder))
    , m_records(std::move(records))
    , m_account(std::move(account))
{
}

// Empty when no folder is set or the login gives no file name; sync reports the second case as a
// failure.
QString ClassFolderSync::filePath() const
{
    const QString name = resultsFileName(m_account.login);
    if (m_folder.isEmpty() || name.isEmpty())
        return {};
    return QDir(m_folder).filePath(name);
}

ClassFolderSync::Outcome ClassFolderSync::sync(const QDateTime& now)
{
    Outcome outcome;
    if (!isOn())
        return outcome;
    const QString path = filePath();
    if (path.isEmpty())
        outcome.failure = QStringLiteral("the account's login cannot name a file");
    else if (!QFileInfo(m_folder).isDir())
        outcome.failure = QStringLiteral("the folder is not there");
    if (outcome.failure.isEmpty()) {
        // A store with nothing in it (a computer the student has not used before) never
        // empties a file that another computer's store filled.
        const StudentRecords records = m_records();
        // Sets without answers, or answers without sets, are still written. The early return
        // leaves both written false and failure empty, so a skipped write does not count as a
        // failure.
        if (records.answers.isEmpty() && records.sets.isEmpty())
            return outcome;
        try {
            replaceFile(path, resultsFileBytes(m_account, records.answers, records.sets, now),
                        [](const QString&, const QByteArray& beginning) {
                            return looksLikeResultsFile(beginning)
                                       ? QString()
                                       : QStringLiteral("a file that is no results file "
                                                        "has its name; it is left as it is");
                        });
            outcome.written = true;
        } catch (const RuntimeError& error) {
            outcome.failure = error.detail().isEmpty() ? error.failure() : error.detail();
        }
    }
    // m_told is never reset, so if the first and third syncs fail, both carry a failure text but
    // only the first sets tellStudent.
    if (!outcome.failure.isEmpty() && !m_told) {
        m_told = true;
        outcome.tellStudent = true;
    }
    return outcome;
}

QString ClassFolderSync::message(const QString& failure) const
{
    return QStringLiteral("Your results could not be saved in the class folder %1 (%2). "
                          "The lesson goes on, and this computer keeps everything; "
                          "tell your teacher.")
        .arg(shownPath(m_folder), failure);
}

QString saveResultsAs(const QString& path, const Account& account, const StudentRecords& records,
                      const QDateTime& now)
{
    try {
        // A relative path is resolved against the current directory. The empty callback means no
        // check of the file being replaced, unlike in sync.
        replaceFile(QFileInfo(path).absoluteFilePath(),
                    resultsFileBytes(account, records.answers, records.sets, now), {});
    } catch (const RuntimeError& error) {
        return error.detail().isEmpty() ? error.failure() : error.detail();
    }
    return {};
}

} // namespace ionora::progress
