/*
 * Checks the logic behind the phone's analysis home without drawing it: the module catalogue, the
 * choice of the current recording, its card, the runs offered to continue, the launch context of a
 * module, the navigation values and the recording picker. The current recording feeds most of the
 * rest, since the card, the continue rows and the launch context are worked out from one
 * recording. The picker turns typed text into a query first and then filters the library with it.
 * Several cases tie on time on purpose, because list order then decides.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "compact/analysis/PhoneAnalysisHome.h"
#include "FakeHomeApp.h"

using namespace nevo;
using namespace nevo::compact;
using nevo::analysispages::ResearchAnalysisModule;
using nevo::compact::testing::recordingNamed;
using nevo::compact::testing::subjectNamed;

namespace {

// With UTC as the calendar, the clock times shown in rows are the very hours given to `at`.
const kit::PhoneCalendar utc{"UTC"};

// Falls on 12 March 2025 unless a day is given, so a call with only an hour means "today" in these
// tests.
Timestamp at(int h, int mi = 0, int day = 12) {
    return *Timestamp::fromCivil(2025, 3, day, h, mi, 0);
}

// The run covers the recording from 0 to its duration at the time of the call, which is what later
// reads as "Full recording". Set the recording's duration before calling this.
AnalysisRunRecord runOf(int n, const Recording& recording, Timestamp savedAt,
                        ResearchAnalysisKind kind = ResearchAnalysisKind::powerSpectrum) {
    AnalysisRunRecord r;
    r.id = nevo::testing::fixedId(60 + n);
    r.recordingId = recording.id;
    r.analysisModule = kind;
    r.savedAt = savedAt;
    r.provenance.startTime = 0;
    r.provenance.duration = recording.durationSeconds;
    r.provenance.selectedChannels = {"Fp1", "Fp2"};
    return r;
}

// Keeps the order of the list, so comparing names also checks the sorting.
std::vector<std::string> names(const std::vector<Recording>& recordings) {
    std::vector<std::string> out;
    for (const auto& r : recordings) out.push_back(r.displayName);
    return out;
}

}  // namespace

TEST(PhoneAnalysisHome, TheCatalogueHasFourCategoriesInHubOrderWithTheirSymbols) {
    const auto& catalogue = phoneAnalysisCatalogue();
    ASSERT_EQ(catalogue.size(), 4u);
    struct Expected {
        std::string title, identifier, description;
        std::vector<std::string> modules;
    };
    // Order matters for both categories and modules. Identifiers are not always built from the
    // title: the second category says "and" in its title but "&" in its identifier, so changing
    // one must not change the other.
    const std::vector<Expected> expected{
        {"Frequency Content",
         "AnalysisCategory-Frequency Content",
         "Inspect frequency power, rhythms, and time-frequency distribution.",
         {"Power Spectral Analysis", "Spectrogram"}},
        {"Signal and Change Over Time",
         "AnalysisCategory-Signal & Change Over Time",
         "Measure amplitude and follow spectral change across the selected analysis range.",
         {"Recording Overview", "Time-Domain Signal Metrics", "Time-Frequency Analysis",
          "Band Power Timeline"}},
        {"Compare Windows or Channel Groups",
         "AnalysisCategory-Compare Windows or Channel Groups",
         "Compare user-defined windows or channel groups with one consistent module.",
         {"Channel Group Band Power Comparison"}},
        {"Exploratory Spectral Model",
         "AnalysisCategory-Exploratory Spectral Model",
         "Estimate local aperiodic slope, offset, residual peaks, and fit quality.",
         {"Aperiodic / Spectral Slope Analysis"}},
    };
    // Indexing `catalogue` by position relies on the size assertion above, which ends the test
    // early when the sizes differ.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(catalogue[i].title, expected[i].title);
        EXPECT_EQ(catalogue[i].identifier, expected[i].identifier);
        EXPECT_EQ(catalogue[i].description, expected[i].description);
        std::vector<std::string> titles;
        for (const auto& row : catalogue[i].modules) {
            titles.push_back(row.title);
            // Unlike a category, a module row's identifier does follow its title, so renaming a
            // module also changes the identifier.
            EXPECT_EQ(row.identifier, "AnalysisModule-" + row.title);
            EXPECT_FALSE(row.value);
            EXPECT_FALSE(row.tall);
        }
        EXPECT_EQ(titles, expected[i].modules);
    }
    // Covers the eight modules that the four categories list between them (2 + 4 + 1 + 1).
    const std::vector<std::pair<ResearchAnalysisModule, std::string>> symbols{
        {ResearchAnalysisModule::powerSpectrum, "chart.xyaxis.line"},
        {ResearchAnalysisModule::timeDomain, "waveform.path.ecg"},
        {ResearchAnalysisModule::timeFrequency, "squareshape.split.2x2"},
        {ResearchAnalysisModule::spectrogram, "squareshape.split.3x3"},
        {ResearchAnalysisModule::bandPowerTimeline, "chart.line.uptrend.xyaxis"},
        {ResearchAnalysisModule::regionalBandPower, "chart.bar"},
        {ResearchAnalysisModule::aperiodicSpectralSlope, "chart.line.downtrend.xyaxis"},
        {ResearchAnalysisModule::recordingOverview, "square.grid.2x2"},
    };
    for (const auto& [module, symbol] : symbols) EXPECT_EQ(phoneModuleSymbol(module), symbol);
}

TEST(PhoneAnalysisHome, TheCurrentRecordingFallsBackFromThePickToTheLatestOpenedToTheNewestImport) {
    // By import time the order is Third, Older, Newer, so "Newer" is the answer wherever neither a
    // pick nor an opening decides.
    Recording older = recordingNamed(1, "Older", 1'700'000'000);
    Recording newer = recordingNamed(2, "Newer", 1'700'100'000);
    Recording third = recordingNamed(3, "Third", 1'699'000'000);
    struct Case {
        const char* name;
        std::vector<Recording> library;
        std::optional<Uuid> chosen;
        std::optional<std::string> current;
    };
    // The opened variants are copies with the same id and name. The originals stay unopened, so a
    // case can mix both kinds.
    Recording openedOlder = older;
    openedOlder.lastOpenedAt = at(9);
    Recording openedThird = third;
    openedThird.lastOpenedAt = at(9);  // the same time: the earlier in the list wins
    // Opened at 11, two hours after the other two, so it wins over them whenever no valid pick is
    // given.
    Recording openedLater = third;
    openedLater.lastOpenedAt = at(11);
    // The cases walk down the order of choice: a pick that is still in the library, then the
    // latest opening, then the newest import. `older.id` counts as gone in the case whose library
    // holds just `newer` and `openedLater`.
    const std::vector<Case> cases{
        {"empty library", {}, std::nullopt, std::nullopt},
        {"none opened, none chosen: the newest import", {older, newer, third}, std::nullopt, "Newer"},
        {"the latest opened", {newer, openedOlder, third}, std::nullopt, "Older"},
        {"equal opening times: the first in the list",
         {newer, openedThird, openedOlder},
         std::nullopt,
         "Third"},
        {"a pick beats a later opening", {newer, openedOlder, openedLater}, older.id, "Older"},
        {"a picked recording that is gone: the latest opened", {newer, openedLater}, older.id, "Third"},
        {"a picked recording that is gone, none opened: the newest import",
         {older, newer},
         nevo::testing::fixedId(99),
         "Newer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto current = phoneAnalysisCurrentRecording(c.library, c.chosen);
        // Both must agree on whether there is a result before either is dereferenced below.
        ASSERT_EQ(current.has_value(), c.current.has_value());
        if (current) {
            EXPECT_EQ(current->displayName, *c.current);
        }
    }
}

TEST(PhoneAnalysisHome, TheCardNamesTheRecordingAndItsSubjectDurationAndChannels) {
    Recording r = recordingNamed(1, "Night 1");
    r.durationSeconds = 3725;
    r.channelCount = 19;
    const auto subject = subjectNamed(1, "Subject A");
    // 3725 s shows as 1:02:05 with an hour part, while the 600 s used further down shows as 10:00
    // without one. No subject means the line starts at the duration.
    EXPECT_EQ(phoneAnalysisCardLine(r, std::nullopt), "1:02:05 | 19 channels");
    r.channelCount = 1;
    r.durationSeconds = 600;
    EXPECT_EQ(phoneAnalysisCardLine(r, std::string("Subject A")), "Subject A | 10:00 | 1 channel");
    r.patientID = subject.id;
    // Here the subject's name is not passed in but found through the recording's patient id in the
    // list of subjects.
    EXPECT_EQ(phoneAnalysisRecordingCard(r, {subject}).line, "Subject A | 10:00 | 1 channel");
    EXPECT_EQ(phoneAnalysisRecordingCard(r, {subject}).accessibilityLabel, "Recording, Night 1");
    // A subject that is gone: the line starts with the duration.
    EXPECT_EQ(phoneAnalysisRecordingCard(r, {}).line, "10:00 | 1 channel");
    r.channelCount = 0;
    // Zero takes the plural; only exactly 1 gives "channel".
    EXPECT_EQ(phoneAnalysisCardLine(r, std::nullopt), "10:00 | 0 channels");
    // A recording stored without a name is shown, searched and picked by its anonymised id.
    r.displayName = "  ";
    EXPECT_EQ(phoneAnalysisRecordingCard(r, {}).name, r.anonymizedRecordingId);
    // The lower-case query finds the anonymised id because the name is blank. A recording with a
    // real name is searched by that name alone.
    EXPECT_EQ(phonePickerResults({r}, "qvr-").size(), 1u);
}

TEST(PhoneAnalysisHome, ContinueShowsTheTwoLatestRunsOfTheCurrentRecording) {
    Recording r = recordingNamed(1, "Night 1");
    r.durationSeconds = 600;
    Recording other = recordingNamed(2, "Other");
    // The newest run of all, at 13, belongs to the other recording and must not appear. Of the
    // three runs of `r`, the ones at 12 and 11 are shown and the one at 10 is cut.
    std::vector<AnalysisRunRecord> runs{runOf(1, r, at(10)),
                                        runOf(2, r, at(12), ResearchAnalysisKind::spectrogram),
                                        runOf(3, other, at(13)), runOf(4, r, at(11))};
    auto shown = phoneContinueRuns(runs, r.id);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].id, runs[1].id);
    EXPECT_EQ(shown[1].id, runs[3].id);
    // Equal save times keep the list's order.
    runs[3].savedAt = at(12);
    // Runs 2 and 4 now share 12:00, and run 2 stays first since it stands earlier in the list.
    shown = phoneContinueRuns(runs, r.id);
    EXPECT_EQ(shown[0].id, runs[1].id);
    EXPECT_EQ(shown[1].id, runs[3].id);
    EXPECT_TRUE(phoneContinueRuns(runs, nevo::testing::fixedId(40)).empty());

    // Moving the first run to the other recording leaves `r` with two runs, at positions 1 and 3.
    runs[0].recordingId = other.id;
    runs[1].savedAt = at(12, 30, 11);  // the day before
    // "Now" is 14:00 on 12 March, so the run saved that day shows its clock time, and the one from
    // the 11th shows its date instead.
    const auto rows = phoneContinueRows(runs, r, at(14), utc);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].entry.id, runs[3].id.text());
    EXPECT_EQ(rows[0].identifier, "ContinueAnalysisRun-" + runs[3].id.text());
    EXPECT_EQ(rows[0].entry.title, "Power Spectral Analysis");
    // The run goes from 0 to 600 s and the recording lasts 600 s, so the range is given in words
    // and not as times.
    EXPECT_EQ(rows[0].entry.detail, "Full recording | Fp1, Fp2");
    EXPECT_EQ(rows[0].timeText, "12:00");
    EXPECT_EQ(rows[0].entry.kind, PhoneActivityEntry::Kind::analysis);
    EXPECT_EQ(rows[0].entry.sourceID, runs[3].id);
    EXPECT_EQ(rows[0].entry.recordingID, r.id);
    // With two rows, the first carries just the first mark and the second the last mark, so
    // neither is set on both.
    EXPECT_TRUE(rows[0].isFirst);
    EXPECT_FALSE(rows[0].isLast);
    EXPECT_EQ(rows[1].entry.title, "Spectrogram");
    EXPECT_EQ(rows[1].timeText, "Mar 11");
    EXPECT_TRUE(rows[1].isLast);
}

TEST(PhoneAnalysisHome, AModuleRowOpensOnTheResumeWindowWithTheViewerFilterAndAnalysableChannels) {
    Recording r = recordingNamed(1, "Night 1");
    r.durationSeconds = 100;
    r.viewerWindowSeconds = 30;
    // A 30 s window starting at 95 would run to 125, past the end at 100. The start is therefore
    // pulled back to 100 - 30 = 70.
    r.lastViewedSeconds = 95;
    r.channels = {nevo::testing::channel(0, "Fp1"), nevo::testing::channel(1, "Fp2"),
                  nevo::testing::channel(2, "Status")};
    r.channels[2].isTriggerStatusChannel = true;
    // The trigger channel 2 is selected but cannot be analysed, so it drops out. The others keep
    // the order of selection, giving 1, 0 and not 0, 1.
    r.selectedChannelIndexes = {2, 1, 0};

    const AnalysisLaunchContext c = phoneModuleLaunchContext(r);
    EXPECT_EQ(c.recording.id, r.id);
    EXPECT_EQ(c.origin, AnalysisLaunchOrigin::viewer);
    EXPECT_DOUBLE_EQ(c.visibleStart, 70);
    EXPECT_DOUBLE_EQ(c.visibleDuration, 30);
    // The recording has no filter of its own yet, so the standard settings apply; once
    // `viewerFilter` is set below, that one is used.
    EXPECT_EQ(c.filterSettings, FilterSettings::standard);
    EXPECT_EQ(c.initialChannelIndexes, (std::vector<std::int64_t>{1, 0}));
    EXPECT_EQ(c.scopeKind, ResearchScopeKind::currentViewerWindow);
    EXPECT_EQ(c.initialDataSourceID, "raw");
    EXPECT_FALSE(c.openViewerAt);

    FilterSettings own;
    own.kind = PreviewFilterKind::notch50;
    r.viewerFilter = own;
    EXPECT_EQ(phoneModuleLaunchContext(r).filterSettings, own);

    const auto a = phoneModuleRoute(ResearchAnalysisModule::spectrogram, r);
    const auto b = phoneModuleRoute(ResearchAnalysisModule::spectrogram, r);
    EXPECT_EQ(a.module, ResearchAnalysisModule::spectrogram);
    // Each call makes a new id, so opening the same module on the same recording twice gives two
    // different routes.
    EXPECT_NE(a.id, b.id);
    EXPECT_FALSE(a == b);
}

TEST(PhoneAnalysisHome, PushesCompareByCaseAndId) {
    const auto route = phoneModuleRoute(ResearchAnalysisModule::powerSpectrum, recordingNamed(1, "A"));
    auto other = route;
    // Only the module changes while the id stays, which shows that equality looks at the id and
    // not at the module.
    other.module = ResearchAnalysisModule::spectrogram;  // the same id: the same route
    const PhoneAnalysisPush module{PhoneAnalysisPush::Module{route}};
    EXPECT_EQ(module, (PhoneAnalysisPush{PhoneAnalysisPush::Module{other}}));
    // Uses the same id as the route above, so nothing but the case tells the two pushes apart.
    const PhoneAnalysisPush run{PhoneAnalysisPush::Run{route.id}};
    EXPECT_NE(module, run);
    EXPECT_EQ(run.kind(), "run");
    EXPECT_EQ(module.kind(), "module");
    EXPECT_EQ(PhoneAnalysisPush{PhoneAnalysisPush::History{}},
              PhoneAnalysisPush{PhoneAnalysisPush::History{}});
    std::unordered_set<PhoneAnalysisPush> set{module, run, PhoneAnalysisPush{PhoneAnalysisPush::History{}}};
    EXPECT_EQ(set.size(), 3u);
    // Equal values must hash alike: the lookup succeeds only if the hash, like the equality,
    // leaves the route's module out.
    EXPECT_TRUE(set.contains(PhoneAnalysisPush{PhoneAnalysisPush::Module{other}}));
}

TEST(PhoneAnalysisHome, PickerSearchesNamesTrimmedAndWithoutLetterCase) {
    // Imported before "night two", so although it stands first in the library it comes second in
    // the results, which list the newest import first.
    Recording a = recordingNamed(1, "NIGHT Ward", 1'700'000'000);
    Recording b = recordingNamed(2, "Day clinic", 1'700'200'000);
    Recording c = recordingNamed(3, "night two", 1'700'100'000);
    c.anonymizedRecordingId = "WARD-1";  // the anonymised id is not searched
    const std::vector<Recording> library{a, b, c};
    struct Case {
        std::string searchText;
        std::vector<std::string> results;
    };
    // Covers letter case on both sides, spaces and line breaks around the text, a word inside a
    // name, no match, and an empty search that lists the whole library.
    const std::vector<Case> cases{
        {"night", {"night two", "NIGHT Ward"}},
        {"  Night \n", {"night two", "NIGHT Ward"}},
        {"ward", {"NIGHT Ward"}},
        {"zzz", {}},
        {"", {"Day clinic", "night two", "NIGHT Ward"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.searchText);
        // The typed text goes through `phonePickerQuery` first, which trims it. The results are
        // then sorted by import time, newest first.
        EXPECT_EQ(names(phonePickerResults(library, phonePickerQuery(k.searchText))), k.results);
    }
    // Text made only of white space becomes the empty query, so it lists the whole library instead
    // of finding nothing.
    EXPECT_EQ(phonePickerQuery(" \t\n "), "");
}

TEST(PhoneAnalysisHome, PickerRecentListsTheThreeLatestOpened) {
    std::vector<Recording> library;
    for (int i = 0; i < 6; ++i) library.push_back(recordingNamed(i + 1, "R" + std::to_string(i + 1)));
    // Nothing has been opened yet, so the list is empty; it does not fall back to imports.
    EXPECT_TRUE(phonePickerRecent(library).empty());
    library[0].lastOpenedAt = at(9);
    library[1].lastOpenedAt = at(12);
    library[2].lastOpenedAt = at(10);
    library[3].lastOpenedAt = at(12);  // equal to R2: list order
    library[4].lastOpenedAt = at(8);
    // R2 and R4 share 12:00 and R3 follows with 10:00, which fills the three places. R1 at 9 and
    // R5 at 8 are cut, and R6 was never opened.
    EXPECT_EQ(names(phonePickerRecent(library)), (std::vector<std::string>{"R2", "R4", "R3"}));
}

TEST(PhoneAnalysisHome, PickerGroupsFollowTheSubjectOrderThenNoSubjectAndLeaveEmptyOnesOut) {
    auto zed = subjectNamed(1, "Zed");
    auto amy = subjectNamed(2, "Amy");
    auto bob = subjectNamed(3, "Bob");  // no recordings
    auto pinned = subjectNamed(4, "Yan");
    // A pinned subject comes before the others, so Yan leads although the names alone would put it
    // after Amy.
    pinned.isPinned = true;
    Recording r1 = recordingNamed(1, "Z old", 1'700'000'000);
    r1.patientID = zed.id;
    Recording r2 = recordingNamed(2, "Z new", 1'700'100'000);
    r2.patientID = zed.id;
    // Gets no patient id, which places it in the closing "No Subject" group.
    Recording r3 = recordingNamed(3, "Loose", 1'700'000'000);
    Recording r4 = recordingNamed(4, "Amy's", 1'700'000'000);
    r4.patientID = amy.id;
    Recording r5 = recordingNamed(5, "Yan's", 1'700'000'000);
    r5.patientID = pinned.id;
    const std::vector<Recording> library{r1, r2, r3, r4, r5};
    // The subjects are passed neither pinned first nor by name, so the expected order Yan, Amy,
    // Zed has to come from sorting.
    const auto groups = phonePickerGroups(library, {zed, amy, bob, pinned});
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].title, "Yan");
    EXPECT_EQ(groups[1].title, "Amy");
    EXPECT_EQ(groups[2].title, "Zed");
    // The key is the subject's id as text, the same value `phonePickerOpenGroup` returns, so the
    // two can be matched to open the right group.
    EXPECT_EQ(groups[2].key, zed.id.text());
    EXPECT_EQ(names(groups[2].recordings), (std::vector<std::string>{"Z new", "Z old"}));
    EXPECT_EQ(groups[3].title, "No Subject");
    EXPECT_EQ(groups[3].key, "none");
    EXPECT_EQ(names(groups[3].recordings), (std::vector<std::string>{"Loose"}));
    // The recording still names a subject, just one that is not in the list, so it does not move
    // to "No Subject" either.
    EXPECT_TRUE(phonePickerGroups({r1}, {}).empty());  // a subject that is gone: no group

    // Worked out from the library and the chosen recording's id alone, without the list of
    // subjects.
    EXPECT_EQ(phonePickerOpenGroup(library, r1.id), zed.id.text());
    EXPECT_EQ(phonePickerOpenGroup(library, r3.id), "none");
    // With no choice, or with a choice that is not in the library, no group is opened.
    EXPECT_FALSE(phonePickerOpenGroup(library, std::nullopt));
    EXPECT_FALSE(phonePickerOpenGroup(library, nevo::testing::fixedId(90)));
}
