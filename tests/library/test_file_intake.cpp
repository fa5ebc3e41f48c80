// Dropped files: which are taken, which messages the user gets, which left-out files are removed
// (only Inbox copies), the drag types refused, and the names of copies placed in the Inbox.

#include <gtest/gtest.h>

#include "../app/AppModelTestSupport.h"
#include "library/LibraryAppModelAdapter.h"
#include "library/FileIntake.h"
#include "support/EdfTestFile.h"

namespace nevo::app::testing {
namespace {

using namespace nevo::library;

// Only the last extension of the file name counts, so "x.edf.pdf" fails and the dot in "dir.edf/x"
// belongs to the folder. A name that is nothing but ".edf" has no extension.
TEST(FileIntake, TheExtensionTestIgnoresCaseAndNeedsAnExtension) {
    struct Case {
        const char* name;
        bool accepted;
    } cases[] = {{"Night.EDF", true}, {"night.bdf", true}, {"a.rec", true},       {"t.CSV", true},
                 {"t.tsv", true},     {"notes.txt", true}, {"report.pdf", false}, {"edf", false},
                 {"archive.", false}, {".edf", false},     {"x.edf.pdf", false},  {"dir.edf/x", false}};
    for (const auto& c : cases) EXPECT_EQ(isDroppableFile(c.name), c.accepted) << c.name;
}

// The test creates none of these files, so the sorting rests on the names. Both lists keep the
// order of the drop.
TEST(FileIntake, DropResolutionKeepsOrderAndNamesTheLeftOutCount) {
    const auto all = resolveDrop({"/a/1.edf", "/a/2.EDF", "/a/3.bdf", "/a/x.pdf", "/a/y.doc"});
    EXPECT_EQ(all.accepted, (std::vector<fs::path>{"/a/1.edf", "/a/2.EDF", "/a/3.bdf"}));
    EXPECT_EQ(all.rejected, (std::vector<fs::path>{"/a/x.pdf", "/a/y.doc"}));
    EXPECT_EQ(all.message,
              "2 of the dropped files were left out: only EDF, BDF and CSV files can be imported.");

    // With nothing accepted the message gives no count; the "2 of the dropped files" form is for
    // mixed drops.
    EXPECT_EQ(resolveDrop({"/a/report.pdf"}).message, "Only EDF, BDF and CSV files can be imported.");
    // No item gave a file: nothing was accepted either.
    EXPECT_EQ(resolveDrop({}).message, "Only EDF, BDF and CSV files can be imported.");
    // txt, tsv and rec go through without a word.
    EXPECT_EQ(resolveDrop({"/a/t.txt", "/a/t.tsv", "/a/t.rec"}).message, std::nullopt);
}

TEST(FileIntake, DragsOfTheAppsOwnTypesAreNoFileDrop) {
    EXPECT_TRUE(acceptsFileDrag({"text/uri-list"}));
    EXPECT_TRUE(acceptsFileDrag({"application/octet-stream"}));
    EXPECT_FALSE(acceptsFileDrag({}));
    // The same text/uri-list passes on its own above, so one type of the app's own is enough to
    // refuse the whole drag.
    EXPECT_FALSE(acceptsFileDrag({"text/uri-list", std::string(kRecordingReferenceMimeType)}));
    EXPECT_FALSE(acceptsFileDrag({"text/plain", "application/x-com.brisden.duvevozezur.workspace-tab"}));
}

// The suggested name is trimmed and wins unless it is missing or blank. It borrows the fallback's
// extension only when it has none: "Sleep study" with "tmp123.edf" gives "Sleep study.edf", while
// "a.bdf" stays as it is. If neither has one, as with "scan" and "tmp", none is added.
TEST(FileIntake, CopiedFileNames) {
    struct Case {
        std::optional<std::string_view> suggested;
        const char* fallback;
        const char* expected;
    } cases[] = {
        {"Sleep study", "tmp123.edf", "Sleep study.edf"},
        {"   \n", "tmp123.edf", "tmp123.edf"},
        {std::nullopt, "tmp123.edf", "tmp123.edf"},
        {"a.bdf", "tmp123.edf", "a.bdf"},
        {"  scan  ", "tmp", "scan"},
    };
    for (const auto& c : cases) EXPECT_EQ(copiedFileName(c.suggested, c.fallback), c.expected) << c.expected;
}

TEST(FileIntake, ASecondCopyOfTheSameNameGetsAPrefixAndNothingEscapesTheInbox) {
    files::ScopedTempDirectory temp{"intake"};
    // The test does not create this folder, so copyIntoInbox has to.
    const fs::path inbox = temp.path() / "Documents" / "Inbox";
    const auto first = copyIntoInbox("one", "scan.edf", "tmp1.edf", inbox);
    const auto second = copyIntoInbox("two", "scan.edf", "tmp2.edf", inbox);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, inbox / "scan.edf");
    const std::string name = second->filename().string();
    // Eight characters of prefix, a hyphen and the eight of "scan.edf" make 17. The prefix itself
    // is not checked, only its length.
    ASSERT_EQ(name.size(), 8 + 1 + 8u);
    EXPECT_EQ(name.substr(8), "-scan.edf");
    EXPECT_EQ(second->parent_path(), inbox);
    EXPECT_EQ(files::readWholeFile(*first), "one");
    EXPECT_EQ(files::readWholeFile(*second), "two");
    // Joined to the Inbox path, this name would land in Documents, one level up, so no copy is
    // made. The next line shows that a missing Inbox gives the same empty result.
    EXPECT_EQ(copyIntoInbox("x", "../up.edf", "t.edf", inbox), std::nullopt);
    EXPECT_EQ(copyIntoInbox("x", "scan.edf", "t.edf", std::nullopt), std::nullopt);
}

// Two folders that differ only in place, so that a test can tell removal of Inbox copies from
// removal of a user's own files.
class DroppedFiles : public AppModelFolder {
protected:
    fs::path inbox = docs / "Inbox";
    fs::path elsewhere = temp.path() / "elsewhere";
    void SetUp() override {
        // The base class is set up first, before the two folders are made.
        AppModelFolder::SetUp();
        fs::create_directories(inbox);
        fs::create_directories(elsewhere);
    }
    // Writes a real one-channel EDF, because accepted files go on to be imported and a matching
    // name alone would not do. Returns the path so that the call can stand where a path is needed.
    fs::path edf(const fs::path& path) {
        nevo::testing::EdfTestFile f;
        nevo::testing::EdfTestSignal c;
        c.label = "EEG Fp1";
        f.channels = {c};
        f.write(path);
        return path;
    }
};

// Both files have the same name and content, so only their folder can explain why one goes and the
// other stays. With nothing accepted, no import starts and no draft appears.
TEST_F(DroppedFiles, OnlyRejectedInboxCopiesAreRemoved) {
    auto m = launch();
    const fs::path inboxPdf = inbox / "report.pdf";
    const fs::path otherPdf = elsewhere / "report.pdf";
    put(inboxPdf, "%PDF");
    put(otherPdf, "%PDF");
    IntakeAppModelAdapter intake(*m);
    importDroppedFiles({inboxPdf, otherPdf}, intake);
    EXPECT_FALSE(fs::exists(inboxPdf));
    EXPECT_TRUE(fs::exists(otherPdf));
    EXPECT_EQ(m->activeError(), "Only EDF, BDF and CSV files can be imported.");
    EXPECT_FALSE(m->isImporting());
    EXPECT_FALSE(m->pendingDraft());
}

TEST_F(DroppedFiles, AcceptedFilesAreImportedAndTheLeftOutMessageWins) {
    auto m = launch();
    const fs::path a = edf(elsewhere / "a.EDF");
    const fs::path b = edf(elsewhere / "b.edf");
    put(elsewhere / "x.pdf", "%PDF");
    IntakeAppModelAdapter intake(*m);
    importDroppedFiles({a, elsewhere / "x.pdf", b}, intake);
    ASSERT_TRUE(m->pendingDraft());  // the synchronous executor staged the first one
    // The batch counts the two accepted files, not the three dropped.
    EXPECT_EQ(m->importBatchTotal(), 2);
    EXPECT_EQ(m->activeError(),
              "1 of the dropped files were left out: only EDF, BDF and CSV files can be imported.");
    EXPECT_TRUE(fs::exists(elsewhere / "x.pdf"));
}

TEST_F(DroppedFiles, TheLeftOutMessageReplacesTheImportsOwnRefusal) {
    // The broken library file has to be in place before launch(), which then starts with recovery
    // required and imports paused.
    put(libraryFile(), "{ not json");
    auto m = launch();
    ASSERT_TRUE(m->libraryRecoveryRequired());
    const fs::path a = edf(elsewhere / "a.edf");
    IntakeAppModelAdapter intake(*m);
    importDroppedFiles({a}, intake);
    // Nothing was left out of this drop, so the import's own refusal stays visible. The second
    // drop meets the same refusal, but its rejected x.doc puts the left-out message in its place.
    EXPECT_EQ(m->activeError(), "The local recording library needs recovery, so new imports are paused.");
    importDroppedFiles({a, elsewhere / "x.doc"}, intake);
    EXPECT_EQ(m->activeError(),
              "1 of the dropped files were left out: only EDF, BDF and CSV files can be imported.");
}

}  // namespace
}  // namespace nevo::app::testing
