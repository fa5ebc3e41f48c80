// nevoscan-probe samples FILE START DURATION [CHANNEL_INDEX...]: the traces the sample reader
// gives for a window, converted to microvolts, as {"traces": [...]} with each trace's fields by
// name. A channel whose unit has no microvolt factor keeps its file unit (and says so in "unit").
// Without channel indexes every signal channel is read. A refused read prints {"error": ...}.
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "base/Numbers.h"
#include "base/json/Json.h"
#include "model/edf/EDFHeader.h"
#include "signal/EDFParser.h"
#include "model/trace/ScientificSignalError.h"
#include "signal/SignalDataReader.h"
#include "model/trace/VoltageUnits.h"

namespace {

int runSamples(const std::vector<std::string>& args) {
    if (args.size() < 3) {
        std::cerr << "usage: nevoscan-probe samples FILE START DURATION [CHANNEL_INDEX...]\n";
        return probe::exitUsage;
    }
    const auto window = probe::windowArguments(args, 1, 3);
    if (!window) return probe::exitUsage;
    std::vector<std::int64_t> channels = window->channels;
    try {
        const nevo::EDFHeader header = nevo::EDFParser::parseHeader(args[0]);
        channels = probe::channelsOrAll(channels, header);
        const nevo::SignalDataReader reader(args[0], header);
        nevo::json::Json traces = nevo::json::Json::array();
        for (const nevo::SignalTrace& trace : reader.read(channels, window->start, window->duration)) {
            try {
                traces.push_back(nevo::json::encode(nevo::normalizeTracesToMicrovolts({trace}).at(0)));
            } catch (const nevo::ScientificSignalError&) {
                traces.push_back(nevo::json::encode(trace));
            }
        }
        nevo::json::Json out = nevo::json::Json::object();
        out["traces"] = std::move(traces);
        std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
        return 0;
    } catch (const nevo::UserFacingError& e) {
        return probe::printImportError(e.what());
    }
}

const probe::Registration samples("samples", runSamples, "samples FILE START DURATION [CHANNEL_INDEX...]");

}  // namespace
