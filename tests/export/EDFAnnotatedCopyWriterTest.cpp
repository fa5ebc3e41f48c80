/*
 * Checks that an annotated copy of an EDF or BDF recording carries the data channels over byte for
 * byte and replaces the source's annotation signals with a single new one at the end. Small
 * sources are built in a temporary directory, parsed and copied, and both files then go through
 * one shared comparison that works from the two parsed headers. The tests add what that comparison
 * can't show: literal annotation bytes, the continuity mark, and what is left on disk after a
 * failed or cancelled copy. The last test repeats the comparison on external recordings, 24-bit
 * ones among them.
 */
#include <gtest/gtest.h>

#include "base/Files.h"
#include "export/EDFAnnotatedCopyWriter.h"
#include "export/EDFWriteFormat.h"
#include "model/edf/EDFHeader.h"
#include "signal/EDFParser.h"
#include "support/EdfTestFile.h"
#include "support/SharedData.h"

namespace nevo {
namespace {

using Copy = EDFAnnotatedCopyWriter;
using Entry = EDFAnnotatedCopyWriter::Entry;
using testing::EdfTestFile;
using testing::EdfTestSignal;

// An unreadable file comes back as an empty string instead of an exception, so it shows up as a
// failed content check.
std::string readAll(const std::filesystem::path& p) {
    return files::readWholeFile(p).value_or("");
}

// The plus sign is fixed, so the onset must not be negative. Without a text the result is the bare
// time-keeping form: tal(1) is "+1", 0x14, 0x14, 0x00, while tal(0.5, "Old") has Old between the
// two 0x14 bytes.
std::string tal(double onset, const std::string& text = "") {
    // The explicit length of 2 keeps the zero byte that ends the TAL; a plain literal would stop
    // in front of it.
    return "+" + compactDecimal(onset) + std::string("\x14") + text + std::string("\x14\0", 2);
}

// The callback gets the record number and returns that record's annotation bytes. At two bytes per
// EDF sample the default 30 samples give 60 bytes, which the returned text has to fit.
EdfTestSignal annotationChannel(std::function<std::string(std::int64_t)> tals, std::int64_t samples = 30) {
    EdfTestSignal c;
    c.label = "EDF Annotations";
    c.unit = "";
    c.annotation = true;
    c.samplesPerRecord = samples;
    c.rawRecord = std::move(tals);
    return c;
}

EdfTestSignal dataChannel(const std::string& label, std::int64_t samples, std::int64_t seed) {
    EdfTestSignal c;
    c.label = label;
    c.samplesPerRecord = samples;
    // For non-negative i and seed the values stay within -30000 to 29999, inside the 16-bit range.
    // The seed shifts the ramp so that channels differ (sample 0 is -28999 for seed 1 and -27998
    // for seed 2), which makes a mixed-up channel order visible.
    c.digital = [seed](std::int64_t i) { return (i * 37 + seed * 1001) % 60000 - 30000; };
    return c;
}

// The bytes of source record r's channel `index` (parsed header), for comparison with the copy.
std::string channelBytes(const std::string& file, const EDFHeader& h, std::int64_t index, std::int64_t r) {
    // Offsets are in bytes. In the plain copy below, with channels of 2, 5 and 60 samples, a
    // record is 134 bytes and the header 1024, so channel 2 of record 2 starts at 1024 + 2 * 134 +
    // 14 = 1306.
    const auto& ch = h.channels[static_cast<std::size_t>(index)];
    return file.substr(static_cast<std::size_t>(h.headerBytes + r * h.bytesPerDataRecord +
                                                h.channelRecordOffsets[static_cast<std::size_t>(index)]),
                       static_cast<std::size_t>(ch.samplesPerDataRecord * h.bytesPerSample));
}

// Checks that every kept data channel's bytes of every record are copied unchanged and that the new
// annotation signal holds the plan's bytes; returns the copy's header.
EDFHeader expectFaithfulCopy(const std::filesystem::path& source, const std::filesystem::path& copy,
                             const std::vector<Entry>& entries) {
    const EDFHeader src = EDFParser::parseHeader(source);
    const EDFHeader out = EDFParser::parseHeader(copy);
    const std::string a = readAll(source);
    const std::string b = readAll(copy);
    // Source positions of the data channels, in file order. The copy has no gaps where annotation
    // signals were dropped, so its channel k belongs to source channel kept[k]: with annotations
    // at 1 and 3, kept is {0, 2} and C3 moves from 2 to 1.
    std::vector<std::int64_t> kept;
    for (const auto& ch : src.channels)
        if (!ch.isAnnotationChannel) kept.push_back(ch.index);
    EXPECT_EQ(out.numberOfSignals, static_cast<std::int64_t>(kept.size()) + 1);
    // 256 bytes of fixed header plus 256 for each signal, the new annotation signal included.
    EXPECT_EQ(out.headerBytes, 256 * (out.numberOfSignals + 1));
    EXPECT_EQ(out.numberOfDataRecords, src.numberOfDataRecords);
    EXPECT_EQ(out.durationOfDataRecord, src.durationOfDataRecord);
    EXPECT_EQ(out.bytesPerSample, src.bytesPerSample);
    EXPECT_EQ(b.substr(0, 184), a.substr(0, 184));  // version, identification, date and time
    EXPECT_TRUE(out.channels.back().isAnnotationChannel);
    // The expected annotation bytes come from the writer's own layout step, given the same inputs.
    // This shows that the file holds what was planned, not that the plan is right; the literal
    // byte searches in the tests cover that.
    const auto plan =
        Copy::layout(entries, Copy::recordOnsets(src), static_cast<int>(src.bytesPerSample),
                     Copy::isDiscontinuous(src), src.firstRecordOnsetSeconds, src.durationOfDataRecord);
    EXPECT_EQ(out.channels.back().samplesPerDataRecord * out.bytesPerSample, plan.capacityBytes);
    // An exact size rules out both a short last record and stray bytes after it.
    EXPECT_EQ(static_cast<std::int64_t>(b.size()),
              out.headerBytes + out.numberOfDataRecords * out.bytesPerDataRecord);
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const auto& s = src.channels[static_cast<std::size_t>(kept[k])];
        const auto& o = out.channels[k];
        EXPECT_EQ(o.label, s.label);
        EXPECT_EQ(o.physicalDimension, s.physicalDimension);
        EXPECT_EQ(o.physicalMin, s.physicalMin);
        EXPECT_EQ(o.digitalMax, s.digitalMax);
        EXPECT_EQ(o.samplesPerDataRecord, s.samplesPerDataRecord);
        for (std::int64_t r = 0; r < src.numberOfDataRecords; ++r)
            if (channelBytes(a, src, kept[k], r) != channelBytes(b, out, static_cast<std::int64_t>(k), r)) {
                // One failure per channel is enough; without the break a shifted channel would
                // report every record.
                ADD_FAILURE() << "channel " << k << " record " << r << " differs";
                break;
            }
    }
    for (std::int64_t r = 0; r < out.numberOfDataRecords; ++r)
        EXPECT_EQ(channelBytes(b, out, out.numberOfSignals - 1, r),
                  plan.recordBytes[static_cast<std::size_t>(r)]);
    return out;
}

TEST(EDFAnnotatedCopyWriter, ReplacesEveryAnnotationSignal) {
    files::ScopedTempDirectory dir("edfcopy");
    EdfTestFile f;
    f.reserved = "EDF+C";
    f.records = 5;
    f.channels = {
        dataChannel("EEG Fp1", 4, 1),
        annotationChannel([](std::int64_t r) { return tal(static_cast<double>(r)) + tal(r + 0.5, "Old"); }),
        dataChannel("C3", 2, 2), annotationChannel([](std::int64_t) { return tal(0.25, "Older"); }, 20)};
    const auto source = dir.path() / "two.edf";
    f.write(source);
    const std::string before = readAll(source);
    // The blank text of the second entry is there to get the default name "Annotation", and its
    // missing duration to leave out the 0x15 part. The entries are also not in time order.
    const std::vector<Entry> entries = {{3.5, 2.0, "Spike \xC3\xA9"}, {0.2, std::nullopt, " "}};
    const auto copy = dir.path() / "copy.edf";
    Copy::write(source, EDFParser::parseHeader(source), entries, copy);
    const EDFHeader out = expectFaithfulCopy(source, copy, entries);
    EXPECT_EQ(out.channels.size(), 3u);
    EXPECT_EQ(out.reserved.substr(0, 5), "EDF+C");
    const std::string b = readAll(copy);
    // Also finds "Older", which starts with the same letters, so one search covers both dropped
    // annotation signals.
    EXPECT_EQ(b.find("Old"), std::string::npos);
    // The literal is split because a hex escape takes every hex digit that follows: "\x152" would
    // be read as one escape. The same goes for the A of "Annotation" after 0x14.
    EXPECT_NE(b.find(std::string("+3.5\x15"
                                 "2\x14Spike \xC3\xA9\x14")),
              std::string::npos);
    EXPECT_NE(b.find(std::string("+0.2\x14"
                                 "Annotation\x14")),
              std::string::npos);
    EXPECT_EQ(readAll(source), before);
}

TEST(EDFAnnotatedCopyWriter, DiscontinuousAndPlainSources) {
    files::ScopedTempDirectory dir("edfcopy");
    // EDF+D with records at 0, 1, 2, 10.5, 11.5 (first record onset 100).
    const std::vector<double> onsets = {100, 101, 102, 110.5, 111.5};
    EdfTestFile d;
    d.reserved = "EDF+D";
    d.records = 5;
    d.channels = {dataChannel("O1", 3, 3), annotationChannel([&](std::int64_t r) {
                      return std::string("+") + compactDecimal(onsets[static_cast<std::size_t>(r)]) +
                             std::string("\x14\x14\0", 3);
                  })};
    const auto source = dir.path() / "d.edf";
    d.write(source);
    // Entry times count from the first record, while the file stores them on the source's own
    // clock: 10.6 becomes +110.6 and lands in record 3, which starts at 110.5. 5 becomes +105,
    // after record 2 has ended and before record 3 starts, and goes to record 2, the last one
    // begun by then.
    const std::vector<Entry> entries = {{10.6, std::nullopt, "in gap run"}, {5, std::nullopt, "in gap"}};
    const auto copy = dir.path() / "d-copy.edf";
    Copy::write(source, EDFParser::parseHeader(source), entries, copy);
    const EDFHeader out = expectFaithfulCopy(source, copy, entries);
    EXPECT_EQ(out.reserved.substr(0, 5), "EDF+D");
    ASSERT_TRUE(out.recordOnsetsSeconds);
    EXPECT_EQ(*out.recordOnsetsSeconds, onsets);
    const std::string b = readAll(copy);
    const auto annotationOf = [&](std::int64_t r) { return channelBytes(b, out, 1, r); };
    EXPECT_NE(annotationOf(3).find("+110.6\x14in gap run"), std::string::npos);
    EXPECT_NE(annotationOf(2).find("+105\x14in gap"), std::string::npos);

    // Plain EDF without annotation signal: EDF+C, records from 0 by the duration, 120 bytes.
    EdfTestFile p;
    p.records = 3;
    p.recordDuration = 0.5;
    p.channels = {dataChannel("A", 2, 4), dataChannel("B", 5, 5)};
    const auto plain = dir.path() / "p.edf";
    p.write(plain);
    const auto plainCopy = dir.path() / "p-copy.edf";
    Copy::write(plain, EDFParser::parseHeader(plain), {}, plainCopy);
    const EDFHeader po = expectFaithfulCopy(plain, plainCopy, {});
    EXPECT_EQ(po.reserved.substr(0, 5), "EDF+C");
    EXPECT_EQ(po.channels.back().samplesPerDataRecord, 60);
    // Record 2 starts at 2 * 0.5 = 1 s. The sixth byte is already padding, so no text follows the
    // time-keeping TAL.
    EXPECT_EQ(channelBytes(readAll(plainCopy), po, 2, 2).substr(0, 6), std::string("+1\x14\x14\0\0", 6));
}

TEST(EDFAnnotatedCopyWriter, Failures) {
    files::ScopedTempDirectory dir("edfcopy");
    const auto copy = dir.path() / "copy.edf";
    // Turns the writer's own error into its message for comparison. Other exception types pass
    // through and fail the test.
    const auto code = [](auto&& f) {
        try {
            f();
        } catch (const Copy::WriterError& e) {
            return std::string(e.what());
        }
        return std::string("(no error)");
    };

    EdfTestFile only;
    only.reserved = "EDF+C";
    only.channels = {annotationChannel([](std::int64_t r) { return tal(static_cast<double>(r)); })};
    const auto onlyPath = dir.path() / "only.edf";
    only.write(onlyPath);
    EXPECT_EQ(code([&] { Copy::write(onlyPath, EDFParser::parseHeader(onlyPath), {}, copy); }),
              "The recording has no signals to copy.");

    EdfTestFile cut;
    cut.records = 5;
    cut.channels = {dataChannel("A", 4, 1)};
    const auto cutPath = dir.path() / "cut.edf";
    // The file is written short, and the header below comes from the builder, not from parsing the
    // cut file, so the writer goes on to look for all five records. The message counts from 1, so
    // record 5 is the last.
    cut.write(cutPath, 1);
    EXPECT_EQ(code([&] { Copy::write(cutPath, cut.header(), {}, copy); }),
              "Data record 5 could not be read, so no copy was written.");
    EXPECT_FALSE(std::filesystem::exists(copy));

    // An old destination stays as it was when a copy fails or is cancelled.
    files::writeAtomically(copy, "old");
    EXPECT_THROW(Copy::write(cutPath, cut.header(), {}, copy), Copy::WriterError);
    CancellationSource cancel;
    // Cancelled before the copy starts, so the token is already set when the writer first looks at
    // it.
    cancel.cancel();
    const auto good = dir.path() / "good.edf";
    cut.write(good);
    EXPECT_THROW(Copy::write(good, EDFParser::parseHeader(good), {}, copy, cancel.token()), CancelledError);
    EXPECT_EQ(readAll(copy), "old");
    // The four are only.edf, cut.edf, good.edf and the old copy.edf.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}),
              4);  // no temporary file left
    EXPECT_THROW(Copy::write(dir.path() / "missing.edf", cut.header(), {}, copy), std::system_error);
}

TEST(EDFAnnotatedCopyWriter, ExternalRecordings) {
    NEVOSCAN_REQUIRE_EXTERNAL();
    files::ScopedTempDirectory dir("edfcopy");
    const std::vector<Entry> entries = {{1.25, 0.5, "Blink"}, {4, std::nullopt, "\xE4\xB8\xAD\xE6\x96\x87"}};
    for (const char* name : {"test_generator.edf", "test_generator.bdf", "Newtest17-256.bdf", "test_utf8.edf",
                             "test_uneven_samp.edf"}) {
        SCOPED_TRACE(name);
        const auto source = testing::externalDir() / name;
        const auto copy = dir.path() / name;
        Copy::write(source, EDFParser::parseHeader(source), entries, copy);
        const EDFHeader out = expectFaithfulCopy(source, copy, entries);
        const std::string b = readAll(copy);
        if (out.bytesPerSample == 3) {
            EXPECT_EQ(b.substr(0, 8),
                      "\xFF"
                      "BIOSEMI");
            EXPECT_EQ(out.channels.back().label, "BDF Annotations");
            // The full signed 24-bit range, -2^23 to 2^23 - 1.
            EXPECT_EQ(out.channels.back().digitalMin, -8388608);
            EXPECT_EQ(out.channels.back().digitalMax, 8388607);
            EXPECT_EQ(out.reserved.substr(0, 5), "BDF+C");
        } else {
            EXPECT_EQ(out.channels.back().label, "EDF Annotations");
            EXPECT_EQ(out.reserved.substr(0, 5), "EDF+C");
        }
    }
    // Reads the copy, not the source: the trigger channel must keep its place and still be
    // recognised after the new annotation signal is added.
    const EDFHeader biosemi = EDFParser::parseHeader(dir.path() / "Newtest17-256.bdf");
    EXPECT_EQ(biosemi.channels[16].label, "Status");
    EXPECT_EQ(biosemi.channels[16].isTriggerStatusChannel, true);
}

}  // namespace
}  // namespace nevo
