/*
 * Converts power spectrum records to JSON and back. Most records are described by one constexpr
 * field table that both directions share, so a key cannot be spelled one way when writing and
 * another when reading. Band power is handled by hand instead, because whether its numbers are
 * written depends on their validity. The complete analysis goes through the shared envelope
 * helpers, which take care of its outer layout.
 */
#include "model/analysis/PowerSpectrumRecords.h"

#include "base/json/JsonFields.h"
#include "model/analysis/AnalysisResultEnvelopeJson.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
// Only the reason may be missing; a status has to come with the version of the algorithm that gave
// it.
constexpr auto kAnalysisResultValidityFields =
    json::fields(json::required("status", &AnalysisResultValidity::status),
                 json::optional("reason", &AnalysisResultValidity::reason),
                 json::required("algorithmVersion", &AnalysisResultValidity::algorithmVersion));
}  // namespace

// The table fixes both the keys and which of them may be missing, so a new member is added there
// and not here.
void toJson(Json& out, const AnalysisResultValidity& value) {
    out = json::writeFields(value, kAnalysisResultValidityFields);
}

void fromJson(const Json& in, AnalysisResultValidity& value) {
    json::readFields(in, value, kAnalysisResultValidityFields);
}

// Both power keys are written for every band, as a number or as null, and the two validity entries
// follow so that a reader can tell why a number is missing. A withheld number is lost on the way:
// a band holding 3.2 that is not usable comes out as null, and 3.2 cannot be read back.
void toJson(Json& out, const PowerSpectrumBandPower& value) {
    ObjectWriter w;
    w.put("band", value.band);
    // A withheld value is written as null whatever number it holds, so it never reaches the
    // writer's finiteness check.
    if (value.isAbsoluteUsable())
        w.put("absolutePower", value.absolutePower);
    else
        w.putNull("absolutePower");
    // Decided by its own check, so a band can carry an absolute power next to a null relative one.
    if (value.isRelativeUsable())
        w.put("relativePower", value.relativePower);
    else
        w.putNull("relativePower");
    w.put("validity", value.validity);
    w.put("relativeValidity", value.relativeValidity);
    out = w.take();
}

// Fills a local record and moves it into place at the end, so an exception from one of the reads
// leaves the caller's value as it was.
void fromJson(const Json& in, PowerSpectrumBandPower& value) {
    const ObjectReader o(in);
    PowerSpectrumBandPower v;
    o.required("band", v.band);
    // The fallback of 0 makes a power that was not given look like a measured zero. Code using
    // either number has to look at the validity first.
    v.absolutePower = o.withDefault<double>("absolutePower", 0);
    v.relativePower = o.withDefault<double>("relativePower", 0);
    // More lenient than the writer, which puts both of these keys for every band.
    o.optional("validity", v.validity);
    o.optional("relativeValidity", v.relativeValidity);
    value = std::move(v);
}

namespace {
// The quoted keys are the stored format and the member pointers are only the C++ side: a member
// can be renamed freely, but changing a key makes existing documents unreadable or drops the
// value. A field added later should be optional, since a required one would reject documents
// written before it existed.
constexpr auto kPowerSpectrumChannelResultFields = json::fields(
    json::required("channelIndex", &PowerSpectrumChannelResult::channelIndex),
    json::required("channelLabel", &PowerSpectrumChannelResult::channelLabel),
    json::required("sampleRate", &PowerSpectrumChannelResult::sampleRate),
    json::required("frequencies", &PowerSpectrumChannelResult::frequencies),
    json::required("powerSpectralDensity", &PowerSpectrumChannelResult::powerSpectralDensity),
    json::required("bandPowers", &PowerSpectrumChannelResult::bandPowers),
    json::optional("peakFrequency", &PowerSpectrumChannelResult::peakFrequency),
    json::optional("welchSegmentLengthSamples", &PowerSpectrumChannelResult::welchSegmentLengthSamples),
    json::required("overlapSamples", &PowerSpectrumChannelResult::overlapSamples),
    json::required("windowTaper", &PowerSpectrumChannelResult::windowTaper),
    json::required("fftLength", &PowerSpectrumChannelResult::fftLength),
    json::required("frequencyResolution", &PowerSpectrumChannelResult::frequencyResolution),
    json::required("warnings", &PowerSpectrumChannelResult::warnings),
    json::optional("originalUnit", &PowerSpectrumChannelResult::originalUnit),
    json::optional("normalizedAmplitudeUnit", &PowerSpectrumChannelResult::normalizedAmplitudeUnit),
    json::optional("unitScaleToMicrovolts", &PowerSpectrumChannelResult::unitScaleToMicrovolts),
    json::optional("actualStartTime", &PowerSpectrumChannelResult::actualStartTime),
    json::optional("actualEndTime", &PowerSpectrumChannelResult::actualEndTime),
    json::optional("firstSampleIndex", &PowerSpectrumChannelResult::firstSampleIndex),
    json::optional("derivedChannelID", &PowerSpectrumChannelResult::derivedChannelID),
    json::optional("algorithmVersion", &PowerSpectrumChannelResult::algorithmVersion),
    json::optional("sampleCount", &PowerSpectrumChannelResult::sampleCount));
}  // namespace

void toJson(Json& out, const PowerSpectrumChannelResult& value) {
    out = json::writeFields(value, kPowerSpectrumChannelResultFields);
}

// Reads straight into the caller's object with no local copy here, so what it holds after a failed
// read is up to readFields.
void fromJson(const Json& in, PowerSpectrumChannelResult& value) {
    json::readFields(in, value, kPowerSpectrumChannelResultFields);
}

namespace {
// Data source, unit metadata and segment strategy may be missing from a document; the other
// entries must be there.
constexpr auto kPowerSpectrumAnalysisParametersFields = json::fields(
    json::required("selectedChannelLabels", &PowerSpectrumAnalysisParameters::selectedChannelLabels),
    json::required("startTime", &PowerSpectrumAnalysisParameters::startTime),
    json::required("duration", &PowerSpectrumAnalysisParameters::duration),
    json::required("sampleRateSummary", &PowerSpectrumAnalysisParameters::sampleRateSummary),
    json::required("montageReferenceState", &PowerSpectrumAnalysisParameters::montageReferenceState),
    json::required("filterDownsampleState", &PowerSpectrumAnalysisParameters::filterDownsampleState),
    json::optional("dataSource",
                   &PowerSpectrumAnalysisParameters::dataSource),  // no construction default when reading
    json::optional("psdUnitMetadata", &PowerSpectrumAnalysisParameters::psdUnitMetadata),
    json::required("algorithm", &PowerSpectrumAnalysisParameters::algorithm),
    json::optional("segmentStrategy", &PowerSpectrumAnalysisParameters::segmentStrategy),
    json::required("welchSegmentLengthSummary", &PowerSpectrumAnalysisParameters::welchSegmentLengthSummary),
    json::required("overlapSummary", &PowerSpectrumAnalysisParameters::overlapSummary),
    json::required("windowTaperSummary", &PowerSpectrumAnalysisParameters::windowTaperSummary),
    json::required("fftLengthSummary", &PowerSpectrumAnalysisParameters::fftLengthSummary),
    json::required("frequencyResolutionSummary",
                   &PowerSpectrumAnalysisParameters::frequencyResolutionSummary));
}  // namespace

void toJson(Json& out, const PowerSpectrumAnalysisParameters& value) {
    out = json::writeFields(value, kPowerSpectrumAnalysisParametersFields);
}

void fromJson(const Json& in, PowerSpectrumAnalysisParameters& value) {
    json::readFields(in, value, kPowerSpectrumAnalysisParametersFields);
}

// Uses the envelope helper rather than a table of its own, so a change to the outer layout belongs
// in that helper and reaches whatever else uses it.
void toJson(Json& out, const PowerSpectrumAnalysis& value) {
    out = detail::analysisResultToJson(value);
}

// Has to stay paired with the helper used for writing, as both must agree on the envelope.
void fromJson(const Json& in, PowerSpectrumAnalysis& value) {
    detail::analysisResultFromJson(in, value);
}

}  // namespace nevo
