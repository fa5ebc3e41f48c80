/*
 * Feeds the library page: it turns the application model's recordings and subjects, with the
 * window's search, filter and sort, into list rows, and passes the page's actions back. Actions
 * mostly change a model and leave the list alone; the change returns through appChanged or
 * windowChanged, which call rebuild. rebuild keeps two matching lists, coreRows_ for lookups and
 * drops and rows_ for QML. Renames, pending deletions and the drop highlight are state of this
 * page, announced by their own signals, while the selection and the dragged recording belong to
 * the window.
 */
#include "library/ui/LibraryPageController.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <algorithm>

#include "base/Text.h"
#include "kit/ui/QtConversions.h"
#include "library/EmptyLibrary.h"
#include "model/common/ModelTexts.h"
#include "model/recording/RecordingWorkflowSummary.h"
#include "workspace/WorkspaceModel.h"
#include "kit/ui/ShortcutText.h"

namespace lib = nevo::library;
using nevo::Recording;
using nevo::Uuid;
using nevo::qt::quuid;
using nevo::qt::text;
using nevo::store::LibraryPatient;
using nevo::store::LibraryRow;
using nevo::workspace::WorkspacePublished;

namespace {

// Names the group a row belongs to, for the drop highlight. The result must equal the row id of
// the subject's header, because rebuild uses that row id as the header's own groupId and the two
// are meant to match.
QString groupRowId(const lib::LibraryDropTarget& target) {
    return target.patient ? QStringLiteral("patient-") + nevo::qt::idText(*target.patient)
                          : QStringLiteral("no-patient");
}

std::vector<RecordList<LibraryListRow>::Role> rowRoles() {
    using R = LibraryListRow;
    // A field of LibraryListRow reaches QML only through an entry here, under the name given as
    // text; a new field needs both.
    return {{"rowId", [](const R& r) { return QVariant(r.rowId); }},
            {"kind", [](const R& r) { return QVariant(r.kind); }},
            {"itemId", [](const R& r) { return QVariant(r.itemId); }},
            {"name", [](const R& r) { return QVariant(r.name); }},
            {"count", [](const R& r) { return QVariant(r.count); }},
            {"countText", [](const R& r) { return QVariant(r.countText); }},
            {"isPinned", [](const R& r) { return QVariant(r.isPinned); }},
            {"isCollapsed", [](const R& r) { return QVariant(r.isCollapsed); }},
            {"isShownOpen", [](const R& r) { return QVariant(r.isShownOpen); }},
            {"accessibilityValue", [](const R& r) { return QVariant(r.accessibilityValue); }},
            {"groupId", [](const R& r) { return QVariant(r.groupId); }},
            {"patientId", [](const R& r) { return QVariant(r.patientId); }},
            {"isInPatient", [](const R& r) { return QVariant(r.isInPatient); }},
            {"detail", [](const R& r) { return QVariant(r.detail); }},
            {"duration", [](const R& r) { return QVariant(r.duration); }},
            {"channels", [](const R& r) { return QVariant(r.channels); }},
            {"format", [](const R& r) { return QVariant(r.format); }},
            {"tags", [](const R& r) { return QVariant(r.tags); }},
            {"isOpen", [](const R& r) { return QVariant(r.isOpen); }},
            {"isStarred", [](const R& r) { return QVariant(r.isStarred); }},
            {"isReviewed", [](const R& r) { return QVariant(r.isReviewed); }}};
}

}  // namespace

LibraryPageController::LibraryPageController(std::shared_ptr<lib::LibraryAppModel> app,
                                             nevo::workspace::WorkspaceModel& window, QObject* parent)
    : QObject(parent),
      app_(std::move(app)),
      window_(window),
      rows_(
          rowRoles(), [](const LibraryListRow& r) { return r.rowId; }, this) {
    // Takes the request counter as already seen before subscribing, so a request made before this
    // page existed does not create a subject now.
    seenNewPatientRequest_ = window_.newPatientRequest();
    appSubscription_ = app_->subscribe([this](lib::LibraryChange what) { appChanged(what); });
    windowSubscription_ = window_.subscribe([this](WorkspacePublished what) { windowChanged(what); });
    // The order matters: keepSelection reads coreRows_, which rebuild fills.
    rebuild();
    keepSelection();
}

LibraryPageController::~LibraryPageController() = default;

// Changes to recordings, subjects or work records alter what the rows show and rebuild them.
// Import and recovery changes touch no row and just raise a signal.
void LibraryPageController::appChanged(lib::LibraryChange what) {
    switch (what) {
        case lib::LibraryChange::recordings:
            rebuild();
            // A change of recordings can remove the selected one, so the selection is checked
            // against the new rows.
            keepSelection();
            break;
        case lib::LibraryChange::patients:
        case lib::LibraryChange::workspaceRecords:
            rebuild();
            break;
        case lib::LibraryChange::importState:
        case lib::LibraryChange::recovery:
            emit importStateChanged();
            break;
    }
}

// Search, filter, sort and tab changes rebuild the rows; tabs count because a recording's row
// shows whether it is open.
void LibraryPageController::windowChanged(WorkspacePublished what) {
    switch (what) {
        case WorkspacePublished::searchText:
        case WorkspacePublished::libraryStarredOnly:
        case WorkspacePublished::openRecordingIDs:
        case WorkspacePublished::selectionTabs:
        case WorkspacePublished::compareTabs:
        case WorkspacePublished::pageTabs:
        case WorkspacePublished::movedOrder:
        case WorkspacePublished::pinnedTabs:
            rebuild();
            break;
        case WorkspacePublished::librarySort:
            emit sortChanged();
            rebuild();
            break;
        case WorkspacePublished::selectedRecordingID:
            emit selectionChanged();
            emit layoutChanged();
            // The selection takes part in the density, and the density decides which workflow tags
            // a row gets. The rows are rebuilt just when the density differs from the one they
            // were made with, not on each click.
            if (density() != lastDensity_) rebuild();
            break;
        case WorkspacePublished::newPatientRequest:
            newPatientRequested();
            break;
        default:
            break;
    }
}

void LibraryPageController::setWidth(qreal width) {
    // An unchanged width raises no signals, which keeps layout passes from feeding themselves.
    if (width == width_) return;
    width_ = width;
    emit widthChanged();
    emit layoutChanged();
    // Dragging a window edge gives many widths but few density changes, so most steps here leave
    // the rows as they are.
    if (density() != lastDensity_) rebuild();
}

// ---- lookups --------------------------------------------------------------------------------

const Recording* LibraryPageController::recordingById(const std::optional<Uuid>& id) const {
    // No id and an unknown id both give null. The pointer refers to an element of the model's own
    // list, so it must not be kept across a change to that list.
    if (!id) return nullptr;
    for (const auto& r : app_->recordings()) {
        if (r.id == *id) return &r;
    }
    return nullptr;
}

const LibraryPatient* LibraryPageController::patientById(const std::optional<Uuid>& id) const {
    // The same rules as for recordingById: null for no id or no match, and a pointer that lasts no
    // longer than the model's list stays unchanged.
    if (!id) return nullptr;
    for (const auto& p : app_->patients()) {
        if (p.id == *id) return &p;
    }
    return nullptr;
}

std::optional<lib::LibraryDropTarget> LibraryPageController::targetOfRow(const QString& rowId) const {
    const std::string id = rowId.toStdString();
    // Searches coreRows_ and not rows_, because dropTarget needs the library row itself. A row
    // that has left the list gives no target.
    for (const auto& row : coreRows_) {
        if (row.id() == id) return lib::dropTarget(row);
    }
    return std::nullopt;
}

std::vector<LibraryPatient> LibraryPageController::patientsInOrder() const {
    // Sorts a copy, so the model's own order is untouched.
    auto patients = app_->patients();
    lib::sortPatients(patients);
    return patients;
}

// ---- derived state --------------------------------------------------------------------------

int LibraryPageController::recordingCount() const {
    return static_cast<int>(app_->recordings().size());
}

bool LibraryPageController::hasPatients() const {
    return !app_->patients().empty();
}

QString LibraryPageController::emptyResultMessage() const {
    // Headers alone do not count as a result: the message is given whenever no recording row is
    // listed, and is empty as soon as there is one.
    if (LibraryRow::firstRecording(coreRows_)) return {};
    return text(lib::emptyResultMessage(window_.searchText(), window_.libraryStarredOnly()));
}

QString LibraryPageController::density() const {
    // Computed fresh from the width and the selection; lastDensity_ holds the value the present
    // rows were built with.
    return text(nevo::enums::toRaw(lib::tableDensity(width_, hasSelection())));
}

qreal LibraryPageController::columnWidth() const {
    return lib::libraryColumnWidth(width_);
}

QUuid LibraryPageController::selectedRecordingId() const {
    return quuid(window_.selectedRecordingID());
}

bool LibraryPageController::hasSelection() const {
    // Looks the id up instead of testing that one is set, so an id whose recording has left the
    // library does not count as a selection.
    return recordingById(window_.selectedRecordingID()) != nullptr;
}

QString LibraryPageController::sortColumn() const {
    return text(nevo::enums::toRaw(window_.librarySort().column));
}

bool LibraryPageController::sortAscending() const {
    return window_.librarySort().ascending;
}

QString LibraryPageController::sortShortTitle() const {
    return text(lib::librarySortShortTitle(window_.librarySort()));
}

QVariantList LibraryPageController::sortMenu() const {
    QVariantList list;
    for (const auto& e : lib::librarySortMenu()) {
        // The order of this list is the index that chooseSort expects, as both read
        // librarySortMenu.
        list.append(QVariantMap{{"title", text(e.menuTitle)},
                                {"shortTitle", text(e.shortTitle)},
                                {"column", text(nevo::enums::toRaw(e.sort.column))},
                                {"ascending", e.sort.ascending}});
    }
    return list;
}

QUuid LibraryPageController::renamingPatientId() const {
    return quuid(renamingPatient_);
}

QUuid LibraryPageController::newlyAddedPatientId() const {
    return quuid(newlyAddedPatient_);
}

QUuid LibraryPageController::renamingRecordingId() const {
    return quuid(renamingRecording_);
}

void LibraryPageController::setSwipedRowId(const QString& id) {
    if (id == swipedRowId_) return;
    swipedRowId_ = id;
    emit swipedRowIdChanged();
}

QString LibraryPageController::dropHoverRowId() const {
    // Hovering is tracked by row, the highlight by group: dropHoverGroup turns the same state into
    // the id shared by a header and its recordings.
    return dropHover_ ? text(dropHover_->rowID) : QString();
}

QString LibraryPageController::dropHoverGroup() const {
    return dropHover_ ? groupRowId(dropHover_->target) : QString();
}

QString LibraryPageController::pendingDeleteTitle() const {
    const Recording* r = recordingById(pendingDelete_);
    // If the recording disappears while the question is open, the title becomes empty.
    return r ? text(lib::quotedDeleteTitle(r->displayName)) : QString();
}

QString LibraryPageController::pendingPatientDeleteTitle() const {
    const LibraryPatient* p = patientById(pendingPatientDelete_);
    return p ? text(lib::quotedDeleteTitle(p->name)) : QString();
}

QString LibraryPageController::pendingPatientDeleteMessage() const {
    // This check also protects the count below. Two empty optionals compare as equal, so without
    // it the recordings that have no subject would be counted.
    if (!pendingPatientDelete_) return {};
    const auto& recordings = app_->recordings();
    const auto count = std::count_if(recordings.begin(), recordings.end(), [&](const Recording& r) {
        return r.patientID == pendingPatientDelete_;
    });
    return text(lib::patientDeleteMessage(count));
}

bool LibraryPageController::isImporting() const {
    return app_->isImporting();
}

QVariant LibraryPageController::importFraction() const {
    const auto fraction = app_->importFraction();
    // An unknown fraction becomes an invalid QVariant, which QML sees as undefined and can tell
    // from 0.
    return fraction ? QVariant(*fraction) : QVariant();
}

QString LibraryPageController::importStatusLabel() const {
    return text(
        lib::importStatusLabel(app_->importBatchTotal(), app_->importBatchPosition(), app_->importPhase()));
}

QVariantMap LibraryPageController::emptyTexts() const {
    namespace e = nevo::library::empty_library;
    // The parameter hides the imported text() helper, hence the full name in the body.
    const auto t = [](std::string_view text) { return nevo::qt::text(text); };
    return {
        {QStringLiteral("title"), t(e::title)},
        {QStringLiteral("subtitle"), t(e::subtitle)},
        {QStringLiteral("importTitle"), t(e::importTitle)},
        {QStringLiteral("importToolTip"), t(nevo::library::importToolTip(importKeysText().toStdString()))},
        {QStringLiteral("importAccessibilityLabel"), t(e::importAccessibilityLabel)},
        {QStringLiteral("dropHint"), t(e::dropHint)},
        {QStringLiteral("sampleLead"), t(e::sampleLead)},
        {QStringLiteral("sampleHint"), t(e::sampleHint)},
        {QStringLiteral("privacyLine"), t(e::privacyLine)},
        {QStringLiteral("getStartedTitle"), t(e::getStartedTitle)},
        {QStringLiteral("getStartedHint"), t(e::getStartedHint)},
        {QStringLiteral("stepsHeader"), t(e::stepsHeader)}};
}

QString LibraryPageController::importKeysText() {
    // One source for the key text, so the import tool tip and the getting-started steps name the
    // same keys.
    return nativeShortcutText(QStringLiteral("Ctrl+O"));
}

QVariantMap LibraryPageController::sampleButton() const {
    // Both states go in, so the button can react to a running import as well as to the sample
    // being prepared.
    const auto state = nevo::library::sampleButtonState(isPreparingSample(), isImporting());
    return {{QStringLiteral("text"), nevo::qt::text(state.text)},
            {QStringLiteral("showsProgress"), state.showsProgress},
            {QStringLiteral("isEnabled"), state.isEnabled}};
}

QVariantList LibraryPageController::getStartedSteps() const {
    QVariantList list;
    // Steps are numbered from 1 in the order the library gives them.
    int number = 1;
    for (const auto& step : nevo::library::getStartedSteps(importKeysText().toStdString()))
        list.append(
            QVariantMap{{QStringLiteral("number"), number++},
                        {QStringLiteral("title"), nevo::qt::text(step.title)},
                        {QStringLiteral("detail"), nevo::qt::text(step.detail)},
                        {QStringLiteral("accessibilityLabel"), nevo::qt::text(step.accessibilityLabel)}});
    return list;
}

bool LibraryPageController::isPreparingSample() const {
    return app_->isPreparingSample();
}

bool LibraryPageController::libraryRecoveryRequired() const {
    return app_->libraryRecoveryRequired();
}

QString LibraryPageController::recordingReferenceType() const {
    return text(lib::kRecordingReferenceMimeType);
}

// ---- rows -----------------------------------------------------------------------------------

void LibraryPageController::rebuild() {
    // Records the density these rows are built for; setWidth and windowChanged compare against it
    // to decide whether another rebuild is needed.
    lastDensity_ = density();
    const bool searching = lib::isSearching(window_.searchText());
    // A search and the starred filter count alike as filtering, which shows groups open below.
    const bool filtered = searching || window_.libraryStarredOnly();
    // Grouping, filtering and order are settled here. The loop below makes one list row for each
    // of these rows in the same order, so the two lists stay parallel.
    coreRows_ = lib::visibleLibraryRows(app_->recordings(), app_->patients(), window_.librarySort(),
                                        window_.searchText(), window_.libraryStarredOnly());
    const auto densityValue = lib::tableDensity(width_, hasSelection());
    const auto& open = window_.openRecordingIDs();

    std::vector<LibraryListRow> rows;
    rows.reserve(coreRows_.size());
    for (const auto& row : coreRows_) {
        LibraryListRow entry;
        entry.rowId = text(row.id());
        if (const auto* p = std::get_if<LibraryRow::Patient>(&row.value)) {
            const bool collapsed = p->patient.isCollapsed.value_or(false);
            // A filter shows a collapsed group open without changing its stored state. With a
            // collapsed subject and a search typed, isCollapsed is true and isShownOpen is true;
            // once the search is cleared, isShownOpen is false again.
            const bool shownOpen = !collapsed || filtered;
            entry.kind = QStringLiteral("patient");
            entry.itemId = quuid(p->patient.id);
            entry.name = text(p->patient.name);
            entry.count = p->recordingCount;
            // The visible count goes by the stored collapsed state, whereas the accessibility
            // value below describes what is shown.
            entry.countText = text(lib::patientHeaderCountText(p->recordingCount, collapsed));
            entry.isPinned = p->patient.isPinned.value_or(false);
            entry.isCollapsed = collapsed;
            entry.isShownOpen = shownOpen;
            entry.accessibilityValue =
                text(lib::patientHeaderAccessibilityValue(p->recordingCount, shownOpen));
            entry.groupId = entry.rowId;
        } else if (const auto* h = std::get_if<LibraryRow::NoPatientHeader>(&row.value)) {
            entry.kind = QStringLiteral("noPatient");
            entry.count = h->recordingCount;
            entry.countText = text(lib::noPatientHeaderCountText(h->recordingCount));
            // The same text that groupRowId gives for a target without a subject, so this header
            // lights up together with its recordings.
            entry.groupId = QStringLiteral("no-patient");
        } else if (const auto* e = std::get_if<LibraryRow::RecordingEntry>(&row.value)) {
            const Recording& r = e->recording;
            // Compared with the window's open recordings, which is why the tab changes in
            // windowChanged lead here.
            const bool isOpen = std::find(open.begin(), open.end(), r.id) != open.end();
            const lib::RecordingWorkRecords work = app_->workRecords(r.id);
            const bool reviewed = r.reviewedAt.has_value();
            QVariantList tags;
            // Preprocessing is passed as a yes or no, analysis runs as they come. The density has
            // a say in the tags, so the rows depend on the width too.
            for (const auto& t : lib::workflowTags(reviewed, work.preprocessingRuns > 0, work.analysisRuns,
                                                   work.hasExports, densityValue))
                tags.append(QVariantMap{{"text", text(t.text)}, {"tone", text(t.tone)}});
            entry.kind = QStringLiteral("recording");
            entry.itemId = quuid(r.id);
            entry.name = text(r.displayName);
            // The subject comes from the library row, not from the recording, as do isInPatient
            // below and the target that gives groupId.
            entry.patientId = quuid(e->patientID);
            entry.isInPatient = e->patientID.has_value();
            // Goes through dropTarget, like setDropTargeted, so a row's group and the highlighted
            // group are derived in the same way.
            entry.groupId = groupRowId(lib::dropTarget(row));
            entry.detail = text(lib::recordingDetailText(r));
            entry.duration = text(nevo::clockText(r.durationSeconds));
            entry.channels = r.channelCount;
            entry.format = text(r.formatLabel());
            entry.tags = tags;
            entry.isOpen = isOpen;
            entry.isPinned = r.isPinned.value_or(false);
            entry.isStarred = r.isStarred.value_or(false);
            entry.isReviewed = reviewed;
            entry.accessibilityValue = text(lib::recordingAccessibilityValue(r, isOpen));
        }
        rows.push_back(std::move(entry));
    }
    // The rows are in place before rowsChanged is raised, so whoever reads the list in answer to
    // it finds the new state.
    rows_.setRows(rows);
    emit rowsChanged();
}

int LibraryPageController::renamingPatientRow() const {
    // -1 means that no subject is being renamed. Otherwise the header is found by its row id,
    // built with the same prefix as in groupRowId.
    if (!renamingPatient_) return -1;
    return rows_.indexOf(QStringLiteral("patient-") + nevo::qt::idText(*renamingPatient_));
}

void LibraryPageController::keepSelection() {
    // Works on coreRows_ as last built, so rebuild has to run first. What becomes of a lost
    // selection is decided by keptSelection.
    const auto kept = lib::keptSelection(window_.selectedRecordingID(), app_->recordings(), coreRows_,
                                         window_.librarySort());
    // Writes just a real change, so an intact selection causes no round through windowChanged.
    if (kept != window_.selectedRecordingID()) window_.setSelectedRecordingID(kept);
}

// ---- actions --------------------------------------------------------------------------------

void LibraryPageController::pressSortColumn(const QString& column) {
    const auto pressed = nevo::enums::parse<lib::LibrarySort::Column>(column.toStdString());
    if (!pressed) return;
    // Nothing is sorted here. The window stores the new sort, and its notice brings windowChanged
    // to raise sortChanged and rebuild.
    window_.setLibrarySort(lib::sortAfterPressing(window_.librarySort(), *pressed));
}

void LibraryPageController::chooseSort(int menuIndex) {
    const auto& menu = lib::librarySortMenu();
    // The index comes from QML as a signed number, so both ends are checked before the cast.
    if (menuIndex < 0 || menuIndex >= static_cast<int>(menu.size())) return;
    window_.setLibrarySort(menu[static_cast<std::size_t>(menuIndex)].sort);
}

void LibraryPageController::toggleStarredOnly() {
    window_.setLibraryStarredOnly(!window_.libraryStarredOnly());
}

void LibraryPageController::presentImporter() {
    window_.setImporterPresented(true);
}

void LibraryPageController::cancelImport() {
    app_->cancelImport(true);
}

void LibraryPageController::openSampleRecording() {
    app_->openSampleRecording();
}

void LibraryPageController::select(const QUuid& recordingId) {
    // A null id from QML gives no value and leaves the selection as it is.
    if (const auto id = nevo::qt::uuid(recordingId)) window_.setSelectedRecordingID(*id);
}

void LibraryPageController::open(const QUuid& recordingId) {
    if (const auto id = nevo::qt::uuid(recordingId)) window_.openRecordingTab(*id);
}

// Moves the selection one recording up or down and returns the list row it lands on, or -1 when
// nothing moved. Headers are stepped over: with recordings at rows 1, 2 and 4 and row 2 selected,
// a step of 1 gives row 4. Only the sign of step counts, so 5 moves as far as 1.
int LibraryPageController::moveSelection(int step) {
    const auto& rows = rows_.rows();
    std::vector<int> listed;  // the list rows that are recordings, top to bottom
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind == QLatin1String("recording")) listed.push_back(static_cast<int>(i));
    if (listed.empty() || step == 0) return -1;
    const QUuid selected = selectedRecordingId();
    // Stays -1 when nothing is selected or the selected recording is not listed, for instance
    // because the search hides it.
    int at = -1;
    for (std::size_t k = 0; k < listed.size(); ++k)
        if (rows[static_cast<std::size_t>(listed[k])].itemId == selected) at = static_cast<int>(k);
    const int last = static_cast<int>(listed.size()) - 1;
    // Without a listed selection, a step down starts at the first recording and a step up at the
    // last. Otherwise the move stops at the ends and does not wrap.
    const int next = at < 0 ? (step > 0 ? 0 : last) : std::clamp(at + (step > 0 ? 1 : -1), 0, last);
    // Equal means the selection is already at the end. A missing selection cannot match, as next
    // is at least 0.
    if (next == at) return -1;
    // Read before select, which can rebuild the rows when the new selection changes the density.
    const int row = listed[static_cast<std::size_t>(next)];
    select(rows[static_cast<std::size_t>(row)].itemId);
    return row;
}

bool LibraryPageController::openSelected() {
    // False tells the caller that the key press opened nothing.
    if (!hasSelection()) return false;
    open(selectedRecordingId());
    return true;
}

void LibraryPageController::toggleStar(const QUuid& recordingId) {
    // The new value is the opposite of the stored one, so the recording is looked up first; a flag
    // that was not set yet counts as off and turns on.
    if (const Recording* r = recordingById(nevo::qt::uuid(recordingId)))
        app_->setRecordingStarred(r->id, !r->isStarred.value_or(false));
}

void LibraryPageController::togglePin(const QUuid& recordingId) {
    if (const Recording* r = recordingById(nevo::qt::uuid(recordingId)))
        app_->setRecordingPinned(r->id, !r->isPinned.value_or(false));
}

void LibraryPageController::markReviewed(const QUuid& recordingId) {
    if (const Recording* r = recordingById(nevo::qt::uuid(recordingId))) app_->markRecordingReviewed(*r);
}

void LibraryPageController::copyName(const QUuid& recordingId) {
    const Recording* r = recordingById(nevo::qt::uuid(recordingId));
    // The clipboard is tested as well as the recording; with either one absent nothing is copied.
    if (r && QGuiApplication::clipboard()) QGuiApplication::clipboard()->setText(text(r->displayName));
}

void LibraryPageController::moveRecording(const QUuid& recordingId, const QUuid& patientId) {
    // A missing recording id stops the move, but a missing subject id is passed on and means no
    // subject.
    if (const auto id = nevo::qt::uuid(recordingId)) app_->moveRecording(*id, nevo::qt::uuid(patientId));
}

QVariantList LibraryPageController::moveTargets(const QUuid& recordingId) const {
    QVariantList list;
    const Recording* r = recordingById(nevo::qt::uuid(recordingId));
    for (const auto& p : patientsInOrder()) {
        // For an unknown recording, or one without a subject, no entry is marked as current; the
        // list itself is still complete.
        list.append(QVariantMap{{"id", quuid(p.id)},
                                {"name", text(p.name)},
                                {"isCurrent", r && r->patientID && *r->patientID == p.id}});
    }
    return list;
}

bool LibraryPageController::isInExistingPatient(const QUuid& recordingId) const {
    const Recording* r = recordingById(nevo::qt::uuid(recordingId));
    // The subject must still exist: an id left over from a removed subject counts as not being in
    // one.
    return r && r->patientID && patientById(r->patientID);
}

void LibraryPageController::createSubject(const QUuid& movingRecordingId) {
    const auto created = app_->createPatient();
    // Without a new subject neither the recording nor a rename in progress is touched.
    if (!created) return;
    // The recording is moved before the name field opens. Without a recording id the subject is
    // simply created empty.
    if (const auto moving = nevo::qt::uuid(movingRecordingId)) app_->moveRecording(*moving, created);
    renamingRecording_.reset();
    // Remembers that this rename belongs to a subject just made; startPatientRename clears it for
    // an existing one.
    newlyAddedPatient_ = created;
    renamingPatient_ = created;
    emit renameChanged();
}

void LibraryPageController::newPatientRequested() {
    const int request = window_.newPatientRequest();
    // The request is a counter, so a repeated notice with the same number creates no second
    // subject. The number is stored before createSubject runs, which covers notices that arrive
    // during it.
    if (request == seenNewPatientRequest_) return;
    seenNewPatientRequest_ = request;
    createSubject();
}

void LibraryPageController::togglePatientPin(const QUuid& patientId) {
    if (const LibraryPatient* p = patientById(nevo::qt::uuid(patientId)))
        app_->setPatientPinned(p->id, !p->isPinned.value_or(false));
}

void LibraryPageController::toggleCollapsed(const QUuid& patientId) {
    // The stored state is toggled, not the shown one: during a search a collapsed group already
    // looks open, and this clears its collapsed flag.
    if (const LibraryPatient* p = patientById(nevo::qt::uuid(patientId)))
        app_->setPatientCollapsed(p->id, !p->isCollapsed.value_or(false));
}

void LibraryPageController::startPatientRename(const QUuid& patientId) {
    // A recording's rename is dropped first, so at most one name field is open on the page.
    renamingRecording_.reset();
    newlyAddedPatient_.reset();
    renamingPatient_ = nevo::qt::uuid(patientId);
    emit renameChanged();
}

void LibraryPageController::commitPatientRename(const QUuid& patientId, const QString& name) {
    const auto id = nevo::qt::uuid(patientId);
    // Trimming serves the test alone. A blank name keeps the old one, while any other name is
    // handed on as typed, outer spaces included.
    if (id && !nevo::text::trimmedWhitespace(name.toStdString()).empty())
        app_->renamePatient(*id, name.toStdString());
    // Closes the field in either case, whether or not the name was taken.
    cancelPatientRename();
}

void LibraryPageController::cancelPatientRename() {
    renamingPatient_.reset();
    newlyAddedPatient_.reset();
    emit renameChanged();
}

void LibraryPageController::startRecordingRename(const QUuid& recordingId) {
    renamingPatient_.reset();
    newlyAddedPatient_.reset();
    renamingRecording_ = nevo::qt::uuid(recordingId);
    emit renameChanged();
}

void LibraryPageController::commitRecordingRename(const QUuid& recordingId, const QString& name) {
    // Unlike a subject's name, this one is handed to the model without a test for blanks.
    if (const auto id = nevo::qt::uuid(recordingId)) app_->renameRecording(*id, name.toStdString());
    cancelRecordingRename();
}

void LibraryPageController::cancelRecordingRename() {
    renamingRecording_.reset();
    emit renameChanged();
}

void LibraryPageController::requestDelete(const QUuid& recordingId) {
    const Recording* r = recordingById(nevo::qt::uuid(recordingId));
    if (!r) return;
    // Nothing is deleted yet: the id waits for confirmDelete or cancelDelete. It is taken from the
    // recording found, so an unknown id opens no question.
    pendingDelete_ = r->id;
    emit pendingDeleteChanged();
}

void LibraryPageController::confirmDelete() {
    if (!pendingDelete_) return;
    // The id is copied and the pending one cleared before the deletion. The question closes first,
    // and a second confirmation finds nothing to delete.
    const Uuid id = *pendingDelete_;
    pendingDelete_.reset();
    emit pendingDeleteChanged();
    // An error shows up only if it has a text; an empty one is treated like success.
    if (const auto error = app_->deleteRecording(id); error && !error->empty()) app_->showError(*error);
}

void LibraryPageController::cancelDelete() {
    pendingDelete_.reset();
    // Cancelling also slides back the row whose swipe led to the question.
    setSwipedRowId({});
    emit pendingDeleteChanged();
}

void LibraryPageController::requestPatientDelete(const QUuid& patientId) {
    const LibraryPatient* p = patientById(nevo::qt::uuid(patientId));
    if (!p) return;
    pendingPatientDelete_ = p->id;
    emit pendingDeleteChanged();
}

void LibraryPageController::confirmPatientDelete() {
    if (!pendingPatientDelete_) return;
    // Copied and cleared before the call, in the same order as in confirmDelete.
    const Uuid id = *pendingPatientDelete_;
    pendingPatientDelete_.reset();
    emit pendingDeleteChanged();
    app_->deletePatient(id);
}

void LibraryPageController::cancelPatientDelete() {
    pendingPatientDelete_.reset();
    setSwipedRowId({});
    emit pendingDeleteChanged();
}

QString LibraryPageController::dragStarted(const QUuid& recordingId) {
    const auto id = nevo::qt::uuid(recordingId);
    if (!id) return {};
    // The dragged id is kept in the window besides travelling in the payload, so a drop that
    // delivers no payload can still find the recording.
    window_.setDraggedRecordingID(id);
    return text(lib::recordingReferencePayload(*id));
}

void LibraryPageController::dragEnded() {
    window_.setDraggedRecordingID(std::nullopt);
    // A drag that ends outside a row must not leave a group highlighted; the signal is raised just
    // when there was a highlight.
    if (dropHover_) {
        dropHover_.reset();
        emit dropHoverChanged();
    }
}

void LibraryPageController::setDropTargeted(const QString& rowId, bool targeted) {
    const auto target = targetOfRow(rowId);
    if (!target) return;
    // Entering one row and leaving another can be reported in either order, so the row id goes in
    // together with the flag, and hoverAfter works out the next state from the present one.
    auto next = lib::hoverAfter(dropHover_, *target, rowId.toStdString(), targeted);
    if (next == dropHover_) return;
    dropHover_ = next;
    emit dropHoverChanged();
}

bool LibraryPageController::dropOnRow(const QString& rowId, const QString& payload) {
    // The target is resolved first, while coreRows_ still describes the list the user dropped on;
    // the move below can rebuild it.
    const auto target = targetOfRow(rowId);
    if (dropHover_) {
        dropHover_.reset();
        emit dropHoverChanged();
    }
    // Read before it is cleared on the next line. Clearing it whatever the outcome keeps one drag
    // from affecting a later drop.
    const std::optional<Uuid> stored = window_.draggedRecordingID();
    window_.setDraggedRecordingID(std::nullopt);
    // A named string is needed because the string_view passed below points into it.
    const std::string carried = payload.toStdString();
    const auto recording = lib::droppedRecording(
        payload.isEmpty() ? std::nullopt : std::optional<std::string_view>(carried), stored);
    // The id may come from the payload, so it has to belong to a recording of this library. A
    // target without a subject takes the recording out of its group.
    if (target && recording && recordingById(*recording)) app_->moveRecording(*recording, target->patient);
    // True even when nothing was moved: the row counts the drop as handled.
    return true;
}

#include "moc_LibraryPageController.cpp"
