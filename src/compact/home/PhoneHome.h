#pragma once

// The compact Home tab without its views: which page shows (Activity or Library), the library
// list's search, star filter, sort and selection, the one swiped-open row, and the requests the
// tab presents (a one-line prompt, the full-screen viewer, the delete confirmations, the move
// sheet), with what each action and confirmation does. Every record is read from and changed
// through the application model; the tab keeps only ids and copies made for a request.
//
// Single-threaded; the owner calls `recordingsChanged` when the model's recordings change.

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Uuid.h"
#include "compact/home/PhoneHomeAppModel.h"
#include "compact/home/PhoneLibraryGroups.h"
#include "model/recording/Recording.h"
#include "store/LibraryPatient.h"

namespace nevo::compact {

inline constexpr std::string_view kNoSubjectFoldedKey = "phoneHomeNoSubjectFolded";

// A request to show the full-screen compact viewer; it is the same request (the cover stays) for
// as long as it names the same recording.
struct PhoneViewerRequest {
    Recording recording;          // the stored recording as it was when asked
    std::optional<double> start;  // seconds; none lets the viewer choose
    bool operator==(const PhoneViewerRequest&) const = default;
};
// A request to confirm the deletion of recordings (in the order they are deleted).
struct PhoneDeleteRequest {
    Uuid id = Uuid::random();
    std::vector<Recording> recordings;
    bool operator==(const PhoneDeleteRequest&) const = default;
};
// A request to move recordings to a subject.
struct PhoneMoveRequest {
    Uuid id = Uuid::random();
    std::vector<Uuid> recordingIDs;
    bool operator==(const PhoneMoveRequest&) const = default;
};

// A one-line text prompt: the kit's name alert shows it and hands the typed text to `save`.
struct PhoneNameRequest {
    enum class Kind { newSubject, renameRecording, renameSubject, sampleRate };
    Uuid id = Uuid::random();
    Kind kind = Kind::newSubject;
    std::string title;
    std::optional<std::string> message;
    std::string actionTitle;
    std::string initial;
    std::optional<Uuid> target;  // the recording or subject renamed
    bool operator==(const PhoneNameRequest&) const = default;
};

class PhoneHome {
public:
    enum class Page { activity = 0, library = 1 };

    explicit PhoneHome(std::shared_ptr<PhoneHomeAppModel> app);

    PhoneHomeAppModel& app() const { return *app_; }

    // ---- the page ----
    Page page() const { return page_; }
    // Leaving a page ends selection mode (and closes an open row).
    void setPage(Page page);
    // What the page shows under the header: nothing (an empty library while importing), the
    // empty state, or the chosen page.
    enum class Content { nothing, emptyState, activity, library };
    Content content() const;
    bool importsEnabled() const;     // "Import Recordings…", "Import"
    bool emptyStateEnabled() const;  // the empty state's button and link

    // ---- the library list's state ----
    const std::string& searchText() const { return searchText_; }
    void setSearchText(std::string text) { searchText_ = std::move(text); }
    bool starredOnly() const { return starredOnly_; }
    void setStarredOnly(bool on) { starredOnly_ = on; }
    PhoneLibrarySort sort() const { return sort_; }
    void setSort(PhoneLibrarySort sort) { sort_ = sort; }
    bool noSubjectFolded() const;
    void setNoSubjectFolded(bool folded);
    bool isSearching() const;
    // The no-match line, when the groups show no recording under a search or the star filter.
    std::optional<std::string> noMatchText(const std::vector<PhoneLibraryGroup>& groups) const;

    bool isSelecting() const { return isSelecting_; }
    // The "Select" / "Done" chip: flips the mode, empties the selection, closes the open row.
    void toggleSelecting();
    // The selected ids in the order they were chosen.
    const std::vector<Uuid>& selection() const { return selection_; }
    bool isSelected(const Uuid& id) const;
    void toggleSelection(const Uuid& id);
    // The selection bar shows in selection mode on the library page only.
    bool showsSelectionBar() const { return isSelecting_ && page_ == Page::library; }

    const std::optional<std::string>& openRow() const { return openRow_; }
    void setOpenRow(std::optional<std::string> row) { openRow_ = std::move(row); }
    // Keeps only selected ids that are still in the library.
    void recordingsChanged();

    // ---- actions (the library list's and the activity page's) ----
    void openRecording(const Uuid& recording);
    // The viewer five seconds before the given place (never below 0); no place, no start.
    void openViewer(const Recording& recording, std::optional<double> place);
    void requestRename(const Recording& recording);
    void requestDelete(const Recording& recording);
    void requestMove(const Recording& recording);
    void requestRenameSubject(const store::LibraryPatient& subject);
    void requestDeleteSubject(const store::LibraryPatient& subject);
    void requestNewSubject();
    void setStarred(const Recording& recording, bool starred);
    void setPinned(const Recording& recording, bool pinned);
    void setSubjectPinned(const store::LibraryPatient& subject, bool pinned);
    void setSubjectOpen(const store::LibraryPatient& subject, bool open);
    // The selection bar's two buttons.
    void moveSelection();
    void deleteSelection();

    // ---- requests and what closes them ----
    const std::optional<PhoneNameRequest>& prompt() const { return prompt_; }
    // The prompt's action button with the typed text; the prompt closes.
    void savePrompt(const std::string& text);
    void closePrompt() { prompt_.reset(); }
    const std::optional<PhoneViewerRequest>& viewer() const { return viewer_; }
    void closeViewer() { viewer_.reset(); }
    const std::optional<PhoneDeleteRequest>& deletingRecordings() const { return deletingRecordings_; }
    // Deletes in order, stopping at the first failure (its sentence goes to the alert); the
    // deleted leave the selection, and a selection emptied by a full success ends selection mode.
    void confirmDeleteRecordings();
    void closeDeleteRecordings() { deletingRecordings_.reset(); }
    const std::optional<store::LibraryPatient>& deletingSubject() const { return deletingSubject_; }
    void confirmDeleteSubject();
    void closeDeleteSubject() { deletingSubject_.reset(); }
    const std::optional<PhoneMoveRequest>& moving() const { return moving_; }
    // The move sheet's done (after moving and on Cancel): selection mode ends.
    void moveFinished();

    bool showsImporter() const { return showsImporter_; }
    void setShowsImporter(bool on) { showsImporter_ = on; }
    bool showsGuide() const { return showsGuide_; }
    void setShowsGuide(bool on) { showsGuide_ = on; }

private:
    const Recording* recording(const Uuid& id) const;
    void endSelection();

    std::shared_ptr<PhoneHomeAppModel> app_;
    Page page_ = Page::activity;
    bool showsImporter_ = false;
    bool showsGuide_ = false;
    std::string searchText_;
    bool starredOnly_ = false;
    PhoneLibrarySort sort_ = PhoneLibrarySort::newest;
    bool isSelecting_ = false;
    std::vector<Uuid> selection_;
    std::optional<std::string> openRow_;
    std::optional<PhoneNameRequest> prompt_;
    std::optional<PhoneViewerRequest> viewer_;
    std::optional<PhoneDeleteRequest> deletingRecordings_;
    std::optional<store::LibraryPatient> deletingSubject_;
    std::optional<PhoneMoveRequest> moving_;
};

}  // namespace nevo::compact
