/*
 * Converts time-domain results to and from JSON in two ways. The parameters and the per-channel
 * metrics each have a constant table of keys and member pointers, used for both writing and
 * reading. The analysis as a whole goes through a pair of shared helpers instead, so its top-level
 * layout isn't defined here. Metrics are copied as stored and never recomputed.
 */
#include "model/analysis/TimeDomainRecords.h"

#include "base/json/JsonFields.h"
#include "model/analysis/AnalysisResultEnvelopeJson.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
// dataSource is the only optional entry. A newly built record starts with the raw source, but a
// document without the key must end up with no source at all; keeping the default would claim a
// provenance the document never stated.
constexpr auto kTimeDomainAnalysisParametersFields = json::fields(
    json::required("recordingLabel", &TimeDomainAnalysisParameters::recordingLabel),
    json::required("selectedChannelLabels", &TimeDomainAnalysisParameters::selectedChannelLabels),
    json::required("startTime", &TimeDomainAnalysisParameters::startTime),
    json::required("duration", &TimeDomainAnalysisParameters::duration),
    json::required("sampleRateSummary", &TimeDomainAnalysisParameters::sampleRateSummary),
    json::required("montageReferenceState", &TimeDomainAnalysisParameters::montageReferenceState),
    json::required("filterDownsampleState", &TimeDomainAnalysisParameters::filterDownsampleState),
    json::optional("dataSource",
                   &TimeDomainAnalysisParameters::dataSource));  // no construction default when reading
}  // namespace

void toJson(Json& out, const TimeDomainAnalysisParameters& value) {
    out = json::writeFields(value, kTimeDomainAnalysisParametersFields);
}

void fromJson(const Json& in, TimeDomainAnalysisParameters& value) {
    // `value` usually arrives with its construction defaults, so the dataSource rule in the table
    // matters for every read.
    json::readFields(in, value, kTimeDomainAnalysisParametersFields);
}

namespace {
// Related figures are stored side by side: a minimum of -40 and a maximum of 60 go with a
// peak-to-peak of 100, which is saved too. The three optional entries are the std::optional
// members, so older results without signalMetadata can still be read.
constexpr auto kTimeDomainChannelMetricsFields =
    json::fields(json::required("channelIndex", &TimeDomainChannelMetrics::channelIndex),
                 json::required("channelLabel", &TimeDomainChannelMetrics::channelLabel),
                 json::required("sampleRate", &TimeDomainChannelMetrics::sampleRate),
                 json::required("sampleCount", &TimeDomainChannelMetrics::sampleCount),
                 json::required("meanAmplitude", &TimeDomainChannelMetrics::meanAmplitude),
                 json::required("minimumAmplitude", &TimeDomainChannelMetrics::minimumAmplitude),
                 json::required("maximumAmplitude", &TimeDomainChannelMetrics::maximumAmplitude),
                 json::required("rmsAmplitude", &TimeDomainChannelMetrics::rmsAmplitude),
                 json::required("peakToPeakAmplitude", &TimeDomainChannelMetrics::peakToPeakAmplitude),
                 json::required("variance", &TimeDomainChannelMetrics::variance),
                 json::required("zeroCrossingRate", &TimeDomainChannelMetrics::zeroCrossingRate),
                 json::optional("lineNoiseEstimate", &TimeDomainChannelMetrics::lineNoiseEstimate),
                 json::required("isFlatlineLikely", &TimeDomainChannelMetrics::isFlatlineLikely),
                 json::required("isClippingLikely", &TimeDomainChannelMetrics::isClippingLikely),
                 json::required("warnings", &TimeDomainChannelMetrics::warnings),
                 json::optional("derivedChannelID", &TimeDomainChannelMetrics::derivedChannelID),
                 json::optional("signalMetadata", &TimeDomainChannelMetrics::signalMetadata));
}  // namespace

void toJson(Json& out, const TimeDomainChannelMetrics& value) {
    out = json::writeFields(value, kTimeDomainChannelMetricsFields);
}

void fromJson(const Json& in, TimeDomainChannelMetrics& value) {
    // channelIndex and derivedChannelID are both restored, which is all that id() needs.
    json::readFields(in, value, kTimeDomainChannelMetricsFields);
}

void toJson(Json& out, const TimeDomainAnalysis& value) {
    // A member added to TimeDomainAnalysis has to be handled by the shared helper, as no table
    // here lists the top-level keys.
    out = detail::analysisResultToJson(value);
}

void fromJson(const Json& in, TimeDomainAnalysis& value) {
    // Must stay paired with the helper used for writing, since the two share one layout.
    detail::analysisResultFromJson(in, value);
}

}  // namespace nevo
