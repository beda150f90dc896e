#include "controls/Memo.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace volmaro::ui {

namespace {

// Writes the lines that differ into the document's blocks, when the document has as many
// blocks as the text has lines: the other lines keep their layout, and the scroll bars,
// whose range does not go through an empty document, are not repainted. False when the
// text has another number of lines or a separator of its own.
bool ReplaceChangedLines(QTextDocument& document, const QString& text)
{
    if (text.contains(QLatin1Char('\r')) || text.contains(QChar(QChar::ParagraphSeparator)) ||
        text.contains(QChar(QChar::LineSeparator)))
        return false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() != document.blockCount()) return false;
    // setPlainText leaves no undo history: neither do these edits.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextBlock block = document.firstBlock();
    for (const QString& line : lines) {
        if (block.text() != line) {
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            cursor.insertText(line);
        }
        block = block.next();
    }
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
    return true;
}

// A block's layout forgets its shaped text after each paint unless told to keep it; the
// memo's few lines keep it, so that a repaint that crosses lines whose text did not change
// draws them without shaping them again.
void KeepShapedLines(QTextDocument& document)
{
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next())
        if (QTextLayout* layout = block.layout()) layout->setCacheEnabled(true);
}

}  // namespace

void SetMemoText(QPlainTextEdit& memo, const QString& text)
{
    // The document holds its lines with paragraph separators, and its text exactly as it
    // was given otherwise.
    QString held = text;
    held.replace(QLatin1Char('\n'), QChar(QChar::ParagraphSeparator));
    QTextDocument& document = *memo.document();
    if (document.toRawText() != held) {
        if (!ReplaceChangedLines(document, text) || document.toRawText() != held) {
            memo.setPlainText(text);
            KeepShapedLines(document);
            return;
        }
        KeepShapedLines(document);
    }
    // As after setPlainText: the cursor at the start, the view at the top left.
    const QTextCursor cursor = memo.textCursor();
    if (cursor.position() != 0 || cursor.anchor() != 0) memo.setTextCursor(QTextCursor(&document));
    memo.verticalScrollBar()->setValue(0);
    memo.horizontalScrollBar()->setValue(0);
}

}  // namespace volmaro::ui
