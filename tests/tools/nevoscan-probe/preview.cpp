// nevoscan-probe preview FILE START DURATION DRIFT_JSON REFERENCE_JSON [CHANNEL_INDEX...]: the
// preview chain on a Raw window (every signal channel without indexes): stage 1 with the drift
// settings, then stage 2 with the reference settings on stage 1's output. DRIFT_JSON and
// REFERENCE_JSON are the settings records as stored (e.g. {"method":"Linear",
// "polynomialOrder":2,"movingMedianWindowSeconds":5,"appliedChannelLabels":[],"notchHz":50}).
// Prints {"input": [trace...], "stage1": {"after": [...], "warnings": [...]}, "stage2": {...}},
// each trace {"index", "label", "rate", "samples"} in µV. A refused load prints {"error": ...}.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "analysis/AnalysisSignalLoader.h"
#include "base/json/Json.h"
#include "preprocessing/PreviewChain.h"
#include "signal/EDFParser.h"

namespace {

int usage() {
    std::cerr
        << "usage: nevoscan-probe preview FILE START DURATION DRIFT_JSON REFERENCE_JSON [CHANNEL_INDEX...]\n";
    return probe::exitUsage;
}

nevo::json::Json tracesJson(const std::vector<nevo::SignalTrace>& traces) {
    nevo::json::Json out = nevo::json::Json::array();
    for (const auto& t : traces) {
        nevo::json::Json j = nevo::json::Json::object();
        j["index"] = t.channelIndex;
        j["label"] = t.label;
        j["rate"] = t.sampleRate;
        j["samples"] = t.samples;
        out.push_back(std::move(j));
    }
    return out;
}

nevo::json::Json stageJson(const nevo::PreprocessingPreviewResult& r) {
    nevo::json::Json j = nevo::json::Json::object();
    j["after"] = tracesJson(r.afterTraces);
    j["warnings"] = r.warnings;
    return j;
}

int runPreview(const std::vector<std::string>& args) {
    if (args.size() < 5) return usage();
    const auto window = probe::windowArguments(args, 1, 5);
    if (!window) return usage();
    try {
        nevo::DriftDetrendSettings drift;
        nevo::PreprocessingReferenceSettings reference;
        nevo::fromJson(nevo::json::parse(args[3]), drift);
        nevo::fromJson(nevo::json::parse(args[4]), reference);
        const nevo::EDFHeader header = nevo::EDFParser::parseHeader(args[0]);
        const auto loaded = nevo::AnalysisSignalLoader::loadWindow(
            probe::probeRecording(header), args[0], header, probe::channelsOrAll(window->channels, header),
            window->start, window->duration, std::nullopt, nevo::FilterSettings::defaults,
            nevo::AnalysisDataSourceSnapshot::raw(), nullptr);
        const auto stage1 = nevo::applyDetrendAndFilters(loaded.traces, drift);
        const auto stage2 = nevo::previewRereference(stage1.afterTraces, reference);
        nevo::json::Json out = nevo::json::Json::object();
        out["input"] = tracesJson(loaded.traces);
        out["stage1"] = stageJson(stage1);
        out["stage2"] = stageJson(stage2);
        std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
        return 0;
    } catch (const nevo::UserFacingError& e) {
        return probe::printImportError(e.what());
    } catch (const std::exception& e) {
        return probe::printImportError(e.what());
    }
}

const probe::Registration registration(
    "preview", runPreview, "preview FILE START DURATION DRIFT_JSON REFERENCE_JSON [CHANNEL_INDEX...]");

}  // namespace
