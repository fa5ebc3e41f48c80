// nevoscan-probe interpolate FILE POSITIONS.json BAD...: the first 10 s (at most) of every signal
// channel as read, with the bad channels (indexes) rebuilt by spherical splines from the good
// ones. POSITIONS.json is {"LABEL": [x, y, z], ...}: the recording's electrode layout. Output:
// {"channels": [{"index", "label", "samples"}] for the rebuilt channels, "notes": [...]}.
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Command.h"
#include "base/Numbers.h"
#include "base/json/Json.h"
#include "preprocessing/ChannelRebuild.h"
#include "signal/EDFParser.h"
#include "signal/SignalDataReader.h"

namespace {

using nevo::json::Json;

// Rebuilds the given bad channels of a recording's opening span and prints them as JSON. The
// arguments become a set of channel indexes and the positions file an electrode layout; then the
// signal channels are read and passed with both to interpolateBadChannels. Its result is filtered
// down to the bad channels before printing.
int runInterpolate(const std::vector<std::string>& args) {
    if (args.size() < 3) {
        std::cerr << "usage: nevoscan-probe interpolate FILE POSITIONS.json BAD...\n";
        return probe::exitUsage;
    }
    // A set drops repeats and sorts, so the arguments 7 3 7 give {3, 7}.
    std::set<std::int64_t> bad;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const auto c = nevo::numbers::parseInteger(args[i]);
        if (!c) {
            std::cerr << "not a channel index: " << args[i] << "\n";
            return probe::exitUsage;
        }
        bad.insert(*c);
    }
    try {
        std::ifstream in(args[1], std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const Json positions = nevo::json::parse(bytes);
        nevo::RecordingElectrodeLayout layout;
        for (const auto& [label, p] : positions.items()) {
            nevo::RecordingElectrodeLayout::Position position;
            position.label = label;
            // Each label needs three numbers in the order x, y, z.
            position.x = p.at(0).get<double>();
            position.y = p.at(1).get<double>();
            position.z = p.at(2).get<double>();
            layout.positions.push_back(position);
        }
        const nevo::EDFHeader header = nevo::EDFParser::parseHeader(args[0]);
        std::vector<std::int64_t> channels;
        // The bad channels are read along with the good ones; the set, not this list, tells them
        // apart.
        for (const nevo::EDFChannel& c : header.signalChannels()) channels.push_back(c.index);
        const nevo::SignalDataReader reader(args[0], header);
        const auto traces = reader.read(channels, 0, 10);
        // Holds the same indexes as the set, in ascending order, so the call asks for every bad
        // channel to be rebuilt.
        const std::vector<std::int64_t> rebuild(bad.begin(), bad.end());
        const auto result = nevo::interpolateBadChannels(traces, bad, rebuild, &layout);
        Json rebuilt = Json::array();
        for (const auto& t : result.traces) {
            // The good channels are dropped here. A given index that matches no returned trace
            // gets no entry, so the output can hold fewer channels than were asked for.
            if (!bad.count(t.channelIndex)) continue;
            Json entry = Json::object();
            entry["index"] = t.channelIndex;
            entry["label"] = t.label;
            entry["samples"] = t.samples;
            rebuilt.push_back(std::move(entry));
        }
        Json out = Json::object();
        out["channels"] = std::move(rebuilt);
        out["notes"] = result.notes;
        std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
        return 0;
    } catch (const nevo::UserFacingError& e) {
        return probe::printImportError(e.what());
    }
}

const probe::Registration interpolate("interpolate", runInterpolate,
                                      "interpolate FILE POSITIONS.json BAD...");

}  // namespace
