#pragma once

// Turns prepared ICA fit data (n samples of k referenced, filtered channels) into an unmixing
// and a mixing matrix: centring, whitening by principal components (which also decides how many
// components the data can carry), extended Infomax on the whitened data, and the variance each
// component explains. A second operation orders the components by that share and fixes signs.

#include <cstdint>
#include <optional>
#include <vector>

#include "preprocessing/ExtendedInfomax.h"

namespace nevo {

class ICAUnmixer {
public:
    struct Fit {
        std::vector<double>
            unmixing;                // m by k, row-major: row i turns centred channel values into component i
        std::vector<double> mixing;  // k by m, row-major: column i is component i's scalp pattern
        std::int64_t components = 0;        // m
        std::int64_t rank = 0;              // principal components above the rank threshold (may exceed m)
        std::vector<double> varianceShare;  // m, summing to 1 (all 0 when nothing varies)
        ExtendedInfomax::Result infomax;

        bool operator==(const Fit&) const = default;
    };

    struct OrderedComponents {
        std::vector<std::vector<double>> unmixingRows;  // m rows of k, one per component
        std::vector<std::vector<double>> mixingRows;    // k rows of m: [c][i] is channel c of pattern i
        std::vector<double> varianceShare;              // m

        bool operator==(const OrderedComponents&) const = default;
    };

    // Eigenvalues (largest first, ties in index order) and matching unit eigenvectors (columns,
    // row-major k by k) of a symmetric k by k matrix, by the cyclic Jacobi method.
    struct EigenSystem {
        std::vector<double> values;
        std::vector<double> vectors;
    };
    static EigenSystem symmetricEigen(std::vector<double> matrix, std::int64_t k);
    // Inverse of a row-major m by m matrix by Gauss-Jordan elimination with partial pivoting;
    // none when a pivot is not above 1e-14 in magnitude.
    static std::optional<std::vector<double>> inverse(std::vector<double> matrix, std::int64_t m);

    // `data`: n = samples rows of k = channels values, sample-major. The buffer is taken over:
    // it is centred in place and cut to the n by m whitened data. `components` caps m when given.
    // Throws ExtendedInfomax::Failure (tooFewSamples, diverged; diverged also for data that are
    // not finite) or CancelledError.
    static Fit fit(std::vector<float>&& data, std::int64_t samples, std::int64_t channels, std::uint64_t seed,
                   std::optional<std::int64_t> components, const ExtendedInfomax::Settings& settings,
                   const ICAProgress& progress = {}, const CancellationToken& cancel = CancellationToken());

    static OrderedComponents orderedComponents(const Fit& fit, std::int64_t channels);
};

}  // namespace nevo
