#include "preprocessing/ExtendedInfomax.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <stdexcept>
#include <string>

namespace nevo {

namespace {

using RowMatrixF = Eigen::Matrix<float, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
using ConstDataMap = Eigen::Map<const RowMatrixF>;

double progressFraction(double change, std::int64_t passes) {
    double p = std::log10(std::max(change, 0.000000000001) / 0.1) / std::log10(0.000004);
    p = std::max(p, static_cast<double>(passes) / 1000.0);
    if (!(p < 1)) return 0.95;
    return 0.25 + 0.7 * std::max(p, 0.0);
}

}  // namespace

std::int64_t ExtendedInfomax::blockSize(std::int64_t samples) {
    if (samples < 1) return 0;
    const double n = static_cast<double>(samples);
    return static_cast<std::int64_t>(std::ceil(std::min(0.3 * n, 5.0 * std::log(n))));
}

double ExtendedInfomax::startingLearningRate(std::int64_t channels) {
    return 0.00065 / std::log(static_cast<double>(std::max<std::int64_t>(channels, 3)));
}

ExtendedInfomax::Result ExtendedInfomax::fit(std::span<const float> data, std::int64_t samples,
                                             std::int64_t components, std::int64_t channels,
                                             std::uint64_t seed, const Settings& settings,
                                             const ICAProgress& progress, const CancellationToken& cancel) {
    const std::int64_t n = samples;
    const std::int64_t m = components;
    const std::int64_t block = blockSize(n);
    if (m < 1 || n < 1 || block < 2 || n / block < 1) throw Failure::tooFewSamples();
    if (static_cast<std::int64_t>(data.size()) < n * m)
        throw std::invalid_argument("extended Infomax: the data hold fewer than samples x components values");
    const std::int64_t blocksPerPass = n / block;

    double eta = startingLearningRate(channels);
    const ConstDataMap all(data.data(), n, m);

    Eigen::MatrixXd W = Eigen::MatrixXd::Identity(m, m);
    Eigen::VectorXd b = Eigen::VectorXd::Zero(m);
    Eigen::VectorXd startSigns = Eigen::VectorXd::Ones(m);
    for (std::int64_t i = 0; i < std::min(settings.initiallySubGaussian, m); ++i) startSigns[i] = -1;
    Eigen::VectorXd signs = startSigns;
    Eigen::VectorXd previousSigns = startSigns;
    Eigen::VectorXd kurtosis = Eigen::VectorXd::Zero(m);
    Eigen::MatrixXd passStart = W;
    Eigen::MatrixXd previousDelta = Eigen::MatrixXd::Zero(m, m);
    double previousChange = 0;
    std::int64_t spacing = 1;
    std::int64_t unchangedSigns = 0;
    std::int64_t blockCount = 0;
    std::int64_t passes = 0;
    double change = 0;

    Result result;
    if (settings.maxPasses < 1) {
        result.weights.assign(static_cast<std::size_t>(m * m), 0.0);
        for (std::int64_t i = 0; i < m; ++i) result.weights[static_cast<std::size_t>(i * m + i)] = 1.0;
        result.bias.assign(static_cast<std::size_t>(m), 0.0);
        result.learningRate = eta;
        return result;
    }

    const std::int64_t K = std::min(settings.kurtosisSampleSize, n);
    std::vector<std::int64_t> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), std::int64_t{0});
    SplitMix64 rng(seed);

    // Every buffer of the fit, made once.
    RowMatrixF Wt(m, m);  // transposed weights, single precision
    Eigen::RowVectorXf bf(m);
    RowMatrixF X(block, m), U(block, m), Y(block, m);
    Eigen::MatrixXf G(m, m), H(m, m);
    Eigen::RowVectorXf ySum(m);
    Eigen::MatrixXd Q(m, m), QW(m, m), delta(m, m);
    RowMatrixF kurtosisSample(K < n ? K : 0, m);
    RowMatrixF A(K, m);
    const Eigen::MatrixXd blockIdentity = Eigen::MatrixXd::Identity(m, m) * static_cast<double>(block);

    auto refreshSingle = [&] {
        Wt = W.transpose().cast<float>();
        bf = b.transpose().cast<float>();
    };

    auto estimateSigns = [&] {
        refreshSingle();
        if (K < n) {
            for (std::int64_t r = 0; r < K; ++r)
                kurtosisSample.row(r) =
                    all.row(static_cast<Eigen::Index>(rng.below(static_cast<std::uint64_t>(n))));
            A.noalias() = kurtosisSample * Wt;
        } else {
            A.noalias() = all * Wt;
        }
        for (std::int64_t i = 0; i < m; ++i) {
            double mean = 0;
            for (std::int64_t r = 0; r < K; ++r) mean += A(r, i);
            mean /= static_cast<double>(K);
            double s2 = 0, s4 = 0;
            for (std::int64_t r = 0; r < K; ++r) {
                const double d = A(r, i) - mean;
                const double d2 = d * d;
                s2 += d2;
                s4 += d2 * d2;
            }
            const double v = s2 / static_cast<double>(K);
            const double k = v > 0 ? (s4 / static_cast<double>(K)) / (v * v) - 3.0 : 0.0;
            kurtosis[i] = (1.0 - settings.kurtosisMomentum) * k + settings.kurtosisMomentum * kurtosis[i];
            signs[i] = kurtosis[i] + settings.signBias >= 0 ? 1.0 : -1.0;
        }
        if (signs == previousSigns) {
            if (unchangedSigns + 1 < settings.signStableCount) {
                ++unchangedSigns;
            } else {
                spacing *= settings.extendedBlockGrowth;
                unchangedSigns = 0;
            }
        } else {
            unchangedSigns = 0;
        }
        previousSigns = signs;
    };

    bool converged = false;
    for (;;) {
        cancel.throwIfCancelled();
        for (std::int64_t i = n - 1; i >= 1; --i) {
            const auto j = static_cast<std::int64_t>(rng.below(static_cast<std::uint64_t>(i + 1)));
            if (i != j) std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
        }

        bool restarted = false;
        for (std::int64_t c = 0; c < blocksPerPass; ++c) {
            if (c % 16 == 0) cancel.throwIfCancelled();
            refreshSingle();
            for (std::int64_t r = 0; r < block; ++r)
                X.row(r) = all.row(static_cast<Eigen::Index>(order[static_cast<std::size_t>(c * block + r)]));
            U.noalias() = X * Wt;
            U.rowwise() += bf;
            Y = U.array().tanh().matrix();
            G.noalias() = Y.transpose() * U;
            H.noalias() = U.transpose() * U;
            Q = blockIdentity - signs.asDiagonal() * G.cast<double>() - H.cast<double>();
            QW.noalias() = Q * W;
            W += eta * QW;
            ySum.noalias() = Y.colwise().sum();
            for (std::int64_t j = 0; j < m; ++j) b[j] -= 2.0 * eta * static_cast<double>(ySum[j]);

            bool blownUp = false;
            for (Eigen::Index e = 0; e < W.size() && !blownUp; ++e) {
                const double w = W.data()[e];
                blownUp = !std::isfinite(w) || std::abs(w) > settings.maxWeight;
            }
            if (blownUp) {
                eta *= settings.restartFactor;
                if (!(eta > settings.minLearningRate)) throw Failure::diverged();
                W.setIdentity();
                passStart.setIdentity();
                b.setZero();
                signs = startSigns;
                previousSigns = startSigns;
                kurtosis.setZero();
                previousDelta.setZero();
                previousChange = 0;
                spacing = 1;
                unchangedSigns = 0;
                passes = 0;
                restarted = true;
                break;
            }
            ++blockCount;
            if (blockCount % spacing == 0) estimateSigns();
        }
        if (restarted) continue;

        delta = W - passStart;
        change = delta.squaredNorm();
        ++passes;
        double angle = 0;
        if (passes >= 3 && change > 0 && previousChange > 0) {
            const double ratio =
                (delta.array() * previousDelta.array()).sum() / std::sqrt(change * previousChange);
            angle = std::acos(std::clamp(ratio, -1.0, 1.0)) * 180.0 / std::numbers::pi;
        }
        if (angle > settings.annealDegrees) {
            eta *= settings.annealFactor;
            previousDelta = delta;
            previousChange = change;
        } else if (passes == 1) {
            previousDelta = delta;
            previousChange = change;
        }
        if (progress) progress("Fitting, pass " + std::to_string(passes), progressFraction(change, passes));
        if (passes >= 3 && change < settings.tolerance) {
            converged = true;
            break;
        }
        if (change > settings.blowUpChange) eta *= settings.blowUpFactor;
        if (eta < settings.minLearningRate) break;
        passStart = W;
        if (passes >= settings.maxPasses) break;
    }

    result.weights.resize(static_cast<std::size_t>(m * m));
    for (std::int64_t i = 0; i < m; ++i)
        for (std::int64_t j = 0; j < m; ++j) result.weights[static_cast<std::size_t>(i * m + j)] = W(i, j);
    result.bias.assign(b.data(), b.data() + m);
    result.passes = passes;
    result.converged = converged;
    result.change = change;
    result.learningRate = eta;
    return result;
}

}  // namespace nevo
