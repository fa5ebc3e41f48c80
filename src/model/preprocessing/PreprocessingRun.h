#pragma once

// One saved preprocessing run of one recording, with its provenance record. Runs of older
// versions are told apart by an absent input contract and by the legacy fields that
// legacyAuditNote() looks for; those fields are read, compared and written back unchanged.

#include <optional>
#include <string>
#include <vector>

#include "base/OptionalBox.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/quality/BadChannelMarks.h"
#include "model/trace/FilterSettings.h"
#include "model/preprocessing/LegacyRunResults.h"
#include "model/preprocessing/PreprocessingInputContract.h"
#include "model/preprocessing/PreprocessingSettingsRecords.h"
#include "model/preprocessing/PreprocessingSteps.h"
#include "model/analysis/ScalpTopographyRecords.h"

namespace nevo {

struct PreprocessingICARemoval;  // model/quality/ChannelReviews.h, with the ICA decomposition

// The signal-processing implementations a current run names in its provenance.
inline constexpr std::string_view kPreprocessingDSPImplementationVersion =
    "scientific-signal-contract/1; native-hann-fft-psd/2; fixed-reference-input/1";

struct PreprocessingRunProvenance {
    std::string recordingAnonymizedId;
    Uuid rawRecordingId;
    Uuid preprocessingRunId;
    std::string preprocessingRunName;  // kept equal to the run's name
    std::vector<std::string> badChannels;
    std::vector<std::string> suggestedBadChannels;  // history only; current runs write []
    std::string filterSettings;
    std::string detrendSettings;
    std::string referenceState;
    std::vector<PreprocessingWindowRecord> excludedWindows;
    std::optional<std::string> asrSummary;  // history only
    std::optional<std::string> icaSummary;  // history only
    std::string appVersion;
    std::string dspImplementationVersion;
    std::vector<std::string> warnings;
    std::optional<std::string> localOnlyStatement;
    std::string nonClinicalDisclaimer;
    std::optional<std::vector<std::string>> badChannelSuggestions;  // absent: no check was run
    std::optional<std::vector<std::string>> interpolatedChannels;
    std::optional<std::string> icaRemoval;

    bool operator==(const PreprocessingRunProvenance&) const = default;
};

struct PreprocessingRun {
    Uuid id = Uuid::random();
    Uuid recordingId;
    std::string recordingAnonymizedId;
    std::string name;
    Timestamp createdAt;
    Timestamp updatedAt;
    AnalysisDataSourceSnapshot sourceData = AnalysisDataSourceSnapshot::raw();
    std::vector<PreprocessingStepRecord> steps;
    std::vector<BadChannelMark> badChannels;
    std::vector<SuggestedBadChannel> suggestedBadChannels;
    std::vector<PreprocessingWindowRecord> excludedWindows;
    std::optional<DriftDetrendSettings> driftSettings;
    std::optional<PreprocessingReferenceSettings> referenceSettings;
    FilterSettings filterSettings;
    std::optional<ASRRunResult> asrResult;  // history only
    std::optional<ICARunResult> icaResult;  // history only
    std::optional<ScalpLayoutRecognitionResult> scalpLayout;
    std::optional<PreprocessingSampleCache> optionalCache;
    std::vector<std::string> warnings;
    PreprocessingRunProvenance provenance;
    std::optional<PreprocessingInputContract> inputContract;  // absent only in older runs
    OptionalBox<PreprocessingICARemoval> icaRemoval;

    // Defaulted in PreprocessingRun.cpp, where the ICA removal is complete.
    PreprocessingRun();
    PreprocessingRun(const PreprocessingRun&);
    PreprocessingRun(PreprocessingRun&&) noexcept;
    PreprocessingRun& operator=(const PreprocessingRun&);
    PreprocessingRun& operator=(PreprocessingRun&&) noexcept;
    ~PreprocessingRun();

    // kLegacyPreprocessingAuditNote when the run holds any field kept only as history.
    std::optional<std::string> legacyAuditNote() const;

    bool operator==(const PreprocessingRun&) const;
};

void toJson(json::Json& out, const PreprocessingRunProvenance& value);
void fromJson(const json::Json& in, PreprocessingRunProvenance& value);
void toJson(json::Json& out, const PreprocessingRun& value);
void fromJson(const json::Json& in, PreprocessingRun& value);

}  // namespace nevo
