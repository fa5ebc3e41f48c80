/*
 * Checks the text parts of the CSV exports line by line and the writer of long signal files byte
 * by byte. The header builders return lists of lines that are compared as they are. The writer
 * tests write to a file in a temporary folder of their own and read it back, once from complete
 * traces and once from pieces handed over in turn. Failure cases then count the folder's entries,
 * so a leftover temporary file shows up as well as a damaged target.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "base/Files.h"
#include "export/engine/ExportCsvHeaders.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/LongSignalCsv.h"

namespace nevo {
namespace {

namespace fs = std::filesystem;
namespace engine = ResearchExportEngine;

// Ends with its line feed, so a file without comment lines or rows must equal this text exactly.
const std::string kHeader =
    "channel_id,channel,sample_index,recording_sample_index,time_seconds,value,unit\n";

// Leaves the first sample index, the pieces and the derived channel identifier unset. Unless a
// test sets them, the writer has to work out the index from start time and rate.
SignalTrace trace(int index, std::string label, double rate, double start, std::vector<double> samples) {
    SignalTrace t;
    t.channelIndex = index;
    t.label = std::move(label);
    t.sampleRate = rate;
    t.startTime = start;
    t.samples = std::move(samples);
    t.unit = "\xC2\xB5V";  // µV
    return t;
}

// Splits at line feeds and adds no empty entry for a final one. It knows nothing of quoting, so it
// suits only rows whose cells hold no line feed.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        // If no line feed is left, end is npos and the count is huge, but substr cuts it to the
        // rest of the text.
        out.push_back(text.substr(from, end - from));
        from = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

// Files left in a folder, temporary siblings of the atomic writer included.
std::size_t entriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(CsvPreamble, FiveLinesWithQuotedValues) {
    Recording r;
    r.id = *Uuid::parse("0A1B2C3D-0000-4000-8000-00000000ABCD");
    // Spaces at both ends, a comma and quotes in one value show trimming and quoting together: the
    // recording line trims it, the identifier line keeps it as stored.
    r.anonymizedRecordingId = " sub, \"7\" ";
    const auto preamble = engine::csvPreamble(r, "Signal CSV", *Timestamp::fromCivil(2026, 1, 2, 3, 4, 5));
    EXPECT_EQ(preamble,
              (std::vector<std::string>{
                  "# EEG Nevoscan Signal CSV",
                  "# exported_at,2026-01-02T03:04:05Z",
                  "# recording,\"sub, \"\"7\"\"\"",  // the analysis label: the id trimmed
                  "# anonymised_id,\" sub, \"\"7\"\" \"",
                  "# disclaimer,\"EEG Nevoscan is for research, education, and signal inspection only. "
                  "It is not a clinical diagnostic tool.\"",
              }));
    // With an empty identifier the label falls back to the recording's own id, which is why that
    // id is fixed above.
    r.anonymizedRecordingId = "";
    EXPECT_EQ(engine::csvPreamble(r, "Annotation CSV")[2],
              "# recording,Recording 0A1B2C3D-0000-4000-8000-00000000ABCD");
}

TEST(DataSourceCsvHeader, RawDefaultAndProcessedRuns) {
    // No snapshot at all is written as a raw recording, so the three lines are present in either
    // case.
    EXPECT_EQ(engine::dataSourceCSVHeader(std::nullopt),
              (std::vector<std::string>{"# data_source,Raw", "# data_source_label,Raw recording",
                                        "# data_source_chips,Raw"}));

    AnalysisDataSourceSnapshot s;
    s.kind = AnalysisDataSourceKind::processed;
    s.label = "Run \"A\", cleaned";
    // Three kinds of list, three forms: chips are joined with a semicolon, steps with a bar, and
    // warnings get one line each.
    s.chips = {"ICA", "1-40 Hz"};
    // Parsed from lower case but expected in upper case, so the output does not depend on how the
    // id was typed.
    s.preprocessingRunId = *Uuid::parse("0a1b2c3d-0000-4000-8000-00000000abcd");
    s.preprocessingSteps = {"High-pass 1 Hz", "ICA, 2 removed"};
    s.preprocessingWarnings = {"w1", "w2\r", "w3"};
    EXPECT_EQ(engine::dataSourceCSVHeader(s),
              (std::vector<std::string>{
                  "# data_source,Processed",
                  "# data_source_label,\"Run \"\"A\"\", cleaned\"",
                  "# data_source_chips,ICA; 1-40 Hz",
                  "# preprocessing_run_id,0A1B2C3D-0000-4000-8000-00000000ABCD",
                  "# preprocessing_steps,\"High-pass 1 Hz | ICA, 2 removed\"",
                  "# preprocessing_warning,w1",
                  "# preprocessing_warning,w2\r",  // a carriage return alone is not quoted
                  "# preprocessing_warning,w3",
              }));
    s.preprocessingRunName = "Run A";
    s.preprocessingSteps.clear();
    const auto withName = engine::dataSourceCSVHeader(s);
    // The name goes directly after the run id, moving the lines behind it down by one.
    EXPECT_EQ(withName[4], "# preprocessing_run_name,Run A");
    EXPECT_EQ(withName.size(), 8u);  // the name line in, the steps line out
}

TEST(PsdUnitCsvHeader, LegacyDefaultAndDimensions) {
    EXPECT_EQ(
        engine::psdUnitCSVHeader(std::nullopt),
        (std::vector<std::string>{
            "# original_edf_physical_dimension,Unavailable",
            "# normalized_psd_unit_label,sample units\xC2\xB2/Hz",
            "# psd_unit_source,fallback_sample_units",
            "# psd_unit_explanation,Quantitative voltage analysis normalizes compatible EDF units to uV and "
            "preserves original calibration. Unknown or non-voltage units are unavailable; legacy "
            "sample-unit "
            "results require review.",
        }));
    // Filled by position: the original dimensions, the density label, its source and the
    // explanation. The two dimensions share one cell, which needs no quotes because the separator
    // is a semicolon.
    PSDUnitMetadata m{{"mV", "uV"}, "uV\xC2\xB2/Hz", PSDUnitSource::edfPhysicalDimension, "a, b"};
    const auto lines = engine::psdUnitCSVHeader(m);
    EXPECT_EQ(lines[0], "# original_edf_physical_dimension,mV; uV");
    EXPECT_EQ(lines[2], "# psd_unit_source,edf_physical_dimension");
    EXPECT_EQ(lines[3], "# psd_unit_explanation,\"a, b\"");
}

TEST(UnitProvenanceColumns, LegacyUnknownAndDerivedUnits) {
    // Missing metadata still fills all 14 columns, so rows with and without it keep the same
    // width.
    EXPECT_EQ(engine::unitProvenanceColumns(std::nullopt), std::vector<std::string>(14, "legacy/unknown"));
    EXPECT_EQ(engine::unitProvenanceColumnNames.front(), "channel_id");
    EXPECT_EQ(engine::unitProvenanceColumnNames.back(), "psd_density_unit");

    AnalysisChannelMetadata m;
    m.channelID = "channel-3";
    m.originalUnit = "mV";
    m.normalizedAmplitudeUnit = "uV";
    m.unitScaleToMicrovolts = 1000;
    m.actualStartTime = 0.1;
    m.actualEndTime = 2.5;
    m.sampleCount = 600;
    m.algorithmVersion = "welch-1";
    // The seventh cell is a field left unset above. It reads unknown, whereas legacy/unknown is
    // kept for metadata that is missing altogether.
    EXPECT_EQ(engine::unitProvenanceColumns(m),
              (std::vector<std::string>{"channel-3", "mV", "uV", "1000", "0.10000000000000001", "2.5",
                                        "unknown", "600", "welch-1", "uV", "uV\xC2\xB2", "uV\xC2\xB2",
                                        "uV\xC2\xB2", "uV\xC2\xB2/Hz"}));
    m.normalizedAmplitudeUnit.reset();
    const auto cells = engine::unitProvenanceColumns(m);
    // Index 2 is the amplitude unit itself and 9 to 13 are units derived from it, so clearing that
    // one field must blank all six.
    for (std::size_t i : {2u, 9u, 10u, 11u, 12u, 13u}) EXPECT_EQ(cells[i], "unknown") << i;
}

// Gives the writer tests a folder and a target path. GoogleTest builds a new object for each test,
// so no file carries over. Members are initialized in the order declared, so dir has to stay above
// target, which uses its path.
class LongSignalCsvTest : public ::testing::Test {
protected:
    files::ScopedTempDirectory dir{"long-csv"};
    fs::path target = dir.path() / "signal.csv";
    std::string written() const { return files::readWholeFile(target).value_or("<missing>"); }
};

TEST_F(LongSignalCsvTest, RowsChannelByChannelWithQuotedCells) {
    SignalTrace a = trace(3, "Fp1, left", 4, 1.5, {0.1, -2});
    // The given index is continued from sample to sample, 6 then 7, while the time grows by 1/4
    // second from 1.5 to 1.75.
    a.firstSampleIndex = 6;
    SignalTrace b = trace(0, "Cz", 4, 0.25, {1e-300});  // no first index: round(4 x 0.25) = 1
    // A derived identifier replaces the one built from the channel index, so the row does not say
    // channel-0.
    b.derivedChannelID = "bipolar:Fp1-Cz";
    engine::writeLongSignalCSV({a, b}, target, {"# EEG Nevoscan Signal CSV", "# k,v"});
    EXPECT_EQ(written(), "# EEG Nevoscan Signal CSV\n# k,v\n" + kHeader +
                             "channel-3,\"Fp1, left\",0,6,1.5,0.10000000000000001,\xC2\xB5V\n"
                             "channel-3,\"Fp1, left\",1,7,1.75,-2,\xC2\xB5V\n"
                             "bipolar:Fp1-Cz,Cz,0,1,0.25,1e-300,\xC2\xB5V\n");
}

TEST_F(LongSignalCsvTest, EmptyTracesGiveOnlyTheHeader) {
    // Two traces without samples and no comment lines: the column line is still written, and only
    // once.
    engine::writeLongSignalCSV({trace(0, "A", 1, 0, {}), trace(1, "B", 1, 0, {})}, target, {});
    EXPECT_EQ(written(), kHeader);
}

TEST_F(LongSignalCsvTest, PiecesRestartTimeAndIndex) {
    std::vector<double> samples(250);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<double>(i);
    SignalTrace t = trace(2, "O1", 10, 0, samples);
    t.firstSampleIndex = 999;  // the trace's own index is not used once it has pieces
    // Each piece gives its offset in the samples, its start time and an optional first index.
    // Sample 99 lies in the first: index 50 + 99 = 149, time 5 + 99/10 = 14.9. Sample 249 is
    // number 149 of the second: 300 + 149 = 449 and 30 + 14.9 seconds.
    t.pieces = std::vector<SignalTracePiece>{{0, 5.0, 50}, {100, 30.0, std::nullopt}};
    engine::writeLongSignalCSV({t}, target, {});
    const auto rows = lines(written());
    ASSERT_EQ(rows.size(), 251u);
    EXPECT_EQ(rows[1], "channel-2,O1,0,50,5,0,\xC2\xB5V");
    EXPECT_EQ(rows[100], "channel-2,O1,99,149,14.9,99,\xC2\xB5V");
    EXPECT_EQ(rows[101], "channel-2,O1,100,300,30,100,\xC2\xB5V");  // round(10 x 30)
    EXPECT_EQ(rows[250], "channel-2,O1,249,449,44.899999999999999,249,\xC2\xB5V");

    // One piece reads as no pieces: the trace's own start and index.
    t.pieces = std::vector<SignalTracePiece>{{0, 5.0, 50}};
    engine::writeLongSignalCSV({t}, target, {});
    EXPECT_EQ(lines(written())[1], "channel-2,O1,0,999,0,0,\xC2\xB5V");
}

TEST_F(LongSignalCsvTest, StreamedPiecesWriteWhatTheJoinedTraceWrites) {
    // Two channels, each read as two continuous pieces (a gap between them on the second).
    SignalTrace a1 = trace(0, "Fp1", 4, 0, {1, 2, 3});
    a1.firstSampleIndex = 0;
    SignalTrace a2 = trace(0, "Fp1", 4, 0.75, {4, 5});
    // Three samples at 4 Hz end where this piece begins, at 0.75 s with index 3, so the first
    // channel has no gap. The second one jumps from index 0 to 20.
    a2.firstSampleIndex = 3;
    SignalTrace b1 = trace(5, "O2", 2, 0, {7});
    b1.firstSampleIndex = 0;
    SignalTrace b2 = trace(5, "O2", 2, 10, {8, 9});
    b2.firstSampleIndex = 20;
    const auto joined = SignalTrace::joinedPieces({{a1, b1}, {a2, b2}}, 0, 11);
    ASSERT_EQ(joined.size(), 2u);
    engine::writeLongSignalCSV(joined, target, {"# c"});
    // Kept in memory because the streamed run overwrites the same target.
    const std::string expected = written();

    // Grouped by channel, while joinedPieces above takes the same traces grouped by piece. The
    // streamed writer asks for one channel at a time and receives its pieces in order.
    const std::vector<std::vector<SignalTrace>> pieces{{a1, a2}, {b1, b2}};
    engine::writeLongSignalCSVStreamed(2,
                                       [&](std::size_t c, const engine::LongSignalPieceSink& emit) {
                                           for (const SignalTrace& p : pieces[c]) emit(p);
                                       },
                                       target, {"# c"});
    EXPECT_EQ(written(), expected);
    // Shows that the gap survived: the second sample after it has index 20 + 1 and time 10 + 1/2.
    EXPECT_NE(expected.find("channel-5,O2,2,21,10.5,9,"), std::string::npos);

    // A failure while producing leaves the earlier file as it was.
    EXPECT_THROW(
        engine::writeLongSignalCSVStreamed(1,
                                           [&](std::size_t, const engine::LongSignalPieceSink& emit) {
                                               emit(a1);
                                               // Thrown after one piece has been handed over, so
                                               // the failure comes in the middle of the work and
                                               // not before it.
                                               throw files::FileError("The file could not be read.");
                                           },
                                           target, {}),
        files::FileError);
    EXPECT_EQ(written(), expected);
    // The one entry is the target itself, so no temporary file was left beside it.
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST_F(LongSignalCsvTest, BlocksJoinSeamlessly) {
    // One sample more than a block holds forces a second block with a single row, where a lost,
    // repeated or misnumbered row at the seam would show.
    std::vector<double> samples(engine::longSignalCSVBlockRows + 1);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5 * static_cast<double>(i);
    engine::writeLongSignalCSV({trace(0, "A", 256, 0, samples)}, target, {});
    std::string expected = kHeader;
    for (std::size_t i = 0; i < samples.size(); ++i)
        expected += "channel-0,A," + std::to_string(i) + "," + std::to_string(i) + "," +
                    engine::g17(static_cast<double>(i) / 256) + "," + engine::g17(samples[i]) +
                    ",\xC2\xB5V\n";
    EXPECT_EQ(written(), expected);
}

TEST_F(LongSignalCsvTest, CancellationAndFailuresLeaveNoFile) {
    std::vector<double> samples(3 * engine::longSignalCSVBlockRows);
    CancellationSource source;
    source.cancel();
    // The token is cancelled before the call, so the outcome does not depend on timing.
    EXPECT_THROW(engine::writeLongSignalCSV({trace(0, "A", 256, 0, samples)}, target, {}, source.token()),
                 CancelledError);
    EXPECT_EQ(entriesIn(dir.path()), 0u);

    // An earlier file of the same name stays as it was.
    files::writeAtomically(target, "before");
    SignalTrace bad = trace(0, "A", 256, 0, {1, 2, 3});
    bad.pieces = std::vector<SignalTracePiece>{{0, 0, 0}, {7, 1, 7}};  // an offset beyond the samples
    EXPECT_THROW(engine::writeLongSignalCSV({bad}, target, {}), files::FileError);
    // Rate times start is 1e300 x 1e300, beyond even the range of a double, so no index can be
    // formed and the writer must refuse.
    SignalTrace huge = trace(0, "A", 1e300, 1e300, {1});  // its first index does not fit 64 bits
    EXPECT_THROW(engine::writeLongSignalCSV({huge}, target, {}), files::FileError);
    // Both refusals must leave the earlier content alone, not just avoid a partial new file.
    EXPECT_EQ(written(), "before");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST_F(LongSignalCsvTest, WriteFailureLeavesNoPartialFile) {
    std::vector<double> samples(2 * engine::longSignalCSVBlockRows);
    int calls = 0;  // the header goes through, the first block fails
    // Replaces the write call for as long as this object lives. The function captures calls by
    // reference, so the counter is declared first and outlives it.
    const files::testing::ScopedSystemCalls failing(
        {.write = [&](int fd, const void* data, std::size_t size, std::int64_t offset) -> long {
            if (++calls >= 2) {
                // The caller learns the cause through errno, as with the real call, so it is set
                // before returning -1.
                errno = ENOSPC;
                return -1;
            }
            // Passes the call on to the system. A negative offset means writing at the current
            // position, any other offset means writing at that place.
            return offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
        }});
    EXPECT_THROW(engine::writeLongSignalCSV({trace(0, "A", 256, 0, samples)}, target, {}), files::FileError);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(entriesIn(dir.path()), 0u);
}

}  // namespace
}  // namespace nevo
