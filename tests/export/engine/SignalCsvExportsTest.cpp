/*
 * Checks that signal CSV exports hold the same rows however the reading is split up, and that
 * export text does not depend on the locale. SignalFile writes a small EDF file, parses its header
 * and keeps a Recording that selects its channels; csv() runs the exporter on them and returns the
 * text. Helpers cut that text down to what a case compares, because the export time can change
 * between runs. Other cases cover gaps between records, comment lines and failed reads.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Files.h"
#include "export/engine/DecimalCommaLocale.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/LongSignalCsv.h"
#include "export/engine/RecordingExports.h"
#include "export/engine/SignalCsvExports.h"
#include "signal/EDFParser.h"
#include "signal/SignalDataReader.h"
#include "support/EdfTestFile.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

namespace fs = std::filesystem;
namespace engine = ResearchExportEngine;

// Splits on newlines. A final newline adds no empty last line, but blank lines inside the text are
// kept.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        out.push_back(text.substr(from, end - from));
        from = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

// The text without its export-time line, which moves on when two exports straddle a second.
std::string withoutExportTime(const std::string& text) {
    std::string kept;
    for (const std::string& line : lines(text))
        if (line.rfind("# exported_at,", 0) != 0) kept += line + "\n";
    return kept;
}

std::vector<std::string> rowsOf(const std::string& text) {
    std::vector<std::string> rows;
    bool header = false;
    for (const std::string& line : lines(text)) {
        // Tested before the flag is updated, so the column header itself is not returned; a text
        // without that header gives no rows.
        if (header) rows.push_back(line);
        header = header || line.rfind("channel_id,", 0) == 0;
    }
    return rows;
}

// A 10-record file of two channels at 8 Hz (and 4 Hz); with `gapAfter`, EDF+D whose records after
// that one start 2 s later.
struct SignalFile {
    files::ScopedTempDirectory dir{"signal-csv"};
    fs::path file;
    EDFHeader header;
    Recording recording;

    explicit SignalFile(std::optional<int> gapAfter = std::nullopt) {
        testing::EdfTestFile f;
        f.records = 10;
        testing::EdfTestSignal a;
        a.label = "Fp1";
        a.samplesPerRecord = 8;
        // Digital values rise by 3 per sample from -100, so no two samples of a channel are equal
        // and a lost, repeated or shifted one can be noticed.
        a.digital = [](std::int64_t i) { return i * 3 - 100; };
        testing::EdfTestSignal b = a;
        b.label = "O2, left";
        b.unit = "mV";
        b.samplesPerRecord = 4;
        f.channels = {a, b};
        if (gapAfter) {
            f.reserved = "EDF+D";
            std::vector<std::string> onsets;
            // With gapAfter 2, records 0 to 2 start at 0, 1 and 2 s, and records 3 to 9 at 5 to 11
            // s.
            for (int k = 0; k < 10; ++k) onsets.push_back("+" + std::to_string(k <= *gapAfter ? k : k + 2));
            f.channels.push_back(testing::annotationSignal(30, false, onsets));
        }
        file = dir.path() / "s.edf";
        f.write(file);
        header = EDFParser::parseHeader(file);
        recording = testing::minimalRecording();
        recording.channels = header.channels;
        recording.selectedChannelIndexes = {1, 0, 1};  // a repeat is written once
    }

    // Overwrites the same out.csv on a repeated call, so it returns the text and not the path. The
    // default of 2^20 samples is far above the file's 80 at 8 Hz, which leaves no need to split
    // the range.
    std::string csv(double start, double duration, double samplesPerRead = 1 << 20) const {
        const fs::path out = dir.path() / "out.csv";
        engine::writeSelectedChannelsCSV(recording, file, header, start, duration, out, samplesPerRead);
        return files::readWholeFile(out).value_or("");
    }
};

TEST(ReadPieces, PiecesTileTheRangeExactly) {
    struct Case {
        double start, end, rate, samples;
        std::size_t count;
    };
    // Samples over rate gives the piece length: 16 at 8 Hz is 2 s, so 10 s needs 5 pieces; 100 at
    // 256 Hz is 0.390625 s, so 7.2 s needs 18.4, rounded up to 19. An empty range gives none.
    const std::vector<Case> cases{{0, 10, 8, 16, 5},  {0.1, 7.3, 256, 100, 19},
                                  {-2.5, 3, 3, 4, 5}, {1e5 + 0.3, 1e5 + 9, 10, 7, 13},
                                  {0, 1, 8, 1e9, 1},  {2, 2, 8, 4, 0}};
    for (const Case& c : cases) {
        const auto pieces = engine::readPieces(c.start, c.end, c.rate, c.samples);
        ASSERT_EQ(pieces.size(), c.count) << c.start << " " << c.end;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            // Compared exactly, not within a tolerance: if a piece's end differed from the next
            // start by a rounding error, a sample at the seam could be read twice or missed.
            const double end = pieces[k].first + pieces[k].second;  // as the reader adds them
            EXPECT_EQ(end, k + 1 < pieces.size() ? pieces[k + 1].first : c.end) << k;
        }
    }
}

TEST(SelectedChannelsCsv, PiecewiseReadsWriteWhatOneReadWrites) {
    const SignalFile f;
    // The ranges are the whole file, one starting between samples, one starting before the file
    // and one running past its 10 s end.
    for (const auto& [start, duration] :
         std::vector<std::pair<double, double>>{{0, 10}, {0.3, 4.1}, {-1, 3}, {8, 5}}) {
        const std::string whole = withoutExportTime(f.csv(start, duration));
        EXPECT_EQ(withoutExportTime(f.csv(start, duration, 3)), whole) << start;
        EXPECT_EQ(withoutExportTime(f.csv(start, duration, 1)), whole) << start;
    }
    // The single read's rows, channel by channel in selection order, each channel once.
    const SignalDataReader reader(f.file, f.header);
    const auto traces = reader.read({1, 0}, 0.3, 4.1);
    const fs::path expected = f.dir.path() / "expected.csv";
    // The reader returns channel 0 first although asked for {1, 0}, so the traces are swapped to
    // match the selection order.
    engine::writeLongSignalCSV({traces[1], traces[0]}, expected, {});
    EXPECT_EQ(rowsOf(f.csv(0.3, 4.1, 3)), rowsOf(files::readWholeFile(expected).value_or("")));
    const auto rows = rowsOf(f.csv(0.3, 4.1));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().rfind("channel-1,\"O2, left\",0,", 0), 0u) << rows.front();
}

TEST(SelectedChannelsCsv, CommentLines) {
    const SignalFile f;
    const auto all = lines(f.csv(-0.5, 2));
    // Skips the first five comment lines and takes the four before the column header. The start is
    // written as asked, although it lies before the recording.
    const std::vector<std::string> comments(all.begin() + 5, all.begin() + 9);
    EXPECT_EQ(comments, (std::vector<std::string>{
                            "# processing_state,Original selected channels",
                            std::string(engine::amplitudeUnitPolicyLine),
                            "# start_seconds,-0.500000",
                            "# duration_seconds,2.000000",
                        }));
    EXPECT_EQ(all[9], "channel_id,channel,sample_index,recording_sample_index,time_seconds,value,unit");
}

TEST(SelectedChannelsCsv, DiscontinuousRangesSkipTheGap) {
    const SignalFile f(2);  // records 0-2 at 0-3 s, records 3-9 at 5-12 s
    ASSERT_TRUE(f.header.discontinuousSegments);
    // Across the gap: 1 s to 3 s and 5 s to 6 s of Fp1 (8 Hz), no row inside the gap.
    Recording oneChannel = f.recording;
    oneChannel.selectedChannelIndexes = {0};
    const fs::path out = f.dir.path() / "gap.csv";
    engine::writeSelectedChannelsCSV(oneChannel, f.file, f.header, 1, 5, out, 5);
    const auto rows = rowsOf(files::readWholeFile(out).value_or(""));
    // 16 rows come from 1 s to 3 s and 8 from 5 s to 6 s. The sample index runs on from 15 to 16
    // over the gap, while the recording index jumps from 23 to 40, which is 5 s at 8 Hz.
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows[0].rfind("channel-0,Fp1,0,8,1,", 0), 0u) << rows[0];
    EXPECT_EQ(rows[15].rfind("channel-0,Fp1,15,23,2.875,", 0), 0u) << rows[15];
    EXPECT_EQ(rows[16].rfind("channel-0,Fp1,16,40,5,", 0), 0u) << rows[16];  // numbered on the timeline
    EXPECT_EQ(rows[23].rfind("channel-0,Fp1,23,47,5.875,", 0), 0u) << rows[23];
    // Inside one recorded stretch a negative start is clamped by the reader; the line keeps it.
    engine::writeSelectedChannelsCSV(oneChannel, f.file, f.header, -1, 2, out, 3);
    const std::string text = files::readWholeFile(out).value_or("");
    EXPECT_NE(text.find("# start_seconds,-1.000000\n"), std::string::npos);
    // The range asked for is -1 s to 1 s, and its one second of data holds 8 samples.
    EXPECT_EQ(rowsOf(text).size(), 8u);
}

TEST(SelectedChannelsCsv, ReadFailuresLeaveNoFile) {
    const SignalFile f;
    const fs::path out = f.dir.path() / "out.csv";
    Recording r = f.recording;
    EXPECT_ANY_THROW(engine::writeSelectedChannelsCSV(r, f.dir.path() / "gone.edf", f.header, 0, 2, out, 4));
    CancellationSource cancel;
    cancel.cancel();
    EXPECT_THROW(engine::writeSelectedChannelsCSV(r, f.file, f.header, 0, 2, out, 4, cancel.token()),
                 CancelledError);
    EXPECT_FALSE(fs::exists(out));
    // Counting entries also catches a partial file left under another name, which the check on
    // out.csv would miss.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(f.dir.path())) ++entries;
    EXPECT_EQ(entries, 1u);  // only the source
}

TEST(ExportLocale, BytesAreTheSameUnderADecimalCommaLocale) {
    const SignalFile f;
    Recording r = f.recording;
    r.annotations = {
        {testing::fixedId(9), 1.25, 0.5, "spike, 1.5 uV", AnnotationSource::edfPlus, std::nullopt}};
    ExportWindowContext context;
    context.startTime = 0.25;
    context.duration = 2.5;
    context.gain = 1.5;
    const SignalDataReader reader(f.file, f.header);
    context.traces = reader.read({0, 1}, 0.25, 2.5);
    const Timestamp at = *Timestamp::fromCivil(2026, 1, 1, 0, 0, 0);
    // Joins five exports into one text, so the same work can run once before the locale changes
    // and once under it.
    auto produce = [&] {
        const fs::path out = f.dir.path() / "window.csv";
        std::vector<std::string> comments = engine::displayedWindowCSVComments(r, context);
        engine::writeLongSignalCSV(context.traces, out, comments);
        std::string all = files::readWholeFile(out).value_or("") + f.csv(0.1, 3.3, 5) +
                          engine::annotationCSVText(r, at) + engine::annotationEventsTSVText(r) +
                          engine::metadataJSONText(r, at);
        return withoutExportTime(all);
    };
    const std::string inC = produce();
    // Created after inC is produced, so the reference text comes from the locale in force before.
    // Without a decimal comma the comparison would prove nothing, so the test is then skipped
    // instead of passing.
    const testing::ScopedDecimalCommaLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no locale with a decimal comma is installed or can be made privately";
    EXPECT_EQ(produce(), inC);
}

}  // namespace
}  // namespace nevo
