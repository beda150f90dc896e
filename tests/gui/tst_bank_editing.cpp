// Editing the hangar and the profile bank through the menus "Hangar" and "Banque de
// profils" and the buttons "Supprime" and "Terminé": the three states, the rows added and
// deleted, the sort and save of "Terminé" with the calculation that follows, loading and
// saving from the menus, and the characters that no cell can hold.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "app/Startup.h"
#include "app/U_Volmaro31.h"
#include "controls/StringGrid.h"
#include "memory/U_Memoire.h"
#include "FakeDialogs.h"
#include "TestFiles.h"

using volmaro::ui::StringGrid;

namespace {

const QByteArray kHangar =
    "Alpha;2500;RG15;50;45;6;70;1200;\r\n"
    "Bravo;2000;Zed;40;40;5;60;900;\r\n"
    "Charlie;3000;RG15;60;50;7;80;1500;\r\n";
const QByteArray kProfiles = "RG15;-2.5;-0.06;1.3;\r\nZed;-3;-0.08;1.2;\r\n";

QStringList Names(const StringGrid* grid)
{
    QStringList names;
    for (int r = 1; r < grid->Table().RowCount(); ++r) names << grid->CellText(0, r);
    return names;
}

// The user scrolls a row into view and clicks one of its cells.
void ClickCell(StringGrid* grid, int row, int col = 0)
{
    grid->Table().SetTopRow(row);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->CellRect(col, row).center());
}

// Keys typed into a grid in cell editing go to its cell editor once it is open; Enter ends.
void TypeIntoGrid(StringGrid* grid, const QString& text)
{
    auto target = [grid]() -> QWidget* {
        return grid->EditorOpen() ? static_cast<QWidget*>(grid->Editor()) : grid;
    };
    for (QChar ch : text) QTest::keyClick(target(), ch.toLatin1());
    QTest::keyClick(target(), Qt::Key_Return);
}

void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The user opens a menu by its title in the menu bar and clicks one of its items.
void Choose(QMenu* menu, QAction* item)
{
    QMenuBar* bar = Form1->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
    QVERIFY2(menu->isVisible(), qPrintable(menu->title()));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
    QVERIFY(!menu->isVisible());
}

void ClickTab(int index)
{
    QTabBar* bar = Form1->PC1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

// A hangar of n gliders named G001 ... with the profile RG15.
QByteArray ManyGliders(int n)
{
    QByteArray bytes;
    for (int i = 1; i <= n; ++i)
        bytes += QStringLiteral("G%1;2000;RG15;40;40;5;60;900;\r\n").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
    return bytes;
}

}  // namespace

class TestBankEditing : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addToHangar_data();
    void addToHangar();
    void addToProfileBankAlwaysAddsARow();
    void newHangarLeavesOneBlankRowInEditing();
    void gliderTypedThenDoneSortsSavesAndCalculatesTheRowKept();
    void profileAddedThenDoneFindsTheGlidersProfileByName();
    void modifyHidesResultsUntilDone();
    void deletingPicksAndDeletesDownToOneBlankRow();
    void pickInTheOtherTableTakesOverTheDeletion();
    void pickOfABlankRowShowsNoDeleteButton();
    void deletionOnASingleRowShowsNothing();
    void doneWithAFailedSaveCanBePressedAgain();
    void doneWithACellNotANumberStopsAtTheCalculation();
    void loadHangarMakesTheFirstGliderCurrent_data();
    void loadHangarMakesTheFirstGliderCurrent();
    void loadShorterProfileBankSelectsItsLastRow();
    void loadLongerProfileBankKeepsTheDisplay();
    void saveHangarFromTheMenu();
    void cellsRefuseSemicolonsAndLineBreaks();
    void moreThanHundredGlidersAreKept();

private:
    bool InDisplayState() const
    {
        return w_->M_Hangar->isEnabled() && w_->M_Pfl->isEnabled() && w_->B_Ok->isHidden() &&
               w_->B_Sup->isHidden() && w_->L_PflSup->isHidden() && !w_->GB_Calcul->isHidden() &&
               !w_->G_Planeurs->Table().Editing() && !w_->G_profils->Table().Editing();
    }

    std::unique_ptr<WorkFolder> dir_;
    FakeDialogs* dialogs_ = nullptr;
    TForm1* w_ = nullptr;
};

void TestBankEditing::init()
{
    dir_ = std::make_unique<WorkFolder>();
    QVERIFY(dir_->IsValid());
    WriteStartFiles(*dir_, kHangar, kProfiles);
    dialogs_ = InstallFakeDialogs();
    CreateWindows();
    ShowMainWindow();
    w_ = Form1;
    QVERIFY(QTest::qWaitForWindowExposed(w_));
    QVERIFY(dialogs_->errors.isEmpty());
    QVERIFY(InDisplayState());
    QCOMPARE(w_->GB_Calcul->title(), QStringLiteral("Alpha avec: RG15"));
}

void TestBankEditing::cleanup()
{
    DestroyWindows();
    w_ = nullptr;
    dir_.reset();
}

void TestBankEditing::addToHangar_data()
{
    QTest::addColumn<QByteArray>("hangar");
    QTest::addColumn<int>("rowsAfter");
    QTest::newRow("named last row: one row added") << kHangar << 5;
    QTest::newRow("blank last row: reused") << QByteArray(kHangar + ";;;;;;;;\r\n") << 5;
}

void TestBankEditing::addToHangar()
{
    QFETCH(QByteArray, hangar);
    QFETCH(int, rowsAfter);
    dir_->Write(QStringLiteral("autre.HAN"), hangar);
    dialogs_->fileAnswers.push_back(dir_->FilePath(QStringLiteral("autre.HAN")));
    Choose(w_->M_Hangar, w_->SM_ChargerPlaneur);
    QVERIFY(dialogs_->errors.isEmpty());

    Choose(w_->M_Hangar, w_->SM_AjouPlr);
    QVERIFY(dialogs_->errors.isEmpty());
    const volmaro::TextTable& table = w_->G_Planeurs->Table();
    QCOMPARE(table.RowCount(), rowsAfter);
    QVERIFY(table.RowCells(rowsAfter - 1) == std::vector<std::string>(8));
    QCOMPARE(table.TopRow(), rowsAfter - 1);
    QVERIFY(table.Editing());
    QVERIFY(!w_->M_Hangar->isEnabled());
    QVERIFY(!w_->M_Pfl->isEnabled());
    QVERIFY(w_->M_Memoire->isEnabled());
    QVERIFY(!w_->B_Ok->isHidden());
    QVERIFY(w_->B_Sup->isHidden());
    // The results stay in view while gliders are added, and a profile picked meanwhile
    // is calculated for the glider last clicked.
    QVERIFY(!w_->GB_Calcul->isHidden());
    ClickCell(w_->G_Planeurs, 2, 3);
    QCOMPARE(w_->CurrentGliderRow, 2);
    QCOMPARE(w_->GB_Calcul->title(), QStringLiteral("Alpha avec: RG15"));
    ClickCell(w_->G_profils, 2);
    QCOMPARE(w_->GB_Calcul->title(), QStringLiteral("Bravo avec: Zed"));
    QCOMPARE(w_->CurrentProfileRow, 2);
}

void TestBankEditing::addToProfileBankAlwaysAddsARow()
{
    // A bank whose last row is blank still gains a row: two blank rows follow.
    dir_->Write(QStringLiteral("p.CMO"), kProfiles + ";;;;\r\n");
    dialogs_->fileAnswers.push_back(dir_->FilePath(QStringLiteral("p.CMO")));
    Choose(w_->M_Pfl, w_->SM_ChargePfl);
    QCOMPARE(w_->G_profils->Table().RowCount(), 4);

    Choose(w_->M_Pfl, w_->SM_Ajouter);
    const volmaro::TextTable& bank = w_->G_profils->Table();
    QCOMPARE(bank.RowCount(), 5);
    QCOMPARE(Names(w_->G_profils), (QStringList{"RG15", "Zed", "", ""}));
    QCOMPARE(bank.TopRow(), 4);
    QVERIFY(bank.Editing());
    QVERIFY(w_->GB_Calcul->isHidden());
    QVERIFY(!w_->B_Ok->isHidden());
    QVERIFY(!w_->M_Hangar->isEnabled());
    QCOMPARE(w_->ActiveBank, 2);
}

void TestBankEditing::newHangarLeavesOneBlankRowInEditing()
{
    ClickCell(w_->G_Planeurs, 3);
    QCOMPARE(w_->CurrentGliderRow, 3);
    Choose(w_->M_Hangar, w_->SM_NouveauPlr);
    QVERIFY(dialogs_->errors.isEmpty());
    const volmaro::TextTable& hangar = w_->G_Planeurs->Table();
    QCOMPARE(hangar.RowCount(), 2);
    QVERIFY(hangar.RowCells(1) == std::vector<std::string>(8));
    QCOMPARE(hangar.Row(), 1);
    QCOMPARE(w_->CurrentGliderRow, 1);
    QVERIFY(hangar.Editing());
    QVERIFY(w_->GB_Calcul->isHidden());
    QVERIFY(!w_->B_Ok->isHidden());
    QVERIFY(!w_->M_Hangar->isEnabled());
    // The titles stay.
    QCOMPARE(w_->G_Planeurs->CellText(0, 0), QStringLiteral("Planeur"));
}

void TestBankEditing::gliderTypedThenDoneSortsSavesAndCalculatesTheRowKept()
{
    Choose(w_->M_Hangar, w_->SM_AjouPlr);
    StringGrid* grid = w_->G_Planeurs;
    const QStringList cells = {"Bravo", "1800", "Zed", "30", "35", "4", "55", "700"};
    for (int col = 0; col < cells.size(); ++col) {
        ClickCell(grid, 4, col);
        TypeIntoGrid(grid, cells[col]);
    }
    QCOMPARE(grid->CellText(0, 4), QStringLiteral("Bravo"));
    QCOMPARE(grid->Table().Row(), 4);

    const QString path = dir_->FilePath(QStringLiteral("Nouveau hangar.HAN"));
    dialogs_->fileAnswers.push_back(path);
    Click(w_->B_Ok);
    QVERIFY2(dialogs_->errors.isEmpty(), qPrintable(dialogs_->errors.join('\n')));

    // Sorted, the repeated name made unique, saved as shown.
    QCOMPARE(Names(grid), (QStringList{"Alpha", "Bravo", "Bravo-1", "Charlie"}));
    QCOMPARE(dialogs_->saveRequests.size(), std::size_t{1});
    QCOMPARE(dialogs_->saveRequests[0].filterIndex, 1);
    QCOMPARE(ReadFile(path), QByteArray("Alpha;2500;RG15;50;45;6;70;1200;\r\n"
                                        "Bravo;2000;Zed;40;40;5;60;900;\r\n"
                                        "Bravo-1;1800;Zed;30;35;4;55;700;\r\n"
                                        "Charlie;3000;RG15;60;50;7;80;1500;\r\n"));
    QCOMPARE(w_->L_Hangar->text(), QStringLiteral("HANGAR: ....") + path.right(26));

    // Row 4 was selected before the sort: the glider now there is the calculated one.
    QCOMPARE(grid->Table().Row(), 4);
    QCOMPARE(w_->CurrentGliderRow, 4);
    QCOMPARE(w_->GB_Calcul->title(), QStringLiteral("Charlie avec: RG15"));
    QCOMPARE(w_->CurrentProfileRow, 1);
    QVERIFY(InDisplayState());
    QVERIFY(!w_->M_Voilure->isEnabled());
    QVERIFY(w_->M_Memoire->isEnabled());
}

void TestBankEditing::profileAddedThenDoneFindsTheGlidersProfileByName()
{
    // Bravo flies Zed, the bank's row 2.
    ClickCell(w_->G_Planeurs, 2);
    QCOMPARE(w_->GB_Calcul->title(), QStringLiteral("Bravo avec: Zed"));
    const QString caption = w_->GB_Calcul->title();

    Choose(w_->M_Pfl, w_->SM_Ajouter);
    StringGrid* bank = w_->G_profils;
    const QStringList cells = {"AG 35", "-1.5", "-0.02", "1.1"};
    for (int col = 0; col < cells.size(); ++col) {
        ClickCell(bank, 3, col);
        TypeIntoGrid(bank, cells[col]);
    }
    // The save dialog is cancelled: the bank is sorted all the same and the command goes on.
    Click(w_->B_Ok);
    QVERIFY(dialogs_->errors.isEmpty());
    QCOMPARE(dialogs_->saveRequests.size(), std::size_t{1});
    QCOMPARE(dialogs_->saveRequests[0].filterIndex, 2);
    QCOMPARE(Names(bank), (QStringList{"AG 35", "RG15", "Zed"}));
    QCOMPARE(ReadFile(dir_->FilePath(QStringLiteral("Profils.CMO"))), kProfiles);
    QCOMPARE(w_->CurrentGliderRow, 2);
    QCOMPARE(w_->CurrentProfileRow, 3);
    QCOMPARE(bank->Table().Row(), 3);
    QCOMPARE(w_->GB_Calcul->title(), caption);
    QVERIFY(InDisplayState());
}

void TestBankEditing::modifyHidesResultsUntilDone()
{
    Choose(w_->M_Hangar, w_->SM_ModPlr);
    QVERIFY(w_->GB_Calcul->isHidden());
    QVERIFY(w_->G_Planeurs->Table().Editing());
    QCOMPARE(w_->G_Planeurs->Table().RowCount(), 4);

    // Alpha's mass edited in place; the calculation follows on "Terminé".
    ClickCell(w_->G_Planeurs, 1, 7);
    const QString loadingBefore = w_->G_Geometrie->CellText(0, 2);
    TypeIntoGrid(w_->G_Planeurs, QStringLiteral("2400"));
    QCOMPARE(w_->G_Geometrie->CellText(0, 2), loadingBefore);
    dialogs_->fileAnswers.push_back(dir_->FilePath(QStringLiteral("Hangar.HAN")));
    Click(w_->B_Ok);
    QVERIFY(dialogs_->errors.isEmpty());
    QVERIFY(InDisplayState());
    // Twice the mass, twice the wing loading.
    const double before = loadingBefore.toDouble();
    const double after = w_->G_Geometrie->CellText(0, 2).toDouble();
    QVERIFY2(qAbs(after - 2 * before) < 0.02 * before, qPrintable(w_->G_Geometrie->CellText(0, 2)));
    QCOMPARE(ReadFile(dir_->FilePath(QStringLiteral("Hangar.HAN"))).left(34),
             QByteArray("Alpha;2500;RG15;50;45;6;70;2400;\r\n"));

    Choose(w_->M_Pfl, w_->SM_ModifPfl);
    QVERIFY(w_->GB_Calcul->isHidden());
    QVERIFY(w_->G_profils->Table().Editing());
    QVERIFY(!w_->G_Planeurs->Table().Editing());
    Click(w_->B_Ok);
    QVERIFY(InDisplayState());
}

void TestBankEditing::deletingPicksAndDeletesDownToOneBlankRow()
{
    Choose(w_->M_Pfl, w_->SM_SupPfl);
    QVERIFY(w_->GB_Calcul->isHidden());
    QVERIFY(!w_->L_PflSup->isHidden());
    QCOMPARE(w_->L_PflSup->text(), QStringLiteral("A supprimer ???"));
    QVERIFY(w_->B_Ok->isHidden());
    QVERIFY(w_->B_Sup->isHidden());
    QVERIFY(!w_->G_profils->Table().Editing());

    ClickCell(w_->G_profils, 2);
    QCOMPARE(w_->L_PflSup->text(), QStringLiteral("Supprimer: Zed"));
    QCOMPARE(w_->ActiveBank, 2);
    QCOMPARE(w_->CurrentProfileRow, 2);
    QVERIFY(!w_->B_Sup->isHidden());
    QVERIFY(!w_->B_Ok->isHidden());

    // The last row deleted: the selection moves up and names the row now current.
    Click(w_->B_Sup);
    QCOMPARE(Names(w_->G_profils), (QStringList{"RG15"}));
    QCOMPARE(w_->L_PflSup->text(), QStringLiteral("Supprimer: RG15"));
    QCOMPARE(w_->CurrentProfileRow, 1);
    QVERIFY(!w_->B_Sup->isHidden());

    // A second press empties the bank down to its one blank row; nothing is saved yet.
    Click(w_->B_Sup);
    QCOMPARE(w_->G_profils->Table().RowCount(), 2);
    QVERIFY(w_->G_profils->Table().RowCells(1) == std::vector<std::string>(4));
    QCOMPARE(ReadFile(dir_->FilePath(QStringLiteral("Profils.CMO"))), kProfiles);
    QVERIFY(dialogs_->saveRequests.empty());

    // "Terminé" saves the blank bank; the glider's profile is then missing.
    const QString path = dir_->FilePath(QStringLiteral("vide.CMO"));
    dialogs_->fileAnswers.push_back(path);
    Click(w_->B_Ok);
    QCOMPARE(ReadFile(path), QByteArray(";;;;\r\n"));
}

void TestBankEditing::pickInTheOtherTableTakesOverTheDeletion()
{
    Choose(w_->M_Hangar, w_->SM_SupPlr);
    QCOMPARE(w_->ActiveBank, 1);
    QCOMPARE(w_->L_PflSup->text(), QStringLiteral("A supprimer ???"));

    ClickCell(w_->G_Planeurs, 3);
    QCOMPARE(w_->L_PflSup->text(), QStringLiteral("Supprimer: Charlie"));
    QCOMPARE(w_->CurrentGliderRow, 3);
    // Picking in the bank takes over: "Supprime" and "Terminé" act on the profiles.
    ClickCell(w_->G_profils, 2);
    QCOMPARE(w_->ActiveBank, 2);
    QCOMPARE(w_->L_PflSup->text(), QStringLiteral("Supprimer: Zed"));
    Click(w_->B_Sup);
    QCOMPARE(Names(w_->G_profils), (QStringList{"RG15"}));
    QCOMPARE(Names(w_->G_Planeurs), (QStringList{"Alpha", "Bravo", "Charlie"}));

    Click(w_->B_Ok);
    QCOMPARE(dialogs_->saveRequests.size(), std::size_t{1});
    QCOMPARE(dialogs_->saveRequests[0].filterIndex, 2);
    QVERIFY(w_->L_PflSup->isHidden());
    QVERIFY(w_->B_Sup->isHidden());
    QVERIFY(w_->B_Ok->isHidden());
    QVERIFY(!w_->GB_Calcul->isHidden());
    // Charlie, picked for deletion, is the current glider, calculated with its profile.
    QCOMPARE(w_->GB_Calcul->title(), QStringLiteral("Charlie avec: RG15"));
}

void TestBankEditing::pickOfABlankRowShowsNoDeleteButton()
{
    dir_->Write(QStringLiteral("h.HAN"), kHangar + ";;;;;;;;\r\n");
    dialogs_->fileAnswers.push_back(dir_->FilePath(QStringLiteral("h.HAN")));
    Choose(w_->M_Hangar, w_->SM_ChargerPlaneur);
    Choose(w_->M_Hangar, w_->SM_SupPlr);

    ClickCell(w_->G_Planeurs, 4);
    QCOMPARE(w_->L_PflSup->text(), QStringLiteral("Supprimer: "));
    QVERIFY(w_->B_Sup->isHidden());
    QVERIFY(!w_->B_Ok->isHidden());

    // A button shown by an earlier pick stays shown.
    ClickCell(w_->G_Planeurs, 2);
    QVERIFY(!w_->B_Sup->isHidden());
    ClickCell(w_->G_Planeurs, 4);
    QCOMPARE(w_->L_PflSup->text(), QStringLiteral("Supprimer: "));
    QVERIFY(!w_->B_Sup->isHidden());
}

void TestBankEditing::deletionOnASingleRowShowsNothing()
{
    dir_->Write(QStringLiteral("un.HAN"), "Alpha;2500;RG15;50;45;6;70;1200;\r\n");
    dialogs_->fileAnswers.push_back(dir_->FilePath(QStringLiteral("un.HAN")));
    Choose(w_->M_Hangar, w_->SM_ChargerPlaneur);
    Choose(w_->M_Hangar, w_->SM_SupPlr);
    QVERIFY(w_->L_PflSup->isHidden());
    QVERIFY(w_->B_Ok->isHidden());
    QVERIFY(w_->B_Sup->isHidden());
    QVERIFY(w_->GB_Calcul->isHidden());
    QVERIFY(!w_->M_Hangar->isEnabled());

    // A click on the glider picks nothing and calculates nothing.
    ClickCell(w_->G_Planeurs, 1, 2);
    QVERIFY(w_->GB_Calcul->isHidden());

    // Leaving the page and coming back enables the menus; a selected glider brings the
    // results back.
    ClickTab(1);
    ClickTab(0);
    QVERIFY(w_->M_Hangar->isEnabled());
    QVERIFY(w_->M_Pfl->isEnabled());
    ClickCell(w_->G_Planeurs, 1, 4);
    QVERIFY(!w_->GB_Calcul->isHidden());
    QVERIFY(dialogs_->errors.isEmpty());
}

void TestBankEditing::doneWithAFailedSaveCanBePressedAgain()
{
    Choose(w_->M_Hangar, w_->SM_AjouPlr);
    ClickCell(w_->G_Planeurs, 4);
    TypeIntoGrid(w_->G_Planeurs, QStringLiteral("Delta"));
    w_->G_Planeurs->Table().SetRowCells(4, {"Delta", "2000", "RG15", "40", "40", "5", "60", "900"});

    dialogs_->fileAnswers.push_back(dir_->FilePath(QStringLiteral("absent/h.HAN")));
    Click(w_->B_Ok);
    QCOMPARE(dialogs_->errors, QStringList{QStringLiteral("Nom de fichier incorrect")});
    // The command ended at the save: the edit is still open, its sort done.
    QVERIFY(!w_->B_Ok->isHidden());
    QVERIFY(!w_->M_Hangar->isEnabled());
    QVERIFY(!w_->GB_Calcul->isHidden());
    QCOMPARE(w_->G_Planeurs->Table().Row(), 1);

    dialogs_->errors.clear();
    const QString path = dir_->FilePath(QStringLiteral("h.HAN"));
    dialogs_->fileAnswers.push_back(path);
    Click(w_->B_Ok);
    QVERIFY(dialogs_->errors.isEmpty());
    QCOMPARE(ReadFile(path), kHangar + "Delta;2000;RG15;40;40;5;60;900;\r\n");
    QVERIFY(InDisplayState());
    QCOMPARE(w_->GB_Calcul->title(), QStringLiteral("Alpha avec: RG15"));
}

void TestBankEditing::doneWithACellNotANumberStopsAtTheCalculation()
{
    Choose(w_->M_Hangar, w_->SM_ModPlr);
    ClickCell(w_->G_Planeurs, 1, 7);
    QTest::keyClick(w_->G_Planeurs, Qt::Key_F2);
    QVERIFY(w_->G_Planeurs->EditorOpen());
    QTest::keyClick(w_->G_Planeurs->Editor(), Qt::Key_Backspace);
    QTest::keyClicks(w_->G_Planeurs->Editor(), QStringLiteral("x"));
    QTest::keyClick(w_->G_Planeurs->Editor(), Qt::Key_Return);
    QCOMPARE(w_->G_Planeurs->CellText(7, 1), QStringLiteral("120x"));

    const QString path = dir_->FilePath(QStringLiteral("h.HAN"));
    for (int press = 1; press <= 2; ++press) {
        dialogs_->fileAnswers.push_back(path);
        Click(w_->B_Ok);
        // Saved, then stopped by the calculation: "Terminé" stays for another press.
        QCOMPARE(dialogs_->errors.size(), press);
        QVERIFY(ReadFile(path).startsWith("Alpha;2500;RG15;50;45;6;70;120x;\r\n"));
        QVERIFY(!w_->B_Ok->isHidden());
        QVERIFY(!w_->M_Hangar->isEnabled());
        QVERIFY(w_->GB_Calcul->isHidden());
    }
}

void TestBankEditing::loadHangarMakesTheFirstGliderCurrent_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<QString>("error");
    QTest::newRow("loaded") << "autre.HAN" << "Zulu avec: Zed" << 1 << "";
    QTest::newRow("cancelled") << "" << "Alpha avec: RG15" << 1 << "";
    QTest::newRow("missing file") << "absent.HAN" << "Charlie avec: RG15" << 3 << "Fichier introuvable";
}

void TestBankEditing::loadHangarMakesTheFirstGliderCurrent()
{
    QFETCH(QString, answer);
    QFETCH(QString, caption);
    QFETCH(int, currentRow);
    QFETCH(QString, error);
    dir_->Write(QStringLiteral("autre.HAN"),
                "Zulu;2000;Zed;40;40;5;60;900;\r\nYankee;2000;RG15;40;40;5;60;900;\r\n"
                "X;2000;RG15;40;40;5;60;900;\r\nW;2000;RG15;40;40;5;60;900;\r\n");
    ClickCell(w_->G_Planeurs, 3);
    QCOMPARE(w_->GB_Calcul->title(), QStringLiteral("Charlie avec: RG15"));
    w_->B_Sup->show();

    dialogs_->fileAnswers.push_back(answer.isEmpty() ? QString() : dir_->FilePath(answer));
    Choose(w_->M_Hangar, w_->SM_ChargerPlaneur);
    QCOMPARE(dialogs_->openRequests.size(), std::size_t{1});
    QCOMPARE(dialogs_->openRequests[0].filterIndex, 1);
    QCOMPARE(dialogs_->errors, error.isEmpty() ? QStringList() : QStringList{error});
    QVERIFY(w_->B_Sup->isHidden());
    QCOMPARE(w_->CurrentGliderRow, currentRow);
    QCOMPARE(w_->GB_Calcul->title(), caption);
}

void TestBankEditing::loadShorterProfileBankSelectsItsLastRow()
{
    ClickCell(w_->G_profils, 2);
    QCOMPARE(w_->GB_Calcul->title(), QStringLiteral("Alpha avec: Zed"));
    dir_->Write(QStringLiteral("court.CMO"), "E387;-3.5;-0.08;1.2;\r\n");
    dialogs_->fileAnswers.push_back(dir_->FilePath(QStringLiteral("court.CMO")));
    Choose(w_->M_Pfl, w_->SM_ChargePfl);
    QVERIFY(dialogs_->errors.isEmpty());
    QCOMPARE(w_->G_profils->Table().Row(), 1);
    QCOMPARE(w_->CurrentProfileRow, 1);
    // The row reported while it still held the former bank's row 1.
    QCOMPARE(w_->GB_Calcul->title(), QStringLiteral("Alpha avec: RG15"));
    QCOMPARE(Names(w_->G_profils), (QStringList{"E387"}));
    QCOMPARE(w_->L_BankPfl->text(), QStringLiteral("Banque des PROFILS:....") +
                                        dir_->FilePath(QStringLiteral("court.CMO")).right(26));
}

void TestBankEditing::loadLongerProfileBankKeepsTheDisplay()
{
    ClickCell(w_->G_profils, 2);
    const QString caption = w_->GB_Calcul->title();
    const QString angle = w_->G_Aero->CellText(0, 2);
    dir_->Write(QStringLiteral("long.CMO"), "A1;0;0;1;\r\nB2;-6;-0.1;1.6;\r\nC3;-1;0;1;\r\n");
    dialogs_->fileAnswers.push_back(dir_->FilePath(QStringLiteral("long.CMO")));
    Choose(w_->M_Pfl, w_->SM_ChargePfl);
    QCOMPARE(w_->GB_Calcul->title(), caption);
    QCOMPARE(w_->G_Aero->CellText(0, 2), angle);
    QCOMPARE(w_->CurrentProfileRow, 2);

    // The next calculation takes the profile now at row 2.
    Click(w_->B_Recalcul);
    QVERIFY(w_->G_Aero->CellText(0, 2) != angle);
}

void TestBankEditing::saveHangarFromTheMenu()
{
    ClickCell(w_->G_Planeurs, 3);
    w_->B_Sup->show();
    w_->G_Planeurs->Table().SetRowCells(2, {"Alpha", "1", "RG15", "1", "1", "1", "1", "1"});
    const QString path = dir_->FilePath(QStringLiteral("copie.HAN"));
    dialogs_->fileAnswers.push_back(path);
    Choose(w_->M_Hangar, w_->SM_SavePlr);
    QVERIFY(w_->B_Sup->isHidden());
    QCOMPARE(ReadFile(path), QByteArray("Alpha;2500;RG15;50;45;6;70;1200;\r\n"
                                        "Alpha-1;1;RG15;1;1;1;1;1;\r\n"
                                        "Charlie;3000;RG15;60;50;7;80;1500;\r\n"));
    // Row 1 is current, the results still show Charlie.
    QCOMPARE(w_->CurrentGliderRow, 1);
    QCOMPARE(w_->GB_Calcul->title(), QStringLiteral("Charlie avec: RG15"));

    const QString bankPath = dir_->FilePath(QStringLiteral("copie.CMO"));
    dialogs_->fileAnswers.push_back(bankPath);
    Choose(w_->M_Pfl, w_->SM_EnrPfl);
    QCOMPARE(ReadFile(bankPath), kProfiles);
    QVERIFY(InDisplayState());
}

void TestBankEditing::cellsRefuseSemicolonsAndLineBreaks()
{
    Choose(w_->M_Hangar, w_->SM_ModPlr);
    StringGrid* grid = w_->G_Planeurs;
    ClickCell(grid, 2, 0);

    // With the editor closed, a ";" typed over the cell is refused.
    QTest::keyClick(grid, ';');
    QVERIFY(!grid->EditorOpen());
    QCOMPARE(grid->CellText(0, 2), QStringLiteral("Bravo"));

    // In the editor: typed, it is refused; the rest of the typing goes in.
    QTest::keyClick(grid, Qt::Key_F2);
    QVERIFY(grid->EditorOpen());
    QTest::keyClicks(grid->Editor(), QStringLiteral("2;b"));
    QCOMPARE(grid->Editor()->text(), QStringLiteral("Bravo2b"));
    QCOMPARE(grid->CellText(0, 2), QStringLiteral("Bravo2b"));

    // Pasted text holding a ";" or a line break is refused whole.
    for (const QString& pasted : {QStringLiteral("x;y"), QStringLiteral("ligne 1\nligne 2"),
                                  QStringLiteral("a\r\n")}) {
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(grid->Editor(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(grid->Editor()->text(), QStringLiteral("Bravo2b"));
    }
    QApplication::clipboard()->setText(QStringLiteral(" II"));
    QTest::keyClick(grid->Editor(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(grid->CellText(0, 2), QStringLiteral("Bravo2b II"));
    QTest::keyClick(grid->Editor(), Qt::Key_Return);

    const QString path = dir_->FilePath(QStringLiteral("h.HAN"));
    dialogs_->fileAnswers.push_back(path);
    Click(w_->B_Ok);
    QCOMPARE(ReadFile(path), QByteArray("Alpha;2500;RG15;50;45;6;70;1200;\r\n"
                                        "Bravo2b II;2000;Zed;40;40;5;60;900;\r\n"
                                        "Charlie;3000;RG15;60;50;7;80;1500;\r\n"));
}

void TestBankEditing::moreThanHundredGlidersAreKept()
{
    dir_->Write(QStringLiteral("grand.HAN"), ManyGliders(100));
    dialogs_->fileAnswers.push_back(dir_->FilePath(QStringLiteral("grand.HAN")));
    Choose(w_->M_Hangar, w_->SM_ChargerPlaneur);
    QCOMPARE(w_->G_Planeurs->Table().RowCount(), 101);

    // A hundred and first glider, typed in.
    Choose(w_->M_Hangar, w_->SM_AjouPlr);
    QCOMPARE(w_->G_Planeurs->Table().RowCount(), 102);
    ClickCell(w_->G_Planeurs, 101);
    TypeIntoGrid(w_->G_Planeurs, QStringLiteral("A000"));
    w_->G_Planeurs->Table().SetRowCells(101, {"A000", "1000", "RG15", "20", "20", "2", "40", "300"});
    const QString path = dir_->FilePath(QStringLiteral("grand2.HAN"));
    dialogs_->fileAnswers.push_back(path);
    Click(w_->B_Ok);
    QVERIFY(dialogs_->errors.isEmpty());
    QCOMPARE(ReadFile(path), "A000;1000;RG15;20;20;2;40;300;\r\n" + ManyGliders(100));
    QCOMPARE(w_->G_Planeurs->Table().RowCount(), 102);
    // Row 101 was selected: it now holds G100.
    QCOMPARE(w_->GB_Calcul->title(), QStringLiteral("G100 avec: RG15"));

    // Read back whole.
    dialogs_->fileAnswers.push_back(path);
    Choose(w_->M_Hangar, w_->SM_ChargerPlaneur);
    QCOMPARE(w_->G_Planeurs->Table().RowCount(), 102);
    QCOMPARE(w_->G_Planeurs->CellText(0, 101), QStringLiteral("G100"));
}

QTEST_MAIN(TestBankEditing)
#include "tst_bank_editing.moc"
