#pragma once

// The analysis history page without Qt: the runs of all recordings or of one, newest first;
// the wide page's search over titles and summaries; the run its detail shows; the detail's
// width; the note when the search finds nothing; whether it offers Start Analysis.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Uuid.h"
#include "kit/ListTableColumns.h"
#include "model/recording/Recording.h"
#include "model/research/AnalysisRunRecord.h"
#include "workspacepages/analysis/AnalysisRunTexts.h"

namespace nevo::workspacepages {

// The runs of `recordingId` (all without one), newest first; equal save times keep the
// model's order.
std::vector<AnalysisRunRecord> scopedRuns(const std::vector<AnalysisRunRecord>& runs,
                                          const std::optional<Uuid>& recordingId);
// True when `text` holds `query` under the locale's comparison with case ignored.
bool localizedContains(std::string_view text, std::string_view query, const std::string& locale = {});
// The search text trimmed; empty lists every run, else the runs whose title or summary holds it.
std::vector<AnalysisRunRecord> searchedRuns(const std::vector<AnalysisRunRecord>& scoped,
                                            std::string_view search, const std::string& locale = {});
// The chosen run among the searched ones, else the first; none for an empty list.
std::optional<AnalysisRunRecord> historySelectedRun(const std::vector<AnalysisRunRecord>& searched,
                                                    const std::optional<Uuid>& selectedRunID);
// 320 before measuring, else 0.32 W kept within 320...440 (the preprocessing runs' too).
double listDetailWidth(double pageWidth);
// "No saved runs match \"alpha\"."
std::string noMatchNote(std::string_view search);
bool historyCanStartAnalysis(const std::vector<Recording>& recordings,
                             const std::optional<Uuid>& recordingId);

// The list form (no search, no selection): a run's row, and the runs a swipe deletes.
struct CompactHistoryRow {
    Uuid id;
    std::string title;
    std::string summary;
    std::string savedDate;   // the date style without a time ("Dec 5, 2025")
    std::string identifier;  // "AnalysisRun-" + the title
    bool operator==(const CompactHistoryRow&) const = default;
};
std::vector<CompactHistoryRow> compactHistoryRows(const std::vector<AnalysisRunRecord>& scoped,
                                                  const DateContext& dates);
// The ids of the runs at the swiped positions of the scoped list; positions past its end count
// for nothing.
std::vector<Uuid> runIdsAtPositions(const std::vector<AnalysisRunRecord>& scoped,
                                    const std::vector<std::size_t>& positions);
// "Clear Recording History" shows for one recording's history with runs in it.
bool historyShowsClearRecording(const std::vector<AnalysisRunRecord>& scoped,
                                const std::optional<Uuid>& recordingId);

// The wide table's columns: Saved run (flexible, kept), Module, Recording and Saved, which give
// way in the order Recording, Module, Saved. Recording's width (104) stays below its minimum
// (120), as the table is given both.
std::vector<kit::KitListColumn> historyColumns();

// The Recording column's text of a run: its recording as the library names it (the display name
// trimmed, else the anonymised id, the name a rename gave it included), or the run's anonymised id
// once the recording left the library. `labels` is `recordingLabelMap` of the library.
std::string historyRecordingText(const AnalysisRunRecord& run,
                                 const std::unordered_map<Uuid, std::string>& labels);

// The facts of the wide run detail: Module, Channels, Overlap, DSP, Anonymised ID and Saved (the
// abbreviated date with the short time).
struct HistoryRunFact {
    std::string label;
    std::string value;
    bool operator==(const HistoryRunFact&) const = default;
};
std::vector<HistoryRunFact> historyRunFacts(const AnalysisRunRecord& run, const DateContext& dates);

// The wide table's confirmation texts for a run.
std::string deleteRunConfirmationTitle(const AnalysisRunRecord& run);
inline constexpr std::string_view kDeleteRunMessage =
    "The saved run and its results are removed from this device. The recording and its other runs stay.";

}  // namespace nevo::workspacepages
