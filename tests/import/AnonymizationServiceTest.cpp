/*
 * Runs the import service on real files in a temporary directory, with synthetic EDF and BDF
 * recordings as input. Most tests build a fresh Folders, write a recording into its picked folder
 * and stage it, then commit, roll back or recover the draft while looking at what is left on disk.
 * The service and the library share one Documents folder, so the staged copy, the stored copy, the
 * completion journal and the library document together show how far an import got. The order under
 * test is stage, commit, save the library, remove the journal. Failures are produced by replacing
 * single system calls, by cancelling from the progress callback, or by writing a journal by hand.
 */
#include "import/AnonymizationService.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <set>

#include "base/Files.h"
#include "base/Sha256.h"
#include "signal/EDFParser.h"
#include "store/IntegrityStorageError.h"
#include "store/VerifiedDocuments.h"
#include "support/EdfTestFile.h"
#include "support/FileFaults.h"

namespace nevo {
namespace {

namespace fs = std::filesystem;
using testing::EdfTestFile;
using testing::EdfTestSignal;

// Binary mode keeps each byte as stored, which the comparisons of offsets and sizes below depend
// on.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The iterator is built with an error code, so a folder that does not exist gives an empty set
// instead of an exception. An empty result therefore does not tell whether the folder is there.
std::set<std::string> names(const fs::path& folder) {
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) out.insert(e.path().filename().string());
    return out;
}

EdfTestSignal signal(const std::string& label, std::int64_t samples = 4) {
    EdfTestSignal c;
    c.label = label;
    c.samplesPerRecord = samples;
    // A repeatable ramp within -1000 to 999: sample 0 is -1000, sample 1 is -963, sample 54 is
    // 998, and sample 55 wraps to -965.
    c.digital = [](std::int64_t i) { return (i * 37) % 2000 - 1000; };
    return c;
}

// An EDF+C file with an identifying patient field, an identifying label, a channel of unusable
// calibration and an annotation signal.
EdfTestFile identifyingEdfPlus() {
    EdfTestFile f;
    f.patient = "John Smith 05.03.1980";
    f.recording = "Startdate 05-MAR-2020 Ward 3";
    f.startDate = "05.03.20";
    f.startTime = "12.34.56";
    f.reserved = "EDF+C";
    f.records = 5;
    // Equal digital limits leave no range to scale by, so this channel can be listed but should
    // not be selected.
    EdfTestSignal flat = signal("Flat");
    flat.digitalMin = 0;
    flat.digitalMax = 0;
    // The order matters to the staging test: indexes 0 and 1 are the selectable channels, 1
    // carries the label to be replaced, 2 is the flat one, and the annotation signal comes last so
    // that it shifts no index.
    f.channels = {signal("EEG Fp1"), signal("12/05/1980"), flat, testing::annotationSignal()};
    return f;
}

// One isolated set of folders for each scenario. The members are initialised in the order
// declared, and the later ones use root and documents, so reordering them would read paths not yet
// built. Root is also destroyed last, after the service and the library.
struct Folders {
    files::ScopedTempDirectory root{"anon-test"};
    fs::path documents = root.path() / "Documents";
    fs::path picked = root.path() / "picked";
    AnonymizationService service{documents};
    store::RecordingLibrary library{documents};
    // Creates the picked folder only. Documents is left absent, which lets a test check that a
    // refused file creates nothing there.
    Folders() { fs::create_directories(picked); }

    fs::path write(const EdfTestFile& f, const std::string& name) const {
        const fs::path path = picked / name;
        f.write(path);
        return path;
    }
    std::set<std::string> staging() const { return names(service.stagingFolder()); }
    std::set<std::string> stored() const { return names(documents / "Recordings"); }
    bool journal() const { return fs::exists(service.completionJournalURL()); }
    // What the application does with a named draft: commit, save the library, remove the journal.
    Recording save(const PendingRecordingDraft& draft, const std::string& name = "Night 1") const {
        Recording r = draft.recording;
        r.displayName = name;
        // The commit comes before the library is saved, so a journal is on disk during the time
        // when the copy is stored but its row is not.
        service.commitDraft(draft, r);
        // Saving takes the whole list, so the rows already there are loaded first and the new one
        // is appended; saving the new row alone would drop the others.
        std::vector<Recording> all = library.load();
        all.push_back(r);
        library.save(all);
        // Last, because a journal still present is what makes a later recovery finish the import.
        service.removeCompletionJournal();
        return r;
    }
};

// Each file has the same valid EDF content, so acceptance or refusal here depends on the name
// alone. The accepted names mix upper and lower case to show that the extension is compared
// without regard to case.
TEST(AnonymizationService, KindTestAcceptsRecordingExtensionsAndRefusesOthersBeforeAnyFile) {
    Folders f;
    EdfTestFile plain;
    plain.channels = {signal("Cz")};
    for (const char* name : {"recording.EDF", "x.bdf", "y.rec", "z.Rec-edf"}) {
        const auto draft = f.service.stageImport(f.write(plain, name));
        EXPECT_TRUE(fs::exists(draft.fileURL)) << name;
    }
    // Each staging gets its own id and so its own file; four accepted names leave four staged
    // copies.
    EXPECT_EQ(f.staging().size(), 4u);

    // A second set of folders is needed because the accepted files above already made Documents in
    // the first. The name "edf" is refused although it spells a known extension, since it has no
    // dot and hence no extension.
    Folders g;
    for (const char* name : {"z.csv", "noextension", "edf", "data.txt"}) {
        try {
            (void)g.service.stageImport(g.write(plain, name));
            ADD_FAILURE() << name << " was accepted";
        } catch (const ImportError& e) {
            EXPECT_EQ(e.code(), ImportError::Code::unsupportedFile) << name;
        }
    }
    EXPECT_FALSE(fs::exists(g.documents)) << "nothing is created for a refused file";
}

// Checks the draft from three sides: the recording prepared for the library, the raw bytes of the
// staged copy, and the header read back from that copy. They must agree, or the library would
// describe a different file from the one stored.
TEST(AnonymizationService, StageDeidentifiesACopyAndPreparesTheRecording) {
    Folders f;
    const fs::path picked = f.write(identifyingEdfPlus(), "Smith, John 1980.edf");
    // Read before staging, so that the later comparison would show a change made to the picked
    // file itself.
    const std::string original = readAll(picked);

    const PendingRecordingDraft draft = f.service.stageImport(picked);
    EXPECT_EQ(readAll(picked), original) << "the picked file is never modified";

    const Recording& r = draft.recording;
    const std::string id = draft.id.text();
    EXPECT_EQ(r.id, draft.id);
    EXPECT_EQ(draft.fileURL, f.documents / "ImportStaging" / (id + ".edf"));
    EXPECT_EQ(r.storageSchemaVersion, 2);
    EXPECT_EQ(r.displayName, "");
    EXPECT_EQ(r.anonymizedRecordingId, "QVR-" + id.substr(0, 8));
    EXPECT_EQ(r.sandboxRelativePath, "Recordings/" + id + ".edf");
    // Only a hash of the picked file's name is kept, as the name can identify the patient just as
    // the header can.
    EXPECT_EQ(r.originalFileNameHash, Sha256::hex("Smith, John 1980.edf"));
    EXPECT_EQ(r.format, RecordingFormat::edfPlus);
    EXPECT_EQ(r.durationSeconds, 5);
    // Four signals less the annotation signal give three channels. The flat one counts here but is
    // missing from the selection on the next line, which holds indexes 0 and 1 only.
    EXPECT_EQ(r.channelCount, 3);
    EXPECT_EQ(r.selectedChannelIndexes, (std::vector<std::int64_t>{0, 1}));
    ASSERT_TRUE(r.montagePreset);
    EXPECT_EQ(r.montagePreset->name, "Original");
    EXPECT_EQ(r.montagePreset->mode, MontageMode::original);
    EXPECT_EQ(r.montagePreset->selectedChannelIndexes, r.selectedChannelIndexes);
    EXPECT_FALSE(r.montagePreset->referenceChannelIndex);
    EXPECT_EQ(r.montagePreset->createdAt, r.importedAt);
    EXPECT_FALSE(r.recordedSegments);
    EXPECT_FALSE(r.skippedRecordCount);
    EXPECT_FALSE(r.lastOpenedAt);
    EXPECT_EQ(r.anonymizationStatus, AnonymizationStatus::anonymized);
    EXPECT_FALSE(r.exactStartDateRetained);
    EXPECT_TRUE(r.relativeStartTimeOnly);
    EXPECT_EQ(r.annotationCount, static_cast<std::int64_t>(r.annotations.size()));

    // The copy: the anonymous fields written, every other byte as in the picked file.
    const std::string copy = readAll(draft.fileURL);
    ASSERT_EQ(copy.size(), original.size());
    // The first 8 bytes hold the version. The next 176 are patient (80), recording (80), start
    // date (8) and start time (8), with no separators, so "01.01.85" runs straight into
    // "00.00.00".
    EXPECT_EQ(copy.substr(8, 176), testing::edfField("X X X X", 80) +
                                       testing::edfField("Startdate X X X X", 80) + "01.01.8500.00.00");
    // The main header takes 256 bytes and each signal another 256. With four signals the samples
    // start at 256 * 5 = 1280, and from there on the copy must equal the picked file.
    const std::size_t dataStart = 256 * 5;
    EXPECT_EQ(copy.substr(dataStart), original.substr(dataStart));
    EXPECT_EQ(draft.header.patientIdentification, "X X X X");
    EXPECT_EQ(draft.header.recordingIdentification, "Startdate X X X X");
    EXPECT_EQ(draft.header.startDate, "01.01.85");
    EXPECT_EQ(draft.header.startTime, "00.00.00");

    // The stored channel list is the copy's: the identifying label is not kept anywhere.
    const EDFHeader back = EDFParser::parseHeader(draft.fileURL);
    // Has to be an assertion that stops the test, since the loop below indexes both lists by the
    // same i.
    ASSERT_EQ(r.channels.size(), back.channels.size());
    for (std::size_t i = 0; i < back.channels.size(); ++i) {
        EXPECT_EQ(r.channels[i].label, back.channels[i].label) << i;
        EXPECT_EQ(draft.header.channels[i].label, back.channels[i].label) << i;
    }
    // The label that looked like a date is replaced by the channel's position counted from one, so
    // index 1 becomes "Channel 2".
    EXPECT_EQ(r.channels[1].label, "Channel 2");
    // Searches the whole copy, header and samples alike, so the old text may not survive at some
    // other offset either.
    EXPECT_EQ(copy.find("12/05/1980"), std::string::npos);
    EXPECT_EQ(copy.find("Smith"), std::string::npos);
}

// The stored name ends in .edf for BDF input too, so the extension cannot tell the two apart; the
// format field of the recording does.
TEST(AnonymizationService, BdfIsStoredUnderEdfNameWithItsFormat) {
    struct Case {
        bool plus;
        RecordingFormat format;
    };
    for (const Case c : {Case{false, RecordingFormat::bdf}, Case{true, RecordingFormat::bdfPlus}}) {
        Folders f;
        EdfTestFile b;
        b.bdf = true;
        EdfTestSignal fz = signal("Fz");
        // The limits of a signed 24-bit sample, the width BDF uses: -2^23 to 2^23 - 1.
        fz.digitalMin = -8388608;
        fz.digitalMax = 8388607;
        b.channels = {fz};
        if (c.plus) {
            b.reserved = "BDF+C";
            b.channels.push_back(testing::annotationSignal(30, true));
        }
        const fs::path picked = f.write(b, "night.bdf");
        const auto draft = f.service.stageImport(picked);
        EXPECT_EQ(draft.recording.format, c.format);
        EXPECT_EQ(draft.fileURL.extension(), ".edf");
        const Recording saved = f.save(draft);
        EXPECT_EQ(f.stored(), std::set<std::string>{draft.id.text() + ".edf"});
        // The returned path is a resolved one, so the expected path is resolved as well; otherwise
        // a temporary directory reached through a link would make equal files compare as
        // different.
        EXPECT_EQ(recordingFileURL(f.documents, saved),
                  fs::weakly_canonical(f.service.storedCopyURL(draft.id)));
        // Skips only the 256 bytes of the main header, where the identifying fields are. The
        // signal headers and samples must come through unchanged, as these labels need no
        // replacing.
        EXPECT_EQ(readAll(f.service.storedCopyURL(draft.id)).substr(256), readAll(picked).substr(256));
    }
}

TEST(AnonymizationService, CopyProgressCoversItsRangeAndEndsOnTheLastByte) {
    Folders f;
    EdfTestFile big;
    big.channels = {signal("Cz", 65536)};  // 128 KiB a record
    // Twenty records of 128 KiB make 2.5 MiB of samples, with 512 bytes of header in front.
    big.records = 20;
    const fs::path picked = f.write(big, "big.edf");
    const auto total = static_cast<std::int64_t>(fs::file_size(picked));

    std::vector<ImportProgress> reports;
    (void)f.service.stageImport(picked, [&](const ImportProgress& p) { reports.push_back(p); });
    using P = ImportProgress::Phase;
    // The smallest complete run has six reports: validating, the start of the copy, at least one
    // report with bytes copied, and the three closing phases. It also keeps the indexes used below
    // in range.
    ASSERT_GE(reports.size(), 6u);
    EXPECT_EQ(reports.front(), (ImportProgress{P::validatingHeader, 0.0, 0, 0}));
    EXPECT_EQ(reports[1], (ImportProgress{P::copying, 0.1, 0, total}));
    std::vector<ImportProgress> copying;
    // Drops the opening copy report, which has zero bytes and sits exactly at 0.1, so the strict
    // comparison with 0.1 below holds for the rest.
    for (const auto& p : reports)
        if (p.phase == P::copying && p.copiedBytes > 0) copying.push_back(p);
    ASSERT_FALSE(copying.empty());
    EXPECT_EQ(copying.back().copiedBytes, total);
    // The copy fills the range from 0.1 to 0.8, and its last report has to reach the end of it
    // with the full byte count.
    EXPECT_DOUBLE_EQ(*copying.back().fraction, 0.8);
    for (std::size_t i = 0; i < copying.size(); ++i) {
        EXPECT_EQ(copying[i].totalBytes, total);
        EXPECT_GT(*copying[i].fraction, 0.1);
        EXPECT_LE(*copying[i].fraction, 0.8);
        if (i > 0) {
            // Strictly greater: a report that repeats the previous byte count would fail.
            EXPECT_GT(copying[i].copiedBytes, copying[i - 1].copiedBytes);
        }
    }
    // The closing phases are addressed from the end, because the number of copy reports before
    // them depends on the chunk size.
    const std::size_t n = reports.size();
    EXPECT_EQ(reports[n - 3], (ImportProgress{P::anonymising, 0.85, 0, 0}));
    EXPECT_EQ(reports[n - 2], (ImportProgress{P::readingAnnotations, 0.9, 0, 0}));
    EXPECT_EQ(reports[n - 1], (ImportProgress{P::ready, 1.0, 0, 0}));
}

TEST(AnonymizationService, CancellingOrFailingWhileStagingLeavesNoStagedFileNorJournal) {
    EdfTestFile big;
    big.channels = {signal("Cz", 65536)};
    big.records = 40;  // 5 MiB: several chunks
    using P = ImportProgress::Phase;
    struct Case {
        const char* name;
        P phase;
        // The least copied byte count at which to cancel. The value 1 skips the opening copy
        // report and stops once data has been written; the other two phases report zero bytes, so
        // they need 0 to match at all.
        std::int64_t afterBytes;
    };
    for (const Case c :
         {Case{"during the copy", P::copying, 1}, Case{"before de-identifying", P::anonymising, 0},
          Case{"while reading annotations", P::readingAnnotations, 0}}) {
        Folders f;
        f.service.copyChunkDelay = 0.001;
        const fs::path picked = f.write(big, "big.edf");
        const std::string before = readAll(picked);
        CancellationSource source;
        EXPECT_THROW((void)f.service.stageImport(
                         picked,
                         [&](const ImportProgress& p) {
                             // Cancelling from inside the callback ties the moment to a phase and
                             // not to a timer, so each case stops at the same point on every run.
                             if (p.phase == c.phase && p.copiedBytes >= c.afterBytes) source.cancel();
                         },
                         source.token()),
                     CancelledError)
            << c.name;
        // Cancellation has to clean up after itself: neither a partial nor a complete copy may
        // stay behind, whichever phase it came in.
        EXPECT_TRUE(f.staging().empty()) << c.name;
        EXPECT_FALSE(f.journal()) << c.name;
        EXPECT_EQ(readAll(picked), before) << c.name;
    }

    // A failed flush of the copy, a failed write, a header the reader refuses.
    Folders f;
    const fs::path picked = f.write(big, "big.edf");
    {
        // Declared before the injected calls, so it outlives them. The enclosing block ends the
        // fault before the next scenario begins.
        testing::SyncProbe probe;
        probe.failFiles = true;
        const files::testing::ScopedSystemCalls injected(probe.calls());
        EXPECT_THROW((void)f.service.stageImport(picked), files::FileError);
    }
    EXPECT_TRUE(f.staging().empty());
    {
        // Replaces the write call alone and imitates a full disk: it returns -1 with errno set, as
        // the system call would.
        const files::testing::ScopedSystemCalls injected(
            {.write = [](int, const void*, std::size_t, std::int64_t) {
                errno = ENOSPC;
                return -1L;
            }});
        EXPECT_THROW((void)f.service.stageImport(picked), files::FileError);
    }
    EXPECT_TRUE(f.staging().empty());
    EdfTestFile broken = big;
    // The signal count is text in the header, and "x" is not a number, so the header cannot be
    // read.
    broken.texts.numberOfSignals = "x";
    EXPECT_THROW((void)f.service.stageImport(f.write(broken, "broken.edf")), ImportError);
    EXPECT_TRUE(f.staging().empty());
}

// Follows one draft through commit, both kinds of roll back and discard. The steps build on each
// other: each one starts from the files the step before left behind.
TEST(AnonymizationService, CommitSaveAndRollBack) {
    Folders f;
    EdfTestFile plain;
    plain.channels = {signal("Cz")};
    const auto draft = f.service.stageImport(f.write(plain, "a.edf"));

    // Commit: the journal first, then the copy in Recordings/. Only the draft's own recording.
    Recording named = draft.recording;
    named.displayName = "Night";
    // Differs from the valid recording only in its id, so the id alone must cause the refusal. No
    // journal may exist afterwards, which shows that the check comes before anything is written.
    Recording stranger = named;
    stranger.id = Uuid::random();
    EXPECT_THROW(f.service.commitDraft(draft, stranger), std::invalid_argument);
    EXPECT_FALSE(f.journal());
    f.service.commitDraft(draft, named);
    EXPECT_TRUE(f.journal());
    EXPECT_TRUE(f.staging().empty());
    EXPECT_EQ(f.stored(), std::set<std::string>{draft.id.text() + ".edf"});
    const auto journal = store::decodeDocument<AnonymizationService::CompletionJournal>(
        readAll(f.service.completionJournalURL()));
    EXPECT_EQ(journal.schemaVersion, 1);
    // The journal holds the bare file name, not a path; recovery refuses names that contain
    // folders.
    EXPECT_EQ(journal.stagingPath, draft.id.text() + ".edf");
    EXPECT_EQ(journal.recording, named);
    // Pins the document to its three fields, so an extra one cannot slip into the stored format
    // unnoticed.
    EXPECT_EQ(json::parse(readAll(f.service.completionJournalURL())).size(), 3u);

    // A failed library save rolls back: the copy returns to staging, the journal goes.
    f.service.rollBackCommit(draft);
    EXPECT_FALSE(f.journal());
    EXPECT_TRUE(f.stored().empty());
    // The copy returns under its old name, so the same draft can be committed again, as happens
    // next.
    EXPECT_EQ(f.staging(), std::set<std::string>{draft.id.text() + ".edf"});

    // The library-aware roll back keeps a copy whose row did reach the library.
    f.service.commitDraft(draft, named);
    // Puts the row in the library before rolling back, as when a save succeeded but was taken for
    // a failure.
    f.library.save({named});
    // False means the copy stayed in Recordings because the library refers to it; the journal is
    // removed all the same. Moving the copy back here would leave a row without its file.
    EXPECT_FALSE(f.service.rollBackCommit(draft, f.library));
    EXPECT_FALSE(f.journal());
    EXPECT_EQ(f.stored(), std::set<std::string>{draft.id.text() + ".edf"});
    // With the row gone but the copy still stored, the same roll back now returns true and takes
    // the copy out of Recordings.
    f.library.save({});
    f.service.commitDraft(draft, named);  // already in place: nothing moves
    EXPECT_TRUE(f.service.rollBackCommit(draft, f.library));
    EXPECT_TRUE(f.stored().empty());

    // Giving the draft up removes its staged copy; a second discard has nothing to do.
    f.service.discardStagedCopy(draft);
    EXPECT_TRUE(f.staging().empty());
    EXPECT_NO_THROW(f.service.discardStagedCopy(draft));
}

// Recreates the two points where a commit can stop with its journal on disk, then runs the
// recovery done at launch. Both must end with one stored copy, one row and no journal.
TEST(AnonymizationService, LaunchFinishesAnInterruptedCommitOnce) {
    EdfTestFile plain;
    plain.channels = {signal("Cz")};

    // Journal written, the move refused (a crash before it).
    {
        Folders f;
        const auto draft = f.service.stageImport(f.write(plain, "a.edf"));
        {
            // Fails only a rename whose source is the staged copy. The journal is still written,
            // which gives the state of a crash between the two steps.
            const files::testing::ScopedSystemCalls injected(
                {.rename = [&](const fs::path& from, const fs::path&) {
                    return from == draft.fileURL ? EIO : 0;
                }});
            EXPECT_THROW(f.service.commitDraft(draft, draft.recording), files::FileError);
        }
        ASSERT_TRUE(f.journal());
        ASSERT_EQ(f.staging().size(), 1u);
        // Has to run after the block above has ended the injected fault, since it performs the
        // very move that was refused.
        f.service.recoverInterruptedImport(f.library);
        EXPECT_FALSE(f.journal());
        EXPECT_TRUE(f.staging().empty());
        EXPECT_EQ(f.stored(), std::set<std::string>{draft.id.text() + ".edf"});
        EXPECT_EQ(f.library.load(), std::vector<Recording>{draft.recording});
        // The second run finds no journal, so it must leave the single row as it is.
        f.service.recoverInterruptedImport(f.library);
        EXPECT_EQ(f.library.load().size(), 1u);
    }
    // Library saved, the journal not yet removed: nothing is added twice.
    {
        Folders f;
        const auto draft = f.service.stageImport(f.write(plain, "a.edf"));
        f.service.commitDraft(draft, draft.recording);
        // Saves the library without removing the journal, the last gap in the sequence. Recovery
        // must recognise the row already present and only remove the journal.
        f.library.save({draft.recording});
        f.service.recoverInterruptedImport(f.library);
        EXPECT_FALSE(f.journal());
        EXPECT_EQ(f.library.load(), std::vector<Recording>{draft.recording});
    }
}

TEST(AnonymizationService, LaunchKeepsAJournalItCannotFinish) {
    EdfTestFile plain;
    plain.channels = {signal("Cz")};
    // Expects recovery to fail with the given detail text and to leave the journal in place. The
    // name tells the cases apart in a failure message.
    const auto expectUnavailable = [](const Folders& f, const std::string& sentence,
                                      const std::string& name) {
        try {
            f.service.recoverInterruptedImport(f.library);
            ADD_FAILURE() << name << ": recovery passed";
        } catch (const store::IntegrityStorageError& e) {
            EXPECT_EQ(e.code(), store::IntegrityStorageError::Code::unavailable) << name;
            EXPECT_EQ(e.detail(), sentence) << name;
        }
        EXPECT_TRUE(f.journal()) << name;
    };
    const std::string noStaged = "interrupted import has no recoverable staged file";

    // A newer journal: kept, and the sweep does not run.
    {
        Folders f;
        const auto draft = f.service.stageImport(f.write(plain, "a.edf"));
        fs::create_directories(f.documents);
        // Has none of the other fields of version 1, so the version must be judged before the rest
        // is decoded; otherwise a decoding error would hide the message about the schema.
        writeText(f.service.completionJournalURL(), R"({"schemaVersion": 2, "somethingElse": []})");
        expectUnavailable(f, "unsupported import recovery journal schema; preserved for a compatible app",
                          "schema 2");
        // The staged copy must survive, because the journal that cannot be read may be the one
        // that refers to it.
        EXPECT_EQ(f.staging().size(), 1u);
    }
    // The staged copy is gone.
    {
        Folders f;
        const auto draft = f.service.stageImport(f.write(plain, "a.edf"));
        {
            const files::testing::ScopedSystemCalls injected(
                {.rename = [&](const fs::path& from, const fs::path&) {
                    return from == draft.fileURL ? EIO : 0;
                }});
            EXPECT_THROW(f.service.commitDraft(draft, draft.recording), files::FileError);
        }
        // Now the journal names a file that is in neither the staging folder nor Recordings.
        fs::remove(draft.fileURL);
        expectUnavailable(f, noStaged, "no staged copy");
        EXPECT_TRUE(f.library.load().empty());
        // Nothing is left to finish: concluding keeps the journal as evidence and ends it, the
        // library as it is.
        const std::optional<fs::path> evidence = f.service.concludeInterruptedImport(f.library);
        ASSERT_TRUE(evidence);
        EXPECT_EQ(evidence->parent_path(), f.documents / "Recovery");
        // A search that may match only at position 0 is a test for a prefix; what follows the
        // prefix is left open.
        EXPECT_EQ(evidence->filename().string().rfind("import-completion.json.file-missing.", 0), 0u);
        EXPECT_EQ(
            store::decodeDocument<AnonymizationService::CompletionJournal>(readAll(*evidence)).recording,
            draft.recording);
        EXPECT_FALSE(f.journal());
        // The library document must not be created, not even as an empty list.
        EXPECT_FALSE(fs::exists(f.library.fileURL()));
        EXPECT_EQ(f.service.concludeInterruptedImport(f.library), std::nullopt);  // no journal: nothing
    }
    // A journal naming another import's staged copy: that copy is not this recording's file. It
    // stays where it is, and concluding leaves it there too.
    {
        Folders f;
        const auto draft = f.service.stageImport(f.write(plain, "a.edf"));
        const auto otherDraft = f.service.stageImport(f.write(plain, "b.edf"));
        fs::create_directories(f.documents);
        // Pairs the first draft's recording with the second draft's file name. Both are valid
        // taken alone, so only comparing the name with the recording's id reveals the mismatch.
        AnonymizationService::CompletionJournal journal{1, draft.recording,
                                                        otherDraft.fileURL.filename().string()};
        fs::remove(draft.fileURL);
        writeText(f.service.completionJournalURL(), store::encodeDocument(journal));
        expectUnavailable(f, noStaged, "another import's copy");
        EXPECT_EQ(f.staging(), std::set<std::string>{otherDraft.id.text() + ".edf"});
        EXPECT_TRUE(f.stored().empty());
        EXPECT_TRUE(f.service.concludeInterruptedImport(f.library));
        EXPECT_EQ(f.staging(), std::set<std::string>{otherDraft.id.text() + ".edf"});
        EXPECT_TRUE(f.stored().empty());
        EXPECT_FALSE(fs::exists(f.library.fileURL()));
    }
    // Journal texts that would reach outside the staging folder or name another file: refused
    // before anything is read, moved or deleted.
    const std::string other = Uuid::random().text();
    struct Bad {
        std::string stagingPath;
        std::string sandboxRelativePath;  // empty: the id's own
    };
    // Besides paths with folders, the list has near misses: the extension in capitals, no
    // extension, an empty name, and a name that is no id. The last two entries have a well-formed
    // staging name but a stored path that is not the one of the recording's id.
    for (const Bad& bad :
         {Bad{"../x.edf", ""}, Bad{"a/" + other + ".edf", ""}, Bad{"../" + other + ".edf", ""},
          Bad{"/tmp/" + other + ".edf", ""}, Bad{other + ".EDF", ""}, Bad{other, ""}, Bad{"", ""},
          Bad{"x.edf", ""}, Bad{other + ".edf", "../../outside.edf"},
          Bad{other + ".edf", "Recordings/" + other + ".edf"}}) {
        Folders f;
        const auto draft = f.service.stageImport(f.write(plain, "a.edf"));
        const fs::path outside = f.root.path() / "x.edf";
        writeText(outside, "not ours");
        AnonymizationService::CompletionJournal journal{1, draft.recording, bad.stagingPath};
        // Left alone when empty, so the recording keeps its own correct path and the staging name
        // is the only thing wrong.
        if (!bad.sandboxRelativePath.empty()) journal.recording.sandboxRelativePath = bad.sandboxRelativePath;
        writeText(f.service.completionJournalURL(), store::encodeDocument(journal));
        const std::string name = bad.stagingPath + " / " + bad.sandboxRelativePath;
        expectUnavailable(f, noStaged, name);
        EXPECT_EQ(readAll(outside), "not ours") << name;
        // The genuine draft staged at the start must still be there, so a refused journal does not
        // lead to the sweep either.
        EXPECT_EQ(f.staging(), std::set<std::string>{draft.id.text() + ".edf"}) << name;
        EXPECT_TRUE(f.stored().empty()) << name;
        EXPECT_FALSE(fs::exists(f.library.fileURL())) << name;
    }
    // An unreadable journal (not JSON, or a number no double holds): its decoding error, the
    // journal kept.
    for (const char* text : {"{not json", R"({"schemaVersion": 1e999})"}) {
        Folders f;
        fs::create_directories(f.documents);
        writeText(f.service.completionJournalURL(), text);
        try {
            f.service.recoverInterruptedImport(f.library);
            ADD_FAILURE() << text;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), "The given data was not valid JSON.") << text;
        }
        EXPECT_TRUE(f.journal());
    }
}

// Nine entries go in and seven must remain: only the regular files named by an id plus ".edf" are
// removed, with the id in either case.
TEST(AnonymizationService, SweepRemovesOnlyStagedCopiesThatAreRegularFiles) {
    Folders f;
    const fs::path staging = f.service.stagingFolder();
    fs::create_directories(staging);
    const std::string a = Uuid::random().text(), b = Uuid::random().text(), c = Uuid::random().text();
    std::string lower = Uuid::random().text();
    // The cast to unsigned char is required, since tolower is undefined for negative values other
    // than EOF.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const fs::path outside = f.root.path() / "target.edf";
    writeText(outside, "keep me");
    for (const std::string& name :
         std::vector<std::string>{a + ".edf", lower + ".edf", b + ".EDF", b + ".bdf", "notes.edf",
                                  a + ".edf.part", "." + a + ".edf"})
        writeText(staging / name, "x");
    // The link and the directory below have names the sweep would accept, so only their file type
    // protects them. Neither the link nor its target may be removed.
    fs::create_symlink(outside, staging / (c + ".edf"));
    fs::create_directory(staging / (b + ".edf"));

    f.service.recoverInterruptedImport(f.library);
    EXPECT_EQ(f.staging(), (std::set<std::string>{b + ".EDF", b + ".bdf", "notes.edf", a + ".edf.part",
                                                  "." + a + ".edf", c + ".edf", b + ".edf"}));
    EXPECT_EQ(readAll(outside), "keep me");
    EXPECT_FALSE(fs::exists(f.library.fileURL())) << "no journal: the library is not written";

    // A staging folder that is a link is not entered.
    Folders g;
    fs::create_directories(g.documents);
    const fs::path elsewhere = g.root.path() / "elsewhere";
    fs::create_directories(elsewhere);
    // This name would be swept from a real staging folder, so its survival shows that the link was
    // not followed.
    writeText(elsewhere / (a + ".edf"), "x");
    fs::create_directory_symlink(elsewhere, g.service.stagingFolder());
    g.service.recoverInterruptedImport(g.library);
    EXPECT_TRUE(fs::exists(elsewhere / (a + ".edf")));
}

TEST(AnonymizationService, RecordingFileURLStaysInsideDocuments) {
    Folders f;
    fs::create_directories(f.documents / "Recordings");
    Recording r;
    r.sandboxRelativePath = "Recordings/A.edf";
    // The expected path starts from the resolved Documents folder, because the result is resolved
    // too.
    EXPECT_EQ(recordingFileURL(f.documents, r), fs::weakly_canonical(f.documents) / "Recordings" / "A.edf");
    // Covers climbing out directly, an absolute path (which would replace the base when joined),
    // climbing out by way of Recordings, and an empty path. The doubled slash would still land
    // inside Documents, yet it is refused as well.
    for (const char* bad : {"../A.edf", "/etc/passwd", "Recordings/../../A.edf", "", "Recordings//A.edf"}) {
        r.sandboxRelativePath = bad;
        EXPECT_THROW((void)recordingFileURL(f.documents, r), files::FileError) << bad;
    }
}

}  // namespace
}  // namespace nevo
