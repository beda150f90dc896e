#include "controls/Memo.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextCursor>

namespace volmaro::ui {

void SetMemoText(QPlainTextEdit& memo, const QString& text)
{
    // The document holds its lines with paragraph separators, and its text exactly as it
    // was given otherwise.
    QString held = text;
    held.replace(QLatin1Char('\n'), QChar(QChar::ParagraphSeparator));
    if (memo.document()->toRawText() != held) {
        memo.setPlainText(text);
        return;
    }
    const QTextCursor cursor = memo.textCursor();
    if (cursor.position() != 0 || cursor.anchor() != 0) memo.setTextCursor(QTextCursor(memo.document()));
    memo.verticalScrollBar()->setValue(0);
    memo.horizontalScrollBar()->setValue(0);
}

}  // namespace volmaro::ui
