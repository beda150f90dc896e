#pragma once
// The page "Principale": the hangar and the profile bank with their labels, the row to
// delete with "Supprime" and "Terminé", the sailplane picture, and the calculation
// (aero/ui/CalcGroup.h), which it feeds with the current glider and profile.
//
// A bank is in one of three states, held by the controls themselves:
//   display   the bank menus enabled (the main window's), "Terminé", "Supprime" and the
//             deletion label hidden: a selection calculates;
//   editing   menus disabled, one grid in cell editing, "Terminé" shown;
//   deleting  menus disabled, the deletion label shown: a pick in either grid names the
//             row that "Supprime" deletes.
// Nested selection reports (a sort moving the current row, a re-selection when cell
// editing ends) reach the select-cell handlers synchronously, inside the user action.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/ModuleValues.h"
#include "memory/MemoryRow.h"

class QLabel;
class QPushButton;
class TCalcGroup;

namespace volmaro {
class TextTable;
}
namespace volmaro::ui {
class StringGrid;
}

class TMainPage : public QWidget {
    Q_OBJECT
public:
    struct Links {
        std::function<bool()> inDisplayState;       // the bank menus are enabled
        std::function<void()> pageChanged;          // PC1Change, the menus following the page
        std::function<void()> memorise;             // "Memoriser"
        std::function<void(int position)> cgMoved;  // TB_CdG moved: the planform's bar follows
    };

    TMainPage(ModuleValues& values, QWidget* parent = nullptr);
    void SetLinks(Links links) { links_ = std::move(links); }

    // Start-up, in the main window's order: the controls prepared (buttons hidden, sizes,
    // titles, banks in row display, labels), then the default files, then the first glider.
    void PrepareControls();
    void LoadDefaultBanks();
    void CalculateFirstGlider();

    // The names of the bank's profiles, for the planform page's list.
    std::vector<std::string> ProfileNames() const;
    // The planform page's track bar moved.
    void SetCgPosition(int position);
    // The shown texts that "Memoriser" copies.
    volmaro::memory::ShownResults ShownResults() const;

    // The transmission from the page "Voilure": a hangar row written (a blank last row
    // reused, else a row appended, shown at the top) and its number returned; the minimum
    // chord set (its handler recalculates the current glider); a glider made current and
    // calculated with its defaults, while the grid's own selection stays.
    int WriteTransmittedRow(const std::vector<std::string>& cells);
    void SetMinChord(int chord);
    void CalculateGlider(int row);

    // For a section's dialog: the text of the last calculation's mean Reynolds number
    // (G_Aero, "Re Moy"; empty before any calculation), and a profile row appended to the
    // bank (a blank last row reused, shown at the top).
    QString MeanReynoldsText() const;
    void AppendProfileRow(const std::vector<std::string>& cells);

    // The commands of the menus "Hangar" and "Banque de profils" on this page; the main
    // window disables the bank menus first where an edit or a deletion opens.
    void LoadHangar();
    void SaveHangar();
    void LoadProfiles();
    void SaveProfiles();
    void ClearHangar();
    void AddGlider();
    void AddProfile();
    void EditBank(Bank bank);
    void OpenDeletion(Bank bank);

    // An edit or a deletion is open: "Terminé" is shown.
    bool EditOpen() const;
    // "Terminé", as the button does it; true when the bank was saved to a file.
    bool FinishEdit();

private:
    // Selecting a glider or a profile.
    void G_PlaneursSelectCell(int col, int row);
    void G_profilsSelectCell(int col, int row);
    // "Supprime" and "Terminé".
    void B_SupClick();
    void B_OkClick();

    // The calculation of a hangar row with the current profile.
    void MatchGliderProfile();
    void SetCalculationDefaults(int row);
    void CalculateModel(int row);
    void CalculateCurrentGlider();

    bool InDisplayState() const { return links_.inDisplayState(); }
    bool InDeletingState() const;
    void OpenEditing(volmaro::TextTable& bank, bool resultsStay);
    void PickForDeletion(Bank bank, const QString& name);
    volmaro::TextTable& Hangar();
    volmaro::TextTable& Profiles();
    volmaro::TextTable& TableOf(Bank bank);
    // The name of a row (column 0 of either bank); a row beyond the table has none.
    static QString RowName(const volmaro::TextTable& table, int row);
    QLabel* LabelOf(Bank bank) const;
    bool SaveBank(Bank bank);
    void OpenBank(Bank bank);

    ModuleValues& values_;
    Links links_;

    QLabel* L_Hangar = nullptr;
    volmaro::ui::StringGrid* G_Planeurs = nullptr;
    QLabel* L_BankPfl = nullptr;
    volmaro::ui::StringGrid* G_profils = nullptr;
    QLabel* L_PflSup = nullptr;
    QPushButton* B_Sup = nullptr;
    QPushButton* B_Ok = nullptr;
    QLabel* Image1 = nullptr;
    TCalcGroup* calc_ = nullptr;
};
