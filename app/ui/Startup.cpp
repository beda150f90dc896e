#include "app/ui/Startup.h"

#include <QApplication>
#include <QSettings>

#include "app/ui/HelpWindow.h"
#include "app/ui/U_About.h"
#include "app/ui/U_Volmaro31.h"
#include "controls/Dialogs.h"
#include "controls/Layout.h"
#include "memory/ui/U_Memoire.h"

ProgramWindows::ProgramWindows()
{
    // The main window first: it is the application's main window.
    form1_ = std::make_unique<TForm1>();
    form1_->FormCreate();

    // The memory window places itself under the main window and is visible from its creation.
    memory_ = std::make_unique<TF_Memoire>();
    memory_->FormCreate(*form1_);
    memory_->show();
    form1_->SetMemoryWindow(memory_.get());

    // The about box stays hidden until "A Propos".
    about_ = new TAboutBox(form1_.get());
    form1_->SetAboutBox(about_);

    // The places the windows take are kept where they fit the screen.
    volmaro::layout::KeepOnScreen(form1_.get());
    volmaro::layout::KeepOnScreen(memory_.get());
}

namespace {

const QString kMainPlace = QStringLiteral("fenetres/principale");
const QString kMemoryPlace = QStringLiteral("fenetres/memoire");

}  // namespace

void ProgramWindows::RestorePlaces(QSettings& settings)
{
    // A place saved on another screen is brought back inside this one.
    if (settings.contains(kMainPlace)) form1_->restoreGeometry(settings.value(kMainPlace).toByteArray());
    if (settings.contains(kMemoryPlace)) memory_->restoreGeometry(settings.value(kMemoryPlace).toByteArray());
    volmaro::layout::KeepOnScreen(form1_.get());
    volmaro::layout::KeepOnScreen(memory_.get());
}

void ProgramWindows::SavePlaces(QSettings& settings) const
{
    settings.setValue(kMainPlace, form1_->saveGeometry());
    settings.setValue(kMemoryPlace, memory_->saveGeometry());
}

ProgramWindows::~ProgramWindows()
{
    DestroyHelpWindow();
    form1_->SetMemoryWindow(nullptr);
    form1_->SetAboutBox(nullptr);
    delete about_;
    memory_.reset();
    form1_.reset();
}

void ProgramWindows::ShowMainWindow()
{
    form1_->show();
}

int RunApplication(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Message boxes, file dialogs, and the program's own help window for the help command.
    volmaro::ui::SetDialogs(volmaro::ui::MakeQtDialogs([] { OpenHelpContents(); }));
    ProgramWindows windows;
    // The windows' places and sizes of the last run.
    QSettings settings(QStringLiteral("Volmaro"), QStringLiteral("Volmaro"));
    windows.RestorePlaces(settings);
    windows.ShowMainWindow();
    // The memory window, the about box and the help window do not keep the application
    // running: it ends when the main window is closed.
    const int result = app.exec();
    windows.SavePlaces(settings);
    return result;
}
