// The ICA fit of 32 channels x 5 min at 256 Hz: the whole unmixer (centring, whitening, extended
// Infomax, variance shares) and the extended Infomax engine alone on 32 whitened components of
// the same length, one run each; their counters tell how the passes ended (count, converged,
// last change, learning rate at the stop). With NEVOSCAN_BENCH_ICA=PATH the channel samples are
// written to PATH first (float32, sample-major, 32 values per sample) and the whitened components
// to PATH.white, so bench/compare.sh can time MNE on the same numbers.
#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "preprocessing/ExtendedInfomax.h"
#include "preprocessing/ICAUnmixer.h"

namespace {

constexpr std::int64_t kChannels = 32;
constexpr std::int64_t kSamples = 5 * 60 * 256;

// Independent sources of zero mean and unit variance (Laplace, uniform and sine in turn), n by k.
Eigen::MatrixXd sources() {
    nevo::SplitMix64 rng(11);
    auto uniform = [&] { return static_cast<double>(rng.next() >> 11) * 0x1.0p-53; };
    Eigen::MatrixXd s(kSamples, kChannels);
    for (std::int64_t j = 0; j < kChannels; ++j) {
        const double frequency = (1.0 + 0.37 * static_cast<double>(j)) / 256.0;
        for (std::int64_t t = 0; t < kSamples; ++t) {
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
        s.col(j) /= std::sqrt(s.col(j).squaredNorm() / static_cast<double>(kSamples));
    }
    return s;
}

struct Inputs {
    std::vector<float> channels;  // n by k, in microvolts
    std::vector<float> white;     // n by k, orthogonally mixed sources (already white)
};

std::vector<float> sampleMajor(const Eigen::MatrixXd& x) {
    std::vector<float> out(static_cast<std::size_t>(x.size()));
    for (Eigen::Index t = 0; t < x.rows(); ++t)
        for (Eigen::Index c = 0; c < x.cols(); ++c)
            out[static_cast<std::size_t>(t * x.cols() + c)] = static_cast<float>(x(t, c));
    return out;
}

void write(const std::vector<float>& values, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(values.data()),
              static_cast<std::streamsize>(values.size() * sizeof(float)));
}

const Inputs& inputs() {
    static const Inputs in = [] {
        const Eigen::MatrixXd s = sources();
        Eigen::MatrixXd mixing(kChannels, kChannels);
        for (std::int64_t c = 0; c < kChannels; ++c)
            for (std::int64_t j = 0; j < kChannels; ++j)
                mixing(c, j) = (c == j ? 2.0 : 0.0) +
                               std::sin(1.7 * static_cast<double>(c + 1) * static_cast<double>(j + 2));
        const Eigen::MatrixXd rotation = Eigen::HouseholderQR<Eigen::MatrixXd>(mixing).householderQ();
        Inputs r;
        r.channels = sampleMajor(20.0 * s * mixing.transpose());
        r.white = sampleMajor(s * rotation.transpose());
        if (const char* path = std::getenv("NEVOSCAN_BENCH_ICA")) {
            write(r.channels, path);
            write(r.white, std::string(path) + ".white");
        }
        return r;
    }();
    return in;
}

// How the last run's passes ended: their count, whether the weight change fell below the
// tolerance (`converged`), the last pass's change and the learning rate at the stop.
void report(benchmark::State& state, const nevo::ExtendedInfomax::Result& r) {
    state.counters["passes"] = static_cast<double>(r.passes);
    state.counters["converged"] = r.converged ? 1 : 0;
    state.counters["change"] = r.change;
    state.counters["learning_rate"] = r.learningRate;
}

void BM_ICAFit32Channels5Minutes(benchmark::State& state) {
    const Inputs& in = inputs();
    nevo::ExtendedInfomax::Result last;
    for (auto _ : state) {
        std::vector<float> data = in.channels;
        const auto fit = nevo::ICAUnmixer::fit(std::move(data), kSamples, kChannels, 42, kChannels, {});
        last = fit.infomax;
        benchmark::DoNotOptimize(fit.unmixing.data());
    }
    report(state, last);
}
BENCHMARK(BM_ICAFit32Channels5Minutes)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_ExtendedInfomax32Components(benchmark::State& state) {
    const Inputs& in = inputs();
    nevo::ExtendedInfomax::Result last;
    for (auto _ : state) {
        auto r = nevo::ExtendedInfomax::fit(in.white, kSamples, kChannels, kChannels, 42, {});
        benchmark::DoNotOptimize(r.weights.data());
        last = std::move(r);
    }
    report(state, last);
}
BENCHMARK(BM_ExtendedInfomax32Components)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
