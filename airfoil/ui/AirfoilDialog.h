#pragma once
// The dialog of a section read from a ".dat" file or made from NACA digits: the section
// drawn to scale with its mean line, its name, thickness and camber, its zero-lift angle
// and moment (computed at once), and its maximum lift, computed by XFoil at the Reynolds
// number of the box, or typed. "Ajouter à la banque" hands the bank row to the caller and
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

class QLabel;
class QLineEdit;
class QProgressBar;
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
    void XFoilProgress(double alpha);
    void XFoilDone(bool ok, double clMax, const QString& message, bool cancelled);
    void ShowRunning(bool running);

    volmaro::airfoil::Section section_;
    bool isNaca_;
    AddRow addRow_;
    QString alpha0Text_, cm0Text_;

    std::thread worker_;
    std::atomic<bool> cancel_{false};
    double lastAlpha_ = 20;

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
    QPushButton* B_Ajouter = nullptr;
    QPushButton* B_EnregistrerDat = nullptr;
    QPushButton* B_Fermer = nullptr;
};
