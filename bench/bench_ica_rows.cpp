// The ICA review's before/after rows: the four channels the ticked components weigh most on and
// those channels with the components taken out (the cleaning matrix's rows times the stretches),
// for 64 channels x 2,560 samples and 128 channels x 20,480 samples with three ticked components.
//
//   bench_ica_rows DATA [ROUNDS]
//
// writes, per case, the mixing and unmixing matrices, the ticked components and the float
// stretches to DATA for the peer (int64 C, L, m, ticked count and the ticked indexes, then
// mixing C x m and unmixing m x C as float64, the stretches C x L as float32, all little-endian)
// and prints one JSON line per case: the median and best wall times of ROUNDS rounds (default
// 21) and the rows for the peer to check.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <random>

#include "base/json/Json.h"
#include "prepare/PrepareICAReview.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Case {
    nevo::ICADecomposition decomposition;
    std::set<std::int64_t> ticked;
    std::vector<std::vector<float>> channels;
};

Case makeCase(std::size_t C, std::size_t L, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::normal_distribution<double> normal;
    Case c;
    auto& d = c.decomposition;
    for (std::size_t j = 0; j < C; ++j) {
        d.channelIndexes.push_back(static_cast<std::int64_t>(j));
        d.channelLabels.push_back("C" + std::to_string(j));
        auto& row = d.mixing.emplace_back();
        for (std::size_t k = 0; k < C; ++k) row.push_back(normal(random));
    }
    for (std::size_t k = 0; k < C; ++k) {
        auto& row = d.unmixing.emplace_back();
        for (std::size_t j = 0; j < C; ++j) row.push_back(normal(random) * 0.1);
    }
    d.varianceShare.assign(C, 1.0 / static_cast<double>(C));
    d.scores.resize(C);
    c.ticked = {0, 5, 11};
    for (std::size_t j = 0; j < C; ++j) {
        auto& x = c.channels.emplace_back();
        for (std::size_t i = 0; i < L; ++i) x.push_back(static_cast<float>(normal(random) * 40));
    }
    return c;
}

template <typename T>
void put(std::ofstream& out, const T& v) {
    out.write(reinterpret_cast<const char*>(&v), sizeof v);
}

void write(std::ofstream& out, const Case& c) {
    const auto& d = c.decomposition;
    put(out, static_cast<std::int64_t>(d.channelCount()));
    put(out, static_cast<std::int64_t>(c.channels[0].size()));
    put(out, static_cast<std::int64_t>(d.componentCount()));
    put(out, static_cast<std::int64_t>(c.ticked.size()));
    for (const auto k : c.ticked) put(out, k);
    for (const auto& row : d.mixing)
        for (const double v : row) put(out, v);
    for (const auto& row : d.unmixing)
        for (const double v : row) put(out, v);
    for (const auto& x : c.channels)
        out.write(reinterpret_cast<const char*>(x.data()),
                  static_cast<std::streamsize>(x.size() * sizeof(float)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: bench_ica_rows DATA [ROUNDS]\n";
        return 64;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
    const std::vector<Case> cases = {makeCase(64, 2560, 1), makeCase(128, 20480, 2)};
    std::ofstream out(argv[1], std::ios::binary);
    for (const auto& c : cases) write(out, c);
    out.close();

    for (const auto& c : cases) {
        std::vector<double> times;
        std::vector<nevo::prepare::ICABeforeAfterRow> rows;
        for (int r = 0; r < rounds; ++r) {
            const auto t0 = Clock::now();
            rows = nevo::prepare::icaBeforeAfterRows(c.decomposition, c.ticked, c.channels);
            times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        }
        std::sort(times.begin(), times.end());
        nevo::json::Json chosen = nevo::json::Json::array(), after = nevo::json::Json::array();
        for (const auto& row : rows) {
            chosen.push_back(row.channel);
            after.push_back(row.after);
        }
        nevo::json::Json line = {{"channels", static_cast<std::int64_t>(c.decomposition.channelCount())},
                                 {"samples", static_cast<std::int64_t>(c.channels[0].size())},
                                 {"medianMs", times[times.size() / 2] * 1e3},
                                 {"bestMs", times.front() * 1e3},
                                 {"rows", chosen},
                                 {"after", after}};
        std::cout << nevo::json::serialize(line, nevo::json::Style::compact) << "\n";
    }
    return 0;
}
