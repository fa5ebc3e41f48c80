/*
 * Converts the bad-channel scan records to JSON objects and back, one key per field. A summary
 * nests its channels and pairs, which have their own overloads here. Writer and reader spell each
 * key separately, so a renamed key must change in both or stored scans no longer read back. The
 * readers fill the caller's object in place: one that stops partway leaves the earlier fields
 * already overwritten.
 */
#include "model/preprocessing/BadChannelScan.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const BadChannelMeasurement& v) {
    out = ObjectWriter()
              .put("criterion", v.criterion)
              .put("value", v.value)
              .put("limit", v.limit)
              .put("partner", v.partner)
              .take();
}

void fromJson(const Json& in, BadChannelMeasurement& v) {
    ObjectReader o(in);
    o.required("criterion", v.criterion);
    o.required("value", v.value);
    o.required("limit", v.limit);
    // Not required, because measurements of the other criteria have no partner to store.
    o.optional("partner", v.partner);
}

void toJson(Json& out, const BadChannelScanSummary::ChannelValues& v) {
    out = ObjectWriter()
              .put("index", v.index)
              .put("label", v.label)
              .put("flatSeconds", v.flatSeconds)
              .put("deviationZ", v.deviationZ)
              .put("highFrequencyZ", v.highFrequencyZ)
              .put("uncorrelatedShare", v.uncorrelatedShare)
              .put("lineNoiseZ", v.lineNoiseZ)
              .put("clippedShare", v.clippedShare)
              .take();
}

void fromJson(const Json& in, BadChannelScanSummary::ChannelValues& v) {
    ObjectReader o(in);
    o.required("index", v.index);
    o.required("label", v.label);
    o.required("flatSeconds", v.flatSeconds);
    o.required("deviationZ", v.deviationZ);
    // This score and lineNoiseZ may be missing from a scan. Reading them as optional keeps "not
    // measured" apart from a measured score of 0.
    o.optional("highFrequencyZ", v.highFrequencyZ);
    o.required("uncorrelatedShare", v.uncorrelatedShare);
    o.optional("lineNoiseZ", v.lineNoiseZ);
    o.required("clippedShare", v.clippedShare);
}

void toJson(Json& out, const BadChannelScanSummary::Pair& v) {
    out = ObjectWriter().put("first", v.first).put("second", v.second).put("ratio", v.ratio).take();
}

void fromJson(const Json& in, BadChannelScanSummary::Pair& v) {
    ObjectReader o(in);
    o.required("first", v.first);
    o.required("second", v.second);
    o.required("ratio", v.ratio);
}

void toJson(Json& out, const BadChannelScanSummary& v) {
    out = ObjectWriter()
              .put("version", v.version)
              .put("sampleRate", v.sampleRate)
              .put("windowCount", v.windowCount)
              .put("rangeStart", v.rangeStart)
              .put("rangeDuration", v.rangeDuration)
              .put("channels", v.channels)
              .put("pairs", v.pairs)
              .put("notChecked", v.notChecked)
              .take();
}

void fromJson(const Json& in, BadChannelScanSummary& v) {
    ObjectReader o(in);
    // The version is taken as stored and not compared with kBadChannelScanSummaryVersion here, so
    // a caller that depends on the layout has to compare it.
    o.required("version", v.version);
    o.required("sampleRate", v.sampleRate);
    o.required("windowCount", v.windowCount);
    o.required("rangeStart", v.rangeStart);
    o.required("rangeDuration", v.rangeDuration);
    o.required("channels", v.channels);
    // Lists are required like the numbers: a scan without pairs is expected to hold an empty list,
    // not to lack the key.
    o.required("pairs", v.pairs);
    o.required("notChecked", v.notChecked);
}

}  // namespace nevo
