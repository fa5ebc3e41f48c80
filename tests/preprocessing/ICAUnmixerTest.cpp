/*
 * Tests the ICA fit from its linear algebra up to the final ordering of components, on synthetic
 * mixtures whose sources are known. The eigen solver and the inverse are checked first, against
 * Eigen and by multiplying back; then whole fits are checked for recovered sources, component
 * counts, refusals and cancellation. Data goes in as flat sample-major floats, and matrices come
 * back as flat row-major vectors, which the tests view through row-major Eigen maps. Tests that
 * don't need a converged result cap the number of passes.
 */
#include "preprocessing/ICAUnmixer.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "ICATestSources.h"

using namespace nevo;

namespace {

using Failure = ExtendedInfomax::Failure;
using RowMatrixD = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

// n samples of k channels: `count` sources mixed by a fixed matrix, plus a channel offset.
Eigen::MatrixXd mixture(std::int64_t n, std::int64_t k, std::int64_t count) {
    // The sources use their default seed, so a test can call icatest::sources with the same n and
    // count to get the true sources back. The offsets of 0, 10, 20 and so on mean that a fit has
    // to centre each channel first.
    Eigen::MatrixXd x = icatest::sources(n, count) * icatest::mixingMatrix(k, count).transpose();
    for (std::int64_t c = 0; c < k; ++c) x.col(c).array() += 10.0 * static_cast<double>(c);
    return x;
}

ExtendedInfomax::Settings fewPasses(std::int64_t passes) {
    ExtendedInfomax::Settings s;
    s.maxPasses = passes;
    return s;
}

// Runs a short fit that is expected to fail and returns its failure code. Other exceptions, such
// as a cancellation, are not caught here.
Failure::Code failureOf(std::vector<float> data, std::int64_t n, std::int64_t k,
                        std::optional<std::int64_t> components = std::nullopt) {
    try {
        (void)ICAUnmixer::fit(std::move(data), n, k, 1, components, fewPasses(3));
    } catch (const Failure& f) {
        return f.code();
    }
    // Marks the test as failed even where the caller expects diverged, the value returned next
    // just to satisfy the signature.
    ADD_FAILURE() << "no failure for n=" << n << " k=" << k;
    return Failure::Code::diverged;
}

TEST(ICAUnmixer, JacobiEigenAndGaussJordanInverse) {
    const std::int64_t k = 7;
    Eigen::MatrixXd a = icatest::mixingMatrix(k, k);
    const Eigen::MatrixXd c = a * a.transpose();
    const RowMatrixD row = c;
    const auto eig = ICAUnmixer::symmetricEigen(std::vector<double>(row.data(), row.data() + k * k), k);
    // Eigen lists eigenvalues in ascending order and symmetricEigen in descending order, hence the
    // index k - 1 - i below.
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> reference(c);
    for (std::int64_t i = 0; i < k; ++i) {
        EXPECT_NEAR(eig.values[static_cast<std::size_t>(i)], reference.eigenvalues()[k - 1 - i], 1e-10);
        if (i > 0) {
            EXPECT_GE(eig.values[static_cast<std::size_t>(i - 1)], eig.values[static_cast<std::size_t>(i)]);
        }
    }
    const Eigen::Map<const RowMatrixD> V(eig.vectors.data(), k, k);
    const Eigen::VectorXd lambda = Eigen::Map<const Eigen::VectorXd>(eig.values.data(), k);
    // Eigenvectors are fixed only up to sign, so they are checked by rebuilding the matrix and by
    // their orthonormality, not against the reference vectors.
    EXPECT_LT((V * lambda.asDiagonal() * V.transpose() - c).cwiseAbs().maxCoeff(), 1e-10);
    EXPECT_LT((V.transpose() * V - Eigen::MatrixXd::Identity(k, k)).cwiseAbs().maxCoeff(), 1e-12);

    // Equal eigenvalues keep their index order; a diagonal matrix needs no rotation.
    const auto diagonal = ICAUnmixer::symmetricEigen({1, 0, 0, 0, 3, 0, 0, 0, 1}, 3);
    EXPECT_EQ(diagonal.values, (std::vector<double>{3, 1, 1}));
    // The vectors are columns of a row-major matrix: the first column is (0, 1, 0), the axis of
    // the eigenvalue 3.
    EXPECT_EQ(diagonal.vectors, (std::vector<double>{0, 1, 0, 1, 0, 0, 0, 0, 1}));

    // Unlike c, a is not symmetric, so passing its column-major data directly would hand over the
    // transpose.
    const RowMatrixD ar = a;
    const auto inv = ICAUnmixer::inverse(std::vector<double>(ar.data(), ar.data() + k * k), k);
    ASSERT_TRUE(inv);
    const Eigen::Map<const RowMatrixD> I(inv->data(), k, k);
    EXPECT_LT((I * a - Eigen::MatrixXd::Identity(k, k)).cwiseAbs().maxCoeff(), 1e-12);
    EXPECT_FALSE(ICAUnmixer::inverse({1, 2, 2, 4}, 2));
    // Invertible on paper, but a pivot as small as 1e-15 counts as singular.
    EXPECT_FALSE(ICAUnmixer::inverse({1e-15, 0, 0, 1}, 2));
    EXPECT_TRUE(ICAUnmixer::inverse({0, 1, 1, 0}, 2));  // needs a row swap
}

TEST(ICAUnmixer, RecoversMixedSourcesWithConsistentMatrices) {
    const std::int64_t n = 20000, k = 6;
    const Eigen::MatrixXd x = mixture(n, k, k);
    const auto fit = ICAUnmixer::fit(icatest::sampleMajor(x), n, k, 20261129, std::nullopt, {});
    ASSERT_EQ(fit.components, k);
    EXPECT_EQ(fit.rank, k);
    EXPECT_TRUE(fit.infomax.converged);
    const Eigen::Map<const RowMatrixD> unmixing(fit.unmixing.data(), k, k);
    const Eigen::Map<const RowMatrixD> mixing(fit.mixing.data(), k, k);
    EXPECT_LT((unmixing * mixing - Eigen::MatrixXd::Identity(k, k)).cwiseAbs().maxCoeff(), 1e-9);

    const Eigen::MatrixXd centred = x.rowwise() - x.colwise().mean();
    const Eigen::MatrixXd activations = centred * unmixing.transpose();
    // ICA leaves the order and sign of the components open, so each source is compared by its
    // largest absolute correlation with any activation.
    for (const double c : icatest::bestCorrelations(icatest::sources(n, k), activations)) EXPECT_GT(c, 0.99);

    // The shares are each component's pattern energy times its activation variance, normalised.
    double total = 0;
    std::vector<double> raw;
    for (std::int64_t i = 0; i < k; ++i) {
        // Divides by n, not n - 1; the factor would cancel in the normalised shares anyway.
        const double variance = (activations.col(i).array() - activations.col(i).mean()).square().mean();
        raw.push_back(mixing.col(i).squaredNorm() * variance);
        total += raw.back();
    }
    for (std::int64_t i = 0; i < k; ++i)
        EXPECT_NEAR(fit.varianceShare[static_cast<std::size_t>(i)], raw[static_cast<std::size_t>(i)] / total,
                    1e-5);
    EXPECT_NEAR(std::accumulate(fit.varianceShare.begin(), fit.varianceShare.end(), 0.0), 1.0, 1e-12);

    // The same data, seed and settings must give an equal fit, field by field as far as Fit's
    // comparison goes.
    EXPECT_EQ(ICAUnmixer::fit(icatest::sampleMajor(x), n, k, 20261129, std::nullopt, {}), fit);
}

TEST(ICAUnmixer, ComponentCountFollowsRankSamplesAndRequest) {
    struct Case {
        const char* name;
        std::int64_t n, k, sources;
        bool duplicate, averageReference;
        std::optional<std::int64_t> requested;
        std::int64_t rank, components;
    };
    const Case cases[] = {
        {"full rank", 10240, 19, 19, false, false, std::nullopt, 19, 19},
        {"copied channel", 4000, 5, 5, true, false, std::nullopt, 4, 4},
        {"average reference", 10240, 19, 19, false, true, std::nullopt, 18, 18},
        {"short data", 200, 8, 8, false, false, std::nullopt, 8, 3},
        {"requested", 4000, 5, 5, false, false, 2, 5, 2},
    };
    for (const Case& c : cases) {
        Eigen::MatrixXd x = mixture(c.n, c.k, c.sources);
        // The last channel becomes an exact copy of the first, offset included, which takes the
        // rank from 5 to 4.
        if (c.duplicate) x.col(c.k - 1) = x.col(0);
        // Each sample now sums to zero across the channels, which costs one rank. After the cast
        // to float this holds only up to rounding, so the rank has to be judged with a tolerance.
        if (c.averageReference) x = x.colwise() - x.rowwise().mean();
        const auto fit = ICAUnmixer::fit(icatest::sampleMajor(x), c.n, c.k, 3, c.requested, fewPasses(2));
        EXPECT_EQ(fit.rank, c.rank) << c.name;
        EXPECT_EQ(fit.components, c.components) << c.name;
        // Unmixing is components by k and mixing is k by components, so both hold the same number
        // of entries even when fewer components than channels are kept.
        EXPECT_EQ(fit.unmixing.size(), static_cast<std::size_t>(c.components * c.k)) << c.name;
        EXPECT_EQ(fit.mixing.size(), static_cast<std::size_t>(c.components * c.k)) << c.name;
        EXPECT_EQ(fit.varianceShare.size(), static_cast<std::size_t>(c.components)) << c.name;
    }
}

TEST(ICAUnmixer, RefusesDataThatCannotCarryAComponent) {
    EXPECT_EQ(failureOf(std::vector<float>(4000 * 4, 0.0f), 4000, 4), Failure::Code::tooFewSamples);
    // A constant channel is all zeros once centred, so this has no variance to fit, just like the
    // zeros above.
    EXPECT_EQ(failureOf(std::vector<float>(4000 * 4, 3.0f), 4000, 4), Failure::Code::tooFewSamples);
    EXPECT_EQ(failureOf(icatest::sampleMajor(mixture(19, 2, 2)), 19, 2), Failure::Code::tooFewSamples);
    // The data would do here; it is the request for 0 components that is refused, with the same
    // code.
    EXPECT_EQ(failureOf(icatest::sampleMajor(mixture(500, 2, 2)), 500, 2, 0), Failure::Code::tooFewSamples);
    EXPECT_EQ(failureOf({}, 0, 2), Failure::Code::tooFewSamples);
    for (const float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3e38f}) {
        auto data = icatest::sampleMajor(mixture(2000, 3, 3));
        // With 3 channels, entry 1234 is channel 1 of sample 411, and entry 1237 is the same
        // channel one sample later.
        data[1234] = bad;
        if (bad == 3e38f) data[1237] = bad;  // finite, but its square overflows the covariance
        EXPECT_EQ(failureOf(std::move(data), 2000, 3), Failure::Code::diverged) << bad;
    }
}

TEST(ICAUnmixer, CancellationPropagates) {
    CancellationSource source;
    // Cancelled before the fit starts, so the outcome does not depend on timing.
    source.cancel();
    EXPECT_THROW(ICAUnmixer::fit(icatest::sampleMajor(mixture(2000, 3, 3)), 2000, 3, 1, std::nullopt, {}, {},
                                 source.token()),
                 CancelledError);
}

TEST(ICAUnmixer, OrdersBySharesAndMakesEveryStrongestChannelPositive) {
    ICAUnmixer::Fit fit;
    fit.components = 3;
    // Unmixing 3 by 2, mixing 2 by 3 (row-major).
    fit.unmixing = {1, 2, 3, 4, 5, 6};
    fit.mixing = {0.5, -3, 1, -0.2, 1, -1};
    fit.varianceShare = {0.25, 0.5, 0.25};
    // Negating a component flips both its unmixing row and its mixing column, so their product,
    // the component's part of the signal, stays the same: here (3, 4) with (-3, 1) becomes (-3,
    // -4) with (3, -1).
    const auto ordered = ICAUnmixer::orderedComponents(fit, 2);
    // Component 1 first (its strongest weight -3 makes it negated), then 0 and 2 in fitted order;
    // component 2's tie between 1 and -1 takes the first, positive entry.
    EXPECT_EQ(ordered.varianceShare, (std::vector<double>{0.5, 0.25, 0.25}));
    EXPECT_EQ(ordered.unmixingRows, (std::vector<std::vector<double>>{{-3, -4}, {1, 2}, {5, 6}}));
    EXPECT_EQ(ordered.mixingRows, (std::vector<std::vector<double>>{{3, 0.5, 1}, {-1, -0.2, -1}}));
}

}  // namespace
