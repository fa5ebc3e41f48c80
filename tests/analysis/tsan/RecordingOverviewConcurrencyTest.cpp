/*
 * Checks that recording overviews and activity strips computed on many threads at once equal those
 * computed on one, with periodograms running beside them. The test builds its inputs and computes
 * the expected grids and strip on the main thread, then starts the workers, joins them all and
 * only then compares. Inputs are shared by reference and only read, while each worker writes to a
 * result slot of its own, so the test needs no lock.
 */
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "spectral/SpectrumCore.h"
#include "analysis/overview/RecordingActivityStrip.h"
#include "analysis/overview/RecordingOverviewComputation.h"
#include "base/Files.h"
#include "support/EdfTestFile.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

SignalTrace trace(double rate, std::size_t n, double hz) {
    SignalTrace t;
    t.label = "Cz";
    t.sampleRate = rate;
    t.unit = "uV";
    t.samples.resize(n);
    for (std::size_t i = 0; i < n; ++i) t.samples[i] = 40 * std::sin(hz * static_cast<double>(i) / rate);
    return t;
}

// Overviews at several window lengths (each planning its own FFT), activity strips and
// periodograms run at once; each gives what it gives alone.
TEST(RecordingOverviewConcurrency, OverviewsStripsAndSpectraAtOnce) {
    files::ScopedTempDirectory dir("overview-tsan");
    testing::EdfTestFile f;
    f.records = 30;
    for (int c = 0; c < 4; ++c) {
        testing::EdfTestSignal ch;
        ch.label = "E" + std::to_string(c);
        ch.samplesPerRecord = 128;
        // Each channel climbs by its own step, c + 5, and wraps within -3000 to 2999, so the four
        // signals differ.
        ch.digital = [c](std::int64_t i) { return (i * (c + 5)) % 6000 - 3000; };
        f.channels.push_back(ch);
    }
    const auto path = dir.path() / "rec.edf";
    f.write(path);
    const EDFHeader header = f.header();
    const std::vector<RecordedSegment> whole{{0, 30, 0, 30}};
    const Recording recording = testing::minimalRecording();
    const std::vector<double> rates{100, 300, 700, 1500, 3100, 6000};

    // The sample count grows with the rate so that each trace lasts 40 seconds: 4,000 samples at
    // 100 and 240,000 at 6,000.
    const auto overview = [&](double rate) {
        return RecordingOverviewComputation::computeLoaded(
                   recording, {trace(rate, std::size_t(rate * 40), 3)}, std::nullopt,
                   AnalysisDataSourceSnapshot::raw(), {}, 0, 40, 0.5, 30)
            .power;
    };
    std::vector<RecordingOverviewFloatGrid> expectedGrids;
    for (const double r : rates) expectedGrids.push_back(overview(r));
    const RecordingActivityStrip expectedStrip =
        RecordingActivityStrip::compute(path, header, {0, 1, 2, 3}, whole, 30);

    // Sized before any thread starts, because the workers write into these elements and a later
    // resize could move them.
    std::vector<RecordingOverviewFloatGrid> grids(rates.size());
    std::vector<RecordingActivityStrip> strips(3);
    std::vector<std::size_t> spectra(3);
    std::vector<std::thread> threads;
    // The index is captured by value, since the loop goes on changing it while earlier threads
    // still use theirs.
    for (std::size_t i = 0; i < rates.size(); ++i)
        threads.emplace_back([&, i] { grids[i] = overview(rates[i]); });
    for (std::size_t i = 0; i < strips.size(); ++i)
        threads.emplace_back([&, i] {
            strips[i] = RecordingActivityStrip::compute(path, header, {0, 1, 2, 3}, whole, 30);
            // Distinct keys, k0 to k2, bring the threads together in the shared cache without
            // replacing each other's entry.
            RecordingActivityStripCache::shared().store("k" + std::to_string(i), strips[i]);
        });
    for (std::size_t i = 0; i < spectra.size(); ++i)
        threads.emplace_back([&, i] {
            spectra[i] = periodogram(std::vector<double>(std::size_t(1) << (14 + i), 1.0)).size();
        });
    for (auto& t : threads) t.join();
    for (std::size_t i = 0; i < rates.size(); ++i) EXPECT_EQ(grids[i], expectedGrids[i]) << rates[i];
    for (const auto& s : strips) EXPECT_EQ(s, expectedStrip);
    // A one-sided spectrum of n real samples has n / 2 + 1 bins, so 16,384 samples give 8,193.
    EXPECT_EQ(spectra[0], (std::size_t(1) << 13) + 1);
}

}  // namespace
}  // namespace nevo
