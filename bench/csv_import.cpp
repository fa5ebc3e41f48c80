// Inspecting and converting a one-hour, 256 Hz CSV table with a time column and 8 channels
// written to 3 decimals (about 65 MB), as the CSV conversion screen does it. The file is
// generated once under the private temp folder.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "base/Files.h"
#include "base/Numbers.h"
#include "import/CSVConversion.h"
#include "import/CSVImport.h"

namespace {

// 921,600 rows. The rate of 256 is repeated as a literal in the time column and in the convert
// call, so all three must change together.
constexpr int kRows = 256 * 3600;
constexpr int kChannels = 8;

const std::filesystem::path& table() {
    static const std::filesystem::path path = [] {
        const auto p = nevo::files::privateTempRoot() / "bench-csv-import" / "table.csv";
        // An existing table is used as it stands, so delete it after changing the row count,
        // channels, seed or format.
        if (std::filesystem::exists(p)) return p;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        std::mt19937 rng(1);
        std::normal_distribution<double> noise(0, 50);
        out << "time";
        for (int c = 0; c < kChannels; ++c) out << ",C" << c;
        out << "\n";
        std::string line;
        for (int i = 0; i < kRows; ++i) {
            // Times are cut to six decimals: row 1 is 0.00390625 s and is written as 0.003906.
            line = nevo::numbers::fixed(i / 256.0, 6);
            for (int c = 0; c < kChannels; ++c) line += "," + nevo::numbers::fixed(noise(rng), 3);
            line += "\n";
            out << line;
        }
        return p;
    }();
    return path;
}

void BM_Inspect(benchmark::State& state) {
    // Generates the table if needed before timing starts; later calls only return the stored path.
    table();
    for (auto _ : state) benchmark::DoNotOptimize(nevo::CSVImport::inspect(table()));
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(table())));
}

void BM_Convert(benchmark::State& state) {
    // Inspected once outside the loop, so only the conversion is timed.
    const auto inspection = nevo::CSVImport::inspect(table());
    std::vector<nevo::CSVImport::ChannelChoice> choices;
    // Starts at 1 because the time column comes first in the table.
    for (int c = 1; c <= kChannels; ++c) choices.push_back({c, "C" + std::to_string(c)});
    const auto out = table().parent_path() / "out.bdf";
    for (auto _ : state)
        benchmark::DoNotOptimize(nevo::CSVImport::convert(table(), inspection, choices,
                                                          nevo::CSVImport::Unit::microvolt, false, 256, out));
    // Throughput counts the CSV bytes read, not the size of the BDF output.
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(table())));
}

}  // namespace

BENCHMARK(BM_Inspect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
