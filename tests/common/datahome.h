#pragma once

#include "platform/userfolder.h"
#include "progress/progressstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace ionora::test {

// For as long as it lives, the user's data folder is a new empty one of its own, so
// that what a test records is its own and is looked at where the program keeps it.
class DataHome {
public:
    DataHome()
        : m_before(qgetenv("XDG_DATA_HOME"))
        , m_had(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path()));
    }
    ~DataHome()
    {
        if (m_had)
            qputenv("XDG_DATA_HOME", m_before);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;

    // Where the program keeps the student's progress.
    QString storePath() const
    {
        return QDir(userDataFolder()).filePath(progress::ProgressStore::fileName);
    }
    bool storeExists() const { return QFile::exists(storePath()); }

private:
    QTemporaryDir m_dir;
    QByteArray m_before;
    bool m_had;
};

} // namespace ionora::test
