/*
 * Follows a window request through range and memory checks, the read, the montage, the display
 * filter and the store. Where no file is read, a CountingSource stands behind the cache: it
 * records its reads and lets a hook alter rows, throw or block, so the read count tells whether a
 * request was refused, served from the store or read. windowLoad builds what the cache is asked
 * for, requestFor the key it should be stored under. The last groups cover read-ahead and viewer
 * windows across recording gaps, and two tests go through the real sample reader.
 */
#include "signal/WaveformWindowCache.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include <gtest/gtest.h>

#include "signal/DisplayFilter.h"
#include "signal/Montage.h"
#include "model/trace/ScientificSignalError.h"
#include "signal/SignalDataReader.h"
#include "base/Files.h"
#include "support/EdfTestFile.h"
#include "support/SharedData.h"
#include "signal/WindowCacheFakes.h"
#include "signal/EDFParser.h"

namespace nevo {
namespace {

using testing::CountingSource;
using testing::fakeChannel;
using testing::fakeHeader;
using testing::WindowRead;

// Spelled in lower case here while the expected key text has it in upper case, so the key is
// formed from the parsed value and not from this spelling.
const Uuid recordingA = *Uuid::parse("0f8fad5b-d9cb-469f-a165-70867728950e");
// Serves as part of the window key. The two tests that read a real file replace it in their load.
const std::filesystem::path fileA = "/data/Recordings/a.edf";

// Hands the caught error back so that a test can check its code, detail and byte counts, which
// EXPECT_THROW cannot do. If nothing is thrown the test is marked as failed, and a placeholder
// error is returned because the function still needs a value. Any other exception type passes
// through to the caller.
template <class F>
ScientificSignalError signalError(F&& f) {
    try {
        f();
    } catch (const ScientificSignalError& e) {
        return e;
    }
    ADD_FAILURE() << "no ScientificSignalError thrown";
    return ScientificSignalError::legacyRecipe();
}

std::vector<std::int64_t> indexes(std::int64_t n) {
    std::vector<std::int64_t> out;
    for (std::int64_t i = 0; i < n; ++i) out.push_back(i);
    return out;
}

// Montage and filter enter a request only as signature texts. The channel indexes are taken in the
// order given, so a request that is to equal one made by a load must list them in ascending order.
WaveformWindowRequest requestFor(std::vector<std::int64_t> channels, double start, double duration,
                                 const std::optional<MontagePreset>& montage = std::nullopt,
                                 const FilterSettings& filter = FilterSettings::defaults) {
    WaveformWindowRequest r;
    r.recordingID = recordingA;
    r.filePath = fileA.string();
    r.channelIndexes = std::move(channels);
    r.startTime = start;
    r.duration = duration;
    r.montageSignature = WaveformWindowRequest::montageSignatureFor(montage);
    r.filterSignature = WaveformWindowRequest::filterSignatureFor(filter);
    return r;
}

// A load of recording A's file.
WaveformWindowLoad windowLoad(const EDFHeader& header, std::vector<std::int64_t> channels, double start,
                              double duration, const std::optional<MontagePreset>& montage = std::nullopt,
                              const FilterSettings& filter = FilterSettings::defaults) {
    // Members not named here, such as memoryUse and reservedBytes, keep their default values; the
    // memory tests set them afterwards.
    return {.recordingID = recordingA,
            .fileURL = fileA,
            .header = header,
            .channelIndexes = std::move(channels),
            .start = start,
            .duration = duration,
            .montage = montage,
            .filter = filter};
}

// A window of `samples` samples in one trace, for the store's byte accounting.
WaveformWindow windowOfSamples(std::size_t samples) {
    SignalTrace t;
    // The store is expected to count 8 bytes for each sample, so 131072 samples make a window of 1
    // MiB.
    t.samples.assign(samples, 1.0);
    return std::make_shared<const std::vector<SignalTrace>>(std::vector<SignalTrace>{t});
}

// ---------------------------------------------------------------------------------------------
// Keys and signatures

TEST(WaveformWindowRequestTest, DefaultFilterSignatureAndKeyText) {
    // A switched-off filter shows as "-" but its frequency stays in the text, so two settings that
    // differ only in an unused frequency get different signatures.
    EXPECT_EQ(WaveformWindowRequest::filterSignatureFor(FilterSettings::defaults),
              "-|4602678819172646912|-|4634626229029306368|-|4629137466983448576|None");
    const WaveformWindowRequest r = requestFor({1, 2}, 0.5, 10);
    // Start and duration appear as the bit patterns of their doubles read as integers: 0.5 becomes
    // 4602678819172646912 and 10 becomes 4621819117588971520. No decimal rounding can then make
    // two different times share a key. The parts are separated by "#", with the montage signature
    // before the filter signature.
    EXPECT_EQ(r.cacheKey(),
              "0F8FAD5B-D9CB-469F-A165-70867728950E#/data/Recordings/a.edf#1,2#4602678819172646912#"
              "4621819117588971520#none#-|4602678819172646912|-|4634626229029306368|-|"
              "4629137466983448576|None");

    FilterSettings f;
    f.setHighPassEnabled(true);
    f.setNotchHz(50.0);
    f.downsample = DownsampleOption::hz256;
    // Switching the high pass on turns its "-" into "hp", and the notch's "-" is replaced by the
    // bits of 50.0. The low pass is still off, so its "-" remains in front of its frequency.
    EXPECT_EQ(WaveformWindowRequest::filterSignatureFor(f),
              "hp|4602678819172646912|-|4634626229029306368|4632233691727265792|4629137466983448576|256 Hz");
}

TEST(WaveformWindowRequestTest, MontageSignatures) {
    EXPECT_EQ(WaveformWindowRequest::montageSignatureFor(std::nullopt), "none");
    MontagePreset p;
    p.name = "not in the signature";
    // A missing reference channel is written as -1, which no channel index in use here can equal.
    // The preset's name is left out, so renaming a montage keeps its windows valid.
    EXPECT_EQ(WaveformWindowRequest::montageSignatureFor(p), "Original|-1|false|");
    p.mode = MontageMode::referential;
    p.referenceChannelIndex = 5;
    p.hideReferenceChannel = true;
    EXPECT_EQ(WaveformWindowRequest::montageSignatureFor(p), "Referential|5|true|");

    p.mode = MontageMode::bipolar;
    p.referenceChannelIndex.reset();
    p.hideReferenceChannel = false;
    const Uuid a = *Uuid::parse("00000000-0000-4000-8000-00000000000a");
    const Uuid b = *Uuid::parse("00000000-0000-4000-8000-00000000000b");
    const Uuid c = *Uuid::parse("00000000-0000-4000-8000-00000000000c");
    // The last number of each pair decides the order in the signature, not the position in this
    // list: b and c with 1 come before a with 2. Two presets that list the same pairs in another
    // sequence therefore share a signature.
    p.bipolarPairs = {{a, 0, 1, "Fp1-F3", 2}, {b, 1, 2, "F3-C3", 1}, {c, 2, 3, "C3-P3", 1}};
    EXPECT_EQ(
        WaveformWindowRequest::montageSignatureFor(p),
        "Bipolar|-1|false|00000000-0000-4000-8000-00000000000B-1-2-F3-C3,"
        "00000000-0000-4000-8000-00000000000C-2-3-C3-P3,00000000-0000-4000-8000-00000000000A-0-1-Fp1-F3");
}

TEST(WaveformWindowRequestTest, WhatMakesADifferentWindow) {
    CountingSource reads;
    WaveformWindowCache cache(reads.source());
    const EDFHeader header = fakeHeader(4, 100, 60);
    // Fixes the duration at 10 s, so the calls below differ only in channel order, start, montage
    // or filter.
    const auto load = [&](std::vector<std::int64_t> ch, double start, const std::optional<MontagePreset>& m,
                          const FilterSettings& f) {
        cache.loadWindow(windowLoad(header, ch, start, 10, m, f));
    };
    load({3, 1, 2}, 0, std::nullopt, FilterSettings::defaults);
    load({1, 2, 3}, 0, std::nullopt, FilterSettings::defaults);  // same window
    EXPECT_EQ(reads.count(), 1u);
    MontagePreset average;
    average.mode = MontageMode::averageReference;
    load({1, 2, 3}, 0, average, FilterSettings::defaults);
    FilterSettings thinned;
    thinned.downsample = DownsampleOption::hz32;
    load({1, 2, 3}, 0, std::nullopt, thinned);
    // The smallest step above 0.0 is about 4.9e-324 s. It changes no sample that is read, yet it
    // is a different bit pattern and so a different key.
    load({1, 2, 3}, std::nextafter(0.0, 1.0), std::nullopt, FilterSettings::defaults);  // last bit of time
    // Five loads, one of them a hit: the base window, the average montage, the thinned filter and
    // the shifted start were read.
    EXPECT_EQ(reads.count(), 4u);
    EXPECT_EQ(cache.keyOrder().size(), 4u);
    // The load lists its channels as 3, 1, 2 and the request as 1, 2, 3. They can only be equal
    // because request() sorts the indexes.
    EXPECT_EQ(windowLoad(header, {3, 1, 2}, 0, 10, average, thinned).request(),
              requestFor({1, 2, 3}, 0, 10, average, thinned));
}

// ---------------------------------------------------------------------------------------------
// Loads

TEST(WaveformWindowCacheTest, HitReadsNothingAndHandsOutTheStoredRows) {
    CountingSource reads;
    WaveformWindowCache cache(reads.source());
    const EDFHeader header = fakeHeader(3, 256, 60);
    const WaveformWindow first = cache.loadWindow(windowLoad(header, {0, 2}, 1.5, 10));
    const WaveformWindow second = cache.loadWindow(windowLoad(header, {2, 0}, 1.5, 10));
    EXPECT_EQ(reads.count(), 1u);
    // Compares the two pointers, not the samples: a hit hands out the stored rows themselves
    // rather than an equal copy. Callers share them, which is why they are const.
    EXPECT_EQ(first, second);
    ASSERT_EQ(first->size(), 2u);
    // Rows come in ascending channel order, so row 1 is channel 2 whichever way the channels were
    // listed.
    EXPECT_EQ((*first)[1].channelIndex, 2);
    EXPECT_EQ((*first)[1].samples.size(), 2560u);
    // 1.5 s x 256 Hz = sample 384 of the recording, and 10 s give 2560 samples.
    EXPECT_EQ((*first)[1].firstSampleIndex, 384);
}

TEST(WaveformWindowCacheTest, MontageThenDisplayFilterAreApplied) {
    CountingSource reads;
    WaveformWindowCache cache(reads.source());
    const EDFHeader header = fakeHeader(4, 256, 60);
    MontagePreset average;
    average.mode = MontageMode::averageReference;
    FilterSettings filter;
    filter.setHighPassEnabled(true);
    filter.setLowPassEnabled(true);
    filter.setNotchHz(50.0);
    const WaveformWindow window = cache.loadWindow(windowLoad(header, {0, 1, 2, 3}, 2, 5, average, filter));
    // The order matters. The montage works on the rows as read and the filter on the derived rows,
    // so the expected value nests the calls the same way. The comparison is exact, down to the
    // last bit of each sample.
    const std::vector<SignalTrace> expected =
        applyDisplayFilter(applyMontage(average, CountingSource::make(header, {0, 1, 2, 3}, 2, 5)), filter);
    EXPECT_EQ(*window, expected);
    EXPECT_EQ((*window)[0].label, "E0-Avg");
}

TEST(WaveformWindowCacheTest, ALargeWindowFilteredOnSeveralThreadsEqualsOneThreadsResult) {
    // Eight channels of 10 s at 2 kHz: enough samples for the filter to share the traces out.
    CountingSource reads;
    WaveformWindowCache cache(reads.source());
    const EDFHeader header = fakeHeader(8, 2000, 60);
    FilterSettings filter;
    filter.setHighPassEnabled(true);
    filter.setLowPassEnabled(true);
    filter.setNotchHz(50.0);
    const std::vector<std::int64_t> all{0, 1, 2, 3, 4, 5, 6, 7};
    const WaveformWindow window = cache.loadWindow(windowLoad(header, all, 3, 10, std::nullopt, filter));
    // 8 x 2000 x 10 = 160000 samples go through the filter. Exact equality is asked for, so
    // sharing out the work must not change the arithmetic within a trace or the order of the rows.
    EXPECT_EQ(*window, applyDisplayFilter(CountingSource::make(header, all, 3, 10), filter));
    EXPECT_EQ(reads.count(), 1u);
}

TEST(WaveformWindowCacheTest, RangeChecksBeforeReading) {
    CountingSource reads;
    WaveformWindowCache cache(reads.source());
    const EDFHeader header = fakeHeader(2, 100, 60);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Covers a negative length, infinite and NaN values on either side, and a pair that is finite
    // by itself: 1e308 + 1e308 is beyond the largest double, so the end of the window would be
    // infinite.
    const struct {
        double start, duration;
    } bad[] = {{0, -1}, {0, inf}, {0, nan}, {inf, 1}, {nan, 1}, {1e308, 1e308}};
    for (const auto& c : bad) {
        const ScientificSignalError e =
            signalError([&] { cache.loadWindow(windowLoad(header, {0}, c.start, c.duration)); });
        EXPECT_EQ(e.code(), ScientificSignalError::Code::invalidGrid) << c.start << " " << c.duration;
        EXPECT_EQ(e.detail(), "invalid requested range");
    }
    // The bad ranges must be caught before the source is asked for anything.
    EXPECT_EQ(reads.count(), 0u);

    // A length of 0 is a window without samples.
    EXPECT_TRUE(cache.loadWindow(windowLoad(header, {0}, 5, 0))->empty());

    EDFHeader fast = header;
    // The range is fine here, but 1e300 Hz x 10 s gives a sample count that no 64-bit integer can
    // hold. It has to be refused while it is still a double, since converting it would be
    // undefined.
    fast.channels[0].sampleRate = 1e300;
    const ScientificSignalError overflow =
        signalError([&] { cache.loadWindow(windowLoad(fast, {0}, 0, 10)); });
    EXPECT_EQ(overflow.detail(), "request size overflow");
}

TEST(WaveformWindowCacheTest, WorkingMemoryBudgetEdges) {
    const EDFHeader header = fakeHeader(64, 2048, 120);
    // The estimate is 48 bytes x channels x rate x seconds covered. One second of this header
    // costs 48 x 64 x 2048 = 6291456 bytes, or 6 MiB, so the 192 MiB budget is reached at 32 s and
    // reaching it exactly is still allowed. Only time that lies inside the recording counts, which
    // is why the windows starting at -1 and at 100 pass.
    const struct {
        double start, duration;
        std::optional<std::int64_t> refusedBytes;
    } cases[] = {
        {0, 30, std::nullopt},    // 180 MiB
        {0, 32, std::nullopt},    // exactly 192 MiB
        {-1, 33, std::nullopt},   // 32 s covered
        {0, 33, 207618048},       // 198 MiB
        {100, 40, std::nullopt},  // 20 s covered before the recording ends
    };
    for (const auto& c : cases) {
        CountingSource reads;
        WaveformWindowCache cache(reads.source());
        if (c.refusedBytes) {
            const ScientificSignalError e =
                signalError([&] { cache.loadWindow(windowLoad(header, indexes(64), c.start, c.duration)); });
            // The error carries both the needed and the allowed bytes, and nothing was read to
            // find them.
            EXPECT_EQ(e, ScientificSignalError::resourceLimit(*c.refusedBytes, 201326592));
            EXPECT_EQ(reads.count(), 0u);
        } else {
            const WaveformWindow w = cache.loadWindow(windowLoad(header, indexes(64), c.start, c.duration));
            EXPECT_EQ(w->size(), 64u) << c.start << " " << c.duration;
            EXPECT_EQ(reads.count(), 1u);
        }
    }
}

TEST(WaveformWindowCacheTest, BipolarEstimateCountsPairs) {
    // Two channels at 2048 Hz, but 40 pairs of the first: the pairs decide the estimate.
    const EDFHeader header = fakeHeader(2, 2048, 120);
    MontagePreset bipolar;
    bipolar.mode = MontageMode::bipolar;
    // Many rows may be derived from few channels. The two channels alone would need 48 x 2 x 2048
    // x 60 = 11796480 bytes and pass, while the 40 derived rows need 235929600.
    for (int i = 0; i < 40; ++i) bipolar.bipolarPairs.push_back({Uuid::random(), 0, 1, "A-B", i});
    bipolar.bipolarPairs.push_back({Uuid::random(), 7, 1, "unread", 40});  // first channel not read: 0
    CountingSource reads;
    WaveformWindowCache cache(reads.source());
    const ScientificSignalError e = signalError([&] {
        cache.loadWindow(windowLoad(header, {0, 1}, 0, 60, bipolar));
    });
    // The factor is 40 and not 41, because the pair whose first channel 7 is not among the
    // channels read adds nothing.
    EXPECT_EQ(e, ScientificSignalError::resourceLimit(48LL * 40 * 2048 * 60, 201326592));
    EXPECT_EQ(reads.count(), 0u);
}

// A caller that only keeps the samples counts 8 bytes for each, plus one chunk of 300.1 s at 48
// and its reserve; a window read in one piece counts as the viewer's.
TEST(WaveformWindowCacheTest, HeldSamplesCountTheKeptSamplesAndOneChunk) {
    const EDFHeader header = fakeHeader(8, 256, 7200);
    MontagePreset bipolar;
    bipolar.mode = MontageMode::bipolar;
    for (int i = 0; i < 12; ++i) bipolar.bipolarPairs.push_back({Uuid::random(), 0, 1, "A-B", i});
    // 300.1 x 256 = 76825.6, rounded up to whole samples. It is the longest piece read at once,
    // slightly more than the nominal 300 s.
    const std::int64_t chunk = 76826;  // ceil(300.1 s x 256 Hz)
    // 921600 is an hour at 256 Hz. The first case gives 58982400 bytes for the kept samples plus
    // 29501184 for the chunk in progress, and the reserve is added on top unchanged. A window of
    // 300 s has no separate kept part, so it costs the full 48 bytes a sample.
    const struct {
        double duration;
        std::optional<MontagePreset> montage;
        std::int64_t reserved, bytes;
    } cases[] = {
        {3600, std::nullopt, 0, 8LL * 8 * 921600 + 48LL * 8 * chunk},
        {3600, std::nullopt, 1000, 8LL * 8 * 921600 + 48LL * 8 * chunk + 1000},
        {3600, bipolar, 0, 8LL * 12 * 921600 + 48LL * 12 * chunk},  // the pairs outnumber the channels
        {300, std::nullopt, 7, 48LL * 8 * 76800 + 7},               // one piece
    };
    for (const auto& c : cases) {
        WaveformWindowLoad load = windowLoad(header, indexes(8), 0, c.duration, c.montage);
        // Has to be taken before memoryUse is changed below, as it is the default estimate the
        // other is compared with.
        const std::int64_t viewer = windowWorkingBytes(load);
        load.memoryUse = WindowMemoryUse::holdSamples;
        load.reservedBytes = c.reserved;
        EXPECT_EQ(windowWorkingBytes(load), c.bytes) << c.duration;
        // Holding samples must not be rated dearer than the viewer's use. The reserve is
        // subtracted because the viewer's figure was taken without one.
        EXPECT_LE(windowWorkingBytes(load) - c.reserved, viewer);
    }
    // Eight channels of an hour fit the budget held, not read, filtered and drawn.
    CountingSource reads;
    const WaveformWindowCache cache(reads.source());
    // The default estimate is 48 x 8 x 921600 = 353894400 bytes, about 338 MiB, against about 84
    // MiB when the samples are only held. The same load is therefore refused first and accepted
    // after the change of memoryUse.
    WaveformWindowLoad hour = windowLoad(header, indexes(8), 0, 3600);
    EXPECT_EQ(signalError([&] { cache.readWindowOnce(hour); }).code(),
              ScientificSignalError::Code::resourceLimit);
    hour.memoryUse = WindowMemoryUse::holdSamples;
    EXPECT_EQ(cache.readWindowOnce(hour).size(), 8u);
}

TEST(WaveformWindowCacheTest, StatusReferenceRefusedBeforeReading) {
    EDFHeader header = fakeHeader(3, 256, 60);
    header.bytesPerSample = 3;
    EDFChannel status = fakeChannel(3, 256, "Status", "Boolean");
    status.isTriggerStatusChannel = true;
    header.channels.push_back(status);
    MontagePreset referential;
    referential.mode = MontageMode::referential;
    // Points at the trigger channel, whose values are status codes and not a voltage that could be
    // subtracted from the other channels.
    referential.referenceChannelIndex = 3;
    CountingSource reads;
    WaveformWindowCache cache(reads.source());
    const ScientificSignalError e = signalError([&] {
        cache.loadWindow(windowLoad(header, {0, 1, 3}, 0, 10, referential));
    });
    // The error names the channel and its unit, and comes from the header alone, before any sample
    // is read.
    EXPECT_EQ(e, ScientificSignalError::unsupportedUnit("Status", "Boolean"));
    EXPECT_EQ(reads.count(), 0u);

    // A trigger channel in volts is refused as well; one that is not read is not checked here.
    header.channels[3].physicalDimension = "uV";
    EXPECT_EQ(signalError([&] {
                  cache.loadWindow(windowLoad(header, {0, 3}, 0, 10, referential));
              }).code(),
              ScientificSignalError::Code::unsupportedUnit);
    // The montage still names channel 3, but the load does not read it, and the check looks only
    // at channels that are read.
    EXPECT_NO_THROW(cache.loadWindow(windowLoad(header, {0, 1}, 0, 10, referential)));
    EXPECT_EQ(reads.count(), 1u);
}

TEST(WaveformWindowCacheTest, RangeAcrossAGapIsRefusedBeforeReading) {
    EDFHeader header = fakeHeader(2, 100, 200);
    // Each segment gives its first record, its number of records, its start in seconds and its
    // duration. Record 100 thus starts at 160 s and nothing was recorded from 100 s to 160 s.
    header.discontinuousSegments = std::vector<RecordedSegment>{{0, 100, 0, 100}, {100, 100, 160, 100}};
    CountingSource reads;
    WaveformWindowCache cache(reads.source());
    // The window runs from 90 s to 110 s, so its end lies in the gap. loadWindow refuses such a
    // range; prefetchWindow and loadViewerWindow split it into recorded pieces first.
    EXPECT_EQ(signalError([&] { cache.loadWindow(windowLoad(header, {0}, 90, 20)); }).code(),
              ScientificSignalError::Code::crossesRecordingGap);
    EXPECT_EQ(reads.count(), 0u);
}

TEST(WaveformWindowCacheTest, LongWindowsAreReadInChunksAndNotCached) {
    const EDFHeader header = fakeHeader(2, 10, 1000);
    // Two limits meet near 300 s. A window up to 300 s is read at once and stored. 300.05 s is
    // still read at once, which spares a second read of 0.05 s, but it is too long to be stored.
    // 700 s are read as 300 + 300 + 100.
    const struct {
        double duration;
        std::vector<std::pair<double, double>> reads;
        bool cached;
    } cases[] = {
        {300, {{0, 300}}, true},
        {300.05, {{0, 300.05}}, false},
        {700, {{0, 300}, {300, 300}, {600, 100}}, false},
    };
    for (const auto& c : cases) {
        CountingSource reads;
        WaveformWindowCache cache(reads.source());
        const WaveformWindow w = cache.loadWindow(windowLoad(header, {0, 1}, 0, c.duration));
        std::vector<std::pair<double, double>> got;
        for (const WindowRead& r : reads.reads()) got.emplace_back(r.start, r.duration);
        EXPECT_EQ(got, c.reads) << c.duration;
        EXPECT_EQ(cache.keyOrder().size(), c.cached ? 1u : 0u) << c.duration;
        ASSERT_EQ(w->size(), 2u);
        // The joined chunks must equal a single read of the whole length: no sample lost or
        // doubled at 300 s and 600 s.
        EXPECT_EQ((*w)[1].samples, CountingSource::make(header, {1}, 0, c.duration)[0].samples);
        // The joined row reports the range of the whole request, not that of its first or last
        // chunk.
        EXPECT_EQ((*w)[1].requestedStartTime, 0);
        EXPECT_EQ((*w)[1].requestedEndTime, c.duration);
    }
}

TEST(WaveformWindowCacheTest, ChunkedReadClipsToTheRecordingAndFiltersTheJoinedWindow) {
    const EDFHeader header = fakeHeader(1, 10, 650);
    CountingSource reads;
    WaveformWindowCache cache(reads.source());
    FilterSettings filter;
    filter.setHighPassEnabled(true);
    // The request runs from -10 s to 690 s, while the recording covers 0 s to 650 s. The chunks
    // are counted from the clipped start, so the first read begins at 0 and the last one is 50 s
    // long.
    const WaveformWindow w = cache.loadWindow(windowLoad(header, {0}, -10, 700, std::nullopt, filter));
    std::vector<std::pair<double, double>> got;
    for (const WindowRead& r : reads.reads()) got.emplace_back(r.start, r.duration);
    EXPECT_EQ(got, (std::vector<std::pair<double, double>>{{0, 300}, {300, 300}, {600, 50}}));
    ASSERT_EQ(w->size(), 1u);
    std::vector<SignalTrace> whole = CountingSource::make(header, {0}, -10, 700);
    // The filter must run once over the joined samples. Filtering chunk by chunk would restart it
    // at 300 s and 600 s and leave a transient at each joint.
    EXPECT_EQ((*w)[0].samples, applyDisplayFilter(whole, filter)[0].samples);
    // The requested range keeps its unclipped ends, so a view can still place the samples within
    // the 700 s that were asked for.
    EXPECT_EQ((*w)[0].requestedStartTime, -10);
    EXPECT_EQ((*w)[0].requestedEndTime, 690);

    // A window wholly past the data gives no rows.
    EXPECT_TRUE(cache.loadWindow(windowLoad(header, {0}, 700, 400, std::nullopt, filter))->empty());
}

TEST(WaveformWindowCacheTest, ChunksThatDisagreeAreRefused) {
    const EDFHeader header = fakeHeader(1, 10, 1000);
    // Chunks may only be joined if they continue each other. A different label or rate ends in an
    // ImportError, a shifted start in a ScientificSignalError. The small steps of 1e-5 Hz and 1e-6
    // s show how narrow the tolerance is.
    const struct {
        const char* what;
        std::function<void(SignalTrace&)> change;
        bool importError;
    } cases[] = {
        {"label", [](SignalTrace& t) { t.label = "other"; }, true},
        {"rate", [](SignalTrace& t) { t.sampleRate += 1e-5; }, true},
        {"origin", [](SignalTrace& t) { t.startTime += 1e-6; }, false},
    };
    for (const auto& c : cases) {
        CountingSource reads;
        reads.hook = [&](const WindowRead& r, const CancellationToken&, std::vector<SignalTrace>& traces) {
            // The first chunk is left as it is, so that the later ones disagree with it.
            if (r.start > 0) c.change(traces[0]);
        };
        WaveformWindowCache cache(reads.source());
        const auto load = [&] { cache.loadWindow(windowLoad(header, {0}, 0, 700)); };
        if (c.importError) {
            EXPECT_THROW(load(), ImportError) << c.what;
        } else {
            EXPECT_EQ(signalError(load).detail(), "chunk origin is not contiguous");
        }
    }
}

TEST(WaveformWindowCacheTest, CancelledLoadStoresNothing) {
    // Both flags are shared by the loading thread and this one, so they have to be atomic.
    CountingSource reads;
    std::atomic<bool> reading{false};
    std::atomic<bool> block{true};
    // Holds the read open until the token is cancelled. This places the cancellation in the middle
    // of a read instead of before or after it, and shows that the caller's cancellation reaches
    // the source.
    reads.hook = [&](const WindowRead&, const CancellationToken& cancel, std::vector<SignalTrace>&) {
        if (!block) return;
        reading = true;
        while (!cancel.isCancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        cancel.throwIfCancelled();
    };
    WaveformWindowCache cache(reads.source());
    const EDFHeader header = fakeHeader(2, 100, 60);
    CancellationSource caller;
    std::thread loader([&] {
        EXPECT_THROW(cache.loadWindow(windowLoad(header, {0, 1}, 0, 10), caller.token()), CancelledError);
    });
    while (!reading) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Sent only after the hook has reported that the read is under way; an earlier cancel would be
    // the case at the end of this test instead.
    caller.cancel();
    loader.join();
    // Looked at after the join, when the load has ended and can no longer store anything.
    EXPECT_TRUE(cache.keyOrder().empty());

    block = false;
    EXPECT_EQ(cache.loadWindow(windowLoad(header, {0, 1}, 0, 10))->size(), 2u);
    // The cancelled read counts as one. The second shows that the same window is read anew, so the
    // abandoned load left nothing behind that blocks or answers it.
    EXPECT_EQ(reads.count(), 2u);

    // A caller cancelled before it starts reads nothing.
    CancellationSource early;
    early.cancel();
    EXPECT_THROW(cache.loadWindow(windowLoad(header, {0}, 20, 10), early.token()), CancelledError);
    EXPECT_EQ(reads.count(), 2u);
}

TEST(WaveformWindowCacheTest, FailedReadLeavesTheCacheUnchanged) {
    CountingSource reads;
    reads.hook = [](const WindowRead&, const CancellationToken&, std::vector<SignalTrace>&) {
        throw ImportError(ImportError::Code::signalReadFailed);
    };
    WaveformWindowCache cache(reads.source());
    const EDFHeader header = fakeHeader(1, 100, 60);
    // The source's own error reaches the caller unchanged, and no empty or partial window is kept
    // under the key.
    EXPECT_THROW(cache.loadWindow(windowLoad(header, {0}, 0, 10)), ImportError);
    EXPECT_TRUE(cache.keyOrder().empty());
}

// ---------------------------------------------------------------------------------------------
// Store and eviction

TEST(WaveformWindowCacheTest, EvictsInStoreOrder) {
    WaveformWindowCache cache(CountingSource().source());
    constexpr std::size_t oneMiB = 131072;  // samples of 8 bytes
    std::vector<WaveformWindowRequest> requests;
    // The store keeps six windows, so the seventh pushes out the first. At 1 MiB each the byte
    // limit plays no part yet.
    for (int i = 0; i < 7; ++i) {
        requests.push_back(requestFor({i}, 0, 10));
        cache.store(windowOfSamples(oneMiB), requests.back());
    }
    EXPECT_EQ(cache.lookup(requests[0]), nullptr);
    std::vector<std::string> expected;
    for (int i = 1; i < 7; ++i) {
        EXPECT_NE(cache.lookup(requests[i]), nullptr);
        expected.push_back(requests[i].cacheKey());
    }
    // keyOrder lists the oldest window first. The lookups in the loop above did not alter the
    // order.
    EXPECT_EQ(cache.keyOrder(), expected);
    EXPECT_EQ(cache.storedBytes(), 6 * 1048576);

    // Storing a key again replaces its window and makes it the newest.
    cache.store(windowOfSamples(10), requests[1]);
    EXPECT_EQ(cache.keyOrder().back(), requests[1].cacheKey());
    EXPECT_EQ(cache.keyOrder().size(), 6u);

    // The byte limit: 32 MiB in all; a window above it on its own is not kept.
    cache.store(windowOfSamples(31 * oneMiB), requests[0]);
    // Before this store the order was 2, 3, 4, 5, 6 at 1 MiB each, then 1 with 80 bytes. Adding 31
    // MiB evicts from the old end; with only 6 and 1 left the total would be 32 MiB and 80 bytes,
    // so 6 has to go as well.
    EXPECT_EQ(cache.keyOrder(), (std::vector<std::string>{requests[1].cacheKey(), requests[0].cacheKey()}));
    cache.store(windowOfSamples(40 * oneMiB), requests[6]);
    // Storing the 40 MiB window empties the store: the older windows are evicted and the new one
    // is not kept either. Its size is taken off again, leaving a count of 0 bytes.
    EXPECT_TRUE(cache.keyOrder().empty());
    EXPECT_EQ(cache.storedBytes(), 0);
}

TEST(WaveformWindowCacheTest, HitDoesNotRefreshAWindow) {
    CountingSource reads;
    WaveformWindowCache cache(reads.source());
    const EDFHeader header = fakeHeader(1, 100, 600);
    // 1000 samples a window are far below the byte limit, so only the limit of six windows decides
    // here.
    const auto load = [&](double start) { cache.loadWindow(windowLoad(header, {0}, start, 10)); };
    for (int i = 0; i < 6; ++i) load(10.0 * i);
    load(0);  // hit: window 0 stays the oldest
    EXPECT_EQ(reads.count(), 6u);
    load(60);  // the seventh window evicts window 0
    load(0);
    // Window 0 had to be read again although it was used just before window 60 arrived, so
    // eviction goes by the order of storing and not by last use.
    EXPECT_EQ(reads.count(), 8u);
    load(20);  // window 10 went with the re-read of window 0; window 20 is still there
    EXPECT_EQ(reads.count(), 8u);
}

// ---------------------------------------------------------------------------------------------
// Read-ahead

TEST(WaveformWindowCacheTest, PrefetchIssuesOneLoadPerRecordedPiece) {
    EDFHeader gapped = fakeHeader(2, 100, 200);
    gapped.discontinuousSegments = std::vector<RecordedSegment>{{0, 100, 0, 100}, {100, 100, 160, 100}};
    const EDFHeader continuous = fakeHeader(2, 100, 1000);
    // The header is held by pointer, so the headers above must outlive the table. In the gapped
    // one data lie in 0-100 s and 160-260 s. A range reaching into the gap is cut to its recorded
    // part. One wholly inside the gap, or past the end, is replaced by the last half second of the
    // segment before it: 99.5 s for a start of 120 s and 259.5 s for 300 s.
    const struct {
        const EDFHeader* header;
        double start, duration;
        std::vector<std::pair<double, double>> loads;
    } cases[] = {
        {&gapped, 90, 30, {{90, 10}}},
        {&gapped, 120, 30, {{99.5, 0.5}}},
        {&gapped, 80, 100, {{80, 20}, {160, 20}}},
        {&gapped, 10, 30, {{10, 30}}},                      // inside one segment: one ordinary load
        {&gapped, 300, 30, {{259.5, 0.5}}},                 // past the data
        {&gapped, -50, 20, {}},                             // before the first segment: nothing to read ahead
        {&continuous, 500, 400, {{500, 300}, {800, 100}}},  // one load, chunked
    };
    for (const auto& c : cases) {
        CountingSource reads;
        WaveformWindowCache cache(reads.source());
        cache.prefetchWindow(windowLoad(*c.header, {0, 1}, c.start, c.duration));
        std::vector<std::pair<double, double>> got;
        for (const WindowRead& r : reads.reads()) got.emplace_back(r.start, r.duration);
        EXPECT_EQ(got, c.loads) << c.start << " " << c.duration;
        // The loads it issued are now served from the cache.
        for (const auto& [start, duration] : c.loads) {
            // Windows longer than 300 s are not stored, so loading them again would add reads and
            // spoil the count below.
            if (c.duration > 300) continue;
            cache.loadWindow(windowLoad(*c.header, {0, 1}, start, duration));
        }
        // The count has not grown since the prefetch, which proves that the loads in between were
        // hits.
        EXPECT_EQ(reads.count(), c.loads.size());
    }
}

TEST(WaveformWindowCacheTest, PrefetchSwallowsFailuresAndKeepsEarlierPieces) {
    EDFHeader gapped = fakeHeader(2, 100, 200);
    gapped.discontinuousSegments = std::vector<RecordedSegment>{{0, 100, 0, 100}, {100, 100, 160, 100}};
    CountingSource reads;
    // Lets the piece before the gap through and fails the one that starts at 160 s.
    reads.hook = [](const WindowRead& r, const CancellationToken&, std::vector<SignalTrace>&) {
        if (r.start >= 160) throw ImportError(ImportError::Code::signalReadFailed);
    };
    WaveformWindowCache cache(reads.source());
    EXPECT_NO_THROW(cache.prefetchWindow(windowLoad(gapped, {0, 1}, 80, 100)));
    // The piece stored before the failure stays usable, under the key of a plain load of 80 s to
    // 100 s.
    EXPECT_EQ(cache.keyOrder(), std::vector<std::string>{requestFor({0, 1}, 80, 20).cacheKey()});

    // Refused windows and cancelled prefetches return quietly too.
    EXPECT_NO_THROW(cache.prefetchWindow(windowLoad(gapped, {0, 1}, std::nan(""), 10)));
    CancellationSource cancelled;
    cancelled.cancel();
    cache.prefetchWindow(windowLoad(gapped, {0, 1}, 80, 100), cancelled.token());
    // Two reads come from the first prefetch, the failed one included. The NaN start and the
    // cancelled token added none.
    EXPECT_EQ(reads.count(), 2u);
}

// ---------------------------------------------------------------------------------------------
// The viewer's windows across gaps

// Two channels at 100 Hz recorded over [0, 100) and [160, 260) s.
EDFHeader gappedHeader() {
    EDFHeader gapped = fakeHeader(2, 100, 200);
    // Sample numbers in the tests below follow time and include the gap: at 100 Hz the second
    // segment starts with sample 16000 although only 10000 samples were recorded before it.
    gapped.discontinuousSegments = std::vector<RecordedSegment>{{0, 100, 0, 100}, {100, 100, 160, 100}};
    return gapped;
}

TEST(ViewerWindowAcrossGapsTest, OneLoadPerRecordedPieceJoinedIntoOneRowPerChannel) {
    const EDFHeader gapped = gappedHeader();
    const EDFHeader continuous = fakeHeader(2, 100, 1000);
    using Pieces = std::vector<SignalTracePiece>;
    // The expected values follow from 100 Hz: 80-100 s and 160-180 s give 2000 + 2000 samples, and
    // 95-295 s gives 500 + 10000 because the recording ends at 260 s. pieces is filled only if two
    // pieces were joined. A row without samples starts at the requested time and has no first
    // sample number.
    const struct {
        const EDFHeader* header;
        double start, duration;
        std::vector<std::pair<double, double>> loads;
        std::size_t samples;           // per row
        std::optional<Pieces> pieces;  // of channel 0's row
        double startTime;              // of the rows
        std::optional<std::int64_t> firstSample;
    } cases[] = {
        // inside one segment: the cache's window as asked
        {&gapped, 10, 30, {{10, 30}}, 3000, std::nullopt, 10, 1000},
        // one piece that no segment holds: read over the recorded part only
        {&gapped, 90, 30, {{90, 10}}, 1000, std::nullopt, 90, 9000},
        // across the gap: each piece keeps its own start and the reader's sample number
        {&gapped, 80, 100, {{80, 20}, {160, 20}}, 4000, Pieces{{0, 80, 8000}, {2000, 160, 16000}}, 80, 8000},
        // across the gap and past the end
        {&gapped, 95, 200, {{95, 5}, {160, 100}}, 10500, Pieces{{0, 95, 9500}, {500, 160, 16000}}, 95, 9500},
        // wholly in the gap, or past the data: rows without samples from the segment's last half second
        {&gapped, 120, 30, {{99.5, 0.5}}, 0, std::nullopt, 120, std::nullopt},
        {&gapped, 300, 30, {{259.5, 0.5}}, 0, std::nullopt, 300, std::nullopt},
        // a continuous recording: one load, chunked when long
        {&continuous, 500, 400, {{500, 300}, {800, 100}}, 40000, std::nullopt, 500, 50000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " + " << c.duration);
        CountingSource reads;
        WaveformWindowCache cache(reads.source());
        // Channels are asked for as 1, 0, yet the first row below is channel 0, so the rows come
        // back in index order here too.
        const WaveformWindow window =
            loadViewerWindow(cache, windowLoad(*c.header, {1, 0}, c.start, c.duration));
        std::vector<std::pair<double, double>> got;
        for (const WindowRead& r : reads.reads()) got.emplace_back(r.start, r.duration);
        EXPECT_EQ(got, c.loads);
        ASSERT_EQ(window->size(), 2u);
        for (const SignalTrace& row : *window) {
            // In the cases that fall into the gap or past the end, the half second that was read
            // supplies only label, rate and unit; its samples must not appear, as they lie outside
            // the requested time.
            EXPECT_EQ(row.samples.size(), c.samples);
            EXPECT_EQ(row.startTime, c.startTime);
            // The requested range is that of the whole window, not of one piece, even where a
            // piece was cut short at a gap.
            EXPECT_EQ(row.requestedStartTime, c.start);
            EXPECT_EQ(row.requestedEndTime, c.start + c.duration);
            EXPECT_EQ(row.label, "E" + std::to_string(row.channelIndex));
            EXPECT_EQ(row.sampleRate, 100);
            EXPECT_EQ(row.unit, "uV");
        }
        const SignalTrace& first = (*window)[0];
        EXPECT_EQ(first.channelIndex, 0);
        EXPECT_EQ(first.pieces, c.pieces);
        EXPECT_EQ(first.firstSampleIndex, c.firstSample);
        if (c.pieces) {
            // The samples of each piece are the reader's, in order, and nothing from the gap.
            const auto joint = static_cast<std::size_t>((*c.pieces)[1].sampleOffset);
            // Sample 9999 is the last one before 100 s, and the next in the row is 16000, the
            // first at 160 s. The two are neighbours in memory but 60 s apart in time.
            EXPECT_EQ(first.samples[joint - 1], testing::fakeValue(0, 9999));
            EXPECT_EQ(first.samples[joint], testing::fakeValue(0, 16000));
            // The time has to come from the piece. Counting on from the row's start would give 80
            // + 2000 / 100 = 100 s instead of 160.
            EXPECT_EQ(first.timeOfSample(static_cast<std::int64_t>(joint)), 160);
        }
    }
}

TEST(ViewerWindowAcrossGapsTest, NothingToShow) {
    const EDFHeader gapped = gappedHeader();
    CountingSource reads;
    WaveformWindowCache cache(reads.source());
    // Before the first segment there is no segment to take the rows from; no channels, no rows.
    EXPECT_TRUE(loadViewerWindow(cache, windowLoad(gapped, {0, 1}, -50, 20))->empty());
    EXPECT_TRUE(loadViewerWindow(cache, windowLoad(gapped, {}, 80, 100))->empty());
    EXPECT_EQ(reads.count(), 0u);
    // A request the cache refuses is refused the same way.
    EXPECT_EQ(signalError([&] { loadViewerWindow(cache, windowLoad(gapped, {0}, std::nan(""), 10)); }).code(),
              ScientificSignalError::Code::invalidGrid);
}

TEST(ViewerWindowAcrossGapsTest, PiecesThatFitAloneButNotTogetherAreRefusedBeforeReading) {
    // 60 kHz: each 50 s piece needs 144 MB, both 288 MB, above the 192 MiB budget.
    EDFHeader header = fakeHeader(1, 60000, 200);
    header.discontinuousSegments = std::vector<RecordedSegment>{{0, 100, 0, 100}, {100, 100, 160, 100}};
    CountingSource reads;
    WaveformWindowCache cache(reads.source());
    // Shows that one piece passes the budget by itself, so the refusal below can only come from
    // the sum.
    EXPECT_NO_THROW(cache.loadWindow(windowLoad(header, {0}, 50, 50)));
    // 50-210 s covers 50-100 s and 160-210 s, 3000000 samples each. The whole must be weighed
    // before the first piece is read; checking piece by piece would let both through.
    const ScientificSignalError e =
        signalError([&] { loadViewerWindow(cache, windowLoad(header, {0}, 50, 160)); });
    EXPECT_EQ(e.code(), ScientificSignalError::Code::resourceLimit);
    EXPECT_EQ(e.requiredBytes(), 48 * 6000000);
    EXPECT_EQ(e.limitBytes(), WaveformWindowCache::workingMemoryBudget);
    EXPECT_EQ(reads.count(), 1u);  // only the lone piece above
}

TEST(ViewerWindowAcrossGapsTest, CancellingOrFailingAPieceEndsTheWindow) {
    const EDFHeader gapped = gappedHeader();
    CountingSource reads;
    CancellationSource cancel;
    bool fail = false;
    reads.hook = [&](const WindowRead&, const CancellationToken&, std::vector<SignalTrace>&) {
        if (fail) throw ImportError(ImportError::Code::signalReadFailed);
        // Cancels without throwing, so this read completes. The load has to notice the token
        // itself before it goes on to the second piece.
        cancel.cancel();
    };
    WaveformWindowCache cache(reads.source());
    EXPECT_THROW(loadViewerWindow(cache, windowLoad(gapped, {0, 1}, 80, 100), cancel.token()),
                 CancelledError);
    EXPECT_EQ(reads.count(), 1u);  // the piece after the gap was never read
    // The first piece had been read in full when the cancel came, but it is not stored.
    EXPECT_TRUE(cache.keyOrder().empty());

    // Makes the hook throw before it reaches the cancel, and the call below passes no token, so
    // the ImportError cannot be mistaken for a cancellation.
    fail = true;
    EXPECT_THROW(loadViewerWindow(cache, windowLoad(gapped, {0, 1}, 80, 100)), ImportError);
}

// ---------------------------------------------------------------------------------------------
// Through the sample reader

TEST(WaveformWindowCacheTest, ReadsARecordingThroughTheSampleReader) {
    NEVOSCAN_REQUIRE_EXTERNAL();
    const std::filesystem::path file = testing::externalDir() / "Newtest17-256.bdf";
    const EDFHeader header = EDFParser::parseHeader(file);
    std::vector<std::int64_t> eeg;
    std::optional<std::int64_t> status;
    // Separates the trigger channel from the EEG channels by its flag. A header that does not say
    // counts as not being one.
    for (const EDFChannel& c : header.signalChannels()) {
        if (c.isTriggerStatusChannel.value_or(false))
            status = c.index;
        else
            eeg.push_back(c.index);
    }
    ASSERT_TRUE(status);
    ASSERT_EQ(eeg.size(), 16u);

    // Without a source argument the cache reads the file through the sample reader.
    WaveformWindowCache cache;
    MontagePreset average;
    average.mode = MontageMode::averageReference;
    FilterSettings filter;
    filter.setHighPassEnabled(true);
    filter.setLowPassEnabled(true);
    filter.setNotchHz(50.0);
    WaveformWindowLoad load = windowLoad(header, eeg, 2, 10, average, filter);
    // windowLoad fills in a path that does not belong to this file, so it must be replaced before
    // loading.
    load.fileURL = file;
    const WaveformWindow window = cache.loadWindow(load);
    // Repeats by hand what the cache should do: read, then montage, then filter, with an exact
    // comparison of the rows.
    const std::vector<SignalTrace> expected =
        applyDisplayFilter(applyMontage(average, SignalDataReader(file, header).read(eeg, 2, 10)), filter);
    ASSERT_EQ(window->size(), 16u);
    EXPECT_EQ(*window, expected);
    // The second load returns the same pointer, so the window came from the store.
    EXPECT_EQ(cache.loadWindow(load), window);

    MontagePreset referential;
    referential.mode = MontageMode::referential;
    referential.referenceChannelIndex = status;
    // The trigger channel has to be among the channels read, as the unit check passes over a
    // reference that is not.
    std::vector<std::int64_t> withStatus = eeg;
    withStatus.push_back(*status);
    const ScientificSignalError e = signalError([&] {
        WaveformWindowLoad withReference = windowLoad(header, withStatus, 0, 10, referential);
        withReference.fileURL = file;
        cache.loadWindow(withReference);
    });
    EXPECT_EQ(e.code(), ScientificSignalError::Code::unsupportedUnit);
    EXPECT_EQ(e.channel(), "Status");
}

TEST(ViewerWindowAcrossGapsTest, AnEdfPlusDFileThroughTheReaderKeepsItsNumberingAndFiltersEachPiece) {
    // Records 0-9 at 0-10 s and records 10-19 at 15-25 s, 100 samples each.
    testing::EdfTestFile f;
    f.reserved = "EDF+D";
    f.records = 20;
    testing::EdfTestSignal eeg;
    eeg.samplesPerRecord = 100;
    // A sawtooth within -1000 to 999 whose neighbouring samples differ, so a shift by one sample
    // would show.
    eeg.digital = [](std::int64_t i) { return (i * 37) % 2000 - 1000; };
    testing::EdfTestSignal annotations;
    annotations.label = "EDF Annotations";
    annotations.annotation = true;
    annotations.samplesPerRecord = 10;
    // Every record carries its own start time: records 0-9 give their number, records 10-19 five
    // more, so record 10 starts at 15 s. In EDF+D these entries are what places the records in
    // time.
    annotations.rawRecord = [](std::int64_t k) {
        return "+" + std::to_string(k < 10 ? k : k + 5) + "\x14\x14";
    };
    f.channels = {eeg, eeg, annotations};
    f.segments = std::vector<RecordedSegment>{{0, 10, 0, 10}, {10, 10, 15, 10}};
    // Removes the file at the end of the test, so it has to outlive the cache and the reader,
    // which are declared after it.
    const files::ScopedTempDirectory dir{"gapwindow"};
    const std::filesystem::path file = dir.path() / "gapped.edf";
    f.write(file);
    const EDFHeader header = EDFParser::parseHeader(file);
    // The parser has to find the same two segments, otherwise the windows below would not meet a
    // gap at all.
    ASSERT_EQ(header.discontinuousSegments, f.segments);

    FilterSettings filter;
    filter.setHighPassEnabled(true);
    WaveformWindowCache cache;
    // 7 s to 19 s takes 3 s from the first segment and 4 s from the second; the 5 s between them
    // hold no data.
    WaveformWindowLoad load = windowLoad(header, {0, 1}, 7, 12, std::nullopt, filter);
    load.fileURL = file;
    const WaveformWindow window = loadViewerWindow(cache, load);

    const SignalDataReader reader(file, header);
    // The pieces are read and filtered apart and joined only afterwards, which is what the
    // viewer's window must equal. One filter run across the joint would carry the signal of 10 s
    // into that of 15 s.
    const std::vector<SignalTrace> before = applyDisplayFilter(reader.read({0, 1}, 7, 3), filter);
    const std::vector<SignalTrace> after = applyDisplayFilter(reader.read({0, 1}, 15, 4), filter);
    ASSERT_EQ(window->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const SignalTrace& row = (*window)[i];
        std::vector<double> expected = before[i].samples;
        expected.insert(expected.end(), after[i].samples.begin(), after[i].samples.end());
        // Each piece starts its filter afresh: the second piece is not a continuation of the first.
        EXPECT_EQ(row.samples, expected);
        ASSERT_TRUE(row.pieces);
        // 3 s at 100 Hz put the second piece at offset 300, with its own start of 15 s.
        EXPECT_EQ(*row.pieces, (std::vector<SignalTracePiece>{{0, 7, before[i].firstSampleIndex},
                                                              {300, 15, after[i].firstSampleIndex}}));
        EXPECT_EQ(before[i].firstSampleIndex, 700);
        // 15 s x 100 Hz: the reader counts through the gap. By recorded samples alone the second
        // segment would begin at 1000.
        EXPECT_EQ(after[i].firstSampleIndex, 1500);
    }
}

}  // namespace
}  // namespace nevo
