#pragma once
// The user's working folder: where the program reads and writes its hangar, its profile
// bank and its memory by their bare names. It is prepared at start, before the windows
// exist, so that the program finds its files whatever folder it was started from.
#include <QString>
#include <QStringList>

namespace volmaro::ui {

// The names of the default files, in the order they are copied.
QStringList DefaultFileNames();

// The user's folder: VOLMARO_HOME when set and not empty, else ~/Volmaro.
QString UserFolder();

// The folder holding the default files: share/volmaro next to the installed program
// (../share/volmaro from the program's folder), else the data folder of the sources for
// a program run from its build folder. Empty when neither holds the files.
QString DefaultDataFolder();

struct FolderPreparation {
    QStringList copied;  // the default files copied this time
    QString error;       // French message of a failure; empty when all went well
};

// Creates folder when it is missing and copies into it each default file of defaults that
// it lacks. A file already there is never touched, whatever its content. A copy goes
// through a temporary file: a failed copy leaves no half-written file behind.
FolderPreparation PrepareWorkingFolder(const QString& folder, const QString& defaults);

// At start: prepares the user's folder and makes it the current folder. A failure is shown
// in an error box (the dialog service) and the program goes on in the current folder.
// Returns whether the program works in the user's folder.
bool EnterWorkingFolder();

}  // namespace volmaro::ui
