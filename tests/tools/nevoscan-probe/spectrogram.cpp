// nevoscan-probe spectrogram FILE START DURATION [CHANNEL_INDEX...]: the spectrogram of a window
// as the module stores it, {"channelResults": [...], "warnings": [...], "parameters": {...}},
// with the page's settings (50 % overlap, at most 400 time bins and 8 channels, up to 80 Hz).
// Samples are those of `samples` (microvolts); a channel without a microvolt factor is left out
// with "label: reason" among the warnings. Without channel indexes every signal channel is read.
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "analysis/Spectrogram.h"
#include "base/Numbers.h"
#include "base/json/Json.h"
#include "model/edf/EDFHeader.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"
#include "signal/EDFParser.h"
#include "signal/SignalDataReader.h"

namespace {

int runSpectrogram(const std::vector<std::string>& args) {
    if (args.size() < 3) {
        std::cerr << "usage: nevoscan-probe spectrogram FILE START DURATION [CHANNEL_INDEX...]\n";
        return probe::exitUsage;
    }
    const auto window = probe::windowArguments(args, 1, 3);
    if (!window) return probe::exitUsage;
    std::vector<std::int64_t> channels = window->channels;
    try {
        const nevo::EDFHeader header = nevo::EDFParser::parseHeader(args[0]);
        channels = probe::channelsOrAll(channels, header);
        const nevo::SignalDataReader reader(args[0], header);
        std::vector<nevo::SignalTrace> traces;
        nevo::json::Json skipped = nevo::json::Json::array();
        for (const nevo::SignalTrace& raw : reader.read(channels, window->start, window->duration)) {
            try {
                traces.push_back(nevo::normalizeTracesToMicrovolts({raw}).at(0));
            } catch (const nevo::ScientificSignalError& e) {
                skipped.push_back(raw.label + ": " + e.what());
            }
        }
        nevo::SpectrogramRequest request;
        request.startTime = window->start;
        request.duration = window->duration;
        const nevo::SpectrogramAnalysis analysis = nevo::computeSpectrogram(
            nevo::Recording{}, traces, std::nullopt, nevo::FilterSettings{}, request);
        nevo::json::Json out = nevo::json::Json::object();
        out["channelResults"] = nevo::json::encode(analysis.channelResults);
        nevo::json::Json warnings = std::move(skipped);
        for (const std::string& w : analysis.warnings) warnings.push_back(w);
        out["warnings"] = std::move(warnings);
        out["parameters"] = nevo::json::encode(analysis.parameters);
        std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
        return 0;
    } catch (const nevo::UserFacingError& e) {
        return probe::printImportError(e.what());
    }
}

const probe::Registration spectrogram("spectrogram", runSpectrogram,
                                      "spectrogram FILE START DURATION [CHANNEL_INDEX...]");

}  // namespace
