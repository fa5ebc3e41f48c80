/*
 * Writes small EDF and BDF files with known digital values, reads windows of them back and
 * compares each result with the calibration formula. A test describes its file in an EdfTestFile,
 * the fixture writes it and builds a reader from the same description's header, and read takes
 * channel indices, a start and a duration in seconds. The tests cover decoding, window edges,
 * refusals and their order, files cut short, recordings with gaps, and reads large enough to be
 * split up. Samples are compared exactly, not within a tolerance.
 */
#include "signal/SignalDataReader.h"

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "base/Cancellation.h"
#include "base/Files.h"
#include "support/EdfTestFile.h"
#include "model/trace/ScientificSignalError.h"

namespace nevo {
namespace {

using testing::EdfTestFile;
using testing::EdfTestSignal;

// Runs f and returns the error it throws, so that a test can compare the whole error and not just
// its type. Another exception type passes through and fails the test. If nothing is thrown, the
// failure is recorded and the returned error is only a filler that lets the caller's comparison go
// on.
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

// The expected value of a digital sample. It multiplies before it divides, and that order must
// stay: the tests compare with EXPECT_EQ, and another order can round differently in the last bit.
// It must not be used for a channel whose digital limits are equal, as the division would be by
// zero.
double physical(const EdfTestSignal& c, std::int64_t d) {
    return c.physicalMin + (c.physicalMax - c.physicalMin) * static_cast<double>(d - c.digitalMin) /
                               static_cast<double>(c.digitalMax - c.digitalMin);
}

class SignalDataReaderTest : public ::testing::Test {
protected:
    // Made anew for each test, so files of the same name in different tests do not meet.
    files::ScopedTempDirectory dir{"reader"};

    // Writes f without its last `drop` bytes and returns a reader for it. The header comes from
    // the description, not from the file, so with a non-zero drop the reader still expects the
    // full number of records. A test that needs two files at once must give them different names.
    SignalDataReader written(const EdfTestFile& f, const std::string& name = "rec.edf",
                             std::int64_t drop = 0) {
        const auto path = dir.path() / name;
        f.write(path, drop);
        return SignalDataReader(path, f.header());
    }

    // Twenty one-second records with five channels: 0 is Fp1 at 256 Hz, 1 the annotations, 2 and 3
    // the 2 Hz channels Resp and Resp2, and 4 is Flat. The tests refer to them by these indices,
    // so new channels belong at the end. A record takes 512 + 16 + 4 + 4 + 4 = 540 bytes.
    static EdfTestFile twoRates() {
        EdfTestFile f;
        f.records = 20;
        EdfTestSignal fast;
        fast.label = "Fp1";
        fast.samplesPerRecord = 256;
        // The recording has 20 x 256 = 5120 samples, so the ramp never wraps: each sample is
        // unique, and a read that is off by one position gives a wrong value.
        fast.digital = [](std::int64_t i) { return i % 30000 - 15000; };
        EdfTestSignal annotations;
        annotations.label = "EDF Annotations";
        annotations.annotation = true;
        annotations.samplesPerRecord = 8;
        annotations.rawRecord = testing::timekeeping();  // "+k", two 0x14
        EdfTestSignal slow;
        slow.label = "Resp";
        slow.unit = "mV";
        slow.physicalMin = -10;
        slow.physicalMax = 10;
        slow.digitalMin = -2048;
        slow.digitalMax = 2047;
        slow.samplesPerRecord = 2;
        slow.digital = [](std::int64_t i) { return 7 * i - 100; };
        EdfTestSignal flat = slow;
        flat.label = "Flat";
        // Equal digital limits leave no range to scale by, which makes this the channel that is
        // refused for its calibration.
        flat.digitalMin = 0;
        flat.digitalMax = 0;
        f.channels = {fast, annotations, slow, slow, flat};
        f.channels[3].label = "Resp2";
        return f;
    }
};

TEST_F(SignalDataReaderTest, SixteenBitBoundariesAndScaling) {
    EdfTestFile f;
    f.records = 1;
    EdfTestSignal c;
    c.samplesPerRecord = 6;
    const std::vector<std::int64_t> values{-32768, 32767, 0, -1, 1, -12345};
    // The lambda refers to values, so values must outlive the write; one record of six samples
    // keeps the index within it.
    c.digital = [&](std::int64_t i) { return values[static_cast<std::size_t>(i)]; };
    EdfTestSignal odd = c;
    odd.physicalMin = 200;
    odd.physicalMax = -200;  // inverted polarity
    odd.digitalMin = -2000;
    odd.digitalMax = 2000;
    f.channels = {c, odd};
    const auto traces = written(f).read({0, 1}, 0, 1);
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(traces[0].samples.front(), -3276.8);
    EXPECT_EQ(traces[0].samples[1], 3276.7);
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(traces[0].samples[i], physical(c, values[i])) << i;
        EXPECT_EQ(traces[1].samples[i], physical(odd, values[i])) << i;
    }
    // 32767 lies far above the digital maximum of 2000. It is scaled like the others and not
    // clamped: 200 - 400 x 34767 / 4000 = -3276.7.
    EXPECT_EQ(traces[1].samples[1], 200 + (-400.0 * 34767) / 4000);  // outside the digital range: kept
}

// The check looks at the whole range the sample format can store, not just the calibrated one,
// because a file may hold values outside its digital limits. It needs only the channel's header
// fields, so no file is written.
TEST(SignalDataReaderFiniteness, EveryDigitalValueOfTheFormatMustDecodeFinite) {
    struct Case {
        double physicalMin, physicalMax;
        std::int64_t digitalMin, digitalMax;
        std::optional<std::int64_t> bytesPerSample;
        bool finite;
    };
    // For the rows with 1e304, the ends of the 16-bit range give about 3.3e308 in size, above the
    // largest double of about 1.8e308, although the calibrated values 0 and 1 are harmless.
    const Case cases[] = {
        {-3276.8, 3276.7, -32768, 32767, std::nullopt, true},
        {-3276.8, 3276.7, -32768, 32767, 3, true},
        // 32767 x 1e303 fits a double, 8388607 x 1e303 does not: the wider format overflows.
        {0, 1e303, 0, 1, 2, true},
        {0, 1e303, 0, 1, 3, false},
        // Only the far end of the format overflows, not the calibrated range.
        {0, 1e304, 0, 1, std::nullopt, false},
        {-1e304, 0, 0, 1, std::nullopt, false},
        {-1e308, 1e308, -32768, 32767, std::nullopt, false},  // the physical range itself overflows
        {5, 5, -32768, 32767, std::nullopt, false},           // no valid calibration
    };
    for (const Case& c : cases) {
        EDFChannel channel;
        channel.physicalMin = c.physicalMin;
        channel.physicalMax = c.physicalMax;
        channel.digitalMin = c.digitalMin;
        channel.digitalMax = c.digitalMax;
        channel.bytesPerSample = c.bytesPerSample;
        EXPECT_EQ(SignalDataReader::decodesOnlyFiniteSamples(channel), c.finite)
            << c.physicalMin << " " << c.physicalMax << " " << c.bytesPerSample.value_or(2);
    }
}

TEST_F(SignalDataReaderTest, LongSixteenBitReadsGiveTheSameValues) {
    // Long runs of every 16-bit value through the vectorised decoding, over several read runs.
    EdfTestFile f;
    f.records = 10;
    EdfTestSignal c;
    c.physicalMin = -187.5;
    c.physicalMax = 311.25;
    c.digitalMin = -30000;
    c.digitalMax = 29000;
    c.samplesPerRecord = 7000;
    // 7919 is odd and so shares no factor with 65536: any 65536 samples in a row hold each 16-bit
    // value once, and the 66500 read here therefore cover them all.
    c.digital = [](std::int64_t i) { return (i * 7919) % 65536 - 32768; };
    EdfTestSignal other = c;
    other.physicalMax = 400;
    // Two channels share a calibration and the third differs, so a decoding choice carried over
    // from one channel to the next would show.
    f.channels = {c, c, other};
    const SignalDataReader reader = written(f);
    // The second pass repeats the read on the same reader, whose results must not depend on what
    // it has read before.
    for (int pass = 0; pass < 2; ++pass) {
        const auto traces = reader.read({0, 1, 2}, 0.5, 9.5);
        ASSERT_EQ(traces.size(), 3u);
        for (std::size_t ch = 0; ch < 3; ++ch) {
            const EdfTestSignal& fc = f.channels[ch];
            // Half a second in is sample 3500 of 7000 per second, and 9.5 s hold 66500 samples.
            // The size is asserted first because the loop below relies on it.
            ASSERT_EQ(traces[ch].samples.size(), 66500u);
            for (std::size_t i = 0; i < traces[ch].samples.size(); ++i)
                ASSERT_EQ(traces[ch].samples[i],
                          physical(fc, fc.digital(3500 + static_cast<std::int64_t>(i))))
                    << ch << " " << i;
        }
    }
}

TEST_F(SignalDataReaderTest, TwentyFourBitBoundariesAndSignExtension) {
    EdfTestFile f;
    f.bdf = true;
    f.records = 2;
    EdfTestSignal c;
    c.label = "A1";
    c.physicalMin = -262144;
    c.physicalMax = 262143;
    c.digitalMin = -8388608;
    c.digitalMax = 8388607;
    c.samplesPerRecord = 3;
    const std::vector<std::int64_t> values{8388607, -8388608, -1, 0, 1, -4660};
    c.digital = [&](std::int64_t i) { return values[static_cast<std::size_t>(i)]; };
    EdfTestSignal status = c;
    status.label = "Status";
    status.unit = "Boolean";
    // From the second sample on, bit 23 is set: sample 1 is stored as 0x800001, which as a signed
    // 24-bit number is -8388607.
    status.digital = [](std::int64_t i) { return i == 0 ? 0x7FFFFF : 0x800000 | i; };
    f.channels = {c, status};
    const std::string bytes = f.bytes();
    // The first sample's bytes as the file holds them: FF FF 7F, then 00 00 80.
    EXPECT_EQ(bytes.substr(768, 6), std::string("\xFF\xFF\x7F\x00\x00\x80", 6));
    // The channels are asked for in reverse, yet traces[0] is channel 0, as results come in
    // channel order.
    const auto traces = written(f, "rec.bdf").read({1, 0}, 0, 2);
    ASSERT_EQ(traces.size(), 2u);
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(traces[0].samples[i], physical(c, values[i])) << i;
    EXPECT_EQ(traces[0].samples[0], 262143);
    EXPECT_EQ(traces[0].samples[1], -262144);
    // Status codes come back as the calibrated integers: bit 23 set reads negative.
    EXPECT_EQ(traces[1].samples[0], physical(status, 8388607));
    EXPECT_EQ(traces[1].samples[1], physical(status, -8388608 + 1));
}

TEST_F(SignalDataReaderTest, WindowEdgesAndFields) {
    EdfTestFile f = twoRates();
    f.channels[0].samplesPerRecord = 256;
    const SignalDataReader reader = written(f);
    auto t = reader.read({0}, 0, 10);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].samples.size(), 2560u);
    EXPECT_EQ(t[0].startTime, 0);
    EXPECT_EQ(t[0].firstSampleIndex, 0);
    EXPECT_EQ(t[0].label, "Fp1");
    EXPECT_EQ(t[0].unit, "uV");
    EXPECT_EQ(t[0].originalUnit, "uV");
    EXPECT_FALSE(t[0].unitScaleToMicrovolts);
    EXPECT_FALSE(t[0].derivedChannelID);
    EXPECT_FALSE(t[0].pieces);
    EXPECT_EQ(t[0].edfTimeOriginSeconds, 0);

    t = reader.read({0}, 1.5, 10);
    // 1.5 s x 256 Hz = 384. The sample index counts from the start of the recording, not from the
    // start of the window.
    EXPECT_EQ(t[0].firstSampleIndex, 384);
    EXPECT_EQ(t[0].startTime, 1.5);
    EXPECT_EQ(t[0].samples.front(), physical(f.channels[0], 384 - 15000));
    EXPECT_EQ(t[0].samples.back(), physical(f.channels[0], 384 + 2559 - 15000));

    t = reader.read({0}, -2, 4);
    // Only the two seconds from 0 on exist, hence 512 samples, while the requested times keep what
    // the caller asked for.
    EXPECT_EQ(t[0].samples.size(), 512u);
    EXPECT_EQ(t[0].requestedStartTime, -2);
    EXPECT_EQ(t[0].requestedEndTime, 2);

    // Clipped at the recording's end (20 s).
    t = reader.read({0, 2}, 15, 30);
    // Five seconds are left after 15 s: 5 x 256 samples of Fp1 and 5 x 2 of Resp, whose first is
    // sample 30.
    EXPECT_EQ(t[0].samples.size(), 1280u);
    EXPECT_EQ(t[1].samples.size(), 10u);
    EXPECT_EQ(t[1].samples.front(), physical(f.channels[2], 7 * 30 - 100));

    // A 2 Hz channel has no sample position in 0.1-0.2 s and is left out; the others are read.
    t = reader.read({2, 0}, 0.1, 0.1);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].channelIndex, 0);
    // The window spans positions 25.6 to 51.2, and only whole positions inside it count.
    EXPECT_EQ(t[0].samples.size(), 26u);  // positions 26 .. 51
}

TEST_F(SignalDataReaderTest, EmptyWindowsNeverOpenTheFile) {
    const EdfTestFile f = twoRates();
    // Building a reader does not touch the file, so a missing one goes unnoticed until a read
    // needs its data.
    const SignalDataReader missing(dir.path() / "absent.edf", f.header());
    // The three empty cases are a start exactly at the recording's end, a window that ends exactly
    // at 0, and a duration of zero.
    EXPECT_TRUE(missing.read({0}, 20, 5).empty());
    EXPECT_TRUE(missing.read({0}, -5, 5).empty());
    EXPECT_TRUE(missing.read({0}, 3, 0).empty());
    // Shows that the file is really absent, without which the empty results above would prove
    // nothing.
    EXPECT_THROW(missing.read({0}, 3, 1), std::system_error);
    EXPECT_TRUE(written(f).read({}, 0, 5).empty());
}

TEST_F(SignalDataReaderTest, RequestsAreUniqueAndSorted) {
    const SignalDataReader reader = written(twoRates());
    // Channel 3 is asked for twice and returned once, so callers must find a trace by its
    // channelIndex and not by its place in the request.
    const auto t = reader.read({3, 0, 3, 2}, 0, 4);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].channelIndex, 0);
    EXPECT_EQ(t[1].channelIndex, 2);
    EXPECT_EQ(t[2].channelIndex, 3);
    EXPECT_EQ(t[2].label, "Resp2");
    EXPECT_EQ(t[1].samples, reader.read({2}, 0, 4)[0].samples);
}

TEST_F(SignalDataReaderTest, Refusals) {
    const EdfTestFile f = twoRates();
    const SignalDataReader reader = written(f);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const auto request = ScientificSignalError::invalidGrid("non-finite or negative request");
    // A start must be finite but may be negative, as the window test shows; a duration must be
    // finite and not negative.
    EXPECT_EQ(signalError([&] { reader.read({0}, nan, 1); }), request);
    EXPECT_EQ(signalError([&] { reader.read({0}, inf, 1); }), request);
    EXPECT_EQ(signalError([&] { reader.read({0}, 0, -1); }), request);
    EXPECT_EQ(signalError([&] { reader.read({0}, 0, inf); }), request);
    // Channel 1 exists but holds annotations, and it is refused just like an index outside the
    // file.
    EXPECT_EQ(signalError([&] { reader.read({1}, 0, 1); }),
              ScientificSignalError::missingInput("channel index 1"));
    // One bad index fails the whole request; the valid channel 0 is not returned alone.
    EXPECT_EQ(signalError([&] {
                  reader.read({0, 9}, 0, 1);
              }),
              ScientificSignalError::missingInput("channel index 9"));
    EXPECT_EQ(signalError([&] { reader.read({-1}, 0, 1); }),
              ScientificSignalError::missingInput("channel index -1"));
    const ScientificSignalError flat = signalError([&] { reader.read({0, 4}, 0, 1); });
    EXPECT_EQ(flat, ScientificSignalError::invalidCalibration("Flat"));

    // The calibration is judged before any byte of the channel is read.
    const SignalDataReader truncated = written(f, "short.edf", f.header().bytesPerDataRecord * 19);
    EXPECT_EQ(signalError([&] { truncated.read({4}, 5, 1); }),
              ScientificSignalError::invalidCalibration("Flat"));

    // The token is cancelled before the read starts, and even this short read has to notice it.
    CancellationSource source;
    source.cancel();
    EXPECT_THROW(reader.read({0}, 0, 1, source.token()), CancelledError);
}

TEST_F(SignalDataReaderTest, TruncatedFile) {
    const EdfTestFile f = twoRates();
    // The last record lacks its final 3 bytes (the end of the flat channel's block).
    const SignalDataReader reader = written(f, "short.edf", 3);
    EXPECT_EQ(reader.read({0, 2, 3}, 0, 20).size(), 3u);  // every needed byte is there
    // The drop is 540 + 20 bytes: record 19 is gone, and record 18 keeps its first 520 bytes. Fp1
    // fills the first 512 of these, so it can still be read up to 19 s.
    const SignalDataReader shorter = written(f, "shorter.edf", f.header().bytesPerDataRecord + 20);
    EXPECT_EQ(shorter.read({0}, 0, 19).size(), 1u);  // record 18 lacks only its last 20 bytes
    // These reads run to 20 s and so need the missing record 19. The error is the same whichever
    // channels are asked for, and no shortened trace is returned.
    for (const std::vector<std::int64_t>& channels : {std::vector<std::int64_t>{0}, {3}, {0, 2}}) {
        try {
            shorter.read(channels, 10, 10);
            ADD_FAILURE() << "read past the end of the file";
        } catch (const ImportError& e) {
            EXPECT_EQ(e.code(), ImportError::Code::signalReadFailed);
            EXPECT_STREQ(e.what(), "Signal viewing is unavailable for this window.");
        }
    }
    // A file that ends early is reported before a later channel's refusal.
    EXPECT_THROW(shorter.read({0, 4}, 10, 10), ImportError);
}

TEST_F(SignalDataReaderTest, DiscontinuousRecording) {
    EdfTestFile f;
    f.reserved = "EDF+D";
    f.records = 20;
    EdfTestSignal c;
    c.samplesPerRecord = 100;
    EdfTestSignal annotations;
    annotations.label = "EDF Annotations";
    annotations.annotation = true;
    annotations.samplesPerRecord = 10;
    annotations.rawRecord = [](std::int64_t k) {
        // Gives each record's start time: records 0 to 9 start at 0 to 9 s and records 10 to 19 at
        // 15 to 24 s, which must agree with the segments set below.
        return "+" + std::to_string(k < 10 ? k : k + 5) + "\x14\x14";
    };
    f.channels = {c, annotations};
    // The second segment starts at record 10 and at 15 s on the timeline, which leaves a gap from
    // 10 s to 15 s.
    f.segments = std::vector<RecordedSegment>{{0, 10, 0, 10}, {10, 10, 15, 10}};
    const SignalDataReader reader = written(f);

    auto t = reader.read({0}, 16, 4);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].firstSampleIndex, 1600);
    EXPECT_EQ(t[0].startTime, 16);
    ASSERT_EQ(t[0].samples.size(), 400u);
    // Timeline sample 1600 is sample 100 of the second segment: record 11, sample 0.
    EXPECT_EQ(t[0].samples.front(), physical(c, 1100));
    EXPECT_EQ(t[0].samples.back(), physical(c, 1499));

    // The window runs from 8 s to 16 s, with data at both ends and the gap between them. It is
    // refused, not filled or joined.
    const ScientificSignalError gap = signalError([&] { reader.read({0}, 8, 8); });
    EXPECT_EQ(gap.code(), ScientificSignalError::Code::crossesRecordingGap);
    EXPECT_EQ(
        std::string(gap.what()),
        "This range crosses a gap at 00:10 (no data for 5 s). Filters, spectra and analyses stay inside one "
        "continuous segment of the recording and never across a gap. Choose a range inside one segment: "
        "00:00-00:10, 00:15-00:25.");
    // The end of the recording is the last segment's end; a window inside the gap is refused.
    EXPECT_EQ(reader.read({0}, 20, 10)[0].samples.size(), 500u);
    EXPECT_THROW(reader.read({0}, 11, 2), ScientificSignalError);
}

TEST_F(SignalDataReaderTest, FewChannelsOfLargeRecordsReadTheSameValues) {
    EdfTestFile f;
    f.records = 6;
    for (int i = 0; i < 40; ++i) {
        EdfTestSignal c;
        c.label = "E" + std::to_string(i);
        // Each channel has its own sample count and its own step, so data taken from a neighbour's
        // block would not match.
        c.samplesPerRecord = 1000 + i;
        c.digital = [i](std::int64_t s) { return (s * (i + 3)) % 60000 - 30000; };
        f.channels.push_back(c);
    }
    const SignalDataReader reader = written(f);
    // Guards the set-up: a record takes 2 x 40780 = 81560 bytes, of which one channel needs only
    // about 2000. If the records shrank below 64 KiB, the test would no longer cover large ones.
    ASSERT_GT(f.header().bytesPerDataRecord, 64 << 10);
    const auto all = reader.read(
        [] {
            std::vector<std::int64_t> v;
            for (int i = 0; i < 40; ++i) v.push_back(i);
            return v;
        }(),
        0.3, 4.4);
    ASSERT_EQ(all.size(), 40u);
    for (const std::int64_t c : {0, 17, 39}) {
        const auto one = reader.read({c}, 0.3, 4.4);
        ASSERT_EQ(one.size(), 1u);
        EXPECT_EQ(one[0], all[static_cast<std::size_t>(c)]) << c;
        const auto& fc = f.channels[static_cast<std::size_t>(c)];
        // Comparing the two reads would miss an error they share, so one sample is also checked
        // against the file's own content.
        EXPECT_EQ(one[0].samples.back(),
                  physical(fc, fc.digital(*one[0].firstSampleIndex +
                                          static_cast<std::int64_t>(one[0].samples.size()) - 1)));
    }
}

// A read of many channels over many records is shared out among threads a stretch of records
// each: it gives what reading each channel on its own gives, and a file cut short or a cancelled
// token still ends it.
TEST_F(SignalDataReaderTest, ManyChannelsOverManyRecordsReadAsOneChannelAtATime) {
    EdfTestFile f;
    f.records = 40;
    for (int i = 0; i < 64; ++i) {
        EdfTestSignal c;
        c.label = "E" + std::to_string(i);
        // Two sample rates are mixed, so the channels' blocks differ in size and their traces in
        // length.
        c.samplesPerRecord = i % 3 == 0 ? 128 : 256;
        c.physicalMin = -100.0 - i;
        c.digital = [i](std::int64_t s) { return (s * (2 * i + 7)) % 65536 - 32768; };
        f.channels.push_back(c);
    }
    std::vector<std::int64_t> all;
    for (int i = 0; i < 64; ++i) all.push_back(i);
    const SignalDataReader reader = written(f);
    // Keeps the data above 256 KiB; the records take 27136 bytes each, about 1 MB in all.
    ASSERT_GT(f.header().bytesPerDataRecord * 40, 256 << 10);
    const auto traces = reader.read(all, 2.3, 35.4);
    ASSERT_EQ(traces.size(), 64u);
    // The sample takes in the first and last channels and both sample rates.
    for (const std::int64_t c : {0, 1, 31, 62, 63}) {
        const auto one = reader.read({c}, 2.3, 35.4);
        ASSERT_EQ(one.size(), 1u);
        EXPECT_EQ(one[0], traces[static_cast<std::size_t>(c)]) << c;
        const auto& fc = f.channels[static_cast<std::size_t>(c)];
        EXPECT_EQ(one[0].samples.front(), physical(fc, fc.digital(*one[0].firstSampleIndex))) << c;
    }

    // The missing 100 bytes are the end of channel 63's block in record 39. Reading up to 39 s
    // does not touch that record, but a read up to 40 s fails as a whole, though just one channel
    // lacks data.
    const SignalDataReader shorter = written(f, "short.edf", 100);
    EXPECT_EQ(shorter.read(all, 0, 39).size(), 64u);
    try {
        shorter.read(all, 0, 40);
        ADD_FAILURE() << "read past the end of the file";
    } catch (const ImportError& e) {
        EXPECT_EQ(e.code(), ImportError::Code::signalReadFailed);
    }
    CancellationSource cancel;
    cancel.cancel();
    EXPECT_THROW(reader.read(all, 0, 40, cancel.token()), CancelledError);
}

// Reads of several megabytes go in chunks, each read in pieces and decoded in channel groups by
// the frame pool's threads; EDF and BDF give every sample's physical value across the chunk and
// piece boundaries, and a file that ends inside a later chunk still fails the read.
TEST_F(SignalDataReaderTest, ReadsOfSeveralChunksGiveEverySample) {
    for (const bool bdf : {false, true}) {
        EdfTestFile f;
        f.bdf = bdf;
        f.records = 120;
        for (int i = 0; i < 7; ++i) {
            EdfTestSignal c;
            c.label = "E" + std::to_string(i);
            c.samplesPerRecord = 3001 + 500 * i;  // odd block sizes, so blocks start at every alignment
            c.physicalMin = -250.5 - i;
            c.physicalMax = 333.25 + 7 * i;
            c.digitalMin = bdf ? -8388608 : -32768;
            c.digitalMax = bdf ? 8388607 : 32767;
            const std::int64_t range = bdf ? 16777216 : 65536;
            // The odd factor spreads the values over the full range of the format. The product
            // passes 32 bits for late samples, so s has to stay a 64-bit number.
            c.digital = [i, range](std::int64_t s) { return (s * (7919 + 2 * i)) % range - range / 2; };
            f.channels.push_back(c);
        }
        const std::string name = bdf ? "long.bdf" : "long.edf";
        const SignalDataReader reader = written(f, name);
        // Makes sure the read stays above 6 MiB. The EDF case is the smaller one: 63014 bytes a
        // record x 116 is about 7.3 million bytes.
        ASSERT_GT(f.header().bytesPerDataRecord * 116, 6 << 20);
        // The window starts at 1 s, so the first record is skipped and the data does not begin
        // right after the header.
        const auto traces = reader.read({0, 1, 2, 3, 4, 5, 6}, 1, 116);
        ASSERT_EQ(traces.size(), 7u);
        for (std::size_t ch = 0; ch < traces.size(); ++ch) {
            const EdfTestSignal& fc = f.channels[ch];
            const auto& t = traces[ch];
            ASSERT_EQ(t.samples.size(), static_cast<std::size_t>(fc.samplesPerRecord * 116)) << ch;
            for (std::size_t i = 0; i < t.samples.size(); ++i)
                ASSERT_EQ(t.samples[i],
                          physical(fc, fc.digital(*t.firstSampleIndex + static_cast<std::int64_t>(i))))
                    << bdf << " " << ch << " " << i;
        }

        // Ten records and 5 bytes are cut: records 0 to 108 are whole and record 109 lacks its
        // end. A read up to 109 s therefore succeeds, and one up to 120 s fails.
        const SignalDataReader shorter = written(f, "short-" + name, f.header().bytesPerDataRecord * 10 + 5);
        EXPECT_EQ(shorter.read({0, 6}, 0, 109).size(), 2u);
        try {
            shorter.read({0, 6}, 0, 120);
            ADD_FAILURE() << "read past the end of the file";
        } catch (const ImportError& e) {
            EXPECT_EQ(e.code(), ImportError::Code::signalReadFailed);
        }
    }
}

}  // namespace
}  // namespace nevo
