/*
 * Checks the exact wording, rounding and table layout that the timeline text functions give for
 * the Band Power Timeline and Time-Frequency modules. Inputs are plain structs filled in memory by
 * the helpers below, so no signal is read and no spectrum is computed. The same bins are passed
 * with different module kinds and display modes, because these two arguments choose titles, the
 * lead column and the form of a cell. Texts are compared whole, so a change of wording or of a
 * digit fails here.
 */
#include "analysispages/BandPowerTimelineTexts.h"

#include <gtest/gtest.h>

namespace nevo::analysispages {
namespace {

using Band = PowerSpectrumFrequencyBand;
using Mode = PowerSpectrumDisplayMode;
const AnalysisResultValidity kValid{"valid", std::nullopt, "v"};
const AnalysisResultValidity kUnavailable{"unavailable", std::string("short"), "v"};

// Both validities default to valid, so a case names just the one it wants to spoil. The braces in
// the return fill the struct by position and must follow its field order.
PowerSpectrumBandPower power(Band band, double absolute, double relative,
                             std::optional<AnalysisResultValidity> validity = kValid,
                             std::optional<AnalysisResultValidity> relativeValidity = kValid) {
    return {band, absolute, relative, validity, relativeValidity};
}

// Bins start 10 s apart but last 20 s, so neighbours overlap by half: 0-20, 10-30, 20-40. Each
// holds a single alpha entry, which makes alpha the dominant band.
BandPowerTimelineChannelResult channelWithBins(std::size_t n) {
    BandPowerTimelineChannelResult c;
    c.channelLabel = "Cz";
    for (std::size_t i = 0; i < n; ++i) {
        BandPowerTimelineBin bin;
        bin.startTime = 10.0 * static_cast<double>(i);
        bin.duration = 20;
        bin.bandPowers = {power(Band::alpha, 4, 0.5)};
        c.bins.push_back(bin);
    }
    return c;
}

TEST(BandPowerTimelineTexts, TheModuleTitleDecidesKindBinsAndTitles) {
    EXPECT_TRUE(timeline::isTimeFrequency(ResearchAnalysisKind::timeFrequency));
    EXPECT_EQ(timeline::targetBinCount(ResearchAnalysisKind::timeFrequency), 10);
    EXPECT_EQ(timeline::targetBinCount(ResearchAnalysisKind::bandPowerTimeline), 12);
    // Any other module gives the Band Power Timeline values.
    EXPECT_EQ(timeline::analysisKind(ResearchAnalysisKind::spectrogram),
              ResearchAnalysisKind::bandPowerTimeline);
    EXPECT_EQ(timeline::targetBinCount(ResearchAnalysisKind::spectrogram), 12);
    EXPECT_EQ(timeline::recomputeTitle(ResearchAnalysisKind::timeFrequency),
              "Recomputing Time-Frequency Analysis");
    EXPECT_EQ(timeline::noChannelWarning(ResearchAnalysisKind::bandPowerTimeline),
              "Select at least one channel before running Band Power Timeline.");
    EXPECT_EQ(timelinePresetName(ResearchAnalysisKind::bandPowerTimeline, PowerSpectrumOverlapOption::fifty),
              "Band Power Timeline 50%");
    EXPECT_EQ(timeline::methodNote(ResearchAnalysisKind::spectrogram), "");
}

TEST(BandPowerTimelineTexts, CellsAndLeadTexts) {
    BandPowerTimelineBin bin;
    // Each band stands for one state: alpha is fully valid, beta has a failed absolute validity,
    // theta lacks the relative validity, and delta is a valid zero. Gamma is left out on purpose.
    bin.bandPowers = {power(Band::alpha, 12345.678, 0.2534), power(Band::beta, 2, 0.1, kUnavailable),
                      power(Band::theta, 3, 0.3, kValid, std::nullopt), power(Band::delta, 0, 0)};
    struct Case {
        Band band;
        Mode mode;
        std::string text;
    };
    // Absolute values keep four significant digits, so 12345.678 turns into 1.235e+04, while
    // shares are multiplied by 100 and keep one decimal: 0.2534 gives 25.3%. A valid zero prints
    // as 0.0%, distinct from both "Unavailable" and the empty cell.
    const Case cases[] = {
        {Band::alpha, Mode::absolute, "1.235e+04"},
        {Band::alpha, Mode::relative, "25.3%"},
        {Band::beta, Mode::absolute, "Unavailable"},
        {Band::theta, Mode::absolute, "3"},
        {Band::theta, Mode::relative, "Unavailable"},  // both validities needed
        {Band::gamma, Mode::absolute, ""},             // no entry
        {Band::delta, Mode::relative, "0.0%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timelineBandValueText(bin, c.band, c.mode), c.text) << bandTitle(c.band);

    BandPowerTimelineBin peakOnly;
    peakOnly.peakFrequency = 9.876;
    // The one band entry is unavailable, so it cannot count as dominant and the Time-Frequency
    // lead falls back to the peak, 9.876 rounded to 9.88.
    peakOnly.bandPowers = {power(Band::alpha, 1, 0.1, kUnavailable)};
    EXPECT_EQ(timelineBinLeadText(peakOnly, ResearchAnalysisKind::timeFrequency), "Peak 9.88 Hz");
    EXPECT_EQ(timelineBinLeadText(peakOnly, ResearchAnalysisKind::bandPowerTimeline), "9.88 Hz");
    EXPECT_EQ(timelineBinLeadText(BandPowerTimelineBin{}, ResearchAnalysisKind::bandPowerTimeline), "");
    BandPowerTimelineBin dominant = peakOnly;
    // Alpha wins on absolute power, 7 against 5, although its relative share is the smaller one
    // (0.3 against 0.5).
    dominant.bandPowers = {power(Band::theta, 5, 0.5), power(Band::alpha, 7, 0.3)};
    EXPECT_EQ(timelineBinLeadText(dominant, ResearchAnalysisKind::timeFrequency), "Alpha");
    EXPECT_EQ(timelineBinLeadText(dominant, ResearchAnalysisKind::bandPowerTimeline), "9.88 Hz");
}

TEST(BandPowerTimelineTexts, TablesShowTwelveBinsAndCountAll) {
    struct Case {
        std::size_t bins;
        std::string caption;
        std::optional<std::string> footnote;
    };
    // The cases sit on both sides of the 12-row limit and cover singular and plural. The caption
    // counts every bin, the footnote just the hidden ones: 40 - 12 = 28.
    const Case cases[] = {
        {1, "1 time bin", std::nullopt},
        {12, "12 time bins", std::nullopt},
        {13, "13 time bins", "1 more time bin is in the computed local analysis."},
        {40, "40 time bins", "28 more time bins are in the computed local analysis."},
    };
    for (const auto& c : cases) {
        const auto t = timelineChannelTable(channelWithBins(c.bins), ResearchAnalysisKind::bandPowerTimeline,
                                            Mode::absolute, {});
        EXPECT_EQ(t.caption, c.caption);
        EXPECT_EQ(t.footnote, c.footnote);
        EXPECT_EQ(t.table.rows.size(), std::min<std::size_t>(c.bins, 12));
    }
    auto channel = channelWithBins(2);
    // Infraslow is added after alpha and to the second bin alone. Its column must still come
    // first, in frequency order, and the first row gets an empty cell there.
    channel.bins[1].bandPowers.push_back(power(Band::infraslow, 1, 0.1));
    // Bin starts are 0 and 10, so the second row alone gets the exclusion note.
    const auto overlaps = [](double start, double) { return start >= 10; };
    const auto tf =
        timelineChannelTable(channel, ResearchAnalysisKind::timeFrequency, Mode::absolute, overlaps);
    EXPECT_EQ(tf.table.rowTitle, "Time");
    ASSERT_EQ(tf.table.columns.size(), 3U);
    EXPECT_EQ(tf.table.columns[0], (AnalysisTableColumn{"Dominant", std::nullopt, true}));
    EXPECT_EQ(tf.table.columns[1], (AnalysisTableColumn{"Infraslow", std::string("0.016-0.1 Hz"), false}));
    EXPECT_EQ(tf.table.columns[2], (AnalysisTableColumn{"Alpha", std::string("8-13 Hz"), false}));
    EXPECT_EQ(tf.table.rows[0].name, "0.0-20.0 s");
    EXPECT_EQ(tf.table.rows[0].values, (std::vector<std::string>{"Alpha", "", "4"}));
    EXPECT_FALSE(tf.table.rows[0].note);
    EXPECT_EQ(tf.table.rows[1].note, std::string("Manual excluded window overlaps this bin."));
    const auto bpt =
        timelineChannelTable(channel, ResearchAnalysisKind::bandPowerTimeline, Mode::relative, {});
    EXPECT_EQ(bpt.table.columns[0], (AnalysisTableColumn{"Peak", std::nullopt, false}));
    EXPECT_EQ(timelineTablesHeading(ResearchAnalysisKind::bandPowerTimeline, Mode::relative),
              "Relative Band Power Timeline");
    EXPECT_EQ(timelineTablesHeading(ResearchAnalysisKind::timeFrequency, Mode::relative),
              "Time-Frequency Band Matrix");
}

TEST(BandPowerTimelineTexts, SixteenParameterRowsWithLegacyFallbacks) {
    BandPowerTimelineParameters p;
    p.recordingLabel = "Sleep 01";
    p.selectedChannelLabels = {"Fz", "Cz"};
    p.startTime = 30;
    p.duration = 600.125;
    p.overlapSummary = "50% (256 samples)";
    // Clearing the optional fields imitates an older result that never recorded them; each such
    // row must then show a substitute text.
    p.coverageMode.reset();
    p.coverageDescription.reset();
    p.psdUnitMetadata.reset();
    p.dataSource = AnalysisDataSourceSnapshot::raw();
    const auto rows = timelineParameterRows(p);
    ASSERT_EQ(rows.size(), 16U);
    EXPECT_EQ(rows[1], (TextRow{"Selected channels", "Fz, Cz"}));
    EXPECT_EQ(rows[2], (TextRow{"Start time", "30.00 s"}));
    // 600.125 is exact in binary, so two decimals is a true tie; it goes to the even digit, 600.12
    // and not 600.13.
    EXPECT_EQ(rows[3], (TextRow{"Duration", "600.12 s"}));
    EXPECT_EQ(rows[4], (TextRow{"Coverage mode", "Legacy coverage unknown"}));
    EXPECT_EQ(rows[5], (TextRow{"Analyzed coverage", "Legacy result: actual intervals must be reviewed"}));
    EXPECT_EQ(rows[9], (TextRow{"Data source", "Raw | Original Recording Data"}));
    EXPECT_EQ(rows[10], (TextRow{"Original physical dimension", "Unavailable"}));
    EXPECT_EQ(rows[11], (TextRow{"PSD unit label", "sample units\xC2\xB2/Hz"}));
    EXPECT_EQ(rows[12], (TextRow{"PSD unit source", "fallback sample units"}));
    EXPECT_EQ(rows[14], (TextRow{"Overlap", "50% (256 samples)"}));
    // Metadata that is present with an empty first field gives an empty row 10, whereas absent
    // metadata gave "Unavailable" above.
    p.psdUnitMetadata = PSDUnitMetadata{{}, "uV\xC2\xB2/Hz", PSDUnitSource::edfPhysicalDimension, ""};
    EXPECT_EQ(timelineParameterRows(p)[10].second, "");
    EXPECT_EQ(timelineParameterRows(p)[12].second, "EDF physical dimension");
}

TEST(BandPowerTimelineTexts, OverlapLabelsParseByTheirLeadingOption) {
    // The option has to stand alone at the start: a space and more text may follow it, but "50%x"
    // is refused. A mixed summary has no single option, so callers must handle the empty result.
    EXPECT_EQ(overlapOptionFromLabel("75%"), PowerSpectrumOverlapOption::seventyFive);
    EXPECT_EQ(overlapOptionFromLabel("25% (64 samples)"), PowerSpectrumOverlapOption::twentyFive);
    EXPECT_EQ(overlapOptionFromLabel("50%x"), std::nullopt);
    EXPECT_EQ(overlapOptionFromLabel("Mixed: 0, 128 samples"), std::nullopt);
}

TEST(BandPowerTimelineTexts, FigureBlockAndTrendTexts) {
    BandPowerTimelineAnalysis a;
    a.parameters.startTime = 300;
    a.parameters.duration = 600;
    EXPECT_EQ(heatmapAxisSummary(a, Mode::absolute, true).xUnit, "min");
    a.parameters.duration = 119;
    EXPECT_EQ(heatmapAxisSummary(a, Mode::absolute, false).xUnit, "s");
    EXPECT_EQ(heatmapAxisSummary(a, Mode::relative, false).legend, std::string("color = relative power (%)"));
    EXPECT_EQ(bandSummaryAxisSummary(Mode::relative).yTitle, "Mean relative power");
    EXPECT_EQ(heatmapReadingSentence(Mode::relative),
              "Color intensity represents relative band power per local time bin.");
    a.parameters.psdUnitMetadata =
        PSDUnitMetadata{{"uV"}, "uV\xC2\xB2/Hz", PSDUnitSource::edfPhysicalDimension, ""};
    // Band power is density summed over frequency, so the unit loses its "/Hz".
    EXPECT_EQ(heatmapUnitText(a, Mode::absolute), "uV\xC2\xB2");
    a.parameters.psdUnitMetadata.reset();
    EXPECT_EQ(heatmapUnitText(a, Mode::absolute), "unknown");
    // The literal is split because a hex escape takes in every hex digit after it; "\x9345" would
    // be read as one escape. The three bytes are a UTF-8 en dash.
    EXPECT_EQ(heatmapColourRangeText(45, "%", true),
              "Color range: 0\xE2\x80\x93"
              "45 %");
    const std::string elsewhere = heatmapColourRangeText(45, "%", false);
    EXPECT_EQ(elsewhere.rfind(timeline::kHeatmapReadingNote, 0), 0U);
    // The last six bytes are the final byte of the dash plus the five characters "45 %.".
    EXPECT_EQ(elsewhere.substr(elsewhere.size() - 6),
              "\x93"
              "45 %.");

    a.parameters.duration = 600;
    const auto t = trendTexts(a, Band::alpha, Mode::relative);
    EXPECT_EQ(t.title, "Relative power (%) by time");
    // The window starts at 300 s, yet the axis begins at 0: trend time counts from the window's
    // start, and 600 s make 10 min.
    EXPECT_EQ(t.axisLine, "Time: 0-10 min");
    EXPECT_EQ(t.modeText, "Alpha relative");
    EXPECT_EQ(t.accessibilityValue, "Alpha Relative");
    EXPECT_EQ(t.summaryLines, (std::vector<std::string>{"x-axis Time (min);", "y-axis Relative power (%)"}));
}

}  // namespace
}  // namespace nevo::analysispages
