#pragma once

// The compact preprocessing runs page: its sections (one per recording, the one with the newest run
// first, rows newest first), the analysis a run is used in (the power spectrum over the run's
// cleaned signal with the default display filter), and the report flow's outcomes.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Uuid.h"
#include "compact/analysis/PhoneAnalysisRoute.h"
#include "export/engine/ResearchExportArtifact.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/LocalExportRecord.h"

namespace nevo::compact {

namespace preprocessing_page_texts {
inline constexpr std::string_view making = "Making the report…";
inline constexpr std::string_view notSaved = "The report was made but could not be saved.";
}  // namespace preprocessing_page_texts

struct PhonePreprocessingSection {
    Uuid recordingID;
    std::string title;  // the recording's name, else the first run's anonymised id
    std::vector<PreprocessingRun> runs;
    bool operator==(const PhonePreprocessingSection&) const = default;
};

// The runs (of one recording when given) by recording; sections by their newest run, newest
// first (equal ones in the order their recordings first appear); rows newest first, stable.
std::vector<PhonePreprocessingSection> preprocessingSections(const std::vector<PreprocessingRun>& runs,
                                                             const std::vector<Recording>& recordings,
                                                             const std::optional<Uuid>& recordingID);

// The Power Spectral Analysis of the run's cleaned signal: the recording's resume window, the
// default display filter (not the recording's), its analysable selected channels, the current
// viewer window as scope and the run's UUID text as data source.
PhoneAnalysisRoute preprocessingAnalysisRoute(const Recording& recording, const PreprocessingRun& run);

// The stored record of a new report: a new id, the recording, the artifact's title as title and
// type, its path, made now; nothing else set.
LocalExportRecord preprocessingReportRecord(const Recording& recording,
                                            const ResearchExportArtifact& artifact, Timestamp now);

// One report run: write it, keep it, and hand back the stored record to share. `status` holds what
// the page's status line shows afterwards (empty: none).
struct PhoneReportOutcome {
    std::optional<LocalExportRecord> stored;
    std::string status;
};
struct PhoneReportSteps {
    std::function<ResearchExportArtifact(const Recording&, const PreprocessingRun&)> write;  // may throw
    std::function<bool(const LocalExportRecord&)> save;
    std::function<const std::vector<LocalExportRecord>&()> records;
    std::function<std::string()> activeError;
};
// After the save: the stored record under the page's id, else the model's error or the fixed line.
PhoneReportOutcome finishPreprocessingReport(const LocalExportRecord& record, bool saved,
                                             const std::vector<LocalExportRecord>& records,
                                             const std::string& activeError);
PhoneReportOutcome runPreprocessingReport(const Recording& recording, const PreprocessingRun& run,
                                          const PhoneReportSteps& steps, Timestamp now);

}  // namespace nevo::compact
