#pragma once

// The plain-language texts of a Recording Overview: its warnings about what the grid does not
// show, and the descriptions stored in its parameters (channels left out and why, the montage
// or reference the data went through).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/overview/RecordingOverviewPlan.h"
#include "model/edf/RecordingTimeline.h"
#include "model/recording/Recording.h"
#include "model/trace/MontageRecords.h"

namespace nevo {

// "This range has 2 gaps (20 s without data). ..."; `gaps` already clipped to the range.
std::string recordingOverviewGapWarning(const std::vector<RecordingGap>& gaps);
// Up to three texts over every channel of the recording: no voltage unit, empty placeholders
// without calibration, the BioSemi Status channel.
std::vector<std::string> recordingOverviewLeftOutChannels(const Recording& recording);
std::string recordingOverviewReferenceText(const Recording& recording,
                                           const std::optional<MontagePreset>& montage);

// The overview's own warnings, in order: gaps, left-out data records inside the range, stretches
// too short for a window, the Nyquist limit, the column limit, flat rows (their labels, in row
// order).
std::vector<std::string> recordingOverviewWarnings(const Recording& recording,
                                                   const RecordingOverviewPlan& plan,
                                                   const std::vector<RecordingGap>& clippedGaps,
                                                   std::int64_t rowCount,
                                                   const std::vector<std::string>& flatRowLabels);

}  // namespace nevo
