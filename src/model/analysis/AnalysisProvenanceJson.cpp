/*
 * Converts a provenance record to and from JSON key by key. It uses explicit reader and writer
 * calls rather than a field table because two keys, id and dataSource, need a fallback value when
 * an older record lacks them. The key names appear once in each function, so a field that is added
 * or renamed must be changed in both.
 */
#include "model/analysis/AnalysisProvenance.h"

#include "base/json/Json.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

// The optional members are passed to the writer as they are, with no branch here for an absent
// value. Writing a record that was read without a data source stores the raw snapshot explicitly,
// because reading has already filled it in.
void toJson(Json& out, const AnalysisProvenance& value) {
    out = ObjectWriter()
              .put("id", value.id)
              .put("appName", value.appName)
              .put("appVersion", value.appVersion)
              .put("recordingAnonymizedId", value.recordingAnonymizedId)
              .put("originalHeadersState", value.originalHeadersState)
              .put("selectedChannels", value.selectedChannels)
              .put("analysisModule", value.analysisModule)
              .put("startTime", value.startTime)
              .put("duration", value.duration)
              .put("sampleRateSummary", value.sampleRateSummary)
              .put("montageReferenceState", value.montageReferenceState)
              .put("filterDownsampleState", value.filterDownsampleState)
              .put("algorithm", value.algorithm)
              .put("welchSegmentLength", value.welchSegmentLength)
              .put("overlap", value.overlap)
              .put("windowTaper", value.windowTaper)
              .put("fftLength", value.fftLength)
              .put("frequencyResolution", value.frequencyResolution)
              .put("bandDefinitions", value.bandDefinitions)
              .put("infraslowWarning", value.infraslowWarning)
              .put("excludedWindows", value.excludedWindows)
              .put("parameterPresetId", value.parameterPresetId)
              .put("parameterPresetName", value.parameterPresetName)
              .put("dspImplementationVersion", value.dspImplementationVersion)
              .put("validationSummaryHash", value.validationSummaryHash)
              .put("validationSummaryTimestamp", value.validationSummaryTimestamp)
              .put("dataSource", value.dataSource)
              .put("preprocessingRunId", value.preprocessingRunId)
              .put("preprocessingRunName", value.preprocessingRunName)
              .put("preprocessingSteps", value.preprocessingSteps)
              .put("preprocessingWarnings", value.preprocessingWarnings)
              .put("disclaimer", value.disclaimer)
              .put("createdAt", value.createdAt)
              .take();
}

// Fills a local record and hands it over only at the end, so a required key that fails to read
// leaves the caller's record as it was.
void fromJson(const Json& in, AnalysisProvenance& value) {
    const ObjectReader o(in);
    AnalysisProvenance v;
    // Because the fallback is random, reading the same record without an id twice gives two
    // records that differ in id and so compare unequal. Code that needs a stable identity has to
    // keep the first one read.
    v.id = o.withDefault<Uuid>("id", v.id);  // v.id is already a fresh identifier
    o.required("appName", v.appName);
    o.required("appVersion", v.appVersion);
    o.required("recordingAnonymizedId", v.recordingAnonymizedId);
    o.required("originalHeadersState", v.originalHeadersState);
    o.required("selectedChannels", v.selectedChannels);
    // Goes through the analysis kind's own reader, so the older channel-group titles are accepted
    // here too.
    o.required("analysisModule", v.analysisModule);
    o.required("startTime", v.startTime);
    o.required("duration", v.duration);
    o.required("sampleRateSummary", v.sampleRateSummary);
    o.required("montageReferenceState", v.montageReferenceState);
    o.required("filterDownsampleState", v.filterDownsampleState);
    o.required("algorithm", v.algorithm);
    o.required("welchSegmentLength", v.welchSegmentLength);
    o.required("overlap", v.overlap);
    o.required("windowTaper", v.windowTaper);
    o.required("fftLength", v.fftLength);
    o.required("frequencyResolution", v.frequencyResolution);
    o.required("bandDefinitions", v.bandDefinitions);
    o.required("infraslowWarning", v.infraslowWarning);
    o.required("excludedWindows", v.excludedWindows);
    // The preset's identifier and name are separate optional keys, and neither read depends on the
    // other.
    o.optional("parameterPresetId", v.parameterPresetId);
    o.optional("parameterPresetName", v.parameterPresetName);
    o.required("dspImplementationVersion", v.dspImplementationVersion);
    o.optional("validationSummaryHash", v.validationSummaryHash);
    o.optional("validationSummaryTimestamp", v.validationSummaryTimestamp);
    // withDefault rather than optional keeps the member filled after every successful read, so
    // later code can tell raw from processed without treating absence as a third case.
    v.dataSource = o.withDefault<AnalysisDataSourceSnapshot>("dataSource", AnalysisDataSourceSnapshot::raw());
    // These four copies are read from their own keys and are not derived from dataSource or
    // compared with it. A change to how a run is described has to reach both places where the
    // record is built.
    o.optional("preprocessingRunId", v.preprocessingRunId);
    o.optional("preprocessingRunName", v.preprocessingRunName);
    o.optional("preprocessingSteps", v.preprocessingSteps);
    o.optional("preprocessingWarnings", v.preprocessingWarnings);
    o.required("disclaimer", v.disclaimer);
    o.required("createdAt", v.createdAt);
    // Moving the finished record avoids copying its many strings and lists.
    value = std::move(v);
}

}  // namespace nevo
