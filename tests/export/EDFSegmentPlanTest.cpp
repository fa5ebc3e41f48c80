/*
 * These tests cover planning a segment export and the filter used when it lowers the sample rate.
 * A request of time range, channels and optional target rate is checked against an EDFHeader, and
 * Plan::make turns it into whole source records, new onsets and a method per channel, or throws
 * EDFSegmentError. Headers are built in memory, so planning is tested without signal data. The
 * filter tests then check tap design, header texts and block decimation with mirrored edges.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "export/AntiAliasingFilter.h"
#include "export/EDFSegmentPlan.h"
#include "support/EdfTestFile.h"

namespace nevo {
namespace {

using Plan = EDFSegmentPlan;
using Kind = EDFSegmentPlan::Method::Kind;

// A header with one channel per rate (samples per record = rate × duration).
EDFHeader headerWith(const std::vector<double>& rates, double duration = 1, std::int64_t records = 30,
                     bool bdf = false) {
    testing::EdfTestFile f;
    f.bdf = bdf;
    f.recordDuration = duration;
    f.records = records;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        testing::EdfTestSignal c;
        c.label = "Ch" + std::to_string(i);
        // Rounding protects against products that land just below a whole number, which a plain
        // cast would cut to one sample too few.
        c.samplesPerRecord = static_cast<std::int64_t>(std::lround(rates[i] * duration));
        if (bdf) {
            // BDF samples are signed 24-bit values, so the digital range has to be widened to
            // match.
            c.digitalMin = -8388608;
            c.digitalMax = 8388607;
        }
        f.channels.push_back(c);
    }
    return f.header();
}

// Only planning errors are turned into text. A request that is accepted returns the marker, which
// makes a missing refusal visible in the test output.
std::string messageOf(const EDFSegmentRequest& r, const EDFHeader& h) {
    try {
        Plan::make(r, h);
    } catch (const EDFSegmentError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(EDFSegmentPlan, AvailableRates) {
    const auto rates = [](double rate, double duration) {
        return Plan::availableTargetRates(headerWith({rate}, duration), {0});
    };
    // Rates are whole fractions of the source, here 512 divided by 2, 4, 8 and 16. The next one,
    // 16 Hz, is too low to be offered.
    EXPECT_EQ(rates(512, 1), (std::vector<double>{256, 128, 64, 32}));
    EXPECT_EQ(rates(500, 1), (std::vector<double>{250, 125, 100, 50}));
    // With 0.5 s records, 125 Hz would need 62.5 samples per record, so it drops out although it
    // is offered for 1 s records.
    EXPECT_EQ(rates(500, 0.5), (std::vector<double>{250, 100, 50}));
    EXPECT_EQ(rates(200, 1), (std::vector<double>{100, 50, 40}));
    EXPECT_EQ(rates(2048, 1), (std::vector<double>{1024, 512, 256, 128, 64, 32}));
    EXPECT_EQ(rates(40, 1), std::vector<double>{});
    // The 128 Hz channel does not limit the list: at a target of 256 Hz it is already slower and
    // can stay as it is.
    EXPECT_EQ(Plan::availableTargetRates(headerWith({512, 128}), {0, 1}),
              (std::vector<double>{256, 128, 64, 32}));
    // An unknown channel index gives an empty list here, while Plan::make throws for one.
    EXPECT_EQ(Plan::availableTargetRates(headerWith({512}), {5}), std::vector<double>{});
}

TEST(EDFSegmentPlan, RangesChannelsAndRates) {
    const EDFHeader h = headerWith({512, 128, 512, 512}, 1, 10);
    // Records are exported whole, so 2.5 to 7.2 s grows to records 2 to 7, covering 2 to 8 s. The
    // requested start is kept separately. Channels come out sorted and without duplicates.
    const Plan p = Plan::make({2.5, 7.2, {3, 1, 3}, std::nullopt}, h);
    EXPECT_EQ(p.sourceRecords, (std::vector<std::int64_t>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(p.startSeconds, 2);
    EXPECT_EQ(p.endSeconds, 8);
    EXPECT_EQ(p.requestedStartSeconds, 2.5);
    EXPECT_EQ(p.recordOnsets, (std::vector<double>{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(p.channels.size(), 2u);
    EXPECT_EQ(p.channels[0].index, 1);
    EXPECT_EQ(p.channels[1].index, 3);
    EXPECT_FALSE(p.isDiscontinuous);
    // A run holds a half-open range of exported records, then the first record and record count of
    // the source segment they lie in. Here records 0 to 6 come from a segment of 10.
    EXPECT_EQ(p.runs, (std::vector<Plan::Run>{{0, 6, 0, 10}}));
    // Two signals plus annotations give a 1024-byte header. Each record takes 120 + 640 × 2 = 1400
    // bytes, so the total is 9424.
    EXPECT_EQ(p.estimatedFileBytes(120), 256 * 4 + 6 * (120 + (128 + 512) * 2));

    // A range reaching past the recording is clamped to 0 to 10 s instead of being refused.
    const Plan whole = Plan::make({-5, 100, {0}, std::nullopt}, h);
    EXPECT_EQ(whole.requestedStartSeconds, 0);
    EXPECT_EQ(whole.requestedEndSeconds, 10);
    EXPECT_EQ(whole.sourceRecords.size(), 10u);

    const Plan down = Plan::make({0, 4, {0, 1}, 128.0}, h);
    // 512 / 128 = 4, so this channel is filtered and reduced by 4, while the one already at 128 Hz
    // is copied unchanged.
    EXPECT_EQ(down.channels[0].method, (Plan::Method{Kind::lowPass, 4}));
    EXPECT_EQ(down.channels[0].samplesPerRecord, 128);
    EXPECT_EQ(down.channels[0].sampleRate, 128);
    EXPECT_EQ(down.channels[1].method, (Plan::Method{Kind::copy, 1}));
    EXPECT_EQ(down.filter, EDFSegmentFilter{128});
    EXPECT_EQ(down.targetSampleRate, 128);
    // A target equal to the source rate changes nothing, so the plan drops both the target and the
    // filter.
    const Plan same = Plan::make({0, 4, {0, 2}, 512.0}, h);
    EXPECT_FALSE(same.targetSampleRate);
    EXPECT_FALSE(same.filter);

    // 512 / 200 = 2.56, so no whole reduction factor exists.
    EXPECT_EQ(messageOf({0, 4, {0}, 200.0}, h),
              "200 Hz is not available for these channels. A lower rate must divide the rate of every faster "
              "channel "
              "evenly and give whole samples per data record.");
    EXPECT_EQ(messageOf({3, 3, {0}, std::nullopt}, h),
              "Choose an end time after the start time, inside the recording.");
    EXPECT_EQ(messageOf({4, 3, {0}, std::nullopt}, h),
              "Choose an end time after the start time, inside the recording.");
    // NaN passes through simple less-than checks, so it needs the same refusal as an empty or
    // reversed range.
    EXPECT_EQ(messageOf({NAN, 3, {0}, std::nullopt}, h),
              "Choose an end time after the start time, inside the recording.");
    EXPECT_EQ(messageOf({0, 3, {}, std::nullopt}, h), "Select at least one channel to export.");
    // Index 7 has no channel and so no label. The message falls back to a number counted from one.
    EXPECT_EQ(messageOf({0, 3, {7}, std::nullopt}, h),
              "Channel 8 cannot be exported: it is not a signal channel with a valid calibration.");
    EDFHeader bad = h;
    // Equal physical limits leave no scale between digital and physical values, so the channel
    // cannot be exported.
    bad.channels[2].physicalMax = bad.channels[2].physicalMin;
    EXPECT_EQ(messageOf({0, 3, {2}, std::nullopt}, bad),
              "Ch2 cannot be exported: it is not a signal channel with a valid calibration.");

    // Only the Status channel is faster: a target rate, no filter.
    EDFHeader status = headerWith({256, 64}, 1, 10, true);
    status.channels[0].label = "Status";
    status.channels[0].isTriggerStatusChannel = true;
    const Plan s = Plan::make({0, 2, {0, 1}, 64.0}, status);
    EXPECT_TRUE(s.isBDF);
    // Status samples are bit codes, and a low-pass would blend neighbouring codes into values that
    // never occurred. Keeping every fourth sample, 256 to 64 Hz, leaves each code intact.
    EXPECT_EQ(s.channels[0].method, (Plan::Method{Kind::keepEvery, 4}));
    EXPECT_EQ(s.targetSampleRate, 64);
    EXPECT_FALSE(s.filter);
}

TEST(EDFSegmentPlan, DiscontinuousRecordings) {
    EDFHeader h = headerWith({256}, 1, 10);
    // Segments: records 0-3 at 0 s, 4-6 at 10 s, 7-9 touching at 13 s.
    h.discontinuousSegments = std::vector<RecordedSegment>{{0, 4, 0, 4}, {4, 3, 10, 3}, {7, 3, 13, 3}};
    // Record onsets here are absolute and start at 50 s, while segments and requested ranges count
    // from the first record. Absolute 60 is therefore 10 s in a request.
    h.firstRecordOnsetSeconds = 50;
    h.recordOnsetsSeconds = std::vector<double>{50, 51, 52, 53, 60, 61, 62, 63, 64, 65};
    h.skippedRecords = std::vector<std::int64_t>{5};
    EXPECT_EQ(messageOf({5, 9, {0}, std::nullopt}, h),
              "This range holds no recorded data: it lies inside a gap. Choose a range that overlaps a "
              "segment of the "
              "recording.");
    const Plan across = Plan::make({2.5, 14.5, {0}, std::nullopt}, h);
    EXPECT_EQ(across.sourceRecords, (std::vector<std::int64_t>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(across.isDiscontinuous);
    ASSERT_EQ(across.gaps.size(), 1u);  // the touching segments at 13 s make no gap
    // The gap is placed on the exported timeline: it starts after 2 s of data and lasts from
    // source second 4 to 10, thus 6 s. The next onset is 2 + 6 = 8.
    EXPECT_EQ(across.gaps[0], (RecordingGap{2, 6}));
    // Touching segments still form separate runs, although no gap lies between them. The run
    // borders 2 and 5 follow from 2 and then 3 exported records.
    EXPECT_EQ(across.runs, (std::vector<Plan::Run>{{0, 2, 0, 4}, {2, 5, 4, 3}, {5, 7, 7, 3}}));
    EXPECT_EQ(across.recordOnsets, (std::vector<double>{0, 1, 8, 9, 10, 11, 12}));
    EXPECT_EQ(across.leftOutOverlappingRecords, 1);
    EXPECT_EQ(across.startSeconds, 2);
    EXPECT_EQ(across.endSeconds, 15);
    // A range inside one segment gives a continuous plan even though the recording has gaps, and
    // its onsets start again at 0.
    const Plan inside = Plan::make({10, 12, {0}, std::nullopt}, h);
    EXPECT_FALSE(inside.isDiscontinuous);
    EXPECT_EQ(inside.recordOnsets, (std::vector<double>{0, 1}));
}

TEST(EDFSegmentPlan, SourceChannelsOfTraces) {
    MontagePreset m;
    m.mode = MontageMode::referential;
    m.referenceChannelIndex = 9;
    BipolarPair pair;
    pair.id = Uuid::random();
    pair.firstChannelIndex = 4;
    pair.secondChannelIndex = 2;
    m.bipolarPairs = {pair};
    SignalTrace a;
    a.channelIndex = 3;
    a.unit = "uV";
    SignalTrace b;
    b.channelIndex = 7;
    b.unit = "degC";
    SignalTrace c;
    c.derivedChannelID = pair.id.text();
    // The derived trace is traced back to both channels of its pair, 4 and 2, and the montage's
    // reference channel 9 is added. The result is sorted.
    EXPECT_EQ(EDFSegmentRequest::sourceChannelIndexes({a, b, c}, m),
              (std::vector<std::int64_t>{2, 3, 4, 7, 9}));
    // Without a montage only the traces' own channels remain, with the repeated one listed once.
    EXPECT_EQ(EDFSegmentRequest::sourceChannelIndexes({b, a, a}, std::nullopt),
              (std::vector<std::int64_t>{3, 7}));
}

TEST(AntiAliasingFilter, DesignAndTexts) {
    for (const auto& [m, n] : std::vector<std::pair<int, int>>{
             {1, 53}, {2, 103}, {3, 155}, {4, 205}, {5, 257}, {6, 307}, {8, 409}, {10, 511}, {16, 817}})
        EXPECT_EQ(antiAliasingTapCount(m), n) << m;
    for (const int m : {2, 4, 5}) {
        const auto taps = antiAliasingTaps(m);
        double sum = 0;
        for (const double t : taps) sum += t;
        // A sum of 1 keeps constant signals at their level. The exact symmetry checked below is
        // what makes the phase linear.
        EXPECT_NEAR(sum, 1, 1e-12);
        const std::size_t c = taps.size() / 2;
        for (std::size_t i = 0; i < c; ++i) {
            EXPECT_EQ(taps[i], taps[taps.size() - 1 - i]);
            EXPECT_LT(taps[i], taps[c]);
        }
    }
    // The figures derive from the new Nyquist frequency, 256 / 2 = 128 Hz: 0.9 × 128 = 115.2 for
    // the -6 dB point and 0.8 × 128 = 102.4 for the passband.
    EXPECT_EQ(antiAliasingFilterDescription(256),
              "linear-phase FIR low-pass (Kaiser window), \xE2\x88\x92"
              "6 dB at 115.2 Hz, at least 80 dB down from 128 "
              "Hz (the new Nyquist frequency), passband to 102.4 Hz");
    EXPECT_NE(antiAliasingFilterDescription(250).find("112.5 Hz, at least 80 dB down from 125 Hz"),
              std::string::npos);
    EXPECT_EQ(segmentPrefilteringText(512, 256), "LP:115.2Hz FIR 512>256Hz");
    EXPECT_EQ(combinedPrefiltering("  HP:0.1Hz LP:100Hz ", "LP:115.2Hz FIR 512>256Hz"),
              "HP:0.1Hz LP:100Hz LP:115.2Hz FIR 512>256Hz");
    EXPECT_EQ(combinedPrefiltering("   ", "LP:1Hz"), "LP:1Hz");
    const std::string added = "LP:115.2Hz FIR 512>256Hz";
    // The field holds 80 characters. The new text has priority, so the old one is cut to 80 - 24 -
    // 1 = 55 characters, leaving room for the space between them.
    const std::string combined = combinedPrefiltering(std::string(78, 'a'), added);
    EXPECT_EQ(combined.size(), 80u);
    EXPECT_EQ(combined, std::string(80 - added.size() - 1, 'a') + " " + added);
    // If the added text alone is too long, the old text disappears entirely and the new one is cut
    // to 80.
    EXPECT_EQ(combinedPrefiltering("x", std::string(85, 'b')), std::string(80, 'b'));

    EDFHeader h;
    h.numberOfSignals = 2;
    std::string bytes(256 * 3, ' ');
    // The prefiltering field follows 136 bytes of earlier fields per signal, so for signal 1 of 2
    // it starts at 256 + 272 + 80 = 608. NUL bytes around the text must be trimmed like spaces.
    bytes.replace(256 + 136 * 2 + 80, 12, std::string("\0HP:0.1Hz \0\0", 12));
    EXPECT_EQ(existingPrefiltering(bytes, h, 1), "HP:0.1Hz");
    // A header cut at 600 bytes ends before that field, which gives an empty result instead of an
    // out-of-range read.
    EXPECT_EQ(existingPrefiltering(bytes.substr(0, 600), h, 1), "");
}

TEST(AntiAliasingFilter, BlockFiltering) {
    const auto taps = antiAliasingTaps(4);
    // This buffer is passed to all three calls, with blocks of different sizes, so leftovers from
    // an earlier block must not affect the next result.
    std::vector<double> extended;
    // A constant block stays constant, also where the mirror fills in.
    const std::vector<double> constant(300, 17);
    // 300 samples reduced by 4 give 75 outputs. The size of the output vector tells decimateBlock
    // how many to compute.
    std::vector<double> out(75);
    decimateBlock(constant, 0, 4, taps, out, extended);
    for (const double v : out) EXPECT_NEAR(v, 17, 1e-9);
    // Next to the start the missing history is the mirror x[1], x[2], ...
    std::vector<double> ramp(400);
    // The irregular sequence makes a wrong index or a repeated edge sample change the sum, which a
    // constant block would hide.
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<double>(i * i % 97);
    std::vector<double> first(1);
    decimateBlock(ramp, 0, 4, taps, first, extended);
    double expected = 0;
    const int h = static_cast<int>(taps.size() / 2);
    // For output 0 the centre tap h = 102 falls on sample 0, and tap p reads sample |p - h|. Tap
    // 101 thus reads sample 1, so the edge sample itself is not repeated.
    for (int p = 0; p < static_cast<int>(taps.size()); ++p)
        expected += taps[static_cast<std::size_t>(p)] * ramp[static_cast<std::size_t>(std::abs(p - h))];
    EXPECT_NEAR(first[0], expected, 1e-9);
    // A block of one sample reads it everywhere.
    std::vector<double> one(1);
    // With a single sample there is no neighbour to mirror, so all 205 taps must read the value 5.
    // As they sum to 1, the result is 5 again.
    decimateBlock(std::vector<double>{5}, 0, 4, taps, one, extended);
    EXPECT_NEAR(one[0], 5, 1e-12);
}

}  // namespace
}  // namespace nevo
