// nevoscan-probe overview FILE [LOW HIGH]: the Recording Overview of the whole recording, streamed
// from the file as the page computes it (192 MiB budget), printed as its stored JSON record. The
// channels are the file's voltage channels with a valid calibration (not the Status channel) at
// the sample rate of the first of them; the band is 0.5 to 30 Hz unless given. A refusal prints
// {"error": ...}.
//
// nevoscan-probe overview ROOT (a folder): the Workspace overview of that application root
// (workspace_overview.cpp).
//
// nevoscan-probe strip FILE: the activity strip of every signal channel over the recording's
// segments, {"columns", "rows", "durationSeconds", "levels"} with null for a cell without level.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "analysis/overview/RecordingActivityStrip.h"
#include "analysis/overview/RecordingOverviewComputation.h"
#include "base/Numbers.h"
#include "base/json/Json.h"
#include "model/edf/EDFHeader.h"
#include "model/trace/VoltageUnits.h"
#include "signal/EDFParser.h"
#include "signal/WaveformWindowCache.h"

namespace {

nevo::Recording recordingOf(const nevo::EDFHeader& header) {
    nevo::Recording r;
    r.id = nevo::Uuid::random();
    r.anonymizedRecordingId = "probe";
    r.channels = header.channels;
    r.durationSeconds = nevo::recordingEndSeconds(header);
    if (header.discontinuousSegments && !header.discontinuousSegments->empty())
        r.recordedSegments = header.discontinuousSegments;
    return r;
}

int runOverview(const std::vector<std::string>& args) {
    // A folder is an application root: the Workspace overview's counts and recent lines.
    if (args.size() == 1 && std::filesystem::is_directory(args[0])) return probe::runWorkspaceOverview(args);
    if (args.size() != 1 && args.size() != 3) {
        std::cerr << "usage: nevoscan-probe overview FILE [LOW HIGH]\n";
        return probe::exitUsage;
    }
    double low = 0.5;
    double high = 30;
    if (args.size() == 3) {
        const auto l = nevo::numbers::parseDouble(args[1]);
        const auto h = nevo::numbers::parseDouble(args[2]);
        if (!l || !h) {
            std::cerr << "LOW and HIGH must be numbers\n";
            return probe::exitUsage;
        }
        low = *l;
        high = *h;
    }
    try {
        const nevo::EDFHeader header = nevo::EDFParser::parseHeader(args[0]);
        const nevo::Recording recording = recordingOf(header);
        nevo::RecordingOverviewComputation::StreamedRequest request;
        std::optional<double> rate;
        for (const auto& c : header.channels) {
            if (c.isAnnotationChannel || !c.hasValidCalibration() ||
                c.isTriggerStatusChannel.value_or(false) || !nevo::microvoltScale(c.physicalDimension) ||
                c.samplesPerDataRecord < 1)
                continue;
            if (!rate) rate = c.sampleRate;
            if (c.sampleRate == *rate) request.readChannelIndexes.push_back(c.index);
        }
        request.analysedChannelIndexes = {request.readChannelIndexes.begin(),
                                          request.readChannelIndexes.end()};
        request.filterSettings = nevo::FilterSettings::defaults;
        request.startTime = 0;
        request.duration = recording.durationSeconds;
        request.lowFrequencyHz = low;
        request.highFrequencyHz = high;
        const auto result =
            nevo::RecordingOverviewComputation::computeStreamed(header, recording, args[0], request);
        std::cout << nevo::json::serialize(nevo::json::encode(result.analysis), nevo::json::Style::compact)
                  << "\n";
        return 0;
    } catch (const nevo::UserFacingError& e) {
        return probe::printImportError(e.what());
    }
}

int runStrip(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "usage: nevoscan-probe strip FILE\n";
        return probe::exitUsage;
    }
    try {
        const nevo::EDFHeader header = nevo::EDFParser::parseHeader(args[0]);
        const nevo::Recording recording = recordingOf(header);
        std::vector<std::int64_t> channels;
        for (const auto& c : header.signalChannels()) channels.push_back(c.index);
        std::vector<nevo::RecordedSegment> segments =
            recording.recordedSegments.value_or(std::vector<nevo::RecordedSegment>{});
        if (segments.empty())
            segments.push_back({0, header.numberOfDataRecords, 0, recording.durationSeconds});
        const nevo::RecordingActivityStrip strip = nevo::RecordingActivityStrip::compute(
            args[0], header, channels, segments, recording.durationSeconds);
        nevo::json::Json levels = nevo::json::Json::array();
        for (const float v : strip.levels) {
            if (std::isfinite(v))
                levels.push_back(static_cast<double>(v));
            else
                levels.push_back(nullptr);
        }
        nevo::json::Json out = nevo::json::Json::object();
        out["columns"] = strip.columns;
        out["rows"] = strip.rows;
        out["durationSeconds"] = strip.durationSeconds;
        out["levels"] = std::move(levels);
        std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
        return 0;
    } catch (const nevo::UserFacingError& e) {
        return probe::printImportError(e.what());
    }
}

const probe::Registration overview("overview", runOverview, "overview FILE [LOW HIGH] | overview ROOT");
const probe::Registration strip("strip", runStrip, "strip FILE");

}  // namespace
