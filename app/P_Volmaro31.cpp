// The program: starts the application and runs it until the main window is closed.
#include "app/ui/Startup.h"

int main(int argc, char** argv)
{
    return RunApplication(argc, argv);
}
