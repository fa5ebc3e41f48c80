/*
 * Pins the output of the aperiodic spectral slope exports, from the CSV lines in memory to the
 * written files and the drawn page. The tests start from one analysis with two contrasting
 * channels: one with fit points, peaks and warnings, the other with little but a knee and a NaN
 * slope. Each test takes a fresh copy and changes what its case needs. The CSV checks address
 * lines by position, so a line added or moved in the exporter shifts the indices in both CSV
 * tests. File checks read back what the exporters wrote, and the page is checked through a
 * recording surface instead of pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <set>
#include <sstream>

#include "base/Files.h"
#include "base/json/Json.h"
#include "export/engine/AperiodicExports.h"
#include "export/engine/DecimalCommaLocale.h"
#include "figures/FigureFiles.h"
#include "figures/FigureTestSupport.h"
#include "model/edf/EDFHeader.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

namespace engine = ResearchExportEngine;

// A file that can't be read yields a marker text instead of an error, so a comparison of contents
// fails with "<missing>" in its message.
std::string read(const std::filesystem::path& path) {
    return files::readWholeFile(path).value_or("<missing>");
}

// Without a comma, find gives npos and substr returns the whole line, so a title line without a
// value serves as its own key.
std::string keyOf(const std::string& line) {
    return line.substr(0, line.find(','));
}

// The values are picked for their formatting and edge cases. A fit point holds frequency, log10
// PSD, fitted value and residual; a peak holds frequency and residual. The peaks are out of
// frequency order and partly outside the named bands, and the repeated "edge" shows that channel
// warnings are joined without removing duplicates.
AperiodicChannelResult fitted(std::string label) {
    AperiodicChannelResult c;
    c.channelLabel = std::move(label);
    c.slope = -1.25;
    c.spectralExponent = 1.25;
    c.offset = 2.5;
    c.rSquared = 0.98;
    c.rmse = 0.0625;
    c.fitPoints = {{2, 1.5, 1.4, 0.1}, {20, 0.25, 0.2, 0.05}};
    c.residualPeaks = {{0.3, 0.1}, {80, 0.2}, {0.01, 0.3}, {30, 0.4}, {13, 0.5}, {10, 0.6}};
    c.warnings = {"edge", "edge", "flat"};
    return c;
}

// "Fp1" fills the metrics, fit and peak rows, while "Cz" has neither points nor peaks and so gives
// a metrics row alone. The comma in the warning forces CSV quoting, and its repeat must survive.
// Fields left unset, such as the Welch segment length, bring out the exporter's fallback texts.
AperiodicSpectralSlopeAnalysis aperiodic() {
    AperiodicSpectralSlopeAnalysis a;
    a.anonymizedRecordingId = "QVR-AB000000";
    a.parameters.selectedChannelLabels = {"Fp1", "Cz"};
    a.parameters.startTime = 5;
    a.parameters.duration = 20;
    a.parameters.sampleRateSummary = "256 Hz";
    a.parameters.algorithm = "Welch PSD + no-knee log-log linear aperiodic fit";
    a.parameters.overlapSummary = "50%";
    a.parameters.windowTaperSummary = "Hann";
    a.parameters.fftLengthSummary = "1024";
    a.parameters.frequencyResolutionSummary = "0.25 Hz";
    a.parameters.fitRange = {1, 40, false};
    AperiodicChannelResult bare;
    bare.channelLabel = "Cz";
    bare.knee = 3.5;
    // Must reach the CSV as "nan". A test that writes JSON has to replace this slope first.
    bare.slope = std::numeric_limits<double>::quiet_NaN();
    AnalysisChannelMetadata meta;
    meta.channelID = "channel-4";
    bare.signalMetadata = meta;
    a.channelResults = {fitted("Fp1"), bare};
    a.warnings = {"Knee, recorded only", "Knee, recorded only"};
    a.disclaimer = "Research only.";
    return a;
}

TEST(AperiodicExports, CommentLines) {
    Recording recording = testing::minimalRecording();
    recording.anonymizedRecordingId = "Lab, 3";
    const auto lines = engine::aperiodicCSVLines(recording, aperiodic(), Timestamp::fromUnixSeconds(0));
    std::vector<std::string> keys;
    // 29 keys are the 27 comment lines (indices 0 to 26), the column header at 27 and the first
    // data row at 28.
    for (std::size_t i = 0; i < 29; ++i) keys.push_back(keyOf(lines[i]));
    EXPECT_EQ(keys, (std::vector<std::string>{"# EEG Nevoscan Aperiodic Spectral Slope CSV",
                                              "# exported_at",
                                              "# recording",
                                              "# anonymised_id",
                                              "# selected_channels",
                                              "# analysis_window_start_seconds",
                                              "# analysis_window_duration_seconds",
                                              "# sample_rate",
                                              "# montage_reference_state",
                                              "# filter_downsample_state",
                                              "# fit_range",
                                              "# data_source",
                                              "# data_source_label",
                                              "# data_source_chips",
                                              "# knee_model",
                                              "# algorithm",
                                              "# welch_segment_length",
                                              "# overlap",
                                              "# window_taper",
                                              "# fft_length",
                                              "# frequency_resolution",
                                              "# disclaimer",
                                              "# metric_units",
                                              "# original_edf_physical_dimension",
                                              "# normalized_psd_unit_label",
                                              "# psd_unit_source",
                                              "# psd_unit_explanation",
                                              "section",
                                              "metrics"}));
    EXPECT_EQ(lines[2], "# recording,\"Lab, 3\"");
    EXPECT_EQ(lines[10], "# fit_range,1.000-40.000 Hz; knee model off");
    EXPECT_EQ(lines[14], "# knee_model,fixed/no-knee");
    EXPECT_EQ(lines[16], "# welch_segment_length,Auto from selected window");
    EXPECT_EQ(lines[27].substr(0, lines[27].find(",channel_id")),
              "section,channel,frequency_hz,log10_psd,fitted_log10_psd,residual_log10,peak_frequency_hz,"
              "peak_residual,band,slope,exponent,offset,knee,r_squared,rmse,warning");
    // 29 commas make 30 columns: the 16 named above, ending in "warning", and 14 of channel
    // metadata that begin with channel_id.
    EXPECT_EQ(std::count(lines[27].begin(), lines[27].end(), ','), 29);

    // The third field of the fit range is the knee flag. It changes both the fit_range text and
    // the knee_model line, and the limits are written with three decimals.
    auto knee = aperiodic();
    knee.parameters.fitRange = {0.5, 45.25, true};
    const auto kneeLines = engine::aperiodicCSVLines(recording, knee, Timestamp::fromUnixSeconds(0));
    EXPECT_EQ(kneeLines[10], "# fit_range,0.500-45.250 Hz; knee model requested");
    EXPECT_EQ(kneeLines[14], "# knee_model,requested");
}

TEST(AperiodicExports, RowsPerChannel) {
    const auto lines =
        engine::aperiodicCSVLines(testing::minimalRecording(), aperiodic(), Timestamp::fromUnixSeconds(0));
    // One cell for each of the 14 metadata columns, as written for a channel without signal
    // metadata. The leading comma lets it follow the 16 result cells directly.
    std::string legacy;
    for (int i = 0; i < 14; ++i) legacy += ",legacy/unknown";
    std::vector<std::string> rows(lines.begin() + 28, lines.end());
    // In order: the metrics row of Fp1, its two fit points, its six peaks, the metrics row of Cz,
    // and the two analysis warnings.
    ASSERT_EQ(rows.size(), 1u + 2u + 6u + 1u + 2u);
    EXPECT_EQ(rows[0],
              "metrics,Fp1,,,,,,,,-1.250000000,1.250000000,2.500000000,,0.980000000,0.062500000,"
              "edge | edge | flat" +
                  legacy);
    // Precision differs by column: frequency has six decimals, the residual nine, and the two
    // log10 PSD values are written as short as 1.5 and 1.4. Ten empty cells complete the 16 before
    // the metadata.
    EXPECT_EQ(rows[1], "fit,Fp1,2.000000,1.5,1.4,0.100000000,,,,,,,,,," + legacy);
    // Peak bands: 0.3, 80 and 0.01 Hz lie outside every band; 30 is gamma, 13 beta, 10 alpha.
    const std::vector<std::string> bands = {"", "", "", "Gamma", "Beta", "Alpha"};
    // Peaks start at row 3, after one metrics and two fit rows, and keep their input order.
    // Splitting at bare commas is enough because these rows hold no quoted cell; empty cells are
    // kept, so index 8 is the band column.
    for (std::size_t i = 0; i < bands.size(); ++i) {
        std::vector<std::string> cells;
        std::stringstream row(rows[3 + i]);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        ASSERT_GT(cells.size(), 8u);
        EXPECT_EQ(cells[0], "residual_peak");
        EXPECT_EQ(cells[8], bands[i]) << rows[3 + i];
    }
    EXPECT_EQ(rows[6], "residual_peak,Fp1,,,,,30.000000,0.400000000,Gamma,,,,,,," + legacy);
    // No fit points or peaks: the metrics row only; the knee written; NaN as C formats it.
    EXPECT_EQ(rows[9].substr(0, rows[9].find(",channel-4")),
              "metrics,Cz,,,,,,,,nan,0.000000000,0.000000000,3.500000000,0.000000000,0.000000000,");
    EXPECT_NE(rows[9].find(",channel-4,unknown,unknown"), std::string::npos);
    // Repeated analysis warnings stay repeated.
    EXPECT_EQ(rows[10], "# warning,\"Knee, recorded only\"");
    EXPECT_EQ(rows[11], rows[10]);

    // With no channels and no warnings the column header is still written and is the last of the
    // 28 lines.
    auto empty = aperiodic();
    empty.channelResults.clear();
    empty.warnings.clear();
    const auto emptyLines =
        engine::aperiodicCSVLines(testing::minimalRecording(), empty, Timestamp::fromUnixSeconds(0));
    EXPECT_EQ(emptyLines.size(), 28u);
    EXPECT_EQ(keyOf(emptyLines.back()), "section");
}

TEST(AperiodicExports, FilesAndFolder) {
    Recording recording = testing::minimalRecording();
    recording.anonymizedRecordingId = "AP.1";
    AnalysisProvenance provenance;
    auto a = aperiodic();
    a.channelResults[1].slope = -2;  // the JSON refuses a NaN

    // The dot in "AP.1" becomes a hyphen in this file name, whereas the bundle folder below keeps
    // it.
    const auto csv = engine::exportAperiodicSpectralSlopeCSV(recording, a);
    EXPECT_EQ(csv.title, "Aperiodic Spectral Slope CSV");
    EXPECT_EQ(csv.url.filename().string().rfind("AP-1-aperiodic-spectral-slope-", 0), 0u);
    const std::string text = read(csv.url);
    EXPECT_NE(text.back(), '\n');
    {
        // Numbers must keep their decimal point under a locale that uses a comma, which would
        // otherwise add cells to a row. If no such locale can be activated, the comparison is
        // skipped.
        testing::ScopedDecimalCommaLocale comma;
        if (comma.active()) {
            const std::string again = read(engine::exportAperiodicSpectralSlopeCSV(recording, a).url);
            const auto body = [](const std::string& t) {
                // Compares only from the end of the exported_at line onwards, since the two
                // exports may carry different times.
                return t.substr(t.find('\n', t.find("# exported_at")));
            };
            EXPECT_EQ(body(again), body(text));
        }
    }

    const auto jsonFile = engine::exportAperiodicSpectralSlopeJSON(recording, a, provenance);
    EXPECT_EQ(jsonFile.title, "Aperiodic Spectral Slope JSON");
    const json::Json doc = json::parse(read(jsonFile.url));
    // The exact count makes a new top-level key fail here, even one that decoding would accept.
    EXPECT_EQ(doc.size(), 8u);
    EXPECT_EQ(doc["exportType"], "Aperiodic / Spectral Slope Analysis JSON");
    EXPECT_EQ(doc["recordingDisplayName"], "AP.1");
    EXPECT_FALSE(doc.contains("module"));
    EXPECT_FALSE(doc.contains("infraslowWarning"));
    EXPECT_NO_THROW(json::decode<engine::AperiodicSpectralSlopeJSONExport>(doc));
    // Provenance is required: decoding without it must throw, not fill in a default.
    json::Json missing = doc;
    missing.erase("provenance");
    EXPECT_THROW(json::decode<engine::AperiodicSpectralSlopeJSONExport>(missing), json::DecodeError);

    const auto png = engine::exportAperiodicSpectralSlopePNG(recording, a);
    EXPECT_EQ(png.title, "Aperiodic Spectral Slope PNG");
    EXPECT_NE(png.url.filename().string().find("-aperiodic-spectral-slope-plot-"), std::string::npos);
    const auto image = figures::decodePng(read(png.url));
    ASSERT_TRUE(image);
    // Cross-multiplied to test the 1600 to 1020 page ratio in whole numbers, so any pixel scale
    // passes: at 2x, 3200 * 1020 equals 2040 * 1600.
    EXPECT_EQ(image->width * 1020, image->height * 1600);

    const auto bundle = engine::exportAperiodicSpectralSlopeBundle(recording, a, provenance);
    EXPECT_EQ(bundle.title, "Aperiodic Spectral Slope All Results");
    EXPECT_EQ(bundle.url.filename().string().rfind("AP.1-aperiodic-spectral-slope-bundle-", 0), 0u);
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(bundle.url))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"aperiodic-spectral-slope-results.csv",
                                            "aperiodic-spectral-slope-plot.png", "parameters.json",
                                            "fit-results.json", "provenance.json", "disclaimer.txt"}));
    EXPECT_EQ(json::parse(read(bundle.url / "fit-results.json")).size(), 2u);
    EXPECT_EQ(read(bundle.url / "disclaimer.txt"), "Research only.");

    // Stays in force until the end of the scope, so it comes after the PNG and bundle exports that
    // need a working encoder.
    figures::testing::ScopedPngEncodingFailure noPng;
    EXPECT_THROW(engine::exportAperiodicSpectralSlopePNG(recording, a), ImportError);
}

TEST(AperiodicFigure, PageAndEmptyPlots) {
    figures::testing::RecordingSurface s;
    engine::drawAperiodicSpectralSlopeFigure(s, aperiodic(), {0, 0, 1600, 1020}, 1600);
    EXPECT_TRUE(s.text("Aperiodic / Spectral Slope Analysis"));
    EXPECT_TRUE(s.text("Fit range: 1.000-40.000 Hz; knee model off; overlap 50%; Hann"));
    EXPECT_TRUE(s.text("log10 PSD with fitted aperiodic background"));
    EXPECT_TRUE(s.text("Fp1 slope -1.25, R2 0.98"));
    EXPECT_TRUE(s.text("log10 Frequency (Hz)"));
    ASSERT_TRUE(s.text("Residual log10 power"));
    EXPECT_EQ(s.text("Residual log10 power")->at.y, 922);  // under the residual panel's numbers

    // Without channels the page is still drawn, and each of the two panels shows its own message
    // in place of curves.
    auto empty = aperiodic();
    empty.channelResults.clear();
    figures::testing::RecordingSurface e;
    engine::drawAperiodicSpectralSlopeFigure(e, empty, {0, 0, 1600, 1020}, 1600);
    EXPECT_TRUE(e.text("No fit points available"));
    EXPECT_TRUE(e.text("No residual points available"));
}

}  // namespace
}  // namespace nevo
