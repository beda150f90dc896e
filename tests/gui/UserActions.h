#pragma once
// What the window tests do as a user does it (clicks, keys, menus), what they read off the
// grids, and the program started in a working folder of its own.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "FakeDialogs.h"
#include "TestFiles.h"
#include "app/ui/Startup.h"
#include "app/ui/U_About.h"
#include "app/ui/U_Volmaro31.h"
#include "controls/EditBox.h"
#include "controls/StringGrid.h"
#include "memory/ui/U_Memoire.h"

// --- The program's windows -----------------------------------------------------------------

// The windows of the program that a test started, as the application holds them.
inline std::unique_ptr<ProgramWindows>& Program()
{
    static std::unique_ptr<ProgramWindows> windows;
    return windows;
}

inline void CreateWindows()
{
    Program() = std::make_unique<ProgramWindows>();
}
inline void ShowMainWindow()
{
    Program()->ShowMainWindow();
}
inline void DestroyWindows()
{
    Program().reset();
}

inline TForm1* MainWindow()
{
    return &Program()->Form1();
}
inline TF_Memoire* MemoryWindow()
{
    return &Program()->F_Memoire();
}
inline TAboutBox* AboutWindow()
{
    return &Program()->AboutBox();
}

// The main window on the screen with all its pages made, as the user finds it: the pages
// not shown are made once the window is painted.
inline void WaitForAllPages()
{
    QVERIFY(QTest::qWaitForWindowExposed(MainWindow()));
    QTRY_VERIFY(MainWindow()->AllPagesMade());
}

// A control of the program's windows found by its name, as the user knows it by its place.
// A control that does not exist ends the test program: every name here is the program's own.
template <class T = QWidget>
T* Find(const char* name)
{
    const QString wanted = QLatin1String(name);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == wanted)
            if (T* self = qobject_cast<T*>(top)) return self;
        if (T* found = top->findChild<T*>(wanted)) return found;
    }
    qFatal("No control named %s", name);
    return nullptr;
}

// --- Reading the grids ---------------------------------------------------------------------

// The names (column 0) of a table's data rows.
inline QStringList Names(const volmaro::ui::StringGrid* grid)
{
    QStringList names;
    for (int r = 1; r < grid->Table().RowCount(); ++r) names << grid->CellText(0, r);
    return names;
}

inline QStringList RowTexts(const volmaro::ui::StringGrid* grid, int row)
{
    QStringList texts;
    for (int col = 0; col < grid->Table().ColumnCount(); ++col) texts << grid->CellText(col, row);
    return texts;
}

// --- Controls by name ----------------------------------------------------------------------

inline volmaro::ui::EditBox* Box(const char* name)
{
    return Find<volmaro::ui::EditBox>(name);
}
inline volmaro::ui::StringGrid* Grid(const char* name)
{
    return Find<volmaro::ui::StringGrid>(name);
}

// --- Gestures --------------------------------------------------------------------------------

inline void Click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// The user selects the old text of a box and types over it ...
inline void TypeOver(volmaro::ui::EditBox* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// ... or erases it, types a text and presses Enter.
inline void TypeAndEnter(volmaro::ui::EditBox* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// The user clicks a radio item on its circle or its caption, where a click chooses it.
inline void ClickRadio(QRadioButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect target = button->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, target.center());
}

// The user scrolls a row into view and clicks one of its cells.
inline void ClickRow(volmaro::ui::StringGrid* grid, int row, int col = 0)
{
    grid->Table().SetTopRow(row);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->CellRect(col, row).center());
}

// Keys typed into a grid in cell editing go to its cell editor once it is open; Enter ends.
inline void TypeIntoGrid(volmaro::ui::StringGrid* grid, const QString& text)
{
    auto target = [grid]() -> QWidget* { return grid->EditorOpen() ? static_cast<QWidget*>(grid->Editor()) : grid; };
    for (QChar ch : text) QTest::keyClick(target(), ch.toLatin1());
    QTest::keyClick(target(), Qt::Key_Return);
}

// The user clicks a tab of the main window's page control.
inline void ClickTab(int index)
{
    QTabBar* bar = Find<QTabWidget>("PC1")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

// The user opens a menu of the menu bar by its title.
inline void OpenMenu(QMenu* menu)
{
    QMenuBar* bar = MainWindow()->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
    QVERIFY2(menu->isVisible(), qPrintable(menu->title()));
}

// ... then closes it without choosing,
inline void OpenAndCloseMenu(QMenu* menu)
{
    OpenMenu(menu);
    menu->hide();
}

// ... or clicks one of its items.
inline void Choose(QMenu* menu, QAction* item)
{
    OpenMenu(menu);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
    QVERIFY(!menu->isVisible());
}

// --- The program -----------------------------------------------------------------------------

// Creates the program's windows in the working folder and shows the main window.
inline void ShowProgramWindows(TForm1*& window)
{
    CreateWindows();
    ShowMainWindow();
    window = MainWindow();
    WaitForAllPages();
}

// Starts the program in a new working folder that holds this hangar and profile bank and a
// blank memory, with the recording dialogs; its main window shown.
inline void StartProgram(std::unique_ptr<WorkFolder>& dir, FakeDialogs*& dialogs, TForm1*& window,
                         const QByteArray& hangar, const QByteArray& profiles)
{
    dir = std::make_unique<WorkFolder>();
    QVERIFY(dir->IsValid());
    WriteStartFiles(*dir, hangar, profiles);
    dialogs = InstallFakeDialogs();
    ShowProgramWindows(window);
}

inline void StopProgram(std::unique_ptr<WorkFolder>& dir, TForm1*& window)
{
    DestroyWindows();
    window = nullptr;
    dir.reset();
}
