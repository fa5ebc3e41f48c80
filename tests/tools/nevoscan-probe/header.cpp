// nevoscan-probe header FILE: the parsed EDF/BDF header as JSON (the header's fields by name,
// without the per-record onsets; the channels as objects by field name).
// nevoscan-probe timeline FILE: the gaps, junctions and texts of a discontinuous file's timeline.
#include <iostream>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "model/edf/EDFHeader.h"
#include "signal/EDFParser.h"
#include "model/edf/RecordingTimeline.h"

namespace {

using nlohmann::json;

// Turns a parsed EDF/BDF header into JSON for two commands. Both parse the file first and, on an
// ImportError, print an error object instead of a result. The header command builds its output
// from headerJson, which nests the channel and segment objects; the timeline command passes the
// header's segments to the gap, junction and text functions. Both use segmentsJson, so a segment
// has the same shape in either output.
json channelJson(const nevo::EDFChannel& c) {
    json j = {{"id", c.id.text()},
              {"index", c.index},
              {"label", c.label},
              {"physicalDimension", c.physicalDimension},
              {"physicalMin", c.physicalMin},
              {"physicalMax", c.physicalMax},
              {"digitalMin", c.digitalMin},
              {"digitalMax", c.digitalMax},
              {"samplesPerDataRecord", c.samplesPerDataRecord},
              {"sampleRate", c.sampleRate},
              {"isAnnotationChannel", c.isAnnotationChannel}};
    // These three fields are optional and get a key only when they hold a value. A missing key
    // therefore means the header has none, which a reader can tell from an empty text, 0 or false.
    if (c.prefiltering) j["prefiltering"] = *c.prefiltering;
    if (c.bytesPerSample) j["bytesPerSample"] = *c.bytesPerSample;
    if (c.isTriggerStatusChannel) j["isTriggerStatusChannel"] = *c.isTriggerStatusChannel;
    return j;
}

json segmentsJson(const std::vector<nevo::RecordedSegment>& segments) {
    // Starting from json::array() makes an empty list print as [], where a default json value
    // would print null.
    json out = json::array();
    for (const auto& s : segments)
        out.push_back({{"firstRecord", s.firstRecord},
                       {"recordCount", s.recordCount},
                       {"startSeconds", s.startSeconds},
                       {"durationSeconds", s.durationSeconds}});
    return out;
}

json headerJson(const nevo::EDFHeader& h) {
    json channels = json::array();
    for (const auto& c : h.channels) channels.push_back(channelJson(c));
    // nlohmann::json keeps object keys sorted, so the printed order is alphabetical and does not
    // depend on the order of the entries here.
    json j = {{"version", h.version},
              {"patientIdentification", h.patientIdentification},
              {"recordingIdentification", h.recordingIdentification},
              {"startDate", h.startDate},
              {"startTime", h.startTime},
              {"headerBytes", h.headerBytes},
              {"reserved", h.reserved},
              {"numberOfDataRecords", h.numberOfDataRecords},
              {"durationOfDataRecord", h.durationOfDataRecord},
              {"numberOfSignals", h.numberOfSignals},
              {"channels", channels},
              {"channelRecordOffsets", h.channelRecordOffsets},
              {"bytesPerDataRecord", h.bytesPerDataRecord},
              {"firstRecordOnsetSeconds", h.firstRecordOnsetSeconds},
              {"bytesPerSample", h.bytesPerSample}};
    // Left out when the header has no segment list, unlike the timeline command, which then prints
    // an empty one.
    if (h.discontinuousSegments) j["discontinuousSegments"] = segmentsJson(*h.discontinuousSegments);
    if (h.skippedRecords) j["skippedRecords"] = *h.skippedRecords;
    return j;
}

int runHeader(const std::vector<std::string>& args) {
    if (args.size() != 1) return probe::exitUsage;
    try {
        // The header is parsed and the whole text built before the result is written, so a refused
        // file leaves only the error object on standard output. A text that is not valid UTF-8
        // makes dump throw a different exception, which passes this catch and ends in main with
        // exit code 1.
        std::cout << headerJson(nevo::EDFParser::parseHeader(args[0])).dump(2) << "\n";
    } catch (const nevo::ImportError& e) {
        return probe::printImportError(e.what());
    }
    return 0;
}

int runTimeline(const std::vector<std::string>& args) {
    if (args.size() != 1) return probe::exitUsage;
    // Declared before the try block so that it covers the parsing alone; whatever the timeline
    // functions below throw goes to main.
    nevo::EDFHeader h;
    try {
        h = nevo::EDFParser::parseHeader(args[0]);
    } catch (const nevo::ImportError& e) {
        return probe::printImportError(e.what());
    }
    // A header without a segment list is treated as one with zero segments, so it takes the same
    // path and needs no special case.
    const auto segments = h.discontinuousSegments.value_or(std::vector<nevo::RecordedSegment>{});
    const auto gaps = nevo::recordingGaps(segments);
    const auto junctions = nevo::recordingJunctions(segments);
    // The timeline needs just the number of skipped records, while the header command prints the
    // list itself. With records 4 and 9 skipped this is 2; without a list it is 0.
    const std::int64_t skipped = h.skippedRecords ? static_cast<std::int64_t>(h.skippedRecords->size()) : 0;
    json out = {{"segments", segmentsJson(segments)},
                {"gaps", json::array()},
                {"junctions", json::array()},
                {"segmentListText", nevo::segmentListText(segments, 4)},
                {"skippedRecordsNotice", nevo::skippedRecordsNotice(skipped, junctions)},
                {"overlappingRecordsLabel", nevo::overlappingRecordsLabel(skipped)}};
    // The arrays were created empty above, so both keys are present even when these loops add
    // nothing. Each gap carries its duration twice, as a number and as the text made from that
    // same number.
    for (const auto& g : gaps)
        out["gaps"].push_back({{"startSeconds", g.startSeconds},
                               {"durationSeconds", g.durationSeconds},
                               {"text", nevo::formatGapDuration(g.durationSeconds)}});
    for (const auto& jn : junctions)
        out["junctions"].push_back({{"timeSeconds", jn.timeSeconds}, {"skippedRecords", jn.skippedRecords}});
    // Unlike gaps and junctions, this key is absent when there is no summary.
    if (const auto summary = nevo::gapSummary(gaps)) out["gapSummary"] = *summary;
    return (std::cout << out.dump(2) << "\n", 0);
}

const probe::Registration header("header", runHeader, "header FILE");
const probe::Registration timeline("timeline", runTimeline, "timeline FILE");

}  // namespace
