/*
 * Converts the aperiodic fit records to and from JSON, and builds the identity text of a residual
 * peak. Each nested record has one constexpr field table that pairs a JSON key with a member
 * pointer, and both directions run over that same table, so a key cannot differ between writing
 * and reading. The whole analysis has no table here and goes through the result envelope helpers
 * in detail instead.
 */
#include "model/analysis/AperiodicRecords.h"

#include "base/json/JsonFields.h"
#include "model/analysis/AnalysisResultEnvelopeJson.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

// Built from the two values alone, so peaks whose frequency and amplitude give the same text share
// an id. The id is not among the JSON fields below; after loading it is derived again from the
// stored numbers.
std::string AperiodicResidualPeak::id() const {
    return analysisIdentityNumberText(frequency) + "-" + analysisIdentityNumberText(amplitude);
}

namespace {
// usesKneeModel is stored although the fit ignores it, so a saved result still shows that a knee
// was asked for.
constexpr auto kAperiodicFitRangeFields =
    json::fields(json::required("lowerHz", &AperiodicFitRange::lowerHz),
                 json::required("upperHz", &AperiodicFitRange::upperHz),
                 json::required("usesKneeModel", &AperiodicFitRange::usesKneeModel));
}  // namespace

void toJson(Json& out, const AperiodicFitRange& value) {
    out = json::writeFields(value, kAperiodicFitRangeFields);
}

void fromJson(const Json& in, AperiodicFitRange& value) {
    json::readFields(in, value, kAperiodicFitRangeFields);
}

namespace {
// The residual is stored beside the two values it comes from and is read back as its own field:
// logPSD 1.5 and fittedLogPSD 1.25 go with a residual of 0.25. Code that builds a point has to
// keep the three in step.
constexpr auto kAperiodicFitPointFields =
    json::fields(json::required("frequency", &AperiodicFitPoint::frequency),
                 json::required("logPSD", &AperiodicFitPoint::logPSD),
                 json::required("fittedLogPSD", &AperiodicFitPoint::fittedLogPSD),
                 json::required("residual", &AperiodicFitPoint::residual));
}  // namespace

void toJson(Json& out, const AperiodicFitPoint& value) {
    out = json::writeFields(value, kAperiodicFitPointFields);
}

void fromJson(const Json& in, AperiodicFitPoint& value) {
    json::readFields(in, value, kAperiodicFitPointFields);
}

namespace {
// These are the two inputs of id(), so both have to survive a round trip for a peak to keep its
// identity.
constexpr auto kAperiodicResidualPeakFields =
    json::fields(json::required("frequency", &AperiodicResidualPeak::frequency),
                 json::required("amplitude", &AperiodicResidualPeak::amplitude));
}  // namespace

void toJson(Json& out, const AperiodicResidualPeak& value) {
    out = json::writeFields(value, kAperiodicResidualPeakFields);
}

void fromJson(const Json& in, AperiodicResidualPeak& value) {
    json::readFields(in, value, kAperiodicResidualPeakFields);
}

namespace {
// spectralExponent has its own key although it is the negated slope, so a slope of -1.5 is saved
// together with an exponent of 1.5. knee is optional because the straight-line fit has none.
// derivedChannelID and channelIndex both feed id(), which is itself not stored.
constexpr auto kAperiodicChannelResultFields =
    json::fields(json::required("channelIndex", &AperiodicChannelResult::channelIndex),
                 json::required("channelLabel", &AperiodicChannelResult::channelLabel),
                 json::required("slope", &AperiodicChannelResult::slope),
                 json::required("spectralExponent", &AperiodicChannelResult::spectralExponent),
                 json::required("offset", &AperiodicChannelResult::offset),
                 json::optional("knee", &AperiodicChannelResult::knee),
                 json::required("rSquared", &AperiodicChannelResult::rSquared),
                 json::required("rmse", &AperiodicChannelResult::rmse),
                 json::required("fitPoints", &AperiodicChannelResult::fitPoints),
                 json::required("residualPeaks", &AperiodicChannelResult::residualPeaks),
                 json::required("warnings", &AperiodicChannelResult::warnings),
                 json::optional("derivedChannelID", &AperiodicChannelResult::derivedChannelID),
                 json::optional("signalMetadata", &AperiodicChannelResult::signalMetadata));
}  // namespace

void toJson(Json& out, const AperiodicChannelResult& value) {
    out = json::writeFields(value, kAperiodicChannelResultFields);
}

void fromJson(const Json& in, AperiodicChannelResult& value) {
    json::readFields(in, value, kAperiodicChannelResultFields);
}

namespace {
// The summary entries are plain strings, so their wording may change without touching this table.
// A key may not, because the values in saved documents are found by it.
constexpr auto kAperiodicAnalysisParametersFields = json::fields(
    json::required("recordingLabel", &AperiodicAnalysisParameters::recordingLabel),
    json::required("selectedChannelLabels", &AperiodicAnalysisParameters::selectedChannelLabels),
    json::required("startTime", &AperiodicAnalysisParameters::startTime),
    json::required("duration", &AperiodicAnalysisParameters::duration),
    json::required("sampleRateSummary", &AperiodicAnalysisParameters::sampleRateSummary),
    json::required("montageReferenceState", &AperiodicAnalysisParameters::montageReferenceState),
    json::required("filterDownsampleState", &AperiodicAnalysisParameters::filterDownsampleState),
    json::optional("dataSource",
                   &AperiodicAnalysisParameters::dataSource),  // no construction defaults when reading
    json::optional("psdUnitMetadata", &AperiodicAnalysisParameters::psdUnitMetadata),
    json::required("algorithm", &AperiodicAnalysisParameters::algorithm),
    json::required("overlapSummary", &AperiodicAnalysisParameters::overlapSummary),
    json::required("windowTaperSummary", &AperiodicAnalysisParameters::windowTaperSummary),
    json::required("fftLengthSummary", &AperiodicAnalysisParameters::fftLengthSummary),
    json::required("frequencyResolutionSummary", &AperiodicAnalysisParameters::frequencyResolutionSummary),
    json::required("fitRange", &AperiodicAnalysisParameters::fitRange));
}  // namespace

void toJson(Json& out, const AperiodicAnalysisParameters& value) {
    out = json::writeFields(value, kAperiodicAnalysisParametersFields);
}

void fromJson(const Json& in, AperiodicAnalysisParameters& value) {
    json::readFields(in, value, kAperiodicAnalysisParametersFields);
}

// The same helper writes the band power timeline analysis, so a change to its layout affects both
// kinds of saved result.
void toJson(Json& out, const AperiodicSpectralSlopeAnalysis& value) {
    out = detail::analysisResultToJson(value);
}

// Has to stay the exact counterpart of the writing helper, or results saved earlier no longer load
// as they were.
void fromJson(const Json& in, AperiodicSpectralSlopeAnalysis& value) {
    detail::analysisResultFromJson(in, value);
}

}  // namespace nevo
