// The menu "? Aide ?": the help on its table of contents and the about box.
#include "app/U_About.h"
#include "app/U_Volmaro31.h"
#include "controls/Dialogs.h"

void TForm1::SM_AideClick()
{
    volmaro::ui::Dialogs().ShowHelpContents();
}

void TForm1::SM_AproposClick()
{
    // Not modal: the main window stays usable; a box already shown comes to the front.
    if (!AboutBox) return;
    AboutBox->show();
    AboutBox->raise();
    AboutBox->activateWindow();
}
