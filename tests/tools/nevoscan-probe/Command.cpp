/*
 * Turns the window arguments of a command line into numbers and supplies the defaults the
 * subcommands share. An empty channel list passes through windowArguments unchanged and becomes
 * the header's signal channels only in channelsOrAll, because parsing needs no header.
 */
#include "Command.h"

#include <iostream>

#include "base/Numbers.h"

namespace probe {

std::optional<WindowArguments> windowArguments(const std::vector<std::string>& args, std::size_t at,
                                               std::size_t channelsFrom) {
    WindowArguments w;
    // A missing argument ends up as nullopt just like a malformed one, so both give the same
    // message below.
    const std::optional<double> start =
        at < args.size() ? nevo::numbers::parseDouble(args[at]) : std::nullopt;
    const std::optional<double> duration =
        at + 1 < args.size() ? nevo::numbers::parseDouble(args[at + 1]) : std::nullopt;
    if (!start || !duration) {
        std::cerr << "START and DURATION must be numbers\n";
        return std::nullopt;
    }
    w.start = *start;
    w.duration = *duration;
    // With channelsFrom at or past the end the loop does not run and channels stays empty, which
    // is valid.
    for (std::size_t i = channelsFrom; i < args.size(); ++i) {
        const std::optional<std::int64_t> c = nevo::numbers::parseInteger(args[i]);
        if (!c) {
            std::cerr << "not a channel index: " << args[i] << "\n";
            return std::nullopt;
        }
        w.channels.push_back(*c);
    }
    return w;
}

std::vector<std::int64_t> channelsOrAll(const std::vector<std::int64_t>& channels,
                                        const nevo::EDFHeader& header) {
    if (!channels.empty()) return channels;
    std::vector<std::int64_t> all;
    for (const nevo::EDFChannel& c : header.signalChannels()) all.push_back(c.index);
    return all;
}

nevo::Recording probeRecording(const nevo::EDFHeader& header) {
    nevo::Recording recording;
    // The unchecked dereference relies on this literal being a well-formed UUID.
    recording.id = *nevo::Uuid::parse("00000000-0000-4000-8000-000000000001");
    recording.anonymizedRecordingId = "probe";
    recording.channels = header.channels;
    return recording;
}

}  // namespace probe
