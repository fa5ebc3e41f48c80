#pragma once

// An external paired-subject design of a channel-group comparison: one integrated band power
// per independent subject in a baseline and a comparison window, with the user's statement of
// where the values come from and of the assumptions a paired test needs. Stored with the
// comparison's parameters.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/analysis/PowerSpectrumRecords.h"

namespace nevo {

// One subject. Identity is `id`.
struct PairedObservation {
    std::string id;  // the subject's pair ID from the table
    double baseline = 0;
    double comparison = 0;

    bool operator==(const PairedObservation&) const = default;
};

// Identity is `id`.
struct PairedObservationDesign {
    Uuid id;
    Uuid baselineWindowID;
    Uuid comparisonWindowID;
    Uuid regionID;
    PowerSpectrumFrequencyBand band = PowerSpectrumFrequencyBand::infraslow;
    std::string measurementUnit;    // "uV^2" for designs read from a table
    std::string sourceDescription;  // as typed
    std::string observationUnit;    // "independent paired subject" for designs read from a table
    bool independentSubjectsConfirmed = false;
    bool signExchangeabilityConfirmed = false;
    std::vector<PairedObservation> observations;  // in table order
    std::uint64_t seed = 0;
    std::int64_t bootstrapResamples = 0;
    std::int64_t schemaVersion = 1;

    bool operator==(const PairedObservationDesign&) const = default;
};

// What a paired inference found. The p-values and the interval are absent when the design's
// assumptions are not confirmed, its values can't be used, or the computation was cancelled.
struct PairedInferenceResult {
    std::optional<double> wilcoxonP;
    std::optional<double> permutationP;
    std::optional<double> bootstrapCILow;  // 95% interval of the mean difference
    std::optional<double> bootstrapCIHigh;
    std::string method;  // how the p-values were obtained, or "unavailable"
    std::string observationUnit;
    std::int64_t sampleSize = 0;
    std::int64_t nonzeroSampleSize = 0;
    std::string alternative;
    std::string zeroPolicy;
    std::string tiePolicy;
    std::string ciMethod;
    std::int64_t resamplingCount = 0;
    std::uint64_t randomSeed = 0;
    std::optional<std::string> reason;  // why results are missing
    std::string algorithmVersion;
    std::int64_t wilcoxonSignAssignments = 0;
    std::int64_t permutationSignAssignments = 0;
    std::int64_t bootstrapReplicates = 0;

    bool operator==(const PairedInferenceResult&) const = default;
};

void toJson(json::Json& out, const PairedObservation& value);
void fromJson(const json::Json& in, PairedObservation& value);
void toJson(json::Json& out, const PairedObservationDesign& value);
void fromJson(const json::Json& in, PairedObservationDesign& value);
void toJson(json::Json& out, const PairedInferenceResult& value);
void fromJson(const json::Json& in, PairedInferenceResult& value);

}  // namespace nevo
