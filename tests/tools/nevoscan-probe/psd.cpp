// nevoscan-probe psd FILE START DURATION STRATEGY [CHANNEL_INDEX...]: the Welch power spectrum of
// a Raw window as the Power Spectral Analysis page computes it, {"channelResults": [...],
// "warnings": [...], "streamed": true|false} (and "chunkCount" when streamed). STRATEGY is the
// segment strategy's raw text ("Balanced averaging" or "Maximum frequency resolution
// (infraslow)"); the overlap is 50 %. The window goes through the analysis loader and the module's
// runner, or, when it is too large to load whole, through the streamed estimate within the 192 MiB
// budget. The warnings are the loader's, then the analysis's ("label: warning" for a channel).
// Without channel indexes every signal channel is requested. A refused load prints {"error": ...}.
#include <cstdint>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Command.h"
#include "analysis/PowerSpectrumStreaming.h"
#include "base/Numbers.h"
#include "base/json/Json.h"
#include "signal/EDFParser.h"

namespace {

int usage() {
    std::cerr << "usage: nevoscan-probe psd FILE START DURATION STRATEGY [CHANNEL_INDEX...]\n";
    return probe::exitUsage;
}

int runPsd(const std::vector<std::string>& given) {
    if (given.size() < 4) return usage();
    nevo::PowerSpectrumSegmentStrategy strategy{};
    if (!nevo::fromRaw(given[3], strategy)) {
        std::cerr << "STRATEGY must be a segment strategy\n";
        return probe::exitUsage;
    }
    // The window arguments without the strategy between them and the channels.
    std::vector<std::string> args = given;
    args.erase(args.begin() + 3);
    const auto window = probe::windowArguments(args, 1, 3);
    if (!window) return usage();
    try {
        const nevo::EDFHeader header = nevo::EDFParser::parseHeader(args[0]);
        const std::vector<std::int64_t> channels = probe::channelsOrAll(window->channels, header);
        const nevo::PowerSpectrumStreaming::WindowResult result = nevo::PowerSpectrumStreaming::computeWindow(
            probe::probeRecording(header), args[0], header, channels,
            std::set<std::int64_t>(channels.begin(), channels.end()), window->start, window->duration,
            std::nullopt, nevo::FilterSettings::defaults, nevo::PowerSpectrumAlgorithm::welch,
            nevo::PowerSpectrumOverlapOption::fifty, strategy, nevo::AnalysisDataSourceSnapshot::raw(),
            nullptr);
        nevo::json::Json warnings = nevo::json::Json::array();
        for (const std::string& w : result.loaderWarnings) warnings.push_back(w);
        for (const std::string& w : result.analysis.warnings) warnings.push_back(w);
        nevo::json::Json out = nevo::json::Json::object();
        out["channelResults"] = nevo::json::encode(result.analysis.channelResults);
        out["warnings"] = std::move(warnings);
        out["streamed"] = result.streamed;
        if (result.streamed) out["chunkCount"] = result.chunkCount;
        std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
        return 0;
    } catch (const nevo::UserFacingError& e) {
        return probe::printImportError(e.what());
    }
}

const probe::Registration psd("psd", runPsd, "psd FILE START DURATION STRATEGY [CHANNEL_INDEX...]");

}  // namespace
