/*
 * Checks the power spectrum exports: CSV lines, the JSON record, the plot page and the scalp maps,
 * and the redaction of texts that look identifying. Tests start from the shared psdAnalysis()
 * fixture and alter the fields under test. For the CSV, lines() renders the analysis at a fixed
 * time and row() turns a data line back into named cells. Tests of written files export into the
 * shared temporary directory and decode what they find, whereas layout tests draw on a recording
 * surface and inspect the texts, paths and images it collected.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "base/Files.h"
#include "base/json/Json.h"
#include "export/engine/AnalysisCsvReading.h"
#include "export/engine/AnalysisExportFixtures.h"
#include "export/engine/AnalysisExportTexts.h"
#include "export/engine/AnalysisFigureStyle.h"
#include "export/engine/DecimalCommaLocale.h"
#include "export/engine/PowerSpectrumExports.h"
#include "export/engine/JsonExportRecords.h"
#include "export/engine/PowerSpectrumFigures.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/HandoffSignalContract.h"
#include "figures/FigureFiles.h"
#include "figures/FigureTestSupport.h"
#include "model/edf/EDFHeader.h"

namespace nevo::ResearchExportEngine {
namespace {

namespace fs = std::filesystem;
using testing::bandPower;
using testing::csvCells;
using testing::splitLines;

// A fixed export time keeps the header reproducible; it is the 2025-03-04T10:15:30Z expected in
// the exported_at line.
const Timestamp kAt = Timestamp::fromUnixSeconds(1'741'083'330);

std::vector<std::string> lines(const PowerSpectrumAnalysis& a) {
    return powerSpectrumCSVLines(testing::minimalRecording(), a, kAt);
}

// The row of the given section and band ("" for psd rows: the first one), as column -> cell.
std::map<std::string, std::string> row(const std::vector<std::string>& all, const std::string& section,
                                       const std::string& band = "", std::size_t skip = 0) {
    const std::vector<std::string>& columns = powerSpectrumCSVColumns();
    for (const std::string& line : all) {
        // Comment lines start with '#'. The column header passes this test but is rejected below,
        // as its first cell is "section".
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> cells = csvCells(line);
        // Cell 0 holds the section and cell 4 the band, so this lookup depends on the column
        // order. A line with a different number of cells than there are columns is passed over and
        // never returned.
        if (cells.size() != columns.size() || cells[0] != section || cells[4] != band) continue;
        // Passes over the first skip matches: with skip 1 the first match makes it 0 and the
        // second is returned. The unsigned counter wraps only on the match that is returned, so
        // the wrapped value is never used.
        if (skip-- > 0) continue;
        std::map<std::string, std::string> out;
        for (std::size_t i = 0; i < columns.size(); ++i) out[columns[i]] = cells[i];
        return out;
    }
    // The failure is recorded and an empty map returned; a caller's at() then throws, which ends
    // that test instead of comparing made-up cells.
    ADD_FAILURE() << "no " << section << " row " << band;
    return {};
}

std::string fileText(const fs::path& path) {
    return files::readWholeFile(path).value_or("<missing>");
}

TEST(PowerSpectrumCSV, CommentBlockInOrderWithDataSourceAndUnitLinesInserted) {
    const std::vector<std::string> all = lines(testing::psdAnalysis());
    const std::vector<std::string> expectedStart{
        "# EEG Nevoscan PSD CSV",
        "# exported_at,2025-03-04T10:15:30Z",
        "# recording,QVR-AB000000",
        "# anonymised_id,QVR-AB000000",
        "# selected_channels,Fp1; Fp2",
        "# analysis_window_start_seconds,2.000000",
        "# analysis_window_duration_seconds,10.000000",
        "# sample_rate,256 Hz",
        "# montage_reference_state,Original/reference as recorded",
        "# filter_downsample_state,Filter off; native rate",
        "# algorithm,Welch PSD",
        "# data_source,Raw",
    };
    ASSERT_GE(all.size(), expectedStart.size());
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 12), expectedStart);
    // Gives the index of the first line with this prefix, or all.size() when there is none.
    // Indices let the test check neighbouring lines by adding 1.
    const auto at = [&](const std::string& prefix) {
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].rfind(prefix, 0) == 0) return i;
        return all.size();
    };
    const std::size_t header = at("section,");
    // Stops the test if the column header is absent, because all[header] would then read past the
    // end.
    ASSERT_LT(header, all.size());
    EXPECT_EQ(csvCells(all[header]).size(), 31u);
    // The data-source lines sit between the algorithm and the segment strategy, the four unit lines
    // between the disclaimer and the column header.
    EXPECT_LT(at("# data_source_chips,"), at("# welch_segment_strategy,Balanced averaging"));
    EXPECT_EQ(at("# disclaimer,") + 1, at("# original_edf_physical_dimension,"));
    EXPECT_EQ(at("# psd_unit_explanation,") + 1, header);
    EXPECT_EQ(all[at("# relative_power_note,")],
              "# relative_power_note,\"Relative power = band absolute power \xC3\xB7 total power across all "
              "positive "
              "frequencies up to Nyquist (including line noise, muscle, and the 0.1\xE2\x80\x93"
              "0.5 Hz sub-delta gap). Band relative powers therefore do not sum to 1.\"");
    EXPECT_EQ(all[at("# raw_signal_note,")], "# raw_signal_note,\"" + std::string(kRawSignalNote) + "\"");
}

TEST(PowerSpectrumCSV, SpectrumAndBandRowsOfAChannel) {
    const std::vector<std::string> all = lines(testing::psdAnalysis());
    const auto psd = row(all, "psd", "", 1);  // the 0.5 Hz bin of Fp1
    EXPECT_EQ(psd.at("channel"), "Fp1");
    EXPECT_EQ(psd.at("frequency_hz"), "0.500000");
    EXPECT_EQ(psd.at("psd"), "2.5");
    // The two sections share one set of columns, so a spectrum row leaves the band power cells
    // empty, just as a band row leaves frequency_hz empty.
    EXPECT_EQ(psd.at("absolute_power"), "");
    EXPECT_EQ(psd.at("peak_frequency_hz"), "10.000000");
    EXPECT_EQ(psd.at("sample_rate_hz"), "256.000000");
    EXPECT_EQ(psd.at("frequency_resolution_hz"), "0.500000000");
    EXPECT_EQ(psd.at("channel_id"), "channel-0");
    EXPECT_EQ(psd.at("psd_unit"), "uV\xC2\xB2/Hz");
    EXPECT_EQ(psd.at("integrated_power_unit"), "uV\xC2\xB2");
    EXPECT_EQ(psd.at("scale_to_microvolts"), "1");
    EXPECT_EQ(psd.at("detrend"), "global mean then segment mean before taper");
    EXPECT_EQ(psd.at("validity"), "valid");
    EXPECT_EQ(psd.at("relative_validity"), "");
    EXPECT_EQ(row(all, "psd", "", 2).at("psd"), "0.333333333333");  // "%.12g"

    const auto alpha = row(all, "band_power", "alpha");
    EXPECT_EQ(alpha.at("frequency_hz"), "");
    EXPECT_EQ(alpha.at("absolute_power"), "30");
    EXPECT_EQ(alpha.at("relative_power"), "0.600000000");
    EXPECT_EQ(alpha.at("validity"), "valid");
    EXPECT_EQ(alpha.at("relative_validity"), "valid");
    // Every bin, 0 Hz included, then every band power, per channel.
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string& l) { return l.rfind("psd,Fp2,", 0) == 0; }),
              3);
}

TEST(PowerSpectrumCSV, FrequencyResolutionLineStatesTheSpacingOfTheBins) {
    // A run saved with the summary rounded to a thousandth: the line follows the channels' own
    // spacing, with the digits of their frequency_resolution_hz cells.
    const auto line = [](const std::vector<std::string>& all) {
        for (const std::string& l : all)
            if (l.rfind("# frequency_resolution,", 0) == 0) return l;
        return std::string("<none>");
    };
    struct Case {
        const char* name;
        std::vector<double> resolutions;
        const char* expected;
    };
    // 250 / 163840 is 0.00152587890625 and is written with nine decimals as 0.001525879; 0.5 / 256
    // is 0.001953125. Differing channels give a "Mixed" list, which contains a comma and is
    // therefore quoted. The saved summary is used only when there is no channel to take a spacing
    // from.
    const Case cases[] = {
        {"one spacing", {250.0 / 163840, 250.0 / 163840}, "# frequency_resolution,0.001525879 Hz"},
        {"two spacings",
         {250.0 / 163840, 0.5 / 256},
         "# frequency_resolution,\"Mixed: 0.001525879, 0.001953125 Hz\""},
        {"no channel", {}, "# frequency_resolution,0.00200 Hz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PowerSpectrumAnalysis a = testing::psdAnalysis();
        a.parameters.frequencyResolutionSummary = "0.00200 Hz";
        a.channelResults.resize(c.resolutions.size(), testing::psdChannel(0, "Fp1"));
        for (std::size_t i = 0; i < c.resolutions.size(); ++i)
            a.channelResults[i].frequencyResolution = c.resolutions[i];
        const std::vector<std::string> all = lines(a);
        EXPECT_EQ(line(all), c.expected);
        // Without channels there are no data rows, and row() would record a failure. In the other
        // two cases the first row belongs to the first channel, whose spacing is 250 / 163840.
        if (!c.resolutions.empty()) {
            EXPECT_EQ(row(all, "psd").at("frequency_resolution_hz"), "0.001525879");
        }
    }
}

TEST(PowerSpectrumCSV, BandPowerCellsFollowBothValidities) {
    using B = PowerSpectrumFrequencyBand;
    const AnalysisResultValidity invalid{"invalid", "window too short", "v"};
    // The six strings are the expected cells, in the order in which they are compared at the end
    // of the loop.
    struct Case {
        const char* name;
        PowerSpectrumBandPower power;
        const char *absolute, *relative, *validity, *reason, *relativeValidity, *relativeReason;
    };
    // A power is written only if its validity is present and valid. The relative cell also needs a
    // valid absolute power: in "absolute invalid" it is empty although relative_validity says
    // "valid". The reverse does not hold, as "relative invalid" still writes 2.5. A missing
    // validity reads "legacy/unknown" and empties the cell as well.
    const Case cases[] = {
        {"both valid", bandPower(B::theta, 2.5, 0.125), "2.5", "0.125000000", "valid", "", "valid", ""},
        {"absolute invalid", bandPower(B::theta, 2.5, 0.125, invalid, testing::validStatus()), "", "",
         "invalid", "window too short", "valid", ""},
        {"no relative validity", bandPower(B::theta, 2.5, 0.125, testing::validStatus(), std::nullopt), "2.5",
         "", "valid", "", "legacy/unknown", ""},
        {"relative invalid", bandPower(B::theta, 2.5, 0.125, testing::validStatus(), invalid), "2.5", "",
         "valid", "", "invalid", "window too short"},
        {"legacy", bandPower(B::theta, 2.5, 0.125, std::nullopt, std::nullopt), "", "", "legacy/unknown", "",
         "legacy/unknown", ""},
    };
    for (const Case& c : cases) {
        PowerSpectrumAnalysis a = testing::psdAnalysis();
        // One channel with one band leaves a single band row, so row() cannot pick up a theta row
        // from the fixture.
        a.channelResults.resize(1);
        a.channelResults[0].bandPowers = {c.power};
        const auto cells = row(lines(a), "band_power", "theta");
        EXPECT_EQ(cells.at("absolute_power"), c.absolute) << c.name;
        EXPECT_EQ(cells.at("relative_power"), c.relative) << c.name;
        EXPECT_EQ(cells.at("validity"), c.validity) << c.name;
        EXPECT_EQ(cells.at("reason"), c.reason) << c.name;
        EXPECT_EQ(cells.at("relative_validity"), c.relativeValidity) << c.name;
        EXPECT_EQ(cells.at("relative_reason"), c.relativeReason) << c.name;
    }
}

TEST(PowerSpectrumCSV, LegacyChannelAndFftAnalysis) {
    PowerSpectrumAnalysis a = testing::psdAnalysis();
    a.parameters.algorithm = PowerSpectrumAlgorithm::fft;
    // Without a segment strategy the header line is still written, with N/A as its value.
    a.parameters.segmentStrategy.reset();
    PowerSpectrumChannelResult& c = a.channelResults[0];
    // Clears the optional fields of the first channel only, which is the one row() returns below.
    // Unit texts then read "unknown (legacy)", while missing numbers become empty cells rather
    // than zeros.
    c.originalUnit.reset();
    c.normalizedAmplitudeUnit.reset();
    c.unitScaleToMicrovolts.reset();
    c.actualStartTime.reset();
    c.actualEndTime.reset();
    c.firstSampleIndex.reset();
    c.sampleCount.reset();
    c.algorithmVersion.reset();
    c.peakFrequency.reset();
    const std::vector<std::string> all = lines(a);
    EXPECT_NE(std::find(all.begin(), all.end(), "# algorithm,FFT"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "# welch_segment_strategy,N/A"), all.end());
    const auto psd = row(all, "psd");
    EXPECT_EQ(psd.at("original_unit"), "unknown (legacy)");
    EXPECT_EQ(psd.at("normalized_amplitude_unit"), "unknown (legacy)");
    // The power units are built from the amplitude unit's text, so the placeholder gets the same
    // endings as a real unit.
    EXPECT_EQ(psd.at("psd_unit"), "unknown (legacy)\xC2\xB2/Hz");
    EXPECT_EQ(psd.at("integrated_power_unit"), "unknown (legacy)\xC2\xB2");
    for (const char* empty : {"scale_to_microvolts", "actual_start_seconds", "actual_end_seconds",
                              "first_sample_index", "sample_count", "peak_frequency_hz"})
        EXPECT_EQ(psd.at(empty), "") << empty;
    EXPECT_EQ(psd.at("algorithm_version"), "legacy/unknown");
    EXPECT_EQ(psd.at("validity"), "legacy/unknown");
    // The FFT text has no segment mean, unlike the Welch rows, which read "global mean then
    // segment mean before taper".
    EXPECT_EQ(psd.at("detrend"), "global mean before taper");
}

TEST(PowerSpectrumCSV, OutsideTextIsQuotedAndWarningsCloseTheFile) {
    PowerSpectrumAnalysis a = testing::psdAnalysis();
    // A label with both a comma and quotes: the cell must be enclosed in quotes and its inner
    // quotes doubled, or the columns after it would shift.
    a.channelResults[0].channelLabel = "T3, \"left\"";
    // Both lists are cleared together, because an export with lists of unequal length is refused.
    a.channelResults[1].frequencies.clear();
    a.channelResults[1].powerSpectralDensity.clear();
    a.warnings = {"Short window, low resolution", "second"};
    const std::vector<std::string> all = lines(a);
    EXPECT_EQ(all.back(), "# warning,second");
    EXPECT_EQ(all[all.size() - 2], "# warning,\"Short window, low resolution\"");
    // The last data row comes right before the warnings: Fp2 has no bins but still its band rows.
    EXPECT_EQ(all[all.size() - 3].rfind("band_power,Fp2,", 0), 0u);
    std::size_t labelled = 0;
    for (const std::string& line : all)
        if (line.rfind("psd,\"T3, \"\"left\"\"\",", 0) == 0 ||
            line.rfind("band_power,\"T3, \"\"left\"\"\",", 0) == 0)
            ++labelled;
    EXPECT_EQ(labelled, 5u);  // three bins and two bands

    // With neither channels nor warnings, the column header is the last line.
    PowerSpectrumAnalysis none = testing::psdAnalysis();
    none.channelResults.clear();
    const std::vector<std::string> empty = lines(none);
    EXPECT_EQ(empty.back().rfind("section,", 0), 0u);
}

TEST(PowerSpectrumCSV, FileIsWrittenWholeWithoutAFinalLineFeedAndNotAtAllOnAMismatch) {
    const Recording recording = testing::minimalRecording();
    const ResearchExportArtifact artifact = exportPowerSpectrumCSV(recording, testing::psdAnalysis());
    EXPECT_EQ(artifact.title, "PSD CSV");
    EXPECT_EQ(artifact.url.extension(), ".csv");
    EXPECT_EQ(artifact.url.filename().string().rfind("QVR-AB000000-research-power-spectrum-", 0), 0u);
    const std::string text = fileText(artifact.url);
    ASSERT_FALSE(text.empty());
    // This CSV ends without a line feed, unlike the recording overview CSV, which ends with one.
    EXPECT_NE(text.back(), '\n');
    EXPECT_EQ(splitLines(text).size(), lines(testing::psdAnalysis()).size());

    PowerSpectrumAnalysis bad = testing::psdAnalysis();
    // Fp2 keeps its three frequencies but has only two densities left. The message must name that
    // channel, not the intact first one.
    bad.channelResults[1].powerSpectralDensity.pop_back();
    // Counting the directory's entries shows that nothing was left behind, whatever name the
    // refused file would have had.
    const auto before = std::distance(fs::directory_iterator(temporaryDirectory()), fs::directory_iterator());
    try {
        (void)exportPowerSpectrumCSV(recording, bad);
        ADD_FAILURE() << "a short PSD list was exported";
    } catch (const HandoffContractError& e) {
        EXPECT_STREQ(e.what(), "PSD frequency/value length mismatch for Fp2.");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(temporaryDirectory()), fs::directory_iterator()), before);
}

TEST(PowerSpectrumCSV, BytesDoNotDependOnADecimalCommaLocale) {
    PowerSpectrumAnalysis a = testing::psdAnalysis();
    // Three values for the three bins: one small enough to need an exponent, one short fraction
    // and one that fills the twelve digits. A decimal comma in any of them would also split the
    // cell in two.
    a.channelResults[0].powerSpectralDensity = {1.5e-7, 2.25, 1.0 / 3};
    // Rendered before the locale changes, so it can serve as the reference. If no such locale can
    // be set up, the test is skipped rather than passed.
    const std::vector<std::string> plain = lines(a);
    testing::ScopedDecimalCommaLocale locale;
    if (!locale.active()) GTEST_SKIP() << "no decimal-comma locale could be made here";
    EXPECT_EQ(lines(a), plain);
}

TEST(PowerSpectrumJSON, RecordFileParsesWithItsNineKeys) {
    const ResearchExportArtifact artifact =
        exportPowerSpectrumJSON(testing::minimalRecording(), testing::psdAnalysis(),
                                testing::provenanceFor(ResearchAnalysisKind::powerSpectrum));
    EXPECT_EQ(artifact.title, "PSD JSON");
    EXPECT_EQ(artifact.url.extension(), ".json");
    EXPECT_NE(artifact.url.filename().string().find("-research-power-spectrum-"), std::string::npos);
    const json::Json document = json::parse(fileText(artifact.url));
    EXPECT_EQ(document.size(), 9u);
    EXPECT_EQ(document["analysis"]["channelResults"].size(), 2u);
}

TEST(PowerSpectrumFigures, PlotPageRendersAndAFigureWithoutPngDataIsAnError) {
    const Recording recording = testing::minimalRecording();
    const ResearchExportArtifact artifact = exportPowerSpectrumPlotPNG(recording, testing::psdAnalysis());
    EXPECT_EQ(artifact.title, "PSD Plot PNG");
    EXPECT_NE(artifact.url.filename().string().find("-research-power-spectrum-plot-"), std::string::npos);
    const auto image = figures::decodePng(fileText(artifact.url));
    ASSERT_TRUE(image);
    // The page is 1600 x 980 points drawn at scale 2, so the file has 3200 x 1960 pixels.
    EXPECT_EQ(image->width, 1600 * 2);
    EXPECT_EQ(image->height, 980 * 2);

    // Declared after the successful export because PNG encoding fails while this object lives. The
    // export must then throw an ImportError rather than return an artifact without a picture.
    figures::testing::ScopedPngEncodingFailure failure;
    try {
        (void)exportPowerSpectrumPlotPNG(recording, testing::psdAnalysis());
        ADD_FAILURE() << "no PNG data was reported as a figure";
    } catch (const ImportError& e) {
        EXPECT_EQ(e.code(), ImportError::Code::signalReadFailed);
    }
}

// The plot page's file holds the page drawn whole, its curves crossing the rows where the page
// is cut to be drawn side by side.
TEST(PowerSpectrumFigures, PlotPageFileIsThePageDrawnWhole) {
    const Recording recording = testing::minimalRecording();
    PowerSpectrumAnalysis analysis = testing::psdAnalysis();
    for (std::size_t c = 0; c < analysis.channelResults.size(); ++c) {
        PowerSpectrumChannelResult& r = analysis.channelResults[c];
        r.frequencies.clear();
        r.powerSpectralDensity.clear();
        // 161 bins from 0 to 80 Hz that jump between 1000 and values from 0.01 to 0.07, about five
        // decades on a log scale. Adding the channel number puts the two curves out of step: where
        // one is high the other is low. The steep strokes cross much of the plot's height, so a
        // faulty seam would change pixels.
        for (int i = 0; i <= 160; ++i) {
            r.frequencies.push_back(i * 0.5);
            r.powerSpectralDensity.push_back((i + static_cast<int>(c)) % 2 ? 1e3 : 1e-2 * (1 + i % 7));
        }
    }
    const ResearchExportArtifact artifact = exportPowerSpectrumPlotPNG(recording, analysis);
    // The reference is drawn in one piece by the same drawing function, with the same size and
    // scale as the exported page.
    const std::optional<std::string> whole =
        figures::renderPng(kPowerSpectrumFigureWidth, kPowerSpectrumFigureHeight, kAnalysisFigureScale,
                           [&](figures::Surface& s) {
                               drawPowerSpectrumFigure(
                                   s, analysis, {0, 0, kPowerSpectrumFigureWidth, kPowerSpectrumFigureHeight},
                                   kPowerSpectrumFigureWidth);
                           });
    ASSERT_TRUE(whole);
    // Decoded pixels are compared, not file bytes, so a different compression of the same picture
    // does not matter.
    const auto written = figures::decodePng(fileText(artifact.url));
    const auto expected = figures::decodePng(*whole);
    ASSERT_TRUE(written && expected);
    EXPECT_EQ(written->width, expected->width);
    EXPECT_EQ(written->height, expected->height);
    // Width and height are checked first, since equal bytes alone would not prove the same shape.
    // A mismatch here prints false rather than two pixel buffers.
    EXPECT_TRUE(written->bytes == expected->bytes);
}

TEST(PowerSpectrumFigures, ParameterBlockAndLegendLines) {
    PowerSpectrumAnalysis a = testing::psdAnalysis();
    // Without unit metadata the block falls back to "sample units", both in the unit itself and in
    // the note in brackets.
    a.parameters.psdUnitMetadata.reset();
    const std::vector<std::string> block = powerSpectrumParameterLines(a);
    ASSERT_EQ(block.size(), 7u);
    EXPECT_EQ(block[1], "Window: 2.00-12.00 s");
    EXPECT_EQ(block[3], "PSD units: sample units\xC2\xB2/Hz (fallback sample units)");
    EXPECT_EQ(block[6],
              "Algorithm: Welch PSD; segment: 512 samples; overlap: 50%; taper: Hann; FFT: 512; resolution: "
              "0.5 Hz");
    // The percentage is the relative power of the alpha band, 0.6, shown with one decimal.
    EXPECT_EQ(powerSpectrumLegendLine(a.channelResults[0]),
              "Fp1: peak 10.00 Hz, dominant band Alpha (60.0%)");
    // A missing peak is spelled out as "Unavailable" and the rest of the legend line stays.
    a.channelResults[0].peakFrequency.reset();
    EXPECT_EQ(powerSpectrumLegendLine(a.channelResults[0]).rfind("Fp1: peak Unavailable, ", 0), 0u);
}

// Builds one channel per label, each with a power for every band in
// kAllPowerSpectrumFrequencyBands, in that order. The power is 1 plus the channel's index, so five
// channels run from 1 to 5 and a map has a real range to show.
PowerSpectrumAnalysis scalpAnalysis(const std::vector<std::string>& labels) {
    PowerSpectrumAnalysis a = testing::psdAnalysis();
    a.channelResults.clear();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        PowerSpectrumChannelResult c = testing::psdChannel(static_cast<std::int64_t>(i), labels[i]);
        c.bandPowers.clear();
        for (const PowerSpectrumFrequencyBand band : kAllPowerSpectrumFrequencyBands)
            c.bandPowers.push_back(bandPower(band, 1.0 + static_cast<double>(i), 0.1));
        a.channelResults.push_back(c);
    }
    return a;
}

PowerSpectrumAnalysis scalpAnalysisForFigure() {
    return scalpAnalysis({"Fz", "Cz", "Pz", "C3", "C4"});
}

TEST(ScalpTopography, MapsDeltaToGammaFromPlaceableUnderivedChannels) {
    const Recording recording = testing::minimalRecording();
    PowerSpectrumAnalysis a = scalpAnalysis({"Fz", "Cz", "Pz", "C3", "C4"});
    // Theta is valid on two channels only: no theta map.
    for (std::size_t i = 2; i < a.channelResults.size(); ++i)
        a.channelResults[i].bandPowers[2].validity = AnalysisResultValidity{"invalid", "x", "v"};
    const std::vector<ScalpTopographyMap> maps = scalpTopographyMaps(recording, a);
    std::vector<PowerSpectrumFrequencyBand> bands;
    for (const auto& m : maps) bands.push_back(m.band);
    EXPECT_EQ(bands, (std::vector<PowerSpectrumFrequencyBand>{
                         PowerSpectrumFrequencyBand::delta, PowerSpectrumFrequencyBand::alpha,
                         PowerSpectrumFrequencyBand::beta, PowerSpectrumFrequencyBand::gamma}));
    ASSERT_FALSE(maps.empty());
    EXPECT_EQ(maps[0].electrodes.size(), 5u);
    EXPECT_TRUE(maps[0].range && maps[0].range->isLogarithmic);
    EXPECT_TRUE(maps[0].image);

    // The result is optional, as there may be nothing to draw, so it is checked before it is
    // dereferenced.
    const std::optional<ResearchExportArtifact> artifact = exportScalpTopographyPNG(recording, a);
    ASSERT_TRUE(artifact);
    EXPECT_EQ(artifact->title, "Scalp Topography PNG");
    const auto image = figures::decodePng(fileText(artifact->url));
    ASSERT_TRUE(image);
    // One pixel per point here, unlike the plot page, which is drawn at scale 2.
    EXPECT_EQ(image->width, 1500);
    EXPECT_EQ(image->height, 560);
}

TEST(ScalpTopography, DerivedChannelsAloneGiveNoFigureAndNoFile) {
    PowerSpectrumAnalysis a = scalpAnalysis({"Fz", "Cz", "Pz", "C3"});
    // The labels are ones that were placed on the head in the test above, so the derived id alone
    // is what excludes these channels.
    for (auto& c : a.channelResults) c.derivedChannelID = "bipolar:" + c.channelLabel;
    const auto before = std::distance(fs::directory_iterator(temporaryDirectory()), fs::directory_iterator());
    EXPECT_FALSE(exportScalpTopographyPNG(testing::minimalRecording(), a));
    EXPECT_EQ(std::distance(fs::directory_iterator(temporaryDirectory()), fs::directory_iterator()), before);
}

}  // namespace
}  // namespace nevo::ResearchExportEngine

namespace nevo::ResearchExportEngine {
namespace {

TEST(ScalpTopography, FiveMapsShareTheWidthAndLabelTheirBands) {
    const PowerSpectrumAnalysis a = scalpAnalysisForFigure();
    const std::vector<ScalpTopographyMap> maps = scalpTopographyMaps(testing::minimalRecording(), a);
    ASSERT_EQ(maps.size(), 5u);
    // Records the drawing calls instead of making pixels, so positions can be checked exactly.
    figures::testing::RecordingSurface s;
    drawScalpTopographyFigure(s, a, maps, {0, 0, 1500, 560}, 1500, 560);
    const figures::testing::DrawnText* delta = s.text("Delta 0.5 to 4 Hz");
    const figures::testing::DrawnText* gamma = s.text("Gamma 30 to 80 Hz");
    ASSERT_TRUE(delta && gamma);
    // Columns of (1500 - 56) / 5 = 288.8 points; heads of radius 0.36 x 288.8 = 103.968, so the
    // labels sit 14 points under a circle whose top is at 110.
    EXPECT_NEAR(delta->at.x + s.measure(delta->text, delta->font).width / 2, 28 + 288.8 / 2, 1e-9);
    EXPECT_NEAR(gamma->at.x + s.measure(gamma->text, gamma->font).width / 2, 28 + 288.8 * 4.5, 1e-9);
    // Top of the head, plus its diameter, plus the distance below it: 110 + 207.936 + 14 =
    // 331.936.
    EXPECT_NEAR(delta->at.y, 110 + 2 * 103.968 + 14, 1e-9);
    EXPECT_NE(
        s.text("Anonymised ID: QVR-AB000000 | 2.00 to 12.00 s | 5 channels | spherical spline (Perrin and "
               "others, 1989)"),
        nullptr);
    std::size_t upperLabels = 0;
    for (const auto& t : s.texts)
        if (t.font.monospaced && t.text.size() > 6 &&
            t.text.compare(t.text.size() - 6, 6, " \xC2\xB5V\xC2\xB2") == 0)
            ++upperLabels;
    EXPECT_EQ(upperLabels, 5u);
    EXPECT_EQ(s.images.size(), 5u);
}

}  // namespace
}  // namespace nevo::ResearchExportEngine

namespace nevo::ResearchExportEngine {
namespace {

TEST(PowerSpectrumFigures, TwelveChannelsDrawTwelveCurvesAndEightLegendLines) {
    PowerSpectrumAnalysis a = testing::psdAnalysis();
    a.parameters.psdUnitMetadata =
        PSDUnitMetadata{{"uV"}, "uV\xC2\xB2/Hz", PSDUnitSource::edfPhysicalDimension, ""};
    a.channelResults.clear();
    for (int i = 0; i < 12; ++i) {
        PowerSpectrumChannelResult c = testing::psdChannel(i, "E" + std::to_string(i));
        c.frequencies = {1, 2, 3};
        // Three densities for three frequencies; the last one grows with the channel, so the
        // curves end at different heights.
        c.powerSpectralDensity = {1, 2, 3.0 + i};
        a.channelResults.push_back(c);
    }
    figures::testing::RecordingSurface s;
    drawPowerSpectrumFigure(s, a, {0, 0, 1600, 980}, 1600);
    std::size_t legend = 0, curves = 0;
    for (const auto& t : s.texts)
        if (t.text.find(": peak ") != std::string::npos) ++legend;
    for (const auto& p : s.paths)
        if (p.stroke && p.stroke->width == 1.8) ++curves;
    // The legend stops at eight lines while the curves do not, so channels beyond it need the
    // label on their curve to be identified.
    EXPECT_EQ(legend, 8u);
    EXPECT_EQ(curves, 12u);
    // The ninth curve takes the first colour again.
    EXPECT_NE(s.text("E8"), nullptr);
    EXPECT_EQ(s.text("E8")->colour, seriesColor(0));
    EXPECT_NE(s.text("log10 PSD (uV\xC2\xB2/Hz)"), nullptr);
}

}  // namespace
}  // namespace nevo::ResearchExportEngine

namespace nevo::ResearchExportEngine {
namespace {

TEST(AnalysisExportScreen, UserTextsThatLookIdentifyingAreRedactedInEveryForm) {
    PowerSpectrumAnalysis a = testing::psdAnalysis();
    // Each text combines a word for a person with a date. The montage state, source label and run
    // name are separate fields, so each needs its own screening.
    a.parameters.montageReferenceState = "Patient 12.03.1980 (Referential)";
    AnalysisDataSourceSnapshot source;
    source.kind = AnalysisDataSourceKind::processed;
    source.label = "Run for patient 12.03.1980";
    source.preprocessingRunName = "Run for patient 12.03.1980";
    a.parameters.dataSource = source;
    const std::vector<std::string> all = lines(a);
    EXPECT_NE(std::find(all.begin(), all.end(), "# montage_reference_state,[redacted]"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "# data_source_label,[redacted]"), all.end());
    AnalysisProvenance provenance = testing::provenanceFor(ResearchAnalysisKind::powerSpectrum);
    // The provenance holds its own copies of these texts, so the JSON record could reveal them
    // even if the analysis part were redacted.
    provenance.montageReferenceState = a.parameters.montageReferenceState;
    provenance.preprocessingRunName = "Run for patient 12.03.1980";
    const std::string json =
        encodeExportRecord(PowerSpectrumExport::of(testing::minimalRecording(), a, provenance, kAt));
    // Searches the whole output for the date, beyond the two lines checked above, in case another
    // line repeats one of the texts.
    for (const std::string& text : all) EXPECT_EQ(text.find("12.03.1980"), std::string::npos) << text;
    EXPECT_EQ(json.find("12.03.1980"), std::string::npos);
    // Only the offending part is replaced: the filter text on the same line is kept.
    EXPECT_EQ(powerSpectrumParameterLines(a)[5], "Processing: [redacted]; Filter off; native rate");
    // Ordinary settings texts are written as they are.
    EXPECT_EQ(powerSpectrumParameterLines(testing::psdAnalysis())[5],
              "Processing: Original/reference as recorded; Filter off; native rate");
}

}  // namespace
}  // namespace nevo::ResearchExportEngine
