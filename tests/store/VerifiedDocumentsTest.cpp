/*
 * Checks how a JSON document is saved, loaded, preserved and restored without losing bytes that
 * were there before. A small document type with a strict decoder stands in for the real ones, so a
 * test can produce content that encodes but cannot be read back. Most tests plant raw bytes, run
 * one operation, then compare the document, its previous copy and the Recovery folder, since a
 * refused operation must leave the first two as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "base/Files.h"
#include "store/StoreTestSupport.h"
#include "store/VerifiedDocuments.h"

using namespace nevo;
using namespace nevo::store;
using namespace nevo::store::testing;
namespace fs = std::filesystem;

namespace sample {

// A small document that, like the real ones, refuses schema versions it does not know.
struct Document {
    int schemaVersion = 2;
    std::vector<std::string> items;
    double level = 0;
    bool operator==(const Document&) const = default;
};

void toJson(json::Json& out, const Document& d) {
    out = json::ObjectWriter()
              .put("schemaVersion", d.schemaVersion)
              .put("items", d.items)
              .put("level", d.level)
              .take();
}

void fromJson(const json::Json& in, Document& d) {
    json::ObjectReader r(in);
    d.schemaVersion = r.required<int>("schemaVersion");
    // Checked before the other fields are read, so a document of another version is refused for
    // its version, whatever else it holds.
    if (d.schemaVersion != 2)
        json::ObjectReader::fail(json::DecodeError::Kind::dataCorrupted, "schemaVersion",
                                 "Unsupported schema");
    d.items = r.required<std::vector<std::string>>("items");
    for (const auto& item : d.items)
        if (item.empty()) json::dataCorrupted("Empty item");
    d.level = r.required<double>("level");
}

}  // namespace sample

namespace {

using sample::Document;

struct VerifiedDocuments : ::testing::Test {
    // Declared first because members are initialised in order and both paths below are built from
    // it. Neither "Docs" nor "Recovery" is created here, so tests can check who creates them.
    files::ScopedTempDirectory root{"verified"};
    fs::path file = root.path() / "Docs" / "library.json";
    fs::path recovery = root.path() / "Docs" / "Recovery";
};

TEST_F(VerifiedDocuments, FirstSaveCreatesTheFolderAndNoPreviousCopy) {
    writeJSONKeepingPrevious(Document{2, {"a/b"}, 1.5}, file);
    // The exact text pins the written form: keys sorted, two-space indent, slashes escaped and a
    // final newline. "items" therefore comes before "schemaVersion", though toJson puts the
    // version first.
    EXPECT_EQ(bytesOf(file),
              "{\n  \"items\": [\n    \"a\\/b\"\n  ],\n  \"level\": 1.5,\n  \"schemaVersion\": 2\n}\n");
    EXPECT_EQ(namesIn(file.parent_path()), std::vector<std::string>{"library.json"});
    EXPECT_EQ(loadVerified<Document>(file), (Document{2, {"a/b"}, 1.5}));
}

TEST_F(VerifiedDocuments, SaveOverAReadableDocumentKeepsItsExactBytesAsPrevious) {
    // Bytes the writer would not produce itself (compact, unsorted) must survive unchanged.
    const std::string earlier = R"({"schemaVersion":2,"level":0,"items":["x"]})";
    put(file, earlier);
    writeJSONKeepingPrevious(Document{2, {"y"}, 2}, file);
    EXPECT_EQ(bytesOf(previousPath(file)), earlier);
    EXPECT_EQ(loadVerified<Document>(file), (Document{2, {"y"}, 2}));
    EXPECT_EQ(previousPath(file).filename(), "library.json.previous");
    EXPECT_FALSE(fs::exists(recovery));

    // The previous copy moves along by one save: it held "x" after the save of "y", and holds "y"
    // after the save of "z". It is compared decoded because the writer itself made these bytes.
    writeJSONKeepingPrevious(Document{2, {"z"}, 3}, file);
    EXPECT_EQ(decodeDocument<Document>(bytesOf(previousPath(file))), (Document{2, {"y"}, 2}));
}

TEST_F(VerifiedDocuments, SaveNeverOverwritesADocumentItCannotRead) {
    const std::vector<std::string> unreadable = {
        R"({"schemaVersion":2,"items":["a"],"lev)",                // truncated
        R"({"schemaVersion":3,"items":[],"level":0})",             // newer schema
        R"({"schemaVersion":2,"items":[""],"level":0})",           // an element the decoder refuses
        "{\"schemaVersion\":2,\"items\":[\"\xff\"],\"level\":0}",  // not UTF-8
        "",
    };
    for (const auto& bytes : unreadable) {
        SCOPED_TRACE(bytes);
        // Clears the last case's files, so the count of one recovery copy below belongs to this
        // case alone.
        fs::remove_all(file.parent_path());
        put(file, bytes);
        // Not a valid document, which does not matter: a refused save must leave the previous copy
        // alone, as it may be the last good one.
        put(previousPath(file), "earlier");
        // Caught by hand rather than with EXPECT_THROW, because the error's detail carries the
        // path of the recovery copy, which is then opened and compared.
        try {
            writeJSONKeepingPrevious(Document{2, {"new"}, 0}, file);
            ADD_FAILURE() << "the save went through";
        } catch (const IntegrityStorageError& e) {
            EXPECT_EQ(e.code(), IntegrityStorageError::Code::recoveryRequired);
            const fs::path copy = e.detail();
            EXPECT_EQ(copy.parent_path(), recovery);
            EXPECT_NE(std::string(e.what()).find(copy.string()), std::string::npos);
            EXPECT_EQ(bytesOf(copy), bytes);
            // rfind with position 0 can match only at the start, so a result of 0 means the name
            // begins with this text.
            EXPECT_EQ(copy.filename().string().rfind("library.json.corrupt.", 0), 0u);
        }
        EXPECT_EQ(bytesOf(file), bytes);
        EXPECT_EQ(bytesOf(previousPath(file)), "earlier");
        EXPECT_EQ(namesIn(recovery).size(), 1u);
    }
}

TEST_F(VerifiedDocuments, ADocumentThatCannotBeWrittenOrReadBackChangesNothing) {
    put(file, R"({"schemaVersion":2,"items":["kept"],"level":0})");
    const std::string kept = bytesOf(file);
    // JSON has no form for NaN or infinity, so encoding fails before any file is touched.
    EXPECT_THROW(writeJSONKeepingPrevious(Document{2, {"x"}, std::numeric_limits<double>::quiet_NaN()}, file),
                 json::EncodeError);
    EXPECT_THROW(writeJSONKeepingPrevious(Document{2, {"x"}, INFINITY}, file), json::EncodeError);
    // Encodes, but this version would refuse to read it back.
    EXPECT_THROW(writeJSONKeepingPrevious(Document{3, {"x"}, 0}, file), json::DecodeError);
    EXPECT_EQ(bytesOf(file), kept);
    // The single name also shows that no previous copy, Recovery folder or temporary file was left
    // by the three failed saves.
    EXPECT_EQ(namesIn(file.parent_path()), std::vector<std::string>{"library.json"});

    // Nothing at all is created for a first save that fails its checks.
    const fs::path fresh = root.path() / "Fresh" / "doc.json";
    EXPECT_THROW(writeJSONKeepingPrevious(Document{3, {}, 0}, fresh), json::DecodeError);
    EXPECT_FALSE(fs::exists(fresh.parent_path()));
}

TEST_F(VerifiedDocuments, AFailedPreviousCopyLeavesTheDocumentIntact) {
    put(file, R"({"schemaVersion":2,"items":["kept"],"level":0})");
    const std::string kept = bytesOf(file);
    // A folder with something in it occupies the previous copy's path, so a file cannot take its
    // place. The save has to fail there, before it replaces the document.
    fs::create_directories(previousPath(file) / "in-the-way");
    EXPECT_THROW(writeJSONKeepingPrevious(Document{2, {"new"}, 0}, file), files::FileError);
    EXPECT_EQ(bytesOf(file), kept);
    // A folder where the document should be is a read error, and nothing is replaced.
    const fs::path blocked = root.path() / "Blocked" / "doc.json";
    fs::create_directories(blocked);
    EXPECT_THROW(writeJSONKeepingPrevious(Document{2, {}, 0}, blocked), files::FileError);
    EXPECT_TRUE(fs::is_directory(blocked));
}

TEST_F(VerifiedDocuments, RecoveryCopiesAreNamedByReasonAndNeverCollide) {
    put(file, "bytes");
    const std::vector<std::pair<RecoveryReason, std::string>> reasons = {
        {RecoveryReason::decodeFailure, "decode-failure"},
        {RecoveryReason::beforeSchemaMigration, "before-schema-migration"},
        {RecoveryReason::corrupt, "corrupt"},
        {RecoveryReason::beforeExplicitRestore, "before-explicit-restore"},
        {RecoveryReason::fileMissing, "file-missing"},
    };
    for (const auto& [reason, tag] : reasons) {
        // Two copies for the same reason in quick succession must differ, which the UUID in the
        // name ensures.
        const fs::path first = preserveRecoveryCopy(file, reason);
        const fs::path second = preserveRecoveryCopy(file, reason);
        EXPECT_NE(first, second);
        const std::string name = first.filename();
        const std::string prefix = "library.json." + tag + ".";
        ASSERT_EQ(name.rfind(prefix, 0), 0u) << name;
        // Cuts out the text between the prefix and the five characters of ".json". For "corrupt"
        // the prefix has 21 characters and the whole name 62, leaving the 36 of the UUID. The
        // assertion above must come first, as the lengths mean nothing for another prefix.
        const std::string id = name.substr(prefix.size(), name.size() - prefix.size() - 5);
        ASSERT_TRUE(Uuid::parse(id)) << name;
        EXPECT_EQ(Uuid::parse(id)->text(), id);  // upper-case standard form
        EXPECT_EQ(name.substr(name.size() - 5), ".json");
        EXPECT_EQ(bytesOf(first), "bytes");
    }
    EXPECT_EQ(namesIn(recovery).size(), 2 * reasons.size());
    EXPECT_THROW(preserveRecoveryCopy(root.path() / "missing.json", RecoveryReason::corrupt),
                 files::FileError);
}

TEST_F(VerifiedDocuments, LoadPreservesAnUnreadableDocumentAndLeavesItInPlace) {
    // A missing document is an ordinary empty result, not an error, and asking for it must not
    // create the folder.
    EXPECT_EQ(loadVerified<Document>(file), std::nullopt);
    EXPECT_FALSE(fs::exists(file.parent_path()));

    put(file, R"({"schemaVersion":3,"items":[],"level":0})");
    try {
        (void)loadVerified<Document>(file);
        ADD_FAILURE() << "an unreadable document loaded";
    } catch (const IntegrityStorageError& e) {
        EXPECT_EQ(e.code(), IntegrityStorageError::Code::recoveryRequired);
        EXPECT_EQ(fs::path(e.detail()).filename().string().rfind("library.json.decode-failure.", 0), 0u);
        // The copy must match the document still in place: loading preserves the bytes but never
        // moves or repairs them.
        EXPECT_EQ(bytesOf(e.detail()), bytesOf(file));
    }
    EXPECT_EQ(bytesOf(file), R"({"schemaVersion":3,"items":[],"level":0})");
    EXPECT_FALSE(fs::exists(previousPath(file)));
}

TEST_F(VerifiedDocuments, RestoreWritesThePreviousBytesAfterPreservingTheCurrentDocument) {
    const std::string previous = R"({"schemaVersion":2,"items":["old"],"level":0})";
    put(previousPath(file), previous);
    // Not JSON at all: a restore must work when the current document cannot be decoded, and still
    // keep its bytes.
    put(file, "damaged");
    restoreFromPrevious<Document>(file);
    EXPECT_EQ(bytesOf(file), previous);
    // The restore copies rather than moves, so the previous document stays available for another
    // restore.
    EXPECT_EQ(bytesOf(previousPath(file)), previous);
    const auto copies = namesIn(recovery);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].rfind("library.json.before-explicit-restore.", 0), 0u);
    EXPECT_EQ(bytesOf(recovery / copies[0]), "damaged");

    // No current document: nothing to preserve.
    fs::remove_all(recovery);
    fs::remove(file);
    restoreFromPrevious<Document>(file);
    EXPECT_EQ(bytesOf(file), previous);
    EXPECT_FALSE(fs::exists(recovery));
}

TEST_F(VerifiedDocuments, RestoreRefusesAMissingOrUnreadablePreviousCopy) {
    put(file, "current");
    try {
        restoreFromPrevious<Document>(file);
        ADD_FAILURE() << "restored without a previous copy";
    } catch (const IntegrityStorageError& e) {
        EXPECT_EQ(e.code(), IntegrityStorageError::Code::unavailable);
        EXPECT_STREQ(
            e.what(),
            "Saved asset unavailable: No previous known-good backup exists. The original and recovery "
            "evidence remain preserved; import a backup through Files or contact support.");
    }
    put(previousPath(file), R"({"schemaVersion":3,"items":[],"level":0})");
    // The previous copy is decoded before anything is changed, so its unknown schema stops the
    // restore with the current document in place and no recovery copy made.
    EXPECT_THROW(restoreFromPrevious<Document>(file), json::DecodeError);
    EXPECT_EQ(bytesOf(file), "current");
    EXPECT_FALSE(fs::exists(recovery));
}

TEST(IntegrityStorageErrorText, RecoveryRequiredNamesTheCopy) {
    EXPECT_STREQ(IntegrityStorageError::recoveryRequired("/d/Recovery/x.json").what(),
                 "Local data could not be decoded. The original was preserved; recovery copy: "
                 "/d/Recovery/x.json. Restore a known-good backup before saving.");
    EXPECT_STREQ(IntegrityStorageError::unavailable("Gone.").what(), "Saved asset unavailable: Gone.");
}

}  // namespace
