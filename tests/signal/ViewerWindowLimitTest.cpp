/*
 * Checks the refusal shown when a window needs more memory than the viewer may use: the counts,
 * the two suggestions (a shorter time, fewer channels) and the exact text built from them. The
 * limit is made from a header without a file, the wanted channel indexes, the needed and allowed
 * bytes and the length in seconds. The figures rest on 48 bytes a sample, and message() is
 * compared word for word.
 */
#include "signal/ViewerWindowLimit.h"

#include <gtest/gtest.h>

namespace nevo {
namespace {

// An empty label becomes E plus the index, so index 3 gives E3. The cast drops any fraction of the
// rate, which changes nothing for the whole-number rates used here.
EDFChannel fakeChannel(std::int64_t index, double rate, std::string label = {}, std::string unit = "uV") {
    EDFChannel c;
    c.index = index;
    c.label = label.empty() ? "E" + std::to_string(index) : label;
    c.physicalDimension = unit;
    c.sampleRate = rate;
    c.samplesPerDataRecord = static_cast<std::int64_t>(rate);
    return c;
}

EDFHeader fakeHeader(int channels, double rate, std::int64_t records) {
    EDFHeader h;
    h.numberOfDataRecords = records;
    h.durationOfDataRecord = 1;
    for (int i = 0; i < channels; ++i) h.channels.push_back(fakeChannel(i, rate));
    return h;
}

std::vector<std::int64_t> indexes(std::int64_t n) {
    std::vector<std::int64_t> out;
    for (std::int64_t i = 0; i < n; ++i) out.push_back(i);
    return out;
}

TEST(ViewerWindowLimitTest, SixtyFourChannelsForAMinute) {
    EDFHeader header = fakeHeader(64, 2048, 600);
    EDFChannel annotations = fakeChannel(64, 60, "EDF Annotations", "");
    annotations.isAnnotationChannel = true;
    header.channels.push_back(annotations);
    // 65 indexes are passed but the annotation channel is not counted: 64 x 2048 x 60 = 7864320
    // samples, 360 MiB. The 192 MiB limit holds 4194304 samples, or 34 channels of 122880. 32 s
    // would fit as well, so the 30 s offered are not the exact maximum.
    const ViewerWindowLimit limit(header, indexes(65), 377487360, 201326592, 60);
    EXPECT_EQ(limit.channelCount, 64);
    EXPECT_EQ(limit.sampleCount, 7864320);
    EXPECT_EQ(limit.fittingDurationSeconds, 30.0);
    EXPECT_EQ(limit.fittingChannelCount, 34);
    EXPECT_EQ(
        limit.message("en_US"),
        "64 channels for 1 min are 7.9 million samples, which need about 360 MiB of working memory to read, "
        "filter and draw: more than the Viewer's 192 MiB. Show 30 s at a time, or choose up to 34 of these "
        "channels for 1 min. Nothing is shortened or thinned out to make it fit.");
}

TEST(ViewerWindowLimitTest, SampleTextsAndRoundedUpMebibytes) {
    ViewerWindowLimit limit;
    limit.channelCount = 2;
    limit.durationSeconds = 2.5;
    limit.sampleCount = 999999;
    // One byte above 192 MiB has to read as 193, or the text would call 192 MiB more than 192 MiB.
    // The fitting fields stay unset, which drops the sentence with suggestions.
    limit.requiredBytes = 201326593;
    limit.limitBytes = 201326592;
    EXPECT_EQ(limit.message("en_US"),
              "2 channels for 2.5 s are 999,999 samples, which need about 193 MiB of working memory to read, "
              "filter and draw: more than the Viewer's 192 MiB. Nothing is shortened or thinned out to make "
              "it fit.");
    EXPECT_NE(limit.message("de_DE").find(" 999.999 samples"), std::string::npos);
    limit.sampleCount = 1000000;
    EXPECT_NE(limit.message("en_US").find(" are 1.0 million samples, "), std::string::npos);
}

TEST(ViewerWindowLimitTest, SuggestionsOnlyWhenSomethingFits) {
    // One channel at 1 MHz: not even 5 s fit, nor one channel for 10 s.
    EDFHeader header = fakeHeader(1, 1e6, 10);
    // At 48 bytes a sample, 5 s of this channel already need 240000000 bytes.
    const ViewerWindowLimit none(header, {0}, 480000000, 201326592, 10);
    EXPECT_FALSE(none.fittingDurationSeconds);
    EXPECT_EQ(none.fittingChannelCount, 0);
    EXPECT_EQ(
        none.message("en_US"),
        "1 channels for 10 s are 10.0 million samples, which need about 458 MiB of working memory to read, "
        "filter and draw: more than the Viewer's 192 MiB. Nothing is shortened or thinned out to make it "
        "fit.");

    // 300 s is offered even when the requested length was shorter, and with channels only.
    EDFHeader slow = fakeHeader(2, 1, 10);
    const ViewerWindowLimit channelsOnly(slow, {0, 1}, 1000, 10, 0.1);
    EXPECT_FALSE(channelsOnly.fittingDurationSeconds);  // 48 x 10 bytes for 5 s
    EXPECT_EQ(channelsOnly.fittingChannelCount, 0);
    // 300 s of both channels need 28800 bytes and the full 400 s need 38400, so both suggestions
    // fit in 100000.
    const ViewerWindowLimit both(slow, {0, 1}, 1000, 100000, 400);
    EXPECT_EQ(both.fittingDurationSeconds, 300.0);
    EXPECT_EQ(both.fittingChannelCount, 2);
}

TEST(ViewerWindowLimitTest, FastestChannelsCountFirst) {
    // 200 s of two 1000 Hz channels (9.6 MB each) and two 100 Hz ones (0.96 MB each): the fast
    // ones are counted first, so within 10 MB one channel fits although three slow-first would.
    EDFHeader header = fakeHeader(0, 0, 10);
    header.channels = {fakeChannel(0, 100), fakeChannel(1, 1000), fakeChannel(2, 100), fakeChannel(3, 1000)};
    // The two fast channels take 19.2 MB, and a third channel would pass 20 MB. All four for 120 s
    // take 12.7 MB.
    const ViewerWindowLimit limit(header, {0, 1, 2, 3}, 21120000, 20000000, 200);
    EXPECT_EQ(limit.sampleCount, 440000);
    EXPECT_EQ(limit.fittingChannelCount, 2);
    EXPECT_EQ(limit.fittingDurationSeconds, 120.0);
    const ViewerWindowLimit tight(header, {0, 1, 2, 3}, 21120000, 10000000, 200);
    EXPECT_EQ(tight.fittingChannelCount, 1);
}

}  // namespace
}  // namespace nevo
