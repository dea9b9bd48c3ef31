#include "tableaccess.h"

#include "imagecell.h"
#include "periodicform.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>

namespace ionora {

namespace {

// The toolkit keeps one interface for an object and returns the same pointer each time, which
// FormAccessible::indexOfChild relies on.
QAccessibleInterface* accessibleOf(QObject* object)
{
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

// What the whole table and each of its rows have in common: the groups as columns, no
// caption, and nothing that can be selected.
class GroupColumns : public QAccessibleTableInterface {
public:
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    int columnCount() const override { return tableplaces::Columns; }
    QString columnDescription(int column) const override
    {
        return QStringLiteral("group %1").arg(column + 1);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}
};

// The table itself: an object of the window's that no one sees, standing between the
// window and its cells.
class TableAccessible : public QAccessibleObject, public GroupColumns {
public:
    explicit TableAccessible(QObject* table)
        : QAccessibleObject(table)
    {
    }

    // Null when the parent is not a PeriodicForm, which is also so once the form's own destructor
    // has run and its base classes are being destroyed; isValid then turns false.
    PeriodicForm* form() const { return qobject_cast<PeriodicForm*>(object()->parent()); }

    bool isValid() const override { return QAccessibleObject::isValid() && form(); }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? form()->tableTitle() : QString();
    }
    QRect rect() const override
    {
        QRect area;
        for (int n = 1; n <= PeriodicForm::CellCount; ++n)
            area |= form()->elementCell(n)->geometry();
        return QRect(form()->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessibleInterface* parent() const override { return accessibleOf(form()); }
    int childCount() const override { return tableplaces::Rows; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= tableplaces::Rows)
            return nullptr;
        return accessibleOf(form()->rowObject(index + 1));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const int row = child ? form()->rowNumber(child->object()) : 0;
        return row - 1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* row = child(i);
            if (row && row->rect().contains(x, y))
                return row;
        }
        return nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                   : nullptr;
    }

    // The table interface: rows and columns count from 0 here, as the toolkit's do.
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const int n = tableplaces::elementAt({row + 1, column + 1});
        return n ? accessibleOf(form()->elementCell(n)) : nullptr;
    }
    int rowCount() const override { return tableplaces::Rows; }
    QString rowDescription(int row) const override { return rowName(row + 1); }

    static QString rowName(int row)
    {
        if (row == tableplaces::LanthanoidRow)
            return QStringLiteral("lanthanoids");
        if (row == tableplaces::ActinoidRow)
            return QStringLiteral("actinoids");
        return QStringLiteral("period %1").arg(row);
    }
};

// A row of the table, a period or a detached row: a table of one row of its own, with no
// name of its own, between the table and the row's cells. A screen reader that reads a
// whole row when the focus moves to another row ("speak full row") finds each row a
// table of its own, so that Up and Down read the cell reached alone, as Left and Right
// do; an unnamed table is only layout to it, so the row says nothing when the focus
// passes into it.
class RowAccessible : public QAccessibleObject, public GroupColumns {
public:
    RowAccessible(QObject* row, int number)
        : QAccessibleObject(row)
        , m_number(number)
    {
    }

    PeriodicForm* form() const
    {
        QObject* table = object()->parent();
        return table ? qobject_cast<PeriodicForm*>(table->parent()) : nullptr;
    }

    bool isValid() const override { return QAccessibleObject::isValid() && form(); }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text) const override { return QString(); }
    QRect rect() const override
    {
        QRect area;
        for (int n : cells())
            area |= form()->elementCell(n)->geometry();
        return QRect(form()->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessibleInterface* parent() const override { return accessibleOf(form()->tableObject()); }
    int childCount() const override { return int(cells().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<int> all = cells();
        return index >= 0 && index < all.size() ? accessibleOf(form()->elementCell(all[index]))
                                                : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(cells().indexOf(form()->elementNumber(child->object()))) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* cell = child(i);
            if (cell && cell->rect().contains(x, y))
                return cell;
        }
        return nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                   : nullptr;
    }

    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const int n = row == 0 ? tableplaces::elementAt({m_number, column + 1}) : 0;
        return n ? accessibleOf(form()->elementCell(n)) : nullptr;
    }
    int rowCount() const override { return 1; }
    QString rowDescription(int) const override { return QString(); }

private:
    // The row's elements from left to right.
    QList<int> cells() const
    {
        QList<int> list;
        for (int column = 1; column <= tableplaces::Columns; ++column) {
            if (const int n = tableplaces::elementAt({m_number, column}))
                list.append(n);
        }
        return list;
    }

    int m_number;
};

// An element's cell: a cell of the table, which the arrow keys reach.
class CellAccessible : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    CellAccessible(ImageCell* cell, int number)
        : QAccessibleWidget(cell, QAccessible::Cell)
        , m_number(number)
    {
    }

    PeriodicForm* form() const { return qobject_cast<PeriodicForm*>(widget()->parentWidget()); }

    QAccessibleInterface* parent() const override { return table(); }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Description)
            return QAccessibleWidget::text(t);
        const int group = tableplaces::groupOf(m_number);
        const QString period = QStringLiteral("period %1").arg(tableplaces::periodOf(m_number));
        if (group)
            return QStringLiteral("%1, group %2").arg(period).arg(group);
        // The detached rows stand in no group: they say which row they are.
        const bool lanthanoid = tableplaces::placeOf(m_number).row == tableplaces::LanthanoidRow;
        return QStringLiteral("%1, %2").arg(
            lanthanoid ? QStringLiteral("lanthanoid") : QStringLiteral("actinoid"), period);
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // Its column in its row's table, and no row number there: a screen reader that
    // reads the whole row whenever the row number changes from the last focus (on each
    // arrival in the table too) reads the cell reached alone. The whole table places
    // the cell by row and column, and its description says its period.
    int columnIndex() const override { return tableplaces::placeOf(m_number).column - 1; }
    int rowIndex() const override { return -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override
    {
        const PeriodicForm* f = form();
        return f ? accessibleOf(f->rowObject(tableplaces::placeOf(m_number).row)) : nullptr;
    }

private:
    int m_number;
};

// The window: its element cells are reached through the table, which stands in the
// first cell's place among its children.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(PeriodicForm* form)
        : QAccessibleWidget(form, QAccessible::Client)
    {
    }

    PeriodicForm* form() const { return static_cast<PeriodicForm*>(widget()); }

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAccessibleInterface*> all = children();
        return index >= 0 && index < all.size() ? all[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // A match by pointer. An element cell's interface is not in the list and gives -1, since
        // its parent is the table.
        return int(children().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

private:
    // The table object is not a widget, so the base class does not list it and it is put in by
    // hand. std::exchange returns the old flag, false just once, so the 118 cells yield a single
    // entry.
    QList<QAccessibleInterface*> children() const
    {
        QList<QAccessibleInterface*> list;
        bool tableListed = false;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* c = QAccessibleWidget::child(i);
            if (!c)
                continue;
            if (form()->elementNumber(c->object()) == 0)
                list.append(c);
            else if (!std::exchange(tableListed, true))
                list.append(accessibleOf(form()->tableObject()));
        }
        return list;
    }
};

} // namespace

void installTableAccessibility()
{
    // The initialiser of a local static runs once, however many forms call this.
    static const bool installed = [] {
        QAccessible::installFactory(&periodicTableAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessibleInterface* periodicTableAccessible(const QString&, QObject* object)
{
    if (auto* form = qobject_cast<PeriodicForm*>(object))
        return new FormAccessible(form);
    const PeriodicForm* form = object ? qobject_cast<PeriodicForm*>(object->parent()) : nullptr;
    // A row's object is the table's.
    if (!form && object && object->parent())
        form = qobject_cast<PeriodicForm*>(object->parent()->parent());
    if (!form)
        return nullptr;
    if (object == form->tableObject())
        return new TableAccessible(object);
    if (const int row = form->rowNumber(object))
        return new RowAccessible(object, row);
    if (const int n = form->elementNumber(object))
        return new CellAccessible(static_cast<ImageCell*>(object), n);
    return nullptr;
}

} // namespace ionora
