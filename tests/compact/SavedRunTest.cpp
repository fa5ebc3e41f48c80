/*
 * Tests what the phone shows and shares for a saved analysis run. One provenance record feeds the
 * history page, which turns it into timeline entries, parameter rows, a text and a JSON file; the
 * run summary and the launch context read the same record from a run. The current time and the
 * calendar are passed in, so "today" and the clock texts are fixed. Other tests cover the choice
 * of page for a run, the rebuilding of regions from saved values, and the file names and folders
 * used for sharing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/Files.h"
#include "base/json/Json.h"
#include "compact/analysis/PhoneFigureFiles.h"
#include "compact/recording/PhoneSavedRun.h"
#include "FakeHomeApp.h"

using namespace nevo;
using namespace nevo::compact;
using nevo::compact::testing::recordingNamed;

namespace {

const kit::PhoneCalendar utc{"UTC"};

// The result of `fromCivil` is dereferenced unchecked, so the arguments must form a real date and
// time.
Timestamp at(int y, int mo, int d, int h, int mi) {
    return *Timestamp::fromCivil(y, mo, d, h, mi, 0);
}

// The common starting record: raw data, three channels, 60 s to 90 s, with no preprocessing run
// and no excluded windows. Tests change single fields of their own copy, so a new value here
// shifts expected texts in several tests.
AnalysisProvenance provenance() {
    AnalysisProvenance p;
    p.appName = "EEG Nevoscan";
    p.appVersion = "1.2.0";
    p.recordingAnonymizedId = "QVR-7K2M";
    p.analysisModule = ResearchAnalysisKind::powerSpectrum;
    p.selectedChannels = {"Fp1", "Fp2", "C3"};
    p.startTime = 60;
    p.duration = 30;
    p.sampleRateSummary = "256 Hz";
    p.montageReferenceState = "Average reference";
    p.filterDownsampleState = "Raw";
    p.algorithm = "Welch";
    // Together with the 256 Hz above this gives the window in seconds: 640 / 256 = 2.5.
    p.welchSegmentLength = "640 samples";
    p.overlap = "50% (Welch)";
    p.windowTaper = "hann window";
    p.fftLength = "1024";
    p.frequencyResolution = "0.0625 Hz resolution";
    p.bandDefinitions = {"Infraslow: 0.01-0.1 Hz", "Delta: 1-4 Hz", "Gamma: 30-45 Hz"};
    p.infraslowWarning = "Infraslow needs DC-coupled data.";
    p.dspImplementationVersion = "dsp-3";
    p.disclaimer = "Research use only.";
    p.createdAt = at(2025, 3, 7, 9, 0);
    p.dataSource = AnalysisDataSourceSnapshot::raw();
    return p;
}

}  // namespace

TEST(PhoneHistory, MinimalProvenanceGivesRangeAndAnalysis) {
    // Neither a save time nor a recording is given, so the timeline has no imported, bad channel,
    // preprocessing or saved entry and shrinks to range and analysis.
    const history::Page page(provenance(), std::nullopt, std::nullopt, at(2025, 3, 7, 14, 0), utc);
    EXPECT_EQ(page.subtitle(), "Power Spectral Analysis, today 09:00");
    const auto entries = page.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, "range");
    EXPECT_EQ(entries[0].detail, "01:00 to 01:30 | Fp1, Fp2, C3");
    EXPECT_EQ(entries[1].detail, "Welch | Hann 2.5 s | 50% overlap");
    EXPECT_FALSE(entries[1].recordingID);
    const auto times = page.lineTimes(entries);
    // A day is written only where it differs from the line before, so the second entry of the same
    // day has no text.
    EXPECT_EQ(times[0].text, "Today");
    EXPECT_FALSE(times[1].text);
    // The range runs from the low end of the first band to the high end of the last. The infraslow
    // band is skipped; otherwise the text would begin at 0.01.
    EXPECT_EQ(page.frequencyRangeText(), "1 to 45 Hz");
    const auto rows = page.parameterRows();
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0].value, "Original");
    // The rows shorten the resolution to three decimals, 0.0625 to 0.063. The shared text keeps
    // the recorded wording, as the next test checks.
    EXPECT_EQ(rows[3], (PhoneFact{"Resolution", "0.063 Hz"}));
    EXPECT_EQ(rows[4].value, "None");
    EXPECT_EQ(rows[10].value, "None");
    EXPECT_EQ(page.fileStem(), "QVR-7K2M-data-and-processing-history");
}

TEST(PhoneHistory, FullTimelineAcrossDaysAndItsTexts) {
    AnalysisProvenance p = provenance();
    p.preprocessingRunName = "Clean 1";
    p.preprocessingSteps = std::vector<std::string>{"High-pass 0.5 Hz", "Notch 50 Hz"};
    // A fourth channel switches the range entry from names to a count.
    p.selectedChannels = {"Fp1", "Fp2", "C3", "C4"};
    p.excludedWindows.resize(1);
    p.bandDefinitions = {"Delta", "Alpha: 8-13 Hz"};
    Recording r = recordingNamed(1, "Ward 3 night");
    r.anonymizedRecordingId = "QVR-7K2M";
    r.importedAt = at(2025, 3, 1, 8, 0);
    r.format = RecordingFormat::edfPlus;
    r.channels = {nevo::testing::channel(3, "Fp1"), nevo::testing::channel(7, "T4")};
    r.badChannelReview = RecordingBadChannelReview{};
    // Channel 99 does not exist in the recording, so the entry names T4 alone.
    r.badChannelReview->markedBad = {7, 99};
    r.badChannelReview->sensitivity = BadChannelSensitivity::strict;
    const history::Page page(p, at(2025, 3, 7, 10, 30), r, at(2025, 3, 7, 14, 0), utc);
    const auto entries = page.entries();
    std::vector<std::string> ids;
    for (const auto& e : entries) ids.push_back(e.id);
    EXPECT_EQ(ids,
              (std::vector<std::string>{"imported", "bad", "preprocessing", "range", "analysis", "saved"}));
    EXPECT_EQ(entries[0].detail, "Ward 3 night | EDF+ | de-identified");
    EXPECT_EQ(entries[1].detail, "T4 marked bad | Strict");
    EXPECT_EQ(entries[1].date, r.importedAt);  // a review without a date
    EXPECT_EQ(entries[2].detail, "Clean 1 | High-pass 0.5 Hz | Notch 50 Hz");
    EXPECT_EQ(entries[3].detail, "01:00 to 01:30 | 4 channels");
    EXPECT_EQ(entries[5].detail, "EEG Nevoscan 1.2.0 | on this computer");
    const auto times = page.lineTimes(entries);
    EXPECT_EQ(times[0].text, "Mar 1");
    // The bad channel entry borrowed the import date, so it falls on the same day as the line
    // above and gets no text of its own.
    EXPECT_FALSE(times[1].text);
    EXPECT_EQ(times[2].text, "Today");
    EXPECT_FALSE(times[3].text);
    EXPECT_EQ(times[5].text, "10:30");  // "Saved" gives its own time of day
    EXPECT_EQ(page.parameterRows()[4].value, "1 window");
    EXPECT_EQ(page.bands(), (std::vector<history::Band>{{"Delta", ""}, {"Alpha", "8 to 13 Hz"}}));
    // "Delta" has no range after its name, so the low end is empty and the text starts with a
    // space; the high end still comes from Alpha.
    EXPECT_EQ(page.frequencyRangeText(), " to 13 Hz");

    // The shared text names the recording by its anonymised id, never its display name.
    const std::string text = page.text();
    EXPECT_EQ(text.find("Ward 3 night"), std::string::npos);
    EXPECT_NE(text.find("Imported: QVR-7K2M | EDF+ | de-identified"), std::string::npos);
    EXPECT_NE(text.find("\nResolution: 0.0625 Hz resolution\n"), std::string::npos);
    // A band without a range still gets its line in the text, with nothing after the colon.
    EXPECT_NE(text.find("\nDelta: \n"), std::string::npos);
    EXPECT_EQ(text.substr(0, 26), "Data & Processing History\n");
    EXPECT_NE(text.back(), '\n');

    // The JSON form is the record itself and reads back the same.
    AnalysisProvenance back;
    fromJson(json::parse(page.json()), back);
    // Both sides are compared as serialized text, so a field lost or altered on the way back in
    // would show even if no single check names it.
    EXPECT_EQ(json::serialize(json::encode(back)), page.json());
    EXPECT_EQ(back.recordingAnonymizedId, p.recordingAnonymizedId);

    // Each share has a folder of its own.
    files::ScopedTempDirectory root("compact-share");
    // The flag picks the form: false writes the text, true the JSON. Both shares use the same
    // stem, so separate folders keep one from replacing another.
    const auto first = page.writeShareFile(false, root.path());
    const auto second = page.writeShareFile(true, root.path());
    EXPECT_NE(first.parent_path(), second.parent_path());
    EXPECT_EQ(first.filename(), "QVR-7K2M-data-and-processing-history.txt");
    std::ifstream in(second);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), page.json());
}

TEST(PhoneHistory, WindowAndNumberTextsFallBack) {
    AnalysisProvenance p = provenance();
    // The changes to `p` add up from here on. A rate of zero cannot turn samples into seconds, so
    // the length is dropped and the taper stands alone.
    p.sampleRateSummary = "0 Hz";
    EXPECT_EQ(history::Page(p, {}, {}, p.createdAt, utc).windowText(), "Hann");
    p.sampleRateSummary = "256 Hz";
    // A bare number counts as samples too: 512 / 256 = 2 s.
    p.welchSegmentLength = "512";
    EXPECT_EQ(history::Page(p, {}, {}, p.createdAt, utc).windowText(), "Hann 2 s");
    // A blank taper is kept as it stands: three spaces, then the separating space, then the
    // length.
    p.windowTaper = "   ";
    EXPECT_EQ(history::Page(p, {}, {}, p.createdAt, utc).windowText(), "    2 s");
    p.overlap = "";
    EXPECT_EQ(history::Page(p, {}, {}, p.createdAt, utc).overlapWord(), "");
    // With the infraslow band skipped, no band is left to give a range, so the text is empty.
    p.bandDefinitions = {"Infraslow: 0.01-0.1 Hz"};
    EXPECT_EQ(history::Page(p, {}, {}, p.createdAt, utc).frequencyRangeText(), "");
    // Leading spaces are skipped, but the number must come first after them; a number later in the
    // text does not count.
    EXPECT_EQ(history::leadingNumber("  12.5 Hz"), 12.5);
    EXPECT_FALSE(history::leadingNumber("Hz 12"));
    EXPECT_FALSE(history::leadingNumber(""));
}

TEST(PhoneRunSummary, TextsContextAndPageChoice) {
    AnalysisRunRecord run;
    run.title = "Alpha";
    run.analysisModule = ResearchAnalysisKind::timeFrequency;
    run.recordingAnonymizedId = "QVR-1";
    run.provenance = provenance();
    run.provenance.selectedChannels = {"Fp1", "Fp2", "C3", "C4"};
    run.savedAt = at(2025, 3, 4, 17, 2);
    // On the day of saving the text says "today", later the date; the time of day stays in both.
    EXPECT_EQ(run_summary::savedText(run.savedAt, at(2025, 3, 4, 20, 0), utc), "Saved today, 17:02");
    EXPECT_EQ(run_summary::savedText(run.savedAt, at(2025, 3, 7, 20, 0), utc), "Saved Mar 4, 17:02");
    const auto facts = run_summary::facts(run);
    EXPECT_EQ(facts[1], (PhoneFact{"Range", "01:00 to 01:30"}));
    EXPECT_EQ(facts[2], (PhoneFact{"Channels", "4 channels"}));
    EXPECT_EQ(facts[3], (PhoneFact{"Source", "Original"}));
    // The literal is split after \x9C because a hex escape takes in as many hex digits as follow,
    // and the "A" of "Alpha" would be read as one of them.
    EXPECT_EQ(run_summary::deleteTitle(run),
              "Delete \xE2\x80\x9C"
              "Alpha\xE2\x80\x9D?");
    EXPECT_EQ(run_summary::recomputeModule(run), analysispages::ResearchAnalysisModule::timeFrequency);
    EXPECT_EQ(timelineModule(run), analysispages::ResearchAnalysisModule::timeFrequency);
    run.analysisModule = ResearchAnalysisKind::bandPowerTimeline;
    EXPECT_EQ(timelineModule(run), analysispages::ResearchAnalysisModule::bandPowerTimeline);

    const Recording recording = recordingNamed(1, "R");
    auto context = launchContextForSavedRun(run, recording);
    // The context reopens the span the run was computed on: the start and length come from its
    // provenance and are marked as a custom segment.
    EXPECT_EQ(context.visibleStart, 60);
    EXPECT_EQ(context.visibleDuration, 30);
    EXPECT_EQ(context.filterSettings, FilterSettings::defaults);
    EXPECT_EQ(context.scopeKind, ResearchScopeKind::customSegment);
    EXPECT_EQ(context.initialDataSourceID, "raw");
    EXPECT_TRUE(context.initialChannelIndexes.empty());
    const Uuid prep = nevo::testing::fixedId(40);
    // A run made on preprocessed data must reopen on that data, so the source id becomes the
    // preprocessing run's id in place of "raw".
    run.provenance.preprocessingRunId = prep;
    EXPECT_EQ(launchContextForSavedRun(run, recording).initialDataSourceID, prep.text());

    // The five-way choice.
    EXPECT_EQ(savedRunPage(run, true, false, std::nullopt), SavedRunPage::summary);  // legacy
    EXPECT_EQ(run_summary::warningLine(true), run_summary::legacyOnly);
    run.completedSnapshot = CompletedAnalysisSnapshot{PowerSpectrumAnalysis{}};
    // A missing recording is decided before verification: the summary is shown even though the
    // check counts as passed.
    EXPECT_EQ(savedRunPage(run, false, true, std::nullopt), SavedRunPage::summary);  // recording gone
    // Not passed and no error means the check is still running. An error turns the same state into
    // "not verified".
    EXPECT_EQ(savedRunPage(run, true, false, std::nullopt), SavedRunPage::verifying);
    EXPECT_EQ(savedRunPage(run, true, false, std::string("mismatch")), SavedRunPage::notVerified);
    EXPECT_EQ(savedRunPage(run, true, true, std::nullopt), SavedRunPage::savedResult);
}

TEST(SavedResultUtilities, ComputedAtRegionsAndOverlaps) {
    PowerSpectrumAnalysis spectrum;
    spectrum.computedAt = Timestamp::fromUnixSeconds(111);
    // The time is taken from whichever analysis the snapshot holds, so the two types are tried
    // with different times.
    EXPECT_EQ(computedAt(CompletedAnalysisSnapshot{spectrum}), Timestamp::fromUnixSeconds(111));
    RecordingOverviewAnalysis overview;
    overview.computedAt = Timestamp::fromUnixSeconds(222);
    EXPECT_EQ(computedAt(CompletedAnalysisSnapshot{overview}), Timestamp::fromUnixSeconds(222));

    RegionalBandPowerAnalysis analysis;
    const Uuid later = nevo::testing::fixedId(30);
    const auto value = [](std::string region, std::int64_t channel, std::optional<std::string> id,
                          std::optional<Uuid> regionID) {
        RegionalBandPowerChannelValue v;
        v.regionName = std::move(region);
        v.channelIndex = channel;
        v.channelID = std::move(id);
        v.regionID = regionID;
        return v;
    };
    // Three Frontal values, one of them repeated, with a Parietal value in between that must not
    // mix in. The repeat checks that channels are listed once, in order of first appearance.
    analysis.channelValues = {value("Frontal", 3, std::string("channel-3"), std::nullopt),
                              value("Parietal", 9, std::nullopt, nevo::testing::fixedId(31)),
                              value("Frontal", 4, std::string("channel-4x"), later),
                              value("Frontal", 3, std::string("channel-3"), std::nullopt)};
    const auto frontal = rebuiltRegion("Frontal", analysis);
    ASSERT_TRUE(frontal);
    EXPECT_EQ(frontal->id, later);  // the first id present, not the first value's
    EXPECT_EQ(frontal->channelIndexes, (std::vector<std::int64_t>{3, 4}));
    // An id that merely repeats the channel index, "channel-3" for channel 3, is not kept;
    // "channel-4x" differs from that pattern and is.
    EXPECT_EQ(frontal->channelIDs, (std::vector<std::string>{"channel-4x"}));
    // Region names are compared with their case, so no value matches and nothing is rebuilt.
    EXPECT_FALSE(rebuiltRegion("frontal", analysis));
    analysis.channelValues = {value("Only", 3, std::string("channel-3"), std::nullopt)};
    // When no distinct id is left, the list is absent, not empty.
    EXPECT_FALSE(rebuiltRegion("Only", analysis)->channelIDs);

    using O = PowerSpectrumOverlapOption;
    // The percentage must be followed by the end of the text or a space. That lets "50% (Welch)"
    // through and rejects "75%x" and "50%,"; "50" fails for want of the percent sign.
    EXPECT_EQ(overlapOption("75%"), O::seventyFive);
    EXPECT_EQ(overlapOption("75% "), O::seventyFive);
    EXPECT_EQ(overlapOption("50% (Welch)"), O::fifty);
    EXPECT_EQ(overlapOption("0% overlap"), O::zero);
    for (const char* none : {"75%x", "50%,", "", "50"}) EXPECT_FALSE(overlapOption(none)) << none;
}

TEST(PhoneFigureFiles, StemsAndFolders) {
    namespace ff = figure_files;
    // A run of characters unfit for a name becomes one hyphen, so " / " does not give three, and
    // hyphens at either end are dropped. Text made of nothing else gives an empty stem, which
    // `folder` below refuses.
    EXPECT_EQ(ff::fileStem("Alpha / Beta"), "Alpha-Beta");
    EXPECT_EQ(ff::fileStem("__x--y__"), "x-y");
    EXPECT_EQ(ff::fileStem("5 \xC2\xB5V\xC2\xB2"), "5-\xC2\xB5V\xC2\xB2");  // µ and ² stay
    EXPECT_EQ(ff::fileStem("***"), "");
    EXPECT_EQ(ff::fileStem("QVR-7K2M data"), "QVR-7K2M-data");
    // Capped at 120 bytes where a character ends: 2-byte letters stop at 120.
    std::string longText;
    // 100 letters of 2 bytes make 200 bytes; the cap keeps 60 whole letters, 120 bytes.
    for (int i = 0; i < 100; ++i) longText += "\xC3\xA9";
    EXPECT_EQ(ff::fileStem(longText).size(), 120u);
    // The hyphen is byte 120, so the cut leaves it last. It must be removed after the cut as well,
    // which gives 119.
    EXPECT_EQ(ff::fileStem(std::string(119, 'a') + "-" + "bbb").size(), 119u);  // no trailing hyphen

    files::ScopedTempDirectory root("compact-folders");
    // Two calls with the same stem must give different folders, both already created and two
    // levels below the root.
    const auto a = ff::folder("Stem", root.path());
    const auto b = ff::folder("Stem", root.path());
    EXPECT_NE(a, b);
    EXPECT_TRUE(std::filesystem::is_directory(a));
    EXPECT_EQ(a.parent_path().parent_path(), root.path());
    // A stem becomes part of a path, so an empty one, separators of either kind, two dots in a row
    // anywhere and more than 120 bytes are refused with an exception.
    for (const std::string& bad :
         std::vector<std::string>{"", "a/b", "..", "x..y", "a\\b", std::string(121, 'a')})
        EXPECT_THROW(ff::folder(bad, root.path()), files::FileError) << bad;
}
