/*
 * Turns the app model's recordings, subjects and runs into the lists, card and prompts of the Home
 * screen, and carries QML's actions back. Screen state such as search, sort, selection and open
 * prompts is kept in home_, while the data stays in app_. Changes from the app arrive in
 * appChanged(), and publish() then rebuilds both lists before it raises the notices. Actions that
 * can alter rows end in publish(); those that only open or close something raise the notices
 * alone. The class also makes the models of the pages and sheets opened from Home.
 */
#include "compact/ui/home/PhoneHomeModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cmath>

#include "compact/home/PhoneActivity.h"
#include "compact/home/PhoneHomeTexts.h"
#include "compact/ui/home/PhoneCSVImportModel.h"
#include "compact/ui/common/PhoneMoveToSubjectModel.h"
#include "compact/ui/home/PhoneNameRecordingModel.h"
#include "compact/ui/recording/PhoneRecordingPageModel.h"
#include "compact/ui/recording/PhoneSavedRunModel.h"
#include "kit/ui/QtConversions.h"

namespace nc = nevo::compact;
using nevo::qt::text;

namespace {

// Binds the role names that QML delegates read to the fields of a row. A field added to
// PhoneLibraryRow stays out of the delegates' reach until it has an entry here.
std::vector<RecordList<PhoneLibraryRow>::Role> libraryRoles() {
    using R = PhoneLibraryRow;
    return {
        {"key", [](const R& r) { return QVariant(r.key); }},
        {"kind", [](const R& r) { return QVariant(r.kind); }},
        {"groupId", [](const R& r) { return QVariant(r.groupId); }},
        {"title", [](const R& r) { return QVariant(r.title); }},
        {"count", [](const R& r) { return QVariant(r.count); }},
        {"isOpen", [](const R& r) { return QVariant(r.isOpen); }},
        {"lead", [](const R& r) { return QVariant(r.lead); }},
        {"subjectId", [](const R& r) { return QVariant(r.subjectId); }},
        {"subjectPinned", [](const R& r) { return QVariant(r.subjectPinned); }},
        {"recordingId", [](const R& r) { return QVariant(r.recordingId); }},
        {"durationText", [](const R& r) { return QVariant(r.durationText); }},
        {"isStarred", [](const R& r) { return QVariant(r.isStarred); }},
        {"isPinned", [](const R& r) { return QVariant(r.isPinned); }},
        {"statusTag", [](const R& r) { return QVariant(r.statusTag); }},
        {"spokenValue", [](const R& r) { return QVariant(r.spokenValue); }},
        {"isSelected", [](const R& r) { return QVariant(r.isSelected); }},
        {"isFirstInCard", [](const R& r) { return QVariant(r.isFirstInCard); }},
        {"isLastInCard", [](const R& r) { return QVariant(r.isLastInCard); }},
        {"separatorInset", [](const R& r) { return QVariant(r.separatorInset); }},
    };
}

}  // namespace

PhoneHomeModel::PhoneHomeModel(std::shared_ptr<nc::PhoneHomeAppModel> app, QObject* parent)
    : QObject(parent),
      app_(std::move(app)),
      home_(app_),
      clock_([] { return nevo::Timestamp::now(); }),
      libraryRows_(new RecordList<PhoneLibraryRow>(
          libraryRoles(), [](const PhoneLibraryRow& r) { return r.key; }, this)),
      activityRows_(makeActivityRowList(this)) {
    // Subscribes before the first publish(), which fills the lists so that QML finds them ready
    // without waiting for a change.
    subscription_ = app_->subscribe([this](nc::PhoneHomeChange change) { appChanged(change); });
    publish();
}

PhoneHomeModel::~PhoneHomeModel() = default;

void PhoneHomeModel::setSheets(PhoneSheetMaker* sheets) {
    if (sheets_ == sheets) return;
    sheets_ = sheets;
    emit sheetsChanged();
}

// Call this before the page and sheet makers: without an intake model the naming and CSV sheets
// come back null, and the page makers pass the executor and strips on just as they are held here.
void PhoneHomeModel::setPageContext(std::shared_ptr<nevo::Executor> executor, ActivityStripFeed strips,
                                    std::shared_ptr<nevo::library::IntakeAppModel> intake) {
    executor_ = std::move(executor);
    strips_ = std::move(strips);
    intake_ = std::move(intake);
}

PhoneRecordingPageModel* PhoneHomeModel::makeRecordingPage(QObject* parent, const QUuid& recordingId) {
    const auto id = nevo::qt::uuid(recordingId);
    if (!id) return nullptr;
    auto* page = new PhoneRecordingPageModel(app_, executor_, *id, strips_, parent ? parent : this);
    // The page gets the clock and calendar Home uses, so one set through setClock() also holds for
    // pages made after it.
    page->setClock(clock_, calendar_);
    return page;
}

PhoneSavedRunModel* PhoneHomeModel::makeSavedRun(QObject* parent, const QString& runId) {
    const auto id = nevo::qt::uuid(runId);
    if (!id) return nullptr;
    auto* run = new PhoneSavedRunModel(app_, executor_, *id, parent ? parent : this);
    run->setClock(clock_, calendar_);
    return run;
}

PhoneNameRecordingModel* PhoneHomeModel::makeNamingSheet(QObject* parent) {
    if (!intake_) return nullptr;
    return new PhoneNameRecordingModel(intake_, app_, parent ? parent : this);
}

PhoneCSVImportModel* PhoneHomeModel::makeCSVSheet(QObject* parent) {
    if (!intake_) return nullptr;
    // Without a parent the sheet becomes a child of this model and is deleted along with it.
    return new PhoneCSVImportModel(intake_, app_, parent ? parent : this);
}

void PhoneHomeModel::setClock(Clock clock, nevo::kit::PhoneCalendar calendar) {
    clock_ = std::move(clock);
    calendar_ = std::move(calendar);
    // The activity is grouped into days by the clock and calendar, so both lists are rebuilt at
    // once.
    publish();
}

void PhoneHomeModel::appChanged(nc::PhoneHomeChange change) {
    // A recording to present changes no row, so its own signal goes out and the rebuild is
    // skipped.
    if (change == nc::PhoneHomeChange::recordingToPresent) {
        emit presentedRecordingChanged();
        return;
    }
    if (change == nc::PhoneHomeChange::recordings) {
        // Marked stale before publish(), which would otherwise group the recordings in their
        // former order and number. home_ is told first as well, so the rebuilt rows reflect its
        // updated state.
        sortedValid_ = false;
        home_.recordingsChanged();
    }
    publish();
}

// The notices come last, so QML that reads a property again on a notice finds lists and a continue
// card that already match it.
void PhoneHomeModel::publish() {
    rebuildLibrary();
    rebuildActivity();
    notices_.emitChanged();
}

void PhoneHomeModel::rebuildLibrary() {
    // Sorting is kept apart from grouping: a new search text, filter or fold regroups the sorted
    // list without sorting it again. Only a change of recordings or of the sort order clears the
    // flag.
    if (!sortedValid_) {
        sorted_ = nc::sortedForLibrary(app_->recordings(), home_.sort());
        sortedValid_ = true;
    }
    const auto groups = nc::libraryGroups(sorted_, app_->patients(), home_.searchText(), home_.starredOnly(),
                                          home_.noSubjectFolded());
    const auto message = home_.noMatchText(groups);
    noMatch_ = text(message);
    std::vector<PhoneLibraryRow> rows;
    // A no-match message takes the place of the rows, so the list is set to empty below.
    if (!message) {
        // The separator inset differs in selection mode, which is why toggling that mode has to
        // rebuild the rows.
        const double inset = home_.isSelecting() ? 52 : 18;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const nc::PhoneLibraryGroup& g = groups[i];
            // A group gets the wide gap when it is first or follows a group that lists recordings,
            // and the narrow one after a group that lists none. For A with three recordings, B
            // with none and C, the leads are 12, 12 and 4.
            const double lead = i == 0 || !groups[i - 1].recordings.empty() ? 12 : 4;
            const QString id = text(g.id());
            const auto* s = g.subject();
            // Only subject and no-subject groups have a header row. The group that holds all
            // recordings has none, so its first recording carries a lead of 14 instead.
            if (s || std::holds_alternative<nc::PhoneLibraryGroup::NoSubject>(g.kind)) {
                PhoneLibraryRow header;
                header.key = id;
                header.kind = s ? "subject" : "noSubject";
                header.groupId = id;
                header.title = s ? text(s->name) : text(nc::home_texts::noSubject);
                // This is the group's own count, not the number of rows below, as a group may list
                // no recordings and still have a count.
                header.count = static_cast<int>(g.count);
                header.isOpen = g.isOpen;
                header.lead = lead;
                if (s) {
                    header.subjectId = nevo::qt::idText(s->id);
                    header.subjectPinned = s->isPinned.value_or(false);
                }
                rows.push_back(std::move(header));
            }
            for (std::size_t j = 0; j < g.recordings.size(); ++j) {
                const nevo::Recording& r = *g.recordings[j];
                PhoneLibraryRow row;
                // The prefix keeps a recording's key apart from the group ids that serve as header
                // keys in the same list.
                row.key = "recording-" + nevo::qt::idText(r.id);
                row.kind = "recording";
                row.groupId = id;
                row.title = text(r.displayName);
                row.lead = j == 0 && std::holds_alternative<nc::PhoneLibraryGroup::All>(g.kind) ? 14 : 0;
                row.recordingId = nevo::qt::idText(r.id);
                row.durationText = text(nevo::kit::phoneClockText(r.durationSeconds));
                row.isStarred = r.isStarred.value_or(false);
                row.isPinned = r.isPinned.value_or(false);
                row.statusTag = text(nc::libraryRowStatusTag(r));
                row.spokenValue = text(nc::libraryRowSpokenValue(r));
                row.isSelected = home_.isSelected(r.id);
                // A group with one recording sets both the first and the last flag on the same
                // row.
                row.isFirstInCard = j == 0;
                row.isLastInCard = j + 1 == g.recordings.size();
                row.separatorInset = inset;
                rows.push_back(std::move(row));
            }
        }
    }
    libraryRows_->setRows(rows);
}

void PhoneHomeModel::rebuildActivity() {
    // The time is read once, so all entries are sorted into days against the same moment, even
    // around midnight.
    const nevo::Timestamp now = clock_();
    const auto& recordings = app_->recordings();
    // The entries are kept beside the rows because openActivity() and activityDestination() look
    // up a tapped entry here by its id.
    entries_ =
        nc::recentEntries(recordings, app_->analysisRuns(), app_->preprocessingRuns(), app_->exportRecords());
    activityRows_->setRows(
        activityDayRows(nc::groupByDay(entries_, now, calendar_), calendar_, "HomeActivity-"));

    // Emptied first: with no last opened recording the card keeps an empty id, and continuePlay()
    // then finds nothing to open.
    continue_ = {};
    if (const auto last = nc::lastOpenedRecording(recordings)) {
        continue_.recordingId = nevo::qt::idText(last->id);
        continue_.name = text(last->displayName);
        continue_.subtitle = text(nc::continueSubtitle(*last, nc::subjectName(*last, app_->patients())));
        continue_.position = text(nevo::kit::phoneClockText(nc::continuePosition(*last)));
        continue_.length = text("of " + nevo::kit::phoneClockText(last->durationSeconds));
        continue_.fraction = nc::continueFraction(*last);
    }
}

const nevo::Recording* PhoneHomeModel::recording(const QString& id) const {
    return recording(QUuid(id));
}

// Searches the app's list from the start and returns a pointer into it, or null when the id is not
// there. The pointer is borrowed: use it before anything changes the recordings, and copy the
// recording if it must last longer.
const nevo::Recording* PhoneHomeModel::recording(const QUuid& id) const {
    const auto uuid = nevo::qt::uuid(id);
    if (!uuid) return nullptr;
    for (const auto& r : app_->recordings())
        if (r.id == *uuid) return &r;
    return nullptr;
}

// Like recording(), this returns a borrowed pointer into the app's own list, or null for an id
// that does not parse or is not found.
const nevo::store::LibraryPatient* PhoneHomeModel::subject(const QString& id) const {
    const auto uuid = nevo::qt::uuid(id);
    if (!uuid) return nullptr;
    for (const auto& p : app_->patients())
        if (p.id == *uuid) return &p;
    return nullptr;
}

// ---- properties ----

void PhoneHomeModel::setPage(int page) {
    // Only 1 selects the library; any other number shows the activity.
    home_.setPage(page == 1 ? nc::PhoneHome::Page::library : nc::PhoneHome::Page::activity);
    publish();
}

QString PhoneHomeModel::content() const {
    switch (home_.content()) {
        case nc::PhoneHome::Content::nothing:
            return "nothing";
        case nc::PhoneHome::Content::emptyState:
            return "emptyState";
        case nc::PhoneHome::Content::activity:
            return "activity";
        case nc::PhoneHome::Content::library:
            // Leaves the switch so that the final return serves the library and no path ends
            // without a value.
            break;
    }
    return "library";
}

QString PhoneHomeModel::sampleLinkTitle() const {
    return text(app_->isPreparingSample() ? nc::home_texts::preparingSample : nc::home_texts::trySample);
}

bool PhoneHomeModel::isImporting() const {
    return app_->isImporting();
}

QString PhoneHomeModel::importTitle() const {
    return text(nc::importCardTitle(app_->importBatchTotal(), app_->importBatchPosition()));
}

QString PhoneHomeModel::importLine() const {
    return text(nc::importCardLine(app_->importFileName(), app_->importPhase()));
}

QString PhoneHomeModel::importPhase() const {
    return text(app_->importPhase());
}

double PhoneHomeModel::importFraction() const {
    return nc::importCardFraction(app_->importFraction());
}

QString PhoneHomeModel::searchText() const {
    return text(home_.searchText());
}

void PhoneHomeModel::setSearchText(const QString& value) {
    // Returns early on the same text, so a field that writes back what it has just read does not
    // rebuild the lists.
    if (value == searchText()) return;
    home_.setSearchText(value.toStdString());
    publish();
}

void PhoneHomeModel::setStarredOnly(bool on) {
    if (on == home_.starredOnly()) return;
    home_.setStarredOnly(on);
    publish();
}

QString PhoneHomeModel::sort() const {
    return text(toRaw(home_.sort()));
}

void PhoneHomeModel::setSort(const QString& value) {
    const auto sort = nevo::enums::parse<nc::PhoneLibrarySort>(value.toStdString());
    // An unknown sort name changes nothing.
    if (!sort) return;
    home_.setSort(*sort);
    // rebuildLibrary() reads the sort order only when the sorted list is stale; without this line
    // the new order would not show until the recordings next changed.
    sortedValid_ = false;
    publish();
}

QStringList PhoneHomeModel::sorts() const {
    QStringList out;
    for (const auto s : nc::kAllPhoneLibrarySorts) out.append(text(toRaw(s)));
    return out;
}

QString PhoneHomeModel::selectionNote() const {
    return text(nc::selectionBarNote(home_.selection().size()));
}

QString PhoneHomeModel::openRow() const {
    return text(home_.openRow());
}

void PhoneHomeModel::setOpenRow(const QString& row) {
    if (row == openRow()) return;
    home_.setOpenRow(nevo::qt::optionalStdText(row));
    // No row field depends on the open row, so the notices are enough and the lists stay as they
    // are.
    notices_.emitChanged();
}

QString PhoneHomeModel::presentedRecordingId() const {
    return nevo::qt::idText(app_->recordingToPresent());
}

void PhoneHomeModel::setShowsImporter(bool on) {
    if (on == home_.showsImporter()) return;
    home_.setShowsImporter(on);
    notices_.emitChanged();
}

void PhoneHomeModel::setShowsGuide(bool on) {
    if (on == home_.showsGuide()) return;
    home_.setShowsGuide(on);
    notices_.emitChanged();
}

QString PhoneHomeModel::promptId() const {
    return home_.prompt() ? nevo::qt::idText(home_.prompt()->id) : QString();
}

QString PhoneHomeModel::promptTitle() const {
    return home_.prompt() ? text(home_.prompt()->title) : QString();
}

QString PhoneHomeModel::promptAction() const {
    return home_.prompt() ? text(home_.prompt()->actionTitle) : QString();
}

QString PhoneHomeModel::promptInitial() const {
    return home_.prompt() ? text(home_.prompt()->initial) : QString();
}

QString PhoneHomeModel::viewerRecordingId() const {
    return home_.viewer() ? nevo::qt::idText(home_.viewer()->recording.id) : QString();
}

QVariant PhoneHomeModel::viewerStart() const {
    // An invalid variant tells "no start given" apart from a start of 0 seconds.
    if (!home_.viewer() || !home_.viewer()->start) return {};
    return *home_.viewer()->start;
}

QString PhoneHomeModel::deleteRecordingsId() const {
    return home_.deletingRecordings() ? nevo::qt::idText(home_.deletingRecordings()->id) : QString();
}

QString PhoneHomeModel::deleteRecordingsTitle() const {
    return home_.deletingRecordings()
               ? text(nc::deleteRecordingsTitle(home_.deletingRecordings()->recordings))
               : QString();
}

QString PhoneHomeModel::deleteRecordingsMessage() const {
    return text(nc::home_texts::deleteRecordingsMessage);
}

QString PhoneHomeModel::deleteRecordingsButton() const {
    return home_.deletingRecordings()
               ? text(nc::deleteRecordingsButton(home_.deletingRecordings()->recordings))
               : QString();
}

QString PhoneHomeModel::deleteSubjectTitle() const {
    return home_.deletingSubject() ? text(nc::deleteSubjectTitle()) : QString();
}

QString PhoneHomeModel::deleteSubjectMessage() const {
    return home_.deletingSubject()
               ? text(nc::deleteSubjectMessage(*home_.deletingSubject(), app_->recordings()))
               : QString();
}

QString PhoneHomeModel::deleteSubjectButton() const {
    return home_.deletingSubject() ? text(nc::deleteSubjectButton(*home_.deletingSubject())) : QString();
}

QString PhoneHomeModel::moveId() const {
    return home_.moving() ? nevo::qt::idText(home_.moving()->id) : QString();
}

// ---- actions ----

void PhoneHomeModel::openRecording(const QUuid& recordingId) {
    const auto id = nevo::qt::uuid(recordingId);
    if (!id) return;
    home_.openRecording(*id);
    notices_.emitChanged();
}

void PhoneHomeModel::recordingPageClosed() {
    // Clears the request only when there is one, so closing a page that was not opened through it
    // sends no needless change to the app.
    if (app_->recordingToPresent()) app_->setRecordingToPresent(std::nullopt);
}

void PhoneHomeModel::openViewer(const QUuid& recordingId, const QVariant& place) {
    const nevo::Recording* r = recording(recordingId);
    if (!r) return;
    std::optional<double> at;
    // Undefined or null from QML means no place was asked for, while 0 is a real place, the
    // beginning of the recording.
    if (place.isValid() && !place.isNull()) at = place.toDouble();
    home_.openViewer(*r, at);
    notices_.emitChanged();
}

void PhoneHomeModel::closeViewer() {
    home_.closeViewer();
    notices_.emitChanged();
}

// Acts on a tapped entry by its kind. A viewed entry opens the viewer at the place last seen, if
// one is stored; analysis, preprocessing and handoff entries do nothing here, as
// activityDestination() describes their target; the other kinds open the recording's page. An
// unknown id, or an entry without a recording, has no effect.
void PhoneHomeModel::openActivity(const QString& entryId) {
    const std::string id = entryId.toStdString();
    for (const auto& e : entries_) {
        if (e.id != id) continue;
        using Kind = nc::PhoneActivityEntry::Kind;
        if (e.kind == Kind::viewed) {
            if (!e.recordingID) return;
            for (const auto& r : app_->recordings())
                if (r.id == *e.recordingID) {
                    openViewer(nevo::qt::quuid(r.id),
                               r.lastViewedSeconds ? QVariant(*r.lastViewedSeconds) : QVariant());
                    return;
                }
            return;
        }
        if (e.kind == Kind::analysis || e.kind == Kind::preprocessing || e.kind == Kind::handoff) return;
        if (e.recordingID) openRecording(nevo::qt::quuid(*e.recordingID));
        return;
    }
}

// The counterpart of openActivity(): it returns a map naming the page for analysis, preprocessing
// and handoff entries. An empty map means there is no page to go to from here, either because
// openActivity() handles the kind or because the id is unknown.
QVariantMap PhoneHomeModel::activityDestination(const QString& entryId) const {
    const std::string id = entryId.toStdString();
    for (const auto& e : entries_) {
        if (e.id != id) continue;
        using Kind = nc::PhoneActivityEntry::Kind;
        switch (e.kind) {
            case Kind::analysis:
                // An entry can name a run that is no longer in the app's list. Only a run found
                // there gives "savedRun"; otherwise the map carries a title for the unavailable
                // page.
                if (e.sourceID)
                    for (const auto& run : app_->analysisRuns())
                        if (run.id == *e.sourceID)
                            return {{"kind", "savedRun"}, {"runId", nevo::qt::idText(run.id)}};
                return {{"kind", "unavailable"}, {"title", text(nc::home_texts::analysisRunUnavailable)}};
            case Kind::preprocessing:
                return {{"kind", "preprocessingRuns"},
                        {"recordingId", nevo::qt::idText(e.recordingID)},
                        {"highlighted", nevo::qt::idText(e.sourceID)}};
            case Kind::handoff:
                // Unlike the preprocessing case, the recording id is left empty here, and only the
                // entry's source is highlighted.
                return {{"kind", "handoffs"},
                        {"recordingId", QString()},
                        {"highlighted", nevo::qt::idText(e.sourceID)}};
            default:
                return {};
        }
    }
    return {};
}

void PhoneHomeModel::continuePlay() {
    // The card holds just the id, so the recording is looked up again; if it has gone since the
    // card was built, nothing opens.
    const nevo::Recording* r = recording(continue_.recordingId);
    if (!r) return;
    openViewer(QUuid(continue_.recordingId),
               r->lastViewedSeconds ? QVariant(*r->lastViewedSeconds) : QVariant());
}

void PhoneHomeModel::toggleSelecting() {
    home_.toggleSelecting();
    // The selection shows in the rows themselves, as the selected flag and the separator inset, so
    // notices alone would leave them out of date.
    publish();
}

void PhoneHomeModel::toggleSelection(const QUuid& recordingId) {
    if (const auto id = nevo::qt::uuid(recordingId)) home_.toggleSelection(*id);
    publish();
}

void PhoneHomeModel::requestRename(const QUuid& recordingId) {
    // Only records what is to be renamed for the prompt; no row changes until savePrompt(). An id
    // that is not found opens no prompt.
    if (const nevo::Recording* r = recording(recordingId)) home_.requestRename(*r);
    notices_.emitChanged();
}

void PhoneHomeModel::requestDelete(const QUuid& recordingId) {
    if (const nevo::Recording* r = recording(recordingId)) home_.requestDelete(*r);
    notices_.emitChanged();
}

void PhoneHomeModel::requestMove(const QUuid& recordingId) {
    if (const nevo::Recording* r = recording(recordingId)) home_.requestMove(*r);
    notices_.emitChanged();
}

void PhoneHomeModel::requestRenameSubject(const QString& subjectId) {
    if (const auto* s = subject(subjectId)) home_.requestRenameSubject(*s);
    notices_.emitChanged();
}

void PhoneHomeModel::requestDeleteSubject(const QString& subjectId) {
    if (const auto* s = subject(subjectId)) home_.requestDeleteSubject(*s);
    notices_.emitChanged();
}

void PhoneHomeModel::requestNewSubject() {
    home_.requestNewSubject();
    notices_.emitChanged();
}

void PhoneHomeModel::setStarred(const QUuid& recordingId, bool starred) {
    // Passes a copy because r points into the app's list, which may change during the call. There
    // is no publish() here: a change of the recordings comes back through appChanged().
    if (const nevo::Recording* r = recording(recordingId)) home_.setStarred(nevo::Recording(*r), starred);
}

void PhoneHomeModel::setPinned(const QUuid& recordingId, bool pinned) {
    if (const nevo::Recording* r = recording(recordingId)) home_.setPinned(nevo::Recording(*r), pinned);
}

void PhoneHomeModel::setSubjectPinned(const QString& subjectId, bool pinned) {
    // Copied for the same reason as in setStarred(), since s points into the app's list of
    // subjects.
    if (const auto* s = subject(subjectId)) home_.setSubjectPinned(nevo::store::LibraryPatient(*s), pinned);
}

void PhoneHomeModel::setGroupOpen(const QString& groupId, bool open) {
    // The fold of this group is kept in home_ and not in the app, so no change event would follow
    // and publish() has to be called here. A subject's open state is set on the subject, and the
    // rows follow when the app reports the change.
    if (groupId == "no-subject") {
        home_.setNoSubjectFolded(!open);
        publish();
        return;
    }
    if (groupId.startsWith("subject-"))
        if (const auto* s = subject(groupId.mid(8)))
            home_.setSubjectOpen(nevo::store::LibraryPatient(*s), open);
}

void PhoneHomeModel::copyName(const QUuid& recordingId) {
    const nevo::Recording* r = recording(recordingId);
    if (!r) return;
    if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(text(r->displayName));
}

void PhoneHomeModel::moveSelection() {
    home_.moveSelection();
    notices_.emitChanged();
}

void PhoneHomeModel::deleteSelection() {
    home_.deleteSelection();
    notices_.emitChanged();
}

void PhoneHomeModel::savePrompt(const QString& value) {
    home_.savePrompt(value.toStdString());
    // Saving can change names or groups, so the rows are rebuilt, while closePrompt() drops the
    // prompt and needs only the notices.
    publish();
}

void PhoneHomeModel::closePrompt() {
    home_.closePrompt();
    notices_.emitChanged();
}

void PhoneHomeModel::confirmDeleteRecordings() {
    home_.confirmDeleteRecordings();
    // A confirmed deletion can remove rows and selected recordings, hence the full rebuild;
    // closing the question changes neither.
    publish();
}

void PhoneHomeModel::closeDeleteRecordings() {
    home_.closeDeleteRecordings();
    notices_.emitChanged();
}

void PhoneHomeModel::confirmDeleteSubject() {
    home_.confirmDeleteSubject();
    publish();
}

void PhoneHomeModel::closeDeleteSubject() {
    home_.closeDeleteSubject();
    notices_.emitChanged();
}

PhoneMoveToSubjectModel* PhoneHomeModel::makeMoveSheet(QObject* parent) {
    // There is a sheet only while a move is pending, after requestMove() or moveSelection().
    // moveFinished() ends that state and rebuilds the groups.
    if (!home_.moving()) return nullptr;
    return new PhoneMoveToSubjectModel(app_, *home_.moving(), parent ? parent : this);
}

void PhoneHomeModel::moveFinished() {
    home_.moveFinished();
    publish();
}

void PhoneHomeModel::importFiles(const QList<QUrl>& urls) {
    std::vector<std::filesystem::path> paths;
    // URLs that are not local files are skipped without a message. If none is local, the app still
    // gets the call, with an empty list.
    for (const QUrl& url : urls)
        if (url.isLocalFile()) paths.push_back(nevo::qt::path(url.toLocalFile()));
    app_->importRecordings(paths);
}

void PhoneHomeModel::pickerFailed(const QString& message) {
    app_->showError(message.toStdString());
}

void PhoneHomeModel::cancelImport() {
    app_->cancelImport(true);
}

void PhoneHomeModel::openSample() {
    // Does nothing while the empty state is disabled, so a second tap that still reaches this call
    // is ignored.
    if (home_.emptyStateEnabled()) app_->openSampleRecording();
}

void PhoneHomeModel::requestImport() {
    if (!home_.importsEnabled()) return;
    // The flag is set before the signal, so a handler of importerRequested() already reads it as
    // true. The signal goes out even if the flag was true before, when setShowsImporter() returns
    // early.
    setShowsImporter(true);
    emit importerRequested();
}

void PhoneHomeModel::refresh() {
    // Groups the activity by the current time even when the app has reported no change, so that
    // after midnight yesterday's entries leave today's group.
    publish();
}

#include "moc_PhoneHomeModel.cpp"
