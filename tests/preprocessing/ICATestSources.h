#pragma once

// Independent test sources (super- and sub-Gaussian) and their mixtures for the ICA tests.

#include <Eigen/Dense>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "preprocessing/ExtendedInfomax.h"

namespace nevo::icatest {

// n samples by `count` sources, column-major in an Eigen matrix, each of zero mean and unit
// variance: Laplace (super-Gaussian), uniform and sine (sub-Gaussian), in turn.
inline Eigen::MatrixXd sources(std::int64_t n, std::int64_t count, std::uint64_t seed = 7) {
    SplitMix64 rng(seed);
    auto uniform = [&] { return static_cast<double>(rng.next() >> 11) * 0x1.0p-53; };
    Eigen::MatrixXd s(n, count);
    for (std::int64_t j = 0; j < count; ++j) {
        const double frequency = 0.013 * static_cast<double>(j + 1) + 0.0007;
        for (std::int64_t t = 0; t < n; ++t) {
            const double u = uniform();
            switch (j % 3) {
                case 0:
                    s(t, j) = (u < 0.5 ? 1 : -1) * std::log(1e-300 + 1 - 2 * std::abs(u - 0.5));
                    break;
                case 1:
                    s(t, j) = 2 * u - 1;
                    break;
                default:
                    s(t, j) = std::sin(2 * std::numbers::pi * frequency * static_cast<double>(t) + u * 0.3);
                    break;
            }
        }
        s.col(j).array() -= s.col(j).mean();
        s.col(j) /= std::sqrt(s.col(j).squaredNorm() / static_cast<double>(n));
    }
    return s;
}

// A fixed, well-conditioned k by count mixing matrix.
inline Eigen::MatrixXd mixingMatrix(std::int64_t k, std::int64_t count) {
    Eigen::MatrixXd a(k, count);
    for (std::int64_t c = 0; c < k; ++c)
        for (std::int64_t j = 0; j < count; ++j)
            a(c, j) = (c == j ? 2.0 : 0.0) +
                      std::sin(1.7 * static_cast<double>(c + 1) * static_cast<double>(j + 2));
    return a;
}

// Sample-major single-precision copy of an n by k matrix.
inline std::vector<float> sampleMajor(const Eigen::MatrixXd& x) {
    std::vector<float> out(static_cast<std::size_t>(x.size()));
    for (Eigen::Index t = 0; t < x.rows(); ++t)
        for (Eigen::Index c = 0; c < x.cols(); ++c)
            out[static_cast<std::size_t>(t * x.cols() + c)] = static_cast<float>(x(t, c));
    return out;
}

// Largest |correlation| of each true source with any recovered one.
inline std::vector<double> bestCorrelations(const Eigen::MatrixXd& truth, const Eigen::MatrixXd& found) {
    std::vector<double> best(static_cast<std::size_t>(truth.cols()), 0.0);
    for (Eigen::Index i = 0; i < truth.cols(); ++i) {
        const Eigen::VectorXd a = truth.col(i).array() - truth.col(i).mean();
        for (Eigen::Index j = 0; j < found.cols(); ++j) {
            const Eigen::VectorXd b = found.col(j).array() - found.col(j).mean();
            const double r = a.dot(b) / std::sqrt(a.squaredNorm() * b.squaredNorm());
            best[static_cast<std::size_t>(i)] = std::max(best[static_cast<std::size_t>(i)], std::abs(r));
        }
    }
    return best;
}

}  // namespace nevo::icatest
