#pragma once

// The completed numerical result of one analysis module, kept by its page and sealed into a
// saved run, and the recipe that says what the result was computed from.
//
// The Recording Overview result is carried as the JSON object it was stored as until its own
// record lives beside the others: a document that holds it reads, seals and writes back byte for
// byte.

#include <cstdint>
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
#include "model/analysis/RegionalBandPowerRecords.h"
#include "model/analysis/SpectrogramRecords.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/analysis/TimeDomainRecords.h"

namespace nevo {

// One stored result object carried unchanged; Tag keeps the carried kinds apart.
template <int Tag>
struct CarriedAnalysisResult {
    json::Opaque object = json::Opaque::object();

    bool operator==(const CarriedAnalysisResult&) const = default;
};
using CarriedRecordingOverviewAnalysis = CarriedAnalysisResult<2>;

// Written as it was read; reading takes any object.
template <int Tag>
void toJson(json::Json& out, const CarriedAnalysisResult<Tag>& value);
template <int Tag>
void fromJson(const json::Json& in, CarriedAnalysisResult<Tag>& value);

struct CompletedAnalysisSnapshot {
    // In the order of the case names "spectrum", "spectrogram", "timeline", "regional",
    // "timeDomain", "aperiodic", "recordingOverview".
    using Result = std::variant<PowerSpectrumAnalysis, SpectrogramAnalysis, BandPowerTimelineAnalysis,
                                RegionalBandPowerAnalysis, TimeDomainAnalysis, AperiodicSpectralSlopeAnalysis,
                                CarriedRecordingOverviewAnalysis>;
    Result result;

    std::string_view caseName() const;
    // The recording of the held result; absent only when a carried result has no readable one.
    std::optional<Uuid> recordingId() const;
    // Channel indexes of the held result's channel entries, without repeats, ascending.
    std::vector<std::int64_t> analyzedChannelIndexes() const;

    bool operator==(const CompletedAnalysisSnapshot&) const = default;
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
