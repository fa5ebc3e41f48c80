/*
 * Builds channel-group band-power exports as CSV, JSON, a folder of files and a drawn figure, and
 * compares them with exact expected values. One shared fixture supplies an analysis whose rows
 * differ in what they lack, so the rules for withheld numbers and placeholder texts show up row by
 * row. CSV text is read back into records and looked up by column name, while drawings go to a
 * recording surface whose paths and texts can be counted. Each test makes its own fixture and
 * changes only that copy, so the tests do not depend on their order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "base/Files.h"
#include "base/json/Json.h"
#include "export/engine/ChannelGroupExports.h"
#include "export/engine/DecimalCommaLocale.h"
#include "export/engine/ExportColours.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/ResearchExportEngine.h"
#include "figures/ChannelGroupCharts.h"
#include "figures/FigureFiles.h"
#include "figures/FigureTestSupport.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

namespace engine = ResearchExportEngine;
using Band = PowerSpectrumFrequencyBand;
using Mode = PowerSpectrumDisplayMode;

// The two UTF-8 bytes of the superscript two, kept apart so that expected unit labels can be put
// together from plain text.
const std::string kSquared = "\xC2\xB2";

// A file that gives no content turns into a marker text, so a failed comparison prints the marker
// instead of an empty string.
std::string read(const std::filesystem::path& path) {
    return files::readWholeFile(path).value_or("<missing>");
}

// RFC 4180 records of a CSV text (quoted cells may hold commas, quotes and line feeds).
std::vector<std::vector<std::string>> records(const std::string& text) {
    // Starts with one empty record, so out.back() is valid from the first character on. Empty text
    // therefore gives one record holding one empty cell.
    std::vector<std::vector<std::string>> out(1);
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes, two quotes in a row stand for one: the cell takes a single quote and
            // the extra step of i skips the second. A lone quote closes the quoted part.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                cell += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                cell += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            // A moved-from string has an unspecified value, so the clear is what guarantees that
            // the next cell starts empty.
            out.back().push_back(std::move(cell)), cell.clear();
        } else if (c == '\n') {
            out.back().push_back(std::move(cell)), cell.clear();
            // A line feed opens the next record at once, so text that ended in one would yield an
            // extra record with a single empty cell. The exact record counts below rely on joined
            // lines having no final line feed.
            out.emplace_back();
        } else {
            cell += c;
        }
    }
    // The last cell has no comma or line feed after it, so it has to be stored once the loop is
    // done.
    out.back().push_back(cell);
    return out;
}

// Fills the three validity members by position. The reason stays unset unless given, and the last
// member is the same text for all statuses made here.
AnalysisResultValidity status(std::string s, std::optional<std::string> reason = std::nullopt) {
    return {std::move(s), std::move(reason), "research-integrity-2"};
}

// An analysis that yields five CSV data rows, in this order: a channel value without identifiers,
// one with metadata, a group summary, a window comparison and a statistic. The tests address these
// rows by position, so adding or reordering entries shifts the record numbers they use.
struct Fixture {
    Uuid rest = Uuid::random();
    Uuid task = Uuid::random();
    Uuid left = Uuid::random();
    RegionalBandPowerAnalysis analysis;

    Fixture() {
        auto& p = analysis.parameters;
        // Delta is listed twice on purpose. The CSV header keeps the list as given, while the
        // figure settings and the picture height count distinct bands.
        p.selectedBands = {Band::delta, Band::theta, Band::delta};
        // The two numbers after the label are start and length in seconds: 10 and 10 show up in
        // the figure as 10.0-20.0 s. At 256 Hz, 10 seconds hold 2560 samples.
        p.windows = {{rest, "Rest", 0, 10, "256 Hz", 2560, {}}, {task, "Task", 10, 10, "256 Hz", 2560, {}}};
        p.regionNames = {"Left", "Right"};
        // Without unit metadata the CSV header must fall back to sample units and an unavailable
        // physical dimension.
        p.psdUnitMetadata.reset();
        p.overlapSummary = "50%";
        p.windowTaperSummary = "Hann";
        p.fftLengthSummary = "512";
        analysis.anonymizedRecordingId = "QVR-AB000000";

        RegionalBandPowerChannelValue legacy;  // no ids, no validity, no metadata
        legacy.windowLabel = "Rest";
        legacy.regionName = "Left";
        legacy.band = Band::delta;
        legacy.channelIndex = 3;
        legacy.channelLabel = "C3";
        legacy.absolutePower = 9;
        legacy.relativePower = 0.5;
        // Only the relative number gets a status. The row can then show that the two powers are
        // judged separately: 0.5 is written while the 9 is left out.
        legacy.relativeValidity = status("valid");
        // The comma inside the first warning forces quoting, and two entries show the separator,
        // giving the cell a, b | c.
        legacy.warnings = {"a, b", "c"};
        // Copied only after the fields above are set, so the second value shares window label,
        // group, band and channel with the first and differs just by the lines below.
        RegionalBandPowerChannelValue withMeta = legacy;
        withMeta.windowID = rest;
        withMeta.regionID = left;
        // Disagrees with the metadata's identifier further down, so the test can tell which of the
        // two reaches the channel_id column.
        withMeta.channelID = "C3-old";
        withMeta.validity = status("valid");
        withMeta.relativePower = 0.25;
        withMeta.warnings.clear();
        AnalysisChannelMetadata meta;
        meta.channelID = "channel-3";
        meta.normalizedAmplitudeUnit = "uV";
        meta.algorithmVersion = "psd-2";
        withMeta.signalMetadata = meta;
        analysis.channelValues = {legacy, withMeta};

        RegionalBandPowerSummary empty;
        empty.windowLabel = "Rest";
        empty.regionName = "Left";
        empty.band = Band::delta;
        empty.meanAbsolutePower = 4;
        empty.semAbsolutePower = 1;
        empty.validity = status("valid");
        empty.relativeValidity = status("valid");
        empty.channelCount = 2;
        // Both statuses say valid but no channel counts as valid. That alone must keep the mean of
        // 4 and the error of 1 out of the row.
        empty.validChannelCount = 0;
        analysis.regionSummaries = {empty};

        WindowComparisonResult comparison;
        comparison.comparisonLabel = "Task vs Rest";
        comparison.regionName = "Left";
        comparison.band = Band::theta;
        comparison.metric = WindowComparisonMetric::decibel;
        // The comparison has neither a value nor a validity, so this warning is what the row has
        // to offer as its reason.
        comparison.warning = "Both values must be positive for dB change.";
        // Only the baseline identifier is set, which makes the window_id cell half real and half
        // placeholder.
        comparison.baselineWindowID = rest;
        analysis.windowComparisons = {comparison};

        ExploratoryStatsResult stats;
        stats.regionName = "Left";
        stats.band = Band::theta;
        stats.windowALabel = "Rest";
        stats.windowBLabel = "Task";
        stats.correctionMethod = "None";
        stats.randomSeed = 4539719;
        stats.resamplingCount = 10000;
        // This is 1/32, which a double holds exactly, so it prints as 0.03125 even with 17
        // significant digits.
        stats.permutationP = 0.03125;
        analysis.exploratoryStats = {stats};
        analysis.warnings = {"warn, once"};
    }
};

// Pairs cells with column names by position and stops at the shorter list. A short record such as
// a comment line gives a partial map, and at() on a name it lacks throws, which fails the test.
std::map<std::string, std::string> rowOf(const std::vector<std::string>& cells) {
    std::map<std::string, std::string> out;
    const auto& columns = engine::channelGroupCSVColumns();
    for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) out[columns[i]] = cells[i];
    return out;
}

// Puts one awkward group name everywhere a group name is stored and expects the same cleaned text
// in the CSV rows, the screened parameters and the JSON.
TEST(ChannelGroupExports, GroupNamesAreWrittenCleanedAndBounded) {
    Fixture f;
    // Holds two invisible direction controls, a NUL and five million letters. The NUL is appended
    // as a single char because a C string literal converted to std::string would end there.
    const std::string hostile = std::string("Le\u202Eft") + '\0' + "\u2066" + std::string(5'000'000, 'x');
    // Each of the three control characters becomes one space, and the result is cut to 80
    // characters: Le, a space, ft and two spaces make 7, and 73 letters fill the rest.
    const std::string written = "Le ft  " + std::string(73, 'x');
    f.analysis.parameters.regionNames = {hostile, "Right"};
    // The rows carry their own copies of the group name, so changing the parameters alone would
    // not reach them.
    for (auto& v : f.analysis.channelValues) v.regionName = hostile;
    for (auto& s : f.analysis.regionSummaries) s.regionName = hostile;
    for (auto& c : f.analysis.windowComparisons) c.regionName = hostile;
    for (auto& s : f.analysis.exploratoryStats) s.regionName = hostile;

    const auto lines =
        engine::channelGroupCSVLines(testing::minimalRecording(), f.analysis, Timestamp::fromUnixSeconds(0));
    const auto rows = records(engine::joinedLines(lines, false));
    std::size_t groupCells = 0;
    for (const auto& row : rows) {
        const auto cells = rowOf(row);
        const auto group = cells.find("channel_group");
        // Skips comment records, which have too few cells, and the header row, whose cell is the
        // column name itself. The iterator is compared with end() before it is read.
        if (row.size() != engine::channelGroupCSVColumns().size() || group == cells.end() ||
            group->second == "channel_group")
            continue;
        EXPECT_EQ(group->second, written);
        ++groupCells;
    }
    // Guards against a loop that skips all records and so checks nothing.
    EXPECT_EQ(groupCells, 5u);  // two channel values, a summary, a comparison, a statistic

    // The JSON side gets its cleaning from this screened copy, so it must arrive at the same text
    // as the CSV rows.
    const auto screened = engine::screenedForExport(f.analysis);
    EXPECT_EQ(screened.parameters.regionNames, (std::vector<std::string>{written, "Right"}));
    const std::string json = json::serialize(json::encode(screened));
    // A serializer would write a NUL as this escape rather than as a raw byte, so the escape is
    // what has to be absent.
    EXPECT_EQ(json.find("\\u0000"), std::string::npos);
    EXPECT_EQ(json.find("\u202E"), std::string::npos);
    // With the surrounding quotes, this finds the cleaned name as a complete JSON string, not as
    // part of a longer one.
    EXPECT_NE(json.find("\"" + written + "\""), std::string::npos);
}

TEST(ChannelGroupExports, CsvCommentLinesAndRows) {
    const Fixture f;
    const auto lines =
        engine::channelGroupCSVLines(testing::minimalRecording(), f.analysis, Timestamp::fromUnixSeconds(0));
    // Comment lines are checked by index. Five preamble lines, three for a raw data source and
    // four for the units come first, which puts the algorithm at index 12. A line added to one of
    // those blocks moves all that follow.
    EXPECT_EQ(lines[0], "# EEG Nevoscan Channel Group Band Power Comparison CSV");
    EXPECT_EQ(lines[5], "# data_source,Raw");
    EXPECT_EQ(lines[8], "# original_edf_physical_dimension,Unavailable");
    EXPECT_EQ(lines[12], "# algorithm,Welch PSD channel-group band power");
    EXPECT_EQ(lines[13], "# selected_bands,delta;theta;delta");
    EXPECT_EQ(lines[14], "# channel_group_preset,Ad hoc channel-group mapping");
    // The CSV states and keeps fractions, whereas the figure labels relative power in percent.
    EXPECT_EQ(lines[15], "# relative_unit,fraction");
    EXPECT_EQ(lines[16], "# integrated_power_unit,sample units" + kSquared);
    // rfind with position 0 can match only at the start, so this is a prefix test. The cell must
    // open with a quote because the JSON inside holds quotes, commas and line feeds.
    EXPECT_EQ(lines[18].rfind("# parameters_json,\"{", 0), 0u);

    // Read as RFC 4180: the pretty-printed parameters are one cell, and every data row has 52.
    const auto table = records(engine::joinedLines(lines, false));
    const auto& columns = engine::channelGroupCSVColumns();
    ASSERT_EQ(columns.size(), 52u);
    // Parsing the cell after the CSV quoting is undone shows that the embedded JSON survives the
    // round trip complete.
    EXPECT_EQ(json::parse(table[18][1]), json::encode(f.analysis.parameters));
    // 19 comment records, the column row, five data rows and one warning make 26. It is an ASSERT
    // because the fixed record numbers below would otherwise read past the end.
    ASSERT_EQ(table.size(), 19u + 1u + 5u + 1u);
    EXPECT_EQ(table[19], columns);
    for (std::size_t r = 20; r < 25; ++r) EXPECT_EQ(table[r].size(), 52u) << r;
    EXPECT_EQ(lines.back(), "# warning,\"warn, once\"");

    const auto legacy = rowOf(table[20]);
    EXPECT_EQ(legacy.at("section"), "channel");
    EXPECT_EQ(legacy.at("window_id"), "legacy/unknown");
    EXPECT_EQ(legacy.at("group_id"), "legacy/unknown");
    EXPECT_EQ(legacy.at("band"), "delta");
    // With no stored identifier, the cell is built from the channel index, here 3.
    EXPECT_EQ(legacy.at("channel_id"), "channel-3");
    EXPECT_EQ(legacy.at("absolute_power"), "");  // no validity
    EXPECT_EQ(legacy.at("relative_power"), "0.5");
    EXPECT_EQ(legacy.at("validity"), "legacy/unknown");
    EXPECT_EQ(legacy.at("relative_validity"), "valid");
    EXPECT_EQ(legacy.at("warning"), "a, b | c");
    // Without metadata these columns get a placeholder text rather than an empty cell.
    for (const char* column :
         {"algorithm_version", "original_unit", "psd_density_unit", "integrated_power_unit"})
        EXPECT_EQ(legacy.at(column), "legacy/unknown") << column;

    const auto meta = rowOf(table[21]);
    // A real identifier replaces the placeholder as soon as the value carries one.
    EXPECT_EQ(meta.at("window_id"), f.rest.text());
    EXPECT_EQ(meta.at("channel_id"), "channel-3");  // the metadata's identifier wins
    EXPECT_EQ(meta.at("absolute_power"), "9");
    EXPECT_EQ(meta.at("relative_power"), "0.25");  // a fraction, not percent
    EXPECT_EQ(meta.at("algorithm_version"), "psd-2");
    EXPECT_EQ(meta.at("integrated_power_unit"), "uV" + kSquared);

    const auto summary = rowOf(table[22]);
    EXPECT_EQ(summary.at("section"), "channel_group_summary");
    // The numbers are withheld as empty cells, while the two counts below are still written, zero
    // included, so a reader can see why.
    for (const char* column : {"mean_absolute", "sem_absolute", "mean_relative", "sem_relative"})
        EXPECT_EQ(summary.at(column), "") << column;
    EXPECT_EQ(summary.at("valid_channel_count"), "0");
    EXPECT_EQ(summary.at("total_channel_count"), "2");
    EXPECT_EQ(summary.at("ci_method"), "legacy/unknown");

    const auto comparison = rowOf(table[23]);
    // Both ends of the comparison appear in one cell, and the end without an identifier gets the
    // placeholder on its own.
    EXPECT_EQ(comparison.at("window_id"), f.rest.text() + "->legacy/unknown");
    EXPECT_EQ(comparison.at("metric"), "dB change");
    EXPECT_EQ(comparison.at("value"), "");
    // A missing validity is reported here as unavailable, not with the legacy placeholder used in
    // channel rows.
    EXPECT_EQ(comparison.at("validity"), "unavailable");
    EXPECT_EQ(comparison.at("reason"), "Both values must be positive for dB change.");

    const auto stats = rowOf(table[24]);
    EXPECT_EQ(stats.at("window"), "Rest to Task");
    EXPECT_EQ(stats.at("validity"), "unavailable");  // no method, even without a reason
    EXPECT_EQ(stats.at("reason"), "");
    EXPECT_EQ(stats.at("method"), "legacy/unknown");
    // Missing entries have three spellings in this row, depending on the column: legacy/unknown,
    // unknown and an empty cell. Code that reads the file may tell them apart, so they are fixed
    // one by one.
    EXPECT_EQ(stats.at("observation_unit"), "unknown");
    EXPECT_EQ(stats.at("ci_method"), "unknown");
    EXPECT_EQ(stats.at("inference_design_id"), "");
    EXPECT_EQ(stats.at("seed"), "4539719");
    EXPECT_EQ(stats.at("resampling_count"), "10000");
    EXPECT_EQ(stats.at("permutation_p"), "0.03125");
    EXPECT_EQ(stats.at("algorithm_version"), "legacy/unknown");
    EXPECT_EQ(stats.at("warning"), "None");

    // A summary with channel values and both validities writes its four numbers.
    Fixture valid;
    // Two valid channels lift the block on the summary's numbers, since both of its statuses are
    // valid already.
    valid.analysis.regionSummaries[0].validChannelCount = 2;
    valid.analysis.regionSummaries[0].meanRelativePower = 0.2;
    valid.analysis.regionSummaries[0].intervalMethod = "SEM";
    const auto validRow = rowOf(
        records(engine::joinedLines(engine::channelGroupCSVLines(testing::minimalRecording(), valid.analysis,
                                                                 Timestamp::fromUnixSeconds(0)),
                                    false))[22]);
    EXPECT_EQ(validRow.at("mean_absolute"), "4");
    EXPECT_EQ(validRow.at("sem_absolute"), "1");
    // Numbers are written with 17 significant digits, enough to restore the same double. As 0.2
    // has no exact binary form, the extra digits show, while 4 and 1 stay short.
    EXPECT_EQ(validRow.at("mean_relative"), "0.20000000000000001");
    EXPECT_EQ(validRow.at("ci_method"), "SEM");

    // A decimal-comma locale changes no byte.
    const std::string bytes = engine::joinedLines(lines, false);
    // The reference bytes are made before this object switches the locale. Made afterwards, both
    // sides would be formatted under the comma and could agree while being wrong. The old locale
    // returns when the test ends.
    testing::ScopedDecimalCommaLocale comma;
    // Placed last, so a machine without such a locale still runs the checks above.
    if (!comma.active()) GTEST_SKIP() << "no decimal-comma locale could be made here";
    EXPECT_EQ(engine::joinedLines(engine::channelGroupCSVLines(testing::minimalRecording(), f.analysis,
                                                               Timestamp::fromUnixSeconds(0)),
                                  false),
              bytes);
}

// Puts a text that reads like a person's name with a date into the fields a user can name, then
// searches the written files for it. The checks read the files back from disk, so they cover the
// whole export path and not just the line builder.
TEST(ChannelGroupExports, UserNamesAreScreened) {
    Fixture f;
    const std::string identifying = "Patient Mary Jones 1984-03-12";
    f.analysis.parameters.regionNames[0] = identifying;
    f.analysis.parameters.windows[1].label = identifying;
    f.analysis.parameters.regionPresetName = identifying;
    f.analysis.channelValues[0].regionName = identifying;
    f.analysis.regionSummaries[0].windowLabel = identifying;
    f.analysis.windowComparisons[0].comparisonLabel = identifying;
    // Only the second window label is replaced here, so the row must keep its ordinary half and
    // read Rest to [redacted].
    f.analysis.exploratoryStats[0].windowBLabel = identifying;
    f.analysis.parameters.montageReferenceState = identifying;
    f.analysis.parameters.dataSource = AnalysisDataSourceSnapshot::processed(
        Uuid::random(), identifying, {"Preprocessed"}, {"Detrend"}, {}, {"source=run"});
    AnalysisProvenance provenance;
    // The provenance is a separate argument with its own copies of the texts, so screening the
    // analysis does not cover it.
    provenance.montageReferenceState = identifying;
    provenance.dataSource = f.analysis.parameters.dataSource;
    provenance.preprocessingRunName = identifying;
    Recording recording = testing::minimalRecording();
    recording.anonymizedRecordingId = "CG-SCREEN";
    const std::string csv = read(engine::exportChannelGroupBandPowerCSV(recording, f.analysis).url);
    EXPECT_EQ(csv.find("Mary"), std::string::npos);
    // The line feed in the expected text shows that the marker replaces the complete label, with
    // nothing left behind it.
    EXPECT_NE(csv.find("# data_source_label,[redacted]\n"), std::string::npos);
    EXPECT_NE(csv.find("# channel_group_preset,[redacted]"), std::string::npos);
    EXPECT_NE(csv.find("Rest to [redacted]"), std::string::npos);
    const std::string doc =
        read(engine::exportChannelGroupBandPowerJSON(recording, f.analysis, provenance).url);
    EXPECT_EQ(doc.find("Mary"), std::string::npos);
    EXPECT_NE(doc.find("[redacted]"), std::string::npos);
    const auto bundle =
        engine::exportChannelGroupBandPowerBundle(recording, f.analysis, provenance, Mode::absolute, false);
    // The bundle writes the same data into several files, and one that skipped the screening would
    // go unnoticed if only the CSV were read.
    for (const char* name : {"parameters.json", "window-comparisons.json", "exploratory-statistics.json",
                             "channel-group-band-power-results.csv", "provenance.json"})
        EXPECT_EQ(read(bundle.url / name).find("Mary"), std::string::npos) << name;
    // Ordinary names stay as they are.
    EXPECT_NE(csv.find(",Left,"), std::string::npos);
}

// Exports the unchanged fixture to disk and fixes the titles, the start of the file name, the
// shape of the JSON and the exact contents of the bundle folder.
TEST(ChannelGroupExports, FilesAndFolder) {
    Fixture f;
    Recording recording = testing::minimalRecording();
    recording.anonymizedRecordingId = "CG-1";
    const auto csv = engine::exportChannelGroupBandPowerCSV(recording, f.analysis);
    EXPECT_EQ(csv.title, "Channel Group Band Power CSV");
    // Tests only the start of the name, because the part after the prefix is not fixed here.
    EXPECT_EQ(csv.url.filename().string().rfind("CG-1-channel-group-band-power-comparison-", 0), 0u);
    // The file ends with its last row and has no closing line feed.
    EXPECT_NE(read(csv.url).back(), '\n');

    AnalysisProvenance provenance;
    const auto doc = engine::exportChannelGroupBandPowerJSON(recording, f.analysis, provenance);
    EXPECT_EQ(doc.title, "Channel Group Band Power JSON");
    const json::Json parsed = json::parse(read(doc.url));
    EXPECT_EQ(parsed.size(), 9u);
    EXPECT_EQ(parsed["exportType"], "Channel Group Band Power Comparison JSON");
    // Decoding into the export type shows that the document can be read back, which the member
    // count alone would not.
    EXPECT_NO_THROW(json::decode<engine::RegionalBandPowerJSONExport>(parsed));

    const auto bundle =
        engine::exportChannelGroupBandPowerBundle(recording, f.analysis, provenance, Mode::relative, true);
    EXPECT_EQ(bundle.title, "Channel Group Band Power All Results");
    // Directory iteration has no defined order, so the names are collected in a set. Comparing
    // whole sets reports an extra file as well as a missing one.
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(bundle.url))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"channel-group-band-power-results.csv",
                                            "channel-group-band-power-plot.png", "parameters.json",
                                            "figure-settings.json", "window-comparisons.json",
                                            "exploratory-statistics.json", "provenance.json",
                                            "disclaimer.txt", "infraslow-warning.txt"}));
    EXPECT_EQ(names.size(), 9u);
    const json::Json settings = json::parse(read(bundle.url / "figure-settings.json"));
    // Duplicates go and the first occurrence keeps its place: delta, theta, delta becomes delta,
    // theta.
    EXPECT_EQ(settings["bands"], json::Json::parse(R"(["delta","theta"])"));
    EXPECT_EQ(settings["displayMode"], "Relative");
    EXPECT_EQ(settings["logScale"], true);
    const auto png = figures::decodePng(read(bundle.url / "channel-group-band-power-plot.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 1800);
    EXPECT_EQ(png->height, 1360);  // two distinct bands
    // Heights follow 340 + 510 per band: two bands give 1360 and six give 3400. No bands give 850,
    // the result of that sum for one band, so the page never shrinks below it.
    EXPECT_EQ(engine::channelGroupFigureHeight(0), 850);
    EXPECT_EQ(json::parse(read(bundle.url / "window-comparisons.json")).size(), 1u);
}

// Draws single panels and then a page onto a surface that records paths and texts. The data is cut
// down to one summary and one channel value, so the number of filled shapes is known exactly.
TEST(ChannelGroupFigure, BandPanels) {
    Fixture f;
    // Starts from the fixture's summary, whose zero valid channels would keep it from being drawn,
    // hence the count of 2 on the next line.
    auto usable = f.analysis.regionSummaries[0];
    usable.validChannelCount = 2;
    usable.band = Band::alpha;
    usable.windowID = f.rest;
    usable.regionID = f.left;
    // A zero mean separates the two scales: a linear axis can place it, a logarithmic one cannot.
    usable.meanAbsolutePower = 0;
    // Leaves the summary usable for absolute power only, which the relative case below depends on.
    usable.relativeValidity.reset();
    // Uses the second channel value because the first has no validity for its absolute power.
    auto dot = f.analysis.channelValues[1];
    dot.band = Band::alpha;
    dot.absolutePower = 5;
    f.analysis.regionSummaries = {usable};
    f.analysis.channelValues = {dot};
    PSDUnitMetadata unit;
    // This label is a density. The panel titles show integrated power, so there the same unit
    // appears without its /Hz.
    unit.normalizedUnitLabel = "\xC2\xB5V" + kSquared + "/Hz";
    f.analysis.parameters.psdUnitMetadata = unit;

    // The panel is the page's facet of the band: the first window's bar and swatch slate, its
    // dots in the tick ink.
    const figures::Rect rect{120, 290, 1480, 350};
    // Counts filled shapes in the first window's colour. Outlines are left out, so a stroked line
    // in that colour cannot change the count.
    const auto slateFills = [](const figures::testing::RecordingSurface& s) {
        int n = 0;
        for (const auto& p : s.paths)
            if (!p.stroke && p.colour == figures::channelGroupWindowColour(0).light) ++n;
        return n;
    };
    const auto dots = [](const figures::testing::RecordingSurface& s) {
        int n = 0;
        for (const auto& p : s.paths)
            if (!p.stroke && p.colour == figures::channelGroupInk::tick().light) ++n;
        return n;
    };
    const std::string unavailable(figures::kUnavailableForThisBand);
    {
        figures::testing::RecordingSurface s;
        engine::drawChannelGroupBandPanel(s, f.analysis, Band::alpha, Mode::absolute, false, rect);
        EXPECT_TRUE(s.text("Alpha | Absolute power (\xC2\xB5V" + kSquared + ") | linear"));
        EXPECT_TRUE(s.text("Absolute power (\xC2\xB5V" + kSquared + ")"));
        EXPECT_EQ(slateFills(s), 2);  // the zero bar and the legend swatch
        EXPECT_EQ(dots(s), 1);
        EXPECT_TRUE(s.text("Rest"));  // legend
        EXPECT_TRUE(s.text("Left"));  // group name
        EXPECT_TRUE(s.text("Channel group / window"));
    }
    {
        // A log axis: the zero mean gives no bar and no whisker, the positive dot stays.
        figures::testing::RecordingSurface s;
        engine::drawChannelGroupBandPanel(s, f.analysis, Band::alpha, Mode::absolute, true, rect);
        EXPECT_EQ(slateFills(s), 1);
        EXPECT_EQ(dots(s), 1);
        EXPECT_TRUE(s.text("Alpha | Absolute power (\xC2\xB5V" + kSquared + ") | log"));
    }
    {
        // Relative mode: the summary lacks relative validity, so the band has no group to draw.
        figures::testing::RecordingSurface s;
        // The channel value does carry a valid relative power, but a group needs a usable summary.
        // The title stays, while legend, group name and axis title give way to the notice.
        engine::drawChannelGroupBandPanel(s, f.analysis, Band::alpha, Mode::relative, false, rect);
        EXPECT_TRUE(s.text("Alpha | Relative power (%) | linear"));
        EXPECT_TRUE(s.text(unavailable));
        EXPECT_FALSE(s.text("Rest"));
        EXPECT_FALSE(s.text("Left"));
        EXPECT_FALSE(s.text("Channel group / window"));
    }
    {
        figures::testing::RecordingSurface s;
        // Gamma has neither a summary nor a channel value, so the panel is empty for want of data
        // rather than of validity.
        engine::drawChannelGroupBandPanel(s, f.analysis, Band::gamma, Mode::absolute, false, rect);
        EXPECT_TRUE(s.text(unavailable));
        EXPECT_FALSE(s.text("Channel group / window"));
    }
    {
        figures::testing::RecordingSurface s;
        const auto bands = std::vector<Band>{Band::alpha, Band::gamma};
        engine::drawChannelGroupBandPowerFigure(s, f.analysis, bands, Mode::absolute, false,
                                                {0, 0, 1800, engine::channelGroupFigureHeight(2)}, 1800,
                                                engine::channelGroupFigureHeight(2));
        EXPECT_TRUE(s.text("Channel Group Band Power Comparison"));
        // The caption lists the bands, windows and groups from the parameters, duplicates
        // included, although the panels drawn here are alpha and gamma.
        EXPECT_TRUE(s.text("Bands: Delta, Theta, Delta"));
        EXPECT_TRUE(s.text("Windows: Rest 0.0-10.0 s; Task 10.0-20.0 s"));
        EXPECT_TRUE(s.text("Channel groups: Left, Right"));
        // An ASSERT, because the next check dereferences the result of the same search.
        ASSERT_TRUE(s.text("Gamma | Absolute power (\xC2\xB5V" + kSquared + ") | linear"));
        // The second panel starts 510 below the first one's top of 290, and its title sits 30
        // above the panel: 290 + 510 - 30 = 770.
        EXPECT_EQ(s.text("Gamma | Absolute power (\xC2\xB5V" + kSquared + ") | linear")->at.y,
                  290 + 510 - 30);
    }
}

// The figure page through Cairo: its height follows the distinct bands.
TEST(ChannelGroupFigure, PageSizes) {
    // The fixture has no drawable summary for any band, so these sizes also show that the height
    // comes from the number of bands and not from the data.
    Fixture f;
    const std::vector<std::pair<std::vector<Band>, std::int64_t>> cases = {
        {{Band::alpha, Band::beta, Band::alpha}, 1360},
        {{}, 850},
        {{Band::infraslow, Band::delta, Band::theta, Band::alpha, Band::beta, Band::gamma}, 3400},
    };
    for (const auto& [selected, height] : cases) {
        // Duplicates are removed before the height is computed and the page is drawn, so both work
        // from the same list. Alpha, beta, alpha counts as two bands and gives 1360.
        const auto bands = engine::uniquedBands(selected);
        const double h = engine::channelGroupFigureHeight(bands.size());
        // At scale 1, one page unit is one pixel, which lets the decoded size be compared directly
        // with the page size.
        const auto png = figures::renderPng(1800, h, 1, [&](figures::Surface& s) {
            engine::drawChannelGroupBandPowerFigure(s, f.analysis, bands, Mode::absolute, true,
                                                    {0, 0, 1800, h}, 1800, h);
        });
        ASSERT_TRUE(png);
        const auto image = figures::decodePng(*png);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 1800);
        EXPECT_EQ(image->height, height);
    }
}

}  // namespace
}  // namespace nevo
