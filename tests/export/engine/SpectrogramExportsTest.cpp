/*
 * Checks the spectrogram export from single header lines up to finished files. The CSV cases
 * mostly run the writer in memory: streamed() gathers the pieces handed to its sink, and
 * dataRows() picks the table rows out of that text. The cases that write real files look at the
 * temporary directory before and after, to show that a failed export leaves nothing and that a
 * bundle leaves only its own folder. The analysis comes from a fixture with two channels, three
 * time bins and four frequencies, so an unaltered one gives 24 rows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "base/Files.h"
#include "base/json/Json.h"
#include "export/engine/AnalysisCsvReading.h"
#include "export/engine/AnalysisExportFixtures.h"
#include "export/engine/DecimalCommaLocale.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/SpectrogramExports.h"
#include "export/engine/HandoffSignalContract.h"
#include "figures/FigureFiles.h"

namespace nevo::ResearchExportEngine {
namespace {

namespace fs = std::filesystem;
using testing::csvCells;
using testing::splitLines;

// A fixed export time, so that two runs of the writer can be compared byte for byte.
const Timestamp kAt = Timestamp::fromUnixSeconds(1'741'083'330);

// Joins everything the writer sends to its sink. When pieces is given it gets one size per sink
// call, and it keeps those sizes even if the writer throws and the joined text is lost, which is
// how a test can tell that nothing was sent before a failure.
std::string streamed(const SpectrogramAnalysis& a, const CancellationToken& cancel = {},
                     std::vector<std::size_t>* pieces = nullptr) {
    std::string out;
    writeSpectrogramCSV(
        testing::minimalRecording(), a, kAt,
        [&](std::string_view piece) {
            out += piece;
            if (pieces) pieces->push_back(piece.size());
        },
        cancel);
    return out;
}

// Keeps the lines after the column header that are neither empty nor comments, so trailing warning
// lines are left out. The flag is needed because the metadata JSON spreads over lines that don't
// start with '#'; going by that sign alone would count them as rows.
std::vector<std::string> dataRows(const std::string& text) {
    std::vector<std::string> rows;
    bool afterHeader = false;
    for (const std::string& line : splitLines(text)) {
        if (afterHeader && !line.empty() && line[0] != '#') rows.push_back(line);
        // Set after the push above, so the header line itself is not taken as a row.
        if (line.rfind("channel,time_seconds,", 0) == 0) afterHeader = true;
    }
    return rows;
}

// Counts direct entries only; a bundle folder counts as one, whatever it holds.
std::size_t entriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(SpectrogramCSV, CommentBlockWithInsertedLinesAndQuotedMetadataJson) {
    SpectrogramAnalysis a = testing::spectrogramAnalysis();
    const std::vector<std::string> header = spectrogramCSVHeaderLines(testing::minimalRecording(), a, kAt);
    EXPECT_EQ(header[0], "# EEG Nevoscan Spectrogram CSV");
    EXPECT_EQ(header[10], "# filter_downsample_state,Filter off; native rate");
    EXPECT_EQ(header[11], "# data_source,Raw");
    // Finds the first line with the prefix and gives header.size() when there is none. Looking
    // lines up by prefix keeps the checks below independent of how many lines stand before them.
    const auto at = [&](const std::string& prefix) {
        for (std::size_t i = 0; i < header.size(); ++i)
            if (header[i].rfind(prefix, 0) == 0) return i;
        return header.size();
    };
    EXPECT_LT(at("# data_source_chips,"), at("# window_taper,Hann"));
    EXPECT_EQ(header[at("# requested_max_frequency_hz,")], "# requested_max_frequency_hz,40.000");
    EXPECT_EQ(header[at("# power_units,")], "# power_units,10*log10 power (dB) relative to uV\xC2\xB2/Hz");
    EXPECT_EQ(header[at("# power_unit_source,")], "# power_unit_source,EDF physical dimension");
    EXPECT_EQ(header[at("# per_channel_sampling,")].rfind("# per_channel_sampling,Fp1 [0]: fs 256 Hz", 0),
              0u);
    EXPECT_NE(header[at("# per_channel_sampling,")].find(" | Fp2 [1]: "), std::string::npos);
    // The metadata JSON is one quoted value over several physical lines, just before the header.
    const std::string& metadata = header[header.size() - 2];
    ASSERT_EQ(metadata.rfind("# channel_metadata_json,\"[", 0), 0u);
    // Only the value after the key goes to csvCells, which strips the outer quotes and undoes the
    // doubled ones; the JSON would not parse in its quoted form.
    const std::string quoted = metadata.substr(std::string("# channel_metadata_json,").size());
    const std::string json = csvCells(quoted)[0];
    EXPECT_EQ(json::parse(json).size(), 2u);
    EXPECT_NE(json.find('\n'), std::string::npos);
    EXPECT_EQ(header.back(),
              "channel,time_seconds,frequency_hz,power_db,channel_id,original_unit,normalized_amplitude_unit,"
              "scale_to_microvolts,psd_unit,actual_start_seconds,actual_end_seconds,first_sample_index,"
              "algorithm_version");

    // Without unit metadata the two unit lines must still be there, with a stated reason or
    // "Unavailable" in place of a value.
    a.parameters.psdUnitMetadata.reset();
    const std::vector<std::string> fallback = spectrogramCSVHeaderLines(testing::minimalRecording(), a, kAt);
    EXPECT_NE(std::find(fallback.begin(), fallback.end(),
                        "# power_unit_source,unavailable \xE2\x80\x94 no analyzed channels"),
              fallback.end());
    EXPECT_NE(std::find(fallback.begin(), fallback.end(), "# original_physical_dimensions,Unavailable"),
              fallback.end());
}

TEST(SpectrogramCSV, FrequencyResolutionLineStatesTheSpacingOfTheBins) {
    const auto line = [](const SpectrogramAnalysis& a) {
        for (const std::string& l : spectrogramCSVHeaderLines(testing::minimalRecording(), a, kAt))
            if (l.rfind("# frequency_resolution,", 0) == 0) return l;
        return std::string("<none>");
    };
    SpectrogramAnalysis a = testing::spectrogramAnalysis();
    a.parameters.frequencyResolutionSummary = "0.002 Hz";  // a run saved with a rounded summary
    // The line is built from the results and not from the stored summary: 250 / 163840 =
    // 0.00152587890625, printed with nine decimals as 0.001525879. Both channels agree here, so
    // one value is shown.
    for (auto& r : a.channelResults) r.frequencyResolution = 250.0 / 163840;
    EXPECT_EQ(line(a), "# frequency_resolution,0.001525879 Hz");
    a.channelResults[1].frequencyResolution = 2;
    // Differing channels are listed together, and the comma between the values forces quotes
    // around the field.
    EXPECT_EQ(line(a), "# frequency_resolution,\"Mixed: 0.001525879, 2.000000000 Hz\"");
    a.channelResults.clear();
    // With no results to take a spacing from, the stored summary is used as it stands.
    EXPECT_EQ(line(a), "# frequency_resolution,0.002 Hz");
}

TEST(SpectrogramCSV, RowsPerCellWithTheMetadataOfTheSameChannel) {
    SpectrogramAnalysis a = testing::spectrogramAnalysis();
    // Metadata is looked up by channel index and not by list position, so the second result loses
    // its entry although the list still holds two.
    a.channelResults[1].channelIndex = 3;  // matches no metadata entry now
    a.channelResults[1].algorithmVersion.reset();
    a.channelResults[0].channelLabel = "Fp1, left";
    a.warnings = {"w1"};
    const std::string text = streamed(a);
    const std::vector<std::string> rows = dataRows(text);
    // Two channels, three time bins and four frequencies: 2 * 3 * 4 = 24 rows.
    ASSERT_EQ(rows.size(), 2u * 3 * 4);
    const std::vector<std::string> first = csvCells(rows[0]);
    // The power cell keeps the sign of a negative zero, so "-0" is the expected text.
    EXPECT_EQ(first, (std::vector<std::string>{"Fp1, left", "0.5", "0", "-0", "channel-0", "uV", "uV", "1",
                                               "uV\xC2\xB2/Hz", "0", "4", "0", "stft-integrity-2"}));
    // Checked on the raw row, because csvCells has already removed the quotes that the comma in
    // the label calls for.
    EXPECT_EQ(rows[0].rfind("\"Fp1, left\",", 0), 0u);
    // Time bin 1, frequency 2: j ascending, then k ascending.
    EXPECT_EQ(csvCells(rows[6]).at(1), "1.5");
    EXPECT_EQ(csvCells(rows[6]).at(2), "1");
    // Powers are written with the digits of the double and not rounded for display.
    EXPECT_EQ(csvCells(rows[6]).at(3), "-10.199999999999999");
    const std::vector<std::string> unmatched = csvCells(rows[12]);
    // Row 12 is the first of the second channel, after 3 * 4 rows of the first. Without metadata
    // the text cells read legacy/unknown, while the scale, the start and end times and the first
    // sample index stay empty; the channel id is still formed from index 3.
    EXPECT_EQ(unmatched, (std::vector<std::string>{"Fp2", "0.5", "0", "-0", "channel-3", "legacy/unknown",
                                                   "legacy/unknown", "", "legacy/unknown", "", "", "",
                                                   "legacy/unknown"}));
    // Warnings follow the last data row, and the file ends with a newline; the expected tail is 13
    // bytes long.
    EXPECT_EQ(text.substr(text.size() - 13), "# warning,w1\n");
}

TEST(SpectrogramCSV, ChunksOfAtMost4096RowsGiveTheSameBytes) {
    SpectrogramAnalysis a = testing::spectrogramAnalysis();
    a.channelResults = {testing::spectrogramChannel(0, "Fp1", 1, 5000)};
    std::vector<std::size_t> pieces;
    const std::string text = streamed(a, {}, &pieces);
    ASSERT_EQ(pieces.size(), 3u);  // the comment block, then 4096 and 904 rows
    const std::vector<std::string> rows = dataRows(text);
    ASSERT_EQ(rows.size(), 5000u);
    // Frequencies are 0.5 Hz apart, so row 4095 is 2047.5 Hz and row 4096 is 2048 Hz. These are
    // the last row of one piece and the first of the next, where a lost or repeated row would
    // show.
    EXPECT_EQ(csvCells(rows[4095]).at(2), "2047.5");
    EXPECT_EQ(csvCells(rows[4096]).at(2), "2048");
}

TEST(SpectrogramCSV, AnInconsistentMatrixFailsBeforeAnythingIsWritten) {
    SpectrogramAnalysis a = testing::spectrogramAnalysis();
    // The fault sits in the last time bin of the last channel. A check made while writing would
    // have sent the comment block and good rows before reaching it, so an empty piece list shows
    // that the whole analysis is checked first.
    a.channelResults[1].powerDB[2].pop_back();
    std::vector<std::size_t> pieces;
    try {
        (void)streamed(a, {}, &pieces);
        ADD_FAILURE() << "a ragged matrix was written";
    } catch (const HandoffContractError& e) {
        EXPECT_STREQ(e.what(), "Spectrogram time/frequency matrix dimensions disagree for Fp2.");
    }
    EXPECT_TRUE(pieces.empty());
}

TEST(SpectrogramCSV, CancelledOrFailedExportsLeaveNoFile) {
    const Recording recording = testing::minimalRecording();
    const std::size_t before = entriesIn(temporaryDirectory());
    CancellationSource source;
    // Cancelled before the call, so the token is already set when the export starts.
    source.cancel();
    EXPECT_THROW((void)exportSpectrogramCSV(recording, testing::spectrogramAnalysis(), source.token()),
                 CancelledError);
    SpectrogramAnalysis bad = testing::spectrogramAnalysis();
    // One time fewer than there are power rows; the file export reports this as a UserFacingError.
    bad.channelResults[0].times.pop_back();
    EXPECT_THROW((void)exportSpectrogramCSV(recording, bad), UserFacingError);
    // Compares plain counts, so nothing else may add or remove entries in this folder while the
    // test runs.
    EXPECT_EQ(entriesIn(temporaryDirectory()), before);

    const ResearchExportArtifact artifact = exportSpectrogramCSV(recording, testing::spectrogramAnalysis());
    EXPECT_EQ(artifact.title, "Spectrogram CSV");
    EXPECT_NE(artifact.url.filename().string().find("-spectrogram-"), std::string::npos);
    EXPECT_EQ(artifact.url.extension(), ".csv");
    EXPECT_EQ(dataRows(files::readWholeFile(artifact.url).value_or("")).size(), 24u);
}

TEST(SpectrogramCSV, BytesDoNotDependOnADecimalCommaLocale) {
    const SpectrogramAnalysis a = testing::spectrogramAnalysis();
    // Must be made before the locale changes, since it is the reference for the comparison.
    const std::string plain = streamed(a);
    testing::ScopedDecimalCommaLocale locale;
    if (!locale.active()) GTEST_SKIP() << "no decimal-comma locale could be made here";
    EXPECT_EQ(streamed(a), plain);
}

TEST(SpectrogramExports, BundleFilesAndTexts) {
    const Recording recording = testing::minimalRecording();
    SpectrogramAnalysis a = testing::spectrogramAnalysis();
    // Empties the per-channel section of parameters.txt, which the last two line checks rely on.
    a.parameters.channelMetadata.clear();
    const auto exportFolder = [] {
        std::set<fs::path> entries;
        for (const auto& e : fs::directory_iterator(temporaryDirectory())) entries.insert(e.path());
        return entries;
    };
    std::set<fs::path> expected = exportFolder();
    const ResearchExportArtifact bundle = exportSpectrogramBundle(recording, a);
    expected.insert(bundle.url);
    // Comparing sets of paths, and not counts, also shows that the entries from before are still
    // there.
    EXPECT_EQ(exportFolder(), expected) << "the table and figure made for the folder are gone";
    EXPECT_EQ(bundle.title, "Spectrogram All Results");
    EXPECT_NE(bundle.url.filename().string().find("-spectrogram-bundle-"), std::string::npos);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(bundle.url))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names,
              (std::set<std::string>{"spectrogram.csv", "spectrogram.png", "analysis.json", "parameters.json",
                                     "parameters.txt", "disclaimer.txt", "warnings.txt"}));
    const auto read = [&](const char* name) {
        // An unreadable file gives a marker text, so the comparisons below fail with a readable
        // value.
        return files::readWholeFile(bundle.url / name).value_or("<missing>");
    };
    EXPECT_EQ(read("warnings.txt"), "No warnings.");
    const std::vector<std::string> parameters = splitLines(read("parameters.txt"));
    ASSERT_EQ(parameters.size(), 25u);
    EXPECT_EQ(parameters[0], "EEG Nevoscan Spectrogram parameters");
    EXPECT_EQ(parameters[18], "requested_max_frequency_hz: 40.000");
    EXPECT_EQ(parameters[23], "per_channel_sampling:");
    EXPECT_EQ(parameters[24], "");  // no channel metadata: an empty last line
    EXPECT_EQ(json::parse(read("analysis.json"))["channelResults"].size(), 2u);
    const auto png = figures::decodePng(read("spectrogram.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 1400 * 2);
    // Two panels of 294 and 222 for the rest of the page make 810, drawn at twice the size: 1620
    // pixels.
    EXPECT_EQ(png->height, (2 * 294 + 222) * 2);
}

}  // namespace
}  // namespace nevo::ResearchExportEngine
