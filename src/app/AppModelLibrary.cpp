// Recording saves, the header cache, subjects and the library edits.

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <tuple>

#include "app/AppModel.h"
#include "app/StoreWrite.h"
#include "base/Text.h"
#include "model/edf/IdentifyingText.h"
#include "model/quality/ChannelReviews.h"
#include "model/recording/RecordingName.h"
#include "model/viewer/ViewerRecords.h"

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

// Every member of a recording, for carrying one caller's changes onto the recording as the writes
// before them will leave it.
constexpr auto kRecordingMembers = std::make_tuple(
    &Recording::id, &Recording::storageSchemaVersion, &Recording::displayName, &Recording::researchNote,
    &Recording::anonymizedRecordingId, &Recording::sandboxRelativePath, &Recording::originalFileNameHash,
    &Recording::format, &Recording::durationSeconds, &Recording::previewDurationSeconds,
    &Recording::channelCount, &Recording::annotationCount, &Recording::importedAt, &Recording::lastOpenedAt,
    &Recording::reviewedAt, &Recording::anonymizationStatus, &Recording::exactStartDateRetained,
    &Recording::relativeStartTimeOnly, &Recording::channels, &Recording::selectedChannelIndexes,
    &Recording::montagePreset, &Recording::annotations, &Recording::localNotes,
    &Recording::annotationOverrides, &Recording::rowDisplay, &Recording::recordedSegments,
    &Recording::skippedRecordCount, &Recording::conversionNote, &Recording::viewerHighPassHz,
    &Recording::patientID, &Recording::isPinned, &Recording::isStarred, &Recording::drawings,
    &Recording::electrodeLayout, &Recording::badChannelReview, &Recording::icaReview,
    &Recording::lastViewedSeconds, &Recording::viewerFilter, &Recording::viewerWindowSeconds,
    &Recording::viewerAmplitude);

// A list the caller changed from `shown` into `changed`, carried onto `pending` (the list as the
// edits not yet written leave it): each element the caller added, changed or removed, known by its
// key, is added, changed or removed there; the others stay as they are.
template <class T, class KeyOf>
std::vector<T> mergedList(const std::vector<T>& shown, const std::vector<T>& changed, std::vector<T> pending,
                          KeyOf keyOf) {
    const auto find = [&](std::vector<T>& list, const T& like) {
        return std::find_if(list.begin(), list.end(), [&](const T& e) { return keyOf(e) == keyOf(like); });
    };
    const auto held = [&](const std::vector<T>& list, const T& like) {
        return std::any_of(list.begin(), list.end(), [&](const T& e) { return keyOf(e) == keyOf(like); });
    };
    const auto put = [&](const T& element) {
        if (const auto at = find(pending, element); at != pending.end())
            *at = element;
        else
            pending.push_back(element);
    };
    for (const T& before : shown) {
        const auto after = std::find_if(changed.begin(), changed.end(),
                                        [&](const T& e) { return keyOf(e) == keyOf(before); });
        if (after == changed.end())
            std::erase_if(pending, [&](const T& e) { return keyOf(e) == keyOf(before); });
        else if (!(*after == before))
            put(*after);
    }
    for (const T& element : changed)
        if (!held(shown, element)) put(element);
    return pending;
}

template <class K, class V>
std::map<K, V> mergedMap(const std::map<K, V>& shown, const std::map<K, V>& changed, std::map<K, V> pending) {
    for (const auto& [key, before] : shown) {
        const auto after = changed.find(key);
        if (after == changed.end())
            pending.erase(key);
        else if (!(after->second == before))
            pending[key] = after->second;
    }
    for (const auto& [key, value] : changed)
        if (!shown.contains(key)) pending[key] = value;
    return pending;
}

// The same for a list or map that may be absent, read as empty; an empty result takes the
// caller's form (absent or empty).
template <class Box, class Merge>
Box mergedBox(const Box& shown, const Box& changed, const Box& pending, Merge merge) {
    using Value = typename Box::value_type;
    const Value none{};
    Value merged = merge(shown.has_value() ? *shown : none, changed.has_value() ? *changed : none,
                         pending.has_value() ? *pending : none);
    if (merged.empty()) return changed;
    Box out;
    out.emplace(std::move(merged));
    return out;
}

// A member both the caller and an edit not yet written changed: the caller's value, but for the
// lists and maps of things with their own identity, where both changes are kept.
template <class M>
M mergedMember(const M&, const M& changed, const M&) {
    return changed;
}
std::vector<LocalNote> mergedMember(const std::vector<LocalNote>& shown,
                                    const std::vector<LocalNote>& changed,
                                    const std::vector<LocalNote>& pending) {
    return mergedList(shown, changed, pending, [](const LocalNote& n) { return n.id; });
}
std::optional<std::vector<AnnotationOverride>> mergedMember(
    const std::optional<std::vector<AnnotationOverride>>& shown,
    const std::optional<std::vector<AnnotationOverride>>& changed,
    const std::optional<std::vector<AnnotationOverride>>& pending) {
    return mergedBox(shown, changed, pending, [](const auto& s, const auto& c, const auto& p) {
        return mergedList(s, c, p, [](const AnnotationOverride& o) { return o.annotationID; });
    });
}
OptionalBox<std::vector<TraceDrawingStroke>> mergedMember(
    const OptionalBox<std::vector<TraceDrawingStroke>>& shown,
    const OptionalBox<std::vector<TraceDrawingStroke>>& changed,
    const OptionalBox<std::vector<TraceDrawingStroke>>& pending) {
    return mergedBox(shown, changed, pending, [](const auto& s, const auto& c, const auto& p) {
        return mergedList(s, c, p, [](const TraceDrawingStroke& t) { return t.id; });
    });
}
OptionalBox<std::map<std::string, ViewerRowDisplay>> mergedMember(
    const OptionalBox<std::map<std::string, ViewerRowDisplay>>& shown,
    const OptionalBox<std::map<std::string, ViewerRowDisplay>>& changed,
    const OptionalBox<std::map<std::string, ViewerRowDisplay>>& pending) {
    return mergedBox(shown, changed, pending,
                     [](const auto& s, const auto& c, const auto& p) { return mergedMap(s, c, p); });
}

// A caller changes a copy of the recording as shown (`shown`, the written one) into `changed`,
// while edits not yet written may have changed it into `pending`: the result is `pending` with
// the caller's changes carried onto it, so neither the caller's change nor the ones before it is
// lost. Should a member outside the list above differ, the caller's copy is taken as it is.
Recording withChangesOf(const Recording& shown, const Recording& changed, const Recording& pending) {
    if (pending == shown) return changed;
    Recording out = pending;
    Recording carried = shown;
    std::apply(
        [&](auto... member) {
            const auto carry = [&](auto m) {
                if (changed.*m == shown.*m) return;
                carried.*m = changed.*m;
                out.*m = pending.*m == shown.*m ? changed.*m : mergedMember(shown.*m, changed.*m, pending.*m);
            };
            (carry(member), ...);
        },
        kRecordingMembers);
    return carried == changed ? out : changed;
}

}  // namespace

// ---- recording saves and the header cache --------------------------------------------------

bool AppModel::upsertRecording(const Recording& recording, LibrarySave save) {
    return storeRecordings({recording}, ChangeBase::shown, save, true);
}

bool AppModel::updateRecording(const Recording& recording) {
    // The selection follows the list once the change is written.
    return upsertRecording(recording);
}

bool AppModel::updateRecording(const Recording& recording, const Recording& madeFrom,
                               std::function<void(bool)> written) {
    return storeRecordings({recording}, ChangeBase::shown, LibrarySave::inBackground, true,
                           std::move(written), &madeFrom);
}

const std::vector<Recording>& AppModel::libraryList() const {
    return libraryAsked_ ? *libraryAsked_ : recordings_;
}

bool AppModel::storeRecordings(const std::vector<Recording>& changed, ChangeBase base, LibrarySave save,
                               bool appendNew, std::function<void(bool)> written, const Recording* madeFrom) {
    if (libraryRecoveryRequired_) {
        setActiveError(std::string(messages::recordingNeedsRecovery));
        return false;
    }
    // A caller that acts on the file next lets the writes before it land first and builds on them.
    if (save == LibrarySave::now) finishLibraryWrites();
    std::vector<Recording> list = libraryList();
    for (const Recording& c : changed) {
        const auto it =
            std::find_if(list.begin(), list.end(), [&](const Recording& r) { return r.id == c.id; });
        if (it == list.end()) {
            if (appendNew) list.push_back(c);
            continue;
        }
        if (madeFrom && madeFrom->id == c.id && base == ChangeBase::shown) {
            *it = withChangesOf(*madeFrom, c, *it);
            continue;
        }
        const auto shown = std::find_if(recordings_.begin(), recordings_.end(),
                                        [&](const Recording& r) { return r.id == c.id; });
        *it = base == ChangeBase::asked || shown == recordings_.end() ? c : withChangesOf(*shown, c, *it);
    }
    return saveLibrary(std::move(list), save, std::move(written));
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
    for (const auto& r : libraryList())
        if (r.patientID == id) {
            Recording copy = r;
            copy.patientID.reset();
            unassigned.push_back(std::move(copy));
        }
    if (unassigned.empty()) {
        std::vector<store::LibraryPatient> list = patients_;
        std::erase_if(list, [&](const store::LibraryPatient& p) { return p.id == id; });
        return savePatients(list);
    }
    // The recordings leave the subject on disk before the subject leaves its list: the subject
    // goes once their write has landed (again through here, for a recording moved into it
    // meanwhile). With a synchronous executor all of it has happened when this returns.
    const auto removed = std::make_shared<std::optional<bool>>();
    if (!storeRecordings(unassigned, ChangeBase::asked, LibrarySave::inBackground, false,
                         [this, id, removed](bool written) { *removed = written && deletePatient(id); }))
        return false;
    return removed->value_or(true);
}

// ---- library edits -------------------------------------------------------------------------

bool AppModel::updateRecordings(const std::vector<Recording>& changed) {
    if (changed.empty()) return true;
    return storeRecordings(changed, ChangeBase::shown, LibrarySave::inBackground, false);
}

bool AppModel::changeRecording(const Uuid& id, const std::function<void(Recording&)>& edit) {
    const std::vector<Recording>& list = libraryList();
    const auto it = std::find_if(list.begin(), list.end(), [&](const Recording& r) { return r.id == id; });
    if (it == list.end()) return false;
    Recording copy = *it;
    edit(copy);
    return storeRecordings({copy}, ChangeBase::asked, LibrarySave::inBackground, false);
}

bool AppModel::moveRecording(const Uuid& recordingID, const std::optional<Uuid>& patientID) {
    const std::vector<Recording>& list = libraryList();
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const Recording& r) { return r.id == recordingID; });
    if (it == list.end()) return false;
    if (patientID && std::none_of(patients_.begin(), patients_.end(),
                                  [&](const store::LibraryPatient& p) { return p.id == *patientID; }))
        return false;
    if (it->patientID == patientID) return true;
    Recording copy = *it;
    copy.patientID = patientID;
    return storeRecordings({copy}, ChangeBase::asked, LibrarySave::inBackground, false);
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
    const std::vector<Recording>& list = libraryList();
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const Recording& r) { return r.id == recordingID; });
    if (it == list.end()) return false;
    const std::string cleaned = cleanedRecordingName(name);
    if (cleaned.empty()) return false;
    if (cleaned == it->displayName) return true;
    Recording copy = *it;
    copy.displayName = cleaned;
    return storeRecordings({copy}, ChangeBase::asked, LibrarySave::inBackground, false);
}

void AppModel::markRecordingOpened(const Recording& recording) {
    const std::vector<Recording>& list = libraryList();
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const Recording& r) { return r.id == recording.id; });
    Recording copy = it != list.end() ? *it : recording;
    copy.lastOpenedAt = now();
    (void)storeRecordings({copy}, ChangeBase::asked, LibrarySave::inBackground, true);
}

bool AppModel::markRecordingReviewed(const Recording& recording) {
    const std::vector<Recording>& list = libraryList();
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const Recording& r) { return r.id == recording.id; });
    Recording copy = it != list.end() ? *it : recording;
    copy.reviewedAt = now();
    return storeRecordings({copy}, ChangeBase::asked, LibrarySave::inBackground, true);
}

bool AppModel::setViewerFilter(const FilterSettings& filter, const Uuid& recordingID) {
    const std::vector<Recording>& list = libraryList();
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const Recording& r) { return r.id == recordingID; });
    if (it == list.end()) return false;
    const std::optional<FilterSettings> value =
        filter == FilterSettings::defaults ? std::nullopt : std::optional<FilterSettings>(filter);
    if (it->viewerFilter == value) return true;
    Recording copy = *it;
    copy.viewerFilter = value;
    return storeRecordings({copy}, ChangeBase::asked, LibrarySave::inBackground, true);
}

void AppModel::setLastViewedSeconds(double seconds, const Uuid& recordingID) {
    const std::vector<Recording>& list = libraryList();
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const Recording& r) { return r.id == recordingID; });
    if (it == list.end() || !std::isfinite(seconds)) return;
    const double position = std::max(0.0, std::min(seconds, it->durationSeconds));
    if (it->lastViewedSeconds == position) return;
    Recording copy = *it;
    copy.lastViewedSeconds = position;
    (void)storeRecordings({copy}, ChangeBase::asked, LibrarySave::inBackground, true);
}

// ---- the background library writer ---------------------------------------------------------
//
// The library is written on the background side, one write in flight, and a list is published
// only once it is written, so the screen never shows what the file lacks. An edit builds on the
// newest list asked for (`libraryAsked_`, absent while every list asked for is the one shown);
// edits asked while a write runs wait for the next one, which writes the list as it stands when
// its turn comes, so they land together, in order, and the file ends with the newest list. A
// write that fails leaves the screen on the last list written and drops what was asked after
// it, with the message. Each write replaces the file atomically, so a crash mid-write leaves the
// file as the write before left it, which is what the screen showed.

// One list on its way to the file. Whoever comes first writes it: the background job, or the main
// thread when it cannot wait (it then waits for a write already running). Either way it is
// written once.
struct AppModel::LibraryWrite : StoreWrite {
    std::shared_ptr<store::RecordingPersisting> library;
    std::vector<Recording> recordings;
    std::uint64_t revision = 0;                      // the revision of the list asked for
    std::vector<std::function<void(bool)>> written;  // the callers that hear this write's outcome

protected:
    void save() override { library->save(recordings); }
};

bool AppModel::saveLibrary(std::vector<Recording> list, LibrarySave save, std::function<void(bool)> written) {
    if (save == LibrarySave::now) {
        // The caller acts on the file itself next (the import's commit and its roll back): the
        // writes before this one land first, then this one before returning.
        finishLibraryWrites();
        bool saved = true;
        try {
            services_.library->save(list);
        } catch (const std::exception& e) {
            setActiveError(std::string(messages::recordingNotSaved) + e.what());
            saved = false;
        }
        if (saved) {
            assign(recordings_, std::move(list), Published::recordings);
            followSelectedRecording();
        }
        if (written) written(saved);
        return saved;
    }
    libraryAsked_ = std::move(list);
    ++libraryRevision_;
    if (written) libraryWaitingCallers_.push_back(std::move(written));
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
    write->recordings = *libraryAsked_;
    write->revision = libraryRevision_;
    write->written = std::exchange(libraryWaitingCallers_, {});
    libraryWrite_ = write;
    startStoreWrite(services_.executor, lifetime_, write, [this, write] { concludeLibraryWrite(write); });
}

void AppModel::concludeLibraryWrite(const std::shared_ptr<LibraryWrite>& write) {
    // Already concluded by a caller that could not wait for it.
    if (libraryWrite_ != write) return;
    libraryWrite_.reset();
    std::vector<std::function<void(bool)>> callers = std::move(write->written);
    const bool saved = !write->error();
    if (!saved) {
        ++failedLibraryWrites_;
        setActiveError(std::string(messages::recordingNotSaved) + errorText(write->error()));
        // The file holds the list shown; what was asked since never reached it and goes, and
        // with it the change that waited for the next write.
        libraryWriteWaiting_ = false;
        libraryAsked_.reset();
        for (auto& waiting : std::exchange(libraryWaitingCallers_, {})) callers.push_back(std::move(waiting));
    } else {
        if (write->revision == libraryRevision_) libraryAsked_.reset();
        assign(recordings_, std::move(write->recordings), Published::recordings);
        followSelectedRecording();
    }
    for (const auto& caller : callers) caller(saved);
    if (libraryWriteWaiting_ && !libraryWrite_) startLibraryWrite();
}

void AppModel::finishLibraryWrites() {
    while (const auto write = libraryWrite_) {
        write->run();
        concludeLibraryWrite(write);
    }
}

void AppModel::finishLibraryWritesBeforeClosing() {
    // The newest list asked for is the one the file must end with: a write still waiting, or one
    // in flight that wrote an older list or failed, is followed by one write of it. Nothing on
    // screen is left to hear a failure; the file then keeps what the last good write left.
    bool pending = libraryWriteWaiting_;
    if (const auto write = libraryWrite_) {
        write->run();
        pending = pending || write->error() || write->revision != libraryRevision_;
    }
    libraryWrite_.reset();
    libraryWriteWaiting_ = false;
    libraryWaitingCallers_.clear();
    if (!pending || !libraryAsked_ || libraryRecoveryRequired_) return;
    try {
        services_.library->save(*libraryAsked_);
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
