#pragma once
// The dialog of a section read from a ".dat" file or made from NACA digits: the section
// drawn to scale with its mean line, its name, thickness and camber, its zero-lift angle
// and moment (computed at once), and its maximum lift, computed by XFoil at the Reynolds
// number of the box, or typed. Several Reynolds numbers typed in the box ("100000, 200000")
// give a small table of their Cz max; the row picked (the first at the end of the runs) goes
// into the Cz max box, and its sweep is drawn: the lift against the angle, the failed
// angles marked, the maximum ringed. "Ajouter à la banque" hands the bank row to the caller and
// closes the dialog; a NACA section can also be saved as a ".dat" file.
//
// XFoil runs on a thread of its own; its progress and its end come back to the window's
// thread as queued calls, its failure as the French message (no exception leaves the
// thread). Closing the dialog while XFoil runs stops XFoil.
#include <QDialog>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "airfoil/Airfoil.h"
#include "airfoil/XFoilRunner.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QTableWidget;
class QPushButton;

namespace volmaro::ui {
class Canvas;
}

class TAirfoilDialog : public QDialog {
    Q_OBJECT
public:
    // The bank row: name (";" made a blank), "Alpha 0", "Cmo", "Cz max" texts.
    // The row given to the bank; false when the user kept the bank as it was.
    using AddRow = std::function<bool(const std::vector<std::string>& cells)>;

    // Computes the section's figures at once: a section the panel method refuses throws
    // VolmaroError before the dialog exists. reynoldsText fills the Reynolds box.
    TAirfoilDialog(volmaro::airfoil::Section section, bool isNaca, const QString& reynoldsText, AddRow addRow,
                   QWidget* parent = nullptr);
    ~TAirfoilDialog() override;

    // Whether XFoil is running.
    bool Running() const { return worker_.joinable(); }

    // The drawing's size.
    static constexpr int kDrawingWidth = 600;
    static constexpr int kDrawingHeight = 170;
    static constexpr int kCurveWidth = 420;
    static constexpr int kCurveHeight = 200;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void B_XFoilClick();
    void B_AnnulerClick();
    void B_AjouterClick();
    void B_EnregistrerDatClick();

    void DrawSection();
    void StopWorker();
    // The worker's reports, on the window's thread.
    void XFoilProgress(std::size_t run, double alpha);
    void XFoilDone(const std::vector<volmaro::airfoil::ReynoldsRun>& runs);
    void ShowRunning(bool running);
    // A row of the table picked: its Cz max into the box, its sweep drawn.
    void G_CzMaxReSelect(int row);
    void DrawLiftCurve(const volmaro::airfoil::XFoilResult* sweep);

    volmaro::airfoil::Section section_;
    bool isNaca_;
    AddRow addRow_;
    QString alpha0Text_, cm0Text_;

    std::thread worker_;
    std::atomic<bool> cancel_{false};
    double lastAlpha_ = 20;
    std::vector<double> runProgress_;  // the angle each run has reached
    std::vector<volmaro::airfoil::ReynoldsRun> runs_;

    volmaro::ui::Canvas* PB_Profil = nullptr;
    QLabel* L_Nom = nullptr;
    QLabel* L_Epaisseur = nullptr;
    QLabel* L_Cambrure = nullptr;
    QLineEdit* E_Alpha0 = nullptr;
    QLineEdit* E_Cmo = nullptr;
    QLineEdit* E_Reynolds = nullptr;
    QPushButton* B_XFoil = nullptr;
    QProgressBar* PB_XFoil = nullptr;
    QPushButton* B_Annuler = nullptr;
    QLabel* L_XFoil = nullptr;
    QLineEdit* E_CzMax = nullptr;
    QTableWidget* G_CzMaxRe = nullptr;
    volmaro::ui::Canvas* PB_Polaire = nullptr;
    QPushButton* B_Ajouter = nullptr;
    QPushButton* B_EnregistrerDat = nullptr;
    QPushButton* B_Fermer = nullptr;
};
