#pragma once

// The analysis history page without Qt: the runs of all recordings or of one, newest first;
// the wide page's search over titles and summaries; the run its detail shows; the detail's
// width; the note when the search finds nothing; whether it offers Start Analysis.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Uuid.h"
#include "model/recording/Recording.h"
#include "model/research/AnalysisRunRecord.h"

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

// The wide table's confirmation texts for a run.
std::string deleteRunConfirmationTitle(const AnalysisRunRecord& run);
inline constexpr std::string_view kDeleteRunMessage =
    "The saved run and its results are removed from this device. The recording and its other runs stay.";

}  // namespace nevo::workspacepages
