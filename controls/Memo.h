#pragma once
// A multi-line, read-only results box (a QPlainTextEdit) written whole by code.
#include <QString>

class QPlainTextEdit;

namespace volmaro::ui {

// Shows the text in the memo as QPlainTextEdit::setPlainText does: the view back at the
// top left, the cursor at the start. A text equal to the one shown is not set again, so
// that it is neither laid out nor repainted; only the view and the cursor go back.
void SetMemoText(QPlainTextEdit& memo, const QString& text);

}  // namespace volmaro::ui
