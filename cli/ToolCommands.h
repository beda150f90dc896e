#pragma once
// volmaro-calc --scale and --flap: the tools of the page "Maquettes et outils" without the
// window.

namespace volmaro::cli {

// True when the command line asks for a tool (an option "--scale" or "--flap" where an
// option stands, not as the value of another option).
bool IsToolCommand(int argc, char** argv);

// Runs the tool as its page would. Exit status: 0 done, 1 a refusal or an error (the French
// message on stderr, no file written), 2 bad arguments.
int RunToolCommand(int argc, char** argv);

// The lines of the program's usage that describe the tools.
extern const char* const kToolUsage;

}  // namespace volmaro::cli
