/*
 * Checks how the research workspace is first made, saved, restored and protected in
 * research_workspace.json. Without a file, load builds a state with the built-in presets in memory
 * and writes nothing. Once saved, the file decides, except that an empty list of parameter presets
 * is filled with the default on load. Each save over a readable file keeps the bytes it replaces
 * as the previous copy, which a restore writes back. Unreadable or newer documents stay untouched,
 * with copies put in Recovery.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Files.h"
#include "base/Timestamp.h"
#include "store/ResearchWorkspaceStore.h"
#include "store/StoreTestSupport.h"
#include "store/VerifiedDocuments.h"

using namespace nevo;
using namespace nevo::store;
using namespace nevo::store::testing;
namespace fs = std::filesystem;

namespace {

struct Workspace : ::testing::Test {
    files::ScopedTempDirectory temp{"workspace"};
    // Declared before file and recovery, which take their paths from it.
    ResearchWorkspaceStore store{temp.path() / "Documents"};
    fs::path file = store.fileURL();
    fs::path recovery = file.parent_path() / "Recovery";

    // The tag tells which operation made a copy: decode-failure comes from a load, corrupt from a
    // refused save, before-explicit-restore from a restore.
    std::vector<std::string> recoveryCopiesTagged(const std::string& tag) const {
        std::vector<std::string> out;
        for (const auto& name : namesIn(recovery))
            if (name.rfind("research_workspace.json." + tag + ".", 0) == 0) out.push_back(name);
        return out;
    }
    // The random id keeps two records with the same title apart. The path and the integrity key
    // are derived from id and title, so the record agrees with itself.
    static LocalExportRecord exportRecord(const std::string& title) {
        LocalExportRecord r;
        r.id = Uuid::random();
        r.title = title;
        r.exportType = "Research Handoff";
        r.localPath = "ResearchExports/" + r.id.text() + "/" + title;
        r.createdAt = Timestamp::fromUnixSeconds(1700000000);
        // Version 2 is accepted; a later test raises it to 3 to get a record that is refused.
        r.assetSchemaVersion = 2;
        r.integrity = std::map<std::string, std::string>{{title, std::string(64, 'a')}};
        return r;
    }
};

TEST_F(Workspace, AFirstLaunchGetsTheBuiltInPresetsAndWritesNothing) {
    EXPECT_EQ(file.filename(), "research_workspace.json");
    const ResearchWorkspaceState first = store.load();
    EXPECT_EQ(first.schemaVersion, 2);
    ASSERT_EQ(first.parameterPresets.size(), 1u);
    EXPECT_EQ(first.parameterPresets[0].name, "Default Welch 50%");
    // Made by a separate call, so only the names can be compared: the presets get new ids each
    // time.
    const auto builtIn = PreprocessingPreset::builtIn(Timestamp::now());
    ASSERT_EQ(first.preprocessingPresets.size(), builtIn.size());
    // Without this an empty list would pass the loop unnoticed and make the access to the first
    // element below invalid.
    ASSERT_FALSE(builtIn.empty());
    for (std::size_t i = 0; i < builtIn.size(); ++i)
        EXPECT_EQ(first.preprocessingPresets[i].name, builtIn[i].name);
    EXPECT_TRUE(first.batchJobs.empty() && first.analysisRuns.empty() && first.regionPresets.empty() &&
                first.preprocessingRuns.empty() && first.excludedWindows.empty() && first.projects.empty() &&
                first.exportRecords.empty() && first.savedWindows.empty());
    EXPECT_FALSE(first.batchHandoffDraft.has_value());
    EXPECT_FALSE(fs::exists(store.directory()));

    // Until the first save every load makes the presets again, with new ids.
    const ResearchWorkspaceState second = store.load();
    EXPECT_NE(second.parameterPresets[0].id, first.parameterPresets[0].id);
    EXPECT_NE(second.preprocessingPresets[0].id, first.preprocessingPresets[0].id);
    EXPECT_FALSE(fs::exists(store.directory()));
}

TEST_F(Workspace, SavesTheWholeDocumentAndKeepsThePreviousBytes) {
    ResearchWorkspaceState state = store.load();
    state.exportRecords = {exportRecord("a.csv")};
    store.save(state);
    // The first save replaces nothing, so a previous copy appears only with the second.
    EXPECT_FALSE(fs::exists(previousPath(file)));
    EXPECT_EQ(store.load(), state);
    const std::string firstBytes = bytesOf(file);
    const json::Json stored = json::parse(firstBytes);
    // Lists that are empty, such as batchJobs here, are still written under their keys, whereas
    // the unset batchHandoffDraft is left out altogether.
    for (const char* key : {"schemaVersion", "batchJobs", "analysisRuns", "parameterPresets", "regionPresets",
                            "preprocessingRuns", "preprocessingPresets", "excludedWindows", "projects",
                            "exportRecords", "savedWindows"})
        EXPECT_TRUE(stored.contains(key)) << key;
    EXPECT_FALSE(stored.contains("batchHandoffDraft"));

    // Inserted at the front, so the comparison after loading also shows that the order of the
    // records is kept.
    state.exportRecords.insert(state.exportRecords.begin(), exportRecord("b.csv"));
    store.save(state);
    EXPECT_EQ(bytesOf(previousPath(file)), firstBytes);
    EXPECT_EQ(store.load(), state);
}

TEST_F(Workspace, AnEmptyPresetListLoadsWithTheDefaultPresetWithoutRewritingTheFile) {
    ResearchWorkspaceState state = store.load();
    state.parameterPresets.clear();
    store.save(state);
    const std::string bytes = bytesOf(file);
    const ResearchWorkspaceState loaded = store.load();
    // The default is added to the loaded state alone. The file keeps its empty list until
    // something is saved, as the byte comparison below shows.
    ASSERT_EQ(loaded.parameterPresets.size(), 1u);
    EXPECT_EQ(loaded.parameterPresets[0].name, "Default Welch 50%");
    // These were not empty, so they come back with the ids they were saved with and are not built
    // anew.
    EXPECT_EQ(loaded.preprocessingPresets, state.preprocessingPresets);
    EXPECT_EQ(bytesOf(file), bytes);

    // A file with its own presets keeps exactly those.
    AnalysisParameterPreset mine =
        AnalysisParameterPreset::defaultWelch50(Timestamp::fromUnixSeconds(1700000000));
    // Renamed so that it cannot be confused with the default that load would add.
    mine.name = "Mine";
    state.parameterPresets = {mine};
    store.save(state);
    EXPECT_EQ(store.load().parameterPresets, std::vector<AnalysisParameterPreset>{mine});
}

TEST_F(Workspace, UnreadableOrNewerDocumentsArePreservedAndNeverOverwritten) {
    json::Json newerExport = json::encode(exportRecord("x.csv"));
    // The record is otherwise valid, so this number alone makes the whole document unreadable,
    // even though the document's own version is supported.
    newerExport["assetSchemaVersion"] = 3;
    const std::vector<std::string> cases = {
        R"({"schemaVersion":3})",
        R"({"schemaVersion":2,"exportRecords":[)",
        R"({"schemaVersion":2,"exportRecords":[)" + json::serialize(newerExport, json::Style::compact) + "]}",
        R"({"schemaVersion":2,"parameterPresets":[{"id":"not a preset"}]})",
        "",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        fs::remove_all(store.directory());
        put(file, bytes);
        try {
            (void)store.load();
            ADD_FAILURE() << "an unreadable workspace loaded";
        } catch (const IntegrityStorageError& e) {
            EXPECT_EQ(e.code(), IntegrityStorageError::Code::recoveryRequired);
            EXPECT_EQ(bytesOf(e.detail()), bytes);
        }
        EXPECT_EQ(recoveryCopiesTagged("decode-failure").size(), 1u);
        EXPECT_EQ(bytesOf(file), bytes);

        // Every refused save adds another copy and does not reuse the first, so the count equals
        // the attempt: one after the first, two after the second.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            try {
                // The state to be saved is valid, so the refusal can come only from the file on
                // disk.
                store.save(ResearchWorkspaceState::newDocument(Timestamp::now()));
                ADD_FAILURE() << "a save overwrote an unreadable workspace";
            } catch (const IntegrityStorageError& e) {
                // The full message has to contain the path of the copy, so that whoever reads it
                // can find the preserved bytes.
                EXPECT_NE(e.sentence().find(e.detail()), std::string::npos);
                EXPECT_EQ(bytesOf(e.detail()), bytes);
            }
            EXPECT_EQ(recoveryCopiesTagged("corrupt").size(), static_cast<std::size_t>(attempt));
        }
        EXPECT_EQ(bytesOf(file), bytes);
        EXPECT_FALSE(fs::exists(previousPath(file)));
    }
}

TEST_F(Workspace, RestoreBringsBackThePreviousDocument) {
    ResearchWorkspaceState first = store.load();
    store.save(first);
    ResearchWorkspaceState second = first;
    second.exportRecords = {exportRecord("later.pdf")};
    store.save(second);
    // After the second save the previous copy holds the bytes of the first, which is what the
    // restore must bring back.
    const std::string firstBytes = bytesOf(previousPath(file));

    // This is valid JSON but a version that load refuses, so the restore may not depend on reading
    // the file it replaces.
    put(file, R"({"schemaVersion":9})");
    store.restoreFromPrevious();
    EXPECT_EQ(bytesOf(file), firstBytes);
    EXPECT_EQ(store.load(), first);
    // The replaced bytes are put in Recovery, so even an unreadable document is not lost by a
    // restore.
    ASSERT_EQ(recoveryCopiesTagged("before-explicit-restore").size(), 1u);
    EXPECT_EQ(bytesOf(recovery / recoveryCopiesTagged("before-explicit-restore")[0]),
              R"({"schemaVersion":9})");

    fs::remove(previousPath(file));
    try {
        restoreWorkspaceFromPrevious(file);
        ADD_FAILURE();
    } catch (const IntegrityStorageError& e) {
        EXPECT_EQ(e.code(), IntegrityStorageError::Code::unavailable);
        EXPECT_EQ(e.detail(), kNoPreviousBackupSentence);
    }
    // With no previous copy to use, the restore throws and leaves the current file as it was.
    EXPECT_EQ(bytesOf(file), firstBytes);
}

}  // namespace
