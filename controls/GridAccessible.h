#pragma once
// The string grids as screen readers and other tools that read widgets see a stock table:
// rows, columns, cells with their texts, column headers (the title rows) and the selection
// (the current row in whole-row display, the current cell in cell editing). The rows are the
// data rows, under the title rows; the columns are all the grid's columns.
class QAccessibleInterface;
class QObject;
class QString;

namespace volmaro::ui {

// The accessibility factory of the grids, installed once by the first grid made.
QAccessibleInterface* GridAccessibleFactory(const QString& className, QObject* object);

}  // namespace volmaro::ui
