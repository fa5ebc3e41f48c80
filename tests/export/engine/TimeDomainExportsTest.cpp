/*
 * Checks the time-domain export: the CSV lines, the bundle folder and the figure with its bar
 * chart. CSV cases work on the list of lines that lines() returns and find the rows by their
 * distance from the column header or from the end. The bundle cases write real files and compare
 * the temporary directory before and after the call. Figure cases draw onto a RecordingSurface and
 * look up the texts and strokes it kept.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "base/Files.h"
#include "base/json/Json.h"
#include "export/engine/AnalysisCsvReading.h"
#include "export/engine/AnalysisExportFixtures.h"
#include "export/engine/AnalysisFigureRenderers.h"
#include "export/engine/AnalysisFigureStyle.h"
#include "export/engine/DecimalCommaLocale.h"
#include "export/engine/ExportCsvHeaders.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/TimeDomainExports.h"
#include "export/engine/TimeDomainFigure.h"
#include "figures/FigureFiles.h"
#include "figures/FigureTestSupport.h"

namespace nevo::ResearchExportEngine {
namespace {

namespace fs = std::filesystem;
using figures::testing::RecordingSurface;
using testing::csvCells;

// Kept constant so that the lines made under two locales can differ only through number
// formatting.
const Timestamp kAt = Timestamp::fromUnixSeconds(1'741'083'330);

std::vector<std::string> lines(const TimeDomainAnalysis& a) {
    return timeDomainCSVLines(testing::minimalRecording(), a, kAt);
}

// Gives a marker text for an unreadable file, so that a missing bundle member shows up in the
// failed comparison.
std::string fileText(const fs::path& path) {
    return files::readWholeFile(path).value_or("<missing>");
}

TEST(TimeDomainCSV, CommentLinesHeaderAndRows) {
    TimeDomainAnalysis a = testing::timeDomainAnalysis();
    // A sixteenth is exact in binary, so the expected cell needs no allowance for rounding.
    a.channelResults[0].lineNoiseEstimate = 0.0625;
    a.channelResults[0].isFlatlineLikely = true;
    a.channelResults[0].isClippingLikely = true;
    a.channelResults[0].warnings = {"Short window", "gap, bridged"};
    // The values are given by position and must follow the order of the members. The window from 0
    // to 10 s at 256 Hz matches the sample range 0 to 2560.
    a.channelResults[0].signalMetadata =
        AnalysisChannelMetadata{"channel-0", 0, "uV", "uV", 1, 256, 0, 10, 0, 2560, "time-domain-1"};
    const std::vector<std::string> all = lines(a);
    EXPECT_EQ(all[0], "# EEG Nevoscan Time-Domain Signal Metrics CSV");
    EXPECT_EQ(all[10], "# disclaimer,\"" + std::string(testing::kExportDisclaimer) + "\"");
    EXPECT_EQ(all[11], "# data_source,Raw");
    // Comment lines start with '#', so the first line that starts with "channel," is the column
    // header. The units line and the data rows are then reached from it by offset.
    const auto header = std::find_if(all.begin(), all.end(),
                                     [](const std::string& l) { return l.rfind("channel,", 0) == 0; });
    ASSERT_NE(header, all.end());
    // The units line stands right before the column header, after the data-source lines, unquoted.
    EXPECT_EQ(*(header - 1),
              "# metric_units,mean/min/max/rms/peak_to_peak=amplitude_unit; variance=squared_amplitude_unit; "
              "zero_crossings_per_second=1/s; line_noise_estimate=fraction");
    const std::vector<std::string> columns = csvCells(*header);
    // Columns 0 to 13 hold the metrics, flags and warnings, and 14 to 27 the 14 metadata cells
    // that later get a legacy text when a channel has none.
    ASSERT_EQ(columns.size(), 28u);
    EXPECT_EQ(columns[13], "warning");
    EXPECT_EQ(columns[14], "channel_id");
    EXPECT_EQ(columns[27], "psd_density_unit");

    const std::vector<std::string> first = csvCells(*(header + 1));
    ASSERT_EQ(first.size(), 28u);
    EXPECT_EQ(first[0], "Fp1");
    EXPECT_EQ(first[1], "256.000000");
    EXPECT_EQ(first[2], "2560");
    EXPECT_EQ(first[3], "0.125");
    EXPECT_EQ(first[8], "156.25");
    EXPECT_EQ(first[10], "0.0625");
    EXPECT_EQ(first[11], "flagged");
    EXPECT_EQ(first[12], "flagged");
    // The warnings of a channel are joined with "; " into one cell. The comma inside the second
    // one makes the whole cell quoted, which the next check looks for in the raw line, because
    // csvCells drops the quotes.
    EXPECT_EQ(first[13], "Short window; gap, bridged");
    EXPECT_NE((header + 1)->find("\"Short window; gap, bridged\""), std::string::npos);
    EXPECT_EQ(first[14], "channel-0");
    EXPECT_EQ(first[27], "uV\xC2\xB2/Hz");

    // Without a line-noise estimate or metadata: an empty cell, not_flagged twice and 14 legacy cells.
    const std::vector<std::string> second = csvCells(*(header + 2));
    EXPECT_EQ(second[10], "");
    EXPECT_EQ(second[11], "not_flagged");
    EXPECT_EQ(second[12], "not_flagged");
    // A set keeps equal texts once, so a single element means that all 14 cells hold the same
    // text.
    EXPECT_EQ(std::set<std::string>(second.begin() + 14, second.end()),
              std::set<std::string>{"legacy/unknown"});
}

TEST(TimeDomainCSV, QuotedLabelsWarningsLastAndLocaleFreeBytes) {
    TimeDomainAnalysis a = testing::timeDomainAnalysis();
    // Quotes inside a label are doubled and the cell is wrapped in quotes, so the row starts with
    // "O2 ""ref""" in the raw text.
    a.channelResults[1].channelLabel = "O2 \"ref\"";
    // A value without an exact decimal form shows the precision: one third is written with 12
    // digits.
    a.channelResults[1].rmsAmplitude = 1.0 / 3;
    a.warnings = {"one, two"};
    const std::vector<std::string> all = lines(a);
    EXPECT_EQ(all.back(), "# warning,\"one, two\"");
    // The one warning comes last, so the line before it is the row of the second and last channel.
    EXPECT_EQ(all[all.size() - 2].rfind("\"O2 \"\"ref\"\"\",", 0), 0u);
    EXPECT_NE(all[all.size() - 2].find(",0.333333333333,"), std::string::npos);

    // Created after the reference lines, and in force until the test ends, so the second call
    // formats its numbers under the decimal comma.
    testing::ScopedDecimalCommaLocale locale;
    if (!locale.active()) GTEST_SKIP() << "no decimal-comma locale could be made here";
    EXPECT_EQ(lines(a), all);
}

TEST(TimeDomainExports, BundleHoldsItsSixFilesAndEachExportIsNew) {
    const Recording recording = testing::minimalRecording();
    const TimeDomainAnalysis a = testing::timeDomainAnalysis();
    const AnalysisProvenance provenance = testing::provenanceFor(ResearchAnalysisKind::timeDomain);
    const auto exportFolder = [] {
        std::set<fs::path> entries;
        for (const auto& e : fs::directory_iterator(temporaryDirectory())) entries.insert(e.path());
        return entries;
    };
    // Taken before the export. Adding the bundle's path must then give exactly the later content,
    // so the loose files made on the way have to be gone and the older entries still present.
    std::set<fs::path> expected = exportFolder();
    const ResearchExportArtifact bundle = exportTimeDomainBundle(recording, a, provenance);
    expected.insert(bundle.url);
    EXPECT_EQ(exportFolder(), expected) << "the files made for the folder are gone";
    EXPECT_EQ(bundle.title, "Time-Domain Metrics All Results");
    EXPECT_NE(bundle.url.filename().string().find("-time-domain-signal-metrics-bundle-"), std::string::npos);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(bundle.url))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"time-domain-metrics.csv", "time-domain-metrics.json",
                                            "time-domain-metrics-plot.png", "parameters.json",
                                            "provenance.json", "disclaimer.txt"}));
    EXPECT_EQ(fileText(bundle.url / "disclaimer.txt"), testing::kExportDisclaimer);
    EXPECT_EQ(json::parse(fileText(bundle.url / "time-domain-metrics.json")).size(), 8u);
    EXPECT_EQ(json::parse(fileText(bundle.url / "parameters.json"))["selectedChannelLabels"].size(), 2u);
    const auto png = figures::decodePng(fileText(bundle.url / "time-domain-metrics-plot.png"));
    ASSERT_TRUE(png);
    // The 1400 by 880 page is rendered at twice its size, giving 2800 by 1760 pixels.
    EXPECT_EQ(png->width, 1400 * 2);
    EXPECT_EQ(png->height, 880 * 2);

    // The same input a second time must get a folder of its own and leave the first one whole.
    const ResearchExportArtifact again = exportTimeDomainBundle(recording, a, provenance);
    EXPECT_NE(again.url, bundle.url);
    EXPECT_TRUE(fs::exists(bundle.url / "time-domain-metrics.csv"));
}

TEST(TimeDomainExports, FigureWithoutPngDataFailsTheBundle) {
    // Makes PNG encoding fail for as long as it lives, so it has to be in place before the export
    // starts.
    figures::testing::ScopedPngEncodingFailure failure;
    try {
        (void)exportTimeDomainBundle(testing::minimalRecording(), testing::timeDomainAnalysis(),
                                     testing::provenanceFor(ResearchAnalysisKind::timeDomain));
        ADD_FAILURE() << "a figure without PNG data was exported";
    } catch (const ImportError& e) {
        // A figure that can't be encoded is reported with the signal read error code, and no
        // bundle is returned.
        EXPECT_EQ(e.code(), ImportError::Code::signalReadFailed);
    }
}

TEST(TimeDomainFigure, SummaryLinesForTheFirstFiveChannelsAndBarsForAll) {
    TimeDomainAnalysis a = testing::timeDomainAnalysis();
    // Only the results are replaced. The window line further down still names Fp1 and Fp2, which
    // shows that its channel list comes from the parameters and not from the results.
    a.channelResults.clear();
    for (int i = 0; i < 7; ++i)
        a.channelResults.push_back(testing::timeDomainChannel(i, "E" + std::to_string(i), 10.0 + i));
    RecordingSurface s;
    drawTimeDomainFigure(s, a, {0, 0, 1400, 880}, 1400);
    int summaries = 0;
    for (const auto& t : s.texts)
        if (t.text.find(": RMS ") != std::string::npos) ++summaries;
    // Seven channels give five summary lines, so the last two appear as bars only.
    EXPECT_EQ(summaries, 5);
    // The first channel has an RMS of 10, and its variance is the square of that, 100.
    ASSERT_NE(s.text("E0: RMS 10; peak-to-peak 80; variance 100"), nullptr);
    EXPECT_NE(s.text("E6"), nullptr);  // the seventh bar's label
    EXPECT_NE(
        s.text("Window: 0.00-10.00 s; channels: Fp1, Fp2; processing: Original/reference as recorded; Filter "
               "off; native rate"),
        nullptr);
}

// NaN and negative values get neither bar nor label, but they keep their slot, so later bars don't
// move up. Zero is a valid value and gets a bar of the minimum height.
TEST(RMSBarChart, BarsOnlyForFiniteNonNegativeValues) {
    std::vector<TimeDomainChannelMetrics> metrics{
        testing::timeDomainChannel(0, "A", 4), testing::timeDomainChannel(1, "B", std::nan("")),
        testing::timeDomainChannel(2, "C", -1), testing::timeDomainChannel(3, "D", 0)};
    RecordingSurface s;
    const figures::Rect rect{100, 100, 400, 200};
    drawRMSBarChart(s, metrics, rect);
    EXPECT_NE(s.text("A"), nullptr);
    EXPECT_EQ(s.text("B"), nullptr);
    EXPECT_EQ(s.text("C"), nullptr);
    ASSERT_NE(s.text("D"), nullptr);
    EXPECT_NE(s.text("4"), nullptr);  // the maximum, "%.4g"
    // Four slots of 100: D's bar (minimum height 2) stands in the last one, 42 wide.
    const double slot = 100, bar = 42;
    // D's slot starts at 100 + 3 * 100 = 400, its bar 29 further at 429, and the label 18 to the
    // left of that, at 411.
    EXPECT_DOUBLE_EQ(s.text("D")->at.x, rect.x + 3 * slot + (slot - bar) / 2 - 18);
    // The colour follows the position in the list, skipped channels included, so D has colour 3
    // and not 1.
    const auto bars = s.strokesIn(seriesColor(3));
    ASSERT_EQ(bars.size(), 1u);
    // The rectangle ends at y = 300, so a bar of height 2 starts at 298.
    EXPECT_DOUBLE_EQ(bars[0]->path.elements().front().points[0].y, rect.maxY() - 2);

    RecordingSurface zero;
    // Zero has a bar only next to a larger value. When the greatest value is zero there is no
    // scale to draw against, and the message is the only text.
    drawRMSBarChart(zero, {testing::timeDomainChannel(0, "A", 0)}, rect);
    ASSERT_EQ(zero.texts.size(), 1u);
    EXPECT_EQ(zero.texts[0].text, "No finite RMS values available");
}

}  // namespace
}  // namespace nevo::ResearchExportEngine
