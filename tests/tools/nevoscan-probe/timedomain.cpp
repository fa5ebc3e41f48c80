// nevoscan-probe timedomain [--stream BUDGET_BYTES] FILE START DURATION [CHANNEL_INDEX...]: the
// Time-Domain Signal Metrics result record of a Raw window as JSON, {"analysis": record,
// "loaderWarnings": [...]} (and "chunkCount" when streamed). Without channel indexes every signal
// channel is requested. With --stream the window is read in chunks that fit the budget. A refused
// load prints {"error": ...}; a window that can't be streamed prints {"error": "not streamable"}.
#include <cstdint>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Command.h"
#include "analysis/AnalysisSignalLoader.h"
#include "analysis/AnalysisStreamingDrivers.h"
#include "analysis/TimeDomainMetrics.h"
#include "base/Numbers.h"
#include "base/json/Json.h"
#include "signal/EDFParser.h"

namespace {

int usage() {
    std::cerr << "usage: nevoscan-probe timedomain [--stream BUDGET_BYTES] FILE START DURATION "
                 "[CHANNEL_INDEX...]\n";
    return probe::exitUsage;
}

nevo::json::Json strings(const std::vector<std::string>& texts) {
    nevo::json::Json out = nevo::json::Json::array();
    for (const auto& t : texts) out.push_back(t);
    return out;
}

int runTimeDomain(const std::vector<std::string>& given) {
    std::vector<std::string> args = given;
    std::optional<std::int64_t> budget;
    if (!args.empty() && args[0] == "--stream") {
        if (args.size() < 2 || !(budget = nevo::numbers::parseInteger(args[1]))) return usage();
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() < 3) return usage();
    const auto window = probe::windowArguments(args, 1, 3);
    if (!window) return usage();
    try {
        const nevo::EDFHeader header = nevo::EDFParser::parseHeader(args[0]);
        const std::vector<std::int64_t> channels = probe::channelsOrAll(window->channels, header);
        const nevo::Recording recording = probe::probeRecording(header);
        nevo::json::Json out = nevo::json::Json::object();
        if (budget) {
            const auto result = nevo::AnalysisStreaming::streamTimeDomain(
                header, channels, window->start, window->duration, std::nullopt, *budget, recording, args[0],
                std::set<std::int64_t>(channels.begin(), channels.end()), nevo::FilterSettings::defaults);
            if (!result) return probe::printImportError("not streamable");
            out["analysis"] = nevo::json::encode(result->analysis);
            out["loaderWarnings"] = strings(result->warnings);
            out["chunkCount"] = result->chunkCount;
        } else {
            const auto loaded = nevo::AnalysisSignalLoader::loadWindow(
                recording, args[0], header, channels, window->start, window->duration, std::nullopt,
                nevo::FilterSettings::defaults, nevo::AnalysisDataSourceSnapshot::raw(), nullptr);
            out["analysis"] = nevo::json::encode(nevo::TimeDomainMetrics::compute(
                recording, loaded.traces, std::nullopt, loaded.effectiveFilterSettings, loaded.dataSource,
                window->start, window->duration));
            out["loaderWarnings"] = strings(loaded.warnings);
        }
        std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
        return 0;
    } catch (const nevo::UserFacingError& e) {
        return probe::printImportError(e.what());
    }
}

const probe::Registration timeDomain(
    "timedomain", runTimeDomain, "timedomain [--stream BUDGET_BYTES] FILE START DURATION [CHANNEL_INDEX...]");

}  // namespace
