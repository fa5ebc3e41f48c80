// The saved-result viewer's content: figure settings switching only on their exact texts, the
// legacy texts of results without their optional records, and each kind's rows in both layouts.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analysispages/SavedResultViewer.h"

namespace sv = nevo::analysispages::saved;
using nevo::PowerSpectrumFrequencyBand;

namespace {

// Ignores its argument and gives one fixed text, so the expected source lines depend neither on
// the machine's locale and time zone nor on the timestamp a default-built analysis carries.
std::string fixedTime(nevo::Timestamp) {
    return "Jan 1, 2025, 09:30";
}

// Builds the content by the route the tests share: the result is wrapped in a completed snapshot
// and the stored settings go through SavedFigureSettings::read, so a test passes raw stored texts
// rather than parsed values. Leaving settings out stands for a run that stored none, which reads
// as the defaults.
sv::SavedViewerContent contentOf(nevo::CompletedAnalysisSnapshot::Result result, bool workspace,
                                 std::optional<std::map<std::string, std::string>> settings = std::nullopt) {
    return sv::savedViewerContent(nevo::CompletedAnalysisSnapshot{std::move(result)},
                                  sv::SavedFigureSettings::read(settings), workspace, fixedTime);
}

// Keeps the text rows in their order and drops the figures, so an index into this list is not an
// index into content.rows. A workspace time-domain result without channels has two rows here,
// source line and chart, but one text.
std::vector<std::string> texts(const sv::SavedViewerContent& content) {
    std::vector<std::string> out;
    for (const auto& row : content.rows)
        if (row.kind == sv::SavedRowKind::text) out.push_back(row.text);
    return out;
}

// Gives the row kinds in display order, which lets a test pin the sequence of figures and text
// without repeating their contents.
std::vector<sv::SavedRowKind> kinds(const sv::SavedViewerContent& content) {
    std::vector<sv::SavedRowKind> out;
    for (const auto& row : content.rows) out.push_back(row.kind);
    return out;
}

// Builds a validity record from a status and an optional reason. The third member is the same text
// in every test, so differences between cases come from the status and the reason alone.
nevo::AnalysisResultValidity validity(std::string status, std::optional<std::string> reason = std::nullopt) {
    return {std::move(status), std::move(reason), "research-integrity-2"};
}

// Passing nullopt for v leaves the band without a validity record, as in a legacy result; that is
// a different input from a record whose status is not valid.
nevo::PowerSpectrumBandPower bandValue(PowerSpectrumFrequencyBand band, double power,
                                       std::optional<nevo::AnalysisResultValidity> v) {
    nevo::PowerSpectrumBandPower value;
    value.band = band;
    value.absolutePower = power;
    value.validity = std::move(v);
    return value;
}

// One channel whose four bands cover the four validity cases: valid, unavailable with a reason,
// unavailable without one, and no record. The three bands that are not valid still carry powers of
// 3, 4 and 5, so a number shown in place of "Unavailable" would be noticed.
nevo::PowerSpectrumAnalysis spectrum() {
    nevo::PowerSpectrumAnalysis analysis;
    nevo::PowerSpectrumChannelResult channel;
    channel.channelLabel = "Fp1";
    channel.bandPowers = {
        bandValue(PowerSpectrumFrequencyBand::delta, 12.345678912, validity("valid")),
        bandValue(PowerSpectrumFrequencyBand::theta, 3, validity("unavailable", "Too short")),
        bandValue(PowerSpectrumFrequencyBand::alpha, 4, validity("unavailable")),
        bandValue(PowerSpectrumFrequencyBand::beta, 5, std::nullopt)};
    analysis.channelResults = {channel};
    return analysis;
}

}  // namespace

// The cases run from no stored map and an empty map, through the exact texts, to near misses:
// changed letter case, a trailing space in "Relative " and "0" in place of "false". A near miss
// gives the default for its own setting and raises no error.
TEST(SavedFigureSettings, SwitchOnlyOnTheirExactTexts) {
    using Map = std::map<std::string, std::string>;
    struct Case {
        std::optional<Map> stored;
        sv::SavedFigureSettings expected;
    };
    const sv::SavedFigureSettings defaults;
    // The expected value when all five stored texts match. logScale is the one that is switched
    // off: it is on by default, so the text that matters for it is "false".
    sv::SavedFigureSettings all;
    all.displayMode = nevo::PowerSpectrumDisplayMode::relative;
    all.showsTopography = true;
    all.sharedTopographyScale = true;
    all.logScale = false;
    all.perRowColourScale = true;
    const Case cases[] = {
        {std::nullopt, defaults},
        {Map{}, defaults},
        {Map{{"displayMode", "Relative"},
             {"view", "Scalp Topography"},
             {"topographyScale", "shared"},
             {"logScale", "false"},
             {"colourScale", "perRow"}},
         all},
        {Map{{"displayMode", "relative"},
             {"view", "scalp topography"},
             {"topographyScale", "Shared"},
             {"logScale", "False"},
             {"colourScale", "per row"}},
         defaults},
        {Map{{"displayMode", "Absolute"}, {"logScale", "true"}, {"view", "Full Spectrum"}}, defaults},
        {Map{{"displayMode", "Relative "}, {"logScale", "0"}}, defaults},
    };
    for (const auto& c : cases) EXPECT_EQ(sv::SavedFigureSettings::read(c.stored), c.expected);
}

// An analysis without a data source record gets the legacy text, a raw source gets the fixed raw
// label, and a processed one shows its own label after the run prefix.
TEST(SavedResultViewer, SourceLineNamesTheSourceAndTheLocaleTime) {
    struct Case {
        std::optional<nevo::AnalysisDataSourceSnapshot> source;
        std::string expected;
    };
    nevo::AnalysisDataSourceSnapshot processed;
    processed.kind = nevo::AnalysisDataSourceKind::processed;
    processed.label = "Notch + ICA";
    const Case cases[] = {
        {std::nullopt, "Legacy source unknown | computed Jan 1, 2025, 09:30"},
        {nevo::AnalysisDataSourceSnapshot::raw(),
         "Raw | Original Recording Data | computed Jan 1, 2025, 09:30"},
        {processed, "Saved Preprocessing Run | Notch + ICA | computed Jan 1, 2025, 09:30"},
    };
    for (const auto& c : cases) {
        nevo::TimeDomainAnalysis analysis;
        analysis.parameters.dataSource = c.source;
        // Both layouts must show the same line. It is looked up by identifier because its position
        // differs: the workspace starts with it, while the compact layout puts the immutable
        // notice first.
        for (const bool workspace : {false, true}) {
            const auto content = contentOf(analysis, workspace);
            const auto source = std::find_if(content.rows.begin(), content.rows.end(), [](const auto& r) {
                return r.identifier == "SavedResultSourceLine";
            });
            // Has to be a fatal check, since the next lines dereference the iterator and end()
            // must not be dereferenced.
            ASSERT_NE(source, content.rows.end());
            EXPECT_EQ(source->text, c.expected);
            EXPECT_EQ(source->style, sv::SavedTextStyle::plainDetail);
            EXPECT_TRUE(source->secondary);
        }
    }
}

TEST(SavedResultViewer, TheFrameSpellsTheNoticeOutOnlyInTheCompactLayout) {
    const auto compact = contentOf(nevo::TimeDomainAnalysis{}, false);
    // Three rows are the smallest compact frame: notice, source line and footnote. Checking the
    // size first keeps front() and back() off an empty list.
    ASSERT_GE(compact.rows.size(), 3u);
    EXPECT_EQ(compact.rows.front().text, "Immutable completed result");
    EXPECT_EQ(compact.rows.back().text, std::string(sv::kImmutableFootnote));
    EXPECT_TRUE(compact.infoNotes.empty());

    // In the workspace the notice moves out of the rows and into an info note, so the first row is
    // the source line and the compact layout's info notes stay empty.
    const auto workspace = contentOf(nevo::TimeDomainAnalysis{}, true);
    EXPECT_EQ(workspace.rows.front().identifier, "SavedResultSourceLine");
    ASSERT_EQ(workspace.infoNotes.size(), 1u);
    EXPECT_EQ(workspace.infoNotes[0].identifier, "SavedResultUnchangedNote");
    EXPECT_EQ(
        workspace.infoNotes[0].text,
        "This is the saved, immutable result. Changing controls or recomputing creates a new result; these "
        "saved arrays and their source remain unchanged.");
    // A result without channels: the figure with its own empty state, no channel lines.
    EXPECT_EQ(kinds(workspace), (std::vector{sv::SavedRowKind::text, sv::SavedRowKind::timeDomainChart}));
}

TEST(SavedResultViewer, SpectrumBandValuesAndTheirReviewNotes) {
    const auto block = sv::bandPowerBlock(spectrum().channelResults[0]);
    EXPECT_EQ(block.channelLabel, "Fp1");
    ASSERT_EQ(block.cells.size(), 4u);
    // Values are written with eight significant digits, so 12.345678912 becomes 12.345679. The 0.5
    // further down gains no trailing zeros.
    EXPECT_EQ(block.cells[0].value, "12.345679 µV²");
    EXPECT_TRUE(block.cells[0].isValid);
    // Cells 1 to 3 are theta, alpha and beta. They read the same whatever the cause; the cause
    // goes into the notes instead.
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(block.cells[i].value, "Unavailable");
        EXPECT_FALSE(block.cells[i].isValid);
    }
    EXPECT_EQ(block.cells[3].name, "Beta");
    // The notes are joined by a single space in band order. The valid delta adds nothing, and
    // alpha without a reason gets the same legacy wording as beta without a record.
    EXPECT_EQ(block.notes,
              "Theta: Too short Alpha: Legacy result requires review Beta: Legacy result requires review");

    const auto compact = texts(contentOf(spectrum(), false));
    // Cuts away the frame to leave the channel's own lines: the first two texts are the notice and
    // the source line, the last is the footnote.
    const std::vector<std::string> lines(compact.begin() + 2, compact.end() - 1);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Fp1", "Delta: 12.345679 µV²", "Theta: Unavailable — Too short",
                                        "Alpha: Unavailable — Legacy result requires review",
                                        "Beta: Unavailable — Legacy result requires review"}));

    // All valid: no notes.
    auto valid = spectrum().channelResults[0];
    // Replacing the four bands with a single valid one leaves nothing to explain, which must give
    // an empty text and not a stray separator.
    valid.bandPowers = {bandValue(PowerSpectrumFrequencyBand::gamma, 0.5, validity("valid"))};
    EXPECT_EQ(sv::bandPowerBlock(valid).notes, "");
    EXPECT_EQ(sv::bandPowerBlock(valid).cells[0].value, "0.5 µV²");
}

TEST(SavedResultViewer, TheTopographyShowsOnlyInTheWorkspaceWhenTheViewWasSaved) {
    using K = sv::SavedRowKind;
    // The saved view text is what turns the topography on; the same spectrum without settings goes
    // straight from the source line to the plot.
    const std::map<std::string, std::string> topography{{"view", "Scalp Topography"}};
    EXPECT_EQ(kinds(contentOf(spectrum(), true, topography)),
              (std::vector{K::text, K::topography, K::spectrumPlot, K::bandBlock}));
    EXPECT_EQ(kinds(contentOf(spectrum(), true)), (std::vector{K::text, K::spectrumPlot, K::bandBlock}));
    // The compact layout gets the same settings, so the missing topography comes from the layout.
    // Counting kinds keeps this check independent of the frame's text rows.
    const auto compact = kinds(contentOf(spectrum(), false, topography));
    EXPECT_EQ(std::count(compact.begin(), compact.end(), K::topography), 0);
    EXPECT_EQ(std::count(compact.begin(), compact.end(), K::spectrumPlot), 1);
}

// The detail line takes its counts from the saved arrays: three times and two frequencies give "3
// saved time bins × 2 frequency bins". The sample rate is written with six decimals, unlike the
// band powers.
TEST(SavedResultViewer, SpectrogramLinesAndMethodNote) {
    nevo::SpectrogramAnalysis analysis;
    nevo::SpectrogramChannelResult channel;
    channel.channelLabel = "Cz";
    channel.sampleRate = 256;
    channel.times = {1, 2, 3};
    channel.frequencies = {0, 0.5};
    channel.hopSamples = 128;
    analysis.channelResults = {channel};

    const auto empty = contentOf(analysis, true);
    ASSERT_EQ(empty.infoNotes.size(), 1u);  // an empty method note hands up nothing
    EXPECT_EQ(texts(empty),
              (std::vector<std::string>{
                  "Raw | Original Recording Data | computed Jan 1, 2025, 09:30", "Cz",
                  "3 saved time bins × 2 frequency bins; fs 256.000000 Hz; actual hop 128 samples"}));
    const auto heatmap = std::find_if(empty.rows.begin(), empty.rows.end(), [](const auto& r) {
        return r.kind == sv::SavedRowKind::spectrogramHeatmap;
    });
    // Stops the test before the heat map row is read through the iterator.
    ASSERT_NE(heatmap, empty.rows.end());
    EXPECT_EQ(heatmap->height, 236);
    EXPECT_EQ(heatmap->identifier, "SavedSpectrogramHeatmap-Cz");
    // The compact layout still shows the empty note's line.
    EXPECT_EQ(texts(contentOf(analysis, false))[2], "");

    analysis.parameters.timeBinSamplingNote = "Bins are capped at 600.";
    const auto noted = contentOf(analysis, true);
    // The method note is appended after the saved-result note, so it sits at index 1, and index 0
    // keeps its meaning for the other checks.
    ASSERT_EQ(noted.infoNotes.size(), 2u);
    EXPECT_EQ(noted.infoNotes[1].identifier, "SavedResultMethodNote");
    EXPECT_EQ(noted.infoNotes[1].text, "Bins are capped at 600.");
}

TEST(SavedResultViewer, TimelineShowsSixBandTrendsAndTheLegacyCoverage) {
    nevo::BandPowerTimelineAnalysis analysis;
    nevo::BandPowerTimelineChannelResult channel;
    channel.channelLabel = "O1";
    // The bins stay default-built, because the checks here use their number: four bins give "O1: 4
    // saved time bins".
    channel.bins.resize(4);
    analysis.channelResults = {channel};
    // Cleared explicitly, so the legacy text is tested whatever the parameters start out with.
    analysis.parameters.coverageDescription.reset();

    const auto compact = contentOf(analysis, false);
    // Row 2 follows the notice and the source line. The workspace carries the same text as its
    // second info note instead of a row.
    EXPECT_EQ(compact.rows[2].text, "Legacy coverage unknown");
    const auto workspace = contentOf(analysis, true);
    ASSERT_EQ(workspace.infoNotes.size(), 2u);
    EXPECT_EQ(workspace.infoNotes[1].text, "Legacy coverage unknown");
    std::vector<std::string> trends;
    // One channel yields six trend rows from the lowest band to the highest. The titles are
    // collected in row order, so the comparison fixes the order as well as the set.
    for (const auto& row : workspace.rows)
        if (row.kind == sv::SavedRowKind::bandTrend) {
            trends.push_back(std::string(nevo::bandTitle(row.band)));
            EXPECT_EQ(row.height, 190);
        }
    EXPECT_EQ(trends, (std::vector<std::string>{"Infraslow", "Delta", "Theta", "Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(texts(workspace).back(), "O1: 4 saved time bins");

    analysis.parameters.coverageDescription = "Complete windows only.";
    EXPECT_EQ(contentOf(analysis, true).infoNotes[1].text, "Complete windows only.");
}

TEST(SavedResultViewer, ChannelGroupLinesReadUnavailableWithoutAValidCountedMean) {
    struct Case {
        std::optional<nevo::AnalysisResultValidity> validity;
        std::int64_t validChannels;
        std::string expected;
    };
    // A mean is shown when the record says valid and at least one channel was counted. The other
    // three cases break one condition each: a count of 0, an unavailable status, and no record,
    // all with the same stored mean of 1.5.
    const Case cases[] = {
        {validity("valid"), 3, "Baseline | Frontal | Alpha: 1.5 µV²"},
        {validity("valid"), 0, "Baseline | Frontal | Alpha: Unavailable"},
        {validity("unavailable", "No valid channel values for this band."), 3,
         "Baseline | Frontal | Alpha: Unavailable"},
        {std::nullopt, 3, "Baseline | Frontal | Alpha: Unavailable"},
    };
    for (const auto& c : cases) {
        nevo::RegionalBandPowerAnalysis analysis;
        nevo::RegionalBandPowerSummary summary;
        summary.windowLabel = "Baseline";
        summary.regionName = "Frontal";
        summary.band = PowerSpectrumFrequencyBand::alpha;
        summary.meanAbsolutePower = 1.5;
        summary.validity = c.validity;
        summary.validChannelCount = c.validChannels;
        analysis.regionSummaries = {summary};
        // The display mode does not change the lines.
        for (const char* mode : {"Absolute", "Relative"}) {
            const auto content =
                contentOf(analysis, true, std::map<std::string, std::string>{{"displayMode", mode}});
            EXPECT_EQ(texts(content).back(), c.expected);
            // The bars come directly after the source line, and they are there even when the
            // summary's line reads "Unavailable".
            EXPECT_EQ(content.rows[1].kind, sv::SavedRowKind::channelGroupBars);
        }
    }
}

TEST(SavedResultViewer, ChannelGroupFacetNoteFollowsTheSavedAxis) {
    // The analysis has no summaries, so the facet note must follow from the layout and the stored
    // axis setting, not from the data.
    const nevo::RegionalBandPowerAnalysis analysis;
    // Without stored settings the axis is logarithmic, hence the note on omitted bounds; storing
    // "false" brings the linear wording.
    const auto log = contentOf(analysis, true);
    ASSERT_EQ(log.infoNotes.size(), 2u);
    EXPECT_EQ(log.infoNotes[1].identifier, "RegionalFacetNote");
    EXPECT_EQ(log.infoNotes[1].text,
              "Log scale: zero and nonpositive interval bounds omitted, never raised to a positive floor.");
    const auto linear = contentOf(analysis, true, std::map<std::string, std::string>{{"logScale", "false"}});
    EXPECT_EQ(linear.infoNotes[1].text, "Points = channels; bars = mean; whiskers = across-channel SEM.");
    EXPECT_TRUE(contentOf(analysis, false).infoNotes.empty());
}

TEST(SavedResultViewer, MetricLinesOfTheOtherKinds) {
    nevo::TimeDomainAnalysis timeDomain;
    nevo::TimeDomainChannelMetrics metrics;
    metrics.channelLabel = "T3";
    metrics.rmsAmplitude = 21.123456789;
    // Small enough for exponent notation: with eight significant digits, -0.000012345 is written
    // as -1.2345e-05, while the RMS of 21.123456789 stays in decimal form as 21.123457.
    metrics.meanAmplitude = -0.000012345;
    timeDomain.channelResults = {metrics};
    EXPECT_EQ(texts(contentOf(timeDomain, true)).back(), "T3: RMS 21.123457; mean -1.2345e-05");

    nevo::AperiodicSpectralSlopeAnalysis aperiodic;
    nevo::AperiodicChannelResult slope;
    slope.channelLabel = "Pz";
    slope.slope = -1.25;
    // The leading zero does not count as a significant digit, so eight digits of 0.987654321 give
    // 0.98765432.
    slope.rSquared = 0.987654321;
    aperiodic.channelResults = {slope};
    const auto fit = contentOf(aperiodic, true);
    EXPECT_EQ(texts(fit).back(), "Pz: slope -1.25; R² 0.98765432");
    EXPECT_EQ(fit.rows[1].height, 240);

    // Rows, columns and frequencies are counted from the saved arrays, while the number of windows
    // is a stored parameter; 1200 windows beside 300 columns shows that the two are not mixed up.
    nevo::RecordingOverviewAnalysis overview;
    overview.rows.resize(2);
    overview.columns.resize(300);
    overview.frequencies.resize(40);
    overview.parameters.windowCount = 1200;
    EXPECT_EQ(texts(contentOf(overview, true)).back(),
              "2 saved rows × 300 time columns × 40 frequencies; 1200 windows");
}
