/*
 * Checks the rules that turn stored analysis runs, preprocessing runs, exports and saved windows
 * into the rows, groups, chips and summary lines of the compact workspace pages. The functions
 * under test get their records, and where dates are grouped also the current time and calendar, as
 * arguments, so each test builds its input with the helpers below and compares exact text and
 * order. Ordering cases include equal dates wherever ties must keep their input order. The last
 * test replaces the writing, saving and lookup of a report with callbacks over local flags, and
 * runs one set of callbacks through success and three kinds of failure.
 */
#include <gtest/gtest.h>

#include "compact/workspace/PhoneAnalysisHistory.h"
#include "compact/workspace/PhoneListSearch.h"
#include "compact/workspace/PhonePreprocessingRuns.h"
#include "compact/workspace/PhoneWorkspaceData.h"
#include "model/quality/ChannelReviews.h"
#include "FakeHomeApp.h"

using namespace nevo;
using namespace nevo::compact;
using nevo::compact::testing::recordingNamed;
using Kind = PhoneActivityEntry::Kind;

namespace {

// The dates grouped with this calendar fall between December and mid March, outside British summer
// time, so no clock change shifts a case over midnight into another day.
const kit::PhoneCalendar london{"Europe/London"};

// Dereferences the result without a check, so the arguments must form a real date and time.
// Seconds are fixed at zero.
Timestamp at(int y, int mo, int d, int h, int mi = 0) {
    return *Timestamp::fromCivil(y, mo, d, h, mi, 0);
}

// Ids start at 100 here, at 200 for preprocessing runs, and at 300 and 400 for the exports and
// windows built by hand, so records of different kinds don't share an id within a test. The stored
// label differs from the recordings' own names, which lets a test see which of the two a row used.
// The analysed span is 10 s to 40 s.
AnalysisRunRecord savedRun(int n, const Recording& recording, Timestamp savedAt,
                           ResearchAnalysisKind kind = ResearchAnalysisKind::powerSpectrum) {
    AnalysisRunRecord r;
    r.id = nevo::testing::fixedId(100 + n);
    r.recordingId = recording.id;
    r.recordingDisplayLabel = "Stored Session";
    r.analysisModule = kind;
    r.title = "Run " + std::to_string(n);
    r.savedAt = savedAt;
    r.provenance.startTime = 10;
    r.provenance.duration = 30;
    r.provenance.selectedChannels = {"Fp1", "Fp2"};
    return r;
}

// The anonymized id carries n, so a section title that falls back to it can be traced to its run.
PreprocessingRun prepRun(int n, const Recording& recording, Timestamp createdAt) {
    PreprocessingRun r;
    r.id = nevo::testing::fixedId(200 + n);
    r.recordingId = recording.id;
    r.recordingAnonymizedId = "ANON-" + std::to_string(n);
    r.name = "Prep " + std::to_string(n);
    r.createdAt = createdAt;
    r.updatedAt = createdAt;
    return r;
}

// The confirmed flag matters to the summaries: an unconfirmed mark must not count as a removed
// channel.
BadChannelMark mark(std::int64_t channel, std::string label, bool confirmed, Timestamp when) {
    BadChannelMark m;
    m.channelIndex = channel;
    m.channelLabel = std::move(label);
    m.confirmedByUser = confirmed;
    m.markedAt = when;
    return m;
}

}  // namespace

// ---- the list search ----

TEST(PhoneWorkspaceSearch, FoldsCaseAndDiacriticsAndTrims) {
    struct Case {
        const char* text;
        const char* query;
        bool matches;
    };
    // The query is trimmed, then looked for anywhere in the text, across spaces too: "  zoe mu "
    // becomes "zoe mu" and is found in "Zoë Müller", which it would not be with its last space
    // kept. Folding works on both sides, so an accented query finds plain text and the reverse. A
    // query of blanks alone trims to nothing and matches everything.
    const Case cases[] = {
        {"Émile Dupont", "emile", true},
        {"ÉMILE", "émile", true},
        {"emile", "ÉMILE", true},
        {"Zoë Müller", "  zoe mu ", true},
        {"Fp1 Session", "FP1", true},
        {"Cafe\u0301", "café", true},  // a decomposed accent matches the composed one
        {"Noël", "noel", true},
        {"Émile", "emilie", false},
        {"Run 1", "   ", true},
        {"Run 1", "", true},
        {"Run 1", "run 2", false},
        {"Pele", "\u00e9", true},
        {"Sleep", "sleep x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(phoneSearchMatches(c.text, c.query), c.matches) << c.text << " / " << c.query;
    // Tabs and line breaks are trimmed as well as spaces.
    EXPECT_EQ(phoneTrimmedQuery("\t alpha \n"), "alpha");
}

// ---- rows and summaries ----

TEST(PhoneWorkspaceData, HandoffsAreExactTypeNewestFirstStable) {
    // The lower-case type has the newest date of the four, so a comparison that ignored case would
    // put it first. Records 0 and 3 share a date and must keep their input order.
    std::vector<LocalExportRecord> records(4);
    records[0].exportType = "Research Handoff";
    records[0].title = "old";
    records[0].createdAt = at(2024, 3, 1, 9);
    records[1].exportType = "research handoff";
    records[1].createdAt = at(2024, 3, 5, 9);
    records[2].exportType = "Research Handoff";
    records[2].title = "new";
    records[2].createdAt = at(2024, 3, 4, 9);
    records[3].exportType = "Research Handoff";
    records[3].title = "old twin";
    records[3].createdAt = at(2024, 3, 1, 9);
    // Three of the four records pass the type check: 4 March comes first, then the two of 1 March
    // as "old" and "old twin".
    const auto handoffs = PhoneWorkspaceData::handoffs(records);
    ASSERT_EQ(handoffs.size(), 3u);
    EXPECT_EQ(handoffs[0].title, "new");
    EXPECT_EQ(handoffs[1].title, "old");
    EXPECT_EQ(handoffs[2].title, "old twin");
}

// Six pieces of work compete for four places: windows of 5 March and 1 February, a preprocessing
// run of 4 March, analyses of 3 and 1 March and a handoff of 2 March. The analysis of 1 March and
// the February window drop out.
TEST(PhoneWorkspaceData, ContinueItemsKeepWorkAndWindowsFourNewest) {
    Recording a = recordingNamed(1, "Alpha");
    a.lastOpenedAt = at(2024, 3, 9, 9);  // newer than all work: never among the items
    const std::vector<Recording> recordings{a};
    const std::vector<AnalysisRunRecord> runs{savedRun(1, a, at(2024, 3, 3, 9)),
                                              savedRun(2, a, at(2024, 3, 1, 9))};
    const std::vector<PreprocessingRun> preps{prepRun(1, a, at(2024, 3, 4, 9))};
    std::vector<LocalExportRecord> exports(1);
    exports[0].id = nevo::testing::fixedId(300);
    exports[0].exportType = "Research Handoff";
    exports[0].recordingId = a.id;
    exports[0].createdAt = at(2024, 3, 2, 9);
    std::vector<SavedResearchWindow> windows(2);
    windows[0].id = nevo::testing::fixedId(400);
    windows[0].recordingId = a.id;
    windows[0].label = "Eyes closed";
    windows[0].start = 125;
    windows[0].updatedAt = at(2024, 3, 5, 9);
    windows[1].id = nevo::testing::fixedId(401);
    windows[1].recordingId = nevo::testing::fixedId(999);  // its recording is gone
    windows[1].label = "Old";
    windows[1].start = 3725;
    windows[1].updatedAt = at(2024, 2, 1, 9);

    // The lists go in by address, so they must be named objects that live through the call; the
    // next test passes null for the kinds it doesn't have.
    const auto items = PhoneWorkspaceData::continueItems({&recordings, &runs, &preps, &exports, &windows});
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].kind, Kind::window);
    // The entry id carries the kind as a prefix, while sourceID keeps the bare id of the record,
    // which is what leads back to it.
    EXPECT_EQ(items[0].id, "window-" + windows[0].id.text());
    // The start of 125 s is 2 minutes and 5 seconds, shown as 02:05.
    EXPECT_EQ(items[0].detail, "Saved window | Alpha | 02:05");
    EXPECT_EQ(items[0].sourceID, windows[0].id);
    EXPECT_EQ(items[1].kind, Kind::preprocessing);
    EXPECT_EQ(items[2].kind, Kind::analysis);
    EXPECT_EQ(items[2].sourceID, runs[0].id);
    EXPECT_EQ(items[3].kind, Kind::handoff);

    // With no recording to look up, the name falls back to the word "Recording". The start of 3725
    // s is 3600 + 120 + 5, so an hour field appears, without a leading zero.
    const auto gone = PhoneWorkspaceData::windowEntry(windows[1], {});
    EXPECT_EQ(gone.detail, "Saved window | Recording | 1:02:05");
}

// All fifty recordings were opened in March and the single run dates from January. If recordings
// took part in the ranking, they would fill the four places and push the run out.
TEST(PhoneWorkspaceData, ContinueItemsAreNotCrowdedOutByManyRecordings) {
    std::vector<Recording> recordings;
    for (int i = 0; i < 50; ++i) {
        Recording r = recordingNamed(10 + i, "R" + std::to_string(i), at(2024, 3, 8, 9).unixSeconds());
        r.lastOpenedAt = at(2024, 3, 9, 9);
        recordings.push_back(r);
    }
    const std::vector<AnalysisRunRecord> runs{savedRun(1, recordings[0], at(2024, 1, 3, 9))};
    const auto items = PhoneWorkspaceData::continueItems({&recordings, &runs, nullptr, nullptr, nullptr});
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, Kind::analysis);
}

TEST(PhoneWorkspaceData, RunLines) {
    Recording full = recordingNamed(1, "Morning Session");
    // The run starts at 10 s and lasts 30 s, so it ends with the recording at 40 s but misses its
    // beginning; the row must give the span and not call it full.
    full.durationSeconds = 40;
    AnalysisRunRecord run = savedRun(1, full, at(2024, 3, 4, 9));
    EXPECT_EQ(PhoneWorkspaceData::runLine(run, &full), "Morning | 00:10 to 00:40 | Fp1, Fp2");
    // Now the span is 0 to 40 s of a 40 s recording, which is the whole of it.
    run.provenance.startTime = 0;
    run.provenance.duration = 40;
    EXPECT_EQ(PhoneWorkspaceData::runLine(run, &full), "Morning | Full recording | Fp1, Fp2");
    Recording lower = recordingNamed(2, "Morning session");
    // The same 40 s are only part of a 400 s recording, so the times return. The name keeps its
    // ending because only "Session" with a capital is cut from the label, as in "Morning Session"
    // above. Four channels are counted, where two were listed by name.
    lower.durationSeconds = 400;
    run.provenance.selectedChannels = {"A", "B", "C", "D"};
    EXPECT_EQ(PhoneWorkspaceData::runLine(run, &lower), "Morning session | 00:00 to 00:40 | 4 channels");
    // Without its recording: the stored label, and never "Full recording".
    EXPECT_EQ(PhoneWorkspaceData::runLine(run, nullptr), "Stored | 00:00 to 00:40 | 4 channels");

    // Runs 1 and 3 share a date, so after run 2 they must stay in the order they came in.
    std::vector<AnalysisRunRecord> runs{savedRun(1, full, at(2024, 3, 1, 9)),
                                        savedRun(2, full, at(2024, 3, 2, 9)),
                                        savedRun(3, full, at(2024, 3, 1, 9))};
    PhoneWorkspaceData::sortRunsNewestFirst(runs);
    EXPECT_EQ(runs[0].title, "Run 2");
    EXPECT_EQ(runs[1].title, "Run 1");
    EXPECT_EQ(runs[2].title, "Run 3");
}

TEST(PhoneWorkspaceData, PreprocessingSummaries) {
    Recording a = recordingNamed(1, "Alpha");
    PreprocessingRun run = prepRun(1, a, at(2024, 3, 4, 9));
    EXPECT_EQ(PhoneWorkspaceData::preprocessingSummary(run), "No changes");
    // O2 is marked but not confirmed, so only Fp1 and T3 are reported as out.
    run.badChannels = {mark(1, "Fp1", true, at(2024, 3, 4, 9)), mark(2, "T3", true, at(2024, 3, 4, 9)),
                       mark(4, "O2", false, at(2024, 3, 4, 9))};
    PreprocessingICARemoval ica;
    ica.removed = {0, 3};
    run.icaRemoval = ica;
    // The summary has its own order, notch before high-pass, whatever the order in the
    // description. It drops trailing zeros, so 0.500 becomes 0.5, and leaves out the Q value.
    run.provenance.filterSettings = "High-pass 0.500 Hz; notch 50 Hz (Q 30, zero-phase)";
    EXPECT_EQ(PhoneWorkspaceData::preprocessingSummary(run),
              "Fp1, T3 out | 2 components removed | 50 Hz notch | 0.5 Hz high-pass");
    // A third confirmed channel turns the list of names into a count; the unconfirmed O2 is still
    // not in it, so the line says 3 and not 4.
    run.badChannels.push_back(mark(5, "C3", true, at(2024, 3, 4, 9)));
    // The run holds its own copy of the removal, so the changed list has to be assigned again. One
    // component also checks the singular wording.
    ica.removed = {7};
    run.icaRemoval = ica;
    // A description that says there is no high-pass must add no part, although it contains the
    // word.
    run.provenance.filterSettings = "No high-pass";
    EXPECT_EQ(PhoneWorkspaceData::preprocessingSummary(run), "3 channels out | 1 component removed");

    struct Case {
        const char* description;
        std::vector<std::string> parts;
    };
    // A notch without a number gives no part, of two notches the later one is shown, empty pieces
    // between semicolons are skipped, and a minus sign before the frequency is not shown.
    const Case cases[] = {
        {"High-pass 1 Hz; Notch", {"1 Hz high-pass"}},
        {"notch 60 Hz; notch 50 Hz; high-pass 0.1 Hz", {"50 Hz notch", "0.1 Hz high-pass"}},
        {";; High-pass -0.25 Hz ;", {"0.25 Hz high-pass"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhoneWorkspaceData::filterSummaryParts(c.description), c.parts) << c.description;
    // The number is read from the middle of the text with its sign and ends at the first character
    // that can't belong to it. Text without a number gives no value, which differs from zero.
    EXPECT_EQ(PhoneWorkspaceData::firstNumber("Q -12.5x"), 12.5);
    EXPECT_EQ(PhoneWorkspaceData::firstNumber("none"), std::nullopt);
}

// ---- the analysis history ----

TEST(PhoneWorkspaceHistory, ChipTitlesAndCounts) {
    const std::pair<ResearchAnalysisKind, const char*> titles[] = {
        {ResearchAnalysisKind::powerSpectrum, "PSD"},
        {ResearchAnalysisKind::spectrogram, "Spectrogram"},
        {ResearchAnalysisKind::timeDomain, "Time-Domain"},
        {ResearchAnalysisKind::timeFrequency, "Time-Frequency"},
        {ResearchAnalysisKind::bandPowerTimeline, "Band Power"},
        {ResearchAnalysisKind::regionalBandPower, "Groups"},
        {ResearchAnalysisKind::aperiodicSpectralSlope, "Aperiodic"},
        {ResearchAnalysisKind::recordingOverview, "Overview"},
    };
    for (const auto& [kind, title] : titles) EXPECT_EQ(historyChipTitle(kind), title);

    Recording a = recordingNamed(1, "Alpha");
    // The "All" chip has no kind and counts every run. The others follow in a fixed order, not
    // that of the input: the overview runs come first here, yet their chip is last. Kinds without
    // runs get no chip.
    const auto chips =
        historyChips({savedRun(1, a, at(2024, 3, 1, 9), ResearchAnalysisKind::recordingOverview),
                      savedRun(2, a, at(2024, 3, 1, 9), ResearchAnalysisKind::powerSpectrum),
                      savedRun(3, a, at(2024, 3, 1, 9), ResearchAnalysisKind::recordingOverview)});
    ASSERT_EQ(chips.size(), 3u);
    EXPECT_EQ(chips[0], (PhoneHistoryChip{std::nullopt, "All", 3}));
    EXPECT_EQ(chips[1], (PhoneHistoryChip{ResearchAnalysisKind::powerSpectrum, "PSD", 1}));
    EXPECT_EQ(chips[2], (PhoneHistoryChip{ResearchAnalysisKind::recordingOverview, "Overview", 2}));
}

TEST(PhoneWorkspaceHistory, GroupTitlesUnderCalendarLocaleAndFirstWeekday) {
    // Now: Thursday 14 March 2024, 10:00 in London.
    const Timestamp now = at(2024, 3, 14, 10);
    // The last value is the first day of the week, counted from Sunday as 1, so 2 is Monday and 7
    // is Saturday. With now on Thursday 14 March, the week starts on the 11th, the 10th or the
    // 9th.
    const PhoneHistoryCalendar monday{london, "en_GB", 2};
    const PhoneHistoryCalendar sunday{london, "en_US", 1};
    const PhoneHistoryCalendar saturday{london, "fr_FR", 7};
    struct Case {
        Timestamp date;
        const PhoneHistoryCalendar* calendar;
        const char* title;
    };
    // Days are calendar days, not spans of 24 hours: 23:59 on the 13th is only about ten hours
    // before now, yet it is "Yesterday". Today and yesterday are tested before the week, and
    // whatever is older than the week gets its month and year. The 10th and the 9th appear under
    // two calendars each, to show both sides of the week's start.
    const Case cases[] = {
        {at(2024, 3, 14, 0, 5), &monday, "Today"},
        {at(2024, 3, 13, 23, 59), &monday, "Yesterday"},
        {at(2024, 3, 11, 9), &monday, "This week"},   // Monday
        {at(2024, 3, 10, 9), &monday, "March 2024"},  // Sunday, the week before
        {at(2024, 3, 10, 9), &sunday, "This week"},   // Sunday starts this week
        {at(2024, 3, 9, 9), &sunday, "March 2024"},
        {at(2024, 3, 9, 9), &saturday, "This week"},  // Saturday starts this week
        {at(2024, 3, 8, 9), &saturday, "mars 2024"},  // the month in the locale
        {at(2024, 2, 28, 9), &monday, "February 2024"},
        {at(2023, 12, 31, 23, 30), &monday, "December 2023"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(historyGroupTitle(c.date, now, *c.calendar), c.title) << c.date.unixSeconds();
    // The locale's own first day when none is given.
    EXPECT_EQ(historyFirstWeekday({london, "en_US", 0}), 1);
    // Zero stands for no choice of first weekday, which leaves it to the locale: Monday for
    // German, Sunday for US English.
    EXPECT_EQ(historyFirstWeekday({london, "de_DE", 0}), 2);
}

TEST(PhoneWorkspaceHistory, ListFiltersSearchesAndGroups) {
    const Timestamp now = at(2024, 3, 14, 10);
    const PhoneHistoryCalendar calendar{london, "en_GB", 2};
    Recording emile = recordingNamed(1, "Émile Session");
    emile.durationSeconds = 40;
    Recording b = recordingNamed(2, "Beta");
    b.durationSeconds = 600;
    // This run covers all 40 s of its recording, so its row reads "Full recording"; the search for
    // those words below depends on it.
    AnalysisRunRecord whole = savedRun(1, emile, at(2024, 3, 14, 8));
    whole.provenance.startTime = 0;
    whole.provenance.duration = 40;
    const std::vector<AnalysisRunRecord> runs{
        whole,
        savedRun(2, b, at(2024, 3, 14, 9), ResearchAnalysisKind::spectrogram),
        savedRun(3, b, at(2024, 3, 12, 9)),
        savedRun(4, b, at(2024, 2, 3, 9), ResearchAnalysisKind::spectrogram),
        savedRun(5, b, at(2024, 2, 20, 9)),
    };
    // Flattens each group into one line, such as "Today: Run 2 Run 1", so one comparison checks
    // the titles, the order of the groups and the order of the runs in them.
    auto titles = [](const PhoneHistoryList& list) {
        std::vector<std::string> out;
        for (const auto& g : list.groups) {
            std::string line = g.title + ":";
            for (const auto& r : g.runs) line += " " + r.title;
            out.push_back(line);
        }
        return out;
    };
    // The input is not sorted by date: run 1 at 08:00 comes before run 2 at 09:00, and run 4 of 3
    // February before run 5 of the 20th. Both pairs must come out reversed.
    const auto all = historyList(runs, {emile, b}, std::nullopt, "", now, calendar);
    EXPECT_EQ(titles(all), (std::vector<std::string>{"Today: Run 2 Run 1", "This week: Run 3",
                                                     "February 2024: Run 5 Run 4"}));
    // All, power spectrum and spectrogram.
    EXPECT_EQ(all.chips.size(), 3u);

    // No run title contains the query, so the match comes from the name of the recording, accent
    // folded and blanks trimmed.
    EXPECT_EQ(titles(historyList(runs, {emile, b}, std::nullopt, "  emile ", now, calendar)),
              (std::vector<std::string>{"Today: Run 1"}));
    // The text of the row is searched too, here the words that stand in place of the time span.
    EXPECT_EQ(titles(historyList(runs, {emile, b}, std::nullopt, "full RECORDING", now, calendar)),
              (std::vector<std::string>{"Today: Run 1"}));
    // Kind and query must both hold: run 3 and run 5 also belong to Beta but are of another kind.
    EXPECT_EQ(titles(historyList(runs, {emile, b}, ResearchAnalysisKind::spectrogram, "beta", now, calendar)),
              (std::vector<std::string>{"Today: Run 2", "February 2024: Run 4"}));
    // A kind no run has any more: no groups, and its chip is gone.
    const auto none = historyList(runs, {emile, b}, ResearchAnalysisKind::timeDomain, "", now, calendar);
    EXPECT_TRUE(none.groups.empty());
    // Chips are counted over all the runs before the kind filter applies, so a choice that empties
    // the list still leaves the other chips to pick from.
    EXPECT_EQ(none.chips.size(), 3u);
    // The query is quoted exactly as typed, blanks included, although the search itself trims it.
    EXPECT_EQ(historyNoMatchLine(""), "No saved run matches “”.");
    EXPECT_EQ(historyNoMatchLine(" x "), "No saved run matches “ x ”.");
    // The recording gone: the stored label is searched.
    EXPECT_EQ(titles(historyList(runs, {b}, std::nullopt, "stored", now, calendar)),
              (std::vector<std::string>{"Today: Run 1"}));
}

// ---- the preprocessing runs page ----

TEST(PhoneWorkspacePreprocessing, SectionsAndRowsNewestFirst) {
    Recording a = recordingNamed(1, "Alpha");
    Recording b = recordingNamed(2, "Beta");
    const std::vector<PreprocessingRun> runs{
        prepRun(1, a, at(2024, 3, 4, 9)), prepRun(2, a, at(2024, 3, 4, 11)),
        prepRun(3, a, at(2024, 3, 4, 10)), prepRun(4, b, at(2024, 3, 4, 12)),
        prepRun(5, recordingNamed(3, "Gone"), at(2024, 3, 1, 9))};
    // Sections are ordered by their newest run: Beta's at 12:00 beats Alpha's at 11:00, even
    // though Alpha has more runs and comes first in the input.
    const auto sections = preprocessingSections(runs, {a, b}, std::nullopt);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].title, "Beta");
    EXPECT_EQ(sections[1].title, "Alpha");
    ASSERT_EQ(sections[1].runs.size(), 3u);
    EXPECT_EQ(sections[1].runs[0].name, "Prep 2");
    EXPECT_EQ(sections[1].runs[1].name, "Prep 3");
    EXPECT_EQ(sections[1].runs[2].name, "Prep 1");
    // The recording is not in the list passed in, so the title comes from the run's own anonymized
    // id.
    EXPECT_EQ(sections[2].title, "ANON-5");
    const auto one = preprocessingSections(runs, {a, b}, a.id);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].runs.size(), 3u);
    // An id that no run belongs to gives no section at all, not an empty one.
    EXPECT_TRUE(preprocessingSections(runs, {a, b}, nevo::testing::fixedId(77)).empty());
}

TEST(PhoneWorkspacePreprocessing, UseInAnalysisTakesDefaultFilterAndTheRun) {
    Recording a = recordingNamed(1, "Alpha");
    a.durationSeconds = 100;
    a.lastViewedSeconds = 50;
    // The window is centred on the last viewed second: 50 - 10 / 2 gives a start of 45, and 45 to
    // 55 lies inside the 100 s recording, so nothing has to be clamped.
    a.viewerWindowSeconds = 10;
    a.viewerFilter = FilterSettings{};
    // A viewer filter that differs from the default, so that a route which carried it over would
    // fail the filter check below.
    a.viewerFilter->highPassHz = 3;
    const PreprocessingRun run = prepRun(1, a, at(2024, 3, 4, 9));
    const PhoneAnalysisRoute route = preprocessingAnalysisRoute(a, run);
    EXPECT_EQ(route.module, analysispages::ResearchAnalysisModule::powerSpectrum);
    // The run's id, as text, selects the preprocessed data as the source of the analysis.
    EXPECT_EQ(route.context.initialDataSourceID, run.id.text());
    EXPECT_EQ(route.context.filterSettings, FilterSettings{});
    EXPECT_EQ(route.context.visibleStart, 45);
    EXPECT_EQ(route.context.visibleDuration, 10);
    EXPECT_EQ(route.context.scopeKind, ResearchScopeKind::currentViewerWindow);
    EXPECT_FALSE(route.context.openViewerAt);
}

TEST(PhoneWorkspacePreprocessing, ReportOutcomes) {
    Recording a = recordingNamed(1, "Alpha");
    const PreprocessingRun run = prepRun(1, a, at(2024, 3, 4, 9));
    // The callbacks below capture these variables by reference, so changing a flag between calls
    // changes what the same steps do next.
    std::vector<LocalExportRecord> stored;
    std::string error;
    bool saves = true;
    bool keeps = true;
    bool throws = false;
    std::optional<LocalExportRecord> handed;
    PhoneReportSteps steps;
    steps.write = [&](const Recording&, const PreprocessingRun&) {
        if (throws) throw std::runtime_error("The disk is full.");
        return ResearchExportArtifact::make("Complete Preprocessing Report", "/tmp/report-bundle");
    };
    // The stored copy differs from the record handed over in its path and schema version, so the
    // checks can tell which of the two the outcome returns. With keeps off, the step reports
    // success but stores nothing.
    steps.save = [&](const LocalExportRecord& record) {
        handed = record;
        if (saves && keeps) {
            LocalExportRecord durable = record;
            durable.localPath = "ResearchExports/x";
            durable.assetSchemaVersion = 2;
            stored.insert(stored.begin(), durable);
        }
        return saves;
    };
    // The written return type hands back the list itself; a deduced one would return a copy.
    steps.records = [&]() -> const std::vector<LocalExportRecord>& { return stored; };
    steps.activeError = [&] { return error; };
    const Timestamp now = at(2024, 3, 5, 9);

    // Saved: the stored copy, under the id the page made.
    auto outcome = runPreprocessingReport(a, run, steps, now);
    ASSERT_TRUE(outcome.stored);
    ASSERT_TRUE(handed);
    EXPECT_EQ(outcome.stored->id, handed->id);
    EXPECT_EQ(outcome.stored->localPath, "ResearchExports/x");
    EXPECT_EQ(handed->title, "Complete Preprocessing Report");
    EXPECT_EQ(handed->exportType, "Complete Preprocessing Report");
    EXPECT_EQ(handed->recordingId, a.id);
    EXPECT_EQ(handed->createdAt, now);
    // The record is handed over without a schema version; the one in the stored copy is set by the
    // save step.
    EXPECT_FALSE(handed->assetSchemaVersion);
    EXPECT_TRUE(outcome.status.empty());
    // The writer fails: its own text.
    throws = true;
    outcome = runPreprocessingReport(a, run, steps, now);
    EXPECT_FALSE(outcome.stored);
    EXPECT_EQ(outcome.status, "The disk is full.");
    throws = false;
    // Saving fails: the model's error.
    saves = false;
    // When saving reports failure, the text of the active error becomes the status unchanged.
    error = "Export was not saved: no room";
    outcome = runPreprocessingReport(a, run, steps, now);
    EXPECT_EQ(outcome.status, "Export was not saved: no room");
    // Reported saved, but the record is not there: the fixed line without an error.
    saves = true;
    keeps = false;
    error.clear();
    // The list still holds the report from the first call, so finding some record there is not
    // enough: the outcome must look for the one just made.
    outcome = runPreprocessingReport(a, run, steps, now);
    EXPECT_FALSE(outcome.stored);
    EXPECT_EQ(outcome.status, "The report was made but could not be saved.");
}
