/*
 * Checks the wording and numbers that an EDF segment plan produces before anything is written:
 * annotations moved into the copy's time, small time, ordinal and size texts, and the summary
 * lines. The two helpers build the input, headerWith a parsed header and note one review
 * annotation. Each plan then comes from Plan::make with a range, channel indices and an optional
 * target rate, and its texts are compared word for word. No segment is written here, so a change
 * in wording has to be made in these expectations too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "export/EDFSegmentPlan.h"
#include "support/EdfTestFile.h"

namespace nevo {
namespace {

using Plan = EDFSegmentPlan;

// The rate goes in as samples per record, so it is the rate in Hz as long as a record lasts one
// second, which the summary texts below confirm. A fractional rate would be cut to a whole number
// by the cast. Channels are named Ch0, Ch1 and so on, and bdf widens the digital range to 24 bits.
EDFHeader headerWith(std::int64_t channels, double rate, std::int64_t records, bool bdf = false) {
    testing::EdfTestFile f;
    f.bdf = bdf;
    f.records = records;
    for (std::int64_t i = 0; i < channels; ++i) {
        testing::EdfTestSignal c;
        c.label = "Ch" + std::to_string(i);
        c.samplesPerRecord = static_cast<std::int64_t>(rate);
        if (bdf) c.digitalMin = -8388608, c.digitalMax = 8388607;
        f.channels.push_back(c);
    }
    return f.header();
}

// With no source given, an annotation of file origin in an EDF header is reported as "EDF+", as
// the first expectation of the Annotations test shows.
ReviewAnnotation note(double onset, std::optional<double> duration, std::string text,
                      ReviewAnnotation::Origin origin = ReviewAnnotation::Origin::file,
                      std::optional<AnnotationSource> source = std::nullopt) {
    ReviewAnnotation a;
    a.onsetSeconds = onset;
    a.durationSeconds = duration;
    a.text = std::move(text);
    a.origin = origin;
    a.fileSource = source;
    return a;
}

TEST(EDFSegmentTexts, Annotations) {
    const Plan p = Plan::make({10, 20, {0}, std::nullopt}, headerWith(1, 8, 30));
    // The range is 10 to 20 s with its end excluded, so "c" at 20 is dropped. "gone" runs from 8
    // to 10, touches the start without entering the range and is dropped as well, as is the NaN
    // onset.
    const auto out = p.segmentAnnotations(
        {note(9, 3, "a"), note(19.5, 2, "b", ReviewAnnotation::Origin::fileEdited, AnnotationSource::bdfPlus),
         note(20, std::nullopt, "c"), note(10, std::nullopt, "z", ReviewAnnotation::Origin::added),
         note(10, -1, "y", ReviewAnnotation::Origin::file, AnnotationSource::statusTrigger),
         note(8, 2, "gone"), note(NAN, std::nullopt, "nan")});
    ASSERT_EQ(out.size(), 4u);
    // "a" covers 9 to 12 s, so 2 s of it lie inside: onset 0, duration 2, with the original 9 and
    // 3 kept beside them and the last field set because it was cut.
    EXPECT_EQ(out[0],
              (EDFSegmentAnnotation{0, 2.0, "a", AnnotationKind::event, "EDF+", "file", 9, 3.0, true}));
    // Three annotations share onset 0. "y" comes out before "z" although it was passed in after
    // it, so ties do not follow input order. A negative duration becomes none in the copy, while
    // the original -1 is still reported.
    EXPECT_EQ(out[1], (EDFSegmentAnnotation{0, std::nullopt, "y", AnnotationKind::event, "BDF Status", "file",
                                            10, -1.0, false}));
    EXPECT_EQ(out[2], (EDFSegmentAnnotation{0, std::nullopt, "z", AnnotationKind::event, "Local", "added", 10,
                                            std::nullopt, false}));
    // 19.5 plus 2 ends at 21.5, so the range end at 20 leaves 0.5 s.
    EXPECT_EQ(out[3], (EDFSegmentAnnotation{9.5, 0.5, "b", AnnotationKind::event, "BDF+", "edited", 19.5, 2.0,
                                            true}));
}

TEST(EDFSegmentTexts, SmallTexts) {
    EXPECT_EQ(formatTimeWithMilliseconds(75.5), "01:15.500");
    EXPECT_EQ(formatTimeWithMilliseconds(3725.25), "1:02:05.250");
    EXPECT_EQ(formatTimeWithMilliseconds(-3), "00:00.000");
    // Rounding to milliseconds has to happen before the split into minutes and seconds. Otherwise
    // 59.9996 would read 00:60.000 instead of carrying into the minute.
    EXPECT_EQ(formatTimeWithMilliseconds(59.9996), "01:00.000");
    std::string ordinals;
    // 11, 12, 13, 111 and 112 take "th" in spite of their last digit, so the last two digits have
    // to be looked at.
    for (const int n : {1, 2, 3, 4, 11, 12, 13, 21, 22, 23, 111, 112}) ordinals += ordinalText(n) + " ";
    EXPECT_EQ(ordinals, "1st 2nd 3rd 4th 11th 12th 13th 21st 22nd 23rd 111th 112th ");
    // The arguments are the factor and the new rate. From 256 Hz follow the source rate 2 * 256 =
    // 512, the -6 dB point 0.45 * 256 = 115.2, the passband 0.4 * 256 = 102.4 and the Nyquist
    // frequency 128. The literal is broken after the minus sign's bytes because a hex escape would
    // swallow the digit 6 that follows.
    EXPECT_EQ(
        downsamplingExplanation(2, 256),
        "Downsampling writes new digital values. An anti-aliasing filter runs first (linear-phase FIR "
        "low-pass "
        "(Kaiser window), \xE2\x88\x92"
        "6 dB at 115.2 Hz, at least 80 dB down from 128 Hz (the new Nyquist "
        "frequency), passband to 102.4 Hz), then every 2nd sample is kept; each channel keeps its "
        "calibration. "
        "The filter never runs across a gap: next to one, and at the start and end of the recording, it "
        "mirrors "
        "the signal. The BioSemi Status channel keeps every 2nd value without filtering. Each downsampled "
        "channel's prefiltering field says \xE2\x80\x9CLP:115.2Hz FIR 512>256Hz\xE2\x80\x9D.");
    // Units step by 1000, with no decimals for KB, up to one for MB and two for GB, and no
    // trailing zeros. 999999 bytes round to 1000 KB and are therefore shown as 1 MB.
    const std::vector<std::pair<std::int64_t, std::string>> sizes = {
        {0, "Zero KB"},      {1, "1 byte"},         {999, "999 bytes"},
        {1000, "1 KB"},      {12345, "12 KB"},      {999999, "1 MB"},
        {1500000, "1.5 MB"}, {12345678, "12.3 MB"}, {1234567890, "1.23 GB"}};
    for (const auto& [bytes, text] : sizes) EXPECT_EQ(fileByteCountText(bytes), text) << bytes;
}

TEST(EDFSegmentTexts, SummaryLines) {
    const Plan down =
        Plan::make({0, 60, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, 256.0},
                   headerWith(19, 512, 60));
    // The arguments are the number of annotations, whether they are left out, and how many were
    // cut at an edge.
    const auto lines = down.summaryLines(3, false, 1);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "File: EDF+C.");
    EXPECT_EQ(lines[1], "Range: 00:00.000 to 01:00.000 of the recording, 1 min in 60 data records of 1 s.");
    EXPECT_EQ(lines[2], "Channels: 19 channels, 512 Hz to 256 Hz.");
    EXPECT_EQ(
        lines[3],
        "Downsampled: new digital values are written. Anti-aliasing filter first: linear-phase FIR low-pass "
        "(Kaiser window), \xE2\x88\x92"
        "6 dB at 115.2 Hz, at least 80 dB down from 128 Hz (the new Nyquist "
        "frequency), passband to 102.4 Hz; then every 2nd sample is kept.");
    EXPECT_EQ(lines[4], "Annotations: 3, with times from the start of the copy; 1 is cut at an edge.");
    // The header takes 256 bytes for the file plus 256 for each of 20 signals, the 19 channels and
    // the annotation signal. Each record holds 120 annotation bytes and 19 * 256 two-byte samples,
    // 9848 bytes, so the sum is 5376 + 60 * 9848 = 596256.
    EXPECT_EQ(lines[5], "Size: about " + fileByteCountText(256 * 21 + 60 * (120 + 19 * 256 * 2)) + ".");

    // 10.5 to 11.25 touches the records starting at 10 and 11, so the copy widens to 10 to 12 s
    // and an extra line explains why.
    const Plan one = Plan::make({10.5, 11.25, {0}, std::nullopt}, headerWith(1, 8, 30, true));
    const auto l = one.summaryLines(0, true, 0);
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[0], "File: BDF+C, 24-bit.");
    EXPECT_EQ(l[1], "Range: 00:10.000 to 00:12.000 of the recording, 2 s in 2 data records of 1 s.");
    EXPECT_EQ(
        l[2],
        "Whole data records: the copy starts at the beginning of the data record that holds 00:10.500 and "
        "ends at the end of the record that holds 00:11.250.");
    EXPECT_EQ(l[3],
              "Channels: 1 channel at 8 Hz. Every sample is copied byte for byte; 24-bit stays 24-bit.");
    EXPECT_EQ(l[4], "Annotations: left out; only the EDF+ time-keeping is written.");
    // The range already falls on record edges, so the line about whole records is missing and the
    // channel line moves up to index 2.
    EXPECT_EQ(Plan::make({10, 11, {0}, std::nullopt}, headerWith(1, 8, 30)).summaryLines(0, false, 0)[2],
              "Channels: 1 channel at 8 Hz. Every sample is copied byte for byte.");
    EXPECT_EQ(Plan::make({10, 11, {0}, std::nullopt}, headerWith(1, 8, 30)).summaryLines(0, false, 0)[3],
              "Annotations: 0, with times from the start of the copy.");

    // A discontinuous plan with a Status channel thinned and a channel kept at its own rate.
    EDFHeader h = headerWith(3, 256, 10, true);
    // The header is changed after it was built, so the sample count and the rate have to be set
    // together to stay in agreement.
    h.channels[1].samplesPerDataRecord = 64;
    h.channels[1].sampleRate = 64;
    h.channels[2].label = "Status";
    h.channels[2].isTriggerStatusChannel = true;
    // Records 0 to 4 run from 0 to 5 s and records 5 to 9 from 20 to 25 s. That is why the range
    // below ends at 25 although 30 was asked for, and why its 25 s hold 10 s of data.
    h.discontinuousSegments = std::vector<RecordedSegment>{{0, 5, 0, 5}, {5, 5, 20, 5}};
    // At 64 Hz the three channels take three different paths: Ch0 is filtered and thinned by 4,
    // Ch1 already has that rate and is copied, and Status is thinned by 4 without a filter.
    const Plan d = Plan::make({0, 30, {0, 1, 2}, 64.0}, h);
    const auto dl = d.summaryLines(1, false, 0);
    ASSERT_EQ(dl.size(), 8u);
    EXPECT_EQ(dl[0], "File: BDF+D, 24-bit. 1 gap keeps its length; every data record keeps its time.");
    EXPECT_EQ(
        dl[1],
        "Range: 00:00.000 to 00:25.000 of the recording, 25 s with 10 s of data in 10 data records of 1 s.");
    EXPECT_EQ(dl[2], "Channels: 3 channels, their own rates to 64 Hz.");
    EXPECT_EQ(dl[4], "Kept at their own rate, byte for byte: Ch1 (64 Hz).");
    EXPECT_EQ(dl[5], "Status: every 4th value is kept, not filtered, so trigger codes are never blended.");
    EXPECT_EQ(dl[6], "Annotations: 1, with its time from the start of the copy.");
}

}  // namespace
}  // namespace nevo
