#pragma once

// The subcommands of nevoscan-probe. Each lives in its own file and registers itself:
//     static const probe::Registration registration("header", runHeader, "header FILE");
// main.cpp only dispatches.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/edf/EDFHeader.h"
#include "model/recording/Recording.h"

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

// START and DURATION at args[at] and args[at + 1], the channel indexes from args[channelsFrom] on.
// Nothing (with the reason on standard error) when one of them is not a number.
struct WindowArguments {
    double start = 0;
    double duration = 0;
    std::vector<std::int64_t> channels;  // empty: every signal channel (see channelsOrAll)
};
std::optional<WindowArguments> windowArguments(const std::vector<std::string>& args, std::size_t at,
                                               std::size_t channelsFrom);
// The given channels, or every signal channel of the header when none were given.
std::vector<std::int64_t> channelsOrAll(const std::vector<std::int64_t>& channels,
                                        const nevo::EDFHeader& header);
// The recording the probe's analyses run for: a fixed id, "probe" as its anonymised id and the
// header's channels.
nevo::Recording probeRecording(const nevo::EDFHeader& header);

// `page "Recording Overview" FILE START DURATION [CHANNEL_INDEX...]` (page_overview.cpp).
int runOverviewPage(const std::vector<std::string>& args);
// `overview ROOT` (workspace_overview.cpp).
int runWorkspaceOverview(const std::vector<std::string>& args);

}  // namespace probe
