#pragma once
// volmaro-calc --wing: a wing file computed as the page "Voilure" computes it.

namespace volmaro::cli {

// True when the command line asks for a wing file (an option "--wing" where an option
// stands, not as the value of another option).
bool IsWingCommand(int argc, char** argv);

// Loads the wing file on a page as at start-up, redraws, runs the figures once more as
// the transmission does, and prints what the run produced. Exit status: 0 done, 1 the
// run stopped (the French message on stderr), 2 bad arguments.
int RunWingCommand(int argc, char** argv);

}  // namespace volmaro::cli
