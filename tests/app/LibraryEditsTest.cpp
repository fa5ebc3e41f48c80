// Recording saves, the header cache, subjects and the library edits.

#include <cmath>

#include "AppModelTestSupport.h"
#include "signal/EDFParser.h"
#include "support/EdfTestFile.h"
#include "support/FileFaults.h"

namespace nevo::app::testing {
namespace {

// Each case starts from a library file holding three known recordings and a model launched on it.
// The cases edit through the model and then compare three things: what the call answers, the
// model's list in memory, and the file, read back through a fresh store or as raw bytes. An edit's
// result is read from the file straight after the call, with no queue to run first. Cases about
// damaged files spoil a file after SetUp and launch a second model on it, leaving the fixture's
// own model unused.
class LibraryEdits : public AppModelFolder {
protected:
    std::vector<Recording> stored;
    std::unique_ptr<AppModel> model = nullptr;
    // Counts header parses made by the model from launchCounting only; models made with a plain
    // launch() do not add to it.
    int parses = 0;

    void SetUp() override {
        AppModelFolder::SetUp();
        stored = {storedRecording("one"), storedRecording("two"), storedRecording("three")};
        writeLibrary(stored);
        model = launchCounting();
    }
    // The parser counts before it parses, so a parse that throws is counted too;
    // AMissingFileFailsTheParseAndCachesNothing relies on that. It captures the fixture, so a
    // model launched here must not outlive it.
    std::unique_ptr<AppModel> launchCounting() {
        auto s = standardServices();
        s.headerParser = [this](const fs::path& file) {
            ++parses;
            return EDFParser::parseHeader(file);
        };
        return launch(std::move(s));
    }
    std::vector<Recording> onDisk() const { return store::RecordingLibrary(docs).load(); }
    std::vector<store::LibraryPatient> subjectsOnDisk() const {
        return store::LibraryPatientStore(docs).load();
    }
    // Looks the recording up by position on each call, so a call after an edit sees the edited
    // values, while stored keeps those from before the launch.
    const Recording& current(int i) const { return model->recordings()[static_cast<std::size_t>(i)]; }
    // The text is cut-off JSON, so the launch cannot read the library and raises the recovery
    // flag. The damage must be in place before launch(), since the flag is checked right after it.
    std::unique_ptr<AppModel> launchWithBrokenLibrary() {
        put(libraryFile(), "{oops");
        auto blocked = launch();
        EXPECT_TRUE(blocked->libraryRecoveryRequired());
        return blocked;
    }
};

// ---- recording saves and the header cache --------------------------------------------------

TEST_F(LibraryEdits, UpdateRecordingKeepsTheSelectionCurrentOnlyForItself) {
    // The selection is on the second recording while the first is edited: its note must stay
    // empty, and must follow only when the selected recording itself is saved.
    model->setSelectedRecording(current(1));
    Recording changed = current(0);
    changed.researchNote = "n";
    ASSERT_TRUE(model->updateRecording(changed));
    EXPECT_EQ(model->selectedRecording()->researchNote, "");
    changed = current(1);
    changed.researchNote = "selected";
    ASSERT_TRUE(model->updateRecording(changed));
    EXPECT_EQ(model->selectedRecording()->researchNote, "selected");
    EXPECT_EQ(onDisk(), model->recordings());

    Recording added = storedRecording("four");
    // The new recording's id is not in the list, so the upsert adds it where a known id would be
    // replaced.
    ASSERT_TRUE(model->upsertRecording(added));
    EXPECT_EQ(model->recordings().back(), added);  // appended
}

TEST_F(LibraryEdits, EveryRecordingEditIsRefusedWhileTheLibraryNeedsRecovery) {
    const auto blocked = launchWithBrokenLibrary();
    Recording r = stored[0];
    const std::vector<std::function<bool()>> edits = {
        [&] { return blocked->updateRecording(r); },
        [&] { return blocked->updateRecordings({r}); },
    };
    for (const auto& edit : edits) {
        // Cleared before each edit, so the message found afterwards was raised by that edit and
        // not left by the one before it.
        blocked->setActiveError(std::nullopt);
        EXPECT_FALSE(edit());
        EXPECT_EQ(blocked->activeError(), std::string(messages::recordingNeedsRecovery));
    }
    // A refused edit must leave the damaged bytes alone: writing the model's list over them would
    // destroy what a recovery could still use.
    EXPECT_EQ(bytesOf(libraryFile()), "{oops");
}

TEST_F(LibraryEdits, PinStarRenameAndMoveAreRefusedWhileTheLibraryNeedsRecovery) {
    // The blocked model has no recordings to find, so the refusal is checked on a model whose
    // library loaded and whose flag is raised by a failed deletion recovery.
    put(journalFile(), "{");
    // Only the deletion journal is damaged, so the three recordings load and their ids can be
    // found. A refusal below therefore comes from the recovery flag and not from an unknown id.
    const auto blocked = launch();
    ASSERT_TRUE(blocked->libraryRecoveryRequired());
    ASSERT_EQ(blocked->recordings().size(), 3u);
    const Uuid id = blocked->recordings()[0].id;
    const std::vector<std::function<bool()>> edits = {
        [&] { return blocked->setRecordingPinned(id, true); },
        [&] { return blocked->setRecordingStarred(id, true); },
        [&] { return blocked->renameRecording(id, "New name"); },
    };
    // Taken after the launch, so the comparison at the end covers the edits alone.
    const std::string bytes = bytesOf(libraryFile());
    for (std::size_t i = 0; i < edits.size(); ++i) {
        blocked->setActiveError(std::nullopt);
        EXPECT_FALSE(edits[i]()) << i;
        EXPECT_EQ(blocked->activeError(), std::string(messages::recordingNeedsRecovery)) << i;
    }
    EXPECT_EQ(bytesOf(libraryFile()), bytes);
}

TEST_F(LibraryEdits, AFailedLibraryWriteLeavesTheListAsItWas) {
    nevo::testing::SyncProbe probe;
    probe.failFiles = true;
    const std::string bytes = bytesOf(libraryFile());
    {
        // The failing calls last only for the inner block. The probe is declared outside it
        // because the calls it hands out are in use until the block ends.
        files::testing::ScopedSystemCalls faults(probe.calls());
        EXPECT_FALSE(model->setRecordingStarred(stored[0].id, true));
    }
    EXPECT_EQ(model->recordings(), stored);
    EXPECT_EQ(bytesOf(libraryFile()), bytes);
    ASSERT_TRUE(model->activeError());
    // A match at position 0 makes this a prefix test: the message starts with the fixed text and
    // may go on with details of the failure.
    EXPECT_EQ(model->activeError()->rfind(messages::recordingNotSaved, 0), 0u);
}

TEST_F(LibraryEdits, TheHeaderIsParsedOnceUntilTheFileChanges) {
    nevo::testing::EdfTestFile edf;
    edf.channels = {nevo::testing::EdfTestSignal{}};
    Recording r = stored[0];
    put(docs / r.sandboxRelativePath, edf.bytes());
    const EDFHeader first = model->header(r);
    const EDFHeader second = model->header(r);
    EXPECT_EQ(parses, 1);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.numberOfSignals, 1);

    // Only the modification time moves, by seven seconds; size and content stay the same. The
    // second parse is thus caused by the time in the file's signature, and the last call shows
    // that the new header is cached in its turn.
    fs::last_write_time(docs / r.sandboxRelativePath,
                        fs::last_write_time(docs / r.sandboxRelativePath) + std::chrono::seconds(7));
    (void)model->header(r);
    EXPECT_EQ(parses, 2);
    (void)model->header(r);
    EXPECT_EQ(parses, 2);
}

TEST_F(LibraryEdits, AMissingFileFailsTheParseAndCachesNothing) {
    Recording r = stored[1];
    fs::remove(docs / r.sandboxRelativePath);
    const std::string signature = AppModel::fileSignature(docs / r.sandboxRelativePath);
    // A missing file still gets a signature, with -1 standing in for both size and time, so asking
    // for one does not throw.
    EXPECT_EQ(signature, (docs / r.sandboxRelativePath).string() + "|-1|-1.0");
    EXPECT_ANY_THROW((void)model->header(r));
    EXPECT_ANY_THROW((void)model->header(r));
    // Two calls, two parses: a failure is not remembered, so a file that comes back can be read on
    // the next call.
    EXPECT_EQ(parses, 2);
    Recording escaping = r;
    // The path climbs out of the Documents folder, which must end in a FileError.
    escaping.sandboxRelativePath = "../outside.edf";
    EXPECT_THROW((void)model->header(escaping), files::FileError);
}

TEST_F(LibraryEdits, FileSignatureCarriesSizeAndTimeSinceTheReferenceDate) {
    const fs::path file = docs / "sig.bin";
    put(file, "12345");
    // 978307200 is the Unix time of 1 January 2001 UTC, the reference date the signature counts
    // from. Adding 90 seconds and 500 milliseconds gives 90.5, and the five bytes of "12345" give
    // the size.
    const auto when = std::chrono::file_clock::from_sys(
        std::chrono::sys_seconds(std::chrono::seconds(978307200 + 90)) + std::chrono::milliseconds(500));
    fs::last_write_time(file, when);
    EXPECT_EQ(AppModel::fileSignature(file), file.string() + "|5|90.5");
    fs::last_write_time(file, std::chrono::file_clock::from_sys(
                                  std::chrono::sys_seconds(std::chrono::seconds(978307200 + 3600))));
    // A whole number of seconds keeps its ".0", so the same time is always spelled the same way in
    // the signature.
    EXPECT_EQ(AppModel::fileSignature(file), file.string() + "|5|3600.0");
}

// ---- subjects ------------------------------------------------------------------------------

TEST_F(LibraryEdits, SubjectsAreNamedUniquelyOnlyWithoutAName) {
    // Only a subject created without a name gets a number to tell it apart. Typed names are
    // cleaned of extra white space and may repeat, as c and d do; their ids keep them distinct.
    const auto a = model->createPatient();
    const auto b = model->createPatient();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name, "New Subject");
    EXPECT_EQ(b->name, "New Subject 2");
    EXPECT_EQ(a->createdAt, Timestamp::fromUnixSeconds(clockSeconds));
    const auto c = model->createPatient("  Visit \t  one \n");
    const auto d = model->createPatient("Visit one");
    ASSERT_TRUE(c && d);
    EXPECT_EQ(c->name, "Visit one");
    EXPECT_EQ(d->name, "Visit one");
    EXPECT_EQ(model->patients().back().id, d->id);  // new subjects go to the end
    EXPECT_EQ(subjectsOnDisk(), model->patients());
    const auto relaunched = launch();
    EXPECT_EQ(relaunched->patients(), model->patients());
}

TEST_F(LibraryEdits, FlagsAreStoredAsTrueOrLeftAbsent) {
    // Turning a flag off removes it instead of storing false. The raw file text is searched
    // because a reloaded subject would not show whether the key was written; the collapsed flag,
    // still on, proves that the search can find a key.
    const auto s = *model->createPatient();
    ASSERT_TRUE(model->setPatientPinned(s.id, true));
    ASSERT_TRUE(model->setPatientCollapsed(s.id, true));
    EXPECT_EQ(model->patients()[0].isPinned, true);
    ASSERT_TRUE(model->setPatientPinned(s.id, false));
    EXPECT_FALSE(model->patients()[0].isPinned.has_value());
    EXPECT_EQ(bytesOf(patientsFile()).find("isPinned"), std::string::npos);
    EXPECT_NE(bytesOf(patientsFile()).find("isCollapsed"), std::string::npos);

    ASSERT_TRUE(model->setRecordingPinned(stored[0].id, true));
    ASSERT_TRUE(model->setRecordingStarred(stored[0].id, true));
    ASSERT_TRUE(model->setRecordingPinned(stored[0].id, false));
    EXPECT_FALSE(current(0).isPinned.has_value());
    EXPECT_EQ(current(0).isStarred, true);
    EXPECT_FALSE(onDisk()[0].isPinned.has_value());
    // An unknown id is answered with false alone: no message is raised for the user.
    EXPECT_FALSE(model->setRecordingPinned(Uuid::random(), true));
    EXPECT_FALSE(model->setPatientPinned(Uuid::random(), true));
    EXPECT_FALSE(model->activeError());
}

TEST_F(LibraryEdits, DeletingASubjectUnassignsItsRecordingsInOneWriteFirst) {
    const auto s = *model->createPatient("Ada");
    for (const auto& r : stored) ASSERT_TRUE(model->moveRecording(r.id, s.id));
    nevo::testing::SyncProbe probe;
    probe.failFiles = true;
    {
        files::testing::ScopedSystemCalls faults(probe.calls());
        // The first attempt runs with file writes failing. Had the subject been removed first, its
        // recordings would now point at a subject that no longer exists; instead both sides stay
        // as they were and the deletion can be asked again.
        EXPECT_FALSE(model->deletePatient(s.id));
    }
    EXPECT_EQ(model->patients().size(), 1u);
    for (const auto& r : model->recordings()) EXPECT_EQ(r.patientID, s.id);

    ASSERT_TRUE(model->deletePatient(s.id));
    EXPECT_TRUE(model->patients().empty());
    for (const auto& r : onDisk()) EXPECT_FALSE(r.patientID);
    EXPECT_FALSE(model->deletePatient(s.id));
}

TEST_F(LibraryEdits, MovingARecording) {
    const auto s = *model->createPatient();
    EXPECT_FALSE(model->moveRecording(stored[0].id, Uuid::random()));
    ASSERT_TRUE(model->moveRecording(stored[0].id, s.id));
    const std::string bytes = bytesOf(libraryFile());
    // The time is compared as well as the bytes, because rewriting the same list would leave equal
    // bytes and go unnoticed.
    const auto before = fs::last_write_time(libraryFile());
    EXPECT_TRUE(model->moveRecording(stored[0].id, s.id));  // already there: nothing written
    EXPECT_EQ(fs::last_write_time(libraryFile()), before);
    EXPECT_EQ(bytesOf(libraryFile()), bytes);
    ASSERT_TRUE(model->moveRecording(stored[0].id, std::nullopt));
    EXPECT_FALSE(current(0).patientID);
    EXPECT_FALSE(model->moveRecording(Uuid::random(), std::nullopt));
}

TEST_F(LibraryEdits, RenamingARecordingCollapsesItsWhiteSpace) {
    ASSERT_TRUE(model->renameRecording(stored[0].id, "  Night\n\nshift  "));
    EXPECT_EQ(current(0).displayName, "Night shift");
    // A name with nothing left after trimming is refused and the old one stays, whereas asking for
    // the name already held counts as success.
    EXPECT_FALSE(model->renameRecording(stored[0].id, " \n "));
    EXPECT_EQ(current(0).displayName, "Night shift");
    EXPECT_TRUE(model->renameRecording(stored[0].id, "Night shift"));
    EXPECT_EQ(onDisk()[0].displayName, "Night shift");
}

// A typed name keeps no control or bidirectional character (a NUL, an escape, a right-to-left
// override would be stored and shown as typed) and no more than 255 characters; the joiners of
// an emoji sequence are kept, and a name of controls alone is refused as an empty one.
TEST_F(LibraryEdits, RenamingARecordingDropsControlsAndBoundsTheLength) {
    const std::string family =
        "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";  // woman, ZWJ, girl: one character
    struct Case {
        std::string typed;
        std::string stored;
    };
    // A dropped character separates words like white space: U+2066 between "2" and "x" leaves one
    // space, and at either end nothing remains. Only the escape character itself goes, so "[31m"
    // stays as plain text. The limit counts characters, not bytes: "e" with its combining accent
    // becomes one character, leaving room for 254 of the 300 that follow. The first case gives its
    // length because the text would otherwise end at the NUL, and one literal is split so that the
    // digit 2 is not read as part of the hex escape.
    const Case cases[] = {
        {std::string("Night\0shift", 11), "Night shift"},
        {"Night\x1B[31mshift", "Night [31mshift"},
        {"\xE2\x80\xAEtfihs thgiN", "tfihs thgiN"},  // U+202E, the right-to-left override
        {"Run \xE2\x80\x8F"
         "2\xE2\x81\xA6x\xE2\x81\xA9",
         "Run 2 x"},  // U+200F, U+2066, U+2069
        {"Tab\there\x7F", "Tab here"},
        {family + " rest", family + " rest"},
        {std::string(300, 'a'), std::string(255, 'a')},
        {std::string(254, 'b') + " c", std::string(254, 'b')},  // cut before the space: none at the end
        {"e\xCC\x81" + std::string(300, 'x'), "\xC3\xA9" + std::string(254, 'x')},  // NFC first
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(model->renameRecording(stored[1].id, c.typed));
        // Each expected name differs from the one before it, so a rename that did nothing could
        // not pass.
        EXPECT_EQ(current(1).displayName, c.stored);
        EXPECT_EQ(onDisk()[1].displayName, c.stored);
    }
    // Five bytes: the NUL, the escape and the three bytes of U+202E.
    EXPECT_FALSE(model->renameRecording(stored[1].id, std::string("\0\x1B\xE2\x80\xAE", 5)));
}

TEST_F(LibraryEdits, SubjectEditsAreRefusedWhileTheSubjectsAreUnreadable) {
    put(patientsFile(), "not a subject list");
    const auto blocked = launch();
    ASSERT_TRUE(blocked->patientsUnreadable());
    const std::vector<std::function<bool()>> edits = {
        [&] { return blocked->createPatient().has_value(); },
        [&] { return blocked->savePatients({}); },
    };
    for (const auto& edit : edits) {
        blocked->setActiveError(std::nullopt);
        EXPECT_FALSE(edit());
        EXPECT_EQ(blocked->activeError(), std::string(messages::subjectsUnreadable));
    }
    EXPECT_EQ(bytesOf(patientsFile()), "not a subject list");
    // The full wording is spelled out here, so changing the message constant fails this case even
    // though the loop above would still pass.
    EXPECT_EQ(*blocked->activeError(),
              "The Library's subjects could not be read, so they are not changed. The file is preserved; the "
              "recordings are not affected.");
}

TEST_F(LibraryEdits, TheSubjectsLoadAgainAfterARecoveryAction) {
    put(patientsFile(), "not a subject list");
    const auto blocked = launch();
    ASSERT_TRUE(blocked->patientsUnreadable());
    blocked->retryLoadingSavedData();
    EXPECT_TRUE(blocked->patientsUnreadable());  // still unreadable
    fs::remove(patientsFile());
    store::LibraryPatientStore(docs).save(
        {store::LibraryPatient{Uuid::random(), "Ada", Timestamp::fromUnixSeconds(1), {}, {}}});
    // The same model reads the repaired file without a relaunch, and the edit that was refused
    // before is accepted again.
    blocked->retryLoadingSavedData();
    EXPECT_FALSE(blocked->patientsUnreadable());
    ASSERT_EQ(blocked->patients().size(), 1u);
    EXPECT_TRUE(blocked->createPatient().has_value());
}

TEST_F(LibraryEdits, OpenedReviewedFilterAndPosition) {
    // The model was launched before this change, so the expected stamps show that the clock is
    // read at each edit and not once at launch.
    clockSeconds = kNow + 42;
    model->markRecordingOpened(stored[0]);
    EXPECT_EQ(current(0).lastOpenedAt, Timestamp::fromUnixSeconds(kNow + 42));
    EXPECT_TRUE(model->markRecordingReviewed(stored[1]));
    EXPECT_EQ(current(1).reviewedAt, Timestamp::fromUnixSeconds(kNow + 42));
    EXPECT_EQ(onDisk(), model->recordings());

    // Asking for the default filter on a recording without one succeeds but stores nothing: an
    // absent filter already means the defaults.
    EXPECT_TRUE(model->setViewerFilter(FilterSettings::defaults, stored[0].id));
    EXPECT_FALSE(current(0).viewerFilter);
    const FilterSettings opening = FilterSettings::opening(0.3);
    ASSERT_NE(opening, FilterSettings::defaults);
    ASSERT_TRUE(model->setViewerFilter(opening, stored[0].id));
    const auto written = fs::last_write_time(libraryFile());
    const std::string bytes = bytesOf(libraryFile());
    EXPECT_TRUE(model->setViewerFilter(opening, stored[0].id));  // the second time writes nothing
    EXPECT_EQ(bytesOf(libraryFile()), bytes);
    EXPECT_EQ(fs::last_write_time(libraryFile()), written);
    EXPECT_EQ(current(0).viewerFilter, opening);

    struct Case {
        double seconds;
        std::optional<double> stored;
    };
    Recording longer = current(2);
    // Gives the position a known upper bound for the cases below.
    longer.durationSeconds = 600;
    ASSERT_TRUE(model->updateRecording(longer));
    // Positions are held within 0 and the duration: 1e9 becomes 600 and -5 becomes 0. Not-a-number
    // becomes 0, while infinity is ignored and leaves the earlier value. The order matters, since
    // the last case expects the 12.25 stored by the one before it.
    for (const Case& c : {Case{1e9, 600.0}, Case{-5, 0.0}, Case{std::nan(""), 0.0}, Case{12.25, 12.25},
                          Case{INFINITY, 12.25}}) {
        model->setLastViewedSeconds(c.seconds, longer.id);
        EXPECT_EQ(current(2).lastViewedSeconds, c.stored) << c.seconds;
    }
    EXPECT_EQ(onDisk()[2].lastViewedSeconds, 12.25);
}

}  // namespace
}  // namespace nevo::app::testing
