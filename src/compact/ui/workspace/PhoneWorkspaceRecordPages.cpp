/*
 * Holds the models behind the Workspace record pages: handoffs, windows, presets, decisions and
 * projects, plus the editor of one saved window. Each list page subscribes to the application
 * model, and its rebuild() derives all rows again from the records, hands them to the row lists
 * and then emits changed(). Deletes and saves go to the application model and do not touch the
 * rows directly; the subscription brings the result back. The handoffs and projects pages also run
 * a queue of file checks, whose answers call rebuild() again. The window editor works on copies
 * taken when it is made and writes back only in save().
 */
#include "compact/ui/workspace/PhoneWorkspaceRecordPages.h"

#include <algorithm>
#include <set>

#include "analysis/AnalysisDataSources.h"
#include "compact/analysis/CompactAnalysisUtilities.h"
#include "compact/analysis/PhoneAnalysisHome.h"
#include "compact/sheets/PhoneExportShares.h"
#include "compact/workspace/PhoneWorkspaceRecords.h"
#include "kit/PhoneTemporaryFolders.h"
#include "kit/ui/QtConversions.h"
#include "store/DurableExportStore.h"
#include "workspacepages/research/AssetPages.h"
#include "workspacepages/ui/AssetAvailabilityCache.h"

using namespace nevo;
using namespace nevo::compact;
using nevo::qt::text;

namespace {

// Gives null both for an id that does not parse and for one that is not listed. The pointer refers
// into the given list, so it must not be kept past a change of that list.
template <typename T>
const T* findById(const std::vector<T>& list, const QString& id) {
    const auto uuid = qt::uuid(id);
    if (!uuid) return nullptr;
    for (const auto& item : list)
        if (item.id == *uuid) return &item;
    return nullptr;
}

// The roles of a record row (PhoneRecordCard): a missing one reads as an empty text.
const QList<QByteArray> kRecordRoles{"rowId", "title", "line", "time", "stateText", "stateColour"};

// The base of every record row here. Pages that need more roles, such as a state or a start time,
// add them to the returned map.
QVariantMap line(const QString& id, const std::string& title, const std::string& second,
                 const QString& time = {}) {
    return {{"id", id}, {"title", text(title)}, {"line", text(second)}, {"time", time}};
}

}  // namespace

// ---- handoff checks ------------------------------------------------------------------------------

PhoneHandoffChecks::PhoneHandoffChecks(const PhoneRecordPageParts& parts)
    : model_(parts.model),
      presence_(workspacepages::AssetAvailabilityCache::make(parts.model, parts.executor)) {}

// An answer can still arrive after this object is gone. Its callback holds only a weak pointer to
// alive_ and a copy of the token, and it looks at both before it touches a member.
PhoneHandoffChecks::~PhoneHandoffChecks() {
    *alive_ = false;
    cancel();
}

// The queue goes but outcomes_ stays, so records already checked keep their state and are not
// checked again by the next pass.
void PhoneHandoffChecks::cancel() {
    if (run_) run_->cancel();
    run_.reset();
    queue_.clear();
    position_ = 0;
}

// Starts a new pass and ends the one before it. With A already checked, a call with A, B and C
// queues only B and C; when nothing is left, no pass starts.
void PhoneHandoffChecks::check(std::vector<LocalExportRecord> records) {
    cancel();
    std::erase_if(records, [&](const LocalExportRecord& r) { return outcomes_.count(r.id) > 0; });
    if (records.empty() || !model_) return;
    // The queue takes a copy, since the records themselves are moved into the presence check
    // below. Queue, run and callback must all be in place before refresh(), because its answer
    // calls next(), which does nothing without a run.
    queue_ = records;
    run_.emplace();
    const CancellationToken token = run_->token();
    // The store's presence check runs off the GUI thread first; the pass starts on its answer.
    std::weak_ptr<bool> alive = alive_;
    // The callback carries the token of its own pass, so an answer that belongs to a cancelled
    // pass is dropped and does not advance the new queue.
    presence_->updated = [this, alive, token] {
        if (alive.expired() || token.isCancelled()) return;
        next();
    };
    presence_->refresh(std::move(records));
}

// Handles one record per step and calls itself for the following one, so at most one verification
// of a pass is under way. The pass ends when position_ reaches the end of the queue.
void PhoneHandoffChecks::next() {
    if (!run_ || position_ >= queue_.size()) return;
    // A copy, because changed() below can lead to a rebuild that calls check() and replaces the
    // queue.
    const LocalExportRecord record = queue_[position_++];
    // Reached when the same record is queued twice: the first answer serves for both.
    if (outcomes_.count(record.id)) return next();
    // A record with a stated reason for being unavailable, or whose files the presence check did
    // not find, is settled as failed at once and skips the verification.
    if (record.availabilityReason || !presence_->available(record)) {
        outcomes_[record.id] = false;
        if (changed) changed();
        return next();
    }
    const CancellationToken token = run_->token();
    std::weak_ptr<bool> alive = alive_;
    model_->verifiedExportURL(record, token, [this, alive, token, id = record.id](auto url) {
        // A check cut short by the page stores nothing: the record is checked again next time.
        if (alive.expired() || token.isCancelled()) return;
        // Only whether a URL came back is kept. The URL itself is not used here; sharing runs the
        // verification again.
        outcomes_[id] = url.has_value();
        if (changed) changed();
        next();
    });
}

// Three answers: no value while the record is unchecked, true when it was verified, false when it
// was not. The pages show the first case as no state, so it must not be folded into false.
std::optional<bool> PhoneHandoffChecks::outcome(const Uuid& id) const {
    const auto found = outcomes_.find(id);
    if (found == outcomes_.end()) return std::nullopt;
    return found->second;
}

// ---- handoffs ------------------------------------------------------------------------------------

PhoneHandoffsPageModel::PhoneHandoffsPageModel(PhoneRecordPageParts parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)), checks_(parts_), rowList_(this, kRecordRoles) {
    // Set before the first rebuild(), which already starts the checks whose answers arrive through
    // this callback.
    checks_.changed = [this] { rebuild(); };
    if (parts_.model) subscription_ = parts_.model->subscribe([this] { rebuild(); });
    rebuild();
}

// A share still being prepared is cancelled, and the folders of a finished one are removed here in
// case shareClosed() was not called before the page went.
PhoneHandoffsPageModel::~PhoneHandoffsPageModel() {
    if (shares_) shares_->cancel();
    removeShareFolders(shareFolders_, kit::phoneShareFolder());
}

QString PhoneHandoffsPageModel::recordingId() const {
    return recording_ ? qt::idText(*recording_) : QString();
}
// A text that does not parse as an id clears the recording, which also empties the subtitle.
void PhoneHandoffsPageModel::setRecordingId(const QString& id) {
    recording_ = qt::uuid(id);
    rebuild();
}
QString PhoneHandoffsPageModel::highlightedId() const {
    return highlighted_ ? qt::idText(*highlighted_) : QString();
}
void PhoneHandoffsPageModel::setHighlightedId(const QString& id) {
    highlighted_ = qt::uuid(id);
    rebuild();
}

// Derives the list, the card of the latest handoff and the checks to run. listed_ is replaced
// first, since record() and the actions built on it search the handoffs on show, not the whole
// store.
void PhoneHandoffsPageModel::rebuild() {
    if (!parts_.model) return;
    const auto& recordings = parts_.model->recordings();
    listed_ = phoneHandoffs(parts_.model->exportRecords(), recording_);
    subtitle_ = recording_ ? text(phoneRecordingName(recordings, *recording_)) : QString();
    const Timestamp now = parts_.now();
    // Shared by the rows and the latest card, so both show the same state for the same record. An
    // unchecked record gets empty texts, not "Needs check".
    auto state = [&](const LocalExportRecord& r, QVariantMap& row) {
        const auto outcome = checks_.outcome(r.id);
        row["state"] = outcome ? (*outcome ? "Verified" : "Needs check") : "";
        row["stateColour"] = outcome ? (*outcome ? "green" : "orange") : "";
    };
    rows_.clear();
    for (const auto& r : listed_) {
        // A record whose path is not confined to the documents folder yields no asset. Its files
        // are not read, but the row is still listed with an empty file list.
        const auto asset = phoneConfinedHandoffPath(r, parts_.documents);
        const auto files = asset ? kit::phoneHandoffFiles(*asset) : std::vector<kit::PhoneHandoffFile>{};
        QVariantMap row = line(qt::idText(r.id), r.title, phoneHandoffLine(r, files, recordings, false, now));
        state(r, row);
        rows_.push_back(row);
    }
    // Cleared before the search, so a card does not outlive the handoff it described when the list
    // becomes empty.
    latest_.clear();
    hasLatest_ = false;
    if (const auto* r = phoneLatestHandoff(listed_, highlighted_)) {
        const auto asset = phoneConfinedHandoffPath(*r, parts_.documents);
        const auto files = asset ? kit::phoneHandoffFiles(*asset) : std::vector<kit::PhoneHandoffFile>{};
        std::vector<std::string> names;
        for (const auto& f : files) names.push_back(f.name);
        hasLatest_ = true;
        latest_ = line(qt::idText(r->id), r->title, phoneHandoffLine(*r, files, recordings, true, now));
        state(*r, latest_);
        QStringList chips;
        for (const auto& c : phoneHandoffChips(kit::phoneHandoffLabels(names))) chips.push_back(text(c));
        latest_["chips"] = chips;
    }
    std::vector<Uuid> ids;
    for (const auto& r : listed_) ids.push_back(r.id);
    // Checks start only when the listed ids differ from the last time. Each answer calls
    // rebuild(); without this comparison, the answer for A in a list of A and B would cancel the
    // very pass that still has to check B.
    if (ids != checkedIds_) {
        checkedIds_ = ids;
        checks_.check(listed_);
    }
    rowList_.setRows(rows_);
    emit changed();
}

// The pointer refers into listed_, which the next rebuild() replaces, so use it at once and keep a
// copy of whatever is needed later.
const LocalExportRecord* PhoneHandoffsPageModel::record(const QString& id) const {
    return findById(listed_, id);
}

QString PhoneHandoffsPageModel::deletionTitle(const QString& id) const {
    const auto* r = record(id);
    return r ? text(phoneDeleteTitle(r->title)) : QString();
}

bool PhoneHandoffsPageModel::deleteHandoff(const QString& id) {
    const auto* r = record(id);
    return r && parts_.model && parts_.model->deleteExportRecord(r->id);
}

// Verifies the handoff, copies it to a temporary folder and announces the copy through
// shareReady(). shares_ doubles as the busy mark: while one share is being prepared, a further
// call is ignored.
void PhoneHandoffsPageModel::share(const QString& id) {
    const auto* r = record(id);
    if (!r || !parts_.model || shares_) return;
    // Only a record whose files lie inside the store is handed to the check and the copy.
    if (!phoneConfinedHandoffPath(*r, parts_.documents)) return;
    PhoneShareServices services;
    const auto root = kit::phoneShareFolder();
    // The application model is captured instead of the page, so the verification does not reach
    // back into this object.
    services.verify = [model = parts_.model](const LocalExportRecord& record, const CancellationToken& cancel,
                                             PhoneShareServices::Verified done) {
        model->verifiedExportURL(record, cancel, std::move(done));
    };
    services.prepare = [root](const std::filesystem::path& asset, const CancellationToken& cancel) {
        return store::DurableExportStore::prepareShare(asset, cancel, root);
    };
    services.executor = parts_.executor;
    services.temporaryRoot = root;
    // Taken now as a value, because the record pointer may no longer be valid when the outcome
    // arrives.
    const QString title = text(r->title);
    shares_ = PhoneRecordShares::start(std::move(services), {*r}, [this, title](PhoneSharesOutcome outcome) {
        // Cleared before any signal goes out, so listeners find the page idle and a new share can
        // begin.
        shares_.reset();
        if (outcome.error && parts_.model) parts_.model->setActiveError(*outcome.error);
        if (outcome.shares && !outcome.shares->urls.empty()) {
            // The folders are remembered before shareReady() is emitted; shareClosed() needs them
            // to remove the copies once the sheet is done with them.
            shareFolders_ = outcome.shares->folders;
            emit changed();
            emit shareReady(
                QUrl::fromLocalFile(QString::fromStdString(outcome.shares->urls.front().string())), title);
            return;
        }
        emit changed();
    });
    emit changed();
}

// Emptying the list afterwards makes a second call, or the destructor, find nothing left to
// remove.
void PhoneHandoffsPageModel::shareClosed() {
    removeShareFolders(shareFolders_, kit::phoneShareFolder());
    shareFolders_.clear();
}

bool PhoneHandoffsPageModel::hasStoredAsset(const QString& id) const {
    return !storedAsset(id).isEmpty();
}

// Points at the stored files themselves, not at a shared copy. An unknown id or a path outside the
// documents folder gives an empty URL, which is what hasStoredAsset() tests.
QUrl PhoneHandoffsPageModel::storedAsset(const QString& id) const {
    const auto* r = record(id);
    if (!r) return {};
    const auto asset = phoneConfinedHandoffPath(*r, parts_.documents);
    return asset ? QUrl::fromLocalFile(QString::fromStdString(asset->string())) : QUrl();
}

// Ends the running pass only. Outcomes found so far stay on the rows.
void PhoneHandoffsPageModel::stopChecks() {
    checks_.cancel();
}

// ---- windows -------------------------------------------------------------------------------------

PhoneWindowsPageModel::PhoneWindowsPageModel(PhoneRecordPageParts parts, QObject* parent)
    : QObject(parent),
      parts_(std::move(parts)),
      sectionList_(this, {"rowId", "title", "count", "shown"},
                   {"rowId", "title", "line", "saved", "start", "duration", "shown"}) {
    if (parts_.model) subscription_ = parts_.model->subscribe([this] { rebuild(); });
    rebuild();
}

// The recording filter belongs to the list being left, and its recording may have no windows in
// the other one, so it is dropped. The search text is kept.
void PhoneWindowsPageModel::setExcluded(bool excluded) {
    excluded_ = excluded;
    filter_.reset();
    rebuild();
}
QString PhoneWindowsPageModel::recordingFilter() const {
    return filter_ ? qt::idText(*filter_) : QString();
}
// A text that does not parse as an id removes the filter; the chip with the empty value produced
// by rebuild() relies on this.
void PhoneWindowsPageModel::setRecordingFilter(const QString& id) {
    filter_ = qt::uuid(id);
    rebuild();
}
// An unchanged query returns early, since a rebuild derives both window lists again.
void PhoneWindowsPageModel::setQuery(const QString& query) {
    if (query == query_) return;
    query_ = query;
    rebuild();
}

// Derives the windows twice: sections_ holds only those that match the search, while sectionList_
// gets all that pass the recording filter, each with a shown mark. Both start from the same items,
// so their ids agree.
void PhoneWindowsPageModel::rebuild() {
    if (!parts_.model) return;
    const auto items = excluded_ ? phoneWindowItems(parts_.model->excludedWindows())
                                 : phoneWindowItems(parts_.model->savedWindows());
    const auto list = phoneWindowList(items, parts_.model->recordings(), query_.toStdString(), filter_);
    chips_.clear();
    for (const auto& c : list.chips)
        chips_.push_back(QVariantMap{{"value", c.recording ? qt::idText(*c.recording) : QString()},
                                     {"title", text(c.title)},
                                     {"count", static_cast<int>(c.count)}});
    // For a recording with three windows of which one matches the search, this section has one row
    // and a count of 1.
    sections_.clear();
    for (const auto& s : list.sections) {
        QVariantList rows;
        for (const auto& item : s.items) {
            QVariantMap row = line(qt::idText(item.id), item.title, phoneWindowLine(item));
            row["saved"] = !excluded_;
            row["start"] = item.start;
            row["duration"] = item.duration;
            rows.push_back(row);
        }
        sections_.push_back(QVariantMap{{"id", qt::idText(s.recording)},
                                        {"title", text(s.title)},
                                        {"count", static_cast<int>(s.items.size())},
                                        {"rows", rows}});
    }
    isEmpty_ = list.matchedNothing;
    const auto empty = phoneWindowsEmptyText(query_.toStdString(), excluded_);
    emptyText_ = {{"icon", text(empty.icon)}, {"title", text(empty.title)}, {"line", text(empty.line)}};
    // The page lists every window the recording filter keeps, those the search leaves out hidden:
    // a keystroke shows and hides rows in place instead of making them again.
    std::set<Uuid> shown;
    for (const auto& s : list.sections)
        for (const auto& item : s.items) shown.insert(item.id);
    QVariantList listed;
    // The same derivation with an empty search. For that recording all three rows are listed, one
    // of them shown, and the count is again 1; if none matched, the count would be 0 and the whole
    // section hidden.
    for (const auto& s : phoneWindowList(items, parts_.model->recordings(), "", filter_).sections) {
        QVariantList rows;
        int count = 0;
        for (const auto& item : s.items) {
            QVariantMap row = line(qt::idText(item.id), item.title, phoneWindowLine(item));
            row["saved"] = !excluded_;
            row["start"] = item.start;
            row["duration"] = item.duration;
            row["shown"] = shown.count(item.id) != 0;
            count += row["shown"].toBool() ? 1 : 0;
            rows.push_back(row);
        }
        listed.push_back(QVariantMap{{"id", qt::idText(s.recording)},
                                     {"title", text(s.title)},
                                     {"count", count},
                                     {"shown", count > 0},
                                     {"rows", rows}});
    }
    sectionList_.setSections(listed);
    emit changed();
}

// False for every id while the excluded windows are on show, even if a saved window has that id.
bool PhoneWindowsPageModel::isStoredSavedWindow(const QString& id) const {
    return !excluded_ && parts_.model && findById(parts_.model->savedWindows(), id);
}

// Looks only in the list on show, then confirms that the recording still exists, since a window
// can outlast it.
QString PhoneWindowsPageModel::recordingOf(const QString& id) const {
    if (!parts_.model) return {};
    std::optional<Uuid> recording;
    if (const auto* w = findById(parts_.model->savedWindows(), id); w && !excluded_)
        recording = w->recordingId;
    if (const auto* w = findById(parts_.model->excludedWindows(), id); w && excluded_)
        recording = w->recordingId;
    if (!recording) return {};
    for (const auto& r : parts_.model->recordings())
        if (r.id == *recording) return qt::idText(r.id);
    return {};  // a recording that is gone opens nothing
}

// Excluded windows keep their start under another field name, hence the two lookups. An id found
// in neither list gives 0, which cannot be told from a window starting at 0.
double PhoneWindowsPageModel::startOf(const QString& id) const {
    if (!parts_.model) return 0;
    if (!excluded_)
        if (const auto* w = findById(parts_.model->savedWindows(), id)) return w->start;
    if (const auto* w = findById(parts_.model->excludedWindows(), id)) return w->startTime;
    return 0;
}

// The saved windows' label and the excluded windows' title serve as the same text on the page.
QString PhoneWindowsPageModel::labelOf(const QString& id) const {
    if (!parts_.model) return {};
    if (!excluded_)
        if (const auto* w = findById(parts_.model->savedWindows(), id)) return text(w->label);
    if (const auto* w = findById(parts_.model->excludedWindows(), id)) return text(w->title);
    return {};
}

QString PhoneWindowsPageModel::deletionTitle(const QString& id) const {
    return text(phoneDeleteTitle(labelOf(id).toStdString()));
}

QString PhoneWindowsPageModel::deletionMessage() const {
    return excluded_ ? QStringLiteral(
                           "The excluded window is removed from this device. New analyses will include "
                           "that stretch again.")
                     : QStringLiteral(
                           "The saved window is removed from this device. Runs made from it keep their "
                           "own range.");
}

// The list on show decides which store is asked, so excluded_ must still be what it was when the
// row was picked.
bool PhoneWindowsPageModel::deleteWindow(const QString& id) {
    const auto uuid = qt::uuid(id);
    if (!uuid || !parts_.model) return false;
    return excluded_ ? parts_.model->deleteExcludedWindow(*uuid) : parts_.model->deleteSavedWindow(*uuid);
}

// Changes a copy and hands it to the application model, so the stored window is not altered if the
// save fails. The label is stored as typed, and excluded windows cannot be renamed here.
bool PhoneWindowsPageModel::rename(const QString& id, const QString& label) {
    if (!parts_.model) return false;
    const auto* w = findById(parts_.model->savedWindows(), id);
    if (!w) return false;
    SavedResearchWindow copy = *w;
    copy.label = label.toStdString();
    copy.updatedAt = parts_.now();
    return parts_.model->saveSavedWindow(copy);
}

// Builds a power spectrum route over the window's range and returns the text keepRoute() gives for
// it. The result is empty when the window or its recording is gone, or when no route keeper was
// supplied.
QString PhoneWindowsPageModel::analyze(const QString& id) {
    if (!parts_.model || !parts_.keepRoute) return {};
    const auto* w = findById(parts_.model->savedWindows(), id);
    if (!w) return {};
    const Recording* recording = nullptr;
    for (const auto& r : parts_.model->recordings())
        if (r.id == w->recordingId) recording = &r;
    if (!recording) return {};
    PhoneAnalysisRoute route;
    route.module = analysispages::ResearchAnalysisModule::powerSpectrum;
    auto& c = route.context;
    // The route takes its own copy of the recording, because the pointer refers into the model's
    // list and the route is used after this call.
    c.recording = *recording;
    c.origin = AnalysisLaunchOrigin::viewer;
    c.visibleStart = w->start;
    c.visibleDuration = w->duration;
    // A recording without a stored viewer filter starts from the default settings.
    c.filterSettings = recording->viewerFilter.value_or(FilterSettings{});
    // The window's own channels come first. A window saved with channels 2 and 5 offers those two,
    // and one saved with none offers the recording's selection; either list is then narrowed to
    // the channels that can be analyzed.
    c.initialChannelIndexes = analyzableChannelIndexes(
        w->channelIndexes.empty() ? recording->selectedChannelIndexes : w->channelIndexes, *recording);
    c.scopeKind = ResearchScopeKind::savedWindow;
    c.initialDataSourceID = "raw";
    return parts_.keepRoute(std::move(route));
}

// ---- the window editor ---------------------------------------------------------------------------

PhoneWindowEditorModel::PhoneWindowEditorModel(PhoneRecordPageParts parts, const Uuid& window,
                                               QObject* parent)
    : QObject(parent), parts_(std::move(parts)) {
    // Copies the window and its recording, so later changes to the records do not disturb the
    // edit. When the window is missing, the method returns before the recording is looked up, so
    // recording_ also stays empty; save() depends on that.
    if (!parts_.model) return;
    for (const auto& w : parts_.model->savedWindows())
        if (w.id == window) window_ = w;
    if (!window_) return;
    for (const auto& r : parts_.model->recordings())
        if (r.id == window_->recordingId) recording_ = r;
    name_ = text(window_->label);
    start_ = window_->start;
    // The editor works with an end time instead of a length: a window from 12.5 s lasting 30 s is
    // edited as 12.5 to 42.5.
    end_ = window_->start + window_->duration;
    chosen_.insert(window_->channelIndexes.begin(), window_->channelIndexes.end());
}

QString PhoneWindowEditorModel::recordingName() const {
    return recording_ ? text(phoneRecordingName(*recording_)) : QString();
}
// An unchanged name emits nothing, so a text field bound to it does not answer its own update.
void PhoneWindowEditorModel::setName(const QString& name) {
    if (name == name_) return;
    name_ = name;
    emit changed();
}
// A warning only: canSave() does not look at the name.
QString PhoneWindowEditorModel::nameWarning() const {
    return text(phoneWindowNameWarning(name_.toStdString()).value_or(""));
}
QString PhoneWindowEditorModel::startText() const {
    return text(kit::phoneClockTenthsText(start_));
}
QString PhoneWindowEditorModel::endText() const {
    return text(kit::phoneClockTenthsText(end_));
}
// While the end is not after the start there is no length to show: 20 to 20, or 20 to 15, reads
// "None".
QString PhoneWindowEditorModel::lengthText() const {
    return end_ > start_ ? text(kit::phoneDurationText(end_ - start_)) : QStringLiteral("None");
}
// The second number counts the recording's signal channels, the ones channels() lists, so 3 chosen
// out of 8 reads "3 of 8".
QString PhoneWindowEditorModel::channelCountText() const {
    const auto usable = recording_ ? workspacepages::windowSignalChannels(*recording_).size() : 0;
    return QStringLiteral("%1 of %2").arg(chosen_.size()).arg(usable);
}
QVariantList PhoneWindowEditorModel::channels() const {
    QVariantList list;
    if (!recording_) return list;
    for (const auto& ch : workspacepages::windowSignalChannels(*recording_))
        list.push_back(QVariantMap{{"index", static_cast<int>(ch.index)},
                                   {"label", text(ch.label)},
                                   {"on", chosen_.count(ch.index) > 0}});
    return list;
}
// No value means the window can be saved. Without a recording there is no duration to check the
// range against, so that case is a problem in itself.
std::optional<std::string> PhoneWindowEditorModel::check() const {
    if (!recording_) return std::string(window_editor_texts::saveFailed);
    return phoneWindowProblem(start_, end_, recording_->durationSeconds, chosen_.size());
}
// The reason of a failed save comes before the live check. It stays until setTime() accepts a new
// value.
QString PhoneWindowEditorModel::problem() const {
    if (failed_) return *failed_;
    return text(check().value_or(""));
}
bool PhoneWindowEditorModel::canSave() const {
    return found() && !check();
}
QString PhoneWindowEditorModel::timeMessage() const {
    return text(window_editor_texts::timeMessage);
}

// Text that cannot be read as a time leaves the old value in place. Start and end are not compared
// here, so they may cross for a while between two edits; check() then reports it.
void PhoneWindowEditorModel::setTime(const QString& which, const QString& typed) {
    if (!recording_) return;
    const auto value = phoneTypedWindowTime(typed.toStdString(), recording_->durationSeconds);
    if (!value) return;
    (which == QStringLiteral("start") ? start_ : end_) = *value;
    failed_.reset();
    emit changed();
}
// Adds exactly the channels that channels() lists, after dropping whatever was chosen before.
void PhoneWindowEditorModel::chooseAll() {
    if (!recording_) return;
    chosen_.clear();
    for (const auto& ch : workspacepages::windowSignalChannels(*recording_)) chosen_.insert(ch.index);
    emit changed();
}
void PhoneWindowEditorModel::chooseNone() {
    chosen_.clear();
    emit changed();
}
// erase() returns how many entries it removed: 0 means the channel was off, so it is switched on.
void PhoneWindowEditorModel::toggle(int index) {
    if (!chosen_.erase(index)) chosen_.insert(index);
    emit changed();
}
// A passing canSave() implies a recording, and the constructor looks that up only after it has
// found the window, so window_ can be read here without a further test.
bool PhoneWindowEditorModel::save() {
    if (!canSave() || !parts_.model) return false;
    const auto edited = phoneEditedWindow(*window_, name_.toStdString(), start_, end_, chosen_, parts_.now());
    if (parts_.model->saveSavedWindow(edited)) return true;
    // Read directly after the failed save, while the application's active error still describes
    // it. An empty text falls back to the general message.
    const std::string reason = parts_.model->activeError();
    failed_ = reason.empty() ? text(window_editor_texts::saveFailed) : text(reason);
    emit changed();
    return false;
}

// ---- presets -------------------------------------------------------------------------------------

PhonePresetsPageModel::PhonePresetsPageModel(PhoneRecordPageParts parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)), rowList_(this, kRecordRoles) {
    if (parts_.model) subscription_ = parts_.model->subscribe([this] { rebuild(); });
    rebuild();
}

// Kinds run from 0 to 2 (parameters, preprocessing, channel groups); 5 becomes 2 and -1 becomes 0,
// so every later branch on kind_ has a match.
void PhonePresetsPageModel::setKind(int kind) {
    kind_ = std::clamp(kind, 0, 2);
    rebuild();
}

// Lists one kind at a time. The rows are kept as maps because deletionTitle() reads the names back
// from them.
void PhonePresetsPageModel::rebuild() {
    if (!parts_.model) return;
    rows_.clear();
    if (kind_ == 0)
        for (const auto& p : parts_.model->parameterPresets())
            rows_.push_back(line(qt::idText(p.id), p.name, phoneParameterPresetLine(p)));
    else if (kind_ == 1)
        for (const auto& p : parts_.model->preprocessingPresets())
            rows_.push_back(line(qt::idText(p.id), p.name, p.summary));
    else
        for (const auto& p : parts_.model->regionPresets())
            rows_.push_back(line(qt::idText(p.id), p.name, phoneRegionPresetLine(p)));
    rowList_.setRows(rows_);
    emit changed();
}

// Searches the rows on show instead of the three preset lists, so one lookup serves every kind.
QString PhonePresetsPageModel::deletionTitle(const QString& id) const {
    for (const auto& row : rows_)
        if (row.toMap().value("id").toString() == id)
            return text(phoneDeleteTitle(row.toMap().value("title").toString().toStdString()));
    return {};
}

QString PhonePresetsPageModel::deletionMessage() const {
    switch (kind_) {
        case 0:
            return QStringLiteral(
                "The preset is removed from this device. Runs saved with it keep their own settings.");
        case 1:
            return QStringLiteral(
                "The preset is removed from this device. Runs saved with it keep their own steps.");
        default:
            return QStringLiteral(
                "The channel groups preset is removed from this device. Figures already made with "
                "it do not change.");
    }
}

bool PhonePresetsPageModel::deletePreset(const QString& id) {
    const auto uuid = qt::uuid(id);
    if (!uuid || !parts_.model) return false;
    // The application refills the built-in presets when the last of a kind goes.
    if (kind_ == 0) return parts_.model->deleteParameterPreset(*uuid);
    if (kind_ == 1) return parts_.model->deletePreprocessingPreset(*uuid);
    return parts_.model->deleteRegionPreset(*uuid);
}

// Opens an editor on new groups for the recording, after closing any open one and dropping an
// unnamed draft. Returns false, with no editor, when the recording is not found.
bool PhonePresetsPageModel::startNewGroups(const QUuid& recordingId) {
    const auto id = qt::uuid(recordingId);
    closeEditor();
    draft_.reset();
    if (id && parts_.model)
        for (const auto& r : parts_.model->recordings())
            if (r.id == *id) {
                // No bipolar pairs and nothing to load: the groups start from the recording's own.
                editor_ = new PhoneChannelGroupsEditorModel(
                    nevo::compact::PhoneChannelGroupsEditor(r, phoneNewChannelGroups(r, parts_.now()), {},
                                                            {}),
                    [this](nevo::RegionPreset preset, bool save) {
                        finishGroupsEditing(std::move(preset), save);
                    },
                    this);
                break;
            }
    emit draftChanged();
    return editor_ != nullptr;
}

void PhonePresetsPageModel::closeEditor() {
    if (!editor_) return;
    // The editor may be the caller (its Done): it goes once that call has returned.
    editor_->deleteLater();
    // Cleared right away although the object lives until control returns to the event loop, so a
    // new editor can be opened and a second closeEditor() does nothing.
    editor_ = nullptr;
}

// Two endings: with save set, the preset goes straight to the store; otherwise it becomes a draft
// that waits for a name, to be finished by saveDraft() or dropped by discardDraft().
void PhonePresetsPageModel::finishGroupsEditing(nevo::RegionPreset preset, bool save) {
    closeEditor();
    if (save) {
        // The editor's own "Save as Preset…" has named it already.
        draft_.reset();
        emit draftChanged();
        if (parts_.model) parts_.model->saveRegionPreset(preset);
        return;
    }
    // The draft is in place before either signal, because listeners read draftName() in answer to
    // them.
    draft_ = std::move(preset);
    emit draftChanged();
    emit namingRequested(text(draft_->name));
}

void PhonePresetsPageModel::cancelGroupsEditing() {
    closeEditor();
    draft_.reset();
    emit draftChanged();
}

QString PhonePresetsPageModel::draftName() const {
    return draft_ ? text(draft_->name) : QString();
}

bool PhonePresetsPageModel::saveDraft(const QString& name) {
    if (!draft_ || !parts_.model) return false;
    // The copy must be made before discardDraft(), which empties draft_.
    RegionPreset preset = *draft_;
    preset.name = name.toStdString();  // as typed
    discardDraft();
    return parts_.model->saveRegionPreset(preset);
}

// Without a draft no signal goes out, so it can be called at any time.
void PhonePresetsPageModel::discardDraft() {
    if (!draft_) return;
    draft_.reset();
    emit draftChanged();
}

// ---- decisions -----------------------------------------------------------------------------------

PhoneDecisionsPageModel::PhoneDecisionsPageModel(PhoneRecordPageParts parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)), sectionList_(this, {"rowId", "title"}, kRecordRoles) {
    // Read before the first rebuild(), so hidden decisions do not appear even briefly. Later
    // record changes use this kept set; hide() is what updates it.
    if (parts_.settings) hidden_ = phoneHiddenDecisionIds(*parts_.settings);
    if (parts_.model) subscription_ = parts_.model->subscribe([this] { rebuild(); });
    rebuild();
}

// Decisions are not stored as records of their own: they are derived each time from the recordings
// and preprocessing runs, less the hidden ids.
void PhoneDecisionsPageModel::rebuild() {
    if (!parts_.model) return;
    const Timestamp now = parts_.now();
    sections_.clear();
    for (const auto& s : phoneDecisionSections(
             phoneDecisions(parts_.model->recordings(), parts_.model->preprocessingRuns(), hidden_))) {
        QVariantList rows;
        for (const auto& d : s.rows)
            rows.push_back(line(text(d.id), d.channel, d.line, text(phoneShortDateText(d.date, now))));
        // The name is the section's identity: its rows are grouped by it.
        sections_.push_back(
            QVariantMap{{"id", text(s.recordingName)}, {"title", text(s.recordingName)}, {"rows", rows}});
    }
    sectionList_.setSections(sections_);
    emit changed();
}

// With settings, the id is written and the set read back, so the page shows what was really
// stored. Without them, the id is hidden only for the life of this page.
void PhoneDecisionsPageModel::hide(const QString& id) {
    if (parts_.settings) {
        phoneHideDecision(*parts_.settings, id.toStdString());
        hidden_ = phoneHiddenDecisionIds(*parts_.settings);
    } else {
        hidden_.insert(id.toStdString());
    }
    // Hiding changes no record, so the subscription does not bring this update and the rows must
    // be derived here.
    rebuild();
}

// ---- projects ------------------------------------------------------------------------------------

PhoneProjectsPageModel::PhoneProjectsPageModel(PhoneRecordPageParts parts, QObject* parent)
    : QObject(parent),
      parts_(std::move(parts)),
      checks_(parts_),
      rowList_(this, kRecordRoles),
      recordingList_(this, kRecordRoles),
      runList_(this, kRecordRoles),
      handoffList_(this, kRecordRoles) {
    // Set before the first rebuild(), as on the handoffs page, so that an answer finds its
    // listener.
    checks_.changed = [this] { rebuild(); };
    if (parts_.model) subscription_ = parts_.model->subscribe([this] { rebuild(); });
    rebuild();
}

PhoneProjectsPageModel::~PhoneProjectsPageModel() = default;

QString PhoneProjectsPageModel::projectId() const {
    return project_ ? qt::idText(*project_) : QString();
}
// Chooses the project whose details are shown. A text that does not parse as an id leaves only the
// list of projects.
void PhoneProjectsPageModel::setProjectId(const QString& id) {
    project_ = qt::uuid(id);
    rebuild();
}

// Always fills the list of projects, and the three detail lists only when the chosen project
// exists. These are emptied first, so nothing of a project shown earlier remains.
void PhoneProjectsPageModel::rebuild() {
    if (!parts_.model) return;
    const auto& projects = parts_.model->projects();
    rows_.clear();
    for (const auto& p : projects) rows_.push_back(line(qt::idText(p.id), p.name, phoneProjectCountsText(p)));
    const ResearchProject* project = nullptr;
    if (project_)
        for (const auto& p : projects)
            if (p.id == *project_) project = &p;
    // Stays false both when no project is chosen and when the chosen one has been deleted, so the
    // page can tell when there is nothing to show.
    found_ = project != nullptr;
    recordings_.clear();
    runs_.clear();
    handoffs_.clear();
    runCount_ = 0;
    if (!project) {
        // No handoffs are on show any more, so the pass for the last project has no use. publish()
        // still has to run to empty the lists on screen.
        checks_.cancel();
        publish();
        return;
    }
    name_ = text(project->name);
    note_ = text(project->note);
    const Timestamp now = parts_.now();
    std::vector<const Recording*> members;
    // Walks the stored recordings, not the project's ids, so the rows follow the store's order and
    // an id whose recording is gone simply yields no row.
    for (const auto& r : parts_.model->recordings())
        if (std::find(project->recordingIds.begin(), project->recordingIds.end(), r.id) !=
            project->recordingIds.end()) {
            // The pointers refer into the model's list and are used only within this call.
            members.push_back(&r);
            recordings_.push_back(
                line(qt::idText(r.id), phoneRecordingName(r), phoneProjectRecordingLine(r)));
        }
    std::vector<AnalysisRunRecord> runs;
    for (const auto& run : parts_.model->analysisRuns())
        if (std::find(project->analysisRunIds.begin(), project->analysisRunIds.end(), run.id) !=
            project->analysisRunIds.end())
            runs.push_back(run);
    // Newest first; the stable sort leaves runs saved at the same moment in their stored order, so
    // the rows do not swap between rebuilds.
    std::stable_sort(runs.begin(), runs.end(),
                     [](const auto& a, const auto& b) { return a.savedAt > b.savedAt; });
    // Counted before the limit is applied: with a project of more runs than kProjectRunLimit, the
    // page lists the newest ones but still shows the full number.
    runCount_ = static_cast<int>(runs.size());
    for (std::size_t i = 0; i < runs.size() && i < kProjectRunLimit; ++i) {
        const auto& run = runs[i];
        const Recording* recording = nullptr;
        // Only the project's own recordings are searched. A run whose recording is not among them
        // falls back to the label saved with the run, and its range text is made without a
        // recording.
        for (const auto* r : members)
            if (r->id == run.recordingId) recording = r;
        const std::string name =
            phoneWithoutSession(recording ? phoneRecordingName(*recording) : run.recordingDisplayLabel);
        runs_.push_back(line(qt::idText(run.id), run.title, name + " | " + phoneRunRangeText(run, recording),
                             text(phoneShortDateText(run.savedAt, now))));
    }
    std::vector<LocalExportRecord> handoffs;
    // Starts from the records that phoneHandoffs() accepts, so an export that is not a handoff is
    // left out even when the project names it.
    for (const auto& r : phoneHandoffs(parts_.model->exportRecords()))
        if (std::find(project->exportRecordIds.begin(), project->exportRecordIds.end(), r.id) !=
            project->exportRecordIds.end())
            handoffs.push_back(r);
    for (const auto& r : handoffs) {
        const auto asset = phoneConfinedHandoffPath(r, parts_.documents);
        // A handoff whose path is not confined to the documents folder counts as having no files,
        // and its folder is not read.
        const auto count = asset ? kit::phoneHandoffFiles(*asset).size() : 0;
        handoffs_.push_back(line(qt::idText(r.id), r.title,
                                 phoneProjectHandoffLine(count, checks_.outcome(r.id)),
                                 text(phoneShortDateText(r.createdAt, now))));
    }
    std::vector<Uuid> ids;
    for (const auto& r : handoffs) ids.push_back(r.id);
    // The same guard as on the handoffs page: an answer rebuilds the rows with the same ids, which
    // must not restart the pass that gave it.
    if (ids != checkedIds_) {
        checkedIds_ = ids;
        checks_.check(handoffs);
    }
    publish();
}

// Every list is replaced before changed() is emitted, so the counts and texts read on the signal
// match the rows.
void PhoneProjectsPageModel::publish() {
    rowList_.setRows(rows_);
    recordingList_.setRows(recordings_);
    runList_.setRows(runs_);
    handoffList_.setRows(handoffs_);
    emit changed();
}

QString PhoneProjectsPageModel::deletionTitle(const QString& id) const {
    if (!parts_.model) return {};
    const auto* p = findById(parts_.model->projects(), id);
    return p ? text(phoneDeleteTitle(p->name)) : QString();
}

QString PhoneProjectsPageModel::deletionMessage() const {
    return QStringLiteral(
        "Only the project is removed. Its recordings, runs and exports stay on this device.");
}

// Only the project's id goes to the store. Its page state is left alone here; a following
// rebuild() finds the project gone and clears the details.
bool PhoneProjectsPageModel::deleteProject(const QString& id) {
    const auto uuid = qt::uuid(id);
    return uuid && parts_.model && parts_.model->deleteProject(*uuid);
}

#include "moc_PhoneWorkspaceRecordPages.cpp"
