#pragma once

// The rows, counts and one-line texts the compact Workspace tab derives from the research records:
// the Research Handoff records, the Continue Working entries (saved windows among them), a saved
// run's line, the newest-first order of runs,
// and a preprocessing run's summary with its filter texts. Pure functions of the records given;
// the pages derive them once per model revision.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "compact/home/PhoneActivity.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/AnalysisRunRecord.h"
#include "model/research/LocalExportRecord.h"
#include "model/research/ResearchScope.h"

namespace nevo::compact {

// The records the Workspace tab reads, as the application holds them (each in stored order).
struct PhoneWorkspaceRecords {
    const std::vector<Recording>* recordings = nullptr;
    const std::vector<AnalysisRunRecord>* analysisRuns = nullptr;
    const std::vector<PreprocessingRun>* preprocessingRuns = nullptr;
    const std::vector<LocalExportRecord>* exportRecords = nullptr;
    const std::vector<SavedResearchWindow>* savedWindows = nullptr;
};

struct PhoneWorkspaceData {
    using Names = std::unordered_map<Uuid, std::string>;
    static Names recordingNames(const std::vector<Recording>& recordings);

    // The records of type "Research Handoff" exactly, newest first (stable).
    static std::vector<LocalExportRecord> handoffs(const std::vector<LocalExportRecord>& exports);
    // The analysis, preprocessing and handoff entries of recent work and one entry per saved
    // window, newest first (stable), at most four.
    static std::vector<PhoneActivityEntry> continueItems(const PhoneWorkspaceRecords& records);
    // "window-<UUID>": "Saved window | <recording or "Recording"> | <start as a clock>".
    static PhoneActivityEntry windowEntry(const SavedResearchWindow& window, const Names& names);
    // "<recording without a trailing " Session"> | <range> | <channels>".
    static std::string runLine(const AnalysisRunRecord& run, const Recording* recording);
    // By save time, newest first, stable.
    static void sortRunsNewestFirst(std::vector<AnalysisRunRecord>& runs);
    // "Fp1, T3 out | 2 components removed | 50 Hz notch | 0.5 Hz high-pass", or "No changes".
    static std::string preprocessingSummary(const PreprocessingRun& run);
    // The notch text, then the high-pass text, of a filter description ("High-pass 0.5 Hz; notch
    // 50 Hz (Q 30)"); a later piece of a kind replaces an earlier one.
    static std::vector<std::string> filterSummaryParts(std::string_view description);
    // The first decimal number in the text, every character but digits and "." skipped (so never
    // negative); none when there is no digit.
    static std::optional<double> firstNumber(std::string_view text);
};

}  // namespace nevo::compact
