/*
 * Keeps the passing state of the Home tab (page, search, selection, open row and pending requests)
 * and passes lasting changes to the app model. An action that needs an answer first stores a
 * request in an optional field; a later save, confirm or finish call takes it up and clears it.
 * Saves and confirmations clear the request before acting, so a repeated call does nothing. After
 * the list of recordings changes, `recordingsChanged` has to run to drop selected ids that are
 * gone.
 */
#include "compact/home/PhoneHome.h"

#include <algorithm>
#include <unordered_set>

#include "base/Text.h"
#include "compact/home/PhoneHomeTexts.h"

namespace nevo::compact {

PhoneHome::PhoneHome(std::shared_ptr<PhoneHomeAppModel> app) : app_(std::move(app)) {}

// Choosing the current page again leaves a selection alone; a real change ends it.
void PhoneHome::setPage(Page page) {
    if (page == page_) return;
    page_ = page;
    endSelection();
}

// Without recordings the chosen page does not matter. A running import shows nothing, so the empty
// state does not appear just before the first recording arrives.
PhoneHome::Content PhoneHome::content() const {
    if (app_->recordings().empty()) return app_->isImporting() ? Content::nothing : Content::emptyState;
    return page_ == Page::activity ? Content::activity : Content::library;
}

bool PhoneHome::importsEnabled() const {
    return !app_->libraryRecoveryRequired();
}

// Stricter than `importsEnabled`: a sample being prepared also blocks these actions.
bool PhoneHome::emptyStateEnabled() const {
    return !app_->isPreparingSample() && !app_->libraryRecoveryRequired();
}

// Without settings or a stored value the group counts as unfolded.
bool PhoneHome::noSubjectFolded() const {
    const auto settings = app_->settings();
    return settings && settings->boolValue(std::string(kNoSubjectFoldedKey)).value_or(false);
}

void PhoneHome::setNoSubjectFolded(bool folded) {
    if (const auto settings = app_->settings()) settings->setValue(std::string(kNoSubjectFoldedKey), folded);
}

// Blanks alone are not a search.
bool PhoneHome::isSearching() const {
    return !text::trimmedWhitespace(searchText_).empty();
}

// A message needs both an active filter and groups that are all empty. A search takes precedence
// over the starred filter, and its text is quoted untrimmed.
std::optional<std::string> PhoneHome::noMatchText(const std::vector<PhoneLibraryGroup>& groups) const {
    const bool showsAny = std::any_of(groups.begin(), groups.end(),
                                      [](const PhoneLibraryGroup& g) { return !g.recordings.empty(); });
    if (showsAny || (!isSearching() && !starredOnly_)) return std::nullopt;
    if (isSearching()) return "No recordings match \"" + searchText_ + "\".";
    return std::string(home_texts::noStarredRecordings);
}

// Clears in both directions, so selecting starts with nothing chosen and leaves nothing behind.
void PhoneHome::toggleSelecting() {
    isSelecting_ = !isSelecting_;
    selection_.clear();
    openRow_.reset();
}

bool PhoneHome::isSelected(const Uuid& id) const {
    return std::find(selection_.begin(), selection_.end(), id) != selection_.end();
}

// New ids go to the end, so the selection keeps the order of choosing, which `moveSelection`
// passes on.
void PhoneHome::toggleSelection(const Uuid& id) {
    const auto it = std::find(selection_.begin(), selection_.end(), id);
    if (it != selection_.end())
        selection_.erase(it);
    else
        selection_.push_back(id);
}

// Survivors keep their order. Selecting stays on even if no id is left.
void PhoneHome::recordingsChanged() {
    std::unordered_set<Uuid> present;
    for (const auto& r : app_->recordings()) present.insert(r.id);
    std::erase_if(selection_, [&](const Uuid& id) { return !present.contains(id); });
}

void PhoneHome::openRecording(const Uuid& recording) {
    openRow_.reset();
    app_->setRecordingToPresent(recording);
}

void PhoneHome::openViewer(const Recording& recording, std::optional<double> place) {
    viewer_ = PhoneViewerRequest{recording, viewerStartBefore(place)};
}

// The random id tells two requests for the same recording apart. Kind and target are what
// `savePrompt` later acts on.
void PhoneHome::requestRename(const Recording& recording) {
    prompt_ = PhoneNameRequest{Uuid::random(),
                               PhoneNameRequest::Kind::renameRecording,
                               "Rename Recording",
                               std::nullopt,
                               "Save",
                               recording.displayName,
                               recording.id};
}

// Nothing is deleted until `confirmDeleteRecordings` runs.
void PhoneHome::requestDelete(const Recording& recording) {
    deletingRecordings_ = PhoneDeleteRequest{Uuid::random(), {recording}};
}

void PhoneHome::requestMove(const Recording& recording) {
    moving_ = PhoneMoveRequest{Uuid::random(), {recording.id}};
}

void PhoneHome::requestRenameSubject(const store::LibraryPatient& subject) {
    prompt_ = PhoneNameRequest{Uuid::random(),   PhoneNameRequest::Kind::renameSubject,
                               "Rename Subject", std::nullopt,
                               "Save",           subject.name,
                               subject.id};
}

void PhoneHome::requestDeleteSubject(const store::LibraryPatient& subject) {
    deletingSubject_ = subject;
}

// There is no target, since the subject does not exist until the prompt is saved.
void PhoneHome::requestNewSubject() {
    prompt_ = PhoneNameRequest{
        Uuid::random(), PhoneNameRequest::Kind::newSubject, "New Subject", std::nullopt, "Create", "",
        std::nullopt};
}

void PhoneHome::setStarred(const Recording& recording, bool starred) {
    (void)app_->setRecordingStarred(recording.id, starred);
}

void PhoneHome::setPinned(const Recording& recording, bool pinned) {
    (void)app_->setRecordingPinned(recording.id, pinned);
}

void PhoneHome::setSubjectPinned(const store::LibraryPatient& subject, bool pinned) {
    (void)app_->setPatientPinned(subject.id, pinned);
}

// The model stores the opposite, collapsed, so opening passes false.
void PhoneHome::setSubjectOpen(const store::LibraryPatient& subject, bool open) {
    (void)app_->setPatientCollapsed(subject.id, !open);
}

// The selection stays as it is until `moveFinished` clears it.
void PhoneHome::moveSelection() {
    moving_ = PhoneMoveRequest{Uuid::random(), selection_};
}

// Walking the app's list puts the request in library order and leaves out ids no longer there. If
// none remain, no request is made.
void PhoneHome::deleteSelection() {
    std::vector<Recording> chosen;
    for (const auto& r : app_->recordings())
        if (isSelected(r.id)) chosen.push_back(r);
    if (chosen.empty()) return;
    deletingRecordings_ = PhoneDeleteRequest{Uuid::random(), std::move(chosen)};
}

void PhoneHome::savePrompt(const std::string& text) {
    if (!prompt_) return;
    // A copy is needed because the reset below destroys the stored prompt.
    const PhoneNameRequest prompt = *prompt_;
    prompt_.reset();
    switch (prompt.kind) {
        case PhoneNameRequest::Kind::newSubject:
            (void)app_->createPatient(text);
            // Shows the library page after creating a subject; coming from the other page, this
            // also ends any selection.
            setPage(Page::library);
            break;
        case PhoneNameRequest::Kind::renameRecording:
            if (prompt.target) (void)app_->renameRecording(*prompt.target, text);
            break;
        case PhoneNameRequest::Kind::renameSubject:
            if (prompt.target) (void)app_->renamePatient(*prompt.target, text);
            break;
        // A sample rate prompt changes nothing in this class beyond being closed.
        case PhoneNameRequest::Kind::sampleRate:
            break;
    }
}

void PhoneHome::confirmDeleteRecordings() {
    if (!deletingRecordings_) return;
    const PhoneDeleteRequest request = std::move(*deletingRecordings_);
    deletingRecordings_.reset();
    openRow_.reset();
    // Stops at the first failure. For A, B and C with B failing, A is deleted and leaves the
    // selection, while B and C are untouched and stay selected if they were.
    for (const auto& r : request.recordings) {
        if (const auto failure = app_->deleteRecording(r.id)) {
            app_->showError(*failure);
            return;
        }
        std::erase(selection_, r.id);
    }
    // Reached only when all deletions succeeded. Other recordings still selected keep the
    // selecting mode on.
    if (selection_.empty()) isSelecting_ = false;
}

void PhoneHome::confirmDeleteSubject() {
    if (!deletingSubject_) return;
    // Moved out first, because the id is still needed after the reset.
    const store::LibraryPatient subject = std::move(*deletingSubject_);
    deletingSubject_.reset();
    openRow_.reset();
    (void)app_->deletePatient(subject.id);
}

void PhoneHome::moveFinished() {
    moving_.reset();
    isSelecting_ = false;
    selection_.clear();
}

// Null for an unknown id. Look the recording up again after the library changes instead of keeping
// the pointer.
const Recording* PhoneHome::recording(const Uuid& id) const {
    for (const auto& r : app_->recordings())
        if (r.id == id) return &r;
    return nullptr;
}

// The three are cleared together so that no hidden selection or open row carries over to another
// page.
void PhoneHome::endSelection() {
    isSelecting_ = false;
    selection_.clear();
    openRow_.reset();
}

}  // namespace nevo::compact
