/*
 * Turns the preview records into JSON and back. The points and the summary each use one table of
 * key and member pairs for both directions, so a key cannot differ between writing and reading.
 * BandPowerChange has hand-written functions instead, because what is written for its powers
 * depends on its validity. The summary nests the other records in its lists, so a change to their
 * keys changes the saved summary too.
 */
#include "model/preprocessing/PreprocessingComparisonRecords.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;

namespace {
constexpr auto kTracePreviewPointFields =
    json::fields(json::required("channelLabel", &TracePreviewPoint::channelLabel),
                 json::required("timeSeconds", &TracePreviewPoint::timeSeconds),
                 json::required("value", &TracePreviewPoint::value),
                 json::optional("channelID", &TracePreviewPoint::channelID),
                 json::optional("unit", &TracePreviewPoint::unit));
}  // namespace

void toJson(Json& out, const TracePreviewPoint& value) {
    out = json::writeFields(value, kTracePreviewPointFields);
}

void fromJson(const Json& in, TracePreviewPoint& value) {
    json::readFields(in, value, kTracePreviewPointFields);
}

namespace {
// unit and algorithmVersion are optional, so a point saved without them can still be read.
constexpr auto kPSDPreviewPointFields = json::fields(
    json::required("channelLabel", &PSDPreviewPoint::channelLabel),
    json::required("frequencyHz", &PSDPreviewPoint::frequencyHz),
    json::required("power", &PSDPreviewPoint::power),
    json::optional("channelID", &PSDPreviewPoint::channelID), json::optional("unit", &PSDPreviewPoint::unit),
    json::optional("algorithmVersion", &PSDPreviewPoint::algorithmVersion));
}  // namespace

void toJson(Json& out, const PSDPreviewPoint& value) {
    out = json::writeFields(value, kPSDPreviewPointFields);
}

void fromJson(const Json& in, PSDPreviewPoint& value) {
    json::readFields(in, value, kPSDPreviewPointFields);
}

void toJson(Json& out, const BandPowerChange& value) {
    json::ObjectWriter writer;
    writer.put("channelLabel", value.channelLabel).put("band", value.band);
    // An absent validity takes the else branch, the same as a valid status. Under another status a
    // beforePower of 3.2 goes out as null and reads back as 0, so validity has to be looked at
    // before 0 is taken as a measured power.
    if (value.validity && value.validity->status != kValidityStatusValid) {
        writer.putNull("beforePower").putNull("afterPower").putNull("percentChange");
    } else {
        writer.put("beforePower", value.beforePower)
            .put("afterPower", value.afterPower)
            .put("percentChange", value.percentChange);
    }
    writer.put("channelID", value.channelID).put("validity", value.validity).put("unit", value.unit);
    out = writer.take();
}

void fromJson(const Json& in, BandPowerChange& value) {
    const json::ObjectReader reader(in);
    // Reading into a fresh local keeps old contents of the target out of the result, and the
    // target changes only after every read has returned.
    BandPowerChange v;
    reader.required("channelLabel", v.channelLabel);
    reader.required("band", v.band);
    v.beforePower = reader.withDefault<double>("beforePower", 0);
    v.afterPower = reader.withDefault<double>("afterPower", 0);
    // No default of 0 here: an absent percentage stays apart from a change of 0 percent.
    reader.optional("percentChange", v.percentChange);
    reader.optional("channelID", v.channelID);
    reader.optional("validity", v.validity);
    reader.optional("unit", v.unit);
    value = std::move(v);
}

namespace {
constexpr auto kPreprocessingComparisonSummaryFields =
    json::fields(json::required("beforeTracePreview", &PreprocessingComparisonSummary::beforeTracePreview),
                 json::required("afterTracePreview", &PreprocessingComparisonSummary::afterTracePreview),
                 json::required("beforePSD", &PreprocessingComparisonSummary::beforePSD),
                 json::required("afterPSD", &PreprocessingComparisonSummary::afterPSD),
                 json::required("bandPowerChanges", &PreprocessingComparisonSummary::bandPowerChanges));
}  // namespace

void toJson(Json& out, const PreprocessingComparisonSummary& value) {
    out = json::writeFields(value, kPreprocessingComparisonSummaryFields);
}

void fromJson(const Json& in, PreprocessingComparisonSummary& value) {
    json::readFields(in, value, kPreprocessingComparisonSummaryFields);
}

}  // namespace nevo
