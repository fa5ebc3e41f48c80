// Recording saves, the header cache, subjects and the library edits.

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/AppModel.h"
#include "app/StoreWrite.h"
#include "base/Text.h"
#include "model/edf/IdentifyingText.h"
#include "model/recording/RecordingName.h"

namespace nevo::app {

namespace fs = std::filesystem;

namespace {

// Seconds between 1970-01-01 and 2001-01-01, the reference date of file signatures.
constexpr double kReferenceDateUnixSeconds = 978307200;

std::string shortestReal(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

}  // namespace

// ---- recording saves and the header cache --------------------------------------------------

bool AppModel::upsertRecording(const Recording& recording, LibrarySave save) {
    if (libraryRecoveryRequired_) {
        setActiveError(std::string(messages::recordingNeedsRecovery));
        return false;
    }
    std::vector<Recording> list = recordings_;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const Recording& r) { return r.id == recording.id; });
    if (it != list.end())
        *it = recording;
    else
        list.push_back(recording);
    return saveLibrary(std::move(list), save);
}

bool AppModel::updateRecording(const Recording& recording) {
    if (!upsertRecording(recording)) return false;
    if (selectedRecording_ && selectedRecording_->id == recording.id) setSelectedRecording(recording);
    return true;
}

std::string AppModel::fileSignature(const fs::path& file) {
    std::string size = "-1";
    std::string modified = "-1.0";
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        size = std::to_string(static_cast<long long>(st.st_size));
        const double unixSeconds =
            static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) / 1e9;
        modified = shortestReal(unixSeconds - kReferenceDateUnixSeconds);
    }
    return file.string() + "|" + size + "|" + modified;
}

EDFHeader AppModel::header(const Recording& recording) {
    const fs::path file = services_.recordingFileURLResolver->fileURL(recording);
    const std::string signature = fileSignature(file);
    if (const auto it = headerCache_.find(recording.id);
        it != headerCache_.end() && it->second.signature == signature)
        return it->second.header;
    EDFHeader parsed = services_.headerParser(file);
    headerCache_[recording.id] = CachedHeader{signature, parsed};
    return parsed;
}

// ---- subjects ------------------------------------------------------------------------------

bool AppModel::savePatients(const std::vector<store::LibraryPatient>& list) {
    if (patientsUnreadable_) {
        setActiveError(std::string(messages::subjectsUnreadable));
        return false;
    }
    try {
        services_.patientStore->save(list);
    } catch (const std::exception& e) {
        setActiveError(std::string(messages::subjectsNotSaved) + e.what());
        return false;
    }
    assign(patients_, list, Published::patients);
    return true;
}

std::optional<store::LibraryPatient> AppModel::createPatient(const std::optional<std::string>& name) {
    store::LibraryPatient subject;
    subject.id = Uuid::random();
    subject.name = name ? store::LibraryPatient::normalizedName(*name)
                        : store::LibraryPatient::uniqueName("New Subject", patients_);
    subject.createdAt = now();
    std::vector<store::LibraryPatient> list = patients_;
    list.push_back(subject);
    if (!savePatients(list)) return std::nullopt;
    return subject;
}

bool AppModel::changePatient(const Uuid& id, const std::function<void(store::LibraryPatient&)>& edit) {
    std::vector<store::LibraryPatient> list = patients_;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const store::LibraryPatient& p) { return p.id == id; });
    if (it == list.end()) return false;
    edit(*it);
    return savePatients(list);
}

bool AppModel::renamePatient(const Uuid& id, std::string_view name) {
    return changePatient(
        id, [&](store::LibraryPatient& p) { p.name = store::LibraryPatient::normalizedName(name); });
}

bool AppModel::setPatientPinned(const Uuid& id, bool pinned) {
    return changePatient(
        id, [&](store::LibraryPatient& p) { p.isPinned = pinned ? std::optional(true) : std::nullopt; });
}

bool AppModel::setPatientCollapsed(const Uuid& id, bool collapsed) {
    return changePatient(id, [&](store::LibraryPatient& p) {
        p.isCollapsed = collapsed ? std::optional(true) : std::nullopt;
    });
}

bool AppModel::deletePatient(const Uuid& id) {
    if (std::none_of(patients_.begin(), patients_.end(),
                     [&](const store::LibraryPatient& p) { return p.id == id; }))
        return false;
    std::vector<Recording> unassigned;
    for (const auto& r : recordings_)
        if (r.patientID == id) {
            Recording copy = r;
            copy.patientID.reset();
            unassigned.push_back(std::move(copy));
        }
    if (!updateRecordings(unassigned)) return false;
    std::vector<store::LibraryPatient> list = patients_;
    std::erase_if(list, [&](const store::LibraryPatient& p) { return p.id == id; });
    return savePatients(list);
}

// ---- library edits -------------------------------------------------------------------------

bool AppModel::updateRecordings(const std::vector<Recording>& changed) {
    if (changed.empty()) return true;
    if (libraryRecoveryRequired_) {
        setActiveError(std::string(messages::recordingNeedsRecovery));
        return false;
    }
    std::vector<Recording> list = recordings_;
    for (const auto& c : changed) {
        const auto it =
            std::find_if(list.begin(), list.end(), [&](const Recording& r) { return r.id == c.id; });
        if (it != list.end()) *it = c;
    }
    if (!saveLibrary(std::move(list), LibrarySave::inBackground)) return false;
    followSelectedRecording();
    return true;
}

bool AppModel::changeRecording(const Uuid& id, const std::function<void(Recording&)>& edit) {
    const auto it =
        std::find_if(recordings_.begin(), recordings_.end(), [&](const Recording& r) { return r.id == id; });
    if (it == recordings_.end()) return false;
    Recording copy = *it;
    edit(copy);
    return updateRecordings({copy});
}

bool AppModel::moveRecording(const Uuid& recordingID, const std::optional<Uuid>& patientID) {
    const auto it = std::find_if(recordings_.begin(), recordings_.end(),
                                 [&](const Recording& r) { return r.id == recordingID; });
    if (it == recordings_.end()) return false;
    if (patientID && std::none_of(patients_.begin(), patients_.end(),
                                  [&](const store::LibraryPatient& p) { return p.id == *patientID; }))
        return false;
    if (it->patientID == patientID) return true;
    Recording copy = *it;
    copy.patientID = patientID;
    return updateRecordings({copy});
}

bool AppModel::setRecordingPinned(const Uuid& recordingID, bool pinned) {
    return changeRecording(recordingID,
                           [&](Recording& r) { r.isPinned = pinned ? std::optional(true) : std::nullopt; });
}

bool AppModel::setRecordingStarred(const Uuid& recordingID, bool starred) {
    return changeRecording(recordingID,
                           [&](Recording& r) { r.isStarred = starred ? std::optional(true) : std::nullopt; });
}

bool AppModel::renameRecording(const Uuid& recordingID, std::string_view name) {
    const auto it = std::find_if(recordings_.begin(), recordings_.end(),
                                 [&](const Recording& r) { return r.id == recordingID; });
    if (it == recordings_.end()) return false;
    const std::string cleaned = cleanedRecordingName(name);
    if (cleaned.empty()) return false;
    if (cleaned == it->displayName) return true;
    Recording copy = *it;
    copy.displayName = cleaned;
    return updateRecordings({copy});
}

void AppModel::markRecordingOpened(const Recording& recording) {
    const auto it = std::find_if(recordings_.begin(), recordings_.end(),
                                 [&](const Recording& r) { return r.id == recording.id; });
    Recording copy = it != recordings_.end() ? *it : recording;
    copy.lastOpenedAt = now();
    (void)updateRecording(copy);
}

bool AppModel::markRecordingReviewed(const Recording& recording) {
    const auto it = std::find_if(recordings_.begin(), recordings_.end(),
                                 [&](const Recording& r) { return r.id == recording.id; });
    Recording copy = it != recordings_.end() ? *it : recording;
    copy.reviewedAt = now();
    return updateRecording(copy);
}

bool AppModel::setViewerFilter(const FilterSettings& filter, const Uuid& recordingID) {
    const auto it = std::find_if(recordings_.begin(), recordings_.end(),
                                 [&](const Recording& r) { return r.id == recordingID; });
    if (it == recordings_.end()) return false;
    const std::optional<FilterSettings> value =
        filter == FilterSettings::defaults ? std::nullopt : std::optional<FilterSettings>(filter);
    if (it->viewerFilter == value) return true;
    Recording copy = *it;
    copy.viewerFilter = value;
    return updateRecording(copy);
}

void AppModel::setLastViewedSeconds(double seconds, const Uuid& recordingID) {
    const auto it = std::find_if(recordings_.begin(), recordings_.end(),
                                 [&](const Recording& r) { return r.id == recordingID; });
    if (it == recordings_.end() || !std::isfinite(seconds)) return;
    const double position = std::max(0.0, std::min(seconds, it->durationSeconds));
    if (it->lastViewedSeconds == position) return;
    Recording copy = *it;
    copy.lastViewedSeconds = position;
    (void)updateRecording(copy);
}

// ---- the background library writer ---------------------------------------------------------
//
// The library is written as the workspace is: one write in flight, later changes waiting in
// order. A change is published at once (the list in memory is the truth); the next write writes
// the list as it stands when its turn comes, so changes made while a write runs share the next
// one and the newest list is the one the file ends with. A write that fails takes back what was
// published since the last write that succeeded, with the message. Each write replaces the file
// atomically, so a crash mid-write leaves the file as the write before left it.

// One list on its way to the file. Whoever comes first writes it: the background job, or the main
// thread when it cannot wait (it then waits for a write already running). Either way it is
// written once.
struct AppModel::LibraryWrite : StoreWrite {
    std::shared_ptr<store::RecordingPersisting> library;
    std::vector<Recording> recordings;
    std::uint64_t revision = 0;  // the published revision the list is

protected:
    void save() override { library->save(recordings); }
};

bool AppModel::saveLibrary(std::vector<Recording> list, LibrarySave save) {
    if (save == LibrarySave::now) {
        // The caller acts on the file itself next (the import's commit and its roll back): the
        // writes before this one land first, then this one before returning.
        finishLibraryWrites();
        try {
            services_.library->save(list);
        } catch (const std::exception& e) {
            setActiveError(std::string(messages::recordingNotSaved) + e.what());
            return false;
        }
        assign(recordings_, std::move(list), Published::recordings);
        return true;
    }
    if (!libraryUnwrittenFrom_) libraryUnwrittenFrom_ = recordings_;
    assign(recordings_, std::move(list), Published::recordings);
    ++libraryRevision_;
    const std::uint64_t failures = failedLibraryWrites_;
    if (libraryWrite_)
        libraryWriteWaiting_ = true;
    else
        startLibraryWrite();
    // With a synchronous executor the write has run (and perhaps failed) before this returns.
    return failedLibraryWrites_ == failures;
}

void AppModel::startLibraryWrite() {
    libraryWriteWaiting_ = false;
    auto write = std::make_shared<LibraryWrite>();
    write->library = services_.library;
    write->recordings = recordings_;
    write->revision = libraryRevision_;
    libraryWrite_ = write;
    startStoreWrite(services_.executor, lifetime_, write, [this, write] { concludeLibraryWrite(write); });
}

void AppModel::concludeLibraryWrite(const std::shared_ptr<LibraryWrite>& write) {
    // Already concluded by a caller that could not wait for it.
    if (libraryWrite_ != write) return;
    libraryWrite_.reset();
    if (const std::exception_ptr error = write->error()) {
        ++failedLibraryWrites_;
        setActiveError(std::string(messages::recordingNotSaved) + errorText(error));
        // What was published since the last good write never reached the file: it goes, and
        // with it the change that waited for the next write.
        libraryWriteWaiting_ = false;
        if (libraryUnwrittenFrom_) {
            assign(recordings_, std::move(*libraryUnwrittenFrom_), Published::recordings);
            libraryUnwrittenFrom_.reset();
            ++libraryRevision_;
            followSelectedRecording();
        }
        return;
    }
    if (write->revision == libraryRevision_)
        libraryUnwrittenFrom_.reset();
    else
        libraryUnwrittenFrom_ = std::move(write->recordings);
    if (libraryWriteWaiting_) startLibraryWrite();
}

void AppModel::finishLibraryWrites() {
    while (const auto write = libraryWrite_) {
        write->run();
        concludeLibraryWrite(write);
    }
}

void AppModel::finishLibraryWritesBeforeClosing() {
    // The list in memory is the one the file must end with: a write still waiting, or one in
    // flight that wrote an older list or failed, is followed by one write of it. Nothing on screen
    // is left to hear a failure; the file then keeps what the last good write left.
    bool pending = libraryWriteWaiting_;
    if (const auto write = libraryWrite_) {
        write->run();
        pending = pending || write->error() || write->revision != libraryRevision_;
    }
    libraryWrite_.reset();
    libraryWriteWaiting_ = false;
    if (!pending || libraryRecoveryRequired_) return;
    try {
        services_.library->save(recordings_);
    } catch (const std::exception&) {
    }
}

void AppModel::followSelectedRecording() {
    if (!selectedRecording_) return;
    const auto it = std::find_if(recordings_.begin(), recordings_.end(),
                                 [&](const Recording& r) { return r.id == selectedRecording_->id; });
    if (it != recordings_.end()) setSelectedRecording(*it);
}

}  // namespace nevo::app
