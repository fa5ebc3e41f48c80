/*
 * Follows the recording activity strip from its layout to its colours: how channels are grouped
 * into rows and time into columns, how compute turns a file into one level per cell, how finished
 * strips are cached, and how a level becomes a colour. Levels are stored row by row, and NaN marks
 * a cell without a level, which the colour ramp shows in a colour of its own. The file tests write
 * small EDF recordings whose amplitude is known, so the expected levels follow from the signal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analysis/overview/ActivityStripLook.h"
#include "analysis/overview/RecordingActivityStrip.h"
#include "base/Files.h"
#include "analysis/AnalysisFixtures.h"

namespace nevo {
namespace {

using testing::EdfTestFile;
using testing::EdfTestSignal;

TEST(RecordingActivityStrip, RowsAndColumns) {
    using Rows = std::vector<std::vector<std::size_t>>;
    EXPECT_EQ(activityStripRowMembers(3), (Rows{{0}, {1}, {2}}));
    // Above four channels there are four rows, cut at the whole part of 10 * r / 4: 0, 2, 5, 7 and
    // 10.
    EXPECT_EQ(activityStripRowMembers(10), (Rows{{0, 1}, {2, 3, 4}, {5, 6}, {7, 8, 9}}));
    const Rows forty = activityStripRowMembers(40);
    ASSERT_EQ(forty.size(), 4U);
    // A row samples at most six of its channels, spread evenly: with ten in the row, the whole
    // part of 10 * k / 6 gives 0, 1, 3, 5, 6, 8.
    EXPECT_EQ(forty[0], (std::vector<std::size_t>{0, 1, 3, 5, 6, 8}));
    EXPECT_EQ(forty[3], (std::vector<std::size_t>{30, 31, 33, 35, 36, 38}));
    EXPECT_TRUE(activityStripRowMembers(0).empty());
    // Two columns per second, at least 1 and at most 160; a duration that is not positive and
    // finite gives none.
    const std::vector<std::pair<double, std::int64_t>> columns{
        {30, 60}, {0.4, 1}, {600, 160}, {0, 0}, {-3, 0}, {std::nan(""), 0}, {INFINITY, 0}};
    for (const auto& [d, c] : columns) EXPECT_EQ(activityStripColumnCount(d), c) << d;
}

TEST(RecordingActivityStrip, CacheKey) {
    const Uuid id = *Uuid::parse("6ba7b810-9dad-11d1-80b4-00c04fd430c8");
    EXPECT_EQ(activityStripCacheKey(id, {0, 1, 2}, 3600),
              "6BA7B810-9DAD-11D1-80B4-00C04FD430C8|0,1,2|all|3600.000");
    EXPECT_EQ(activityStripCacheKey(id, {}, 0.5), "6BA7B810-9DAD-11D1-80B4-00C04FD430C8||all|0.500");
}

TEST(RecordingActivityStrip, CacheEvictsInFirstStoreOrder) {
    RecordingActivityStripCache cache;
    const auto strip = [](std::int64_t c) { return RecordingActivityStrip{c, 0, {}, 1}; };
    for (int i = 0; i < 24; ++i) cache.store("k" + std::to_string(i), strip(i));
    // Neither a lookup nor a replacement refreshes a key.
    ASSERT_TRUE(cache.strip("k0"));
    cache.store("k0", strip(100));
    EXPECT_EQ(cache.strip("k0")->columns, 100);
    EXPECT_EQ(cache.order().size(), 24U);
    // The 25th key pushes out k0, the first one stored, although k0 was the last to be read and
    // replaced.
    cache.store("k24", strip(24));
    EXPECT_FALSE(cache.strip("k0"));
    EXPECT_TRUE(cache.strip("k1"));
    EXPECT_EQ(cache.order().front(), "k1");
    EXPECT_EQ(cache.order().back(), "k24");
    EXPECT_EQ(&RecordingActivityStripCache::shared(), &RecordingActivityStripCache::shared());
}

// Channel i's amplitude grows with time, so the levels rise from left to right.
EdfTestFile growing(std::int64_t records, int channels) {
    EdfTestFile f;
    f.reserved = "EDF+C";
    f.records = records;
    for (int c = 0; c < channels; ++c) {
        EdfTestSignal s;
        s.label = "E" + std::to_string(c);
        s.samplesPerRecord = 64;
        // The frequency is the same for all channels; only the amplitude changes, from 50 at the
        // start to about 650 after 30 s for channel 0.
        s.digital = [c](std::int64_t i) {
            const double t = static_cast<double>(i) / 64;
            return static_cast<std::int64_t>(
                std::lround((50 + 20 * t + 5 * c) * std::sin(0.7 * static_cast<double>(i))));
        };
        f.channels.push_back(s);
    }
    // Added last, so its index equals the number of signal channels: 3 in a file made with three.
    f.channels.push_back(testing::annotationSignal(30));
    return f;
}

TEST(RecordingActivityStrip, ComputeFromAFile) {
    const files::ScopedTempDirectory dir("strip");
    const auto rec = testing::writeRecording(dir, growing(30, 3));
    const std::vector<RecordedSegment> whole{{0, 30, 0, 30}};
    const RecordingActivityStrip s =
        RecordingActivityStrip::compute(rec.file, rec.header, {2, 0, 1, 3}, whole, 30);
    EXPECT_EQ(s.columns, 60);
    EXPECT_EQ(s.rows, 3);  // the annotation signal is not a row
    ASSERT_EQ(s.levels.size(), 180U);
    for (std::int64_t r = 0; r < 3; ++r) {
        // Every row starts at exactly 0 although the channels start at amplitudes 50, 55 and 60.
        EXPECT_FLOAT_EQ(s.levels[static_cast<std::size_t>(r * 60)], 0.0F);
        EXPECT_LT(s.levels[static_cast<std::size_t>(r * 60)],
                  s.levels[static_cast<std::size_t>(r * 60 + 59)]);
    }
    // Columns whose centres fall outside every segment stay without level.
    const RecordingActivityStrip gapped =
        RecordingActivityStrip::compute(rec.file, rec.header, {0}, {{0, 10, 0, 10}, {20, 10, 20, 10}}, 30);
    // A column lasts 0.5 s, so column 20 is centred at 10.25 s and column 39 at 19.75 s, both
    // between the segments. The file itself has no gap; the segment list alone decides.
    for (std::int64_t c = 0; c < 60; ++c) {
        const float v = gapped.levels[static_cast<std::size_t>(c)];
        EXPECT_EQ(std::isnan(v), c >= 20 && c < 40) << c;
    }
    // An index the file does not have leaves no rows, and the result is an empty strip that keeps
    // the duration.
    EXPECT_EQ(RecordingActivityStrip::compute(rec.file, rec.header, {9}, whole, 30),
              (RecordingActivityStrip{0, 0, {}, 30}));
    EXPECT_EQ(RecordingActivityStrip::compute(rec.file, rec.header, {0}, whole, 0),
              (RecordingActivityStrip{0, 0, {}, 0}));
    CancellationSource cancel;
    cancel.cancel();
    EXPECT_THROW(RecordingActivityStrip::compute(rec.file, rec.header, {0}, whole, 30, cancel.token()),
                 CancelledError);
}

TEST(RecordingActivityStrip, EqualCellsReadHalfAndFlatChannelsHaveNoLevel) {
    const files::ScopedTempDirectory dir("strip");
    EdfTestFile f = growing(10, 2);
    // The same alternation fills every column, so the cells are equal and there is no range to
    // scale by; they read 0.5. The constant channel has no variation at all and gets NaN instead.
    f.channels[0].digital = [](std::int64_t i) { return i % 2 == 0 ? 100 : -100; };
    f.channels[1].digital = [](std::int64_t) { return 7; };
    const auto rec = testing::writeRecording(dir, f);
    const RecordingActivityStrip s =
        RecordingActivityStrip::compute(rec.file, rec.header, {0, 1}, {{0, 10, 0, 10}}, 10);
    ASSERT_EQ(s.rows, 2);
    for (std::int64_t c = 0; c < s.columns; ++c) {
        EXPECT_FLOAT_EQ(s.levels[static_cast<std::size_t>(c)], 0.5F);
        EXPECT_TRUE(std::isnan(s.levels[static_cast<std::size_t>(s.columns + c)]));
    }
}

}  // namespace
}  // namespace nevo

TEST(ActivityStripLook, RampChannelsAndKey) {
    struct Case {
        float level;
        nevo::ActivityStripColour colour;
    };
    // A level below 0 is clamped to the bottom colour, but infinity is not clamped to the top: it
    // counts as no level.
    const Case cases[] = {
        {0.5F, {0.0674, 0.498, 0.4236}},  // 0.4 of the way from the 0.42 stop to the 0.62 stop
        {0.0F, {0.051, 0.082, 0.188}},
        {-2.0F, {0.051, 0.082, 0.188}},
        {1.0F, {0.945, 0.541, 0.141}},
        {std::nanf(""), nevo::kActivityStripNoLevelColour},
        {std::numeric_limits<float>::infinity(), nevo::kActivityStripNoLevelColour},
    };
    for (const Case& c : cases) {
        const auto got = nevo::activityStripLevelColour(c.level);
        EXPECT_NEAR(got.red, c.colour.red, 1e-6) << c.level;
        EXPECT_NEAR(got.green, c.colour.green, 1e-6) << c.level;
        EXPECT_NEAR(got.blue, c.colour.blue, 1e-6) << c.level;
    }

    nevo::Recording recording = nevo::testing::minimalRecording();
    recording.channels.resize(1);
    for (int i = 0; i < 3; ++i) {
        // A copy, not a reference, because push_back may reallocate the vector while c is still
        // needed.
        nevo::EDFChannel c = recording.channels.front();  // a calibrated signal channel
        c.index = i;
        c.label = "C" + std::to_string(i);
        if (i > 0)
            recording.channels.push_back(c);
        else
            recording.channels.front() = c;
    }
    // Both the label and the flag are set, so this test does not tell which of them excludes the
    // channel.
    recording.channels[2].label = "Status";
    recording.channels[2].isTriggerStatusChannel = true;
    recording.selectedChannelIndexes = {0, 1, 2};
    recording.durationSeconds = 3600;
    EXPECT_EQ(nevo::activityStripChannelIndexes(recording), (std::vector<std::int64_t>{0, 1}));
    // The key is built from the channels left after filtering, not from the selection, which still
    // contains 2.
    EXPECT_EQ(nevo::activityStripLoadKey(recording), nevo::activityStripCacheKey(recording.id, {0, 1}, 3600));
    recording.selectedChannelIndexes = {2};
    EXPECT_TRUE(nevo::activityStripChannelIndexes(recording).empty());  // only the Status channel
    // One segment spans the whole 3600 s, even with no channel left to draw.
    EXPECT_EQ(nevo::activityStripSegments(recording), (std::vector<nevo::RecordedSegment>{{0, 0, 0, 3600}}));
}
