/*
 * Builds the matrix that subtracts chosen ICA components and applies it to a window of traces.
 * icaCleanedTraces first checks that the decomposition's channels are all present and share one
 * length and sample rate. It then gathers them as rows, takes out their common average, multiplies
 * by the result of icaCleaningMatrix and writes the rows back. A failed check gives no value, so a
 * caller that needs the uncleaned traces must keep its own copy.
 */
#include "preprocessing/ICARemoval.h"

#include <Eigen/Dense>
#include <unordered_map>

namespace nevo {

std::vector<double> icaCleaningMatrix(const ICADecomposition& decomposition,
                                      const std::set<std::int64_t>& removing) {
    const auto n = static_cast<std::int64_t>(decomposition.channelIndexes.size());
    std::vector<double> p(static_cast<std::size_t>(n * n), 0.0);
    // Starting from the identity means that with nothing to remove the matrix passes the channels
    // through unchanged.
    for (std::int64_t i = 0; i < n; ++i) p[static_cast<std::size_t>(i * n + i)] = 1.0;
    if (!decomposition.hasValidMatrices()) return p;
    const auto components = static_cast<std::int64_t>(decomposition.unmixing.size());
    for (const std::int64_t c : removing) {
        if (c < 0 || n == 0 || c >= components) continue;
        const auto& row = decomposition.unmixing[static_cast<std::size_t>(c)];
        for (std::int64_t j = 0; j < n; ++j) {
            // Entry (j, k) loses mixing[j][c] * unmixing[c][k]. With two channels, mixing column
            // (1, 0.5) and unmixing row (0.8, 0.4), the rows of p become (0.2, -0.4) and (-0.4,
            // 0.8).
            const double x = decomposition.mixing[static_cast<std::size_t>(j)][static_cast<std::size_t>(c)];
            if (x == 0) continue;
            for (std::int64_t k = 0; k < n; ++k)
                p[static_cast<std::size_t>(j * n + k)] -= x * row[static_cast<std::size_t>(k)];
        }
    }
    return p;
}

std::optional<std::vector<SignalTrace>> icaCleanedTraces(const PreprocessingICARemoval& removal,
                                                         std::vector<SignalTrace> traces) {
    const ICADecomposition& d = removal.decomposition;
    if (d.channelIndexes.empty() || !d.hasValidMatrices()) return std::nullopt;
    std::unordered_map<std::int64_t, std::size_t> position;
    // try_emplace keeps the earlier entry, so a repeated channel index resolves to its first
    // trace.
    for (std::size_t i = 0; i < traces.size(); ++i) position.try_emplace(traces[i].channelIndex, i);
    std::vector<std::size_t> rows;
    for (const std::int64_t index : d.channelIndexes) {
        const auto found = position.find(index);
        if (found == position.end()) return std::nullopt;
        rows.push_back(found->second);
    }
    const SignalTrace& first = traces[rows.front()];
    const std::size_t length = first.samples.size();
    if (length == 0) return std::nullopt;
    for (const std::size_t r : rows)
        if (traces[r].samples.size() != length || traces[r].sampleRate != first.sampleRate)
            return std::nullopt;

    const auto n = static_cast<Eigen::Index>(rows.size());
    const auto L = static_cast<Eigen::Index>(length);
    Eigen::MatrixXd X(n, L);
    for (Eigen::Index j = 0; j < n; ++j)
        X.row(j) =
            Eigen::Map<const Eigen::RowVectorXd>(traces[rows[static_cast<std::size_t>(j)]].samples.data(), L);
    // The average is taken across channels at each sample, over the decomposition's channels
    // alone. It is not added back, so these channels leave in their average reference.
    const Eigen::RowVectorXd mean = X.colwise().sum() * (1.0 / static_cast<double>(n));
    X.rowwise() -= mean;
    const std::set<std::int64_t> removed(removal.removed.begin(), removal.removed.end());
    const auto p = icaCleaningMatrix(d, removed);
    // p is filled row by row, while Eigen defaults to column order; without RowMajor the transpose
    // would be applied.
    const Eigen::Map<const Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>> P(p.data(),
                                                                                                     n, n);
    const Eigen::MatrixXd C = P * X;
    for (Eigen::Index j = 0; j < n; ++j) {
        auto& samples = traces[rows[static_cast<std::size_t>(j)]].samples;
        Eigen::Map<Eigen::RowVectorXd>(samples.data(), L) = C.row(j);
    }
    return traces;
}

}  // namespace nevo
