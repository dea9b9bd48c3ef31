#pragma once

#include "teacherset.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace ionora::progress {

// A set file found in a folder: read, or refused with its reason.
struct SetEntry {
    QString path;
    QString title; // the set's title, else the file's name without its suffix
    SetReading reading;
};

// Every "*.ionora-set" file directly in the folder, by title, then by file name. A
// missing or unreadable folder has none.
QList<SetEntry> setsInFolder(const QString& folder, const CompoundTable& table);

// What Practice offers to practise: "All compounds" first, then each set of the class
// folder that could be read, by title. Each row's PathRole is its file (empty for all
// compounds), and set(row) its set.
class SetChoiceModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { PathRole = Qt::UserRole + 1 };

    explicit SetChoiceModel(const CompoundTable& table, QObject* parent = nullptr);

    // Reads the folder afresh; the sets it refused are kept in refused().
    void refresh(const QString& folder);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The set of a row; null for "All compounds" or a row out of range.
    const TeacherSet* set(int row) const;
    // What a student's records name the row's set by: its title as shown, else empty.
    QString recordName(int row) const;
    const QList<SetEntry>& refused() const { return m_refused; }

    static QString allCompounds() { return QStringLiteral("All compounds"); }

private:
    const CompoundTable& m_table;
    QList<SetEntry> m_sets;
    QList<SetEntry> m_refused;
};

} // namespace ionora::progress
