/*
 * Turns bad-channel scan results into JSON and back. Each type has one constexpr table that pairs
 * a JSON key with a member pointer, and writing and reading both walk that same table, so the two
 * directions can't drift apart on a key. The only state is these constant tables, and reading
 * fills the object passed in. Changing the stored format therefore means changing a table, not the
 * functions below it.
 */
#include "model/quality/BadChannelScan.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
// The strings are the stored format and the member pointers are only the C++ side. A member can be
// renamed freely, but a changed key string no longer matches documents already written. "partner"
// is the one key here that may be missing.
constexpr auto kBadChannelMeasurementFields =
    json::fields(json::required("criterion", &BadChannelMeasurement::criterion),
                 json::required("value", &BadChannelMeasurement::value),
                 json::required("limit", &BadChannelMeasurement::limit),
                 json::optional("partner", &BadChannelMeasurement::partner));
}  // namespace

void toJson(Json& out, const BadChannelMeasurement& v) {
    out = json::writeFields(v, kBadChannelMeasurementFields);
}

void fromJson(const Json& in, BadChannelMeasurement& v) {
    json::readFields(in, v, kBadChannelMeasurementFields);
}

namespace {
// Two of the z-scores, "highFrequencyZ" and "lineNoiseZ", are optional keys. The other six must be
// present in an entry, including "deviationZ".
constexpr auto kBadChannelScanSummaryChannelValuesFields = json::fields(
    json::required("index", &BadChannelScanSummary::ChannelValues::index),
    json::required("label", &BadChannelScanSummary::ChannelValues::label),
    json::required("flatSeconds", &BadChannelScanSummary::ChannelValues::flatSeconds),
    json::required("deviationZ", &BadChannelScanSummary::ChannelValues::deviationZ),
    json::optional("highFrequencyZ", &BadChannelScanSummary::ChannelValues::highFrequencyZ),
    json::required("uncorrelatedShare", &BadChannelScanSummary::ChannelValues::uncorrelatedShare),
    json::optional("lineNoiseZ", &BadChannelScanSummary::ChannelValues::lineNoiseZ),
    json::required("clippedShare", &BadChannelScanSummary::ChannelValues::clippedShare));
}  // namespace

void toJson(Json& out, const BadChannelScanSummary::ChannelValues& v) {
    out = json::writeFields(v, kBadChannelScanSummaryChannelValuesFields);
}

void fromJson(const Json& in, BadChannelScanSummary::ChannelValues& v) {
    json::readFields(in, v, kBadChannelScanSummaryChannelValuesFields);
}

namespace {
constexpr auto kBadChannelScanSummaryPairFields =
    json::fields(json::required("first", &BadChannelScanSummary::Pair::first),
                 json::required("second", &BadChannelScanSummary::Pair::second),
                 json::required("ratio", &BadChannelScanSummary::Pair::ratio));
}  // namespace

void toJson(Json& out, const BadChannelScanSummary::Pair& v) {
    out = json::writeFields(v, kBadChannelScanSummaryPairFields);
}

void fromJson(const Json& in, BadChannelScanSummary::Pair& v) {
    json::readFields(in, v, kBadChannelScanSummaryPairFields);
}

namespace {
// The version is read here like any other number and is not compared with the known one. For a
// recording's review, readReviewPart() in ChannelReviewsJson.cpp makes that comparison before this
// table is used, so a summary with another layout doesn't reach these required keys.
constexpr auto kBadChannelScanSummaryFields =
    json::fields(json::required("version", &BadChannelScanSummary::version),
                 json::required("sampleRate", &BadChannelScanSummary::sampleRate),
                 json::required("windowCount", &BadChannelScanSummary::windowCount),
                 json::required("rangeStart", &BadChannelScanSummary::rangeStart),
                 json::required("rangeDuration", &BadChannelScanSummary::rangeDuration),
                 json::required("channels", &BadChannelScanSummary::channels),
                 json::required("pairs", &BadChannelScanSummary::pairs),
                 json::required("notChecked", &BadChannelScanSummary::notChecked));
}  // namespace

void toJson(Json& out, const BadChannelScanSummary& v) {
    out = json::writeFields(v, kBadChannelScanSummaryFields);
}

void fromJson(const Json& in, BadChannelScanSummary& v) {
    json::readFields(in, v, kBadChannelScanSummaryFields);
}

}  // namespace nevo
