#pragma once
// The about box: a non-modal dialog, created hidden at start-up and shown by "A Propos".
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

private:
    // "OK" (or Enter): hides the box; it can be shown again.
    void OKButtonClick();

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Disclaimer = nullptr;
    QLabel* Comments = nullptr;
    QPushButton* OKButton = nullptr;
};
