/*
 * Pins down how stored recordings, saved runs, exports, saved windows, bad channel reviews and
 * notes become dated activity entries. The home feed comes from recentEntries and is then split by
 * groupByDay under titles from activityDayTitle, while recordingEntries builds the feed of a
 * single recording. Records are made with fixed ids and exact times, so entry ids, detail texts
 * and order can be written out in full. Newest comes first in both feeds, and the id text settles
 * equal instants.
 */
#include <gtest/gtest.h>

#include "compact/home/PhoneActivity.h"
#include "compact/recording/PhoneRecordingActivity.h"
#include "FakeHomeApp.h"

using namespace nevo;
using namespace nevo::compact;
using nevo::compact::testing::recordingNamed;
using Kind = PhoneActivityEntry::Kind;

namespace {

// London keeps UTC in winter, so for the winter dates used here a day given to `at` is the same
// day in this calendar.
const kit::PhoneCalendar london{"Europe/London"};

// The parts are read as UTC. The result is dereferenced unchecked, so callers must pass a date and
// time that exist.
Timestamp at(int y, int mo, int d, int h, int mi, int s = 0) {
    return *Timestamp::fromCivil(y, mo, d, h, mi, s);
}

// Ids start at 50 + n, so `n` must differ within a test and stay below 10 to keep clear of the ids
// from 60 up that are given to exports and windows. The stored label differs from the recordings'
// names, which shows whether a text came from the library or from the run itself.
AnalysisRunRecord run(int n, const Recording& recording, Timestamp savedAt, double start, double duration) {
    AnalysisRunRecord r;
    r.id = nevo::testing::fixedId(50 + n);
    r.recordingId = recording.id;
    r.recordingDisplayLabel = "stored label";
    r.analysisModule = ResearchAnalysisKind::spectrogram;
    r.savedAt = savedAt;
    r.provenance.startTime = start;
    r.provenance.duration = duration;
    return r;
}

std::vector<std::string> ids(const std::vector<PhoneActivityEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.id);
    return out;
}

}  // namespace

TEST(PhoneActivity, HomeEntriesTheirTextsAndOrder) {
    Recording a = recordingNamed(1, "Alpha run", at(2024, 3, 1, 9, 0).unixSeconds());
    a.channelCount = 19;
    a.lastOpenedAt = at(2024, 3, 2, 10, 0);
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, the "1:02:05" expected below.
    a.lastViewedSeconds = 3725;
    Recording b = recordingNamed(2, "Beta", at(2024, 3, 1, 9, 0).unixSeconds());
    b.channelCount = 1;
    b.lastOpenedAt = at(2024, 3, 1, 9, 0);  // opened at the instant it was imported
    b.format = RecordingFormat::edfPlus;
    b.recordedSegments = std::vector<RecordedSegment>{};

    // The range runs from the start to start plus duration: 60 s is 01:00, and 60 + 1740 = 1800 s
    // is 30:00.
    const AnalysisRunRecord timed = run(1, a, at(2024, 3, 3, 8, 0), 60, 1740);
    const AnalysisRunRecord untimed = run(2, a, at(2024, 3, 3, 7, 0), 0, 0);
    // Left out of the library passed below, so its run has to fall back on the label stored with
    // it.
    Recording gone = recordingNamed(3, "Deleted");
    const AnalysisRunRecord orphan = run(3, gone, at(2024, 3, 3, 6, 0), 0, 10);

    const auto entries = recentEntries({a, b}, {timed, untimed, orphan}, {}, {});
    // Three runs, two imports and two viewed entries. Newest first, the runs of 3 March lead, then
    // the viewing of 2 March, then the three entries that share 1 March, 9:00.
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries[0].kind, Kind::analysis);
    EXPECT_EQ(entries[0].title, "Spectrogram");
    EXPECT_EQ(entries[0].detail, "Saved run | Alpha run, 01:00 to 30:00");
    EXPECT_EQ(entries[0].sourceID, timed.id);
    EXPECT_EQ(entries[1].detail, "Saved run | Alpha run");  // a zero duration adds no range
    EXPECT_EQ(entries[2].detail,
              "Saved run | stored label, 00:00 to 00:10");  // the recording left the library
    EXPECT_EQ(entries[3].id, "viewed-" + a.id.text());
    EXPECT_EQ(entries[3].detail, "Viewed to 1:02:05");
    // The same instant: the ids decide, so the imported entry comes before the viewed one.
    EXPECT_EQ(ids({entries[4], entries[5], entries[6]}),
              (std::vector<std::string>{"imported-" + a.id.text(), "imported-" + b.id.text(),
                                        "viewed-" + b.id.text()}));
    EXPECT_EQ(entries[4].detail, "Imported | 19 channels, EDF");
    EXPECT_EQ(entries[5].detail, "Imported | 1 channel, EDF+D");  // segments listed, even none
    // No last viewed position was set on this recording, so the text has no time to name and only
    // says that it was opened.
    EXPECT_EQ(entries[6].detail, "Opened");
    // A run's entry carries the run's id as its source; a viewed entry has no such record behind
    // it.
    EXPECT_FALSE(entries[6].sourceID.has_value());

    Recording never = recordingNamed(4, "Never");
    // A recording that was never opened gives just its import entry.
    EXPECT_EQ(recentEntries({never}, {}, {}, {}).size(), 1u);
    EXPECT_TRUE(recentEntries({}, {}, {}, {}).empty());
}

TEST(PhoneActivity, HomeKeepsTheFortyNewest) {
    std::vector<Recording> recordings;
    for (int i = 0; i < 30; ++i) {
        Recording r = recordingNamed(i + 1, "R" + std::to_string(i), 1'700'000'000 + i * 60);
        // Each recording is opened 30 seconds after its import and 30 seconds before the next
        // import, so the 60 candidates lie evenly spaced without ties.
        r.lastOpenedAt = Timestamp::fromUnixSeconds(1'700'000'030 + i * 60);
        recordings.push_back(r);
    }
    const auto entries = recentEntries(recordings, {}, {}, {});
    ASSERT_EQ(entries.size(), 40u);
    // Checks neighbours through the feed's own ordering: no entry may come before the one listed
    // ahead of it.
    for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_FALSE(activityPrecedes(entries[i], entries[i - 1])) << i;
    // The newest of the 60 candidates are there, the oldest are gone.
    EXPECT_EQ(entries.front().id, "viewed-" + recordings.back().id.text());
    // The 60 candidates less the 40 kept leave 20 out, which are both entries of recordings 0 to
    // 9. The oldest one kept is therefore the import of recording 10.
    EXPECT_EQ(entries.back().date, Timestamp::fromUnixSeconds(1'700'000'000 + 10 * 60));
}

TEST(PhoneActivity, DayTitlesInTheUsersZone) {
    const Timestamp now = at(2025, 3, 12, 14, 0);  // a Wednesday, before the clocks change
    struct Case {
        Timestamp when;
        const char* title;
    };
    const Case cases[] = {
        {at(2025, 3, 12, 0, 0, 1), "Today"},
        {at(2025, 3, 11, 23, 59, 59), "Yesterday"},
        {at(2025, 3, 10, 12, 0), "Monday"},
        {at(2025, 3, 6, 12, 0), "Thursday"},   // six days back
        {at(2025, 3, 5, 12, 0), "5 March"},    // seven days back
        {at(2025, 3, 14, 12, 0), "14 March"},  // after today: a date
        {at(2024, 12, 31, 12, 0), "31 December 2024"},
    };
    for (const auto& c : cases) {
        // The title function is given the start of a day, so each time is first brought to
        // midnight in the same calendar that is passed on.
        EXPECT_EQ(activityDayTitle(kit::phoneStartOfDay(c.when, london), now, london), c.title)
            << c.when.text();
    }
    // Lord Howe (+11 in March): `now` is already the 13th there, so noon UTC on the 12th (23:00
    // there) was yesterday, while in London it is today.
    const kit::PhoneCalendar lordHowe{"Australia/Lord_Howe"};
    const Timestamp noonUTC = at(2025, 3, 12, 12, 0);
    EXPECT_EQ(activityDayTitle(kit::phoneStartOfDay(noonUTC, lordHowe), now, lordHowe), "Yesterday");
    EXPECT_EQ(activityDayTitle(kit::phoneStartOfDay(noonUTC, london), now, london), "Today");
    // 14:00 UTC on the 6th is 01:00 on Friday the 7th there. That is six days before the local
    // 13th, so it still gets a weekday name; in London the same instant is a Thursday.
    EXPECT_EQ(activityDayTitle(kit::phoneStartOfDay(at(2025, 3, 6, 14, 0), lordHowe), now, lordHowe),
              "Friday");
}

TEST(PhoneActivity, GroupsByDayInFirstAppearanceOrder) {
    const Timestamp now = at(2025, 3, 12, 14, 0);
    // The second entry belongs to another day and parts the two of today, so grouping has to join
    // entries that are not neighbours.
    std::vector<PhoneActivityEntry> entries{
        {"a", Kind::imported, at(2025, 3, 12, 9, 0), "", "", {}, {}},
        {"b", Kind::imported, at(2025, 3, 11, 9, 0), "", "", {}, {}},
        {"c", Kind::imported, at(2025, 3, 12, 8, 0), "", "", {}, {}},
    };
    const auto days = groupByDay(entries, now, london);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].title, "Today");
    EXPECT_EQ(ids(days[0].entries), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(days[1].title, "Yesterday");
    // A group's id is the instant its day starts in the given calendar.
    EXPECT_EQ(days[0].id, at(2025, 3, 12, 0, 0));
    EXPECT_TRUE(groupByDay({}, now, london).empty());
}

TEST(PhoneActivity, LastOpenedAndTints) {
    Recording a = recordingNamed(1, "A");
    Recording b = recordingNamed(2, "B");
    Recording c = recordingNamed(3, "C");
    a.lastOpenedAt = b.lastOpenedAt = Timestamp::fromUnixSeconds(100);
    // The first recording was never opened and is passed over, which leaves `a` as the first of
    // the tied pair.
    EXPECT_EQ(lastOpenedRecording({c, a, b})->id, a.id);  // ties keep the earlier one
    c.lastOpenedAt = Timestamp::fromUnixSeconds(101);
    EXPECT_EQ(lastOpenedRecording({a, b, c})->id, c.id);
    // With nothing opened there is no result, and no fallback to an imported recording.
    EXPECT_FALSE(lastOpenedRecording({recordingNamed(4, "D")}));
    EXPECT_EQ(activityTint(Kind::badChannels), (PhoneColourPair{0xFFB340, 0xE0851A}));
    EXPECT_EQ(activityTint(Kind::annotations), activityTint(Kind::window));
}

TEST(RecordingActivity, EntriesOfOneRecording) {
    Recording r = recordingNamed(1, "Night");
    // The channel numbers 3, 7 and 8 differ from the list positions 0, 1 and 2, so labels for bad
    // channels come out right only when looked up by number.
    r.channels = {nevo::testing::channel(3, "Fp1"), nevo::testing::channel(7, "Fp2"),
                  nevo::testing::channel(8, "C3")};
    r.channelCount = 3;
    const Recording other = recordingNamed(2, "Other");
    EXPECT_EQ(ids(recordingEntries(r, {}, {}, {}, {}, london)),
              (std::vector<std::string>{"imported-" + r.id.text()}));
    // This feed adds "de-identified" to the import text, which the home feed leaves out.
    EXPECT_EQ(recordingEntries(r, {}, {}, {}, {}, london)[0].detail, "3 channels, EDF | de-identified");

    AnalysisRunRecord five = run(1, r, at(2025, 1, 2, 10, 0), 10, 20);
    five.analysisModule = ResearchAnalysisKind::timeFrequency;
    // Five channels are selected but three are named; the rest become "and 2 more".
    five.provenance.selectedChannels = {"Fp1", "Fp2", "C3", "C4", "O1"};
    AnalysisRunRecord bare = run(2, r, at(2025, 1, 2, 10, 0), 0, 0);
    // Belongs to another recording and must be filtered out, like the export below that has no
    // recording at all.
    AnalysisRunRecord foreign = run(3, other, at(2025, 1, 2, 10, 0), 0, 0);

    const auto exportRecord = [](int n, std::optional<Uuid> recording, std::string title, std::string type,
                                 Timestamp when) {
        LocalExportRecord e;
        e.id = nevo::testing::fixedId(n);
        e.recordingId = recording;
        e.title = std::move(title);
        e.exportType = std::move(type);
        e.createdAt = when;
        return e;
    };
    // The export type decides the entry: this one becomes a handoff with its own title, while "PNG
    // Figure" becomes "Figure exported".
    const LocalExportRecord handoff =
        exportRecord(60, r.id, "Bundle A", "Research Handoff Package", at(2025, 1, 2, 10, 0));
    const LocalExportRecord figure = exportRecord(61, r.id, "PSD", "PNG Figure", at(2025, 1, 2, 9, 0));
    const LocalExportRecord loose = exportRecord(62, std::nullopt, "Loose", "Segment", at(2025, 1, 2, 9, 0));
    SavedResearchWindow window{nevo::testing::fixedId(63), r.id, "Eyes closed", 30, 15, {},
                               at(2025, 1, 1, 8, 0),       {}};

    r.badChannelReview = RecordingBadChannelReview{};
    r.badChannelReview->markedBad = {3, 7};
    r.badChannelReview->updatedAt = at(2025, 1, 1, 7, 0);
    // Notes are gathered into one entry per local day, so these three give two entries: 1 January
    // with two notes and 2 January with one.
    LocalNote morning, evening, next;
    morning.createdAt = at(2025, 1, 1, 9, 0);
    evening.createdAt = at(2025, 1, 1, 17, 30);
    next.createdAt = at(2025, 1, 2, 8, 0);
    r.localNotes = {morning, evening, next};

    const auto entries =
        recordingEntries(r, {five, bare, foreign}, {}, {handoff, figure, loose}, {window}, london);
    std::map<std::string, PhoneActivityEntry> byId;
    for (const auto& e : entries) byId[e.id] = e;
    // Two runs, two exports, one window, one bad channel review, two days of notes and the import
    // make nine.
    EXPECT_EQ(entries.size(), 9u);
    // Looking up a missing id with `[]` adds an empty entry, so a wrong id shows up as a text
    // mismatch and not as a crash.
    EXPECT_EQ(byId["analysis-" + five.id.text()].detail,
              "Saved run | 00:10 to 00:30 | Fp1, Fp2, C3 and 2 more");
    EXPECT_EQ(byId["analysis-" + five.id.text()].title, "Time-Frequency Analysis");
    EXPECT_EQ(byId["analysis-" + bare.id.text()].detail, "Saved run");
    EXPECT_EQ(byId["export-" + handoff.id.text()].kind, Kind::handoff);
    EXPECT_EQ(byId["export-" + handoff.id.text()].title, "Research Handoff");
    EXPECT_EQ(byId["export-" + figure.id.text()].title, "Figure exported");
    EXPECT_EQ(byId["window-" + window.id.text()].detail, "Eyes closed | 00:30 to 00:45");
    EXPECT_EQ(byId["bad-" + r.id.text()].detail, "Fp1 and Fp2 marked bad");
    // The id of a day's notes ends in the Unix seconds of that day's start in the calendar passed
    // in, here midnight in London.
    const std::string day1 = std::to_string(at(2025, 1, 1, 0, 0).unixSeconds());
    EXPECT_EQ(byId["annotations-" + r.id.text() + "-" + day1].detail, "2 added");
    // The entry is dated by the latest note of its day, 17:30 and not 9:00.
    EXPECT_EQ(byId["annotations-" + r.id.text() + "-" + day1].date, evening.createdAt);
    // Equal instants by id text: analysis before export before imported.
    EXPECT_EQ(entries[0].id.substr(0, 9), "analysis-");
    EXPECT_EQ(entries[1].id.substr(0, 9), "analysis-");
    EXPECT_EQ(entries[2].id.substr(0, 7), "export-");

    // Three marked of which two exist: the two labels; one that matches nothing: a count.
    r.badChannelReview->markedBad = {3, 7, 99};
    // Without runs and exports the newest thing left is the note of 2 January, so its entry leads
    // the feed.
    EXPECT_EQ(recordingEntries(r, {}, {}, {}, {}, london).front().kind, Kind::annotations);
    for (const auto& e : recordingEntries(r, {}, {}, {}, {}, london))
        if (e.kind == Kind::badChannels) {
            EXPECT_EQ(e.detail, "Fp1 and Fp2 marked bad");
        }
    // No label can be found for 99, so the text gives the number of marked channels, in the
    // singular for one.
    r.badChannelReview->markedBad = {99};
    for (const auto& e : recordingEntries(r, {}, {}, {}, {}, london))
        if (e.kind == Kind::badChannels) {
            EXPECT_EQ(e.detail, "1 channel marked bad");
        }
    // Up to two labels are written out; three found labels already switch the text to a count.
    r.badChannelReview->markedBad = {3, 7, 8};
    for (const auto& e : recordingEntries(r, {}, {}, {}, {}, london))
        if (e.kind == Kind::badChannels) {
            EXPECT_EQ(e.detail, "3 channels marked bad");
        }
    // The entry takes its date from the review's update time, so a review without one gives no
    // entry even though channels are still marked.
    r.badChannelReview->updatedAt.reset();
    for (const auto& e : recordingEntries(r, {}, {}, {}, {}, london)) EXPECT_NE(e.kind, Kind::badChannels);
}
