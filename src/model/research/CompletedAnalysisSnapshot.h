#pragma once

// The completed numerical result of one analysis module, kept by its page and sealed into a
// saved run, and the recipe that says what the result was computed from.
//
// A Recording Overview stored by an earlier version as a plain JSON object reads into its typed
// record: the object's fields are the record's, so it seals and writes back as it was stored.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/analysis/AperiodicRecords.h"
#include "model/analysis/BandPowerTimelineRecords.h"
#include "model/trace/FilterSettings.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/analysis/RecordingOverviewRecords.h"
#include "model/analysis/RegionalBandPowerRecords.h"
#include "model/analysis/SpectrogramRecords.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/analysis/TimeDomainRecords.h"

namespace nevo {

// A value whose result, once made, never changes: copies share it (a saved spectrogram holds
// megabytes, and the workspace document is copied on every save), and two snapshots that share
// it compare equal without looking inside.
class CompletedAnalysisSnapshot {
public:
    // In the order of the case names "spectrum", "spectrogram", "timeline", "regional",
    // "timeDomain", "aperiodic", "recordingOverview".
    using Result = std::variant<PowerSpectrumAnalysis, SpectrogramAnalysis, BandPowerTimelineAnalysis,
                                RegionalBandPowerAnalysis, TimeDomainAnalysis, AperiodicSpectralSlopeAnalysis,
                                RecordingOverviewAnalysis>;

    CompletedAnalysisSnapshot();
    CompletedAnalysisSnapshot(Result result);  // NOLINT: a snapshot of the result, as written {result}

    const Result& result() const { return *result_; }
    // The result to change in place: a result other copies share is copied first, so they keep
    // what they hold.
    Result& mutableResult() {
        if (result_.use_count() != 1) result_ = std::make_shared<Result>(*result_);
        return *result_;
    }

    std::string_view caseName() const;
    // The recording of the held result.
    std::optional<Uuid> recordingId() const;
    // Channel indexes of the held result's channel entries, without repeats, ascending.
    std::vector<std::int64_t> analyzedChannelIndexes() const;

    bool operator==(const CompletedAnalysisSnapshot& other) const {
        return result_ == other.result_ || *result_ == *other.result_;
    }

private:
    std::shared_ptr<Result> result_;  // never null; only mutableResult() writes it, unshared
};

inline constexpr std::int64_t kCompletedAnalysisRecipeSchemaVersion = 1;

struct CompletedAnalysisRecipe {
    std::int64_t schemaVersion = kCompletedAnalysisRecipeSchemaVersion;  // any value is read
    Recording recordingSnapshot;
    std::optional<PreprocessingRun> preprocessingRunSnapshot;  // absent: the raw recording was analysed
    FilterSettings filterSettings;

    bool operator==(const CompletedAnalysisRecipe&) const = default;
};

// One key, the case name, holding {"_0": result}; reading counts only case-name keys and
// needs exactly one ("Invalid number of keys found, expected one.").
void toJson(json::Json& out, const CompletedAnalysisSnapshot& value);
void fromJson(const json::Json& in, CompletedAnalysisSnapshot& value);
void toJson(json::Json& out, const CompletedAnalysisRecipe& value);
void fromJson(const json::Json& in, CompletedAnalysisRecipe& value);

}  // namespace nevo
