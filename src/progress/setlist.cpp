/*
 * Lists the teacher sets of a folder and offers the readable ones as rows for a choice list.
 * setsInFolder reads and sorts the files; refresh() splits them into offered and refused ones. Row
 * 0 stands for all compounds, so row n is entry n - 1 of m_sets throughout the model.
 */
#include "setlist.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace ionora::progress {

QList<SetEntry> setsInFolder(const QString& folder, const CompoundTable& table)
{
    QList<SetEntry> entries;
    if (folder.isEmpty())
        return entries;
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.") + setSuffix()},
                                                  QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& file : files) {
        SetEntry entry;
        entry.path = file.filePath();
        entry.reading = readSet(entry.path, table);
        entry.title = entry.reading.set && !entry.reading.set->title.isEmpty()
                          ? entry.reading.set->title
                          : file.completeBaseName();
        entries.append(std::move(entry));
    }
    // Stable, so sets with the same title keep the file name order the folder was listed in.
    std::stable_sort(entries.begin(), entries.end(), [](const SetEntry& a, const SetEntry& b) {
        return QString::localeAwareCompare(a.title, b.title) < 0;
    });
    return entries;
}

SetChoiceModel::SetChoiceModel(const CompoundTable& table, QObject* parent)
    : QAbstractListModel(parent)
    , m_table(table)
{
}

void SetChoiceModel::refresh(const QString& folder)
{
    beginResetModel();
    m_sets.clear();
    m_refused.clear();
    for (SetEntry& entry : setsInFolder(folder, m_table))
        (entry.reading.set ? m_sets : m_refused).append(std::move(entry));
    endResetModel();
}

// A list's rows have no children, hence 0 under a valid parent.
int SetChoiceModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_sets.size()) + 1;
}

QVariant SetChoiceModel::data(const QModelIndex& index, int role) const
{
    // A row equal to the number of sets is valid: with 3 sets, row 3 shows m_sets[2].
    if (!index.isValid() || index.row() < 0 || index.row() > m_sets.size())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row == 0 ? allCompounds() : m_sets[row - 1].title;
    case PathRole:
        return row == 0 ? QString() : m_sets[row - 1].path;
    default:
        return {};
    }
}

const TeacherSet* SetChoiceModel::set(int row) const
{
    if (row < 1 || row > m_sets.size())
        return nullptr;
    // refresh() puts only entries that hold a set into m_sets, so there is one to point to. The
    // pointer lasts until the next refresh().
    return &*m_sets[row - 1].reading.set;
}

QString SetChoiceModel::recordName(int row) const
{
    return set(row) ? m_sets[row - 1].title : QString();
}

} // namespace ionora::progress
