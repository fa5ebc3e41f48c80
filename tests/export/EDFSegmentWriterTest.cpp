/*
 * Writes segments to temporary files and compares them with their source at the level of bytes and
 * digital values. Each test makes or opens a source, parses its header, builds a plan, calls
 * writeSegment and parses the result again, so that offsets come from the header of the file being
 * read. slice cuts one channel's bytes out of one record, digitalValues decodes them, and
 * expectedFiltered computes what a filtered channel should hold. The tests cover byte-exact
 * copying, filtering across batches and gaps, the Status channel, and the ways a write can fail.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/Files.h"
#include "export/AntiAliasingFilter.h"
#include "export/EDFPlusFileWriter.h"
#include "export/EDFSegmentPlan.h"
#include "support/EdfTestFile.h"
#include "support/SharedData.h"
#include "signal/EDFParser.h"

namespace nevo {
namespace {

using Plan = EDFSegmentPlan;

// A file that cannot be read gives an empty string, on which slice then throws std::out_of_range
// because its offset lies past the end.
std::string readAll(const std::filesystem::path& p) {
    return files::readWholeFile(p).value_or("");
}

// The offset is the header, plus the whole records before this one, plus the channel's place
// inside a record. The header must belong to the same file as the bytes, since source and copy
// differ in channel count and record size.
std::string slice(const std::string& file, const EDFHeader& h, std::int64_t channel, std::int64_t record) {
    const auto& ch = h.channels[static_cast<std::size_t>(channel)];
    return file.substr(static_cast<std::size_t>(h.headerBytes + record * h.bytesPerDataRecord +
                                                h.channelRecordOffsets[static_cast<std::size_t>(channel)]),
                       static_cast<std::size_t>(ch.samplesPerDataRecord * h.bytesPerSample));
}

// Samples are little-endian two's complement of 2 or 3 bytes, put together unsigned and then moved
// below zero if the sign bit is set: FF FF gives 65535 - 65536 = -1. An incomplete sample at the
// end is ignored.
std::vector<double> digitalValues(const std::string& bytes, int bps) {
    std::vector<double> out;
    for (std::size_t i = 0; i + static_cast<std::size_t>(bps) <= bytes.size();
         i += static_cast<std::size_t>(bps)) {
        std::int32_t v =
            static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (bps == 3) {
            v |= static_cast<unsigned char>(bytes[i + 2]) << 16;
            if (v & 0x800000) v -= 0x1000000;
        } else if (v & 0x8000) {
            v -= 0x10000;
        }
        out.push_back(v);
    }
    return out;
}

// The digital values the filter gives over one recorded segment read as a single block.
std::vector<double> expectedFiltered(const std::vector<double>& segment, std::size_t firstSample,
                                     std::size_t count, std::int64_t factor, std::int64_t digitalMin,
                                     std::int64_t digitalMax, std::int64_t* clipped = nullptr) {
    // The output length tells how many samples are wanted, and the whole segment is handed over at
    // once, so no batch edge can influence the expected values.
    std::vector<double> out(count);
    std::vector<double> work;
    decimateBlock(segment, firstSample, factor, antiAliasingTaps(factor), out, work);
    for (double& v : out) {
        // Rounding comes before the range test, so 32767.4 becomes 32767 and does not count as
        // clipped, while 32767.5 becomes 32768 and does. The counter is added to and never reset,
        // which lets a caller sum over several segments.
        v = std::round(v);
        if (v < static_cast<double>(digitalMin) || v > static_cast<double>(digitalMax)) {
            if (clipped) ++*clipped;
            v = std::clamp(v, static_cast<double>(digitalMin), static_cast<double>(digitalMax));
        }
    }
    return out;
}

TEST(EDFSegmentWriter, CopiedChannelsKeepTheirBytes) {
    files::ScopedTempDirectory dir("seg");
    testing::EdfTestFile f;  // plain EDF: no annotation signal in the source
    f.records = 8;
    f.channels.resize(3);
    for (std::size_t i = 0; i < 3; ++i) {
        f.channels[i].label = "C" + std::to_string(i);
        // Sample counts of 4, 5 and 6 give the channels different sizes, so a wrong channel offset
        // or length would show up in the byte comparison.
        f.channels[i].samplesPerRecord = 4 + static_cast<std::int64_t>(i);
        // The index is captured by value because the lambda is called later, in write, when the
        // loop variable no longer exists.
        f.channels[i].digital = [i](std::int64_t n) {
            return n * 7 + static_cast<std::int64_t>(i) * 1000 - 20000;
        };
    }
    const auto source = dir.path() / "plain.edf";
    f.write(source);
    const EDFHeader h = EDFParser::parseHeader(source);
    // The range 2.2 to 5.5 s widens to the whole records 2 to 5. The channels are asked for as 2,
    // 0 but come out in source order, C0 before C2.
    const Plan plan = Plan::make({2.2, 5.5, {2, 0}, std::nullopt}, h);
    const auto out = dir.path() / "seg.edf";
    // An existing file at the target has to be replaced completely by the segment.
    files::writeAtomically(out, "old");
    // The return value counts clipped samples, which is 0 when samples are merely copied.
    EXPECT_EQ(plan.writeSegment(source, h, {{0.5, std::nullopt, "Mark"}}, out), 0);
    const EDFHeader o = EDFParser::parseHeader(out);
    EXPECT_EQ(o.reserved.substr(0, 5), "EDF+C");
    EXPECT_EQ(o.numberOfDataRecords, 4);
    ASSERT_EQ(o.channels.size(), 3u);
    EXPECT_EQ(o.channels[0].label, "C0");
    EXPECT_EQ(o.channels[1].label, "C2");
    EXPECT_TRUE(o.channels[2].isAnnotationChannel);
    const std::string a = readAll(source);
    const std::string b = readAll(out);
    for (std::int64_t r = 0; r < 4; ++r) {
        EXPECT_EQ(slice(b, o, 0, r), slice(a, h, 0, r + 2));
        EXPECT_EQ(slice(b, o, 1, r), slice(a, h, 2, r + 2));
    }
    EXPECT_NE(slice(b, o, 2, 0).find(std::string("+0.5\x14Mark\x14")), std::string::npos);
    // The record's time-keeping entry counts from the start of the copy, so the fourth record says
    // +3. The length is given because the text ends in a NUL byte.
    EXPECT_EQ(slice(b, o, 2, 3).substr(0, 5), std::string("+3\x14\x14\0", 5));
}

TEST(EDFSegmentWriter, FilterIsIndependentOfBatchesAndNeverCrossesAGap) {
    files::ScopedTempDirectory dir("seg");
    // Records of 2 MiB make batches of 6 records; records 0-8 and 9-13 are two recorded segments.
    const std::int64_t spr = 1 << 20;
    std::vector<double> onsets;
    // Records 0 to 8 start at 0 to 8 s and records 9 to 13 at 12 to 16 s, which leaves a gap from
    // 9 to 12 s.
    for (int i = 0; i < 14; ++i) onsets.push_back(i < 9 ? i : i + 3.0);
    const auto source = dir.path() / "big.edf";
    {
        EDFPlusFileWriter w(source, EDFPlusFileWriter::SampleFormat::edf16, onsets,
                            {{"Big", "", "uV", -32768, 32767, "HP:0.1Hz", spr}}, {}, 1);
        std::vector<std::vector<double>> record(1, std::vector<double>(static_cast<std::size_t>(spr)));
        for (int r = 0; r < 14; ++r) {
            for (std::int64_t k = 0; k < spr; ++k) {
                // The position counts samples through the whole file, so the wave runs on across
                // record edges and adds no step there. The level changes every 5000 samples.
                const double t = static_cast<double>(r * spr + k);
                // A square wave at full scale makes the filter overshoot (clipped samples).
                record[0][static_cast<std::size_t>(k)] =
                    (static_cast<std::int64_t>(t / 5000) % 2 ? 32767 : -30000) + 1000 * std::sin(t * 1e-3);
            }
            w.writeRecord(record);
        }
        w.finish();
    }
    const EDFHeader h = EDFParser::parseHeader(source);
    ASSERT_TRUE(h.discontinuousSegments);
    // Half the samples per one-second record means a factor of 2. The range starts at record 1, so
    // record 0 is not copied but still lies in the same recorded segment and shapes the first
    // filtered samples.
    const Plan plan = Plan::make({1, 17, {0}, static_cast<double>(spr / 2)}, h);
    ASSERT_EQ(plan.runs.size(), 2u);
    EXPECT_TRUE(plan.isDiscontinuous);
    const auto out = dir.path() / "seg.edf";
    const std::int64_t clipped = plan.writeSegment(source, h, {}, out);
    // Without clipped samples the comparison of the two counts at the end would prove nothing.
    EXPECT_GT(clipped, 0);

    const std::string a = readAll(source);
    const std::string b = readAll(out);
    const EDFHeader o = EDFParser::parseHeader(out);
    EXPECT_EQ(o.reserved.substr(0, 5), "EDF+D");
    EXPECT_EQ(o.channels[0].samplesPerDataRecord, spr / 2);
    // Half as many samples at two bytes each give as many bytes as the source has samples.
    EXPECT_EQ(slice(b, o, 0, 0).size(), static_cast<std::size_t>(spr));
    std::int64_t expectedClipped = 0;
    // First segment: records 0-8, copied 1-8; second: records 9-13, copied 9-13 (end of the file).
    const auto check = [&](std::int64_t segFirst, std::int64_t segCount, std::int64_t copyFirst,
                           std::int64_t copyCount, std::int64_t outFirst) {
        std::vector<double> segment;
        for (std::int64_t r = segFirst; r < segFirst + segCount; ++r) {
            const auto v = digitalValues(slice(a, h, 0, r), 2);
            segment.insert(segment.end(), v.begin(), v.end());
        }
        // The filter gets the complete recorded segment, including records that are not copied,
        // and starts at the first copied sample. For the first call that is sample 1048576 with 8
        // * 524288 values wanted.
        const auto want = expectedFiltered(segment, static_cast<std::size_t>((copyFirst - segFirst) * spr),
                                           static_cast<std::size_t>(copyCount * spr / 2), 2, -32768, 32767,
                                           &expectedClipped);
        std::vector<double> got;
        for (std::int64_t r = outFirst; r < outFirst + copyCount; ++r) {
            const auto v = digitalValues(slice(b, o, 0, r), 2);
            got.insert(got.end(), v.begin(), v.end());
        }
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], want[i]) << i;
    };
    check(0, 9, 1, 8, 0);
    check(9, 5, 9, 5, 8);
    EXPECT_EQ(clipped, expectedClipped);
    // In an EDF header the prefiltering texts follow 136 bytes of earlier fields for each signal,
    // here the data channel and the annotation signal, after the 256 fixed bytes. The cutoff is
    // 0.45 * 524288 = 235929.6, and the 40 characters compared end inside the number 524288.
    const std::string pre = b.substr(256 + 136 * 2, 80);
    EXPECT_EQ(pre.substr(0, 40), "HP:0.1Hz LP:235929.6Hz FIR 1048576>52428");
}

TEST(EDFSegmentWriter, StatusChannelAndFailures) {
    NEVOSCAN_REQUIRE_EXTERNAL();
    files::ScopedTempDirectory dir("seg");
    const auto source = testing::externalDir() / "Newtest17-256.bdf";
    const EDFHeader h = EDFParser::parseHeader(source);
    // Channel 16 is the Status channel. Going from 256 to 64 Hz it is thinned by 4 and not
    // filtered, because averaging trigger codes would produce codes that were never sent.
    const Plan plan = Plan::make({10, 20, {0, 16}, 64.0}, h);
    ASSERT_EQ(plan.channels[1].method.kind, Plan::Method::Kind::keepEvery);
    const auto out = dir.path() / "seg.bdf";
    plan.writeSegment(source, h, {}, out);
    const EDFHeader o = EDFParser::parseHeader(out);
    EXPECT_EQ(o.bytesPerSample, 3);
    EXPECT_EQ(o.reserved.substr(0, 5), "BDF+C");
    EXPECT_EQ(o.channels[1].label, "Status");
    EXPECT_EQ(o.channels[1].samplesPerDataRecord, 64);
    EXPECT_EQ(o.channels[2].label, "BDF Annotations");
    const std::string a = readAll(source);
    const std::string b = readAll(out);
    for (std::int64_t r = 0; r < 10; ++r) {
        const std::string s = slice(a, h, 16, r + 10);
        const std::string d = slice(b, o, 1, r);
        // Output sample k has to equal source sample 4k, which at 3 bytes a sample starts at byte
        // 12k of the source slice.
        for (std::size_t k = 0; k < 64; ++k) ASSERT_EQ(d.substr(k * 3, 3), s.substr(k * 12, 3));
    }

    CancellationSource cancel;
    // The token is cancelled before the call, so the write has to stop with CancelledError and
    // leave nothing at the target path.
    cancel.cancel();
    EXPECT_THROW(plan.writeSegment(source, h, {}, dir.path() / "c.bdf", cancel.token()), CancelledError);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "c.bdf"));

    // A source cut short inside the copied range.
    const auto cut = dir.path() / "cut.bdf";
    // Fifteen whole records remain, while the plan copies records 10 to 19, so reading runs out in
    // the middle of the range.
    files::writeAtomically(cut, std::string_view(a).substr(
                                    0, static_cast<std::size_t>(h.headerBytes + 15 * h.bytesPerDataRecord)));
    try {
        plan.writeSegment(cut, h, {}, dir.path() / "x.bdf");
        // Reached when no exception was thrown, which would mean the short source went unnoticed.
        FAIL();
    } catch (const EDFSegmentError& e) {
        EXPECT_EQ(e.code(), EDFSegmentError::Code::unreadableRecord);
        // The read window of the failing batch starts one context record before record 10.
        EXPECT_STREQ(e.what(), "Data record 10 could not be read, so no segment was written.");
    }
    // A copy is emptied so that the plan itself stays usable. A plan without channels has to be
    // refused.
    Plan empty = plan;
    empty.channels.clear();
    EXPECT_THROW(empty.writeSegment(source, h, {}, out), EDFSegmentError);
}

}  // namespace
}  // namespace nevo
