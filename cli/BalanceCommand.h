#pragma once
// volmaro-calc --balance: the weighing of the page "Pesée" without the window.

namespace volmaro::cli {

// True when the command line asks for a weighing (an option "--balance" where an option
// stands, not as the value of another option).
bool IsBalanceCommand(int argc, char** argv);

// Weighs as the page does and prints its results, one a line, a tab between name and
// value. Exit status: 0 done, 1 a refusal or a text that is not a number (the French
// message on stderr), 2 bad arguments.
int RunBalanceCommand(int argc, char** argv);

}  // namespace volmaro::cli
