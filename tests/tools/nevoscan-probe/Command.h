#pragma once

// The subcommands of nevoscan-probe. Each lives in its own file and registers itself:
//     static const probe::Registration registration("header", runHeader, "header FILE");
// main.cpp only dispatches.

#include <string>
#include <vector>

namespace probe {

// Arguments after the subcommand's name. Returns the exit code.
using CommandFunction = int (*)(const std::vector<std::string>& args);

struct Command {
    std::string name;
    CommandFunction run;
    std::string usage;
};

std::vector<Command>& commands();

struct Registration {
    Registration(std::string name, CommandFunction run, std::string usage) {
        commands().push_back(Command{std::move(name), run, std::move(usage)});
    }
};

// Exit codes shared by the subcommands.
inline constexpr int exitImportError = 2;  // {"error": sentence} was printed
inline constexpr int exitUsage = 64;

// Prints {"error": sentence} on standard output and returns exitImportError.
int printImportError(const std::string& sentence);

}  // namespace probe
