#pragma once
// A one-line edit box. Its change handler runs whenever its text really changes: typed by
// the user (guarded) or set by code through ChangeText (directly and synchronously, so that
// a failure goes up to the code that set it). SetTextQuietly sets a text without the
// handler, where that is meant (inputs restored from the settings); QLineEdit's setText,
// which would do so unseen, is not offered. A key-press handler receives Enter and the other
// keys typed into the box (guarded).
#include <QLineEdit>
#include <functional>

namespace volmaro::ui {

class EditBox : public QLineEdit {
    Q_OBJECT
public:
    explicit EditBox(const QString& text = QString(), QWidget* parent = nullptr);

    QString Text() const { return text(); }
    // The text in red (a refused entry, an unstable margin), or in the usual colour.
    void ShowTextInRed(bool red);
    // The text set as by the user: the change handler runs when it really changes.
    void ChangeText(const QString& text);
    // The text set without the change handler.
    void SetTextQuietly(const QString& text);
    void setText(const QString&) = delete;
    void SetChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }
    // Called with the Qt key (Qt::Key_Return for Enter and Return alike) and its text.
    void SetKeyPressHandler(std::function<void(int key, const QString& text)> handler)
    {
        onKeyPress_ = std::move(handler);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> onChange_;
    std::function<void(int, const QString&)> onKeyPress_;
};

}  // namespace volmaro::ui
