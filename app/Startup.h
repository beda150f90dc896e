#pragma once
// The application's start-up: the three windows, created in order, and the event loop.

// Creates the main window Form1 (and runs its FormCreate), the results-memory window
// F_Memoire (its creation shows it under the main window) and the hidden about box
// AboutBox. Does not show the main window and does not install the dialogs.
void CreateWindows();
// Shows the main window: its page "Principale", when shown, brings the memory window.
void ShowMainWindow();
// Destroys the windows created by CreateWindows and the help window.
void DestroyWindows();
// The whole program: application, real dialogs with the program's help, the windows,
// then the event loop until the main window is closed.
int RunApplication(int argc, char** argv);
