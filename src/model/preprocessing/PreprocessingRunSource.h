#pragma once

// The texts that describe one saved preprocessing run as a data source: its chips, its step
// lines, its warnings and its key=value provenance lines. They are frozen into an
// AnalysisDataSourceSnapshot whenever a run is offered or recorded as the data of an analysis.
// The element order is part of the contract: chips always begin with "Preprocessed", step lines
// leave out the steps that only remain as history, warnings carry no repeats.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Uuid.h"
#include "model/trace/FilterSettings.h"
#include "model/preprocessing/PreprocessingSettingsRecords.h"
#include "model/preprocessing/PreprocessingSteps.h"

namespace nevo {

// The note of a run that holds fields of older versions (ASR, old ICA, automatic bad-channel
// suggestions, drift detection) that are kept but never re-applied.
inline constexpr std::string_view kLegacyPreprocessingAuditNote =
    "Legacy preprocessing fields preserved for audit history. Older ASR, ICA, automatic bad-channel "
    "suggestions "
    "and drift detection are not re-applied or interpreted.";

// Ends the warnings of a run saved without an input contract.
inline constexpr std::string_view kLegacyRunInputWarning =
    "Legacy run: complete input/reference identity is unknown. Historical output is not validated by the new "
    "algorithm; review inputs and create a new run.";

// A step that only remains as history: drift detection and ASR always; suggested bad channels
// without "detectorVersion" and ICA without "icaVersion" among the parameters.
bool isLegacyPreprocessingStep(const PreprocessingStepRecord& step);

// "Preprocessed", "Filtered", "Detrended", "Notch 50 Hz", "Legacy ASR", "Legacy ICA", "ICA", in
// this order, each when it applies.
std::vector<std::string> preprocessingSourceChips(const FilterSettings& filterSettings,
                                                  const std::optional<DriftDetrendSettings>& driftSettings,
                                                  bool hasLegacyASRResult, bool hasLegacyICAResult,
                                                  bool hasICARemoval);

// The summaries of the steps that are not legacy steps, in stored order, then the run's legacy
// audit note when it has one.
std::vector<std::string> preprocessingStepLabels(const std::vector<PreprocessingStepRecord>& steps,
                                                 const std::optional<std::string>& legacyAuditNote);

// The run's warnings without repeats; with a legacy audit note, warnings about the legacy fields
// are dropped and the note appended; a run without an input contract ends with
// kLegacyRunInputWarning.
std::vector<std::string> preprocessingSourceWarnings(const std::vector<std::string>& warnings,
                                                     const std::optional<std::string>& legacyAuditNote,
                                                     bool hasInputContract);

namespace detail {
std::string joinTexts(const std::vector<std::string>& texts, std::string_view separator);
}

// The key=value lines of a run's provenance record, 8 to 12 of them. Works on any provenance
// record with the fields recordingAnonymizedId, rawRecordingId, preprocessingRunName,
// badChannels, suggestedBadChannels, filterSettings, detrendSettings, referenceState,
// asrSummary, icaSummary, nonClinicalDisclaimer, badChannelSuggestions, interpolatedChannels and
// icaRemoval.
template <class Provenance>
std::vector<std::string> preprocessingProvenanceSummary(const Provenance& p) {
    std::vector<std::string> lines;
    lines.reserve(12);
    lines.push_back("recording=" + p.recordingAnonymizedId);
    lines.push_back("rawRecordingId=" + p.rawRecordingId.text());
    lines.push_back("preprocessingRun=" + p.preprocessingRunName);
    lines.push_back("badChannels=" + detail::joinTexts(p.badChannels, "; "));
    lines.push_back("filter=" + p.filterSettings);
    lines.push_back("detrend=" + p.detrendSettings);
    lines.push_back("reference=" + p.referenceState);
    lines.push_back("disclaimer=" + p.nonClinicalDisclaimer);
    if (p.badChannelSuggestions && !p.badChannelSuggestions->empty())
        lines.push_back("badChannelCheck=" + detail::joinTexts(*p.badChannelSuggestions, " | "));
    if (p.interpolatedChannels && !p.interpolatedChannels->empty())
        lines.push_back("interpolated=" + detail::joinTexts(*p.interpolatedChannels, "; "));
    if (p.icaRemoval) lines.push_back("icaRemoval=" + *p.icaRemoval);
    if (!p.suggestedBadChannels.empty() || p.asrSummary || p.icaSummary)
        lines.push_back("legacyPreprocessing=" + std::string(kLegacyPreprocessingAuditNote));
    return lines;
}

}  // namespace nevo
