#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ExportPanelsFakes.h"
#include "exportpanels/ExportResultActions.h"

namespace nevo::exportpanels {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t entries(const fs::path& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
    return n;
}

TEST(SaveAsTest, NeverReplacesWithoutAYes) {
    files::ScopedTempDirectory temp{"save-as"};
    const fs::path file = temp.path() / "export.csv";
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
    EXPECT_EQ(entries(picked), 4u);
}

TEST(ShowInFolderTest, RevealsOnlyTheVerifiedLocation) {
    testing::FakeExportApp app;
    LocalExportRecord record;
    record.id = Uuid::random();
    std::optional<fs::path> revealed;
    showSavedExportInFolder(app, record, {}, [&](std::optional<fs::path> url) { revealed = url; });
    EXPECT_EQ(revealed, app.savedExportURL(record));
    EXPECT_EQ(ExportGenerationError::noSelectedChannels().what(),
              std::string("Select at least one channel before exporting."));
}

}  // namespace
}  // namespace nevo::exportpanels
