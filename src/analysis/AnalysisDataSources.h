#pragma once

// What an analysis reads before it reads anything: the data sources a recording offers (Raw
// first, then its saved preprocessing runs), the channels a source allows, which channels can be
// analysed (voltage channels only) and which channels a montage needs read. Pure functions of
// the recording model: no file access, nothing thrown, safe on any thread.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Uuid.h"
#include "model/analysis/AnalysisChannelMetadata.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/edf/EDFHeader.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

struct Recording;

// The caution a processed source gets when one of its steps may change infraslow power.
inline constexpr std::string_view kInfraslowSourceWarning =
    "Infraslow power is valid only with true DC-coupled recordings. High-pass filtering, detrending, or "
    "baseline-style operations may change infraslow power. Use Raw or an Infraslow-safe preparation run "
    "when inspecting infraslow activity.";

// The snapshot of a saved run as a data source: its name, chips, step lines, warnings and
// provenance lines.
AnalysisDataSourceSnapshot processedDataSource(const PreprocessingRun& run);

// True when the run is `runID` of the recording `recordingID`.
bool preprocessingRunMatches(const PreprocessingRun& run, const Uuid& runID, const Uuid& recordingID);

// The Raw snapshot, then the recording's runs newest first (equal times keep their stored order).
std::vector<AnalysisDataSourceSnapshot> analysisDataSourceChoices(const Recording& recording,
                                                                  const std::vector<PreprocessingRun>& runs);

// The output channels of the source "raw" or a run id text; none when the source imposes no
// restriction (Raw, not a run id, no such run of this recording, no outputs in its contract).
std::optional<std::set<std::int64_t>> preprocessingRunOutputChannels(
    std::string_view dataSourceID, const Uuid& recordingID, const std::vector<PreprocessingRun>& runs);

// The selection fitted to what a source offers among the page's eligible channels: unchanged
// when nothing is offered or no offered channel is eligible, else the kept part of the selection,
// or every allowed channel when none of the selection is kept.
std::set<std::int64_t> restrictChannelSelection(const std::set<std::int64_t>& selection,
                                                const std::optional<std::set<std::int64_t>>& offered,
                                                const std::vector<std::int64_t>& eligible);

// Not an annotation channel, and a usable calibration.
bool isReadableAnalysisChannel(const EDFChannel& channel);
// A readable channel that is a trigger/status channel or has no voltage unit.
bool isUnitExcludedChannel(const EDFChannel& channel);

// The requested list without unit-excluded channels; order and repeats of the rest kept, indexes
// of no channel passed through.
std::vector<std::int64_t> analyzableChannelIndexes(const std::vector<std::int64_t>& requested,
                                                   const Recording& recording);

// The analysable channels of the recording's selection, else of every usable signal channel.
std::vector<std::int64_t> selectedAnalyzableChannelIndexes(const Recording& recording);

// The sorted channels to read so that the recording's montage can be formed over `requested`.
std::vector<std::int64_t> montageReadChannelIndexes(const std::vector<std::int64_t>& requested,
                                                    const Recording& recording);

// The infraslow caution for a processed source whose steps or warnings mention high-pass,
// detrend, ASR or ICA; empty otherwise.
std::vector<std::string> infraslowSourceWarnings(const AnalysisDataSourceSnapshot& source);

// The recording's name in every analysis result and export file name: the anonymised id trimmed,
// else "Recording " and the recording's id.
std::string recordingAnalysisLabel(const Recording& recording);

// The metadata of an analysed trace over `sampleCount` samples.
AnalysisChannelMetadata analysisChannelMetadata(const SignalTrace& trace, std::int64_t sampleCount,
                                                std::optional<std::string> algorithmVersion);
// The metadata of a channel's spectrum; `algorithmVersion` replaces the spectrum's own when given.
AnalysisChannelMetadata analysisChannelMetadata(const PowerSpectrumChannelResult& spectrum,
                                                std::optional<std::string> algorithmVersion);

}  // namespace nevo
