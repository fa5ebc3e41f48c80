/*
 * Checks the logic under the compact share and handoff sheets without drawing anything.
 * ShareHarness feeds PhoneRecordShares with scripted verify and prepare steps and pumps a queued
 * executor until it is idle, so a test can look at the outcome and at the folders left on disk.
 * HandoffHarness opens a ResearchHandoffPanel over fakes and a synchronous executor; the tests set
 * its range, channels and data source, then read the texts that the phoneHandoff functions derive
 * from it. The remaining tests call the text and file helpers directly.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "compact/sheets/PhoneExportShares.h"
#include "compact/sheets/PhoneHandoffSheet.h"
#include "exportpanels/ExportPanelsFakes.h"
#include "kit/PhoneHandoffContents.h"
#include "support/TestExecutors.h"

namespace nevo::compact {
namespace {

namespace fs = std::filesystem;
using testing::FakeExportApp;
using testing::FakeHandoffEngine;

// ---- texts ---------------------------------------------------------------------------------------

TEST(PhoneSheetTexts, ClockAndRate) {
    // Seconds are rounded before they are split, so 59.5 carries into 1:00 and 86399.6 into
    // 24:00:00. Hours do not wrap at a day: 25 * 3600 + 61 is 90061 s, shown as 25:01:01. Negative
    // and NaN input both read 0:00.
    const std::pair<double, std::string_view> clocks[] = {
        {0, "0:00"},       {-3, "0:00"},      {std::nan(""), "0:00"}, {59.5, "1:00"},
        {3599.4, "59:59"}, {3600, "1:00:00"}, {86399.6, "24:00:00"},  {25 * 3600 + 61, "25:01:01"},
        {245, "4:05"}};
    for (const auto& [seconds, text] : clocks) EXPECT_EQ(sheetClockText(seconds), text) << seconds;
    // A rate very close to a whole number drops its decimals: 255.996 is 0.004 off and shows as
    // 256. 1000.04 is 0.04 off, which is too far, so it keeps one decimal even though that decimal
    // is 0.
    const std::pair<double, std::string_view> rates[] = {
        {256, "256 Hz"}, {255.996, "256 Hz"}, {127.5, "127.5 Hz"}, {1000.04, "1000.0 Hz"}};
    for (const auto& [hertz, text] : rates) EXPECT_EQ(sheetRateText(hertz), text) << hertz;
}

// ---- shares of saved records ---------------------------------------------------------------------

struct ShareHarness {
    files::ScopedTempDirectory root{"phone-shares"};
    // Work waits in this executor's two queues until run() pumps them.
    std::shared_ptr<nevo::testing::QueuedExecutor> executor =
        std::make_shared<nevo::testing::QueuedExecutor>();
    std::set<std::string> lost;        // titles whose verification fails
    std::set<std::string> throwing;    // titles whose copy throws
    std::set<std::string> unfoldered;  // titles shared in place
    // Titles in the order they reached verify, the lost ones included, which shows how far a run
    // got.
    std::vector<std::string> verified;

    // The folder below the temporary root in which removeShareFolders is allowed to delete.
    fs::path snapshots() const { return root.path() / "VerifiedShareSnapshots"; }

    PhoneShareServices services() {
        PhoneShareServices s;
        s.executor = executor;
        s.temporaryRoot = root.path();
        s.verify = [this](const LocalExportRecord& record, const CancellationToken&,
                          PhoneShareServices::Verified done) {
            verified.push_back(record.title);
            if (lost.count(record.title)) return done(std::nullopt);
            // Nothing exists at this path. Its last part carries the title on to prepare, which
            // picks its behaviour from it.
            done(root.path() / record.title);
        };
        s.prepare = [this](const fs::path& url, const CancellationToken&) {
            const std::string name = url.filename().string();
            if (throwing.count(name)) throw std::runtime_error("disk full");
            // No folder is reported for a share in place, so there is nothing to delete
            // afterwards.
            if (unfoldered.count(name)) return store::PreparedExportShare{url, std::nullopt};
            const fs::path folder = snapshots() / name;
            fs::create_directories(folder);
            std::ofstream(folder / (name + ".zip")) << "zip";
            return store::PreparedExportShare{folder / (name + ".zip"), folder};
        };
        return s;
    }
    // Returns an empty optional if the completion was never called, which is different from an
    // outcome that holds neither shares nor an error.
    std::optional<PhoneSharesOutcome> run(std::vector<std::string> titles) {
        std::vector<LocalExportRecord> records;
        for (auto& t : titles) {
            LocalExportRecord r;
            r.title = t;
            records.push_back(r);
        }
        std::optional<PhoneSharesOutcome> outcome;
        auto shares =
            PhoneRecordShares::start(services(), records, [&](PhoneSharesOutcome o) { outcome = o; });
        // Each side can queue work for the other, so both are run in turn until the two queues are
        // empty together.
        while (!executor->background.empty() || !executor->main.empty()) {
            executor->runBackground();
            executor->runMain();
        }
        return outcome;
    }
    bool hasSnapshot(const std::string& name) const { return fs::exists(snapshots() / name); }
};

TEST(PhoneRecordShares, EmptyListGivesTwoEmptyLists) {
    ShareHarness h;
    const auto outcome = h.run({});
    ASSERT_TRUE(outcome && outcome->shares);
    EXPECT_TRUE(outcome->shares->urls.empty());
    EXPECT_TRUE(outcome->shares->folders.empty());
}

TEST(PhoneRecordShares, EachRecordInOrderAndInPlaceSharesAddNoFolder) {
    ShareHarness h;
    h.unfoldered = {"b"};
    const auto outcome = h.run({"a", "b", "c"});
    ASSERT_TRUE(outcome && outcome->shares);
    EXPECT_EQ(outcome->shares->urls.size(), 3u);
    // A share in place hands out the verified URL itself, and it keeps its position between the
    // copies of a and c.
    EXPECT_EQ(outcome->shares->urls[1], h.root.path() / "b");
    EXPECT_EQ(outcome->shares->folders, (std::vector<fs::path>{h.snapshots() / "a", h.snapshots() / "c"}));
    removeShareFolders(outcome->shares->folders, h.root.path());
    EXPECT_FALSE(h.hasSnapshot("a"));
    EXPECT_FALSE(h.hasSnapshot("c"));
}

TEST(PhoneRecordShares, ALostRecordEndsQuietlyAndLeavesNothing) {
    ShareHarness h;
    h.lost = {"b"};
    const auto outcome = h.run({"a", "b", "c"});
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->shares);
    // With neither shares nor an error, the caller has nothing to present and nothing to report.
    EXPECT_FALSE(outcome->error);
    // The run stops at b, so c is never verified.
    EXPECT_EQ(h.verified, (std::vector<std::string>{"a", "b"}));
    // The folder for a was already made when b turned out lost, so it has to be removed on the way
    // out.
    EXPECT_FALSE(h.hasSnapshot("a"));
}

TEST(PhoneRecordShares, AFailedCopyPassesItsErrorAndRemovesEarlierFolders) {
    ShareHarness h;
    h.throwing = {"b"};
    const auto outcome = h.run({"a", "b", "c"});
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->shares);
    // The error is the text of the exception thrown by prepare.
    EXPECT_EQ(outcome->error, "disk full");
    EXPECT_FALSE(h.hasSnapshot("a"));
    // Here b passes verification and fails in the copy, so two titles were verified and c was not
    // reached.
    EXPECT_EQ(h.verified.size(), 2u);
}

TEST(PhoneRecordShares, RemovalIsConfinedToShareFolders) {
    ShareHarness h;
    const fs::path outside = h.root.path() / "keep";
    fs::create_directories(outside);
    fs::create_directories(h.snapshots() / "x");
    // The list mixes one removable folder with two that must be ignored: one inside the root but
    // outside the snapshots folder, and the file system root. Being below the temporary root is
    // not enough to be deleted.
    removeShareFolders({outside, h.snapshots() / "x", "/"}, h.root.path());
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_FALSE(h.hasSnapshot("x"));
}

// ---- handoff contents ----------------------------------------------------------------------------

TEST(PhoneHandoffContents, ListsRegularFilesByNameAndLabelsInTableOrder) {
    files::ScopedTempDirectory dir("handoff-contents");
    // A missing directory gives an empty list, the same as an empty one, and does not throw.
    EXPECT_TRUE(kit::phoneHandoffFiles(dir.path() / "missing").empty());
    EXPECT_TRUE(kit::phoneHandoffFiles(dir.path()).empty());
    fs::create_directories(dir.path() / "metadata");
    fs::create_directories(dir.path() / "signals");
    std::ofstream(dir.path() / "metadata" / "channels.tsv") << "12345";
    std::ofstream(dir.path() / "signals" / "selected-window-long.csv") << "1";
    // The link points at a regular file but must not be listed, or channels.tsv would count twice
    // in the size.
    fs::create_symlink(dir.path() / "metadata" / "channels.tsv", dir.path() / "link.tsv");
    auto files = kit::phoneHandoffFiles(dir.path());
    // Sorted here because directory iteration has no specified order.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], (kit::PhoneHandoffFile{"channels.tsv", 5}));
    // 5 bytes of channels.tsv and 1 byte of the CSV.
    EXPECT_EQ(kit::phoneHandoffBytes(files), 6);
    // The order comes from the label table: the CSV is passed second but its label comes first.
    EXPECT_EQ(kit::phoneHandoffLabels({"channels.tsv", "selected-window-long.csv"}),
              (std::vector<std::string>{"Signal CSV", "channels.tsv"}));
    // Eight names give five labels. The two waveform images share one, and rec.Bdf counts as a
    // copy despite its mixed-case extension. PSD.csv and x.edf.txt match nothing and are dropped,
    // as the last check below confirms.
    EXPECT_EQ(kit::phoneHandoffLabels({"rec.Bdf", "waveform-1.png", "waveform-2.png", "PSD.csv",
                                       "checksums.json", "psd-results.csv", "x.edf.txt", "load_mne.py"}),
              (std::vector<std::string>{"MNE loader", "Checksums", "Waveform image", "PSD results",
                                        "De-identified copy"}));
    EXPECT_TRUE(kit::phoneHandoffLabels({}).empty());
    EXPECT_TRUE(kit::phoneHandoffLabels({"notes.edf.txt", "PSD.csv"}).empty());
}

TEST(PhoneHandoffContents, DayTimeText) {
    // The wording follows calendar days, not elapsed hours: 21:05 on the 2nd is less than 15 hours
    // before this noon, yet it is "yesterday". Older days show month and day.
    const Timestamp now = *Timestamp::fromCivil(2026, 12, 3, 12, 0, 0);
    EXPECT_EQ(kit::phoneHandoffDayTimeText(*Timestamp::fromCivil(2026, 12, 3, 9, 41, 0), now, "UTC"),
              "today 09:41");
    EXPECT_EQ(kit::phoneHandoffDayTimeText(*Timestamp::fromCivil(2026, 12, 2, 21, 5, 0), now, "UTC"),
              "yesterday 21:05");
    EXPECT_EQ(kit::phoneHandoffDayTimeText(*Timestamp::fromCivil(2026, 11, 30, 9, 41, 0), now, "UTC"),
              "Nov 30 09:41");
}

// ---- the handoff sheet ---------------------------------------------------------------------------

struct HandoffHarness {
    // The synchronous executor finishes work inside the call, so a test can read the artifact
    // right after generate().
    HandoffHarness() : service(exportpanels::ExportService::make(std::make_shared<SynchronousExecutor>())) {
        recording.durationSeconds = 600;
    }
    // The recording is copied into the inputs here, so a test that needs another duration must
    // change it before calling open. The page start is built from the same viewer context, run and
    // frozen flag as the panel, which keeps the two in agreement.
    std::unique_ptr<exportpanels::ResearchHandoffPanel> open(
        exportpanels::ResearchHandoffPanelInputs in = {}) {
        in.recording = recording;
        in.usesWorkspacePanels = false;
        workspace::ResearchHandoffPageInputs page;
        page.recording = recording;
        page.viewerContext = in.viewerContext;
        page.frozenPreprocessingRun = in.frozenPreprocessingRun;
        page.sourceIsFrozen = in.sourceIsFrozen;
        auto start = workspace::researchHandoffPageStart({recording}, page);
        auto panel =
            std::make_unique<exportpanels::ResearchHandoffPanel>(app, service, engine, std::move(in), start);
        panel->appear();
        return panel;
    }
    Recording recording = nevo::testing::handoffRecording();
    // The panel keeps reading this object after open, so tests can add or clear saved runs while
    // the panel is in use.
    FakeExportApp app;
    std::shared_ptr<FakeHandoffEngine> engine = std::make_shared<FakeHandoffEngine>();
    std::shared_ptr<exportpanels::ExportService> service;
};

TEST(PhoneHandoffSheet, CustomSegmentRules) {
    // Dragging keeps the length and clamps only the end; typing keeps 0.1 s between the bounds.
    EXPECT_EQ(phoneHandoffDragged({550, 590}, 580, 600), (PhoneSegment{580, 600}));
    // The segment is 40 s long. Dropped at 580 its end would be 620 and is cut to 600, leaving 20
    // s; dropped at -5 it starts at 0 and still ends at 40.
    EXPECT_EQ(phoneHandoffDragged({550, 590}, -5, 600), (PhoneSegment{0, 40}));
    // A start typed past the end stops 0.1 s before it: 200 - 0.1 = 199.9.
    EXPECT_EQ(phoneHandoffTypedStart({0, 200}, 300).start, 199.9);
    // An end typed before the start stops 0.1 s after it: 50 + 0.1 = 50.1.
    EXPECT_EQ(phoneHandoffTypedEnd({50, 60}, 10, 600).end, 50.1);
    EXPECT_EQ(phoneHandoffTypedEnd({50, 60}, 9999, 600).end, 600);
    // The recording is shorter than the 0.1 s gap, so its length wins and the end stays at 0.05,
    // not 0.1.
    EXPECT_EQ(phoneHandoffTypedEnd({0, 0.05}, 0, 0.05).end, 0.05);
}

TEST(PhoneHandoffSheet, TilesSourcesAndChannels) {
    HandoffHarness h;
    // Set before open, which copies the recording; the full-range tile shows these 300 s as 5:00.
    h.recording.durationSeconds = 300;
    auto panel = h.open();
    panel->setCustomRange(10, 20);
    // The second argument is the number of saved segments. At 0 the middle tile is disabled and
    // reads "None yet"; at 2 it reads "2 saved".
    auto tiles = phoneHandoffRangeTiles(*panel, 0);
    ASSERT_EQ(tiles.size(), 3u);  // no viewer window
    EXPECT_EQ(tiles[0].line, "00:10 to 00:20");
    EXPECT_EQ(tiles[1].line, "None yet");
    EXPECT_FALSE(tiles[1].isEnabled);
    EXPECT_EQ(tiles[2].line, "5:00");
    EXPECT_EQ(tiles[2].identifier, "HandoffRange-Full");
    EXPECT_EQ(phoneHandoffRangeTiles(*panel, 2)[1].line, "2 saved");

    const auto items = phoneHandoffSourceItems(*panel, {});
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].title, "Original Recording Data");
    EXPECT_TRUE(items[0].chosen);
    EXPECT_EQ(phoneHandoffSourceName(*panel), "Original");

    // The trigger channel has no voltage unit and the annotation signal no samples.
    const auto available = phoneHandoffAvailableChannels(*panel);
    ASSERT_EQ(available.size(), 3u);
    panel->setChannels({});
    EXPECT_EQ(phoneHandoffChannelCountText(*panel), "0 of 3");
    // Toggling adds a missing channel and removes a present one: {1} becomes {1, 2}, then {1}
    // again.
    EXPECT_EQ(phoneHandoffChannelToggled(phoneHandoffChannelToggled({1}, 2), 2), (std::set<std::int64_t>{1}));

    // The run covers channels 1 and 3, but 3 is not among the three available ones, so choosing
    // this run leaves one.
    const auto run = nevo::testing::savedRun(h.recording, "ICA", std::vector<std::int64_t>{1, 3});
    h.app.runs = {run};
    panel->setDataSourceID(run.id.text());
    EXPECT_EQ(phoneHandoffAvailableChannels(*panel).size(), 1u);
    EXPECT_EQ(phoneHandoffSourceName(*panel), "ICA");
    // Item 0 is the original recording, so the first run is item 1.
    EXPECT_EQ(phoneHandoffSourceItems(*panel, h.app.runs)[1].chosen, true);
    // This run shares no channel with the available ones. The list then falls back to all three
    // and does not become empty.
    const auto other = nevo::testing::savedRun(h.recording, "None of these", std::vector<std::int64_t>{3});
    h.app.runs = {other};
    panel->setDataSourceID(other.id.text());
    EXPECT_EQ(phoneHandoffAvailableChannels(*panel).size(), 3u);

    EXPECT_EQ(phoneHandoffStandardItems().size(), 9u);
    EXPECT_EQ(phoneHandoffCopyTitle(h.recording), "De-identified BDF+ Copy");
    // The title follows the format of the recording passed in, not that of the panel's copy.
    h.recording.format = RecordingFormat::edfPlus;
    EXPECT_EQ(phoneHandoffCopyTitle(h.recording), "De-identified EDF+ Copy");
}

TEST(PhoneHandoffSheet, ChecksInOrderAndSummaryLine) {
    HandoffHarness h;
    auto run = nevo::testing::savedRun(h.recording, "Cleaned", std::vector<std::int64_t>{0, 1, 2});
    // The last field decides whether a mark counts: Fp1 and Cz carry true and get a line each,
    // while Fp2 carries false and gets none.
    BadChannelMark fp1{Uuid::random(), 0, "Fp1", "", Timestamp::fromUnixSeconds(1), true};
    BadChannelMark fp2{Uuid::random(), 1, "Fp2", "", Timestamp::fromUnixSeconds(1), false};
    BadChannelMark cz{Uuid::random(), 2, "Cz", "", Timestamp::fromUnixSeconds(1), true};
    run.badChannels = {fp1, fp2, cz};
    h.app.runs = {run};

    exportpanels::ResearchHandoffPanelInputs in;
    ExportWindowContext viewer;
    viewer.startTime = 0;
    viewer.duration = 10;
    viewer.filterSettings.highPassHz = 1;
    // An enabled viewer filter is what brings up the last check, since the handoff does not apply
    // it.
    viewer.filterSettings.highPassEnabled = true;
    viewer.filterSettings.normalizeKind();
    in.viewerContext = viewer;
    auto panel = h.open(in);
    panel->setScopeKind(ResearchScopeKind::customSegment);
    panel->setCustomRange(0, 30);
    panel->setChannels({0, 1, 2});
    EXPECT_EQ(phoneHandoffSummaryLine(*panel), "00:00 to 00:30 | 3 channels | Original");
    panel->setDataSourceID(run.id.text());
    const auto checks = phoneHandoffChecks(*panel);
    std::vector<std::string> texts;
    for (const auto& c : checks) texts.push_back(c.text);
    // The order is fixed: range first, then channel names, one line for each bad channel in the
    // order of the marks, and the viewer filter last.
    EXPECT_EQ(texts, (std::vector<std::string>{"Range inside the recording", "Channel names match 10-20",
                                               "Fp1 is marked bad", "Cz is marked bad",
                                               "The Viewer's display filter is not applied"}));
    EXPECT_EQ(checks[1].value, "3");
    EXPECT_EQ(checks[2].value, "In channels.tsv");
    EXPECT_TRUE(checks[0].ok);
    // The filter line is a caution, so it is not ok even though the range check passes.
    EXPECT_FALSE(checks[4].ok);
    EXPECT_EQ(phoneHandoffSummaryLine(*panel), "00:00 to 00:30 | 3 channels | Cleaned");

    panel->setChannels({0});
    EXPECT_EQ(phoneHandoffSummaryLine(*panel), "00:00 to 00:30 | 1 channel | Cleaned");
    // The panel still holds the run's id after the run is gone. The check has to say so in second
    // place, straight after the range.
    h.app.runs.clear();
    const auto gone = phoneHandoffChecks(*panel);
    ASSERT_GE(gone.size(), 2u);
    EXPECT_EQ(gone[1].text, "The chosen preprocessing run is unavailable");

    panel->setDataSourceID("raw");
    // With no channels chosen the first check fails, and the summary line shows that check's text
    // in place of range, count and source. The channel name check is left out, as there are no
    // names to match.
    panel->setChannels({});
    const auto none = phoneHandoffChecks(*panel);
    EXPECT_FALSE(none[0].ok);
    EXPECT_EQ(phoneHandoffSummaryLine(*panel), none[0].text);
    for (const auto& c : none) EXPECT_NE(c.text, "Channel names match 10-20");
}

TEST(PhoneHandoffSheet, SharedOperationsWriteTheSixPhoneFields) {
    HandoffHarness h;
    auto panel = h.open();
    panel->setScopeKind(ResearchScopeKind::customSegment);
    panel->setCustomRange(0, 10);
    panel->setChannels({0, 1});
    // The saved record's files are the ones the writer made.
    h.app.savedURL = [&](const LocalExportRecord&) {
        return std::optional<fs::path>(h.engine->folder.path() / "research-handoff-1");
    };
    int changes = 0;
    auto watch = panel->subscribe([&] { ++changes; });
    panel->generate();
    ASSERT_TRUE(panel->state().artifact) << panel->state().status.value_or("");
    // README.md has no label of its own and appears under its file name, while the checksum file
    // appears under its label.
    EXPECT_EQ(panel->state().phoneInside, (std::vector<std::string>{"README.md", "Checksums"}));
    EXPECT_GE(panel->state().phoneBytes, 3);
    // Unset means that no verification result has been given yet, which is distinct from a failed
    // one.
    EXPECT_EQ(panel->state().phoneVerified, std::nullopt);
    panel->setPhoneVerified(true);
    EXPECT_EQ(panel->state().phoneVerified, true);
    panel->setPhoneShowsMore(true);
    panel->setPhoneShowsChannels(true);
    panel->setPhoneOpensWorkspace(true);
    EXPECT_TRUE(panel->state().phoneShowsMore && panel->state().phoneShowsChannels &&
                panel->state().phoneOpensWorkspace);
    // Setting a field to the value it already holds must not notify subscribers, so the count
    // stays as it was.
    const int before = changes;
    panel->setPhoneShowsMore(true);
    EXPECT_EQ(changes, before);
}

}  // namespace
}  // namespace nevo::compact
