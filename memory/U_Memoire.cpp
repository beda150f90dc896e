#include "memory/U_Memoire.h"

#include <QPushButton>

#include "app/Layout.h"
#include "app/U_Volmaro31.h"
#include "controls/Guard.h"
#include "controls/StringGrid.h"
#include "controls/UserEvent.h"
#include "tables/TableOps.h"

TF_Memoire* F_Memoire = nullptr;

TF_Memoire::TF_Memoire(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("F_Memoire"));
    setWindowTitle(QStringLiteral("Mémoire"));
    setFont(volmaro::layout::MainFont());
    // Closing the window only hides it; the application ends with the main window.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(950, 137);

    B_EffRapport = volmaro::layout::Place(new QPushButton(QStringLiteral("Effacer"), this),
                                          "B_EffRapport", 7, 13, 46, 44);
    B_EffRapport->setEnabled(false);

    // Titles and one blank row, the model's name fixed at the left, yellow fixed cells,
    // whole-row display.
    G_Memoire = new volmaro::ui::StringGrid(13, 2, 1, 1, this);
    G_Memoire->setObjectName(QStringLiteral("G_Memoire"));
    G_Memoire->SetFixedColour(Qt::yellow);
    G_Memoire->setGeometry(60, 0, 880, 132);
    G_Memoire->Table().SetEditing(false);

    // The row that "Effacer" deletes is kept in the button's tag.
    B_EffRapport->setProperty("tag", 0);
    G_Memoire->SetSelectCellHandler([this](int col, int row) { G_MemoireSelectCell(col, row); });
    volmaro::ui::OnUserEvent(B_EffRapport, &QPushButton::clicked, this, &TF_Memoire::B_EffRapportClick);
}

TF_Memoire::~TF_Memoire() = default;

void TF_Memoire::FormCreate()
{
    volmaro::ui::RunGuarded([this] { FormCreateSteps(); });
}

void TF_Memoire::FormCreateSteps()
{
    // 1. Just under the main window, as wide as it; the grid 132 pixels high.
    if (Form1) {
        move(10, Form1->y() + Form1->height());
        resize(Form1->width(), height());
    }
    resize(width(), G_Memoire->height() + 5);
    G_Memoire->setGeometry(60, 0, width() - 70, G_Memoire->height());
    G_Memoire->SetDefaultColWidth(G_Memoire->width() / 14);

    // 2. Titles.
    const char* titles[] = {"Modèle",   "Profil",  "masse [g]", "Cz profil.", "Ang.Attak",
                            "TAS [km/h]", " CdG [%]", "Angle V", "Finesse",    "Vol.Stab",
                            "Re mini",  "Marge stc", "dCz / dV."};
    for (int col = 0; col < 13; ++col) G_Memoire->SetCellText(col, 0, QString::fromUtf8(titles[col]));

    // 3. The default memory file of the working folder.
    volmaro::LoadTableFile(G_Memoire->Table(), "Memoire.MEM");

    // 4.
    setWindowTitle(QStringLiteral("..../Memoire.MEM"));
}
