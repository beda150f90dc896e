#pragma once
// The command line of volmaro-calc, read once for every command: the table of the commands
// and their options (name, values, help line), the reading of the arguments against it, and
// the driver that runs the command named, prints its usage and gives the exit status.
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace volmaro::cli {

// Arguments that do not fit the command: its usage is shown after the reason, status 2.
// Without a reason, the usage was asked for (-h, --help): on standard output, status 0.
struct UsageError {
    std::string what;
};

// One option: its name, the names of the values that follow it (their count is the option's
// arity) and its help, whose lines the usage aligns.
struct OptionSpec {
    std::string_view name;
    std::vector<std::string_view> values;
    std::string_view help;
};

struct Command;

// The arguments of one command as read: each option given (at most once) with its values,
// then the other arguments in order. A value is taken as given, even when it begins with "-".
class Arguments {
public:
    bool Has(std::string_view option) const { return options_.find(option) != options_.end(); }
    // The values of an option given; empty when it is not.
    const std::vector<std::string>& Values(std::string_view option) const;
    // The value of an option of one value, when given.
    std::optional<std::string> Value(std::string_view option) const;
    const std::vector<std::string>& Rest() const { return rest_; }

    // Refuses two options of the same group given together: "--a et --b s'excluent".
    void Exclusive(std::initializer_list<std::string_view> options) const;
    // Refuses `option` given without `needed`: "--a va avec --b".
    void Needs(std::string_view option, std::string_view needed) const;

private:
    friend Arguments ReadArguments(const Command&, const std::vector<std::string>&);
    std::map<std::string, std::vector<std::string>, std::less<>> options_;
    std::vector<std::string> rest_;
};

// One command of the program.
struct Command {
    // The options that name it where an option stands ("--balance"); none for the hangar's
    // calculation, the command when no other is named.
    std::vector<std::string_view> keys;
    // Its forms, each after "volmaro-calc " on a line of its own; a form's further lines
    // (after "\n") are indented under its first.
    std::vector<std::string_view> forms;
    std::string_view description;  // a paragraph
    std::vector<OptionSpec> options;
    bool takesRest = false;  // whether arguments other than options are its own
    // Runs the command; throws UsageError for arguments that do not go together,
    // VolmaroError for a refusal (status 1, the French message on standard error).
    int (*run)(const Arguments&) = nullptr;
};

// Every command of the program, the hangar's calculation first.
const std::vector<Command>& Commands();

// The command that the arguments (after the program's name) name: the first of its keys
// found where an option stands, not as the value of another option, in the table's order
// of precedence; else the hangar's calculation.
const Command& CommandOf(const std::vector<std::string>& args);

// The arguments read against the command's options. Throws UsageError for an unknown
// option, a missing value, an option given twice, an argument the command does not take, or
// the help asked.
Arguments ReadArguments(const Command& command, const std::vector<std::string>& args);

// The usage of a command, as its table says it.
std::string Usage(const Command& command);

// The whole command line: the program's arguments after its name. Prints what the command
// prints and returns the exit status: 0 done, 1 a refusal, 2 bad arguments.
int RunCommandLine(const std::vector<std::string>& args);

}  // namespace volmaro::cli
