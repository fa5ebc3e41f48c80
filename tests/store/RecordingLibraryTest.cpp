/*
 * Checks how the recording library reads, migrates and protects recordings.json. A schema 2
 * document is an object with a version and a list; a bare list counts as schema 1 and is rewritten
 * by the first load, with its old bytes kept both as the previous copy and in Recovery. When the
 * file cannot be decoded, load and save both refuse, leave it unchanged and put a copy in
 * Recovery. A restore writes the previous copy back as it was stored, so an old list goes through
 * the migration again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Files.h"
#include "store/RecordingLibrary.h"
#include "store/StoreTestSupport.h"
#include "store/VerifiedDocuments.h"

using namespace nevo;
using namespace nevo::store;
using namespace nevo::store::testing;
namespace fs = std::filesystem;

namespace {

// The order of the members matters: library needs temp, file asks library for its path, and
// recovery is derived from file.
struct Library : ::testing::Test {
    files::ScopedTempDirectory temp{"library"};
    RecordingLibrary library{temp.path() / "Documents"};
    fs::path file = library.fileURL();
    fs::path recovery = file.parent_path() / "Recovery";

    std::string recordingJson(const Recording& r) const {
        return json::serialize(json::encode(r), json::Style::compact);
    }
    // The dot after the tag keeps it from matching a longer tag that merely begins with the same
    // text.
    std::vector<std::string> recoveryCopiesTagged(const std::string& tag) const {
        std::vector<std::string> out;
        for (const auto& name : namesIn(recovery))
            if (name.rfind("recordings.json." + tag + ".", 0) == 0) out.push_back(name);
        return out;
    }
};

TEST_F(Library, SavesSchemaTwoAndLoadsItBack) {
    EXPECT_EQ(file.filename(), "recordings.json");
    EXPECT_TRUE(library.load().empty());
    // Loading without a file gives an empty list and does not even create the folder.
    EXPECT_FALSE(fs::exists(library.directory()));

    const std::vector<Recording> recordings = {sampleRecording("a"), sampleRecording("b")};
    library.save(recordings);
    const std::string bytes = bytesOf(file);
    // Compares positions in the text, because the order in which keys were written may be lost
    // once the document is parsed.
    EXPECT_LT(bytes.find("\"recordings\""), bytes.find("\"schemaVersion\": 2"));
    EXPECT_EQ(json::parse(bytes).size(), 2u);
    EXPECT_EQ(library.load(), recordings);

    Recording withoutVersion = sampleRecording("c");
    // A record without its own storage version is accepted and comes back without one; load does
    // not fill it in.
    withoutVersion.storageSchemaVersion.reset();
    library.save({withoutVersion});
    EXPECT_EQ(library.load(), std::vector<Recording>{withoutVersion});
}

TEST_F(Library, ABareListIsMigratedOnceWithItsCopiesKept) {
    const Recording r = sampleRecording("old");
    // The empty list has no records to judge by, so the old form must be recognized from the array
    // itself.
    for (const std::string& bare : std::vector<std::string>{"[]", "[" + recordingJson(r) + "]"}) {
        SCOPED_TRACE(bare);
        // Removes Recovery too, so the copies counted below come from this round alone.
        fs::remove_all(library.directory());
        put(file, bare);
        const auto loaded = library.load();
        EXPECT_EQ(loaded.size(), bare == "[]" ? 0u : 1u);
        const json::Json rewritten = json::parse(bytesOf(file));
        EXPECT_EQ(rewritten["schemaVersion"], 2);
        EXPECT_EQ(rewritten["recordings"].size(), loaded.size());
        // The old bytes are kept twice, because a later save replaces the previous copy while the
        // tagged one in Recovery has a name of its own.
        EXPECT_EQ(bytesOf(previousPath(file)), bare);
        const auto copies = recoveryCopiesTagged("before-schema-migration");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(bytesOf(recovery / copies[0]), bare);

        // The second load finds schema 2 and writes nothing.
        const std::string migrated = bytesOf(file);
        EXPECT_EQ(library.load(), loaded);
        EXPECT_EQ(bytesOf(file), migrated);
        EXPECT_EQ(bytesOf(previousPath(file)), bare);
        EXPECT_EQ(namesIn(recovery).size(), 1u);
    }
    EXPECT_EQ(library.load(), std::vector<Recording>{r});
}

TEST_F(Library, ASchemaOneDocumentEncodesAsTheBareListItWasReadFrom) {
    const Recording r = sampleRecording("old");
    for (const std::string& bare : std::vector<std::string>{"[]", "[" + recordingJson(r) + "]"}) {
        SCOPED_TRACE(bare);
        const auto document = store::decodeDocument<store::RecordingLibraryDocument>(bare);
        EXPECT_EQ(document.schemaVersion, 1);
        // Encoding goes by the version held in the document, so schema 1 gives a bare list and not
        // an object marked 1. Decoding and encoding once more must give the same text.
        const std::string once = store::encodeDocument(document);
        EXPECT_TRUE(json::parse(once).is_array());
        const auto again = store::decodeDocument<store::RecordingLibraryDocument>(once);
        EXPECT_EQ(again, document);
        EXPECT_EQ(store::encodeDocument(again), once);
    }
}

TEST_F(Library, UnreadableDocumentsArePreservedAndNeverOverwritten) {
    Recording oldRecord = sampleRecording("x");
    // A record that states version 1 is refused, although one that states no version is accepted.
    oldRecord.storageSchemaVersion = 1;
    const std::string good = recordingJson(sampleRecording("ok"));
    // An empty description means that only the failure is checked, not its text. The first case is
    // refused because schema 1 exists only as a bare list, never as an object with that number.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"recordings":[],"schemaVersion":1})", "Unsupported recording library schema 1"},
        {R"({"recordings":[],"schemaVersion":3})", "Unsupported recording library schema 3"},
        {R"({"recordings":[]})", ""},
        {R"({"recordings":[],"schemaVersion":"2"})", ""},
        {"{\"recordings\":[" + good + "," + recordingJson(oldRecord) + "],\"schemaVersion\":2}",
         "Unsupported per-record storage schema"},
        {"[" + recordingJson(oldRecord) + "]", "Unsupported per-record storage schema"},
        {R"([{"id":"not a recording"}])", ""},
        {R"({"recordings":[)", ""},
    };
    for (const auto& [bytes, description] : cases) {
        SCOPED_TRACE(bytes);
        fs::remove_all(library.directory());
        put(file, bytes);
        if (!description.empty()) {
            try {
                (void)decodeDocument<RecordingLibraryDocument>(bytes);
                ADD_FAILURE();
            } catch (const json::DecodeError& e) {
                EXPECT_EQ(e.description(), description);
                EXPECT_EQ(e.kind(), json::DecodeError::Kind::dataCorrupted);
            }
        }
        try {
            (void)library.load();
            ADD_FAILURE() << "an unreadable library loaded";
        } catch (const IntegrityStorageError& e) {
            // The error's detail is a path, and the file found there must hold the unreadable
            // bytes.
            EXPECT_EQ(bytesOf(e.detail()), bytes);
        }
        EXPECT_EQ(recoveryCopiesTagged("decode-failure").size(), 1u);
        // The recording to be saved is valid; the save is refused for what is already on disk, and
        // it leaves a second copy under a tag of its own.
        EXPECT_THROW(library.save({sampleRecording("new")}), IntegrityStorageError);
        EXPECT_EQ(recoveryCopiesTagged("corrupt").size(), 1u);
        EXPECT_EQ(bytesOf(file), bytes);
        // An unreadable file must not become the previous copy, or a restore would bring the
        // damage back.
        EXPECT_FALSE(fs::exists(previousPath(file)));
    }
}

TEST_F(Library, ErrorsPointAtTheFailingKey) {
    const auto keyOf = [](const std::string& bytes) {
        try {
            (void)decodeDocument<RecordingLibraryDocument>(bytes);
        } catch (const json::DecodeError& e) {
            return e.pathText();
        }
        // Returned when decoding succeeds, so an unexpected success shows up as a mismatch and not
        // as an empty path.
        return std::string("<decoded>");
    };
    Recording oldRecord = sampleRecording("x");
    oldRecord.storageSchemaVersion = 5;
    EXPECT_EQ(keyOf(R"({"recordings":[],"schemaVersion":7})"), "schemaVersion");
    // The error for a bad record names the record by its index, here recordings[0], and not the
    // version field inside it.
    EXPECT_EQ(keyOf("{\"recordings\":[" + recordingJson(oldRecord) + "],\"schemaVersion\":2}"),
              "recordings[0]");
}

TEST_F(Library, ARecordWithAnUnsupportedStorageSchemaIsNeverWritten) {
    library.save({sampleRecording("kept")});
    const std::string kept = bytesOf(file);
    Recording bad = sampleRecording("bad");
    bad.storageSchemaVersion = 3;
    EXPECT_THROW(library.save({bad}), json::DecodeError);
    // The list is empty, so this refusal can come only from the document's own version.
    EXPECT_THROW(writeRecordingLibraryDocument(3, {}, file), json::DecodeError);
    EXPECT_EQ(bytesOf(file), kept);
    // A completed second save would have left a previous copy, so its absence shows that both
    // calls failed before replacing anything.
    EXPECT_FALSE(fs::exists(previousPath(file)));
}

TEST_F(Library, RestoreBringsBackTheSchemaOneFileWhichTheNextLoadMigrates) {
    const Recording r = sampleRecording("first");
    put(file, "[" + recordingJson(r) + "]");
    (void)library.load();  // migrates; the bare list is now the previous copy
    put(file, "damaged");
    // Has to work without decoding the current file, which is no longer JSON.
    library.restoreFromPrevious();
    EXPECT_EQ(bytesOf(file), "[" + recordingJson(r) + "]");  // written back as stored
    EXPECT_EQ(library.load(), std::vector<Recording>{r});
    EXPECT_EQ(json::parse(bytesOf(file))["schemaVersion"], 2);
    // The restored list is migrated like any other, so this load adds a second copy to the one
    // from the first migration.
    EXPECT_EQ(recoveryCopiesTagged("before-schema-migration").size(), 2u);

    fs::remove(previousPath(file));
    try {
        library.restoreFromPrevious();
        ADD_FAILURE();
    } catch (const IntegrityStorageError& e) {
        EXPECT_EQ(e.code(), IntegrityStorageError::Code::unavailable);
    }
    // The count stays at one: it comes from the restore that succeeded, and the failed one made no
    // copy.
    EXPECT_EQ(recoveryCopiesTagged("before-explicit-restore").size(), 1u);
}

}  // namespace
