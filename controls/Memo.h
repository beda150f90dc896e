#pragma once
// A multi-line, read-only results box (a QPlainTextEdit) written whole by code.
#include <QString>

class QPlainTextEdit;

namespace volmaro::ui {

// Shows the text in the memo as QPlainTextEdit::setPlainText does: the view back at the
// top left, the cursor at the start, no undo history. Only the lines that changed are
// written (all of them when the number of lines changes), so that the others are neither
// laid out nor repainted again; a text equal to the one shown is not set at all.
void SetMemoText(QPlainTextEdit& memo, const QString& text);

}  // namespace volmaro::ui
