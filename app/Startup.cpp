#include "app/Startup.h"

#include <QApplication>

#include "app/HelpWindow.h"
#include "app/U_About.h"
#include "app/U_Volmaro31.h"
#include "controls/Dialogs.h"
#include "memory/U_Memoire.h"

void CreateWindows()
{
    // The main window first: it is the application's main window.
    Form1 = new TForm1;
    Form1->FormCreate();

    // The memory window places itself under the main window and is visible from its creation.
    F_Memoire = new TF_Memoire;
    F_Memoire->FormCreate();
    F_Memoire->show();

    // The about box stays hidden until "A Propos".
    AboutBox = new TAboutBox(Form1);
}

void ShowMainWindow()
{
    Form1->show();
}

void DestroyWindows()
{
    DestroyHelpWindow();
    delete AboutBox;
    AboutBox = nullptr;
    delete F_Memoire;
    F_Memoire = nullptr;
    delete Form1;
    Form1 = nullptr;
}

int RunApplication(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Message boxes, file dialogs, and the program's own help window for the help command.
    volmaro::ui::SetDialogs(volmaro::ui::MakeQtDialogs([] { OpenHelpContents(); }));
    CreateWindows();
    ShowMainWindow();
    // The memory window, the about box and the help window do not keep the application
    // running: it ends when the main window is closed.
    const int result = app.exec();
    DestroyWindows();
    return result;
}
