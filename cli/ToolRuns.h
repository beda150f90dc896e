#pragma once
// The tools' command lines as read, and the runs of each tool.
#include <optional>
#include <string>
#include <vector>

namespace volmaro::cli {

enum class Tool { Scale, Flap };

struct ToolArguments {
    std::optional<Tool> tool;
    std::string first, second;  // the two values of --scale or --flap
    std::optional<std::string> mass;
    std::optional<std::string> out;
    std::optional<std::string> entry;  // the text of --deflection or --travel
    bool entryIsTravel = false;
    std::vector<std::string> positional;
};

// Bad arguments: the usage is shown with the reason, if any.
struct ToolUsageError {
    std::string what;
};

// Each returns the exit status; a refusal or an error throws VolmaroError with its French
// message, bad arguments ToolUsageError.
int RunScale(const ToolArguments& a);
int RunFlap(const ToolArguments& a);

}  // namespace volmaro::cli
