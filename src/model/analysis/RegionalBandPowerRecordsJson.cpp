/*
 * Converts the channel-group band-power result and its parts to and from JSON. Each record has one
 * constant table that pairs a key with a member and marks it required or optional, and its toJson
 * and fromJson both run over that same table, so writing and reading use the same keys. The
 * nesting follows the records: an analysis holds parameters, channel values and summaries, and the
 * parameters hold the windows, so a key changed in a small record also changes the form of a saved
 * analysis. Agreement between fields, such as a window label with its identifier, is not checked
 * here.
 */
#include "model/analysis/RegionalBandPowerRecords.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
// Every key is required, so a window without warnings still needs its empty list. The label is
// carried beside `id` because channel values and summaries from before identifiers refer to a
// window by label alone.
constexpr auto kRegionalAnalysisWindowFields =
    json::fields(json::required("id", &RegionalAnalysisWindow::id),
                 json::required("label", &RegionalAnalysisWindow::label),
                 json::required("startTime", &RegionalAnalysisWindow::startTime),
                 json::required("duration", &RegionalAnalysisWindow::duration),
                 json::required("sampleRateSummary", &RegionalAnalysisWindow::sampleRateSummary),
                 json::required("validSampleCount", &RegionalAnalysisWindow::validSampleCount),
                 json::required("warnings", &RegionalAnalysisWindow::warnings));
}  // namespace

void toJson(Json& out, const RegionalAnalysisWindow& v) {
    // The assignment replaces the whole of `out`; keys it held before the call do not survive. The
    // other writers below work the same way.
    out = json::writeFields(v, kRegionalAnalysisWindowFields);
}

void fromJson(const Json& in, RegionalAnalysisWindow& v) {
    json::readFields(in, v, kRegionalAnalysisWindowFields);
}

namespace {
// The window and group identifiers and `channelID` are optional, while the label, name and index
// they replace stay required, since id() falls back on those. A value for window "Baseline", group
// "Frontal" and index 3 without identifiers gets the window key "legacy-Baseline", the group key
// "legacy-Frontal" and the channel key "channel-3". Making the texts optional would leave such
// values without a usable identity. `band` must come from the document too: the infraslow default
// in the struct is only a starting value, not a reading of a missing key.
constexpr auto kRegionalBandPowerChannelValueFields =
    json::fields(json::required("windowLabel", &RegionalBandPowerChannelValue::windowLabel),
                 json::required("regionName", &RegionalBandPowerChannelValue::regionName),
                 json::required("band", &RegionalBandPowerChannelValue::band),
                 json::required("channelIndex", &RegionalBandPowerChannelValue::channelIndex),
                 json::required("channelLabel", &RegionalBandPowerChannelValue::channelLabel),
                 json::required("absolutePower", &RegionalBandPowerChannelValue::absolutePower),
                 json::required("relativePower", &RegionalBandPowerChannelValue::relativePower),
                 json::optional("peakFrequency", &RegionalBandPowerChannelValue::peakFrequency),
                 json::required("warnings", &RegionalBandPowerChannelValue::warnings),
                 json::optional("channelID", &RegionalBandPowerChannelValue::channelID),
                 json::optional("windowID", &RegionalBandPowerChannelValue::windowID),
                 json::optional("regionID", &RegionalBandPowerChannelValue::regionID),
                 json::optional("validity", &RegionalBandPowerChannelValue::validity),
                 json::optional("relativeValidity", &RegionalBandPowerChannelValue::relativeValidity),
                 json::optional("signalMetadata", &RegionalBandPowerChannelValue::signalMetadata));
}  // namespace

void toJson(Json& out, const RegionalBandPowerChannelValue& v) {
    // Optional members go through the same table as the rest, so a new member is saved and read
    // only once it has an entry there; adding it to the struct alone changes equality but not the
    // document.
    out = json::writeFields(v, kRegionalBandPowerChannelValueFields);
}

void fromJson(const Json& in, RegionalBandPowerChannelValue& v) {
    json::readFields(in, v, kRegionalBandPowerChannelValueFields);
}

namespace {
// The mean, median and SEM are required for both absolute and relative power, but the four ci95
// limits are optional because only older documents carry them. Their entries have to stay as long
// as such documents are read, or the limits would be dropped when a result is read and written
// again. The two counts are separate facts: six group channels in the spectrum with four values
// for the band are stored as channelCount 6 and validChannelCount 4.
constexpr auto kRegionalBandPowerSummaryFields =
    json::fields(json::required("windowLabel", &RegionalBandPowerSummary::windowLabel),
                 json::required("regionName", &RegionalBandPowerSummary::regionName),
                 json::required("band", &RegionalBandPowerSummary::band),
                 json::required("meanAbsolutePower", &RegionalBandPowerSummary::meanAbsolutePower),
                 json::required("medianAbsolutePower", &RegionalBandPowerSummary::medianAbsolutePower),
                 json::required("semAbsolutePower", &RegionalBandPowerSummary::semAbsolutePower),
                 json::optional("ci95LowAbsolutePower", &RegionalBandPowerSummary::ci95LowAbsolutePower),
                 json::optional("ci95HighAbsolutePower", &RegionalBandPowerSummary::ci95HighAbsolutePower),
                 json::required("meanRelativePower", &RegionalBandPowerSummary::meanRelativePower),
                 json::required("medianRelativePower", &RegionalBandPowerSummary::medianRelativePower),
                 json::required("semRelativePower", &RegionalBandPowerSummary::semRelativePower),
                 json::optional("ci95LowRelativePower", &RegionalBandPowerSummary::ci95LowRelativePower),
                 json::optional("ci95HighRelativePower", &RegionalBandPowerSummary::ci95HighRelativePower),
                 json::required("channelCount", &RegionalBandPowerSummary::channelCount),
                 json::required("validChannelCount", &RegionalBandPowerSummary::validChannelCount),
                 json::required("warnings", &RegionalBandPowerSummary::warnings),
                 json::optional("windowID", &RegionalBandPowerSummary::windowID),
                 json::optional("regionID", &RegionalBandPowerSummary::regionID),
                 json::optional("validity", &RegionalBandPowerSummary::validity),
                 json::optional("relativeValidity", &RegionalBandPowerSummary::relativeValidity),
                 json::optional("intervalMethod", &RegionalBandPowerSummary::intervalMethod));
}  // namespace

void toJson(Json& out, const RegionalBandPowerSummary& v) {
    out = json::writeFields(v, kRegionalBandPowerSummaryFields);
}

void fromJson(const Json& in, RegionalBandPowerSummary& v) {
    json::readFields(in, v, kRegionalBandPowerSummaryFields);
}

namespace {
// Two members behave differently in memory and on reading. A newly constructed record starts with
// a raw data source and fallback unit metadata, but a document without those keys yields absent
// values, so "not recorded" is not mistaken for "raw". `algorithm` also has a construction
// default, yet its key is required. The order of `windows` carries meaning, as the first is the
// baseline, and `regionNames` follows group order; neither list may be sorted on the way through.
constexpr auto kRegionalBandPowerParametersFields = json::fields(
    json::required("recordingLabel", &RegionalBandPowerParameters::recordingLabel),
    json::required("selectedBands", &RegionalBandPowerParameters::selectedBands),
    json::required("windows", &RegionalBandPowerParameters::windows),
    json::required("regionNames", &RegionalBandPowerParameters::regionNames),
    json::optional("regionPresetId", &RegionalBandPowerParameters::regionPresetId),
    json::optional("regionPresetName", &RegionalBandPowerParameters::regionPresetName),
    json::required("allowsChannelsInMultipleRegions",
                   &RegionalBandPowerParameters::allowsChannelsInMultipleRegions),
    json::required("sampleRateSummary", &RegionalBandPowerParameters::sampleRateSummary),
    json::required("montageReferenceState", &RegionalBandPowerParameters::montageReferenceState),
    json::required("filterDownsampleState", &RegionalBandPowerParameters::filterDownsampleState),
    json::optional(
        "dataSource",
        &RegionalBandPowerParameters::dataSource),  // an older document without it has no data source
    json::optional("psdUnitMetadata", &RegionalBandPowerParameters::psdUnitMetadata),
    json::required("algorithm", &RegionalBandPowerParameters::algorithm),
    json::required("overlapSummary", &RegionalBandPowerParameters::overlapSummary),
    json::required("windowTaperSummary", &RegionalBandPowerParameters::windowTaperSummary),
    json::required("fftLengthSummary", &RegionalBandPowerParameters::fftLengthSummary),
    json::required("frequencyResolutionSummary", &RegionalBandPowerParameters::frequencyResolutionSummary),
    json::optional("pairedObservationDesigns", &RegionalBandPowerParameters::pairedObservationDesigns));
}  // namespace

void toJson(Json& out, const RegionalBandPowerParameters& v) {
    // The windows are written as part of this record, each with the keys of the window table
    // above.
    out = json::writeFields(v, kRegionalBandPowerParametersFields);
}

void fromJson(const Json& in, RegionalBandPowerParameters& v) {
    json::readFields(in, v, kRegionalBandPowerParametersFields);
}

namespace {
// The top-level lists are required even when they have nothing to hold: an analysis of a single
// window has no later window to compare, and its `windowComparisons` is an empty list, not a
// missing key. The disclaimer is stored with the result, so a saved analysis keeps the wording it
// was written with if the constant later changes.
constexpr auto kRegionalBandPowerAnalysisFields =
    json::fields(json::required("id", &RegionalBandPowerAnalysis::id),
                 json::required("recordingId", &RegionalBandPowerAnalysis::recordingId),
                 json::required("anonymizedRecordingId", &RegionalBandPowerAnalysis::anonymizedRecordingId),
                 json::required("computedAt", &RegionalBandPowerAnalysis::computedAt),
                 json::required("parameters", &RegionalBandPowerAnalysis::parameters),
                 json::required("channelValues", &RegionalBandPowerAnalysis::channelValues),
                 json::required("regionSummaries", &RegionalBandPowerAnalysis::regionSummaries),
                 json::required("windowComparisons", &RegionalBandPowerAnalysis::windowComparisons),
                 json::required("exploratoryStats", &RegionalBandPowerAnalysis::exploratoryStats),
                 json::required("warnings", &RegionalBandPowerAnalysis::warnings),
                 json::required("disclaimer", &RegionalBandPowerAnalysis::disclaimer));
}  // namespace

void toJson(Json& out, const RegionalBandPowerAnalysis& v) {
    out = json::writeFields(v, kRegionalBandPowerAnalysisFields);
}

void fromJson(const Json& in, RegionalBandPowerAnalysis& v) {
    // Reading the analysis also reads its nested records, so a key required in a window or a
    // channel value is in effect required of the whole document.
    json::readFields(in, v, kRegionalBandPowerAnalysisFields);
}

namespace {
// Title, unit and scale are kept as separate texts, for example "Absolute power", "µV²" and "log",
// so a change in the wording produced by regionalAxisMetadata does not alter axes already saved.
constexpr auto kRegionalBandPowerAxisMetadataFields =
    json::fields(json::required("xAxisTitle", &RegionalBandPowerAxisMetadata::xAxisTitle),
                 json::required("yAxisTitle", &RegionalBandPowerAxisMetadata::yAxisTitle),
                 json::required("yAxisUnit", &RegionalBandPowerAxisMetadata::yAxisUnit),
                 json::required("scale", &RegionalBandPowerAxisMetadata::scale));
}  // namespace

void toJson(Json& out, const RegionalBandPowerAxisMetadata& v) {
    out = json::writeFields(v, kRegionalBandPowerAxisMetadataFields);
}

void fromJson(const Json& in, RegionalBandPowerAxisMetadata& v) {
    json::readFields(in, v, kRegionalBandPowerAxisMetadataFields);
}

}  // namespace nevo
