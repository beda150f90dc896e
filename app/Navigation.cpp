// Page changes: the menus available on each page, the pages' shown handlers (the memory
// window follows the page "Principale") and the menu titles that lead to their pages.
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>

#include "app/U_Volmaro31.h"
#include "controls/EditBox.h"
#include "memory/U_Memoire.h"

void TForm1::SelectPage(QWidget* page)
{
    // The page comes into view (its shown handler runs if the window is visible); the
    // page control does not report the change.
    const QSignalBlocker blocker(PC1);
    PC1->setCurrentWidget(page);
}

void TForm1::ResetVerticalScroll()
{
    ClientArea->verticalScrollBar()->setValue(0);
}

void TForm1::PC1Change()
{
    QWidget* page = PC1->currentWidget();
    if (page == TS_Voilure || page == TS_MAquette) {
        M_Voilure->setEnabled(true);
        M_Pfl->setEnabled(false);
        M_Hangar->setEnabled(false);
        M_Memoire->setEnabled(false);
    }
    if (page == TS_principale) {
        M_Voilure->setEnabled(false);
        M_Pfl->setEnabled(true);
        M_Hangar->setEnabled(true);
        M_Memoire->setEnabled(true);
    }
}

void TForm1::TS_principaleShow()
{
    if (F_Memoire) F_Memoire->show();
    // The main window stays above the memory window where the two overlap.
    show();
    raise();
    activateWindow();
}

void TForm1::TS_VoilureShow()
{
    ResetVerticalScroll();
    E_SaisieVoilure->setFocus();
    if (F_Memoire) F_Memoire->hide();
}

void TForm1::M_VoilureClick()
{
    ResetVerticalScroll();
    SelectPage(TS_Voilure);
}

void TForm1::M_HangarClick()
{
    ActiveBank = 1;
    SelectPage(TS_principale);
}

void TForm1::M_PflClick()
{
    ActiveBank = 2;
    SelectPage(TS_principale);
}
