/*
 * Checks the conversion of a CSV table to EDF+ or BDF+, from planning the records to the file on
 * disk. The end-to-end tests write a table through CSVFiles, run inspect on it, and hand the
 * resulting Inspection with a list of channel choices to convert. They then compare the returned
 * Report with what EDFParser and SignalDataReader find in the output, so the writer is judged by
 * the program's own reader. Other tests fill in an Inspection or a Report by hand and check one
 * calculation, such as the record layout or the note text, without writing a file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "import/CSVConversion.h"
#include "import/CSVImport.h"
#include "model/edf/EDFHeader.h"
#include "signal/EDFParser.h"
#include "signal/SignalDataReader.h"
#include "support/CSVFiles.h"

using namespace nevo;
using namespace nevo::CSVImport;
using SampleFormat = EDFPlusFileWriter::SampleFormat;
using CSVError = nevo::CSVImport::ImportError;

namespace {

// Returns the message rather than the code, so a comparison also covers the label, row number and
// cell text built into it. Exceptions of other types pass through and fail the test.
std::string expectError(const std::function<void()>& f) {
    try {
        f();
    } catch (const CSVError& e) {
        return e.what();
    }
    return "no error";
}

// Sets the row count and leaves muse unset, so the layout is worked out for one unbroken stretch
// of rows.
Inspection withRows(std::int64_t rows) {
    Inspection in;
    in.rowCount = rows;
    return in;
}

// "a,b,c" where a counts up, b is a sine written to 1 decimal, c is constant 5.
std::string generic(int rows) {
    std::string out = "a,b,c\n";
    for (int i = 0; i < rows; ++i)
        out += std::to_string(i) + "," + numbers::fixed(100 * std::sin(i * 0.05), 1) + ",5\n";
    return out;
}

// The end time of 1e9 lies far past the test recordings, so the whole file is read.
std::vector<SignalTrace> readBack(const std::filesystem::path& file, std::vector<std::int64_t> channels) {
    const EDFHeader header = EDFParser::parseHeader(file);
    SignalDataReader reader(file, header);
    return reader.read(channels, 0, 1e9);
}

}  // namespace

TEST(CSVConversion, RecordLayouts) {
    // The fields are record duration, samples per record and rows left over. 0.125 s at 256 Hz is
    // 32 samples, and 921600 rows fill 28800 records exactly. At 250 Hz the same duration would
    // hold 31.25 samples, so 0.1 s with 25 samples is expected instead.
    EXPECT_EQ(recordLayout(withRows(921600), 256), (RecordLayout{0.125, 32, 0}));
    EXPECT_EQ(recordLayout(withRows(921600), 250), (RecordLayout{0.1, 25, 921600 % 25}));
    EXPECT_EQ(recordLayout(withRows(921600), 220), (RecordLayout{0.1, 22, 921600 % 22}));
    EXPECT_EQ(recordLayout(withRows(1000), 256), (RecordLayout{0.125, 32, 8}));
    // No layout comes back for this rate or for zero, so a caller has to test the optional before
    // using it.
    EXPECT_EQ(recordLayout(withRows(1000), 333.33), std::nullopt);
    EXPECT_EQ(recordLayout(withRows(1000), 0), std::nullopt);
    // Long recordings use longer records so that the file needs at most about 100000 of them.
    EXPECT_EQ(recordLayout(withRows(256LL * 3600 * 24), 256)->recordDuration, 1.0);

    Inspection muse = withRows(0);
    muse.muse = MuseTiming{};
    // The expected remainder is added up run by run, because a record may not span a gap: 100 rows
    // leave 4 and 70 rows leave 6, so 10 samples are left out.
    muse.muse->runs = {{0, 100, 0}, {100, 70, 120}};
    EXPECT_EQ(recordLayout(muse, 256), (RecordLayout{0.125, 32, 100 % 32 + 70 % 32}));
}

TEST(CSVConversion, ChoicesAndRatesAreCheckedBeforeAnythingIsWritten) {
    testsupport::CSVFiles files;
    std::string csv = "Fz,Cz,note\n";
    // Row numbers in the expected errors start at 1 and do not count the header, which is why the
    // loop does too. Fz is filled throughout, so choosing it alone lets the rate checks fail only
    // on the rate.
    for (int i = 1; i <= 100; ++i)
        csv += std::to_string(i) + "," + (i == 7 ? "" : "1") + "," + (i == 9 ? "n/a" : "2") + "\n";
    const auto source = files.write("s.csv", csv);
    const Inspection in = inspect(source);
    const auto out = files.path() / "out.edf";
    const auto run = [&](std::vector<ChannelChoice> choices, double rate) {
        return expectError([&] { convert(source, in, choices, Unit::microvolt, false, rate, out); });
    };
    EXPECT_EQ(run({}, 256), CSVError(CSVError::Code::noChannelSelected).what());
    EXPECT_EQ(run({{0, "Fz"}}, 0), CSVError(CSVError::Code::invalidSampleRate).what());
    EXPECT_EQ(run({{0, "Fz"}}, 200000), CSVError(CSVError::Code::invalidSampleRate).what());
    // Comparisons with NaN are false, so a check that only asks whether the rate is too low or too
    // high would let it through.
    EXPECT_EQ(run({{0, "Fz"}}, std::nan("")), CSVError(CSVError::Code::invalidSampleRate).what());
    // The error names the label chosen for the channel, not the column's header Cz.
    EXPECT_EQ(run({{0, "Fz"}, {1, "my Cz"}}, 256), CSVError::emptyCell("my Cz", 7).what());
    EXPECT_EQ(run({{2, "Note"}}, 256), CSVError::badCell("Note", 9, "n/a").what());
    EXPECT_EQ(run({{0, "Fz"}}, 333.33), CSVError::rateNotStorable(333.33).what());
    // Every run above was given this same path, so one check covers all the refusals.
    EXPECT_FALSE(std::filesystem::exists(out));
    const auto few = files.write("few.csv", generic(31));
    EXPECT_EQ(expectError([&] {
                  convert(few, inspect(few), {{0, "a"}}, Unit::microvolt, false, 256, out);
              }),
              CSVError(CSVError::Code::tooShort).what());  // 31 rows, 32 in a record
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(CSVConversion, GenericTableIsWrittenAndReadsBack) {
    testsupport::CSVFiles files;
    const auto source = files.write("g.csv", generic(1000));
    const Inspection in = inspect(source);
    const auto out = files.path() / "g.edf";
    std::vector<double> progress;
    // The choices are deliberately not in column order: the channels of the file follow the list,
    // so column 0 ends up as the third signal.
    const Report report = convert(source, in, {{1, "Sine"}, {2, "Status"}, {0, "Count"}}, Unit::millivolt,
                                  false, 256, out, [&](double f) { progress.push_back(f); });
    EXPECT_EQ(report.format, SampleFormat::edf16);
    EXPECT_EQ(report.channelCount, 3);
    EXPECT_EQ(report.recordDuration, 0.125);
    // 1000 rows make 31 whole records of 32 samples, which is 992, and the last 8 rows are left
    // out rather than padded.
    EXPECT_EQ(report.recordCount, 31);
    EXPECT_EQ(report.storedSamples, 992);
    EXPECT_EQ(report.leftOutSamples, 8);
    EXPECT_EQ(report.gapCount, 0);
    EXPECT_FALSE(report.isDiscontinuous);
    EXPECT_EQ(report.unit, "mV");
    // The count column has the widest range, 0 to 999, and so the coarsest step over the 65535
    // steps of 16 bits. The range covers the whole column, including the 8 rows that are not
    // stored.
    EXPECT_DOUBLE_EQ(report.largestStep, 999.0 / 65535);
    EXPECT_EQ(progress.back(), 1.0);
    EXPECT_EQ(conversionNoteText(report, false), "CSV, converted on this device to EDF+");

    const EDFHeader header = EDFParser::parseHeader(out);
    ASSERT_EQ(header.signalChannels().size(), 3u);
    EXPECT_EQ(header.numberOfDataRecords, 31);
    EXPECT_EQ(header.signalChannels()[0].label, "Sine");
    EXPECT_EQ(header.signalChannels()[1].label, "Status CSV");
    // A constant column has no range, and equal physical limits would leave nothing to scale by,
    // so the maximum is set one above the minimum.
    EXPECT_EQ(header.signalChannels()[1].physicalMin, 5);
    EXPECT_EQ(header.signalChannels()[1].physicalMax, 6);
    const auto traces = readBack(out, {0, 1, 2});
    ASSERT_EQ(traces.size(), 3u);
    ASSERT_EQ(traces[0].samples.size(), 992u);
    double worst = 0;
    for (int i = 0; i < 992; ++i) {
        // The expected value takes the same rounding to one decimal as the CSV text, so the
        // difference measures only the 16-bit storage.
        const double sine = *numbers::parseDouble(numbers::fixed(100 * std::sin(i * 0.05), 1));
        worst = std::max(worst, std::fabs(traces[0].samples[static_cast<std::size_t>(i)] - sine));
        ASSERT_NEAR(traces[2].samples[static_cast<std::size_t>(i)], i, 999.0 / 65535) << i;
        ASSERT_NEAR(traces[1].samples[static_cast<std::size_t>(i)], 5, 1e-3) << i;
    }
    EXPECT_LE(worst, 200.0 / 65535);
}

TEST(CSVConversion, WrittenLabelsAreDistinctAndReported) {
    testsupport::CSVFiles files;
    const auto source = files.write("dash.csv", generic(100));
    const Inspection in = inspect(source);
    const auto out = files.path() / "dash.edf";
    // The first two labels differ only in an en dash and an em dash. Both become an underscore, so
    // the labels collide only after that replacement, and the number must be added afterwards.
    const Report report = convert(source, in, {{1, "Fz\u2013A1"}, {0, "Fz\u2014A1"}, {2, "Status"}},
                                  Unit::microvolt, false, 256, out);
    EXPECT_EQ(report.labels, (std::vector<std::string>{"Fz_A1", "Fz_A1 2", "Status CSV"}));
    const EDFHeader header = EDFParser::parseHeader(out);
    std::vector<std::string> written;
    for (const auto& c : header.signalChannels()) written.push_back(c.label);
    EXPECT_EQ(written, report.labels);
}

TEST(CSVConversion, FineColumnsNeedBDF) {
    testsupport::CSVFiles files;
    std::string csv = "x\n";
    // These 1001 rows and the one below make 1002. At 100 Hz a record holds 10 samples, so the
    // last two rows are not stored, yet the value 5.0001 still decides the format: a 16-bit step
    // of 10/65535, about 0.00015, is coarser than 0.0001.
    for (int i = 0; i <= 1000; ++i) csv += numbers::fixed(i * 0.01, 2) + "\n";
    csv += "5.0001\n";  // one step of 0.0001 within a range of 10
    const auto source = files.write("fine.csv", csv);
    const Inspection in = inspect(source);
    const double range = in.columns[0].maximum - in.columns[0].minimum;
    const auto out = outputURL(SampleFormat::bdf24);
    EXPECT_EQ(out.extension(), ".bdf");
    EXPECT_EQ(outputURL(SampleFormat::edf16).extension(), ".edf");
    const Report report = convert(source, in, {{0, "x"}}, Unit::volt, false, 100, out);
    EXPECT_EQ(report.format, SampleFormat::bdf24);
    EXPECT_DOUBLE_EQ(report.largestStep, range / 16777215);
    const auto traces = readBack(out, {0});
    ASSERT_EQ(traces[0].samples.size(), 1000u);
    EXPECT_NEAR(traces[0].samples[500], 5.0, range / 16777215);
    // outputURL chose this path without being given the folder of CSVFiles, so the test removes
    // the file itself.
    std::filesystem::remove(out);
}

TEST(CSVConversion, NotesAndAnnotations) {
    Report r;
    r.format = SampleFormat::bdf24;
    r.gapCount = 3;
    EXPECT_EQ(conversionNoteText(r, true),
              "Muse headband CSV, converted on this device to BDF+, 3 gaps kept");
    r.gapCount = 1;
    EXPECT_EQ(conversionNoteText(r, false), "CSV, converted on this device to BDF+, 1 gap kept");

    Inspection in;
    in.muse = MuseTiming{};
    // The flag marks events such as blinks, which are written only when the second argument of
    // writerAnnotations is true. That is why two annotations are expected below without them and
    // three with them.
    in.muse->markers = {{12.5, "Marker 1", false}, {20, "Blink (Muse)", true}};
    in.muse->headbandOff = {{
        12.5,
        3,
    }};
    const auto plain = writerAnnotations(in, false);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0], (EDFPlusFileWriter::Annotation{12.5, std::nullopt, "Marker 1"}));
    EXPECT_EQ(plain[1], (EDFPlusFileWriter::Annotation{12.5, 3.0, "Headband off"}));
    EXPECT_EQ(writerAnnotations(in, true).size(), 3u);
    EXPECT_TRUE(writerAnnotations(Inspection{}, true).empty());
}

namespace {

// A headband export at 256 Hz losing 2 s after 20 s and after 40 s, with a marker at 12.5 s,
// a blink at 30 s and the headband off from 50 s to 52 s.
std::string museWithGaps() {
    std::string out = "TimeStamp,RAW_TP9,RAW_AF7,RAW_AF8,RAW_TP10,Elements,HeadBandOn\n";
    const int total = 60 * 256;
    for (int i = 0; i < total; ++i) {
        // Here i counts the rows written, while grid counts positions at 256 Hz including the lost
        // ones. Row 5119 is at position 5119, but row 5120 is at 5632, which is 22 s. The second
        // loss moves row 10240 to position 11264, which is 44 s.
        const int lostBefore = (i >= 20 * 256 ? 512 : 0) + (i >= 40 * 256 ? 512 : 0);
        const int grid = i + lostBefore;
        if ((grid >= 20 * 256 && grid < 20 * 256 + 512) || (grid >= 42 * 256 && grid < 42 * 256 + 512))
            continue;
        // Time starts at 1000 s, so onsets in the converted file must be made relative to the
        // first row. Six decimals also round the 1/256 s steps slightly, as 0.00390625 needs
        // eight.
        const double t = 1000 + grid / 256.0;
        std::string marker;
        if (grid == 12 * 256 + 128) marker = "/Marker/1";
        if (grid == 30 * 256) marker = "/muse/elements/blink";
        const bool off = grid >= 50 * 256 && grid < 52 * 256;
        const std::string v = numbers::fixed(std::sin(i * 0.1) * 500, 1);
        out += numbers::fixed(t, 6) + "," + v + "," + v + "," + v + "," + v + "," + marker + "," +
               (off ? "0" : "1") + "\n";
    }
    return out;
}

}  // namespace

TEST(CSVConversion, HeadbandExportWithGapsBecomesEDFPlusD) {
    testsupport::CSVFiles files;
    const auto source = files.write("muse.csv", museWithGaps());
    const Inspection in = inspect(source);
    ASSERT_TRUE(in.muse);
    ASSERT_EQ(in.muse->runs.size(), 3u);
    const auto out = files.path() / "muse.edf";
    const Report report =
        convert(source, in, {{1, museChannelLabel("RAW_TP9")}, {4, museChannelLabel("RAW_TP10")}},
                Unit::microvolt, false, in.suggestedSampleRate.value(), out);
    EXPECT_EQ(report.gapCount, 2);
    EXPECT_TRUE(report.isDiscontinuous);
    EXPECT_EQ(report.annotationCount, 2);  // the marker and the headband-off stretch, not the blink
    EXPECT_EQ(conversionNoteText(report, true),
              "Muse headband CSV, converted on this device to EDF+, 2 gaps kept");
    EXPECT_EQ(report.storedSamples, report.recordCount * 32);

    const EDFHeader header = EDFParser::parseHeader(out);
    EXPECT_TRUE(header.hasPlusTimekeeping());
    // In EDF+ the reserved header field starts with EDF+C for a continuous recording and EDF+D for
    // one with gaps.
    EXPECT_EQ(header.reserved.substr(0, 5), "EDF+D");
    ASSERT_TRUE(header.recordOnsetsSeconds);
    const auto& onsets = *header.recordOnsetsSeconds;
    ASSERT_EQ(onsets.size(), static_cast<std::size_t>(report.recordCount));
    // The first run has 5120 rows, which fill records 0 to 159 of 32 samples, so record 160 opens
    // the second run.
    EXPECT_DOUBLE_EQ(onsets[160], 22.0);  // first record after the first loss
    EXPECT_NE(header.signalChannels()[0].label.find("TP9"), std::string::npos);
}
