#pragma once

// The full provenance of one completed analysis result: which application produced it, from
// which de-identified recording, over which channels and window, under which settings (held as
// the readable texts the builders chose), with which excluded windows and parameter preset,
// from which data source, with the result's disclaimer and computation time. Built once per
// result and never changed after.

#include <optional>
#include <string>
#include <vector>

#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/analysis/AnalysisPresetRecords.h"

namespace nevo {

struct AnalysisProvenance {
    Uuid id = Uuid::random();
    std::string appName;  // "EEG Nevoscan"
    std::string appVersion;
    std::string recordingAnonymizedId;
    std::string originalHeadersState;
    std::vector<std::string> selectedChannels;  // labels, in analysis order
    ResearchAnalysisKind analysisModule = ResearchAnalysisKind::powerSpectrum;
    double startTime = 0;  // seconds from the recording start
    double duration = 0;   // seconds
    std::string sampleRateSummary;
    std::string montageReferenceState;
    std::string filterDownsampleState;
    std::string algorithm;
    std::string welchSegmentLength;
    std::string overlap;
    std::string windowTaper;
    std::string fftLength;
    std::string frequencyResolution;
    std::vector<std::string> bandDefinitions;
    std::string infraslowWarning;
    std::vector<ExcludedAnalysisWindow> excludedWindows;
    std::optional<Uuid> parameterPresetId;
    std::optional<std::string> parameterPresetName;
    std::string dspImplementationVersion;
    std::optional<std::string> validationSummaryHash;
    std::optional<Timestamp> validationSummaryTimestamp;
    // Always present once read: a record written without one reads the raw snapshot.
    std::optional<AnalysisDataSourceSnapshot> dataSource;
    // Copies of the data source's run identity, steps and warnings, as the builders made them.
    std::optional<Uuid> preprocessingRunId;
    std::optional<std::string> preprocessingRunName;
    std::optional<std::vector<std::string>> preprocessingSteps;
    std::optional<std::vector<std::string>> preprocessingWarnings;
    std::string disclaimer;
    Timestamp createdAt;  // the result's computation time

    bool operator==(const AnalysisProvenance&) const = default;
};

// Tolerant of older records in two keys: a missing or null "id" reads as a fresh identifier,
// a missing or null "dataSource" as the raw snapshot. Every other non-optional key is required.
void toJson(json::Json& out, const AnalysisProvenance& value);
void fromJson(const json::Json& in, AnalysisProvenance& value);

}  // namespace nevo
