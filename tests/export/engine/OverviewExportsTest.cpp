/*
 * Checks the recording overview exports: the CSV header and grid lines, the parameter text, the
 * bundle folder and the settings handed to the figure renderer. The tests build on one small
 * analysis from overview(), changing a field or two where a case needs it, and pair it with a
 * recording whose id is chosen per test. Line-building functions are compared as text, while the
 * exporting functions write into the engine's temporary directory and the results are read back
 * from there. That directory is shared, so a test finds its own files by the id at the start of
 * their names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "base/Files.h"
#include "base/json/Json.h"
#include "export/engine/DecimalCommaLocale.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/OverviewExports.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/HandoffSignalContract.h"
#include "figures/FigureFiles.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

namespace engine = ResearchExportEngine;

// An unreadable file becomes the text "<missing>", so a comparison fails with a visible value
// instead of throwing.
std::string read(const std::filesystem::path& path) {
    return files::readWholeFile(path).value_or("<missing>");
}

// Lists file names in the temporary directory that begin with the label; rfind with position 0 can
// only match at the start. The listing does not descend into folders.
std::set<std::string> namesStartingWith(const std::string& label) {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(engine::temporaryDirectory()))
        if (e.path().filename().string().rfind(label, 0) == 0) out.insert(e.path().filename().string());
    return out;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        // On a last line without a line feed, end is npos and substr cuts the huge count at the
        // end of the text. A closing line feed adds no empty last line, because the loop stops at
        // text.size().
        lines.push_back(text.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

// Exported file names begin with this id, so a test that looks for its files needs an id that no
// other test's id starts with.
Recording recordingWithId(std::string id) {
    Recording r = testing::minimalRecording();
    r.anonymizedRecordingId = std::move(id);
    return r;
}

// A group row and one of its channels over three columns, the middle one without data.
RecordingOverviewAnalysis overview() {
    RecordingOverviewAnalysis a;
    a.anonymizedRecordingId = "QVR-AB000000";
    auto& p = a.parameters;
    p.analyzedChannelLabels = {"Fp1", "F3"};
    p.selectedChannelLabels = {"Fp1", "F3", "Status"};
    p.startTime = 0;
    p.duration = 6;
    p.sampleRate = 0;  // the window's seconds then read 0
    p.windowSamples = 512;
    p.hopSamples = 256;
    p.fftLength = 512;
    p.frequencyResolution = 0.5;
    p.requestedLowFrequencyHz = 0.5;
    p.requestedHighFrequencyHz = 30;
    p.columnSeconds = 2;
    p.grouping = "hemisphere";
    p.summaryRowsDefinition = "Left, right";
    a.frequencies = {0.5, 12};
    // Each column is start, end and number of windows. The zero in the middle one is what makes it
    // "no data".
    a.columns = {{0, 2, 3}, {2, 4, 0}, {4, 6, 1}};
    RecordingOverviewRow group;
    group.id = "left";
    group.label = "Left, front";
    group.kind = RecordingOverviewRowKind::group;
    RecordingOverviewRow channel;
    channel.id = "ch-0";
    channel.label = "Fp1";
    channel.kind = RecordingOverviewRowKind::channel;
    channel.channelIndex = 0;
    channel.groupID = "left";
    a.rows = {group, channel};
    // Ordered by row, then column, then frequency: 2 x 3 x 2 = 12 values. The 9s belong to the
    // empty column and must not appear in the output. 0, 1e-20 and -3 exercise the -180 dB floor,
    // since a plain logarithm would give minus infinity, -200 and no number.
    a.power.values = {1, 0, 9, 9, 1e-20f, 100, /* channel */ 10, 1, 9, 9, 0.001f, -3};
    return a;
}

TEST(OverviewExports, HeaderLines) {
    const auto lines = engine::recordingOverviewCSVHeaderLines(recordingWithId("OV"), overview(),
                                                               Timestamp::fromUnixSeconds(0));
    ASSERT_EQ(lines.size(), 4u + 3u + 30u + 1u + 1u);
    const std::map<std::string, std::string> expected = {
        {"# sample_rate_hz", "0"},
        {"# left_out_channels", "None"},
        {"# window", "\"Hann, 512 samples (0 s); each window's own mean removed\""},
        {"# requested_band_hz", "0.5 to 30"},
        {"# columns", "3 (2 with data)"},
        {"# gaps", "None"},
        {"# rows", "\"Left, right\""},
        {"# values",
         "power in dB re 1 uV\xC2\xB2/Hz (10*log10 of the mean window PSD); empty where a column has no "
         "data"},
        {"# power_floor_db", "-180.0"},
        {"# shared_colour_limits_db", ","},
        {"# frequencies_hz", "0.5;12"},
        {"# algorithm_version", "recording-overview-1"},
        {"# summary_row", "\"Left, front\","},
    };
    // Split at the first comma only, so quoted commas stay in the value. For a repeated key
    // emplace keeps the first line. A key that is absent reads as an empty string below, which
    // matches none of the expected values.
    std::map<std::string, std::string> found;
    for (const auto& line : lines) {
        const auto comma = line.find(',');
        if (comma != std::string::npos) found.emplace(line.substr(0, comma), line.substr(comma + 1));
    }
    for (const auto& [key, value] : expected) EXPECT_EQ(found[key], value) << key;
    EXPECT_EQ(lines[7], "# analysis_range_start_seconds,0.000000");
    EXPECT_EQ(lines.back(),
              "row,row_kind,group,channel_index,column,start_seconds,end_seconds,windows,status,db_0.5_hz,db_"
              "12_hz");

    auto gapped = overview();
    // Gaps are given as start and duration but written as start and end: 1.5 with 0.25 becomes
    // 1.500000-1.750000. Only the lower colour limit is set, so the upper one stays empty after
    // its comma.
    gapped.gaps = {{1.5, 0.25}, {3, 1}};
    gapped.parameters.leftOutChannels = {"Status", "ECG"};
    gapped.sharedLowerDB = -20;
    const auto more =
        engine::recordingOverviewCSVHeaderLines(recordingWithId("OV"), gapped, Timestamp::fromUnixSeconds(0));
    for (const auto& line : more) {
        if (line.rfind("# gaps,", 0) == 0) {
            EXPECT_EQ(line, "# gaps,1.500000-1.750000 s; 3.000000-4.000000 s");
        } else if (line.rfind("# left_out_channels,", 0) == 0) {
            EXPECT_EQ(line, "# left_out_channels,Status | ECG");
        } else if (line.rfind("# shared_colour_limits_db,", 0) == 0) {
            EXPECT_EQ(line, "# shared_colour_limits_db,-20.000000,");
        }
    }
}

TEST(OverviewExports, GridLinesAndFile) {
    const auto a = overview();
    // Group rows leave channel_index empty, which gives the two commas after "left". Decibels are
    // 10*log10 of the power: 1 gives 0, 100 gives 20, and 0 falls to the floor of -180.
    EXPECT_EQ(splitLines(engine::recordingOverviewCSVRowLines(a, 0)),
              (std::vector<std::string>{
                  "\"Left, front\",group,left,,0,0.000000,2.000000,3,data,0.000000,-180.000000",
                  "\"Left, front\",group,left,,1,2.000000,4.000000,0,no data,,",
                  "\"Left, front\",group,left,,2,4.000000,6.000000,1,data,-180.000000,20.000000",
              }));
    // The third column of the channel row: 0.001 gives -30 dB and the negative power gives the
    // floor. Its group cell names the group's id, not its label.
    EXPECT_EQ(splitLines(engine::recordingOverviewCSVRowLines(a, 1))[2],
              "Fp1,channel,left,0,2,4.000000,6.000000,1,data,-30.000000,-180.000000");

    const Recording recording = recordingWithId("OV-FILE");
    auto warned = a;
    warned.warnings = {"Gap, long"};
    const auto csv = engine::exportRecordingOverviewCSV(recording, warned);
    EXPECT_EQ(csv.title, "Recording Overview CSV");
    // Exactly one file may carry this id here, so this check has to come before the second export
    // further down.
    EXPECT_EQ(namesStartingWith("OV-FILE"), std::set<std::string>{csv.url.filename().string()});
    const std::string text = read(csv.url);
    EXPECT_EQ(text.back(), '\n');
    const auto lines = splitLines(text);
    // 39 header lines, 2 rows x 3 columns and one warning.
    ASSERT_EQ(lines.size(), 39u + 6u + 1u);
    EXPECT_EQ(lines.back(), "# warning,\"Gap, long\"");

    testing::ScopedDecimalCommaLocale comma;
    if (comma.active()) {
        const std::string again = read(engine::exportRecordingOverviewCSV(recording, warned).url);
        // Drops the text up to the end of the exported_at line, because the two exports are
        // stamped at different moments. What follows must be the same bytes under a decimal-comma
        // locale.
        const auto body = [](const std::string& t) {
            return t.substr(t.find('\n', t.find("# exported_at")));
        };
        EXPECT_EQ(body(again), body(text));
    }
}

TEST(OverviewExports, RefusalsAndCancellation) {
    auto broken = overview();
    // Leaves 11 values where the rows, columns and frequencies call for 12.
    broken.power.values.pop_back();
    EXPECT_THROW(engine::exportRecordingOverviewCSV(recordingWithId("OV-BAD"), broken), HandoffContractError);
    // EXPECT_THROW looks only at the type, so the call is repeated to read the message, this time
    // caught as UserFacingError.
    try {
        engine::exportRecordingOverviewCSV(recordingWithId("OV-BAD"), broken);
    } catch (const UserFacingError& e) {
        EXPECT_STREQ(e.what(),
                     "Recording Overview grid dimensions disagree with its rows, columns and frequencies.");
    }
    EXPECT_TRUE(namesStartingWith("OV-BAD").empty());

    CancellationSource source;
    // Cancelled before the call, so the export has to notice the token and leave no file behind.
    source.cancel();
    EXPECT_THROW(engine::exportRecordingOverviewCSV(recordingWithId("OV-CANCEL"), overview(), source.token()),
                 CancelledError);
    EXPECT_TRUE(namesStartingWith("OV-CANCEL").empty());
}

TEST(OverviewExports, ParametersTextAndFolder) {
    auto a = overview();
    auto lines = engine::recordingOverviewParameterLines(recordingWithId("OV"), a);
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[3], "range: 0.000000 to 6.000000 s");
    EXPECT_EQ(lines[6], "left_out_channels: None");
    EXPECT_EQ(lines[8], "data_source: Raw | Original Recording Data");
    EXPECT_EQ(lines[9], "window: Hann, 512 samples, hop 256 samples, each window's own mean removed");
    // The range comes from the analysed frequencies, 0.5 and 12, and not from the requested band,
    // which ends at 30.
    EXPECT_EQ(lines[10], "frequencies_hz: 0.5 to 12, step 0.5");
    EXPECT_EQ(lines[11], "columns: 3 of 2 s (2 with data)");
    EXPECT_EQ(lines[14], "summary_rows: Left, front ()");

    a.rows.erase(a.rows.begin());
    // One row is left, so the grid must shrink to 1 x 3 x 2 = 6 values. The channel row now reads
    // the numbers that belonged to the group.
    a.power.values.resize(6);
    a.parameters.dataSource.kind = AnalysisDataSourceKind::processed;
    a.parameters.dataSource.label = "Cleaned run";
    lines = engine::recordingOverviewParameterLines(recordingWithId("OV"), a);
    EXPECT_EQ(lines[14], "summary_rows: ");
    EXPECT_EQ(lines[8], "data_source: Saved Preprocessing Run | Cleaned run");

    AnalysisProvenance provenance;
    const auto bundle =
        engine::exportRecordingOverviewBundle(recordingWithId("OV-DIR"), a, provenance, true, false);
    EXPECT_EQ(bundle.title, "Recording Overview All Results");
    EXPECT_NE(bundle.url.filename().string().find("-recording-overview-bundle-"), std::string::npos);
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(bundle.url))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names,
              (std::set<std::string>{"recording-overview.csv", "recording-overview.png",
                                     "recording-overview.pdf", "analysis.json", "parameters.json",
                                     "provenance.json", "parameters.txt", "disclaimer.txt", "warnings.txt"}));
    EXPECT_EQ(read(bundle.url / "warnings.txt"), "No warnings.");
    EXPECT_EQ(
        read(bundle.url / "parameters.txt"),
        engine::joinedLines(engine::recordingOverviewParameterLines(recordingWithId("OV-DIR"), a), false));
    // A full round trip: the decoded file must equal the analysis, including powers as small as
    // 1e-20.
    EXPECT_EQ(json::decode<RecordingOverviewAnalysis>(json::parse(read(bundle.url / "analysis.json"))), a);
    EXPECT_TRUE(figures::decodePng(read(bundle.url / "recording-overview.png")));
    EXPECT_EQ(read(bundle.url / "recording-overview.pdf").rfind("%PDF", 0), 0u);

    const auto pdf = engine::exportRecordingOverviewFigure(recordingWithId("OV-DIR"), a,
                                                           figures::FigureFormat::pdf, false, true);
    EXPECT_EQ(pdf.title, "Recording Overview PDF");
    EXPECT_EQ(pdf.url.extension(), ".pdf");
}

TEST(OverviewExports, FigureRendererFollowsTheSwitches) {
    Recording recording = recordingWithId("OV-FIG");
    const auto note = [](double onset, std::string text) {
        EDFAnnotation a;
        a.id = Uuid::random();
        a.onsetSeconds = onset;
        a.text = std::move(text);
        return a;
    };
    recording.annotations = {note(1, "inside"), note(60, "after the range")};
    auto a = overview();
    a.parameters.startTime = 0.5;
    const auto shown = engine::recordingOverviewFigureRenderer(recording, a, true, true);
    EXPECT_EQ(shown.title, "OV-FIG | Recording Overview");
    EXPECT_TRUE(shown.perRowScale);
    ASSERT_EQ(shown.marks.size(), 1u);  // only the analysed range, 0.5 to 6.5 s
    EXPECT_EQ(shown.marks[0].text, "inside");
    const auto hidden = engine::recordingOverviewFigureRenderer(recording, a, false, false);
    EXPECT_TRUE(hidden.marks.empty());
    EXPECT_FALSE(hidden.perRowScale);
}

}  // namespace
}  // namespace nevo
