#pragma once

// The activity of one recording for its compact page: an entry for each saved analysis run,
// preprocessing run, export and saved window of the recording, one for its bad-channel review,
// one per calendar day on which annotations were added, one for the last opening and one for the
// import; newest first, not cut.

#include <vector>

#include "compact/home/PhoneActivity.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/research/AnalysisRunRecord.h"
#include "model/research/LocalExportRecord.h"
#include "model/research/ResearchScope.h"

namespace nevo::compact {

std::vector<PhoneActivityEntry> recordingEntries(const Recording& recording,
                                                 const std::vector<AnalysisRunRecord>& analysisRuns,
                                                 const std::vector<PreprocessingRun>& preprocessingRuns,
                                                 const std::vector<LocalExportRecord>& exportRecords,
                                                 const std::vector<SavedResearchWindow>& savedWindows,
                                                 const kit::PhoneCalendar& calendar = {});

}  // namespace nevo::compact
