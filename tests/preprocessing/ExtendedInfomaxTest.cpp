/*
 * Exercises the extended Infomax fit on mixtures whose sources are known, along with its block
 * size, starting rate and random draws. whiteMixture makes the input and keeps the sources and the
 * rotation, so the weights found can be multiplied back and compared with the truth. failureOf
 * turns an expected Failure into its code. The remaining tests steer the fit through its Settings
 * to reach each way it can end: converged, out of passes, out of learning rate, diverged or
 * cancelled.
 */
#include "preprocessing/ExtendedInfomax.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ICATestSources.h"

using namespace nevo;

namespace {

using Failure = ExtendedInfomax::Failure;

// Sources mixed by an orthogonal matrix stay white: the engine's input as the unmixer gives it.
struct WhiteMixture {
    // Rows are samples and columns are sources, so mixing multiplies by the transposed rotation on
    // the right.
    Eigen::MatrixXd sources;
    Eigen::MatrixXd rotation;
    std::vector<float> data;
};

WhiteMixture whiteMixture(std::int64_t n, std::int64_t m) {
    WhiteMixture w;
    w.sources = icatest::sources(n, m);
    // Only the orthogonal factor Q of the mixing matrix is used. The result must be stored in a
    // real matrix, not in an auto variable, because householderQ() refers to the temporary
    // decomposition, which is gone after this statement.
    w.rotation = Eigen::HouseholderQR<Eigen::MatrixXd>(icatest::mixingMatrix(m, m)).householderQ();
    w.data = icatest::sampleMajor(w.sources * w.rotation.transpose());
    return w;
}

Failure::Code failureOf(std::span<const float> data, std::int64_t n, std::int64_t m,
                        const ExtendedInfomax::Settings& settings = {}) {
    // Only Failure is caught; another exception type passes through and fails the calling test.
    try {
        (void)ExtendedInfomax::fit(data, n, m, m, 1, settings);
    } catch (const Failure& f) {
        return f.code();
    }
    // The code returned below merely fills the return type. Without this line, a fit that wrongly
    // succeeds would pass wherever tooFewSamples is expected.
    ADD_FAILURE() << "no failure for n=" << n << " m=" << m;
    return Failure::Code::tooFewSamples;
}

TEST(ExtendedInfomax, BlockSizeAndStartingRate) {
    struct Case {
        std::int64_t n, block;
    };
    // The expected sizes agree with the smaller of 5 ln n and 0.3 n, rounded up: for 10000 that is
    // 46.05, so 47, and for 4 it is 1.2, so 2.
    for (const Case c : {Case{3, 1}, Case{4, 2}, Case{10000, 47}, Case{100000, 58}})
        EXPECT_EQ(ExtendedInfomax::blockSize(c.n), c.block) << c.n;
    // Integer division: 212 blocks of 47 cover 9964 samples, and 36 do not fill a block.
    EXPECT_EQ(10000 / ExtendedInfomax::blockSize(10000), 212);
    // This is 0.00065 / ln 19. For one channel ln 1 would be 0 and the division would have no
    // finite result, so the logarithm of 3 is expected there.
    EXPECT_NEAR(ExtendedInfomax::startingLearningRate(19), 0.000221, 0.0000005);
    EXPECT_DOUBLE_EQ(ExtendedInfomax::startingLearningRate(1), 0.00065 / std::log(3.0));
}

// The draws shuffle the samples and pick the kurtosis rows; the oracle check replays them as the
// draw modulo the bound, so the quick remainder must be that number exactly, at the edges of its
// range too.
TEST(ExtendedInfomax, DrawBelowABoundIsTheDrawModuloTheBound) {
    const std::uint64_t bounds[] = {1,
                                    2,
                                    (1ULL << 13) - 1,
                                    1ULL << 13,
                                    (1ULL << 13) + 1,
                                    76800,
                                    1000003,
                                    (1ULL << 32) + 15,
                                    (1ULL << 52) - 1,
                                    1ULL << 52,
                                    (1ULL << 52) + 1,
                                    0xFFFFFFFFFFFFFFFFULL};
    for (const std::uint64_t bound : bounds) {
        // Two generators with the same seed run side by side, so below() must take exactly one
        // draw per call. A version that rejects and redraws would put them out of step and fail,
        // even if its values were evenly spread.
        SplitMix64 draws(7), reference(7);
        for (int i = 0; i < 200000; ++i) {
            const std::uint64_t expected = reference.next() % bound;
            const std::uint64_t got = draws.below(bound);
            if (got != expected) {
                ADD_FAILURE() << "bound " << bound << " draw " << i << ": " << got << " instead of "
                              << expected;
                // The first mismatch is enough; going on could print up to 200000 messages for one
                // bound.
                break;
            }
        }
    }
}

TEST(ExtendedInfomax, RefusesTooFewSamplesOrNoComponent) {
    // The values don't matter, because these calls must be refused on their counts alone. Having
    // no component is reported with the same code as having too few samples.
    const std::vector<float> data(400, 0.5f);
    EXPECT_EQ(failureOf(data, 3, 1), Failure::Code::tooFewSamples);
    EXPECT_EQ(failureOf(data, 0, 1), Failure::Code::tooFewSamples);
    EXPECT_EQ(failureOf(data, 200, 0), Failure::Code::tooFewSamples);
    EXPECT_EQ(std::string(Failure::tooFewSamples().what()), "There are too few samples to fit ICA.");
    EXPECT_EQ(std::string(Failure::diverged().what()),
              "ICA did not settle: its learning rate fell below its lowest value.");
    // Four samples are enough for two blocks of two.
    std::vector<float> four = {1, -1, 0.5f, -0.5f};
    ExtendedInfomax::Settings one;
    // One pass is enough to show that the fit starts; nothing is said about convergence on four
    // samples.
    one.maxPasses = 1;
    EXPECT_EQ(ExtendedInfomax::fit(four, 4, 1, 1, 1, one).passes, 1);
}

TEST(ExtendedInfomax, NoPassGivesTheStartingState) {
    const auto w = whiteMixture(500, 3);
    ExtendedInfomax::Settings settings;
    settings.maxPasses = 0;
    // The fourth argument, 19, differs from the three components on purpose: it shows below that
    // the starting rate follows that argument and not the component count.
    const auto r = ExtendedInfomax::fit(w.data, 500, 3, 19, 5, settings);
    // The starting weights are the identity, so without a pass the input is left unmixed as it
    // came.
    EXPECT_EQ(r.weights, (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(r.bias, std::vector<double>(3, 0.0));
    EXPECT_EQ(r.passes, 0);
    EXPECT_FALSE(r.converged);
    EXPECT_EQ(r.change, 0);
    EXPECT_EQ(r.learningRate, ExtendedInfomax::startingLearningRate(19));
}

TEST(ExtendedInfomax, RecoversSuperAndSubGaussianSourcesDeterministically) {
    // Two super-Gaussian (Laplace), two uniform and two sine sources; more than 6000 samples, so
    // the kurtosis estimates draw samples from the generator too.
    const std::int64_t n = 12000, m = 6;
    // The data are built once and used for three fits, so any difference between the results comes
    // from the seed.
    const auto w = whiteMixture(n, m);
    std::vector<std::string> texts;
    std::vector<double> fractions;
    const auto progress = [&](std::string_view text, double fraction) {
        texts.emplace_back(text);
        fractions.push_back(fraction);
    };
    const auto r = ExtendedInfomax::fit(w.data, n, m, m, 20261129, {}, progress);
    EXPECT_TRUE(r.converged);
    EXPECT_LT(r.change, 0.0000004);
    // Progress is reported once per pass, the last one included.
    ASSERT_EQ(static_cast<std::int64_t>(texts.size()), r.passes);
    EXPECT_EQ(texts.front(), "Fitting, pass 1");
    EXPECT_EQ(texts.back(), "Fitting, pass " + std::to_string(r.passes));
    // The fit's own share of the progress ends at 0.95, which leaves room for the steps a caller
    // runs after it.
    for (const double f : fractions) {
        EXPECT_GE(f, 0.25);
        EXPECT_LE(f, 0.95);
    }

    // Weights are stored row by row, while Eigen reads column by column by default; without
    // RowMajor the matrix would come out transposed.
    const Eigen::Map<const Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>> W(
        r.weights.data(), m, m);
    // The first two factors rebuild the mixed data in double precision, and each row is then
    // unmixed. ICA cannot fix the order or sign of its components, so the sources are matched by
    // best correlation instead of column by column.
    const Eigen::MatrixXd found = w.sources * w.rotation.transpose() * W.transpose();
    for (const double c : icatest::bestCorrelations(w.sources, found)) EXPECT_GT(c, 0.99);

    // The whole result must be equal, bit-for-bit numbers included. This call has no progress
    // callback, so reporting must not influence the fit either.
    EXPECT_EQ(ExtendedInfomax::fit(w.data, n, m, m, 20261129, {}), r);
    const auto other = ExtendedInfomax::fit(w.data, n, m, m, 20261130, {});
    EXPECT_NE(other.weights, r.weights);
}

TEST(ExtendedInfomax, ConvergenceIsNotTestedOnTheFirstTwoPasses) {
    const auto w = whiteMixture(2000, 2);
    ExtendedInfomax::Settings settings;
    // Such a tolerance would accept the change of any ordinary pass, so stopping at pass 3 shows
    // that passes 1 and 2 were not tested.
    settings.tolerance = 1e9;
    const auto r = ExtendedInfomax::fit(w.data, 2000, 2, 2, 3, settings);
    EXPECT_TRUE(r.converged);
    EXPECT_EQ(r.passes, 3);

    // Resetting brings back the default tolerance, so the limit of four passes is what ends this
    // fit.
    settings = {};
    settings.maxPasses = 4;
    const auto limited = ExtendedInfomax::fit(w.data, 2000, 2, 2, 3, settings);
    EXPECT_FALSE(limited.converged);
    EXPECT_EQ(limited.passes, 4);
    EXPECT_GT(limited.change, 0);
}

TEST(ExtendedInfomax, RunningOutOfRateEndsTheFitUnconvergedUnlessThePassSettled) {
    // Every pass anneals (any angle, 0 included, exceeds -1 degree) and halves the rate.
    const auto w = whiteMixture(2000, 2);
    const double start = ExtendedInfomax::startingLearningRate(2);
    struct Case {
        const char* name;
        double tolerance;
        double floorShare;  // of the starting rate
        std::int64_t passes;
        bool converged;
    };
    // The rate falls to 0.5, 0.25 and 0.125 of its start. With a floor of 0.3 the fit ends after
    // pass 2, as 0.25 lies below it. With 0.2 it reaches pass 3, where the rate drops under the
    // floor and the change is accepted in the same pass: convergence must win.
    for (const Case c : {Case{"below the floor after pass 2", 0.0000004, 0.3, 2, false},
                         Case{"the settled pass wins over the floor", 1e9, 0.2, 3, true}}) {
        ExtendedInfomax::Settings settings;
        settings.annealDegrees = -1;
        settings.annealFactor = 0.5;
        settings.tolerance = c.tolerance;
        settings.minLearningRate = start * c.floorShare;
        const auto r = ExtendedInfomax::fit(w.data, 2000, 2, 2, 3, settings);
        EXPECT_EQ(r.passes, c.passes) << c.name;
        EXPECT_EQ(r.converged, c.converged) << c.name;
        // Halving is exact in binary floating point, so equality holds without a tolerance. It
        // also shows that the rate is still reduced after the converging pass.
        EXPECT_EQ(r.learningRate, std::ldexp(start, -static_cast<int>(c.passes))) << c.name;
        EXPECT_GT(r.change, 0) << c.name;
    }
}

TEST(ExtendedInfomax, BlownUpWeightsRestartUntilTheRateRunsOut) {
    // Huge or non-finite inputs blow the weights up on the first block of every attempt.
    struct Case {
        const char* name;
        float value;
    };
    for (const Case c : {Case{"huge", 1e7f}, Case{"NaN", std::numeric_limits<float>::quiet_NaN()},
                         Case{"infinite", std::numeric_limits<float>::infinity()}}) {
        auto w = whiteMixture(1000, 3);
        // A step of 7 is no multiple of the three components, so the bad values reach each of them
        // in turn.
        for (std::size_t i = 0; i < w.data.size(); i += 7) w.data[i] = c.value;
        EXPECT_EQ(failureOf(w.data, 1000, 3), Failure::Code::diverged) << c.name;
    }
    // With no room below the starting rate, the first blow-up fails at once.
    auto w = whiteMixture(1000, 3);
    for (float& v : w.data) v *= 1e7f;
    ExtendedInfomax::Settings settings;
    settings.minLearningRate = ExtendedInfomax::startingLearningRate(3) * 0.95;
    EXPECT_EQ(failureOf(w.data, 1000, 3, settings), Failure::Code::diverged);
}

TEST(ExtendedInfomax, ObservesCancellation) {
    const auto w = whiteMixture(3000, 3);
    CancellationSource before;
    // Cancelled before the call, without a progress callback: the token itself has to be looked
    // at.
    before.cancel();
    EXPECT_THROW(ExtendedInfomax::fit(w.data, 3000, 3, 3, 1, {}, {}, before.token()), CancelledError);

    CancellationSource during;
    int calls = 0;
    const auto cancelAfterTwo = [&](std::string_view, double) {
        // The cancellation comes from inside the second report, so the fit must notice it before
        // reporting a third time; the count of 2 at the end checks that.
        if (++calls == 2) during.cancel();
    };
    EXPECT_THROW(ExtendedInfomax::fit(w.data, 3000, 3, 3, 1, {}, cancelAfterTwo, during.token()),
                 CancelledError);
    EXPECT_EQ(calls, 2);
}

}  // namespace
