/*
 * Covers the subjects of the library: their names, sort order, JSON form, storage on disk and the
 * flat list of rows shown for them. Name and order tests call the static functions directly, while
 * PatientStore runs the file store inside a temporary folder. Rows links recordings to subjects
 * through patientID, passes both to LibraryRow::buildRows and compares the result as short texts.
 * Grouping, counts, collapsing and filters can thus be read off one list of strings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/Files.h"
#include "store/LibraryPatient.h"
#include "store/StoreTestSupport.h"
#include "store/VerifiedDocuments.h"

using namespace nevo;
using namespace nevo::store;
using namespace nevo::store::testing;
namespace fs = std::filesystem;

namespace {

// The creation time is fixed by default, so subjects with the same name differ by their random id
// alone, and order tests must pass a time when it matters. Both optional flags start absent, not
// false.
LibraryPatient subject(const std::string& name, std::int64_t created = 1700000000) {
    return LibraryPatient{Uuid::random(), name, Timestamp::fromUnixSeconds(created), std::nullopt,
                          std::nullopt};
}

// Counts whole pieces, not bytes: a piece may hold several bytes that form one visible character.
std::string repeated(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

TEST(LibraryPatientNames, NormalizedNameCollapsesWhiteSpaceAndKeepsSixtyCharacters) {
    // Trimming has to happen after the cut as well: 59 letters plus " b" make 61 characters, the
    // cut at 60 keeps the space, and trimming leaves 59. In the last case one visible character
    // takes 11 bytes and three code points, so 61 of them must still shrink to 60 and never be
    // split.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {" \t Alpha\nBeta \t", "Alpha Beta"},
        {"Alpha\r\n\r\nBeta\u2028Gamma\u00a0Delta", "Alpha Beta Gamma Delta"},
        {" \n\t\r\n ", "New Subject"},
        {"", "New Subject"},
        {repeated("x", 70), repeated("x", 60)},
        {repeated("a", 59) + " b", repeated("a", 59)},  // the cut leaves a trailing space
        // Characters as the user sees them, not code points or bytes.
        {repeated("e\xcc\x81", 61), repeated("e\xcc\x81", 60)},
        {repeated("\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x92\xbb", 61),
         repeated("\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x92\xbb", 60)},
    };
    for (const auto& [raw, expected] : cases) EXPECT_EQ(LibraryPatient::normalizedName(raw), expected) << raw;
}

TEST(LibraryPatientNames, UniqueNameCountsUpIgnoringCase) {
    const auto names = [](std::vector<std::string> list) {
        std::vector<LibraryPatient> out;
        for (const auto& n : list) out.push_back(subject(n));
        return out;
    };
    // The bare name is tried first and counting starts at 2. With "Visit" and "VISIT 2" taken the
    // result is "Visit 3", while a lone "Subject 2" leaves "Subject" free.
    EXPECT_EQ(LibraryPatient::uniqueName("Visit", names({"visit"})), "Visit 2");
    EXPECT_EQ(LibraryPatient::uniqueName("Visit", names({"Visit", "VISIT 2"})), "Visit 3");
    EXPECT_EQ(LibraryPatient::uniqueName("Subject", names({"Subject", "subject 2"})), "Subject 3");
    EXPECT_EQ(LibraryPatient::uniqueName("Subject", names({"Subject 2"})), "Subject");
    // The bytes are an upper-case and a lower-case accented E, so folding must reach beyond ASCII.
    // The result keeps the spelling that was asked for.
    EXPECT_EQ(LibraryPatient::uniqueName("\xc3\x89lodie", names({"\xc3\xa9LODIE"})), "\xc3\x89lodie 2");
}

TEST(LibraryPatientOrder, PinnedThenNaturalNameThenCreationThenId) {
    // Digits compare as numbers: 2 comes before 10, where a comparison by character would put
    // "Subject 10" first.
    auto two = subject("Subject 2"), ten = subject("Subject 10");
    EXPECT_TRUE(LibraryPatient::libraryOrder(two, ten));
    EXPECT_FALSE(LibraryPatient::libraryOrder(ten, two));

    auto zed = subject("Zed"), amy = subject("Amy");
    zed.isPinned = true;
    EXPECT_TRUE(LibraryPatient::libraryOrder(zed, amy));
    zed.isPinned = false;  // false sorts like absent
    EXPECT_TRUE(LibraryPatient::libraryOrder(amy, zed));

    // The names are equal once case is ignored, so the creation time decides, 100 before 200.
    auto early = subject("amy", 100), late = subject("AMY", 200);
    EXPECT_TRUE(LibraryPatient::libraryOrder(early, late));
    EXPECT_FALSE(LibraryPatient::libraryOrder(late, early));

    // Name and time are equal, which leaves the id text. The ids are random, so the expected
    // result is computed instead of written down. An item never precedes itself, as std::sort
    // requires of its comparison.
    auto a = subject("Same"), b = subject("Same");
    EXPECT_EQ(LibraryPatient::libraryOrder(a, b), a.id.text() < b.id.text());
    EXPECT_FALSE(LibraryPatient::libraryOrder(a, a));
}

TEST(LibraryPatientValue, AbsentFlagsDifferFromFalseAndAreOmitted) {
    auto p = subject("S");
    auto q = p;
    q.isPinned = false;
    EXPECT_NE(p, q);

    const json::Json encoded = json::encode(p);
    EXPECT_FALSE(encoded.contains("isPinned"));
    EXPECT_FALSE(encoded.contains("isCollapsed"));
    EXPECT_EQ(json::decode<LibraryPatient>(encoded), p);
    // q still has isPinned set to false. It must come back as false and not as absent, so the
    // encoder may drop only flags without a value.
    q.isCollapsed = true;
    EXPECT_EQ(json::decode<LibraryPatient>(json::encode(q)), q);
}

// temp is declared before store because the store's path is built from it, and it is destroyed
// after it. The Documents folder does not exist at the start.
struct PatientStore : ::testing::Test {
    files::ScopedTempDirectory temp{"patients"};
    LibraryPatientStore store{temp.path() / "Documents"};
};

TEST_F(PatientStore, LoadsWhatItSavedAndAcceptsAnySchemaVersion) {
    EXPECT_EQ(store.fileURL().filename(), "library-patients.json");
    // A missing file means an empty library, and loading must not create the folder as a side
    // effect.
    EXPECT_TRUE(store.load().empty());
    EXPECT_FALSE(fs::exists(store.fileURL().parent_path()));

    std::vector<LibraryPatient> patients = {subject("A"), subject("B")};
    patients[1].isPinned = true;
    store.save(patients);
    EXPECT_EQ(json::parse(bytesOf(store.fileURL()))["schemaVersion"], 1);
    EXPECT_EQ(store.load(), patients);

    // The version is 7 and the id is in lower case, so the load below shows that the version is
    // not checked and that ids are normalized to upper case.
    const std::string older =
        R"({"patients":[{"createdAt":"2024-01-02T03:04:05Z",)"
        R"("id":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"Old"}],"schemaVersion":7})";
    put(store.fileURL(), older);
    const auto loaded = store.load();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].id.text(), "0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_EQ(loaded[0].isPinned, std::nullopt);
    store.save(loaded);
    // Saving keeps the file it replaces byte for byte, so the lower-case id and version 7 survive
    // in the previous copy.
    EXPECT_EQ(bytesOf(previousPath(store.fileURL())), older);
}

TEST_F(PatientStore, AnUnreadableFileIsPreservedAndNotOverwritten) {
    // This is well-formed JSON, but "x" is no UUID, so the failure comes from decoding and not
    // from parsing.
    const std::string damaged = R"({"patients":[{"id":"x"}],"schemaVersion":1})";
    put(store.fileURL(), damaged);
    EXPECT_THROW(store.load(), IntegrityStorageError);
    // Saving must refuse too: writing over a file that cannot be read would lose the subjects in
    // it.
    EXPECT_THROW(store.save({subject("new")}), IntegrityStorageError);
    EXPECT_EQ(bytesOf(store.fileURL()), damaged);
    const auto copies = namesIn(store.fileURL().parent_path() / "Recovery");
    // The two failed calls leave two files in Recovery. The indexes below rely on name order,
    // where "corrupt" precedes "decode-failure".
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].rfind("library-patients.json.corrupt.", 0), 0u);
    EXPECT_EQ(copies[1].rfind("library-patients.json.decode-failure.", 0), 0u);

    InMemoryLibraryPatientStore memory;
    LibraryPatientPersisting& persisting = memory;
    EXPECT_TRUE(persisting.load().empty());
    persisting.save({subject("kept")});
    EXPECT_EQ(persisting.load().size(), 1u);
    EXPECT_EQ(memory.patients[0].name, "kept");
}

// ---- rows ----------------------------------------------------------------------------------

struct Rows : ::testing::Test {
    LibraryPatient alice = subject("Alice");
    LibraryPatient bob = subject("Bob");
    Recording a1 = sampleRecording("a1"), a2 = sampleRecording("a2"), b1 = sampleRecording("b1");
    Recording loose = sampleRecording("loose"), orphan = sampleRecording("orphan");

    void SetUp() override {
        a1.patientID = a2.patientID = alice.id;
        b1.patientID = bob.id;
        orphan.patientID = Uuid::random();  // names a deleted subject
    }

    // Rows as short texts: "Alice(2)", "a1@Alice", "loose@-", "none(1)".
    std::vector<std::string> describe(const std::vector<LibraryRow>& rows) const {
        // Only the two fixture subjects are known here. A row with another id would print an empty
        // name after the "@", which differs from the "-" of a row without a subject.
        std::map<Uuid, std::string> names{{alice.id, "Alice"}, {bob.id, "Bob"}};
        std::vector<std::string> out;
        for (const auto& row : rows) {
            if (const auto* p = std::get_if<LibraryRow::Patient>(&row.value))
                out.push_back(p->patient.name + "(" + std::to_string(p->recordingCount) + ")");
            else if (const auto* r = std::get_if<LibraryRow::RecordingEntry>(&row.value))
                out.push_back(r->recording.displayName + "@" + (r->patientID ? names[*r->patientID] : "-"));
            else
                out.push_back(
                    "none(" +
                    std::to_string(std::get<LibraryRow::NoPatientHeader>(row.value).recordingCount) + ")");
        }
        return out;
    }
    std::vector<std::string> rows(const std::vector<Recording>& recordings,
                                  std::optional<std::set<Uuid>> matching = {}, std::string_view search = "",
                                  bool starred = false) const {
        // Bob is passed before Alice on purpose, so Alice coming first proves that buildRows
        // sorts. A matching of nullopt means no search, whereas an empty set means a search that
        // found no recording.
        return describe(LibraryRow::buildRows(recordings, {bob, alice}, matching, search, starred));
    }
};

TEST_F(Rows, UnfilteredListGroupsBySubjectInLibraryOrder) {
    using V = std::vector<std::string>;
    // orphan is counted with loose, and its row drops the stale id. The expected lists stand in
    // parentheses because commas inside braces would otherwise split the macro's arguments.
    EXPECT_EQ(rows({b1, a1, loose, a2, orphan}),
              (V{"Alice(2)", "a1@Alice", "a2@Alice", "Bob(1)", "b1@Bob", "none(2)", "loose@-", "orphan@-"}));
    // Every header is shown unfiltered, the no-subject one even when empty.
    EXPECT_EQ(rows({a1}), (V{"Alice(1)", "a1@Alice", "Bob(0)", "none(0)"}));
    // Pinned recordings first within their group, the rest in the given order.
    a2.isPinned = true;
    EXPECT_EQ(rows({a1, a2, b1}), (V{"Alice(2)", "a2@Alice", "a1@Alice", "Bob(1)", "b1@Bob", "none(0)"}));
    // Without subjects: only recordings, pinned first, no header.
    EXPECT_EQ(describe(LibraryRow::buildRows({a1, a2, loose}, {}, std::nullopt, "", false)),
              (V{"a2@-", "a1@-", "loose@-"}));
}

TEST_F(Rows, CollapsedSubjectShowsOnlyItsHeaderUnlessFiltering) {
    using V = std::vector<std::string>;
    alice.isCollapsed = true;
    // The header of a collapsed subject still counts both hidden recordings.
    EXPECT_EQ(rows({a1, a2, b1}), (V{"Alice(2)", "Bob(1)", "b1@Bob", "none(0)"}));
    // Under a filter the count covers only what passed it, so 2 becomes 1, and the entry shows
    // although isCollapsed is still true.
    EXPECT_EQ(rows({a1, a2, b1}, std::set<Uuid>{a2.id}), (V{"Alice(1)", "a2@Alice"}));
    a1.isStarred = true;
    EXPECT_EQ(rows({a1, a2, b1}, {}, "", true), (V{"Alice(1)", "a1@Alice"}));
}

TEST_F(Rows, StarredAndSearchFiltersHideEmptyGroups) {
    using V = std::vector<std::string>;
    EXPECT_TRUE(rows({a1, a2, b1, loose}, {}, "", true).empty());
    loose.isStarred = true;
    // An explicit false is filtered out just like an absent star.
    b1.isStarred = false;
    EXPECT_EQ(rows({a1, b1, loose}, {}, "", true), (V{"none(1)", "loose@-"}));

    // A search that matches a subject's name shows all its recordings, even unmatched ones,
    // and its header even with none left after the starred filter.
    EXPECT_EQ(rows({a1, a2, b1, loose}, std::set<Uuid>{}, "  aLiCe \n"),
              (V{"Alice(2)", "a1@Alice", "a2@Alice"}));
    EXPECT_EQ(rows({a1, a2, b1, loose}, std::set<Uuid>{}, "lic", true), (V{"Alice(0)"}));
    // "b1" is not part of any subject's name, so the matching set alone decides. That is why loose
    // appears although its name does not contain the text.
    EXPECT_EQ(rows({a1, a2, b1, loose}, std::set<Uuid>{b1.id, loose.id}, "b1"),
              (V{"Bob(1)", "b1@Bob", "none(1)", "loose@-"}));
    EXPECT_TRUE(rows({a1, b1}, std::set<Uuid>{}, "nobody").empty());
}

TEST_F(Rows, RowIdsAndFirstRecording) {
    const auto built = LibraryRow::buildRows({b1, loose}, {alice, bob}, std::nullopt, "", false);
    // The five rows are Alice's header, Bob's header, b1, the no-subject header and loose. The
    // size is asserted first because the indexes below depend on it.
    ASSERT_EQ(built.size(), 5u);
    EXPECT_EQ(built[0].id(), "patient-" + alice.id.text());
    EXPECT_EQ(built[2].id(), "recording-" + b1.id.text());
    EXPECT_EQ(built[3].id(), "no-patient");
    EXPECT_EQ(LibraryRow::firstRecording(built), b1);
    EXPECT_EQ(LibraryRow::firstRecording({LibraryRow::noPatientHeader(0)}), std::nullopt);
    EXPECT_EQ(built[2], LibraryRow::recording(b1, bob.id));
    // The subject id is part of a row's equality, so the same recording under another group is a
    // different row.
    EXPECT_NE(built[2], LibraryRow::recording(b1, std::nullopt));
}

}  // namespace
