#pragma once

// The learning engine of ICA: extended Infomax on centred, whitened data. A natural-gradient
// update in small blocks of shuffled samples with a tanh nonlinearity whose sign per component
// follows running kurtosis estimates (super- or sub-Gaussian); the learning rate is annealed by
// the angle between successive weight changes and lowered on a restart when the weights blow up.
// Deterministic: the same data, seed and settings give the same result.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "base/Cancellation.h"
#include "base/Errors.h"
#include "base/SplitMix64.h"

namespace nevo {

// Text and fraction (0 to 1) of a long fit's progress.
using ICAProgress = std::function<void(std::string_view text, double fraction)>;

class ExtendedInfomax {
public:
    // The constants of one fit; the defaults are the values the ICA fit always passes.
    struct Settings {
        std::int64_t maxPasses = 1000;
        double tolerance = 0.0000004;
        double annealDegrees = 60;
        double annealFactor = 0.98;
        std::int64_t initiallySubGaussian = 1;
        std::int64_t kurtosisSampleSize = 6000;
        double kurtosisMomentum = 0.5;
        double signBias = 0.02;
        std::int64_t signStableCount = 25;
        std::int64_t extendedBlockGrowth = 2;
        double maxWeight = 1e8;
        double blowUpChange = 1e9;
        double blowUpFactor = 0.8;
        double restartFactor = 0.9;
        double minLearningRate = 0.000001;

        bool operator==(const Settings&) const = default;
    };

    struct Result {
        std::vector<double> weights;  // m by m, row-major: row i is component i over the whitened inputs
        std::vector<double> bias;     // m
        std::int64_t passes = 0;      // completed since the last restart
        bool converged = false;
        double change = 0;  // sum of squared weight changes over the last completed pass
        double learningRate = 0;

        bool operator==(const Result&) const = default;
    };

    class Failure : public UserFacingError {
    public:
        enum class Code { tooFewSamples, diverged };
        static Failure tooFewSamples() {
            return Failure(Code::tooFewSamples, "There are too few samples to fit ICA.");
        }
        static Failure diverged() {
            return Failure(Code::diverged,
                           "ICA did not settle: its learning rate fell below its lowest value.");
        }
        Code code() const { return code_; }
        bool operator==(const Failure& other) const { return code_ == other.code_; }

    private:
        Failure(Code code, const char* sentence) : UserFacingError(sentence), code_(code) {}
        Code code_;
    };

    // Block size of a fit over n samples: ceil(min(0.3 n, 5 ln n)).
    static std::int64_t blockSize(std::int64_t samples);
    // Learning rate a fit starts with: 0.00065 / ln(max(channels, 3)).
    static double startingLearningRate(std::int64_t channels);

    // `data`: n = samples rows of m = components values, sample-major, only read. `channels` is
    // the number of channels the data were whitened from (it sets the starting learning rate).
    // Throws Failure (tooFewSamples before any work, diverged from a pass) or CancelledError.
    static Result fit(std::span<const float> data, std::int64_t samples, std::int64_t components,
                      std::int64_t channels, std::uint64_t seed, const Settings& settings,
                      const ICAProgress& progress = {},
                      const CancellationToken& cancel = CancellationToken());
};

}  // namespace nevo
