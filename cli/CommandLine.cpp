#include "cli/CommandLine.h"

#include <algorithm>
#include <array>
#include <iostream>

#include "common/Errors.h"
#include "common/Fields.h"
#include "common/Utf8.h"

namespace volmaro::cli {

namespace {

const OptionSpec* Find(const Command& command, std::string_view name)
{
    for (const OptionSpec& option : command.options)
        if (option.name == name) return &option;
    return nullptr;
}

bool IsHelp(std::string_view arg)
{
    return arg == "-h" || arg == "--help";
}

bool LooksLikeOption(std::string_view arg)
{
    return arg.size() > 1 && arg[0] == '-';
}

// "une valeur", "deux valeurs"...
std::string ValueCount(std::size_t count)
{
    static constexpr std::array<const char*, 5> kWords = {"", "une valeur", "deux valeurs", "trois valeurs",
                                                          "quatre valeurs"};
    return count < kWords.size() ? kWords[count] : std::to_string(count) + " valeurs";
}

}  // namespace

const std::vector<std::string>& Arguments::Values(std::string_view option) const
{
    static const std::vector<std::string> kNone;
    const auto found = options_.find(option);
    return found == options_.end() ? kNone : found->second;
}

std::optional<std::string> Arguments::Value(std::string_view option) const
{
    const std::vector<std::string>& values = Values(option);
    if (values.empty()) return std::nullopt;
    return values.front();
}

void Arguments::Exclusive(std::initializer_list<std::string_view> options) const
{
    const std::string_view* first = nullptr;
    for (const std::string_view& option : options) {
        if (!Has(option)) continue;
        if (first) throw UsageError{std::string(*first) + " et " + std::string(option) + " s'excluent"};
        first = &option;
    }
}

void Arguments::Needs(std::string_view option, std::string_view needed) const
{
    if (Has(option) && !Has(needed)) throw UsageError{std::string(option) + " va avec " + std::string(needed)};
}

const Command& CommandOf(const std::vector<std::string>& args)
{
    const std::vector<Command>& commands = Commands();
    // Every option of the program with its number of values: a value is never taken for a
    // command's key ("--balance ... --wing F.AIL" weighs; it does not load a wing file).
    const auto arity = [&](std::string_view arg) -> std::size_t {
        for (const Command& command : commands)
            if (const OptionSpec* option = Find(command, arg)) return option->values.size();
        return 0;
    };
    const Command* named = nullptr;
    for (std::size_t i = 0; i < args.size(); i += 1 + arity(args[i])) {
        for (const Command& command : commands) {
            if (std::find(command.keys.begin(), command.keys.end(), args[i]) == command.keys.end()) continue;
            // Of two keys, the command listed first in the table takes the line.
            if (named == nullptr || &command < named) named = &command;
        }
    }
    return named ? *named : commands.front();
}

Arguments ReadArguments(const Command& command, const std::vector<std::string>& args)
{
    Arguments read;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (IsHelp(arg)) throw UsageError{};
        const OptionSpec* option = Find(command, arg);
        if (option == nullptr) {
            if (LooksLikeOption(arg) && arg != "-") throw UsageError{"option inconnue : " + VisibleText(arg)};
            if (!command.takesRest) throw UsageError{"argument inattendu : " + VisibleText(arg)};
            read.rest_.push_back(arg);
            continue;
        }
        if (read.Has(arg)) throw UsageError{arg + " donné deux fois"};
        const std::size_t count = option->values.size();
        if (args.size() - 1 - i < count) throw UsageError{arg + " attend " + ValueCount(count)};
        std::vector<std::string>& values = read.options_[arg];
        values.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                      args.begin() + static_cast<std::ptrdiff_t>(i + count) + 1);
        i += count;
    }
    return read;
}

std::string Usage(const Command& command)
{
    constexpr std::size_t kHelpColumn = 20;
    std::string text;
    for (const std::string_view form : command.forms) {
        text += text.empty() ? "usage: volmaro-calc " : "       volmaro-calc ";
        for (const char c : form) {
            text += c;
            if (c == '\n') text += "                    ";
        }
        text += '\n';
    }
    text += '\n';
    text += command.description;
    text += '\n';
    for (const OptionSpec& option : command.options) {
        if (option.help.empty()) continue;
        std::string left = "  " + std::string(option.name);
        for (const std::string_view value : option.values) left += " " + std::string(value);
        left += left.size() < kHelpColumn ? std::string(kHelpColumn - left.size(), ' ') : std::string(" ");
        text += left;
        for (const char c : option.help) {
            text += c;
            if (c == '\n') text += std::string(kHelpColumn, ' ');
        }
        text += '\n';
    }
    return text;
}

int RunCommandLine(const std::vector<std::string>& args)
{
    const Command& command = CommandOf(args);
    try {
        return command.run(ReadArguments(command, args));
    } catch (const UsageError& e) {
        if (e.what.empty()) {
            // The hangar's calculation, the program's main command, shows every command.
            if (&command == &Commands().front())
                for (const Command& other : Commands()) std::cout << (&other == &command ? "" : "\n") << Usage(other);
            else
                std::cout << Usage(command);
            return 0;
        }
        std::cout.flush();
        std::cerr << "volmaro-calc: " << e.what << "\n\n" << Usage(command);
        return 2;
    } catch (const VolmaroError& e) {
        std::cout.flush();
        std::cerr << ErrorLine(e) << '\n';
        return 1;
    }
}

}  // namespace volmaro::cli
