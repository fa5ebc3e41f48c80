/*
 * These tests drive the EDF+/BDF+ writer through temporary directories and check its refusals, its
 * exact bytes and the result of reading its files back. The order of calls is fixed: the
 * constructor takes the full list of record onsets, writeRecord must then run once per onset, and
 * finish publishes the file at its destination. Until finish succeeds, the destination keeps its
 * earlier state. Layout and lifecycle come first, then raw header and sample bytes, and last a
 * round trip through EDFParser and SignalDataReader in both sample formats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "base/Files.h"
#include "export/EDFPlusFileWriter.h"
#include "model/edf/EDFHeader.h"
#include "signal/EDFParser.h"
#include "signal/SignalDataReader.h"

namespace nevo {
namespace {

using Writer = EDFPlusFileWriter;
using Error = EDFPlusFileWriter::WriterError;

// A failed read becomes an empty string, so a missing file shows up as a failed comparison instead
// of an exception.
std::string readAll(const std::filesystem::path& p) {
    return files::readWholeFile(p).value_or("");
}

// Each onset is computed from its index instead of being summed step by step, so rounding errors
// do not build up over a long list.
std::vector<double> evenOnsets(int n, double d, double first = 0) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) out.push_back(first + i * d);
    return out;
}

// Runs the callable and returns the text of the writer's own error. Another exception type is not
// caught and fails the test, while a call that succeeds yields a marker that matches no expected
// message.
template <class F>
std::string messageOf(F&& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(EDFPlusFileWriter, RecordLayout) {
    // Rate times duration must give a whole number of samples: 256 Hz × 0.125 s = 32, and 250 Hz ×
    // 0.1 s = 25, since 0.125 s would give 31.25.
    EXPECT_EQ(Writer::recordLayout(256, 0), (Writer::RecordLayout{0.125, 32}));
    EXPECT_EQ(Writer::recordLayout(250, 0), (Writer::RecordLayout{0.1, 25}));
    EXPECT_EQ(Writer::recordLayout(0.3, 0), (Writer::RecordLayout{10, 3}));
    // The second argument asks for a minimum duration. 0.3 s moves up to 0.5 s, while a request
    // for 50 s stops at 10 s.
    EXPECT_EQ(Writer::recordLayout(256, 0.3), (Writer::RecordLayout{0.5, 128}));
    EXPECT_EQ(Writer::recordLayout(256, 50), (Writer::RecordLayout{10, 2560}));
    // Even 10 s at 0.01 Hz holds only a tenth of a sample, so there is no layout. Negative and NaN
    // rates also give nullopt.
    EXPECT_EQ(Writer::recordLayout(0.01, 0), std::nullopt);
    EXPECT_EQ(Writer::recordLayout(-1, 0), std::nullopt);
    EXPECT_EQ(Writer::recordLayout(std::nan(""), 0), std::nullopt);
}

// Every refusal here happens in the constructor, so the directory must still be empty afterwards,
// without even a temporary file.
TEST(EDFPlusFileWriter, RefusesBeforeTouchingTheFile) {
    files::ScopedTempDirectory dir("edfw");
    const auto url = dir.path() / "out.edf";
    const Writer::Signal sig{"Fp1", "", "uV", -100, 100, "", 4};
    const auto make = [&](std::vector<double> onsets, std::vector<Writer::Signal> sigs, double d) {
        // The inner lambda captures by value because it outlives the parameters of make.
        // Construction is delayed until messageOf calls it inside its try block.
        return [=] { Writer w(url, Writer::SampleFormat::edf16, onsets, sigs, {}, d); };
    };
    EXPECT_EQ(messageOf(make({}, {sig}, 1)), "There is no signal to write.");
    EXPECT_EQ(messageOf(make({0}, {}, 1)), "There is no signal to write.");
    // One third has no finite decimal form, so no 8-character field can hold it exactly. Zero and
    // negative durations are refused with the same message.
    EXPECT_EQ(
        messageOf(make({0}, {sig}, 1.0 / 3)),
        "A data record of 0.3333333333333333 s cannot be written exactly in the EDF header's 8 characters.");
    EXPECT_EQ(messageOf(make({0}, {sig}, 0)),
              "A data record of 0.0 s cannot be written exactly in the EDF header's 8 characters.");
    EXPECT_EQ(messageOf(make({0}, {sig}, -1)),
              "A data record of -1.0 s cannot be written exactly in the EDF header's 8 characters.");
    // With 1 s records, the record at 1 lasts until 2, so an onset of 1.5 overlaps it.
    EXPECT_EQ(messageOf(make({0, 1, 1.5}, {sig}, 1)),
              "Data record onsets must not go back in time or overlap.");
    // NaN compares false with everything, so the order check has to be written in a way that
    // rejects it.
    EXPECT_EQ(messageOf(make({0, std::nan("")}, {sig}, 1)),
              "Data record onsets must not go back in time or overlap.");
    Writer::Signal huge = sig;
    huge.label = "Big";
    huge.physicalMin = -1e12;
    huge.physicalMax = 1e12;
    // The limit written out takes 13 digits, more than the field holds. The message names the
    // offending signal, not the first one.
    EXPECT_EQ(messageOf(make({0}, {sig, huge}, 1)),
              "The values of Big are too large to write in the EDF header's 8 characters.");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    try {
        // Oversized annotations are reported with the error type of EDFAnnotatedCopyWriter, which
        // messageOf would not catch, hence the separate try block.
        Writer w(url, Writer::SampleFormat::edf16, {0}, {sig}, {{0, std::nullopt, std::string(9000, 'x')}},
                 1);
        FAIL();
    } catch (const EDFAnnotatedCopyWriter::WriterError& e) {
        EXPECT_EQ(e.code(), EDFAnnotatedCopyWriter::WriterError::Code::annotationsTooLarge);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(EDFPlusFileWriter, RecordCountsAndLifecycle) {
    files::ScopedTempDirectory dir("edfw");
    const auto url = dir.path() / "out.edf";
    { std::ofstream(url) << "old contents"; }
    const std::vector<Writer::Signal> sigs = {{"A", "", "uV", -1, 1, "", 2}, {"B", "", "uV", -1, 1, "", 3}};
    Writer w(url, Writer::SampleFormat::edf16, {0, 1}, sigs, {}, 1);
    EXPECT_EQ(readAll(url), "old contents");  // replaced only when the file is complete
    // A rejected record must leave the writer usable and its count unchanged: written() is still 0
    // after both bad calls, and the valid record that follows is accepted.
    EXPECT_EQ(messageOf([&] {
                  w.writeRecord({{0, 0}, {0, 0, 0, 0}});
              }),
              "A data record of B has the wrong number of samples.");
    // When a whole signal is missing, the message names the first signal, even though its own
    // samples have the right count.
    EXPECT_EQ(messageOf([&] {
                  w.writeRecord({{0, 0}});
              }),
              "A data record of A has the wrong number of samples.");
    EXPECT_EQ(w.written(), 0);
    w.writeRecord({{0, 0}, {0, 0, 0}});
    // Finishing early throws but does not close the writer, so the second record can still be
    // added.
    EXPECT_EQ(messageOf([&] { w.finish(); }), "The file needs 2 data records.");
    w.writeRecord({{0, 0}, {0, 0, 0}});
    EXPECT_EQ(messageOf([&] { w.writeRecord({{0, 0}, {0, 0, 0}}); }), "The file needs 2 data records.");
    w.finish();
    // A repeated finish does nothing, whereas a later writeRecord throws.
    w.finish();
    EXPECT_EQ(messageOf([&] { w.writeRecord({{0, 0}, {0, 0, 0}}); }), "The file is already finished.");
    const std::string bytes = readAll(url);
    // The header has 256 bytes for the file plus 256 for each of three signals, the third being
    // the added annotation channel. Each record holds 4 + 6 sample bytes and 120 annotation bytes.
    EXPECT_EQ(bytes.size(), 256u * 4 + 2 * (2 * 2 + 3 * 2 + 120));
    // A single directory entry proves that no temporary file is left next to the result.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // A writer released before finishing leaves nothing behind and the old file in place.
    const auto other = dir.path() / "other.edf";
    {
        Writer dropped(other, Writer::SampleFormat::edf16, {0, 1}, sigs, {}, 1);
        dropped.writeRecord({{0, 0}, {0, 0, 0}});
    }
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(EDFPlusFileWriter, HeaderBytesAndSampleEncoding) {
    files::ScopedTempDirectory dir("edfw");
    const auto url = dir.path() / "out.edf";
    // The label holds an en dash, which comes out as an underscore because header text is plain
    // ASCII. The literal is split because A would otherwise be read as another hex digit of the
    // escape.
    const std::vector<Writer::Signal> sigs = {{"Fp1\xE2\x80\x93"
                                               "A1",
                                               "AgCl", "uV", -100, 100, "HP:0.1Hz", 4},
                                              {"Flat", "", "uV", 0, 0, "", 2}};
    Writer w(url, Writer::SampleFormat::edf16, {0, 1}, sigs,
             {{0.5, 2.0,
               "Gr\xC3\xBC\xC3\x9F"
               "e"}},
             1);
    // A physical range of 0 to 0 would make the scaling divide by zero, so the writer widens it to
    // 0 to 1.
    EXPECT_EQ(w.fittedSignals()[1].physicalMin, 0);
    EXPECT_EQ(w.fittedSignals()[1].physicalMax, 1);
    EXPECT_FALSE(w.isDiscontinuous());
    w.writeRecord({{0, 100, -100, std::nan("")}, {0.5, 7}});
    w.writeRecord({{HUGE_VAL, -HUGE_VAL, 1e300, -1e300}, {0, 1}});
    w.finish();

    const std::string b = readAll(url);
    ASSERT_EQ(b.size(), 256u * 4 + 2 * (8 + 4 + 120));
    EXPECT_EQ(b.substr(0, 8), "0       ");
    EXPECT_EQ(b.substr(8, 80), "X X X X" + std::string(73, ' '));
    EXPECT_EQ(b.substr(88, 17), "Startdate X X X X");
    EXPECT_EQ(b.substr(168, 16), "01.01.8500.00.00");
    EXPECT_EQ(b.substr(184, 8), "1024    ");
    EXPECT_EQ(b.substr(192, 6), "EDF+C ");
    EXPECT_EQ(b.substr(236, 20), "2       1       3   ");
    EXPECT_EQ(b.substr(256, 48), "Fp1_A1          Flat            EDF Annotations ");
    const std::size_t ns = 3;
    // Signal headers are stored field by field, not signal by signal: all labels, then all
    // transducers, and so on. start is the summed width of the earlier fields for one signal, so
    // it is multiplied by ns before adding the signal's own offset.
    const auto field = [&](std::size_t start, std::size_t width, std::size_t i) {
        return b.substr(256 + start * ns + i * width, width);
    };
    EXPECT_EQ(field(16 + 80 + 8, 8, 0), "-100    ");
    EXPECT_EQ(field(16 + 80 + 8, 8, 2), "-1      ");
    EXPECT_EQ(field(16 + 80 + 16, 8, 1), "1       ");
    EXPECT_EQ(field(16 + 80 + 24, 8, 2), "-32768  ");
    EXPECT_EQ(field(16 + 80 + 32, 8, 2), "32767   ");
    EXPECT_EQ(field(16 + 80 + 40, 80, 0).substr(0, 9), "HP:0.1Hz ");
    // 60 samples of 2 bytes make up the 120 annotation bytes in each record.
    EXPECT_EQ(field(16 + 80 + 40 + 80, 8, 2), "60      ");
    EXPECT_EQ(field(16 + 80 + 40 + 88, 32, 1), std::string(32, ' '));

    const auto sample = [&](std::size_t record, std::size_t k) {
        // A record takes 132 bytes: 4 + 2 samples of 2 bytes, then 120 for annotations. Samples
        // are little-endian, and the unsigned casts keep the low byte from extending its sign into
        // the high one.
        const std::size_t at = 1024 + record * 132 + k * 2;
        return static_cast<std::int16_t>(static_cast<unsigned char>(b[at]) |
                                         (static_cast<unsigned char>(b[at + 1]) << 8));
    };
    // Zero lies in the middle of -100 to 100: 0.5 × 65535 - 32768 = -0.5, which rounds away from
    // zero to -1.
    EXPECT_EQ(sample(0, 0), -1);
    EXPECT_EQ(sample(0, 1), 32767);
    EXPECT_EQ(sample(0, 2), -32768);
    // NaN has no digital value and is stored as the digital minimum.
    EXPECT_EQ(sample(0, 3), -32768);
    // Both infinities are treated like NaN and give the minimum. Only finite values are clamped to
    // the nearer end, so 1e300 becomes 32767.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(sample(1, k), k == 2 ? 32767 : -32768) << k;
    EXPECT_EQ(sample(0, 4), static_cast<std::int16_t>(std::lround(65535 * 0.5 - 32768)));
    EXPECT_EQ(sample(0, 5), 32767);
    // The annotation block opens with the record's own onset, an entry without text. The event
    // follows as onset, byte 0x15, duration, byte 0x14, text, and NUL bytes fill the rest. The
    // text stays UTF-8, unlike the label.
    std::string annotation = std::string("+0\x14\x14\0", 5) +
                             "+0.5\x15"
                             "2\x14" +
                             "Gr\xC3\xBC\xC3\x9F"
                             "e" +
                             std::string("\x14\0", 2);
    annotation.resize(120, '\0');
    EXPECT_EQ(b.substr(1024 + 12, 120), annotation);
}

TEST(EDFPlusFileWriter, ReadBackByParserAndSampleReader) {
    files::ScopedTempDirectory dir("edfw");
    for (const auto format : {Writer::SampleFormat::edf16, Writer::SampleFormat::bdf24}) {
        const auto url = dir.path() / (format == Writer::SampleFormat::bdf24 ? "out.bdf" : "out.edf");
        const std::vector<Writer::Signal> sigs = {{"C3", "", "uV", -500, 500, "", 32},
                                                  {"Resp", "", "mV", -3276.8123456, 12.5, "", 8}};
        const auto layout = Writer::recordLayout(256, 0);
        ASSERT_TRUE(layout);
        const int records = 40;
        // Records 0..19, then a gap of 2.5 s, then 20..39: EDF+D.
        std::vector<double> onsets = evenOnsets(20, layout->recordDuration);
        // The first 20 records end at 2.5 s, so after the gap the second run starts at 5 s.
        for (int i = 0; i < 20; ++i)
            onsets.push_back(2.5 + 20 * layout->recordDuration + i * layout->recordDuration);
        Writer w(url, format, onsets, sigs, {{1.0, std::nullopt, "A"}}, layout->recordDuration);
        EXPECT_TRUE(w.isDiscontinuous());
        // The limit has to fit 8 characters and is rounded outwards, from -3276.8123456 to
        // -3276.82. Rounding inwards would clip values at the edge of the range.
        EXPECT_EQ(w.fittedSignals()[1].physicalMin, -3276.82);
        std::vector<std::vector<double>> rec(2);
        rec[0].resize(32);
        rec[1].resize(8);
        for (int r = 0; r < records; ++r) {
            for (int k = 0; k < 32; ++k) rec[0][k] = 400 * std::sin(0.01 * (r * 32 + k));
            for (int k = 0; k < 8; ++k) rec[1][k] = -3000 + (r * 8 + k);
            w.writeRecord(rec);
        }
        w.finish();

        const EDFHeader h = EDFParser::parseHeader(url);
        EXPECT_EQ(h.reserved.substr(0, 5), format == Writer::SampleFormat::bdf24 ? "BDF+D" : "EDF+D");
        EXPECT_EQ(h.bytesPerSample, format == Writer::SampleFormat::bdf24 ? 3 : 2);
        EXPECT_EQ(h.numberOfDataRecords, records);
        EXPECT_EQ(h.durationOfDataRecord, 0.125);
        ASSERT_EQ(h.channels.size(), 3u);
        EXPECT_EQ(h.channels[0].label, "C3");
        EXPECT_EQ(h.channels[1].physicalMin, -3276.82);
        EXPECT_EQ(h.channels[0].sampleRate, 256);
        EXPECT_EQ(h.channels[1].sampleRate, 64);
        EXPECT_TRUE(h.channels[2].isAnnotationChannel);
        ASSERT_TRUE(h.recordOnsetsSeconds);
        // Exact equality works because multiples of 0.125 have exact binary and short decimal
        // forms.
        EXPECT_EQ(*h.recordOnsetsSeconds, onsets);
        ASSERT_TRUE(h.discontinuousSegments);
        EXPECT_EQ(h.discontinuousSegments->size(), 2u);

        const SignalDataReader reader(url, h);
        // One digital step is the physical range divided by the number of steps, about 0.0153 for
        // 16 bits. Rounding to the nearest step can be off by half of that, which sets the
        // tolerance below.
        const double step0 = 1000.0 / (format == Writer::SampleFormat::bdf24 ? 16777215 : 65535);
        const double step1 = (12.5 + 3276.82) / (format == Writer::SampleFormat::bdf24 ? 16777215 : 65535);
        // The read stops at 2.5 s, where the gap begins, so only the first 20 records are
        // compared.
        const auto traces = reader.read({0, 1}, 0, 20 * 0.125);
        ASSERT_EQ(traces.size(), 2u);
        ASSERT_EQ(traces[0].samples.size(), 20u * 32);
        ASSERT_EQ(traces[1].samples.size(), 20u * 8);
        for (std::size_t n = 0; n < traces[0].samples.size(); ++n)
            ASSERT_NEAR(traces[0].samples[n], 400 * std::sin(0.01 * static_cast<double>(n)), step0 / 2 + 1e-9)
                << n;
        for (std::size_t n = 0; n < traces[1].samples.size(); ++n)
            ASSERT_NEAR(traces[1].samples[n], -3000 + static_cast<double>(n), step1 / 2 + 1e-9) << n;
    }
}

}  // namespace
}  // namespace nevo
