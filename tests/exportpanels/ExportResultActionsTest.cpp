/*
 * Checks what a user can do with a finished export: copy it to a picked place and open the folder
 * that holds it. The copy test works on real files in a temporary directory and judges each step
 * by the returned outcome or by what is on disk afterwards. The later folder tests run a reveal
 * object against a fake model that keeps the callback of a check instead of running it, so the
 * test decides when and in which order answers arrive. Late, replaced and orphaned answers can
 * thus be tested without threads.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ExportPanelsFakes.h"
#include "exportpanels/ExportResultActions.h"

namespace nevo::exportpanels {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string rather than an exception, so a missing copy
// shows up as a failed comparison with the expected text.
std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts direct children only, so a copied folder is one entry however much it holds.
std::size_t entries(const fs::path& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
    return n;
}

TEST(SaveAsTest, NeverReplacesWithoutAYes) {
    files::ScopedTempDirectory temp{"save-as"};
    const fs::path file = temp.path() / "export.csv";
    // The stream is a temporary that closes at the semicolon, so the text is on disk before a copy
    // reads it.
    std::ofstream(file) << "new";
    const fs::path folder = temp.path() / "research-handoff";
    fs::create_directories(folder / "metadata");
    std::ofstream(folder / "metadata" / "manifest.json") << "{}";
    const fs::path picked = temp.path() / "picked";
    fs::create_directories(picked);

    // A free place: the copy lands, the source stays.
    EXPECT_EQ(saveExportCopy(file, picked / "a.csv", false).kind, SaveAsOutcome::Kind::saved);
    EXPECT_EQ(read(picked / "a.csv"), "new");
    EXPECT_EQ(saveExportCopy(folder, picked / "handoff", false).kind, SaveAsOutcome::Kind::saved);
    EXPECT_EQ(read(picked / "handoff" / "metadata" / "manifest.json"), "{}");
    EXPECT_TRUE(fs::exists(file));

    // Taken: nothing changes until the user says yes.
    std::ofstream(picked / "b.csv") << "old";
    EXPECT_EQ(saveExportCopy(file, picked / "b.csv", false).kind, SaveAsOutcome::Kind::needsConfirmation);
    EXPECT_EQ(read(picked / "b.csv"), "old");
    EXPECT_EQ(saveExportCopy(file, picked / "b.csv", true).kind, SaveAsOutcome::Kind::saved);
    EXPECT_EQ(read(picked / "b.csv"), "new");

    fs::create_directories(picked / "old-folder");
    std::ofstream(picked / "old-folder" / "keep.txt") << "old";
    EXPECT_EQ(saveExportCopy(folder, picked / "old-folder", false).kind,
              SaveAsOutcome::Kind::needsConfirmation);
    EXPECT_TRUE(fs::exists(picked / "old-folder" / "keep.txt"));
    // A yes replaces the folder as a whole instead of merging into it: keep.txt, which the source
    // does not have, must be gone afterwards.
    EXPECT_EQ(saveExportCopy(folder, picked / "old-folder", true).kind, SaveAsOutcome::Kind::saved);
    EXPECT_FALSE(fs::exists(picked / "old-folder" / "keep.txt"));
    EXPECT_TRUE(fs::exists(picked / "old-folder" / "metadata" / "manifest.json"));

    // No temporary item is left beside the copies.
    EXPECT_EQ(entries(picked), 4u);

    // A source that is gone, or a place that cannot be written: refused, nothing left behind.
    EXPECT_EQ(saveExportCopy(temp.path() / "gone.csv", picked / "c.csv", false).kind,
              SaveAsOutcome::Kind::failed);
    const auto missingFolder = saveExportCopy(file, temp.path() / "no-such-folder" / "c.csv", false);
    EXPECT_EQ(missingFolder.kind, SaveAsOutcome::Kind::failed);
    EXPECT_FALSE(missingFolder.message.empty());
    // Still a.csv, handoff, b.csv and old-folder: the refused calls left neither a copy nor a
    // half-written item here.
    EXPECT_EQ(entries(picked), 4u);
}

TEST(ShowInFolderTest, RevealsOnlyTheVerifiedLocation) {
    testing::FakeExportApp app;
    LocalExportRecord record;
    record.id = Uuid::random();
    std::optional<fs::path> revealed;
    // The next line reads the result at once, so this relies on the fake answering before the call
    // returns.
    showSavedExportInFolder(app, record, {}, [&](std::optional<fs::path> url) { revealed = url; });
    EXPECT_EQ(revealed, app.savedExportURL(record));
    EXPECT_EQ(ExportGenerationError::noSelectedChannels().what(),
              std::string("Select at least one channel before exporting."));
}

// A model whose checks wait for the test, and fail with the store's sentence when told.
class WaitingVerification final : public ExportPanelAppModel {
public:
    // One request with all that its caller passed. The token is kept so that a test can see
    // whether the request was cancelled later.
    struct Check {
        LocalExportRecord record;
        CancellationToken cancel;
        std::function<void(std::optional<fs::path>)> done;
    };
    // Answered checks stay in the list, so index i remains the i-th request of the test.
    std::vector<Check> checks;
    std::optional<std::string> error;

    void verifiedExportURL(const LocalExportRecord& record, const CancellationToken& cancel,
                           std::function<void(std::optional<fs::path>)> done) override {
        checks.push_back({record, cancel, std::move(done)});
    }
    // Answers check `i`: the asset's place, or (changed) nothing with the sentence.
    void answer(std::size_t i, bool changed) {
        // Set before the callback runs, because the refusal sentence is fetched through
        // activeError() once the empty answer arrives.
        if (changed) error = "The saved export changed after it was saved.";
        checks.at(i).done(changed ? std::nullopt : std::optional<fs::path>("/durable/a/export.csv"));
    }

    std::vector<PreprocessingRun> preprocessingRuns(const Uuid&) const override { return {}; }
    std::optional<Recording> currentRecording(const Uuid&) const override { return std::nullopt; }
    fs::path recordingFile(const Recording&) const override { return {}; }
    std::function<EDFHeader()> headerRead(const Recording&) override {
        return [] { return EDFHeader{}; };
    }
    void saveExportRecordInBackground(const LocalExportRecord&, const CancellationToken&,
                                      std::function<void(bool)> done) override {
        done(false);
    }
    std::optional<LocalExportRecord> exportRecord(const Uuid&) const override { return std::nullopt; }
    // Differs from the place answer() gives, so a reveal that skipped the check would open
    // /unverified instead of /durable/a.
    std::optional<fs::path> savedExportURL(const LocalExportRecord&) override {
        return fs::path("/unverified/export.csv");
    }
    std::optional<std::string> activeError() const override { return error; }
};

// A folder opens only after the check, the folder of the checked place; a changed asset opens
// nothing and says why; a later request or the end of the panel leaves an earlier answer unheard.
TEST(ShowInFolderTest, OpensOnlyAfterTheLatestCheckPassed) {
    WaitingVerification app;
    std::vector<fs::path> opened;
    std::vector<std::string> refusals;
    LocalExportRecord record;
    record.id = Uuid::random();
    const auto refused = [&](const std::string& sentence) { refusals.push_back(sentence); };
    {
        SavedExportReveal reveal([&](const fs::path& folder) {
            opened.push_back(folder);
            return true;
        });
        reveal.reveal(app, record, refused);
        ASSERT_EQ(app.checks.size(), 1u);
        EXPECT_TRUE(opened.empty());
        app.answer(0, false);
        EXPECT_EQ(opened, std::vector<fs::path>{"/durable/a"});

        reveal.reveal(app, record, refused);
        app.answer(1, true);
        EXPECT_EQ(opened.size(), 1u);
        EXPECT_EQ(refusals, std::vector<std::string>{"The saved export changed after it was saved."});

        // These two requests become checks 2 and 3. The second replaces the first, which must
        // cancel its token and make its good answer open nothing.
        reveal.reveal(app, record, refused);
        reveal.reveal(app, record, refused);
        EXPECT_TRUE(app.checks[2].cancel.isCancelled());
        app.answer(2, false);
        EXPECT_EQ(opened.size(), 1u);
        // Check 4 replaces check 3 and is still waiting when the block ends and destroys the
        // reveal object.
        reveal.reveal(app, record, refused);
    }
    EXPECT_TRUE(app.checks[4].cancel.isCancelled());
    // Both callbacks run after the reveal object is gone, so they must not touch it. A heard
    // answer would raise one of the two counts: the good one opened, the changed one refusals.
    app.answer(4, false);
    app.answer(3, true);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(refusals.size(), 1u);
}

// A checked folder that nothing on the desktop opens is a refusal that says so, not a silence.
TEST(ShowInFolderTest, AFolderNobodyOpensIsSaid) {
    WaitingVerification app;
    LocalExportRecord record;
    record.id = Uuid::random();
    std::vector<std::string> refusals;
    // Returning false reports that nothing opened. The model has no error set here, so the
    // sentence must come from the reveal itself.
    SavedExportReveal reveal([](const fs::path&) { return false; });
    reveal.reveal(app, record, [&](const std::string& sentence) { refusals.push_back(sentence); });
    app.answer(0, false);
    EXPECT_EQ(refusals, std::vector<std::string>{
                            "The folder could not be shown: no file manager is set up on this computer."});
}

}  // namespace
}  // namespace nevo::exportpanels
