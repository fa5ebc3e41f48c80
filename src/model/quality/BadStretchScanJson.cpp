/*
 * Checks the shape of a stored bad-stretch scan and converts the scan, its windows and the merged
 * stretches to and from JSON. Reading and writing a type share one key table. Decoding accepts a
 * count list of any length, so the shape check is a separate step that has to follow it; the
 * reader of the recording's ICA review does this and sets aside a scan that fails.
 */
#include "model/quality/BadStretchScan.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

// One window of the wrong size rejects the whole summary. With no windows the loop doesn't run and
// the result is true, which is right for a scan that found nothing over the lowest limit.
bool BadStretchScanSummary::hasValidShape() const {
    for (const auto& w : windows) {
        // One count for each of the limits 6, 5 and 4, in that order. A stored window with only
        // two counts fails here, before code that picks a count by sensitivity could index past
        // the end.
        if (w.over.size() != 3) return false;
    }
    return true;
}

namespace {
// All four keys are required, but the table says nothing about how many entries "over" holds;
// hasValidShape() covers that.
constexpr auto kBadStretchScanSummaryWindowFields =
    json::fields(json::required("start", &BadStretchScanSummary::Window::start),
                 json::required("duration", &BadStretchScanSummary::Window::duration),
                 json::required("over", &BadStretchScanSummary::Window::over),
                 json::required("largestZ", &BadStretchScanSummary::Window::largestZ));
}  // namespace

void toJson(Json& out, const BadStretchScanSummary::Window& v) {
    out = json::writeFields(v, kBadStretchScanSummaryWindowFields);
}

void fromJson(const Json& in, BadStretchScanSummary::Window& v) {
    json::readFields(in, v, kBadStretchScanSummaryWindowFields);
}

namespace {
constexpr auto kBadStretchScanSummaryFields =
    json::fields(json::required("version", &BadStretchScanSummary::version),
                 json::required("sampleRate", &BadStretchScanSummary::sampleRate),
                 json::required("channelIndexes", &BadStretchScanSummary::channelIndexes),
                 json::required("leftOut", &BadStretchScanSummary::leftOut),
                 json::required("windowCount", &BadStretchScanSummary::windowCount),
                 json::required("rangeStart", &BadStretchScanSummary::rangeStart),
                 json::required("rangeDuration", &BadStretchScanSummary::rangeDuration),
                 json::required("windows", &BadStretchScanSummary::windows));
}  // namespace

void toJson(Json& out, const BadStretchScanSummary& v) {
    out = json::writeFields(v, kBadStretchScanSummaryFields);
}

void fromJson(const Json& in, BadStretchScanSummary& v) {
    json::readFields(in, v, kBadStretchScanSummaryFields);
}

namespace {
// Unlike the scan summary, a merged stretch has no version key of its own.
constexpr auto kBadStretchFields = json::fields(json::required("start", &BadStretch::start),
                                                json::required("duration", &BadStretch::duration),
                                                json::required("channelShare", &BadStretch::channelShare),
                                                json::required("largestZ", &BadStretch::largestZ));
}  // namespace

void toJson(Json& out, const BadStretch& v) {
    out = json::writeFields(v, kBadStretchFields);
}

void fromJson(const Json& in, BadStretch& v) {
    json::readFields(in, v, kBadStretchFields);
}

}  // namespace nevo
