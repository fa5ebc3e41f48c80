// The compact power spectrum page's rules: the shown run and the state matrix, the subtitle, the
// scope line and notices, the views' figures and tables (band values, peaks, ratios, spans), the
// settings and preset texts, the export rows and stems, and the topography card's texts, table
// and head geometry.

#include <gtest/gtest.h>

#include <cmath>

#include "compact/analysis/PhonePowerSpectrum.h"

namespace nevo::compact::spectrum {
namespace {

// Builds a validity record whose status is "valid" unless the caller names another. The tests
// below also use a validity that is missing altogether, and both a missing record and one with the
// status "unavailable" keep a band's value from being used.
AnalysisResultValidity validity(std::string status = "valid") {
    return {std::move(status), std::nullopt, "v"};
}

// Builds one channel with fixed bins and a power of 2 in every band but alpha, so a test's
// expected figures follow from the alpha it passes. The segment of 512 samples at 256 per second
// makes a 2 s window.
PowerSpectrumChannelResult channel(std::int64_t index, std::string label, double alpha, double peak = 10.0) {
    PowerSpectrumChannelResult r;
    r.channelIndex = index;
    r.channelLabel = std::move(label);
    r.sampleRate = 256;
    // The bins are unevenly spaced on purpose of the expected texts: 0.25 is the start of the
    // shown span, and 5 and 10 are the neighbours that the nearest-bin checks choose between.
    r.frequencies = {0, 0.25, 5, 10, 20, 128};
    r.powerSpectralDensity = {1, 2, 3, 40.04, 5, 6};
    r.peakFrequency = peak;
    r.windowTaper = "hann";
    r.welchSegmentLengthSamples = 512;
    for (const auto band : kAllPowerSpectrumFrequencyBands) {
        const double value = band == PowerSpectrumFrequencyBand::alpha ? alpha : 2.0;
        // The relative value is a fraction of a fixed total of 20, not of the sum of the bands: an
        // alpha of 4 gives 0.2, shown as 20%. Sorting by alpha therefore gives the same order in
        // both display modes.
        r.bandPowers.push_back({band, value, value / 20, validity(), validity()});
    }
    return r;
}

// Gives each analysis its own random id, so two calls with equal channels still make two different
// results. The state matrix needs this to tell a recomputed result from the saved one.
PowerSpectrumAnalysis analysisOf(std::vector<PowerSpectrumChannelResult> channels) {
    PowerSpectrumAnalysis a;
    a.id = Uuid::random();
    a.channelResults = std::move(channels);
    return a;
}

// The snapshot holds the given analysis with its id, which is how a run can be matched to the
// result on the page. The run's own id is new on each call.
AnalysisRunRecord runOf(const PowerSpectrumAnalysis& a, std::string title = "Power Spectral Analysis") {
    AnalysisRunRecord run;
    run.id = Uuid::random();
    run.title = std::move(title);
    run.completedSnapshot = CompletedAnalysisSnapshot{a};
    return run;
}

TEST(PhonePowerSpectrum, ShownRunPrefersTheRunSavedHereThenTheStoredFormOfTheOpenedOne) {
    const auto a = analysisOf({channel(0, "Fp1", 3)});
    auto opened = runOf(a, "Opened");
    // A copy keeps the id, so this stands for the same run as it is now stored, with a title
    // changed since it was opened.
    auto stored = opened;
    stored.title = "Renamed";
    const auto here = runOf(a, "Here");
    // The order of choice is the run with the id saved here, then the listed run with the opened
    // run's id, then the opened run itself. An id that is not in the list falls through to the
    // next choice, and a list without an opened run gives nothing.
    EXPECT_EQ(shownRun(here.id, opened, {stored, here})->title, "Here");
    EXPECT_EQ(shownRun(Uuid::random(), opened, {stored})->title, "Renamed");
    EXPECT_EQ(shownRun(std::nullopt, opened, {})->title, "Opened");
    EXPECT_FALSE(shownRun(std::nullopt, std::nullopt, {stored}));
}

TEST(PhonePowerSpectrum, StateMatrixFollowsTheShownRunAndTheCycle) {
    const auto a = analysisOf({channel(0, "Fp1", 3)});
    const auto other = analysisOf({channel(0, "Fp1", 3)});
    const auto run = runOf(a);
    struct Case {
        const PowerSpectrumAnalysis* result;
        const AnalysisRunRecord* shown;
        bool computing, dirty;
        ResultState state;
        bool savedRun, canSave;
        std::string_view saveTitle;
    };
    // Computing outranks every other state, with or without a shown run. A result without a run
    // can be saved even when the settings have changed. Beside a shown run, only a result other
    // than the run's own can be saved: with the same result and changed settings the state is
    // changed, but there is nothing new to save. The button's title depends only on whether a run
    // is shown.
    const Case cases[] = {
        {nullptr, nullptr, true, false, ResultState::computing, false, false, "Save Run"},
        {&a, nullptr, false, false, ResultState::none, false, true, "Save Run"},
        {&a, nullptr, false, true, ResultState::changed, false, true, "Save Run"},
        {&a, &run, false, false, ResultState::upToDate, true, false, "Save as New Run"},
        {&a, &run, false, true, ResultState::changed, false, false, "Save as New Run"},
        {&other, &run, false, false, ResultState::changed, false, true, "Save as New Run"},
        {nullptr, &run, false, false, ResultState::changed, false, false, "Save as New Run"},
        {&other, &run, true, false, ResultState::computing, false, false, "Save as New Run"},
    };
    for (const auto& c : cases) {
        const PageFacts facts{c.result, c.shown, c.computing, c.dirty, false};
        EXPECT_EQ(resultState(facts), c.state);
        EXPECT_EQ(isSavedRun(facts), c.savedRun);
        EXPECT_EQ(canSave(facts), c.canSave);
        EXPECT_EQ(saveTitle(facts), c.saveTitle);
    }
    // These two calls differ only in the fifth flag, which blocks the export by itself. A result
    // that was not saved as a run can be exported.
    EXPECT_FALSE(canExport({&a, nullptr, false, false, true}));
    EXPECT_TRUE(canExport({&a, nullptr, false, false, false}));
}

TEST(PhonePowerSpectrum, SubtitleNamesTheDayAndAUserTitle) {
    const kit::PhoneCalendar utc{"UTC"};
    const auto a = analysisOf({});
    auto run = runOf(a, "Band Ratio Analysis");
    // Taking off the remainder of a day gives midnight UTC, here of December 29, and the rest adds
    // 09:05. The later expectations of a day and a clock time rest on this.
    run.savedAt = Timestamp::fromUnixSeconds(1'767'000'000 - 1'767'000'000 % 86400 + 9 * 3600 + 5 * 60);
    const Timestamp laterToday = Timestamp::fromUnixSeconds(run.savedAt.unixSeconds() + 3600);
    // A title such as "Band Ratio Analysis" is not put in the subtitle, while the title "Eyes
    // closed" below leads the line and turns "Saved" into lower case after the comma.
    EXPECT_EQ(subtitle(&run, laterToday, utc), "Saved today, 09:05");
    run.title = "Eyes closed";
    const Timestamp twoDaysOn = Timestamp::fromUnixSeconds(run.savedAt.unixSeconds() + 2 * 86400);
    EXPECT_EQ(*subtitle(&run, twoDaysOn, utc), "Eyes closed, saved Dec 29, 09:05");
    EXPECT_FALSE(subtitle(nullptr, twoDaysOn, utc));
}

TEST(PhonePowerSpectrum, ScopeLineCountsChannelsAndNamesTheSource) {
    // Up to three channels are named, and four or more are counted. An empty list takes the
    // counting form too, so the line is not left with an empty part.
    EXPECT_EQ(channelsText({"Fp1", "Fp2", "Cz"}), "Fp1, Fp2, Cz");
    EXPECT_EQ(channelsText({"a", "b", "c", "d"}), "4 channels");
    EXPECT_EQ(channelsText({}), "0 channels");
    const Uuid run = Uuid::random();
    AnalysisDataSourceSnapshot processed;
    processed.kind = AnalysisDataSourceKind::processed;
    processed.label = "Cleaned";
    processed.preprocessingRunId = run;
    const std::vector choices{AnalysisDataSourceSnapshot::raw(), processed};
    // A processed source is found by the text of its preprocessing run's id. An id that matches no
    // choice reads as the original recording, the same as "raw".
    EXPECT_EQ(sourceText(choices, run.text()), "Cleaned");
    EXPECT_EQ(sourceText(choices, "raw"), "Original");
    EXPECT_EQ(sourceText(choices, Uuid::random().text()), "Original");
    EXPECT_EQ(scopeLine("Rec", {"Fp1"}, "Original"), "Rec | Fp1 | Original");
}

TEST(PhonePowerSpectrum, NoticesLeaveSuccessesOutAndSafetyNoticesAreDistinct) {
    // With the second flag off, the notice of a changed data source comes before the error, and
    // the message of a successful save is left out.
    EXPECT_EQ(
        notices(true, false, std::string("Too short"), std::string("Saved immutable completed result.")),
        (std::vector<std::string>{std::string(kDataSourceChangedNotice), "Too short"}));
    // With the second flag on, the data source notice is dropped although the first flag is still
    // set. A failed save is kept, so a message cannot be filtered just because it is about saving.
    EXPECT_EQ(
        notices(true, true, std::nullopt, std::string("Save failed. The previous saved result is intact.")),
        (std::vector<std::string>{"Save failed. The previous saved result is intact."}));
    // Repeats are removed within each list as well as between the two, and the order of first
    // appearance is kept.
    EXPECT_EQ(distinctSafetyNotices({"A", "B", "A"}, {"B", "C", "A"}),
              (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(distinctSafetyNotices({"A"}, {"A", "X"}).size(), 2u);
}

TEST(PhonePowerSpectrum, PeakLabelUsesHalfOpenBandsWithGammaKeepingEighty) {
    // A frequency on a shared edge belongs to the upper band: 13.0 is Beta and 12.999 is Alpha.
    // The top edge of 80 is the exception and stays Gamma. The bands do not join between Infraslow
    // and Delta, so 0.1 and 0.3 get no label, nor does a value that is not a number.
    const std::pair<double, std::string> cases[] = {
        {13.0, "Beta"}, {80.0, "Gamma"}, {0.3, ""},         {85, ""},  {0.016, "Infraslow"},
        {0.1, ""},      {4.0, "Theta"},  {12.999, "Alpha"}, {NAN, ""}, {0.5, "Delta"},
    };
    for (const auto& [f, label] : cases) EXPECT_EQ(peakLabel(f), label) << f;
}

TEST(PhonePowerSpectrum, BandValuesNeedValidityAndRelativeShowsPercent) {
    auto r = channel(0, "Fp1", 4.692);
    // Only theta's relative validity is removed. Its absolute value must still be readable, which
    // shows that each mode checks its own validity.
    for (auto& b : r.bandPowers)
        if (b.band == PowerSpectrumFrequencyBand::theta) b.relativeValidity.reset();
    EXPECT_DOUBLE_EQ(*bandValue(r, PowerSpectrumFrequencyBand::theta, DisplayMode::absolute), 2.0);
    EXPECT_FALSE(bandValue(r, PowerSpectrumFrequencyBand::theta, DisplayMode::relative));
    // 4.692 of 20 is 0.2346, so the value comes back as 23.46 percent, and the table rounds it to
    // 23.5. In a table row theta stands at index 1 and alpha at index 2.
    EXPECT_NEAR(*bandValue(r, PowerSpectrumFrequencyBand::alpha, DisplayMode::relative), 23.46, 1e-12);
    const auto table = bandPowerTable(analysisOf({r}), DisplayMode::relative);
    EXPECT_EQ(table.rows[0].values[2], "23.5");
    EXPECT_EQ(table.rows[0].values[1], "Unavailable");
    EXPECT_EQ(*table.caption, "% of the total | sorted by alpha");
}

TEST(PhonePowerSpectrum, BandPowerTableSortsByAlphaStablyWithMissingLast) {
    auto none = channel(3, "Oz", 1);
    none.bandPowers[3].validity = validity("unavailable");
    // A and C tie at 5 and keep the order given here, behind B with 9. Oz stands second in the
    // input and must move to the end.
    const auto a = analysisOf({channel(0, "A", 5), none, channel(1, "B", 9), channel(2, "C", 5)});
    std::vector<std::string> names;
    for (const auto& row : bandPowerTable(a, DisplayMode::absolute).rows) names.push_back(row.name);
    EXPECT_EQ(names, (std::vector<std::string>{"B", "A", "C", "Oz"}));
}

TEST(PhonePowerSpectrum, PeakRowReadsTheNearestBin) {
    auto r = channel(0, "Fp1", 3, 10.2);
    // The peak of 10.2 lies between bins, so the density comes from the bin at 10, where 40.04 is
    // shown as 40.0. The frequency itself is shown as found, not moved to the bin.
    EXPECT_EQ(peakRow(r).values, (std::vector<std::string>{"10.2 Hz", "Alpha", "40.0"}));
    r.peakFrequency.reset();
    EXPECT_EQ(peakRow(r).values, (std::vector<std::string>{"Unavailable", "", "Unavailable"}));
    r.peakFrequency = 7.5;  // equally near 5 and 10: the first bin
    EXPECT_EQ(peakRow(r).values[2], "3.0");
    // Only two densities are left for six frequencies. The nearest bin is now at an index past the
    // end of the densities, which must read as unavailable and not be fetched.
    r.powerSpectralDensity.resize(2);
    EXPECT_EQ(peakRow(r).values[2], "Unavailable");
}

TEST(PhonePowerSpectrum, ViewsHaveTheirFiguresAndTables) {
    const auto a = analysisOf({channel(0, "Fp1", 3), channel(1, "Fp2", 4)});
    // The rows of both lists follow the order of kViews, since the loop uses one index for all
    // three. A change in that order needs the same change here. The last view, the topography, has
    // no figure in this list but does have a table.
    const std::vector<std::vector<std::string>> figures{{"PSD Curve", "Band Power Chart"},
                                                        {"Band Power Chart", "Share of 0.2 to 128 Hz"},
                                                        {"Peak Frequency", "Peak Frequency Rhythm"},
                                                        {"Band Ratio Chart"},
                                                        {}};
    const std::vector<std::vector<std::string>> tables{
        {"Band power by channel", "Peak frequency", "Band ratios"},
        {"Band power by channel"},
        {"Peak frequency"},
        {"Band ratios"},
        {"Band power by channel"}};
    for (std::size_t v = 0; v < kViews.size(); ++v) {
        std::vector<std::string> f, t;
        for (const auto& figure : figureList(&a, kViews[v], DisplayMode::absolute)) f.push_back(figure.title);
        for (const auto& table : tableList(&a, kViews[v], DisplayMode::absolute)) t.push_back(table.title);
        EXPECT_EQ(f, figures[v]);
        EXPECT_EQ(t, tables[v]);
        EXPECT_TRUE(figureList(nullptr, kViews[v], DisplayMode::absolute).empty());
        EXPECT_TRUE(tableList(nullptr, kViews[v], DisplayMode::absolute).empty());
    }
    const auto breakdown = figureList(&a, View::bandPowerBreakdown, DisplayMode::relative);
    EXPECT_EQ(breakdown[0].height, 190);
    EXPECT_EQ(*breakdown[0].caption, "Band | Power in % of the total");
    // The height of the second figure comes to 51 for the two channels of this analysis.
    EXPECT_EQ(breakdown[1].height, 12 * 2 + 2 + 9 + 4);
    EXPECT_EQ(*figureList(&a, View::fullSpectrum, DisplayMode::absolute)[1].caption,
              "Band | Power in µV², log scale");
    EXPECT_EQ(figureList(&a, View::peakFrequency, DisplayMode::absolute)[0].accessibleValue,
              "Fp1 10.0 Hz, Fp2 10.0 Hz");
    // Index 4 is the last view, and an index past it gives no view instead of the nearest one.
    EXPECT_EQ(viewAt(5), std::nullopt);
    EXPECT_EQ(viewAt(4), View::scalpTopography);
}

TEST(PhonePowerSpectrum, SpanAndRatioTexts) {
    // The bin at 0 is passed over, so the span starts at 0.25, shown with one decimal as 0.2.
    // Without channels there are no frequencies to read, and plain words take their place.
    EXPECT_EQ(spectrumSpanText(analysisOf({channel(0, "Fp1", 3)})), "0.2 to 128 Hz");
    EXPECT_EQ(spectrumSpanText(analysisOf({})), "the spectrum");
    const auto ratios = ratioTable(analysisOf({channel(0, "Fp1", 4)}));
    EXPECT_EQ(ratios.columns.back(), "(δ+θ) / (α+β)");
    // Alpha is 4 and the other bands are 2, so the ratios can be worked out by hand: the last is
    // (2 + 2) / (4 + 2), shown as 0.67.
    EXPECT_EQ(ratios.rows[0].values, (std::vector<std::string>{"1.00", "2.00", "0.50", "0.50", "0.67"}));
    EXPECT_EQ(ratioChartGroup(PowerSpectrumBandRatio::slowFast), "(δ+θ)/(α+β)");
    // The highlighted column 2 is alpha, the one the table is sorted by. The ratio headings keep
    // their case, as capitals would turn δ and θ into Δ and Θ.
    EXPECT_EQ(tableLook("Band power by channel").highlight, 2);
    EXPECT_FALSE(tableLook("Band ratios").uppercasesHeadings);
}

TEST(PhonePowerSpectrum, SettingTextsAndTheWindowRow) {
    EXPECT_EQ(settingNumberText(0.5), "0.5");
    EXPECT_EQ(settingNumberText(80.0004), "80");
    auto r = channel(0, "Fp1", 3);
    EXPECT_EQ(windowText(nullptr), "Hann");
    // The temporary analysis lives until the end of the whole statement, so its address is good
    // for this call but must not be kept after it. The seconds are segment length over sample
    // rate: 512 / 256 = 2.
    EXPECT_EQ(windowText(&(const PowerSpectrumAnalysis&)analysisOf({r})), "Hann, 2 s");
    r.welchSegmentLengthSamples = 1000;
    EXPECT_EQ(windowText(&(const PowerSpectrumAnalysis&)analysisOf({r})), "Hann, 3.9 s");
    r.welchSegmentLengthSamples = 256;
    r.sampleRate = 250;
    // 256 samples at 250 per second last 1.024 s, which one decimal shows as a plain 1.
    EXPECT_EQ(windowText(&(const PowerSpectrumAnalysis&)analysisOf({r})), "Hann, 1 s");
    r.welchSegmentLengthSamples.reset();
    r.windowTaper = "blackman harris";
    // Without a segment length the window covers the whole range, and each word of the taper's
    // name gets a capital.
    EXPECT_EQ(windowText(&(const PowerSpectrumAnalysis&)analysisOf({r})), "Blackman Harris, the whole range");
}

TEST(PhonePowerSpectrum, PresetTexts) {
    const auto builtIn = AnalysisParameterPreset::defaultWelch50(Timestamp::fromUnixSeconds(0));
    EXPECT_EQ(presetDetailLine(builtIn, 256.0), "Hann | 50% | 0.5 to 80 Hz");
    EXPECT_EQ(presetSource(&builtIn), "Built in");
    EXPECT_EQ(presetSource(nullptr), "");
    // The copy keeps the built-in preset's id, so the "Saved by you" below cannot come from the id
    // alone.
    auto mine = builtIn;
    mine.name = "Mine";
    mine.welchSegmentLengthSamples = 1000;
    mine.overlap = PowerSpectrumOverlapOption::seventyFive;
    mine.selectedBandNames = {"Infraslow", "Theta", "Alpha"};
    // Infraslow does not count toward the range, which runs from Theta's lower edge to Alpha's
    // upper one. The length is 1000 / 256 = 3.90625 s, written in full here, while the window row
    // rounds the same length to 3.9.
    EXPECT_EQ(presetDetailLine(mine, 256.0), "Hann 3.90625 s | 75% | 4 to 13 Hz");
    // A sample rate of 0 cannot turn samples into seconds, so the length is left out and the rest
    // of the line stays.
    EXPECT_EQ(presetDetailLine(mine, 0.0), "Hann | 75% | 4 to 13 Hz");
    mine.selectedBandNames = {"Infraslow"};
    mine.welchSegmentLengthSamples = 1024;
    // With Infraslow as the only band there is no range to show, and its part goes together with
    // its separator.
    EXPECT_EQ(presetDetailLine(mine, 256.0), "Hann 4 s | 75%");
    EXPECT_EQ(presetSource(&mine), "Saved by you");
    // Removing the only preset leaves the built-in one in its place, so the list does not become
    // empty.
    const auto left = withoutPreset({mine}, mine.id, Timestamp::fromUnixSeconds(5));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].name, kBuiltInPresetName);
    EXPECT_EQ(presetDeleteTitle("Mine"), "Delete \"Mine\"?");
}

TEST(PhonePowerSpectrum, ExportRowsSwapForTheTopography) {
    const auto rows = [](View view) {
        std::vector<std::string> ids;
        for (const auto& section : exportSections(view))
            for (const auto& row : section.rows) ids.push_back(row.identifier);
        return ids;
    };
    EXPECT_EQ(rows(View::bandRatio),
              (std::vector<std::string>{"PowerSpectrumExport-figure-png", "PowerSpectrumExport-figure-pdf",
                                        "PowerSpectrumExport-figure-svg", "PowerSpectrumExport-csv",
                                        "PowerSpectrumExport-json", "PowerSpectrumExport-all",
                                        "PowerSpectrumExport-print"}));
    // The topography replaces the three figure rows with its own and adds its own table export.
    // The rows for the spectrum's data, all results and print stay as in the other views.
    EXPECT_EQ(rows(View::scalpTopography),
              (std::vector<std::string>{"TopographyExport-png", "TopographyExport-pdf",
                                        "TopographyExport-svg", "TopographyExport-csv",
                                        "PowerSpectrumExport-csv", "PowerSpectrumExport-json",
                                        "PowerSpectrumExport-all", "PowerSpectrumExport-print"}));
    // A blank name leaves no leading hyphen in the stem, and a space inside a name becomes a
    // hyphen.
    EXPECT_EQ(figureStem("ANON-7", View::bandPowerBreakdown), "ANON-7-PSD-Band-Power-Breakdown");
    EXPECT_EQ(figureStem("  ", View::bandRatio), "PSD-Band-Ratio-Analysis");
    EXPECT_EQ(allResultsStem("ANON 7"), "ANON-7-PSD-results");
    EXPECT_EQ(figurePageTitle(View::peakFrequency), "Power Spectral Analysis | Peak Frequency Rhythm");
}

TEST(PhonePowerSpectrum, TopographyTextsAndTable) {
    EXPECT_EQ(toRangeText(PowerSpectrumFrequencyBand::delta), "0.5 to 4 Hz");
    EXPECT_EQ(toRangeText(PowerSpectrumFrequencyBand::gamma), "30 to 80 Hz");
    // A half rounds away from zero on both sides, so 12.5 gives 13 and -12.5 gives -13. The last
    // argument decides whether the unit is added, and percent is joined without a space.
    EXPECT_EQ(scalpBarEndText(12.5, "%", true), "13%");
    EXPECT_EQ(scalpBarEndText(-12.5, "%", false), "-13");
    EXPECT_EQ(scalpBarEndText(12.5, "µV²", true), scalpScaleText(12.5) + " µV²");
    const auto a =
        analysisOf({channel(0, "Fz", 3), channel(1, "Cz", 9), channel(2, "Pz", 5), channel(3, "X1", 7)});
    EXPECT_EQ(sharedScaleNote(a, DisplayMode::absolute), "µV², one scale for all five");
    EXPECT_EQ(sharedScaleNote(a, DisplayMode::relative), "Share of 0.2 to 128 Hz, one scale for all five");
    EXPECT_EQ(topographyCaption(0), "Band power on the head | 0 channels | spherical spline");
    PowerSpectrumTopography topography;
    // Two placed channels give no table, and three do. X1 has the second highest alpha but is not
    // placed, so it must be missing from the rows.
    topography.placed = {"Cz", "Fz"};
    EXPECT_FALSE(topographyTable(a, topography, DisplayMode::absolute));
    topography.placed = {"Cz", "Fz", "Pz"};
    const auto table = topographyTable(a, topography, DisplayMode::relative);
    ASSERT_TRUE(table);
    std::vector<std::string> names;
    for (const auto& row : table->rows) names.push_back(row.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Cz", "Pz", "Fz"}));
    // Cz has an alpha of 9 out of 20, which is 45 percent.
    EXPECT_EQ(table->rows[0].values[2], "45.0");
    EXPECT_EQ(*table->caption, "% | by alpha");
}

TEST(PhonePowerSpectrum, HeadPlacesPointsByAzimuthalProjection) {
    // The centre and radius are picked so that x and y differ, which would show the two being
    // swapped. The screen's y grows downward, so a point toward positive y lands at cy - R.
    const double R = 40, cx = 50, cy = 53;
    const auto at = [&](double x, double y, double z) {
        return TopographyHead::position({x, y, z}, cx, cy, R);
    };
    EXPECT_NEAR(at(0, 0, 1).x, cx, 1e-9);
    EXPECT_NEAR(at(0, 0, 1).y, cy, 1e-9);
    EXPECT_NEAR(at(1, 0, 0).x, cx + R, 1e-9);
    EXPECT_NEAR(at(0, 1, 0).y, cy - R, 1e-9);
    EXPECT_NEAR(at(0, 0, -1).y, cy, 1e-9);
    // The distance from the centre grows evenly with the angle from the top: 90 degrees lands on
    // the rim at R, and the bottom at 180 degrees lands at 2R. The bottom point has no direction
    // of its own, and the expected place is to the right.
    EXPECT_NEAR(at(0, 0, -1).x, cx + 2 * R, 1e-9);
    const auto gradient = scaleGradient();
    ASSERT_EQ(gradient.size(), 9u);
    EXPECT_DOUBLE_EQ(gradient[4].location, 0.5);
}

}  // namespace
}  // namespace nevo::compact::spectrum
