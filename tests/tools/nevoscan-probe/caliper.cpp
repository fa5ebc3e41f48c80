// nevoscan-probe caliper FILE CHANNEL_INDEX START DURATION A B: what the viewer's caliper reads off
// one channel in the window [START, START + DURATION) with its lines at the fractions A and B of
// the window, the samples converted to microvolts as the viewer draws them without a display
// filter. Prints the measurement's fields by name, with the readout's interval and frequency
// texts, or {"measurement": null} when the caliper has nothing to read.
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "base/Numbers.h"
#include "base/json/Json.h"
#include "model/edf/EDFHeader.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"
#include "signal/EDFParser.h"
#include "signal/SignalDataReader.h"
#include "viewer/MeasurementHelpers.h"

namespace {

int usage() {
    std::cerr << "usage: nevoscan-probe caliper FILE CHANNEL_INDEX START DURATION A B\n";
    return probe::exitUsage;
}

int runCaliper(const std::vector<std::string>& args) {
    if (args.size() != 6) return usage();
    const std::optional<std::int64_t> channel = nevo::numbers::parseInteger(args[1]);
    const std::optional<double> start = nevo::numbers::parseDouble(args[2]);
    const std::optional<double> duration = nevo::numbers::parseDouble(args[3]);
    const std::optional<double> a = nevo::numbers::parseDouble(args[4]);
    const std::optional<double> b = nevo::numbers::parseDouble(args[5]);
    if (!channel || !start || !duration || !a || !b) return usage();
    try {
        const nevo::EDFHeader header = nevo::EDFParser::parseHeader(args[0]);
        const nevo::SignalDataReader reader(args[0], header);
        std::vector<nevo::SignalTrace> traces = reader.read({*channel}, *start, *duration);
        if (traces.empty()) return probe::printImportError("no trace for that channel");
        try {
            traces = nevo::normalizeTracesToMicrovolts(traces);
        } catch (const nevo::ScientificSignalError&) {
            // a unit without a microvolt factor keeps its own values
        }
        const auto m = nevo::measureCaliper(traces.front(), *start, *duration, *a, *b);
        nevo::json::Json out = nevo::json::Json::object();
        if (!m) {
            out["measurement"] = nullptr;
        } else {
            nevo::json::Json j = nevo::json::Json::object();
            j["startSampleTime"] = m->startSampleTime;
            j["endSampleTime"] = m->endSampleTime;
            j["intervalSeconds"] = m->intervalSeconds;
            if (m->frequencyHz) j["frequencyHz"] = *m->frequencyHz;
            j["startValue"] = m->startValue;
            j["endValue"] = m->endValue;
            j["difference"] = m->difference;
            j["peakToPeak"] = m->peakToPeak;
            j["unit"] = m->unit;
            j["isCalibratedVoltage"] = m->isCalibratedVoltage;
            j["intervalLabel"] = m->intervalLabel();
            j["frequencyLabel"] = m->frequencyLabel();
            j["sampleRate"] = traces.front().sampleRate;
            out["measurement"] = std::move(j);
        }
        std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
        return 0;
    } catch (const nevo::UserFacingError& e) {
        return probe::printImportError(e.what());
    }
}

const probe::Registration caliper("caliper", runCaliper, "caliper FILE CHANNEL_INDEX START DURATION A B");

}  // namespace
