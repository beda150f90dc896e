#include "controls/GridAccessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <algorithm>

#include "controls/StringGrid.h"

namespace volmaro::ui {

namespace {

class GridTable;

// One cell, by its data row and column; it reads the grid at each question, so that it
// stays right while the table changes (a cell beyond the table is no longer valid).
class GridCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCell(StringGrid* grid, const GridTable* table, int row, int col)
        : grid_(grid), table_(table), row_(row), col_(col)
    {
    }

    bool isValid() const override
    {
        return grid_ && row_ + grid_->Table().FixedRows() < grid_->Table().RowCount() &&
               col_ < grid_->Table().ColumnCount();
    }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value)) return QString();
        return grid_->CellText(col_, row_ + grid_->Table().FixedRows());
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid()) return QRect();
        const QRect cell = grid_->CellRect(col_, row_ + grid_->Table().FixedRows());
        return QRect(grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selectable = true;
        s.readOnly = !grid_ || !grid_->Table().Editing();
        s.selected = isSelected();
        s.focusable = true;
        s.focused = s.selected && grid_->hasFocus();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return col_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    QPointer<StringGrid> grid_;
    const GridTable* table_;
    int row_, col_;
};

class GridTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridTable(StringGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~GridTable() override
    {
        for (const QAccessible::Id id : cells_) QAccessible::deleteAccessibleInterface(id);
    }

    StringGrid* Grid() const { return static_cast<StringGrid*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    // The cells are the table's children, row by row.
    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const int columns = columnCount();
        if (index < 0 || columns == 0 || index >= childCount()) return nullptr;
        return cellAt(index / columns, index % columns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QAccessibleTableCellInterface* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        if (!cell || child->parent() != this) return -1;
        return cell->rowIndex() * columnCount() + cell->columnIndex();
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
        // One interface per cell for the table's life, as screen readers expect.
        const QPair<int, int> key(row, column);
        if (const auto found = cells_.constFind(key); found != cells_.constEnd())
            return QAccessible::accessibleInterface(*found);
        auto* cell = new GridCell(Grid(), this, row, column);
        cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    int columnCount() const override { return Grid()->Table().ColumnCount(); }
    int rowCount() const override { return std::max(0, Grid()->Table().RowCount() - Grid()->Table().FixedRows()); }
    // A column is described by its title rows.
    QString columnDescription(int column) const override
    {
        QStringList titles;
        for (int row = 0; row < Grid()->Table().FixedRows(); ++row) {
            const QString title = Grid()->CellText(column, row).trimmed();
            if (!title.isEmpty()) titles << title;
        }
        return titles.join(QLatin1Char(' '));
    }
    QString rowDescription(int) const override { return QString(); }

    // The selection: the current row in whole-row display, the current cell in cell editing.
    int CurrentRow() const
    {
        const StringGrid* grid = Grid();
        if (!grid->ShowsSelection()) return -1;
        const int row = grid->Table().Row() - grid->Table().FixedRows();
        return row >= 0 && row < rowCount() ? row : -1;
    }
    bool WholeRow() const { return !Grid()->Table().Editing(); }
    bool CellSelected(int row, int column) const
    {
        return row == CurrentRow() && row >= 0 && (WholeRow() || column == Grid()->Table().Col());
    }
    int selectedCellCount() const override { return CurrentRow() < 0 ? 0 : WholeRow() ? columnCount() : 1; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        const int row = CurrentRow();
        if (row < 0) return cells;
        for (int column = 0; column < columnCount(); ++column)
            if (CellSelected(row, column)) cells << cellAt(row, column);
        return cells;
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return CurrentRow() >= 0 && WholeRow() ? 1 : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        if (selectedRowCount() == 0) return {};
        return {CurrentRow()};
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return selectedRowCount() == 1 && row == CurrentRow(); }
    // Selecting goes through the user's gestures, which run the grid's handlers.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    mutable QHash<QPair<int, int>, QAccessible::Id> cells_;
};

QAccessibleInterface* GridCell::parent() const
{
    return const_cast<GridTable*>(table_);
}

QAccessibleInterface* GridCell::table() const
{
    return parent();
}

bool GridCell::isSelected() const
{
    return isValid() && table_->CellSelected(row_, col_);
}

}  // namespace

QAccessibleInterface* GridAccessibleFactory(const QString&, QObject* object)
{
    if (auto* grid = qobject_cast<StringGrid*>(object)) return new GridTable(grid);
    return nullptr;
}

}  // namespace volmaro::ui
