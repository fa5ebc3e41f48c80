// nevoscan-probe psd FILE START DURATION STRATEGY [CHANNEL_INDEX...]: the Welch power spectrum of
// each channel of a window as the module stores it, {"channelResults": [...], "warnings": [...]}.
// STRATEGY is the segment strategy's raw text ("Balanced averaging" or "Maximum frequency
// resolution (infraslow)"); the overlap is 50 %. Samples are those of `samples` (microvolts); a
// channel without a microvolt factor or without a spectrum adds "label: warning" instead of a
// result. Without channel indexes every signal channel is read.
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "spectral/ChannelPowerSpectrum.h"
#include "base/Numbers.h"
#include "base/json/Json.h"
#include "model/edf/EDFHeader.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"
#include "signal/EDFParser.h"
#include "signal/SignalDataReader.h"

namespace {

int runPsd(const std::vector<std::string>& args) {
    if (args.size() < 4) {
        std::cerr << "usage: nevoscan-probe psd FILE START DURATION STRATEGY [CHANNEL_INDEX...]\n";
        return probe::exitUsage;
    }
    const std::optional<double> start = nevo::numbers::parseDouble(args[1]);
    const std::optional<double> duration = nevo::numbers::parseDouble(args[2]);
    nevo::PowerSpectrumSegmentStrategy strategy{};
    if (!start || !duration || !nevo::fromRaw(args[3], strategy)) {
        std::cerr << "START and DURATION must be numbers and STRATEGY a segment strategy\n";
        return probe::exitUsage;
    }
    std::vector<std::int64_t> channels;
    for (std::size_t i = 4; i < args.size(); ++i) {
        const std::optional<std::int64_t> c = nevo::numbers::parseInteger(args[i]);
        if (!c) {
            std::cerr << "not a channel index: " << args[i] << "\n";
            return probe::exitUsage;
        }
        channels.push_back(*c);
    }
    try {
        const nevo::EDFHeader header = nevo::EDFParser::parseHeader(args[0]);
        if (args.size() == 4)
            for (const nevo::EDFChannel& c : header.signalChannels()) channels.push_back(c.index);
        const nevo::SignalDataReader reader(args[0], header);
        nevo::json::Json results = nevo::json::Json::array();
        nevo::json::Json warnings = nevo::json::Json::array();
        for (const nevo::SignalTrace& raw : reader.read(channels, *start, *duration)) {
            nevo::SignalTrace trace;
            try {
                trace = nevo::normalizeTracesToMicrovolts({raw}).at(0);
            } catch (const nevo::ScientificSignalError& e) {
                warnings.push_back(raw.label + ": " + e.what());
                continue;
            }
            const nevo::ChannelPowerSpectrumOutcome out =
                nevo::computeChannelPowerSpectrum(trace, nevo::PowerSpectrumAlgorithm::welch,
                                                  nevo::PowerSpectrumOverlapOption::fifty, strategy);
            if (out.result) {
                results.push_back(nevo::json::encode(*out.result));
            } else {
                for (const std::string& w : out.warnings) warnings.push_back(trace.label + ": " + w);
            }
        }
        nevo::json::Json out = nevo::json::Json::object();
        out["channelResults"] = std::move(results);
        out["warnings"] = std::move(warnings);
        std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
        return 0;
    } catch (const nevo::UserFacingError& e) {
        return probe::printImportError(e.what());
    }
}

const probe::Registration psd("psd", runPsd, "psd FILE START DURATION STRATEGY [CHANNEL_INDEX...]");

}  // namespace
