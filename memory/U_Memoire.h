#pragma once
// The results-memory window: a 13-column table of memorised results under the main
// window, with the button "Effacer" that deletes the selected row.
#include <QWidget>

class QPushButton;

namespace volmaro::ui {
class StringGrid;
}

class TF_Memoire : public QWidget {
    Q_OBJECT
public:
    explicit TF_Memoire(QWidget* parent = nullptr);
    ~TF_Memoire() override;

    // The window's creation: placement under the main window, the titles, the default
    // memory file "Memoire.MEM" of the working folder and the caption naming it. A failure
    // is shown in the error box and ends the creation; the window is shown all the same.
    void FormCreate();

    // The grid's select-cell handler: "Effacer" is enabled for the selected row, which is
    // remembered in the button's tag (its dynamic property "tag", an int).
    void G_MemoireSelectCell(int col, int row);
    // "Effacer": deletes the remembered row, then waits for a new selection.
    void B_EffRapportClick();

    QPushButton* B_EffRapport = nullptr;
    volmaro::ui::StringGrid* G_Memoire = nullptr;

private:
    void FormCreateSteps();
};
