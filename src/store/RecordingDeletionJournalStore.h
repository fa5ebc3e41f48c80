#pragma once

// The deletion journal's JSON coding and its file, for the code that reads and writes it (the
// records and the rollback are in store/RecordingDeletionJournal.h).

#include <filesystem>
#include <optional>
#include <string>

#include "base/Files.h"
#include "base/json/Json.h"
#include "store/RecordingDeletionJournal.h"
#include "store/VerifiedDocuments.h"

namespace nevo::store {

template <class R, class W>
void toJson(json::Json& out, const BasicRecordingDeletionJournal<R, W>& j) {
    out = json::ObjectWriter()
              .put("id", j.id)
              .put("recordingId", j.recordingId)
              .put("phase", j.phase)
              .put("oldRecordings", j.oldRecordings)
              .put("newRecordings", j.newRecordings)
              .put("oldWorkspace", j.oldWorkspace)
              .put("newWorkspace", j.newWorkspace)
              .put("fileRecovery", j.fileRecovery)
              .put("createdAt", j.createdAt)
              .take();
}

template <class R, class W>
void fromJson(const json::Json& in, BasicRecordingDeletionJournal<R, W>& j) {
    const json::ObjectReader r(in);
    r.required("id", j.id);
    r.required("recordingId", j.recordingId);
    r.required("phase", j.phase);
    r.required("oldRecordings", j.oldRecordings);
    r.required("newRecordings", j.newRecordings);
    r.required("oldWorkspace", j.oldWorkspace);
    r.required("newWorkspace", j.newWorkspace);
    r.optional("fileRecovery", j.fileRecovery);
    r.required("createdAt", j.createdAt);
}

// The journal file in one folder. It is written with the document encoder and an atomic write,
// but not through the verified writer: it has no ".previous" copy and no recovery copies.
template <class Journal>
class BasicRecordingDeletionJournalStore {
public:
    explicit BasicRecordingDeletionJournalStore(std::filesystem::path directory)
        : directory_(std::move(directory)) {}

    std::filesystem::path journalURL() const { return directory_ / kRecordingDeletionJournalFileName; }

    // Nothing when there is no journal; a read or decoding error is thrown as it is. A launch
    // reads it before anything else is written, so it first sweeps the temporary files of
    // interrupted writes from the folder (an interrupted journal write included).
    std::optional<Journal> load() const {
        files::sweepStaleTempSiblings(directory_);
        const std::filesystem::path url = journalURL();
        if (!fileExists(url)) return std::nullopt;
        return decodeDocument<Journal>(readFileBytes(url));
    }
    void save(const Journal& journal) const {
        const std::string bytes = encodeDocument(journal);
        createFolder(directory_);
        files::writeAtomically(journalURL(), bytes);
    }
    void clear() const { removeDeletionJournalFile(journalURL()); }

private:
    std::filesystem::path directory_;
};

}  // namespace nevo::store
