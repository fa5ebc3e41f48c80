#pragma once

// A paired contrast between two saved windows over independent subjects: the design read from
// the user's table (one integrated band power per subject and window), and its inference, a
// conditional Wilcoxon signed-rank test, a paired mean sign-flip test and a percentile bootstrap
// interval of the mean difference, all two-sided and reproducible from the design's seed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Cancellation.h"
#include "base/Errors.h"
#include "base/SplitMix64.h"
#include "base/Uuid.h"
#include "model/analysis/PairedObservationDesign.h"

namespace nevo {

// The design could not be read; what() is the message for the user.
class PairedDesignError : public UserFacingError {
public:
    explicit PairedDesignError(const std::string& message) : UserFacingError(message) {}
};

inline constexpr std::int64_t kPairedDesignMaximumSubjects = 5000;
inline constexpr std::int64_t kPairedDesignBootstrapResamples = 9999;
inline constexpr std::string_view kPairedSubjectObservationUnit = "independent paired subject";

// A number in [0, bound) from the generator by rejection (rejected draws still advance the
// state), without the modulo bias; bound > 0. Every paired resampling draws its indexes this way.
std::uint64_t uniformBelow(SplitMix64& rng, std::uint64_t bound);

// The design of the table "pair_id,baseline,comparison" with one row per subject. Throws
// PairedDesignError with the first problem, naming the row for a row's problem.
PairedObservationDesign pairedDesignFromCSV(std::string_view csvText, const Uuid& id,
                                            const Uuid& baselineWindowID, const Uuid& comparisonWindowID,
                                            const Uuid& regionID, PowerSpectrumFrequencyBand band,
                                            const std::string& sourceDescription,
                                            bool independentSubjectsConfirmed,
                                            bool signExchangeabilityConfirmed, std::uint64_t seed);

// The inference over `differences` (comparison - baseline, in order). Never throws; a cancelled
// token leaves the values not yet computed absent.
PairedInferenceResult pairedInference(const std::vector<double>& differences,
                                      const std::string& observationUnit, bool assumptionsConfirmed,
                                      std::int64_t resamples, std::uint64_t seed,
                                      const CancellationToken& cancel = {});

// The design's inference: comparison - baseline per observation; confirmed only when both
// assumptions are.
PairedInferenceResult pairedInference(const PairedObservationDesign& design,
                                      const CancellationToken& cancel = {});

}  // namespace nevo
