#pragma once
// Saving and opening a table through the file dialogs. The kind of a table is the index
// of its entry in the dialogs' filter lists.
#include <QString>
#include <functional>

namespace volmaro {
class TextTable;
}

namespace volmaro::ui {

enum class TableKind { Hangar = 1, Profiles = 2, Memory = 3 };

// Where the chosen file is named: the table's label, or the memory window's caption. It
// is called with the full caption as soon as the dialog is confirmed, before the file is
// touched.
using ShowChosenFile = std::function<void(const QString& caption)>;

// Sorts the table, asks for a file name and writes the table there. A cancelled dialog
// leaves the table sorted and writes nothing.
void SaveTable(TextTable& table, TableKind kind, const ShowChosenFile& show);
// Asks for a file name and loads the table from it. A cancelled dialog changes nothing.
void OpenTable(TextTable& table, TableKind kind, const ShowChosenFile& show);

}  // namespace volmaro::ui
