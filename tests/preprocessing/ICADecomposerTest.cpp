/*
 * Tests the path from a recording on disk to a fitted ICA decomposition and back to cleaned
 * traces. The first tests cover the helpers that choose the data: kept stretches, decimation and
 * the high-pass filter. The fixture then writes a synthetic blink recording to a temporary EDF
 * file, and its tests run decompose and traces on it. The main test also removes the eye component
 * with icaCleanedTraces and compares the result with the known blink-free signal. Refusals are
 * compared as Failure values with their counts or seconds.
 */
#include "preprocessing/ICADecomposer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/Files.h"
#include "preprocessing/ICARemoval.h"
#include "signal/SignalDataReader.h"
#include "support/BlinkRecording.h"
#include "support/EdfTestFile.h"

using namespace nevo;
using nevo::testing::EdfTestFile;
using nevo::testing::EdfTestSignal;
namespace D = nevo::ICADecomposer;

namespace {

using Stretches = std::vector<std::pair<double, double>>;

EDFHeader continuous(double seconds) {
    EDFHeader h;
    // Records last one second, so their number is the length in seconds; a fraction would be cut
    // off. The discontinuous segments stay unset, which stands for one unbroken recording.
    h.numberOfDataRecords = static_cast<std::int64_t>(seconds);
    h.durationOfDataRecord = 1;
    return h;
}

TEST(ICADecomposer, KeptStretchesDropShortPiecesAndStayInsideSegments) {
    const EDFHeader h = continuous(100);
    struct Case {
        const char* name;
        Stretches excluded;
        double start, duration;
        Stretches kept;
    };
    // Spans are given as start and duration, but ranges and results as start and end. A span of 10
    // and 20 therefore runs from 10 to 30.
    const Case cases[] = {
        {"nothing left out", {}, 10, 20, {{10, 30}}},
        {"0.4 s before a range is dropped", {{10.4, 20}}, 10, 20, {{20, 30}}},
        {"exactly 0.5 s is kept", {{10.5, 20}}, 10, 20, {{10, 10.5}, {20, 30}}},
        {"out of order as in order", {{25, 26}, {12, 14}}, 10, 20, {{10, 12}, {14, 25}, {26, 30}}},
        {"overlapping ranges", {{12, 16}, {14, 18}}, 10, 20, {{10, 12}, {18, 30}}},
        {"span past the end", {}, 90, 20, {{90, 100}}},
        {"whole span left out", {{0, 100}}, 10, 20, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D::keptStretches(h, c.excluded, c.start, c.duration), c.kept) << c.name;

    EDFHeader split = continuous(100);
    // The second segment holds ten seconds but begins at 15, so the gap from 10 to 15 must not be
    // bridged.
    split.discontinuousSegments = std::vector<RecordedSegment>{{0, 10, 0, 10}, {10, 10, 15, 10}};
    EXPECT_EQ(D::keptStretches(split, {}, 0, 100), (Stretches{{0, 10}, {15, 25}}));
    // An empty list is not the same as an unset one: it says that no segment was recorded, so
    // nothing can be kept.
    split.discontinuousSegments = std::vector<RecordedSegment>{};
    EXPECT_TRUE(D::keptStretches(split, {}, 0, 100).empty());
}

TEST(ICADecomposer, DecimationCapsTheValuesAndThinsToThirtyTimesTheSquaredChannels) {
    struct Case {
        std::int64_t samples, channels, step;
    };
    // Most steps agree with samples / (30 * (channels - 1)^2), rounded down: 153600 / 9720 gives
    // 15 and 19440 / 9720 gives 2. With 128 channels that would be 206, but the cap on values asks
    // for 534. The step stays at least 1 and at most the sample count, as the second and the last
    // case show.
    for (const Case c :
         {Case{153600, 19, 15}, Case{100, 19, 1}, Case{30000000, 1, 1000000}, Case{9720, 19, 1},
          Case{19440, 19, 2}, Case{10000000, 64, 83}, Case{100000000, 128, 534}, Case{1000, 25000000, 1000}})
        EXPECT_EQ(D::decimation(c.samples, c.channels), c.step) << c.samples << " x " << c.channels;
}

TEST(ICADecomposer, HighPassRunsInPiecesAsInOne) {
    std::vector<double> x(500);
    // The offset of 40 matters: a filter starting from zero would answer it with a large jump.
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = 40 + 10 * std::sin(0.05 * static_cast<double>(i));
    D::HighPass whole = D::HighPass::atRate(128);
    const auto one = whole.filter(x);
    D::HighPass pieces = D::HighPass::atRate(128);
    std::vector<double> joined;
    // Six pieces of 77 and a last one of 38 make up the 500 samples, so a short final piece is
    // covered too.
    for (std::size_t a = 0; a < x.size(); a += 77) {
        const auto part = pieces.filter(std::span(x).subspan(a, std::min<std::size_t>(77, x.size() - a)));
        joined.insert(joined.end(), part.begin(), part.end());
    }
    // Equality is exact, so the state carried between calls must be complete and unrounded.
    EXPECT_EQ(joined, one);
    EXPECT_EQ(one.front(), 0.0);  // the first input is the offset
    // The empty call comes before the histories are compared, so it also shows that empty input
    // leaves the state alone.
    EXPECT_TRUE(pieces.filter({}).empty());
    EXPECT_EQ(pieces.history, whole.history);
}

TEST(ICADecomposer, FailureTexts) {
    EXPECT_STREQ(
        D::Failure::tooFewChannels(7).what(),
        "ICA needs at least 8 good scalp channels of one sample rate; 7 are left once the bad ones are out.");
    EXPECT_STREQ(
        D::Failure::tooLittleData(20).what(),
        "Only 20 s are left once the bad stretches and excluded windows are out: too little for ICA.");
    // 19.6 must show as 20: seconds are rounded, not cut off.
    EXPECT_STREQ(
        D::Failure::tooLittleData(19.6).what(),
        "Only 20 s are left once the bad stretches and excluded windows are out: too little for ICA.");
}

using nevo::testing::blinks::edfOf;
using nevo::testing::blinks::kRate;
using nevo::testing::blinks::kScalp;
using nevo::testing::blinks::Synthetic;
using nevo::testing::blinks::synthetic;

class ICADecomposerFile : public ::testing::Test {
protected:
    // Members are built in the order they are declared: path needs dir and file, and file needs
    // signals. Being first, the directory is also destroyed last.
    files::ScopedTempDirectory dir{"ica"};
    static constexpr std::int64_t kSeconds = 150;
    Synthetic signals = synthetic(kSeconds * static_cast<std::int64_t>(kRate));
    EdfTestFile file = edfOf(signals, kSeconds);
    std::filesystem::path path = [this] {
        // The recording is written while the fixture is being built, so each test starts with a
        // fresh file of its own.
        const auto p = dir.path() / "blinks.edf";
        file.write(p);
        return p;
    }();

    ICAFitRequest request() const {
        ICAFitRequest r;
        r.fileURL = path;
        r.header = file.header();
        // Fits the scalp channels only. The EOG channel at index kScalp stays out, so it can serve
        // as a reference.
        for (int c = 0; c < kScalp; ++c) r.channelIndexes.push_back(c);
        r.start = 0;
        r.duration = static_cast<double>(kSeconds);
        r.seed = 20261219;
        return r;
    }
};

TEST_F(ICADecomposerFile, FindsTheBlinkAndRemovingItRestoresTheCleanSignal) {
    auto r = request();
    // Channel 40 is not among the requested ones; it is just expected back in the result.
    r.leftOut = {40};
    r.excluded = {{100, 110.25}};
    std::vector<std::string> phases;
    std::vector<double> fractions;
    const auto result = D::decompose(r, [&](std::string_view text, double fraction) {
        // Repeated texts are folded into one phase, while each fraction is kept for the range
        // check.
        if (phases.empty() || phases.back() != text) phases.emplace_back(text);
        fractions.push_back(fraction);
    });
    const ICADecomposition& d = result.decomposition;

    // 139.75 s kept: N = 17888, F = floor(17888 / 3630) = 4, 4472 fit samples; the common average
    // leaves 11 dimensions.
    EXPECT_DOUBLE_EQ(d.fitSeconds, 139.75);
    EXPECT_EQ(d.decimation, 4);
    EXPECT_EQ(d.fitSamples, 4472);
    EXPECT_EQ(d.rank, 11);
    ASSERT_EQ(d.componentCount(), 11u);
    EXPECT_TRUE(d.hasValidShape());
    EXPECT_EQ(d.channelLabels.front(), "Fp1");
    EXPECT_EQ(d.leftOut, std::vector<std::int64_t>{40});
    EXPECT_EQ(d.leftOutStretches, (std::vector<std::vector<double>>{{100, 110.25}}));
    EXPECT_EQ(d.seed, 20261219u);
    EXPECT_EQ(d.sampleRate, kRate);
    // The fit's own texts appear between those of the decomposer, so the second phase is the first
    // Infomax pass. The phases are counted from both ends because the number of passes is not
    // fixed here.
    EXPECT_EQ(phases.front(), "Reading");
    EXPECT_EQ(phases[1], "Fitting, pass 1");
    EXPECT_EQ(phases[phases.size() - 2], "Scoring");
    EXPECT_EQ(phases.back(), "Done");
    EXPECT_EQ(fractions.back(), 1.0);
    EXPECT_EQ(fractions[fractions.size() - 2], 0.97);
    for (const double f : fractions) EXPECT_TRUE(f >= 0 && f <= 1) << f;

    std::vector<std::int64_t> eyes;
    for (std::size_t i = 0; i < d.scores.size(); ++i)
        if (d.scores[i].label == ICAComponentLabel::eye) eyes.push_back(static_cast<std::int64_t>(i));
    // Exactly one component may be called eye: the removal below takes out whatever is listed, so
    // a second one would remove signal as well.
    ASSERT_EQ(eyes.size(), 1u);
    EXPECT_GT(*d.scores[static_cast<std::size_t>(eyes[0])].eogCorrelation, 0.9);

    // The traces: two minutes of courses at full rate, ten seconds of channels.
    EXPECT_EQ(result.traces.start, 0);
    ASSERT_EQ(result.traces.courses.size(), 11u);
    EXPECT_EQ(result.traces.courses[0].size(), 120u * 128);
    ASSERT_EQ(result.traces.channels.size(), 12u);
    EXPECT_EQ(result.traces.channels[0].size(), 1280u);

    // Removing the eye component from the recording as read: what is left is the clean signal on
    // the common average, to within a small part of the blink's size.
    const SignalDataReader reader(path, file.header());
    std::vector<std::int64_t> all;
    // The upper bound is inclusive, so the EOG channel is read along with the scalp channels.
    for (int c = 0; c <= kScalp; ++c) all.push_back(c);
    const auto traces = reader.read(all, 20, 30);
    PreprocessingICARemoval removal{1, d, eyes};
    const auto cleaned = icaCleanedTraces(removal, traces);
    ASSERT_TRUE(cleaned.has_value());
    EXPECT_EQ((*cleaned)[kScalp], traces[kScalp]);  // the EOG channel is not part of it
    // The traces begin at 20 s and the synthetic signals at 0, so sample t of a trace belongs to
    // sample from + t of the synthetic arrays.
    const std::size_t from = 20 * 128, length = 30 * 128;
    double error = 0, blink = 0, before = 0;
    for (std::size_t t = 0; t < length; ++t) {
        // Each instant needs three averages over the scalp channels, because the cleaned traces
        // are on the common average while the synthetic parts are not.
        double mean = 0, blinkMean = 0, rawMean = 0;
        for (int c = 0; c < kScalp; ++c) {
            rawMean += traces[static_cast<std::size_t>(c)].samples[t] / kScalp;
            mean += signals.clean[static_cast<std::size_t>(c)][from + t];
            blinkMean += signals.blink[static_cast<std::size_t>(c)][from + t];
        }
        mean /= kScalp;
        blinkMean /= kScalp;
        for (int c = 0; c < kScalp; ++c) {
            // The target is the blink-free signal with its own channel average taken off.
            const double want = signals.clean[static_cast<std::size_t>(c)][from + t] - mean;
            const double got = (*cleaned)[static_cast<std::size_t>(c)].samples[t];
            error += (got - want) * (got - want);
            // What the recording holds beyond the target before cleaning. It should equal the
            // blink on the common average, which proves that the yardstick for the error is right.
            const double raw = traces[static_cast<std::size_t>(c)].samples[t] - rawMean - want;
            before += raw * raw;
            const double b = signals.blink[static_cast<std::size_t>(c)][from + t] - blinkMean;
            blink += b * b;
        }
    }
    // Before: the blink itself (to the file's 0.1 uV steps); after: less than a tenth of it, that
    // is less than 1 % of its power.
    EXPECT_NEAR(std::sqrt(before / blink), 1.0, 0.01);
    EXPECT_LT(std::sqrt(error / blink), 0.1);
}

TEST_F(ICADecomposerFile, RefusesTooFewChannelsAndTooLittleData) {
    auto r = request();
    // Eight channels are asked for, which would be enough, but only seven exist. The failure must
    // report the seven.
    r.channelIndexes = {0, 1, 2, 3, 4, 5, 6, 99};  // 99 is not in the file
    try {
        D::decompose(r);
        ADD_FAILURE() << "no failure";
    } catch (const D::Failure& f) {
        EXPECT_EQ(f, D::Failure::tooFewChannels(7));
    }
    // Fit channels of two rates are not channels of one rate: refused before anything is read,
    // for the saved decomposition's traces too.
    r = request();
    // Only the header copy in the request is changed. One of the twelve channels then has another
    // rate, so the failure counts 11, although 11 would be enough for a fit.
    r.header.channels[3].sampleRate *= 2;
    try {
        D::decompose(r);
        ADD_FAILURE() << "no failure";
    } catch (const D::Failure& f) {
        EXPECT_EQ(f, D::Failure::tooFewChannels(static_cast<std::int64_t>(r.channelIndexes.size()) - 1));
    }
    // 1.5 s at 128 Hz: 192 samples, fewer than 200.
    r = request();
    r.duration = 1.5;
    try {
        D::decompose(r);
        ADD_FAILURE() << "no failure";
    } catch (const D::Failure& f) {
        EXPECT_EQ(f.code(), D::Failure::Code::tooLittleData);
        // The failure carries the unrounded seconds; rounding belongs to its text.
        EXPECT_EQ(f.seconds(), 1.5);
    }
}

TEST_F(ICADecomposerFile, SavedDecompositionGetsItsTracesFromTheStartOfTheRecording) {
    auto r = request();
    // The fit uses 100 to 150 s, yet the traces below must start near the beginning of the
    // recording, so their start does not depend on the fit's span.
    r.start = 100;
    r.duration = 50;
    const auto fitted = D::decompose(r);
    ICADecomposition d = fitted.decomposition;
    // The second entry runs backwards and the third has three numbers. Leaving out 0 to 30 alone
    // gives a start of 30 and exactly 120 s up to the end at 150.
    d.leftOutStretches = {{0, 30}, {60, 50}, {1, 2, 3}};  // only the first is a range
    const auto traces = D::traces(d, path, file.header());
    EXPECT_EQ(traces.start, 30);
    ASSERT_EQ(traces.courses.size(), d.componentCount());
    EXPECT_EQ(traces.courses[0].size(), 120u * 128);
    EXPECT_EQ(traces.channels[0].size(), 1280u);

    ICADecomposition damaged = d;
    // With one mixing value missing the shape no longer fits, and the answer is empty traces
    // rather than an exception.
    damaged.mixing.pop_back();
    EXPECT_TRUE(D::traces(damaged, path, file.header()).courses.empty());
    EDFHeader mixed = file.header();
    mixed.channels[static_cast<std::size_t>(d.channelIndexes.back())].sampleRate *= 2;
    EXPECT_THROW(D::traces(d, path, mixed), D::Failure);
    ICADecomposition missing = d;
    // The file has no channel 77, so 11 of the 12 saved channels are found. Unlike a damaged
    // shape, this throws.
    missing.channelIndexes.back() = 77;
    try {
        D::traces(missing, path, file.header());
        ADD_FAILURE() << "no failure";
    } catch (const D::Failure& f) {
        EXPECT_EQ(f, D::Failure::tooFewChannels(11));
    }
}

}  // namespace

namespace {

TEST_F(ICADecomposerFile, ReferenceChannelsNeedTheFitRateAndAreNeverFitChannels) {
    // The EOG channel at half the rate is not a reference: no component has an EOG correlation.
    EdfTestFile slower = file;
    // Records last one second, so 64 samples per record mean 64 Hz against the fit's 128 Hz.
    slower.channels.back().samplesPerRecord = 64;
    slower.channels.back().digital = [](std::int64_t i) { return (i % 64) * 10; };
    const auto other = dir.path() / "slow-eog.edf";
    slower.write(other);
    auto r = request();
    r.fileURL = other;
    r.header = slower.header();
    // The loop binds to a member of the returned temporary, which keeps the whole result alive.
    // Going through a function that returns a reference would not, before C++23.
    for (const auto& s : D::decompose(r).decomposition.scores) EXPECT_FALSE(s.eogCorrelation.has_value());

    // Asked for as a fit channel, the EOG channel is fitted and not used as a reference.
    r = request();
    // The same channel at the full rate would count as a reference; listing it for the fit is what
    // takes that role away.
    r.channelIndexes.push_back(kScalp);
    const auto d = D::decompose(r).decomposition;
    EXPECT_EQ(d.channelLabels.back(), "EOG left");
    for (const auto& s : d.scores) EXPECT_FALSE(s.eogCorrelation.has_value());
}

}  // namespace
