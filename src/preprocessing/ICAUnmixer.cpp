/*
 * Fits an ICA to a block of channel data in one pass over a reused buffer. fit centres the
 * samples, gets the covariance, decomposes it with symmetricEigen, and whitens the data onto as
 * many principal components as rank, sample count and the caller allow. Extended Infomax then
 * finds a square weight matrix, and inverse turns it back so that unmixing and mixing are
 * expressed in channels. orderedComponents is a separate step on a finished Fit that sorts and
 * orients the components. Matrices held in plain vectors are row-major throughout, and the long
 * sums are kept in double although the samples are float.
 */
#include "preprocessing/ICAUnmixer.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace nevo {

namespace {

using RowMatrixF = Eigen::Matrix<float, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
using RowMatrixD = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
constexpr std::int64_t kBlockSamples = 4096;

// Row-major offset: row 2, column 1 in a matrix 4 wide is 2 * 4 + 1 = 9.
std::size_t at(std::int64_t row, std::int64_t column, std::int64_t width) {
    return static_cast<std::size_t>(row * width + column);
}

}  // namespace

// Each rotation zeroes one off-diagonal pair of a, and the same rotations gathered in v turn the
// identity into the eigenvectors. The diagonal of a ends as the eigenvalues. The matrix must be
// symmetric, because the convergence test and the angles read the upper triangle alone.
ICAUnmixer::EigenSystem ICAUnmixer::symmetricEigen(std::vector<double> a, std::int64_t k) {
    std::vector<double> v(static_cast<std::size_t>(k * k), 0.0);
    for (std::int64_t i = 0; i < k; ++i) v[at(i, i, k)] = 1.0;
    auto A = [&](std::int64_t r, std::int64_t c) -> double& { return a[at(r, c, k)]; };
    auto V = [&](std::int64_t r, std::int64_t c) -> double& { return v[at(r, c, k)]; };

    // Rotations preserve this sum of squares, so it is computed once and serves as the scale for
    // the convergence test.
    double full = 0;
    for (const double x : a) full += x * x;
    for (int sweep = 0; sweep < 100; ++sweep) {
        double off = 0;
        for (std::int64_t p = 0; p < k; ++p)
            for (std::int64_t q = p + 1; q < k; ++q) off += A(p, q) * A(p, q);
        // Convergence is relative to the size of the matrix. For a matrix that is practically zero
        // the relative limit would vanish in rounding, so there the off-diagonal part must be
        // exactly zero. Otherwise 100 sweeps is the limit.
        if (full <= 1e-300 ? off == 0 : off <= 1e-26 * full) break;
        for (std::int64_t p = 0; p < k; ++p) {
            for (std::int64_t q = p + 1; q < k; ++q) {
                const double apq = A(p, q);
                // Skips entries too small to divide by; the negated comparison skips NaN as well.
                if (!(std::abs(apq) > 1e-300)) continue;
                const double theta = (A(q, q) - A(p, p)) / (2 * apq);
                // The smaller root of t * t + 2 * theta * t - 1 = 0, which keeps the rotation
                // within 45 degrees. For the matrix with rows (1, 1) and (1, 1), theta is 0, t is
                // 1 and c = s = 0.7071, which leaves 0 and 2 on the diagonal.
                const double t = (theta >= 0 ? 1.0 : -1.0) / (std::abs(theta) + std::sqrt(theta * theta + 1));
                const double c = 1 / std::sqrt(t * t + 1);
                const double s = t * c;
                // Columns are rotated first, then rows on the updated values. Both passes are
                // needed: together they keep the matrix symmetric and its eigenvalues unchanged.
                for (std::int64_t r = 0; r < k; ++r) {
                    const double x = A(r, p), y = A(r, q);
                    A(r, p) = c * x - s * y;
                    A(r, q) = s * x + c * y;
                }
                for (std::int64_t r = 0; r < k; ++r) {
                    const double x = A(p, r), y = A(q, r);
                    A(p, r) = c * x - s * y;
                    A(q, r) = s * x + c * y;
                }
                for (std::int64_t r = 0; r < k; ++r) {
                    const double x = V(r, p), y = V(r, q);
                    V(r, p) = c * x - s * y;
                    V(r, q) = s * x + c * y;
                }
            }
        }
    }

    std::vector<std::int64_t> order(static_cast<std::size_t>(k));
    std::iota(order.begin(), order.end(), std::int64_t{0});
    // Sorts indexes rather than values so that each eigenvector column can follow its eigenvalue
    // below.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::int64_t x, std::int64_t y) { return A(x, x) > A(y, y); });
    EigenSystem out;
    out.values.resize(static_cast<std::size_t>(k));
    out.vectors.resize(static_cast<std::size_t>(k * k));
    for (std::int64_t i = 0; i < k; ++i) {
        const std::int64_t from = order[static_cast<std::size_t>(i)];
        out.values[static_cast<std::size_t>(i)] = A(from, from);
        for (std::int64_t r = 0; r < k; ++r) out.vectors[at(r, i, k)] = V(r, from);
    }
    return out;
}

// Row operations that reduce a to the identity are repeated on inv, which starts as the identity
// and ends as the inverse. Both arrays must receive each swap, division and subtraction.
std::optional<std::vector<double>> ICAUnmixer::inverse(std::vector<double> a, std::int64_t m) {
    std::vector<double> inv(static_cast<std::size_t>(m * m), 0.0);
    for (std::int64_t i = 0; i < m; ++i) inv[at(i, i, m)] = 1.0;
    for (std::int64_t j = 0; j < m; ++j) {
        std::int64_t pivot = j;
        for (std::int64_t r = j + 1; r < m; ++r)
            if (std::abs(a[at(r, j, m)]) > std::abs(a[at(pivot, j, m)])) pivot = r;
        const double value = a[at(pivot, j, m)];
        // Written as a negated comparison so that a NaN pivot is refused too.
        if (!(std::abs(value) > 1e-14)) return std::nullopt;
        if (pivot != j) {
            for (std::int64_t c = 0; c < m; ++c) {
                std::swap(a[at(pivot, c, m)], a[at(j, c, m)]);
                std::swap(inv[at(pivot, c, m)], inv[at(j, c, m)]);
            }
        }
        for (std::int64_t c = 0; c < m; ++c) {
            a[at(j, c, m)] /= value;
            inv[at(j, c, m)] /= value;
        }
        for (std::int64_t r = 0; r < m; ++r) {
            // f is copied before the inner loop because that loop overwrites a[r, j] when c
            // reaches j.
            const double f = a[at(r, j, m)];
            if (r == j || f == 0) continue;
            for (std::int64_t c = 0; c < m; ++c) {
                a[at(r, c, m)] -= f * a[at(j, c, m)];
                inv[at(r, c, m)] -= f * inv[at(j, c, m)];
            }
        }
    }
    return inv;
}

// Runs the whole fit. The order matters because the buffer changes meaning on the way: raw
// samples, then centred samples, then whitened rows of m values. Each stage reads what the one
// before left there.
ICAUnmixer::Fit ICAUnmixer::fit(std::vector<float>&& data, std::int64_t samples, std::int64_t channels,
                                std::uint64_t seed, std::optional<std::int64_t> components,
                                const ExtendedInfomax::Settings& settings, const ICAProgress& progress,
                                const CancellationToken& cancel) {
    using Failure = ExtendedInfomax::Failure;
    const std::int64_t n = samples;
    const std::int64_t k = channels;
    if (n < 1 || k < 1) throw Failure::tooFewSamples();
    if (static_cast<std::int64_t>(data.size()) < n * k)
        throw std::invalid_argument("ICA unmixer: the data hold fewer than samples x channels values");

    // Centring. A sample that is not a finite number would leave the fit no way to settle.
    Eigen::Map<RowMatrixF> all(data.data(), n, k);
    // Summed in double, since adding many float samples in single precision would lose low digits
    // of the mean.
    std::vector<double> sums(static_cast<std::size_t>(k), 0.0);
    for (std::int64_t t = 0; t < n; ++t) {
        const float* row = data.data() + t * k;
        for (std::int64_t c = 0; c < k; ++c) sums[static_cast<std::size_t>(c)] += row[c];
    }
    Eigen::RowVectorXf mean(k);
    for (std::int64_t c = 0; c < k; ++c) {
        const double value = sums[static_cast<std::size_t>(c)] / static_cast<double>(n);
        // One NaN or infinite sample makes its channel's sum non-finite, so checking the k means
        // is enough to find it.
        if (!std::isfinite(value)) throw Failure::diverged();
        mean[c] = static_cast<float>(value);
    }
    all.rowwise() -= mean;

    // Covariance, divided by n, from single-precision block products added in double.
    RowMatrixD covariance = RowMatrixD::Zero(k, k);
    Eigen::MatrixXf blockProduct(k, k);
    for (std::int64_t t0 = 0; t0 < n; t0 += kBlockSamples) {
        const std::int64_t rows = std::min(kBlockSamples, n - t0);
        const auto x = all.middleRows(t0, rows);
        blockProduct.noalias() = x.transpose() * x;
        covariance += blockProduct.cast<double>();
    }
    covariance /= static_cast<double>(n);
    // The samples may all be finite and their single-precision products still overflow; this
    // catches that before the eigenvalue step.
    if (!covariance.allFinite()) throw Failure::diverged();

    const EigenSystem eigen =
        symmetricEigen(std::vector<double>(covariance.data(), covariance.data() + k * k), k);
    // symmetricEigen returns the largest value first. The floor keeps the threshold above zero for
    // constant data, whose rank then comes out as 0 and ends in tooFewSamples below.
    const double largest = std::max(eigen.values[0], 1e-300);
    std::int64_t rank = 0;
    for (const double lambda : eigen.values)
        if (lambda > 0.000001 * largest) ++rank;
    // Besides the rank, the sample count limits m so that n is at least 20 * m * m. With 8000
    // samples, sqrt(8000 / 20) = 20, so at most 20 components are fitted.
    std::int64_t m =
        std::min(rank, static_cast<std::int64_t>(std::floor(std::sqrt(static_cast<double>(n) / 20.0))));
    // A requested count can lower m but not raise it; a request of zero or less ends in the
    // failure on the next line.
    if (components) m = std::min(m, *components);
    if (m < 1) throw Failure::tooFewSamples();

    // Whitening: row i of P is eigenvector i over the square root of its eigenvalue.
    RowMatrixD P(m, k);
    for (std::int64_t i = 0; i < m; ++i) {
        // m does not exceed the rank and the values are sorted, so each eigenvalue used here is
        // positive and the root and division are valid.
        const double scale = 1.0 / std::sqrt(eigen.values[static_cast<std::size_t>(i)]);
        for (std::int64_t c = 0; c < k; ++c) P(i, c) = eigen.vectors[at(c, i, k)] * scale;
    }
    // Samples are rows here, so whitening multiplies by P transposed from the right.
    const RowMatrixF Pt = P.transpose().cast<float>();
    // The product goes through its own buffer because its destination in data overlaps the rows it
    // is computed from.
    RowMatrixF whiteBlock(std::min(kBlockSamples, n), m);
    for (std::int64_t t0 = 0; t0 < n; t0 += kBlockSamples) {
        const std::int64_t rows = std::min(kBlockSamples, n - t0);
        whiteBlock.topRows(rows).noalias() = all.middleRows(t0, rows) * Pt;
        // The whitened rows land at or before this block's own rows, never over later blocks.
        std::copy_n(whiteBlock.data(), rows * m, data.data() + t0 * m);
    }
    // From here the buffer holds n rows of m values. The map named all still describes rows of k
    // and must not be read again.
    data.resize(static_cast<std::size_t>(n * m));

    Fit out;
    out.infomax = ExtendedInfomax::fit(data, n, m, k, seed, settings, progress, cancel);
    const Eigen::Map<const RowMatrixD> W(out.infomax.weights.data(), m, m);

    // Joins whitening and rotation into one matrix, so that a centred channel vector gives its
    // components in a single product.
    RowMatrixD unmixing = W * P;
    // inverse takes its matrix by value, so the weights in out stay as Infomax returned them.
    const auto inverted = inverse(out.infomax.weights, m);
    if (!inverted) throw Failure::diverged();
    const Eigen::Map<const RowMatrixD> Winv(inverted->data(), m, m);
    // D undoes the whitening: P divides by the root of the eigenvalue and D multiplies by it, so P
    // * D is the identity. Hence unmixing * mixing = W * P * D * Winv is the identity as well, up
    // to rounding.
    RowMatrixD D(k, m);
    for (std::int64_t c = 0; c < k; ++c)
        for (std::int64_t i = 0; i < m; ++i)
            D(c, i) = eigen.vectors[at(c, i, k)] * std::sqrt(eigen.values[static_cast<std::size_t>(i)]);
    RowMatrixD mixing = D * Winv;

    // Activation variances from single-precision block products, summed in double.
    const Eigen::Map<const RowMatrixF> white(data.data(), n, m);
    const RowMatrixF Wt = W.transpose().cast<float>();
    RowMatrixF activations(std::min(kBlockSamples, n), m);
    std::vector<double> sum(static_cast<std::size_t>(m), 0.0), squares(static_cast<std::size_t>(m), 0.0);
    for (std::int64_t t0 = 0; t0 < n; t0 += kBlockSamples) {
        const std::int64_t rows = std::min(kBlockSamples, n - t0);
        activations.topRows(rows).noalias() = white.middleRows(t0, rows) * Wt;
        for (std::int64_t t = 0; t < rows; ++t)
            for (std::int64_t i = 0; i < m; ++i) {
                const double a = activations(t, i);
                sum[static_cast<std::size_t>(i)] += a;
                squares[static_cast<std::size_t>(i)] += a * a;
            }
    }
    std::vector<double> raw(static_cast<std::size_t>(m));
    double total = 0;
    for (std::int64_t i = 0; i < m; ++i) {
        const double meanI = sum[static_cast<std::size_t>(i)] / static_cast<double>(n);
        // Mean of the squares minus square of the mean; rounding can push this slightly below zero
        // for a flat activation, hence the clamp.
        const double variance =
            std::max(squares[static_cast<std::size_t>(i)] / static_cast<double>(n) - meanI * meanI, 0.0);
        // The variance component i adds, summed over the channels. A mixing column (3, 4) with
        // activation variance 2 gives 25 * 2 = 50. Scaling a component up and its column down by
        // the same factor leaves this number unchanged.
        raw[static_cast<std::size_t>(i)] = mixing.col(i).squaredNorm() * variance;
        total += raw[static_cast<std::size_t>(i)];
    }
    out.varianceShare.resize(static_cast<std::size_t>(m));
    for (std::int64_t i = 0; i < m; ++i)
        out.varianceShare[static_cast<std::size_t>(i)] =
            raw[static_cast<std::size_t>(i)] / std::max(total, 1e-300);

    // Both matrices are declared row-major, so copying their storage straight out gives the layout
    // that orderedComponents indexes.
    out.unmixing.assign(unmixing.data(), unmixing.data() + m * k);
    out.mixing.assign(mixing.data(), mixing.data() + k * m);
    out.components = m;
    out.rank = rank;
    return out;
}

// Sorts by variance share, largest first with ties in fit order, and moves row, column and share
// of a component together. channels must be the k the fit was made with, since the flat matrices
// are cut up by it.
ICAUnmixer::OrderedComponents ICAUnmixer::orderedComponents(const Fit& fit, std::int64_t channels) {
    const std::int64_t m = fit.components;
    const std::int64_t k = channels;
    std::vector<std::int64_t> order(static_cast<std::size_t>(m));
    std::iota(order.begin(), order.end(), std::int64_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::int64_t x, std::int64_t y) {
        return fit.varianceShare[static_cast<std::size_t>(x)] >
               fit.varianceShare[static_cast<std::size_t>(y)];
    });
    OrderedComponents out;
    out.mixingRows.assign(static_cast<std::size_t>(k), std::vector<double>(static_cast<std::size_t>(m)));
    for (std::int64_t slot = 0; slot < m; ++slot) {
        const std::int64_t i = order[static_cast<std::size_t>(slot)];
        std::vector<double> row(fit.unmixing.begin() + i * k, fit.unmixing.begin() + (i + 1) * k);
        std::vector<double> column(static_cast<std::size_t>(k));
        // Finds the channel with the largest magnitude; the strict comparison below lets the
        // lowest index win a tie.
        std::int64_t strongest = 0;
        for (std::int64_t c = 0; c < k; ++c) {
            column[static_cast<std::size_t>(c)] = fit.mixing[at(c, i, m)];
            if (std::abs(column[static_cast<std::size_t>(c)]) >
                std::abs(column[static_cast<std::size_t>(strongest)]))
                strongest = c;
        }
        // The sign of an ICA component is arbitrary, so the strongest channel is made positive. A
        // column (0.2, -0.9) becomes (-0.2, 0.9). Row and column must flip together, or their
        // product, the component's contribution to the signal, would change sign.
        if (k > 0 && column[static_cast<std::size_t>(strongest)] < 0) {
            for (double& x : row) x = -x;
            for (double& x : column) x = -x;
        }
        out.unmixingRows.push_back(std::move(row));
        for (std::int64_t c = 0; c < k; ++c)
            out.mixingRows[static_cast<std::size_t>(c)][static_cast<std::size_t>(slot)] =
                column[static_cast<std::size_t>(c)];
        out.varianceShare.push_back(fit.varianceShare[static_cast<std::size_t>(i)]);
    }
    return out;
}

}  // namespace nevo
