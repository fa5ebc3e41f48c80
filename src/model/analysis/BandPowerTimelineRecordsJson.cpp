/*
 * Converts the band power timeline records to and from JSON. The parameters, bins, channel results
 * and axis texts each have one constexpr table of keys and member pointers, used for writing and
 * reading alike, so adding a member to a table covers both directions at once. The complete
 * analysis is handed to the result envelope helpers in detail. Values that the records can
 * compute, such as ids and the dominant band, are not in the tables.
 */
#include "model/analysis/AnalysisResultEnvelopeJson.h"
#include "base/json/JsonFields.h"
#include "model/analysis/BandPowerTimelineRecords.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
// startTime and duration are the analysed range in numbers, and axisLabels() takes the chart
// extent from this duration, so it has to come back from a saved document unchanged. The summaries
// are text for display and do not enter that calculation.
constexpr auto kBandPowerTimelineParametersFields = json::fields(
    json::required("recordingLabel", &BandPowerTimelineParameters::recordingLabel),
    json::required("selectedChannelLabels", &BandPowerTimelineParameters::selectedChannelLabels),
    json::required("startTime", &BandPowerTimelineParameters::startTime),
    json::required("duration", &BandPowerTimelineParameters::duration),
    json::required("sampleRateSummary", &BandPowerTimelineParameters::sampleRateSummary),
    json::required("montageReferenceState", &BandPowerTimelineParameters::montageReferenceState),
    json::required("filterDownsampleState", &BandPowerTimelineParameters::filterDownsampleState),
    json::optional("dataSource",
                   &BandPowerTimelineParameters::dataSource),  // no construction defaults when reading
    json::optional("psdUnitMetadata", &BandPowerTimelineParameters::psdUnitMetadata),
    json::required("segmentLengthSummary", &BandPowerTimelineParameters::segmentLengthSummary),
    json::required("overlapSummary", &BandPowerTimelineParameters::overlapSummary),
    json::required("frequencyResolutionSummary", &BandPowerTimelineParameters::frequencyResolutionSummary),
    json::optional("coverageMode", &BandPowerTimelineParameters::coverageMode),
    json::optional("coverageDescription", &BandPowerTimelineParameters::coverageDescription));
}  // namespace

void toJson(Json& out, const BandPowerTimelineParameters& value) {
    out = json::writeFields(value, kBandPowerTimelineParametersFields);
}

void fromJson(const Json& in, BandPowerTimelineParameters& value) {
    json::readFields(in, value, kBandPowerTimelineParametersFields);
}

namespace {
// The two sample fields are optional, and their presence decides the form of id(): a bin at 10 s
// lasting 2.5 s reads "10.0-2.5" without them and "1280-512" when they hold 1280 and 512. The
// order of bandPowers matters as well, since dominantBand() settles a tie in favour of the earlier
// entry.
constexpr auto kBandPowerTimelineBinFields =
    json::fields(json::required("startTime", &BandPowerTimelineBin::startTime),
                 json::required("duration", &BandPowerTimelineBin::duration),
                 json::required("bandPowers", &BandPowerTimelineBin::bandPowers),
                 json::optional("peakFrequency", &BandPowerTimelineBin::peakFrequency),
                 json::optional("startSampleIndex", &BandPowerTimelineBin::startSampleIndex),
                 json::optional("sampleCount", &BandPowerTimelineBin::sampleCount));
}  // namespace

void toJson(Json& out, const BandPowerTimelineBin& value) {
    out = json::writeFields(value, kBandPowerTimelineBinFields);
}

void fromJson(const Json& in, BandPowerTimelineBin& value) {
    json::readFields(in, value, kBandPowerTimelineBinFields);
}

namespace {
// derivedChannelID and channelIndex are the inputs of id(), so a channel is recognised after
// loading only if both are kept. An absent derivedChannelID has to stay absent and not turn into
// an empty string, because the two are different optional values.
constexpr auto kBandPowerTimelineChannelResultFields =
    json::fields(json::required("channelIndex", &BandPowerTimelineChannelResult::channelIndex),
                 json::required("channelLabel", &BandPowerTimelineChannelResult::channelLabel),
                 json::required("sampleRate", &BandPowerTimelineChannelResult::sampleRate),
                 json::required("bins", &BandPowerTimelineChannelResult::bins),
                 json::required("warnings", &BandPowerTimelineChannelResult::warnings),
                 json::optional("derivedChannelID", &BandPowerTimelineChannelResult::derivedChannelID),
                 json::optional("signalMetadata", &BandPowerTimelineChannelResult::signalMetadata));
}  // namespace

void toJson(Json& out, const BandPowerTimelineChannelResult& value) {
    out = json::writeFields(value, kBandPowerTimelineChannelResultFields);
}

void fromJson(const Json& in, BandPowerTimelineChannelResult& value) {
    json::readFields(in, value, kBandPowerTimelineChannelResultFields);
}

namespace {
// The analysis has no member of this type; axisLabels() makes one when asked. Unit and extent
// belong together: a range of 300 s is held as an xAxisEnd of 5 with the unit "min", and the
// number alone would read as five seconds.
constexpr auto kBandPowerTrendAxisMetadataFields =
    json::fields(json::required("xAxisTitle", &BandPowerTrendAxisMetadata::xAxisTitle),
                 json::required("xAxisUnit", &BandPowerTrendAxisMetadata::xAxisUnit),
                 json::required("xAxisStart", &BandPowerTrendAxisMetadata::xAxisStart),
                 json::required("xAxisEnd", &BandPowerTrendAxisMetadata::xAxisEnd),
                 json::required("yAxisTitle", &BandPowerTrendAxisMetadata::yAxisTitle),
                 json::required("yAxisUnit", &BandPowerTrendAxisMetadata::yAxisUnit));
}  // namespace

void toJson(Json& out, const BandPowerTrendAxisMetadata& value) {
    out = json::writeFields(value, kBandPowerTrendAxisMetadataFields);
}

void fromJson(const Json& in, BandPowerTrendAxisMetadata& value) {
    json::readFields(in, value, kBandPowerTrendAxisMetadataFields);
}

// Shares its helper with the aperiodic analysis, so the layout cannot be changed for this result
// type alone.
void toJson(Json& out, const BandPowerTimelineAnalysis& value) {
    out = detail::analysisResultToJson(value);
}

void fromJson(const Json& in, BandPowerTimelineAnalysis& value) {
    detail::analysisResultFromJson(in, value);
}

}  // namespace nevo
