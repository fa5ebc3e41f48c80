/*
 * Checks how the Workspace turns stored records into rows, sections, chips and one-line texts:
 * channel decisions, saved windows, presets, projects and handoffs. Most tests build records in
 * memory with fixed ids and dates, pass them to a free function and compare exact strings, so
 * order, wording and plural forms are all part of what is pinned. Two tests use a temporary
 * folder, one for hidden decisions read back from stored text and one for the paths a handoff may
 * point to. The last test sends one nameless recording through the different places that name a
 * recording and expects the same anonymised id in them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "base/Files.h"
#include "compact/workspace/PhonePreprocessingRuns.h"
#include "compact/workspace/PhoneWorkspaceData.h"
#include "compact/workspace/PhoneWorkspaceRecords.h"
#include "FakeHomeApp.h"

using namespace nevo;
using namespace nevo::compact;
using nevo::compact::testing::recordingNamed;

namespace {

// The optional is dereferenced without a check, so pass only dates and times that exist.
Timestamp at(int y, int mo, int d, int h, int mi) {
    return *Timestamp::fromCivil(y, mo, d, h, mi, 0);
}

BadChannelMark mark(std::int64_t channel, std::string label, bool confirmed, Timestamp when) {
    BadChannelMark m;
    m.channelIndex = channel;
    m.channelLabel = std::move(label);
    m.confirmedByUser = confirmed;
    m.markedAt = when;
    return m;
}

// Each suggestion built here says "confirmed". A row that still reads "kept" therefore shows that
// the outcome came from the marks.
SuggestedBadChannel suggestion(std::int64_t channel, std::string label,
                               std::optional<BadChannelSensitivity> sensitivity) {
    SuggestedBadChannel s;
    s.channelIndex = channel;
    s.channelLabel = std::move(label);
    s.sensitivity = sensitivity;
    s.userDecision = SuggestedBadChannelDecision::confirmed;  // never consulted
    return s;
}

// The fourth value is a start and the fifth a length, not an end: 10 and 30 mean 00:10 to 00:40.
PhoneWindowItem window(int n, const Recording& r, std::string title, double start, double duration,
                       std::optional<std::size_t> channels = 8) {
    return {nevo::testing::fixedId(100 + n), r.id, std::move(title), start, duration, channels};
}

}  // namespace

TEST(PhoneWorkspaceRecords, decisionsMarkBadOnlyForConfirmedMarksAndKeepTheirOrder) {
    const Recording rec = recordingNamed(1, "Sleep Lab");
    PreprocessingRun run;
    run.id = nevo::testing::fixedId(9);
    run.recordingId = rec.id;
    run.recordingAnonymizedId = "QVR-9";
    run.createdAt = at(2026, 3, 1, 10, 0);
    // The unconfirmed mark on P3 has the latest date of the three on purpose. If it counted, P3
    // would lead the list instead of O2.
    run.badChannels = {mark(3, "C3", true, at(2026, 3, 2, 9, 0)), mark(7, "O2", true, at(2026, 3, 3, 9, 0)),
                       mark(5, "P3", false, at(2026, 3, 4, 9, 0))};
    run.suggestedBadChannels = {suggestion(3, "C3", BadChannelSensitivity::standard),
                                suggestion(5, "P3", BadChannelSensitivity::standard),
                                suggestion(8, "T4", std::nullopt)};
    const auto rows = phoneDecisions({rec}, {run}, {});
    // One row for each of the three suggestions, plus O2, which has a confirmed mark but was never
    // suggested. The unconfirmed mark adds no row of its own.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].channel, "O2");  // the mark's own date is the newest
    EXPECT_EQ(rows[0].line, "By hand | marked bad");
    EXPECT_EQ(rows[1].line, "Suggested, Standard | marked bad");
    EXPECT_EQ(rows[2].line, "Suggested, Standard | kept");  // an unconfirmed mark does not count
    EXPECT_EQ(rows[3].line, "Suggested | kept");
    // The id is the run's id, a dash and the channel index. The hidden list stores these texts, so
    // a change of format would bring hidden decisions back into view.
    EXPECT_EQ(rows[1].id, run.id.text() + "-3");
    EXPECT_EQ(rows[1].recordingName, "Sleep Lab");

    // A recording gone from the library is named by the run's anonymised id; hidden ids go.
    const auto orphan = phoneDecisions({}, {run}, {run.id.text() + "-3", run.id.text() + "-7"});
    ASSERT_EQ(orphan.size(), 2u);
    EXPECT_EQ(orphan[0].recordingName, "QVR-9");
}

TEST(PhoneWorkspaceRecords, hiddenDecisionsAreASortedListOfUniqueIdsThatOutlivesARelaunch) {
    files::ScopedTempDirectory folder("hidden-decisions");
    const auto file = folder.path() / "settings.json";
    {
        // This block ends the first settings object before the second is made, so only the text in
        // the file can carry the ids over.
        InMemorySettings settings;
        EXPECT_TRUE(phoneHiddenDecisionIds(settings).empty());
        phoneHideDecision(settings, "B-2");
        phoneHideDecision(settings, "A-1");
        // Hiding the same decision again must not store it twice.
        phoneHideDecision(settings, "B-2");
        EXPECT_EQ(*settings.stringValue(std::string(kHiddenDecisionsKey)), R"(["A-1","B-2"])");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is read below.
        std::ofstream(file) << *settings.stringValue(std::string(kHiddenDecisionsKey));
    }
    // What a second launch reads back from the stored text.
    InMemorySettings relaunched;
    std::string stored;
    // One line is enough, because the stored list contains no line break.
    std::getline(std::ifstream(file), stored);
    relaunched.setValue(std::string(kHiddenDecisionsKey), stored);
    EXPECT_EQ(phoneHiddenDecisionIds(relaunched), (std::set<std::string>{"A-1", "B-2"}));
    // Text that is no list of strings reads as none hidden.
    for (const char* bad : {"", "{}", "[1,2]", "not json"}) {
        relaunched.setValue(std::string(kHiddenDecisionsKey), std::string(bad));
        EXPECT_TRUE(phoneHiddenDecisionIds(relaunched).empty()) << bad;
    }
}

TEST(PhoneWorkspaceRecords, sectionsAreInCodePointOrderAfterNFC) {
    std::vector<PhoneDecision> rows;
    for (const char* name : {"alpha", "Zeta", "Beta", "Zeta"})
        rows.push_back({name, {}, name, "Fp1", "", {}});
    const auto sections = phoneDecisionSections(rows);
    // The two Zeta rows share one section. Capitals come first because B is 0x42, Z is 0x5A and a
    // is 0x61; an order that ignores case would put alpha on top.
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].recordingName, "Beta");
    EXPECT_EQ(sections[1].recordingName, "Zeta");
    EXPECT_EQ(sections[1].rows.size(), 2u);
    EXPECT_EQ(sections[2].recordingName, "alpha");
    // A decomposed "É" sorts where the composed U+00C9 does: after "Z" and "alpha", not among the Es.
    EXPECT_FALSE(phoneNameBefore("E\u0301mile", "F"));
    EXPECT_TRUE(phoneNameBefore("alpha", "E\u0301mile"));
    // Both spellings are the same text after NFC, so neither comes before the other. Sorting needs
    // that strictness, and without it one name could end up in two places.
    EXPECT_FALSE(phoneNameBefore("\u00C9mile", "E\u0301mile"));
}

TEST(PhoneWorkspaceRecords, windowLinesChipsAndSections) {
    const Recording beta = recordingNamed(1, "Beta Session");
    const Recording zeta = recordingNamed(2, "Zeta");
    const Recording alpha = recordingNamed(3, "alpha");
    EXPECT_EQ(phoneWindowLine(window(0, beta, "W", 10, 30)), "00:10 to 00:40 | 30 s | 8 channels");
    // 3600 + 65 = 3665 s, or 1:01:05. From an hour on the times gain an hour part, and the length
    // is split into minutes and seconds.
    EXPECT_EQ(phoneWindowLine(window(0, beta, "W", 3600, 65, 1)),
              "1:00:00 to 1:01:05 | 1 min 5 s | 1 channel");
    EXPECT_EQ(phoneWindowLine(window(0, beta, "W", 0, 5, 0)), "00:00 to 00:05 | 5 s | 0 channels");
    // An unknown channel count drops that part of the line, whereas a known count of 0 is shown.
    EXPECT_EQ(phoneWindowLine(window(0, beta, "W", 0, 5, std::nullopt)), "00:00 to 00:05 | 5 s");

    // Spike is stored before Early but starts later, and Early and Same both start at 10. This
    // tells sorting by start apart from stored order.
    const std::vector<PhoneWindowItem> items = {
        window(1, alpha, "Eyes open", 20, 5), window(2, zeta, "Late", 50, 5), window(3, beta, "Spike", 30, 5),
        window(4, beta, "Early", 10, 5), window(5, beta, "Same", 10, 5)};
    const auto all = phoneWindowList(items, {beta, zeta, alpha}, "", std::nullopt);
    ASSERT_EQ(all.sections.size(), 3u);
    EXPECT_EQ(all.sections[0].title, "Beta Session");
    EXPECT_EQ(all.sections[1].title, "Zeta");
    EXPECT_EQ(all.sections[2].title, "alpha");
    ASSERT_EQ(all.sections[0].items.size(), 3u);
    EXPECT_EQ(all.sections[0].items[0].title, "Early");  // by start, equal starts in stored order
    EXPECT_EQ(all.sections[0].items[1].title, "Same");
    // "All" and one chip for each of the three recordings.
    ASSERT_EQ(all.chips.size(), 4u);
    EXPECT_EQ(all.chips[0], (PhoneWindowChip{std::nullopt, "All", 5}));
    EXPECT_EQ(all.chips[1].title, "Beta");  // the chip drops " Session", the section keeps it

    // The chips count the search's result; the recording filter only picks the section.
    const auto filtered = phoneWindowList(items, {beta, zeta, alpha}, "e", zeta.id);
    EXPECT_EQ(filtered.chips[0].count, 5u);
    ASSERT_EQ(filtered.sections.size(), 1u);
    EXPECT_EQ(filtered.sections[0].recording, zeta.id);
    // No window title contains "session"; the three matches come from the name Beta Session,
    // whatever the case. The chips are then "All" and Beta.
    const auto searched = phoneWindowList(items, {beta, zeta, alpha}, "SESSION", zeta.id);
    EXPECT_EQ(searched.chips.size(), 2u);
    EXPECT_EQ(searched.chips[0].count, 3u);
    EXPECT_TRUE(searched.sections.empty());  // the filter's recording has no match
    // The search did find windows, only not in the chosen recording. The flag stays false so that
    // the two situations can be told apart.
    EXPECT_FALSE(searched.matchedNothing);
    // A window of a recording gone from the library is grouped under "Recording".
    const auto orphan = phoneWindowList(items, {}, "", std::nullopt);
    // Still three sections: windows are grouped by recording id, not by the title that these
    // sections now share.
    ASSERT_EQ(orphan.sections.size(), 3u);
    EXPECT_EQ(orphan.sections[0].title, "Recording");
}

TEST(PhoneWorkspaceRecords, windowsEmptyTexts) {
    // The search text is quoted as typed, with its trailing space.
    EXPECT_EQ(phoneWindowsEmptyText("x ", false).line, "No window matches \u201cx \u201d.");
    // A search of blanks counts as no search, so the second argument decides the text, just as it
    // does for an empty one.
    EXPECT_EQ(phoneWindowsEmptyText("   ", true).title, "No Matching Windows");
    EXPECT_EQ(phoneWindowsEmptyText("", true).icon, "nosign");
    EXPECT_EQ(phoneWindowsEmptyText("", false).title, "No Saved Windows");
}

TEST(PhoneWorkspaceRecords, editorChecksInOrderWithATolerance) {
    // The first failed check gives the message, so a row may break several rules. With 0 channels
    // and end equal to start, the order of the times is reported. The end may pass the duration by
    // 0.05 s: 300.05 moves on to the channel check, 300.06 does not. In the last row 3599.6 is
    // rounded for display and reads 1:00:00.
    const struct {
        double start, end, duration;
        std::size_t channels;
        std::optional<std::string> problem;
    } cases[] = {
        {10, 10, 300, 0, "The end must be after the start."},
        {-1, 20, 300, 0, "The end must be after the start."},
        {10, 300.06, 300, 0, "The recording ends at 05:00."},
        {10, 300.05, 300, 0, "Choose at least one channel."},
        {10, 300.05, 300, 2, std::nullopt},
        {0, 3700, 3599.6, 1, "The recording ends at 1:00:00."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(phoneWindowProblem(c.start, c.end, c.duration, c.channels), c.problem) << c.end;

    EXPECT_EQ(phoneTypedWindowTime("90", 300), 90);
    // 1 x 60 + 30.5 = 90.5, with the blanks around it ignored.
    EXPECT_EQ(phoneTypedWindowTime(" 1:30.5 ", 300), 90.5);
    EXPECT_EQ(phoneTypedWindowTime("10:00", 300), 300);  // past the end: cut to the end
    EXPECT_EQ(phoneTypedWindowTime("abc", 300), std::nullopt);
    // A negative time is refused, not moved to 0, although a time past the end is cut.
    EXPECT_EQ(phoneTypedWindowTime("-5", 300), std::nullopt);
}

TEST(PhoneWorkspaceRecords, editedWindowKeepsItsIdentityAndALabelForABlankName) {
    SavedResearchWindow w;
    w.id = nevo::testing::fixedId(5);
    w.label = "Old";
    w.createdAt = at(2026, 1, 1, 0, 0);
    const auto now = at(2026, 2, 1, 0, 0);
    // The arguments 2 and 12 are start and end; the stored length is their difference, 10. The
    // channels arrive unsorted and are stored in ascending order.
    const auto blank = phoneEditedWindow(w, "  \n", 2, 12, {7, 1, 3}, now);
    EXPECT_EQ(blank.label, "Old");
    EXPECT_EQ(blank.duration, 10);
    EXPECT_EQ(blank.channelIndexes, (std::vector<std::int64_t>{1, 3, 7}));
    // An edit changes only the update time. The creation time and the old label survive a blank
    // name.
    EXPECT_EQ(blank.createdAt, w.createdAt);
    EXPECT_EQ(blank.updatedAt, now);
    // Hebrew letters, one inner space and 10,000 more characters: only the outer blanks are
    // trimmed, and the length is not cut.
    const std::string rtl = "\u05d7\u05dc\u05d5\u05df " + std::string(10'000, 'x');
    EXPECT_EQ(phoneEditedWindow(w, " " + rtl + " ", 0, 1, {1}, now).label, rtl);
    EXPECT_FALSE(phoneWindowNameWarning("Eyes closed"));
    EXPECT_FALSE(phoneWindowNameWarning("   "));
}

TEST(PhoneWorkspaceRecords, presetAndProjectLines) {
    // The date goes into the preset but does not appear in its line.
    AnalysisParameterPreset p = AnalysisParameterPreset::defaultWelch50(at(2026, 1, 1, 0, 0));
    EXPECT_EQ(phoneParameterPresetLine(p), "Welch PSD | 50% overlap | 5 minutes");
    p.algorithm = PowerSpectrumAlgorithm::fft;
    p.overlap = PowerSpectrumOverlapOption::zero;
    EXPECT_EQ(phoneParameterPresetLine(p), "FFT | 0% overlap | 5 minutes");

    RegionPreset groups;
    EXPECT_EQ(phoneRegionPresetLine(groups), "");
    groups.regions.resize(2);
    groups.regions[0].name = "A";
    groups.regions[1].name = "B";
    groups.regions[1].channelIndexes = {1, 2};
    // The number after each name is how many channels the region holds, so an empty region still
    // shows, with 0.
    EXPECT_EQ(phoneRegionPresetLine(groups), "A 0 | B 2");

    ResearchProject project;
    // Only a count of exactly 1 takes the singular; zero is plural.
    EXPECT_EQ(phoneProjectCountsText(project), "0 recordings | 0 analyses");
    project.recordingIds = {Uuid::random()};
    project.analysisRunIds = {Uuid::random(), Uuid::random()};
    EXPECT_EQ(phoneProjectCountsText(project), "1 recording | 2 analyses");

    Recording r = recordingNamed(1, "R");
    r.durationSeconds = 300;
    r.channelCount = 19;
    // Minutes have no leading zero here, unlike in the window lines, where the same length would
    // begin with 05.
    EXPECT_EQ(phoneProjectRecordingLine(r), "5:00 | 19 channels");
    r.durationSeconds = 3725;
    r.channelCount = 1;
    EXPECT_EQ(phoneProjectRecordingLine(r), "1:02:05 | 1 channel");
    // The check has three states: not known adds nothing, false asks for a check, true reads
    // "Verified".
    EXPECT_EQ(phoneProjectHandoffLine(1, std::nullopt), "1 file");
    EXPECT_EQ(phoneProjectHandoffLine(0, false), "0 files | Needs check");
    EXPECT_EQ(phoneProjectHandoffLine(3, true), "3 files | Verified");
    EXPECT_EQ(phoneDeleteTitle("Study"), "Delete \u201cStudy\u201d?");
}

TEST(PhoneWorkspaceRecords, handoffsListLinesAndChips) {
    const Recording rec = recordingNamed(1, "Night Session");
    const auto now = at(2026, 3, 10, 12, 0);
    auto record = [&](int n, std::string type, Timestamp when, std::optional<Uuid> recording) {
        LocalExportRecord r;
        r.id = nevo::testing::fixedId(50 + n);
        r.exportType = std::move(type);
        r.createdAt = when;
        r.recordingId = recording;
        r.title = "H" + std::to_string(n);
        return r;
    };
    // Record 2 differs only in the case of its type and must be left out, since the type is
    // matched exactly. Record 3 belongs to no recording, and 2, 3 and 4 share one date.
    const std::vector<LocalExportRecord> records = {
        record(1, "Research Handoff", at(2026, 3, 1, 9, 0), rec.id),
        record(2, "research handoff", at(2026, 3, 9, 9, 0), rec.id),
        record(3, "Research Handoff", at(2026, 3, 9, 9, 0), std::nullopt),
        record(4, "Research Handoff", at(2026, 3, 9, 9, 0), rec.id),
    };
    const auto listed = phoneHandoffs(records);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].title, "H3");  // equal dates keep their stored order
    EXPECT_EQ(listed[1].title, "H4");
    // H4 and H1 remain; H3 has no recording and matches no filter.
    EXPECT_EQ(phoneHandoffs(records, rec.id).size(), 2u);
    // The wanted id wins even when it is the oldest entry. An id that is not listed falls back to
    // the first entry, the newest, and an empty list gives null, which callers must check.
    EXPECT_EQ(phoneLatestHandoff(listed, listed[2].id)->title, "H1");
    EXPECT_EQ(phoneLatestHandoff(listed, Uuid::random())->title, "H3");
    EXPECT_EQ(phoneLatestHandoff({}, std::nullopt), nullptr);

    const std::vector<kit::PhoneHandoffFile> files = {{"a.csv", 1500}, {"b.tsv", 500}};
    // 1500 + 500 = 2000 bytes, shown as 2 KB, so a KB is 1000 bytes here. The recording's name
    // loses " Session", as the window chips do.
    EXPECT_EQ(phoneHandoffLine(listed[1], files, {rec}, true, now, "UTC"),
              "Night | 2 files | 2 KB | yesterday");
    // With the flag false the recording and the size are left out, and the file count and date
    // remain.
    EXPECT_EQ(phoneHandoffLine(listed[1], {{"a", 1}}, {rec}, false, now, "UTC"), "1 file | yesterday");
    // This is H1, from nine days before now, which is shown by its month. Its recording is not in
    // the empty list, so the line starts with the file count.
    EXPECT_EQ(phoneHandoffLine(listed[2], {}, {}, true, now, "UTC"), "0 files | Zero KB | Mar");

    const std::vector<std::string> seven = {"1", "2", "3", "4", "5", "6", "7"};
    // Four names are shown and the rest counted: 7 - 4 = 3. Exactly four need no extra chip.
    EXPECT_EQ(phoneHandoffChips(seven), (std::vector<std::string>{"1", "2", "3", "4", "+3"}));
    EXPECT_EQ(phoneHandoffChips({"1", "2", "3", "4"}).size(), 4u);
}

TEST(PhoneWorkspaceRecords, handoffPathsStayInsideResearchExports) {
    files::ScopedTempDirectory folder("confined-handoffs");
    const auto documents = folder.path();
    // Both folders really exist, so "Elsewhere" is refused for where it lies and not for being
    // absent.
    std::filesystem::create_directories(documents / "ResearchExports" / "A" / "h");
    std::filesystem::create_directories(documents / "Elsewhere");
    LocalExportRecord r;
    // The path with ".." begins with the right folder name and still leads out, so comparing the
    // start of the text is not enough. An absolute path is refused even when it points into the
    // store.
    const struct {
        std::string path;
        std::optional<std::int64_t> schema;
        bool accepted;
    } cases[] = {
        {"ResearchExports/A/h", 2, true},
        {"ResearchExports/A/h", std::nullopt, true},
        {(documents / "ResearchExports/A/h").string(), std::nullopt, false},  // absolute: never followed
        {"/etc/passwd", std::nullopt, false},
        {"Elsewhere", std::nullopt, false},
        {"ResearchExports/../Elsewhere", std::nullopt, false},
        {"", std::nullopt, false},
    };
    for (const auto& c : cases) {
        r.localPath = c.path;
        r.assetSchemaVersion = c.schema;
        EXPECT_EQ(phoneConfinedHandoffPath(r, documents).has_value(), c.accepted) << c.path;
    }
    // A link inside the store that leads out of it is refused too.
    std::filesystem::create_directory_symlink(documents / "Elsewhere", documents / "ResearchExports" / "L");
    r.localPath = "ResearchExports/L";
    r.assetSchemaVersion = std::nullopt;
    // The text of this path looks like any folder in the store. Only resolving the link shows that
    // its target is outside.
    EXPECT_FALSE(phoneConfinedHandoffPath(r, documents));
}

// A recording stored without a name (or with only spaces) is named by its anonymised id wherever
// the Workspace names it, as the Analysis tab does; a recording gone keeps each place's own word.
TEST(PhoneWorkspaceRecords, aRecordingWithoutANameIsNamedByItsAnonymisedId) {
    const auto now = at(2026, 3, 10, 12, 0);
    // The empty name and the one of spaces must give the same results, so a test for emptiness
    // alone would fail the second pass.
    for (const char* blank : {"", "   "}) {
        SCOPED_TRACE(std::string("name \"") + blank + "\"");
        Recording rec = recordingNamed(1, blank);
        const std::vector<Recording> recordings{rec};
        PreprocessingRun prep;
        prep.id = nevo::testing::fixedId(9);
        prep.recordingId = rec.id;
        // This id differs from the recording's own, QVR-1001. A place that wrongly took the run's
        // copy while the recording exists would show up. "Stored label" below does the same for
        // analysis runs.
        prep.recordingAnonymizedId = "QVR-9";
        prep.name = "Prep";
        prep.createdAt = prep.updatedAt = at(2026, 3, 1, 10, 0);
        prep.badChannels = {mark(3, "C3", true, at(2026, 3, 2, 9, 0))};
        AnalysisRunRecord run;
        run.id = nevo::testing::fixedId(8);
        run.recordingId = rec.id;
        run.recordingDisplayLabel = "Stored label";
        run.title = "PSD";
        run.savedAt = at(2026, 3, 3, 9, 0);
        LocalExportRecord handoff;
        handoff.id = nevo::testing::fixedId(7);
        handoff.exportType = "Research Handoff";
        handoff.recordingId = rec.id;
        handoff.title = "H";
        handoff.createdAt = at(2026, 3, 9, 9, 0);
        SavedResearchWindow saved;
        saved.id = nevo::testing::fixedId(6);
        saved.recordingId = rec.id;
        saved.label = "W";
        saved.start = 10;
        saved.updatedAt = at(2026, 3, 4, 9, 0);
        const std::vector<PreprocessingRun> preps{prep};
        const std::vector<AnalysisRunRecord> runs{run};
        const std::vector<LocalExportRecord> exports{handoff};
        const std::vector<SavedResearchWindow> windows{saved};
        // The call takes pointers to the collections, which is why they are named locals that live
        // to the end of the pass.
        const auto continued =
            PhoneWorkspaceData::continueItems({&recordings, &runs, &preps, &exports, &windows});
        const auto continuedOf = [&](PhoneActivityEntry::Kind kind) {
            for (const auto& e : continued)
                if (e.kind == kind) return e;
            // If a kind is missing, the default entry makes its comparison fail by name instead of
            // stopping the test.
            return PhoneActivityEntry{};
        };
        const std::vector<PhoneWindowItem> items = {window(1, rec, "W", 10, 5)};
        const auto list = phoneWindowList(items, recordings, "", std::nullopt);
        // The search must also find what the user sees: the title is just "W", so the match can
        // only come from the anonymised id, in another case.
        const auto searched = phoneWindowList(items, recordings, "qvr-1001", std::nullopt);
        using Kind = PhoneActivityEntry::Kind;
        // Chip 0 is "All", so the recording's chip is at 1. The search result is checked for
        // sections first, so that finding nothing gives an empty text and a readable failure.
        const std::pair<const char*, std::string> places[] = {
            {"recording name", phoneRecordingName(recordings, rec.id)},
            {"decision", phoneDecisions(recordings, preps, {}).at(0).recordingName},
            {"window section", list.sections.at(0).title},
            {"window chip", list.chips.at(1).title},
            {"window search", searched.sections.empty() ? "" : searched.sections[0].title},
            {"handoff line", phoneHandoffLine(handoff, {}, recordings, true, now, "UTC")},
            {"preprocessing section", preprocessingSections(preps, recordings, std::nullopt).at(0).title},
            {"names", PhoneWorkspaceData::recordingNames(recordings).at(rec.id)},
            {"run line", PhoneWorkspaceData::runLine(run, &rec)},
            {"continue window", continuedOf(Kind::window).detail},
            {"continue run", continuedOf(Kind::analysis).detail},
            {"continue preprocessing", continuedOf(Kind::preprocessing).title},
            {"continue handoff", continuedOf(Kind::handoff).detail},
        };
        // The run was given no time range and no channels, hence 00:00 to 00:00 and 0 channels in
        // its line.
        const std::map<std::string, std::string> expected = {
            {"recording name", "QVR-1001"},
            {"decision", "QVR-1001"},
            {"window section", "QVR-1001"},
            {"window chip", "QVR-1001"},
            {"window search", "QVR-1001"},
            {"handoff line", "QVR-1001 | 0 files | Zero KB | yesterday"},
            {"preprocessing section", "QVR-1001"},
            {"names", "QVR-1001"},
            {"run line", "QVR-1001 | 00:00 to 00:00 | 0 channels"},
            {"continue window", "Saved window | QVR-1001 | 00:10"},
            {"continue run", "Saved run | QVR-1001"},
            {"continue preprocessing", "QVR-1001"},
            {"continue handoff", "Research Handoff | QVR-1001"},
        };
        // The lookup by place throws for a name that is not in the map, so a new place needs an
        // entry in both tables.
        for (const auto& [place, shown] : places) EXPECT_EQ(shown, expected.at(place)) << place;
    }
    // Gone from the library, each place keeps its own word: the run's stored label, the
    // preprocessing run's anonymised id, "Recording".
    AnalysisRunRecord run;
    run.recordingDisplayLabel = "Stored label";
    // A null recording stands for one gone from the library, and only then does the stored label
    // appear.
    EXPECT_EQ(PhoneWorkspaceData::runLine(run, nullptr), "Stored label | 00:00 to 00:00 | 0 channels");
    EXPECT_EQ(phoneRecordingName({}, nevo::testing::fixedId(1)), "Recording");
}
