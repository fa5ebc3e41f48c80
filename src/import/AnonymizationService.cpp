/*
 * Imports a picked recording in steps that can be resumed after a crash. stageImport copies the
 * file into the staging folder, de-identifies the copy and builds a draft from what the copy then
 * holds. commitDraft writes a journal with the whole recording before it moves the copy to its
 * stored place, so finishJournal can complete both the move and the library row from that journal.
 * Undoing a commit runs the other way: the copy goes back to staging, then the journal is removed.
 * recoverInterruptedImport finishes the journal before it sweeps the staging folder, because the
 * sweep would delete a copy the journal still needs.
 */
#include "import/AnonymizationService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

#include "base/Files.h"
#include "base/Sha256.h"
#include "base/Timestamp.h"
#include "base/json/JsonFields.h"
#include "export/EDFDeidentifier.h"
#include "signal/EDFParser.h"
#include "store/IntegrityStorageError.h"
#include "store/VerifiedDocuments.h"

namespace nevo {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCopyChunkBytes = 1'048'576;
constexpr auto kProgressInterval = std::chrono::milliseconds(100);
constexpr std::int64_t kJournalSchemaVersion = 1;
constexpr std::string_view kJournalFileName = "import-completion.json";
constexpr std::string_view kStagingFolderName = "ImportStaging";
constexpr std::string_view kRecordingsFolderName = "Recordings";
constexpr std::string_view kCopyExtension = ".edf";
constexpr std::size_t kUuidTextLength = 36;

constexpr const char* kCouldNotWrite = "The file could not be written.";
constexpr const char* kCouldNotRead = "The file could not be read.";
constexpr const char* kCouldNotOpen = "The file could not be opened.";
constexpr const char* kNewerJournal =
    "unsupported import recovery journal schema; preserved for a compatible app";
constexpr const char* kNoStagedFile = "interrupted import has no recoverable staged file";

// toJson and fromJson share this one table, so the names written and the names read cannot drift
// apart.
constexpr auto kJournalFields =
    json::fields(json::required("recording", &AnonymizationService::CompletionJournal::recording),
                 json::required("schemaVersion", &AnonymizationService::CompletionJournal::schemaVersion),
                 json::required("stagingPath", &AnonymizationService::CompletionJournal::stagingPath));

// "<UUID>.edf": a UUID in text form (any letter case) and the copy extension, nothing else.
bool isStagedCopyName(std::string_view name) {
    // The length test comes first because substr throws when it starts past the end; after it the
    // name is known to have 36 + 4 = 40 characters.
    if (name.size() != kUuidTextLength + kCopyExtension.size()) return false;
    if (name.substr(kUuidTextLength) != kCopyExtension) return false;
    return Uuid::parse(name.substr(0, kUuidTextLength)).has_value();
}

std::string copyName(const Uuid& id) {
    return id.text() + std::string(kCopyExtension);
}

// The kind test on the extension: "edf", "bdf" or "rec" anywhere in it, in any letter case.
bool hasRecordingExtension(const fs::path& picked) {
    // The search is for a part of the extension, so ".EDF" and ".edf+" both pass. A file called
    // just "edf" has no extension and is refused.
    std::string ext = picked.extension().string();
    if (ext.empty()) return false;
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext.find("edf") != std::string::npos || ext.find("bdf") != std::string::npos ||
           ext.find("rec") != std::string::npos;
}

enum class Entry { nothing, regularFile, other };

// What is at the path, without following a symbolic link there.
Entry entryAt(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode) ? Entry::regularFile : Entry::other;
    // ENOTDIR means that a parent in the path is not a folder, so nothing can be there. Other
    // errors throw, because answering "nothing" would let a caller treat an unreadable place as
    // free.
    if (errno == ENOENT || errno == ENOTDIR) return Entry::nothing;
    throw files::FileError(kCouldNotRead, errno);
}

// Moves `from` to `to` unless something is already at `to` (then both stay: returns false), and
// flushes both folders so the move outlives a crash.
bool moveUnlessTaken(const fs::path& from, const fs::path& to) {
    // The rename itself reports a taken place. A separate test beforehand would leave a gap in
    // which another file could appear.
    if (files::systemRename(from, to, /*noReplace=*/true) != 0) {
        if (errno == EEXIST) return false;
        throw files::FileError(kCouldNotWrite, errno);
    }
    // The destination is flushed first, so the new entry is forced to disk before the removal of
    // the old one. A move within one folder needs a single flush.
    files::syncFolder(to.parent_path());
    if (from.parent_path() != to.parent_path()) files::syncFolder(from.parent_path());
    return true;
}

// Removes a file (nothing to do when none is there) and flushes its folder.
void removeFileDurably(const fs::path& path) {
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) return;
        throw files::FileError(kCouldNotWrite, errno);
    }
    files::syncFolder(path.parent_path());
}

// The leaving-scope clean-up of a staged copy: closes its descriptor and removes the file unless
// the import kept it. Errors are not reported: the sweep at the next launch removes what is left.
struct StagedCopyGuard {
    fs::path path;
    int fd = -1;
    // Stays false until stageImport has its recording ready, so an exception or a cancellation
    // after the copy was created deletes the copy.
    bool kept = false;

    explicit StagedCopyGuard(fs::path staged) : path(std::move(staged)) {}
    // A copied guard would close the same descriptor twice and remove the file while the other
    // still uses it.
    StagedCopyGuard(const StagedCopyGuard&) = delete;
    StagedCopyGuard& operator=(const StagedCopyGuard&) = delete;
    ~StagedCopyGuard() {
        if (fd >= 0) ::close(fd);
        if (!kept) ::unlink(path.c_str());
    }
    // Closes the descriptor; a close error of a written file is a write error.
    void close() {
        // The field is cleared before the close, so the destructor does not close the number again
        // even when this close fails; by then it could belong to another open file.
        const int open = std::exchange(fd, -1);
        if (open >= 0 && ::close(open) != 0) throw files::FileError(kCouldNotWrite, errno);
    }
};

// A write may take fewer bytes than asked. If 1,000,000 of 1,048,576 are taken, the next round
// writes the remaining 48,576 from where the last one stopped. An interrupted call is repeated
// with the same range.
void writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const long n = files::systemWrite(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw files::FileError(kCouldNotWrite, errno);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// With segments the duration is the end of the last one, so gaps count: a last segment starting at
// 50 s and lasting 10 s gives 60 s, however little was recorded before it. This relies on the list
// being in time order. Without segments, 300 records of 1 s give 300 s. A record count below one
// gives 0.
double recordingDuration(const EDFHeader& header) {
    if (header.numberOfDataRecords < 1) return 0;
    if (header.discontinuousSegments && !header.discontinuousSegments->empty()) {
        const RecordedSegment& last = header.discontinuousSegments->back();
        return last.startSeconds + last.durationSeconds;
    }
    return static_cast<double>(header.numberOfDataRecords) * header.durationOfDataRecord;
}

// Decides only what is selected at first; a channel refused here still stays in the recording's
// channel list. A missing trigger flag counts as "not a trigger channel".
bool isDisplayable(const EDFChannel& channel) {
    return !channel.isAnnotationChannel && channel.hasValidCalibration() &&
           !channel.isTriggerStatusChannel.value_or(false);
}

// Three bytes per sample select the BDF formats, and every other size falls to EDF. Timekeeping
// then chooses the plus variant, so 3 bytes without it give plain bdf.
RecordingFormat formatOf(const EDFHeader& header) {
    const bool bdf = header.bytesPerSample == 3;
    if (header.hasPlusTimekeeping()) return bdf ? RecordingFormat::bdfPlus : RecordingFormat::edfPlus;
    return bdf ? RecordingFormat::bdf : RecordingFormat::edf;
}

// Builds the library row from the header and annotations passed in. The picked path contributes
// only a hash of its file name, so the name itself does not enter the row.
Recording preparedRecording(const Uuid& id, const fs::path& picked, const EDFHeader& header,
                            std::vector<EDFAnnotation> annotations) {
    const Timestamp now = Timestamp::now();
    Recording r;
    r.id = id;
    r.storageSchemaVersion = 2;
    // The first eight characters of the UUID text are the group before its first hyphen.
    r.anonymizedRecordingId = "QVR-" + id.text().substr(0, 8);
    r.sandboxRelativePath = std::string(kRecordingsFolderName) + "/" + copyName(id);
    r.originalFileNameHash = Sha256::hex(picked.filename().string());
    r.format = formatOf(header);
    r.durationSeconds = recordingDuration(header);
    // Only annotation channels are left out, so this can exceed the number of selected channels.
    // With 21 channels, of which one holds annotations and one triggers, the count is 20 and at
    // most 19 are selected.
    r.channelCount =
        static_cast<std::int64_t>(std::count_if(header.channels.begin(), header.channels.end(),
                                                [](const EDFChannel& c) { return !c.isAnnotationChannel; }));
    // Must be taken before the list is moved into the row further down.
    r.annotationCount = static_cast<std::int64_t>(annotations.size());
    r.importedAt = now;
    r.anonymizationStatus = AnonymizationStatus::anonymized;
    r.exactStartDateRetained = false;
    r.relativeStartTimeOnly = true;
    r.channels = header.channels;
    for (const EDFChannel& c : header.channels)
        if (isDisplayable(c)) r.selectedChannelIndexes.push_back(c.index);
    MontagePreset montage;
    montage.id = Uuid::random();
    montage.name = "Original";
    montage.mode = MontageMode::original;
    montage.selectedChannelIndexes = r.selectedChannelIndexes;
    montage.createdAt = now;
    montage.updatedAt = now;
    r.montagePreset = std::move(montage);
    r.annotations = std::move(annotations);
    r.recordedSegments = header.discontinuousSegments;
    if (header.skippedRecords)
        r.skippedRecordCount = static_cast<std::int64_t>(header.skippedRecords->size());
    return r;
}

}  // namespace

void toJson(json::Json& out, const AnonymizationService::CompletionJournal& value) {
    out = json::writeFields(value, kJournalFields);
}

void fromJson(const json::Json& in, AnonymizationService::CompletionJournal& value) {
    json::readFields(in, value, kJournalFields);
}

fs::path recordingFileURL(const fs::path& documents, const Recording& recording) {
    if (auto file = recording.fileURL(documents)) return *file;
    throw files::FileError(kCouldNotOpen);
}

fs::path AnonymizationService::stagingFolder() const {
    return directory / std::string(kStagingFolderName);
}

// The name comes from the id alone and is the same as in the staging folder, so a commit changes
// only the folder.
fs::path AnonymizationService::storedCopyURL(const Uuid& id) const {
    return directory / std::string(kRecordingsFolderName) / copyName(id);
}

fs::path AnonymizationService::completionJournalURL() const {
    return directory / std::string(kJournalFileName);
}

PendingRecordingDraft AnonymizationService::stageImport(const fs::path& picked,
                                                        const ProgressCallback& progress,
                                                        const CancellationToken& cancel) const {
    const auto report = [&](ImportProgress::Phase phase, std::optional<double> fraction,
                            std::int64_t copied = 0, std::int64_t total = 0) {
        if (progress) progress(ImportProgress{phase, fraction, copied, total});
    };

    if (!hasRecordingExtension(picked)) throw ImportError(ImportError::Code::unsupportedFile);
    cancel.throwIfCancelled();
    report(ImportProgress::Phase::validatingHeader, 0.0);
    // Parsed before anything is created, so a file whose header is refused leaves no staged copy.
    // The result is also what the de-identifier is given later.
    const EDFHeader parsed = EDFParser::parseHeader(picked, cancel);

    const Uuid id = Uuid::random();
    files::createFolderDurably(stagingFolder());
    StagedCopyGuard staged{stagingFolder() / copyName(id)};
    // O_EXCL makes the open fail if the name is already taken, even by a symbolic link. Mode 0600
    // limits the copy to its owner, which matters while it still holds the identifying fields of
    // the original.
    staged.fd = ::open(staged.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (staged.fd < 0) {
        staged.kept = true;  // not ours: nothing was created
        throw files::FileError(kCouldNotWrite);
    }

    {
        // Opened for reading only: the picked file is never written.
        const files::ReadOnlyFile source(picked);
        const std::int64_t total = std::max<std::int64_t>(source.size(), 0);
        report(ImportProgress::Phase::copying, 0.1, 0, total);
        std::optional<std::chrono::steady_clock::time_point> lastReport;  // none yet: the distant past
        std::vector<char> buffer(kCopyChunkBytes);
        std::int64_t copied = 0;
        // Reads by offset until a read returns nothing, not until the size seen at the start, so
        // copied can pass total if the file grows meanwhile. Cancellation is checked before each
        // chunk of up to 1 MiB.
        for (;;) {
            cancel.throwIfCancelled();
            const std::size_t n = source.readAt(copied, std::span<char>(buffer));
            if (n == 0) break;
            writeAll(staged.fd, buffer.data(), n);
            copied += static_cast<std::int64_t>(n);
            if (copyChunkDelay > 0)
                std::this_thread::sleep_for(std::chrono::duration<double>(copyChunkDelay));
            const auto now = std::chrono::steady_clock::now();
            // The first chunk reports at once and later ones at most every 100 ms. The chunk that
            // reaches the total reports regardless of the interval, so the copy phase does not end
            // on a stale number.
            if (!lastReport || now - *lastReport >= kProgressInterval || copied == total) {
                std::optional<double> fraction;
                // Copying takes the range from 0.1 to 0.8: 50 of 200 MB give 0.25 * 0.7 + 0.1 =
                // 0.275. An empty file has no fraction, which avoids dividing by zero.
                if (total > 0)
                    fraction =
                        std::min(static_cast<double>(copied) / static_cast<double>(total), 1.0) * 0.7 + 0.1;
                report(ImportProgress::Phase::copying, fraction, copied, total);
                lastReport = now;
            }
        }
    }
    if (files::systemFsync(staged.fd) != 0) throw files::FileError(kCouldNotWrite, errno);
    staged.close();

    cancel.throwIfCancelled();
    report(ImportProgress::Phase::anonymising, 0.85);
    EDFDeidentifier{EDFDeidentifier::AnnotationTextPolicy::redactFlagged}.deidentify(staged.path, parsed,
                                                                                     cancel);

    // The draft describes the copy as it now is: its header read back, so the channel list carries
    // the labels the de-identifier wrote (an identifying label became "Channel <n>") and no
    // identifying label reaches the library, the viewer or an export.
    EDFHeader header = EDFParser::parseHeader(staged.path, cancel);
    // These four fields get fixed text whatever the parse returned, so the draft's header carries
    // no value read from the file for them.
    header.patientIdentification = "X X X X";
    header.recordingIdentification = "Startdate X X X X";
    header.startDate = "01.01.85";
    header.startTime = "00.00.00";
    report(ImportProgress::Phase::readingAnnotations, 0.9);

    std::vector<EDFAnnotation> annotations = readFileAnnotations(staged.path, header, cancel);
    std::vector<EDFAnnotation> triggers = readStatusTriggers(staged.path, header, cancel);
    annotations.insert(annotations.end(), std::make_move_iterator(triggers.begin()),
                       std::make_move_iterator(triggers.end()));
    // Both readers drop onsets that are not finite, so the plain comparison is a valid order.
    // Being stable, the sort keeps a file annotation ahead of a trigger with the same onset.
    std::stable_sort(
        annotations.begin(), annotations.end(),
        [](const EDFAnnotation& a, const EDFAnnotation& b) { return a.onsetSeconds < b.onsetSeconds; });
    // The readers answer cancellation with an empty list, which looks just like a file without
    // annotations, so the token has to be asked before the list is used.
    cancel.throwIfCancelled();

    Recording recording = preparedRecording(id, picked, header, std::move(annotations));

    cancel.throwIfCancelled();
    // From here the staged file belongs to the draft, and the caller has to commit or discard it.
    staged.kept = true;
    report(ImportProgress::Phase::ready, 1.0);
    return PendingRecordingDraft{id, std::move(recording), staged.path, std::move(header)};
}

// A crash before the journal is written leaves only a staged leftover; a crash after it leaves
// enough to finish the import. The library row is not written here, and the journal is still on
// disk when this returns.
void AnonymizationService::commitDraft(const PendingRecordingDraft& draft, const Recording& recording) const {
    // The named recording is the draft's: a row under another id or path would never find the copy.
    if (recording.id != draft.id ||
        recording.sandboxRelativePath != std::string(kRecordingsFolderName) + "/" + copyName(draft.id))
        throw std::invalid_argument("commitDraft: the recording is not the draft's");
    // Only the file name is recorded, without its folder; finishJournal joins it to the staging
    // folder it resolves itself.
    CompletionJournal journal{kJournalSchemaVersion, recording, draft.fileURL.filename().string()};
    const std::string bytes = store::encodeDocument(journal);
    files::createFolderDurably(directory);
    files::writeAtomically(completionJournalURL(), bytes);

    const fs::path stored = storedCopyURL(recording.id);
    files::createFolderDurably(stored.parent_path());
    // Repeating the call after a completed move finds the copy in place and leaves it there.
    if (entryAt(stored) == Entry::nothing) moveUnlessTaken(draft.fileURL, stored);
}

// The copy returns to staging before the journal goes. In the other order, a crash in between
// would leave a stored file that no journal names. If nothing is stored, only the journal is
// removed.
void AnonymizationService::rollBackCommit(const PendingRecordingDraft& draft) const {
    const fs::path stored = storedCopyURL(draft.id);
    if (entryAt(stored) != Entry::nothing && !moveUnlessTaken(stored, draft.fileURL))
        throw files::FileError(kCouldNotWrite, EEXIST);
    removeCompletionJournal();
}

// The library decides: once it lists the recording the import counts as done, so the stored copy
// stays, only the journal goes and the answer is false. The list is loaded first, so a failure to
// load it changes nothing on disk.
bool AnonymizationService::rollBackCommit(const PendingRecordingDraft& draft,
                                          const store::RecordingPersisting& library) const {
    const std::vector<Recording> recordings = library.load();
    if (std::any_of(recordings.begin(), recordings.end(),
                    [&](const Recording& r) { return r.id == draft.id; })) {
        removeCompletionJournal();
        return false;
    }
    rollBackCommit(draft);
    return true;
}

void AnonymizationService::removeCompletionJournal() const {
    removeFileDurably(completionJournalURL());
}

void AnonymizationService::discardStagedCopy(const PendingRecordingDraft& draft) const {
    // After a commit the copy is no longer at the draft's path, so this returns without touching
    // the stored file.
    if (entryAt(draft.fileURL) == Entry::nothing) return;
    removeFileDurably(draft.fileURL);
}

// True only for a journal of the current schema that carries this id, so discarding one draft does
// not undo another import.
bool AnonymizationService::journalNames(const Uuid& id) const {
    const fs::path journalFile = completionJournalURL();
    if (!store::fileExists(journalFile)) return false;
    try {
        const auto journal = store::decodeDocument<CompletionJournal>(store::readFileBytes(journalFile));
        return journal.schemaVersion == kJournalSchemaVersion && journal.recording.id == id;
    } catch (const json::DecodeError&) {
        return false;  // not a journal of this version: another import's, kept for recovery
    }
}

void AnonymizationService::discardDraft(const PendingRecordingDraft& draft,
                                        const store::RecordingPersisting& library) const {
    // Undoing the commit brings the copy back to the draft's path, where the next line deletes it.
    // If the library already lists the recording, the copy stays stored and there is nothing left
    // to delete in staging.
    if (journalNames(draft.id)) (void)rollBackCommit(draft, library);
    discardStagedCopy(draft);
}

void AnonymizationService::finishInterruptedImport(const store::RecordingLibrary& library) const {
    (void)finishJournal(library, false);
}

// Does the same work as finishInterruptedImport, except that a journal which cannot be finished is
// preserved as evidence and removed. Returns the evidence's path, or none when there was no
// journal or the import was completed.
std::optional<fs::path> AnonymizationService::concludeInterruptedImport(
    const store::RecordingLibrary& library) const {
    return finishJournal(library, true);
}

// Each step first looks whether it is already done: a stored copy skips the move, a listed
// recording skips the library write. A run that breaks off can therefore be repeated from the
// start, as long as the journal is the last thing removed.
std::optional<fs::path> AnonymizationService::finishJournal(const store::RecordingLibrary& library,
                                                            bool endWithoutCopy) const {
    const fs::path journalFile = completionJournalURL();
    if (!store::fileExists(journalFile)) return std::nullopt;

    // The version first, so a newer journal of another shape is told apart from a damaged one.
    const json::Json document = json::parse(store::readFileBytes(journalFile));
    if (json::ObjectReader(document).required<std::int64_t>("schemaVersion") != kJournalSchemaVersion)
        throw store::IntegrityStorageError::unavailable(kNewerJournal);
    const auto journal = json::decode<CompletionJournal>(document);

    // Nothing the journal names can be finished. Concluding keeps the journal as evidence and ends
    // it, the library as it is; else the journal stays and the failure is reported.
    const auto nothingToFinish = [&]() -> std::optional<fs::path> {
        if (!endWithoutCopy) throw store::IntegrityStorageError::unavailable(kNoStagedFile);
        const fs::path evidence =
            store::preserveRecoveryCopy(journalFile, store::RecoveryReason::fileMissing);
        removeCompletionJournal();
        return evidence;
    };

    // Everything the journal names is checked before anything is read, moved or written: the staged
    // copy is the recording's own "<ID>.edf" directly in ImportStaging/, the recording's file is the
    // one its id names, and both folders resolve inside the base folder.
    const Uuid& id = journal.recording.id;
    const std::string storedRelative = std::string(kRecordingsFolderName) + "/" + copyName(id);
    if (journal.stagingPath != copyName(id) || journal.recording.sandboxRelativePath != storedRelative)
        return nothingToFinish();
    const auto stagingRoot = files::resolveConfined(directory, kStagingFolderName);
    const auto recordingsRoot = files::resolveConfined(directory, kRecordingsFolderName);
    if (!stagingRoot || !recordingsRoot) return nothingToFinish();

    const fs::path stored = *recordingsRoot / copyName(id);
    const Entry atStored = entryAt(stored);
    if (atStored == Entry::other) return nothingToFinish();
    // With a regular file already in the stored place, the move was done before the interruption,
    // and the staging folder is not consulted.
    if (atStored == Entry::nothing) {
        const fs::path staged = *stagingRoot / journal.stagingPath;
        // A link or a folder under the staged name is treated like a missing copy.
        if (entryAt(staged) != Entry::regularFile) return nothingToFinish();
        files::createFolderDurably(stored.parent_path());
        if (!moveUnlessTaken(staged, stored)) throw files::FileError(kCouldNotWrite, EEXIST);
    }
    (void)EDFParser::parseHeader(stored);

    // Reached only if the header of the stored file could be parsed. An exception there leaves the
    // library unchanged and the journal in place.
    std::vector<Recording> recordings = library.load();
    const bool listed =
        std::any_of(recordings.begin(), recordings.end(), [&](const Recording& r) { return r.id == id; });
    // The row is already present when the interruption fell between the library write and the
    // removal of the journal; adding it again would list the recording twice.
    if (!listed) {
        recordings.push_back(journal.recording);
        store::writeRecordingLibraryDocument(store::kRecordingLibrarySchemaVersion, recordings,
                                             library.fileURL());
    }
    removeCompletionJournal();
    return std::nullopt;
}

void AnonymizationService::recoverInterruptedImport(const store::RecordingLibrary& library) const {
    // An exception here skips the sweep, so a staged copy named by a journal that could not be
    // finished is not deleted.
    finishInterruptedImport(library);

    // The sweep of staged leftovers: "<UUID>.edf" regular files only. A symbolic link, another
    // name or extension stays, and a staging folder that is itself a link is not entered.
    const fs::path folder = stagingFolder();
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        if (errno == ENOENT) return;
        throw files::FileError(kCouldNotRead, errno);
    }
    if (!S_ISDIR(st.st_mode)) return;
    // Paths are gathered first and removed afterwards, so the folder does not change while it is
    // being iterated.
    std::vector<fs::path> leftovers;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isStagedCopyName(name)) continue;
        const fs::file_status status = it->symlink_status(ec);
        if (ec) break;
        if (fs::is_regular_file(status)) leftovers.push_back(it->path());
    }
    // An error from the iteration or from a status call ends the loop with ec set, and this throws
    // before a single leftover has been removed.
    if (ec) throw files::FileError(kCouldNotRead, ec.value());
    for (const fs::path& leftover : leftovers)
        if (::unlink(leftover.c_str()) != 0 && errno != ENOENT) throw files::FileError(kCouldNotWrite, errno);
    // One flush covers all the removals, and a sweep that found nothing does not need it.
    if (!leftovers.empty()) files::syncFolder(folder);
}

}  // namespace nevo
