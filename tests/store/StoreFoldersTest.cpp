// What the stores do with their folders: sweeping interrupted writes at launch, creating folders
// durably and keeping a private document private.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/Files.h"
#include "base/Uuid.h"
#include "store/LibraryPatient.h"
#include "store/RecordingLibrary.h"
#include "store/StoreTestSupport.h"
#include "store/VerifiedDocuments.h"
#include "support/FileFaults.h"

using namespace nevo;
using namespace nevo::store;
using namespace nevo::store::testing;
namespace fs = std::filesystem;

namespace {

// Each store gets a new temporary folder, so neither case can pass on what the other swept.
// Loading either store must clear all three leftovers, including the one named after the other
// store's document and the one inside Recovery.
TEST(StoreFolders, LaunchLoadsSweepTheTemporaryFilesOfInterruptedWrites) {
    struct Case {
        const char* store;
        std::function<void(const fs::path&)> load;
    } cases[] = {
        {"recording library", [](const fs::path& folder) { (void)RecordingLibrary(folder).load(); }},
        {"patients", [](const fs::path& folder) { (void)LibraryPatientStore(folder).load(); }},
    };
    for (const auto& c : cases) {
        files::ScopedTempDirectory temp{"sweep"};
        const fs::path documents = temp.path() / "Documents";
        RecordingLibrary(documents).save({sampleRecording("kept")});
        fs::create_directories(documents / "Recovery");
        // A leftover's name is a dot, the name of the file being written, ".tmp-" and a UUID.
        const std::vector<fs::path> stale = {
            documents / (".recordings.json.tmp-" + Uuid::random().text()),
            documents / (".library-patients.json.tmp-" + Uuid::random().text()),
            documents / "Recovery" / (".recordings.json.corrupt.X.json.tmp-" + Uuid::random().text()),
        };
        for (const auto& path : stale) std::ofstream(path) << "half a document";
        // Has the leading dot and ".tmp-" but ends in "mine", which is no UUID, and names no store
        // document. A sweep that matched on ".tmp-" alone would delete it.
        const fs::path users = documents / ".notes.tmp-mine";
        std::ofstream(users) << "the user's";

        // The loaded value is dropped inside the lambda; only the effect on the folder counts
        // here.
        c.load(documents);
        for (const auto& path : stale) EXPECT_FALSE(fs::exists(path)) << c.store << " " << path;
        EXPECT_TRUE(fs::exists(users)) << c.store;
        EXPECT_EQ(RecordingLibrary(documents).load().size(), 1u) << c.store;
    }
}

TEST(StoreFolders, NewFoldersAreFlushedInTheirParentsAndPrivateDocumentsStayPrivate) {
    files::ScopedTempDirectory temp{"durable"};
    const fs::path documents = temp.path() / "Documents";
    const RecordingLibrary library(documents);
    // Stands in for the system calls and records which paths were flushed, as a lost flush leaves
    // nothing to see on disk.
    nevo::testing::SyncProbe probe;
    {
        const files::testing::ScopedSystemCalls injected(probe.calls());
        library.save({sampleRecording("first")});
    }
    EXPECT_TRUE(probe.synced(temp.path()));  // the new Documents folder's entry
    EXPECT_TRUE(probe.synced(documents));    // the new document's entry

    struct stat st {};
    ASSERT_EQ(::stat(library.fileURL().c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds, leaving the permissions: read and
    // write for the owner, nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::chmod(library.fileURL().c_str(), 0600), 0);
    library.save({sampleRecording("second")});  // keeps the first as ".previous"
    for (const fs::path& file : {library.fileURL(), previousPath(library.fileURL())}) {
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
    }

    // A folder whose entry cannot be flushed fails the save before the document is written.
    nevo::testing::SyncProbe failing;
    failing.failFolders = true;
    // "Other" does not exist yet, so the save has to create it and flush its entry in the parent,
    // which is the step set to fail.
    const fs::path other = temp.path() / "Other" / "recordings.json";
    {
        const files::testing::ScopedSystemCalls injected(failing.calls());
        EXPECT_THROW(RecordingLibrary(other.parent_path()).save({sampleRecording("x")}), files::FileError);
    }
    EXPECT_FALSE(fs::exists(other));
}

}  // namespace
