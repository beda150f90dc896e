#pragma once
// The program's help: a non-modal window with the list of topics at the left and the
// text of the chosen topic at the right. The texts are French pages kept in the program's
// resources (app/help).
#include <QWidget>

class QListWidget;
class QTextBrowser;
class QUrl;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the table of contents.
    void ShowContents();
    // Shows a topic by its page name ("principale.html" ...).
    void ShowTopic(const QString& page);

    QListWidget* Contents() const { return contents_; }
    QTextBrowser* Text() const { return text_; }

private:
    void SourceChanged(const QUrl& url);
    QListWidget* contents_;
    QTextBrowser* text_;
};

// The help window of the application, created at its first use and kept until
// DestroyHelpWindow; nullptr before.
HelpWindow* TheHelpWindow();
// Opens the help window on its table of contents, in front.
void OpenHelpContents();
void DestroyHelpWindow();
