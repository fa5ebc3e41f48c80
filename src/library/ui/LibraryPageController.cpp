#include "library/ui/LibraryPageController.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

#include "app/ui/AppModelObject.h"
#include "base/Text.h"
#include "model/common/ModelTexts.h"
#include "model/recording/RecordingWorkflowSummary.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "kit/ui/QtConversions.h"

namespace lib = nevo::library;
using nevo::Recording;
using nevo::Uuid;
using nevo::store::LibraryPatient;
using nevo::store::LibraryRow;

namespace {

using nevo::qt::text;

QString groupRowId(const lib::LibraryDropTarget& target) {
    return target.patient ? QStringLiteral("patient-") + text(target.patient->text())
                          : QStringLiteral("no-patient");
}

}  // namespace

LibraryPageController::LibraryPageController(QObject* parent) : QObject(parent) {}

QString LibraryPageController::idText(const std::optional<Uuid>& id) {
    return id ? text(id->text()) : QString();
}

QObject* LibraryPageController::appModel() const {
    return app_;
}
QObject* LibraryPageController::workspace() const {
    return workspace_;
}

void LibraryPageController::setAppModel(QObject* model) {
    auto* app = qobject_cast<AppModelObject*>(model);
    if (app == app_) return;
    if (app_) disconnect(app_, nullptr, this, nullptr);
    app_ = app;
    if (app_) {
        connect(app_, &AppModelObject::recordingsChanged, this, [this] {
            rebuild();
            keepSelection();
        });
        connect(app_, &AppModelObject::patientsChanged, this, &LibraryPageController::rebuild);
        connect(app_, &AppModelObject::workspaceRecordsChanged, this, &LibraryPageController::rebuild);
        connect(app_, &AppModelObject::importStateChanged, this, &LibraryPageController::importStateChanged);
    }
    emit appModelChanged();
    rebuild();
    keepSelection();
}

void LibraryPageController::setWorkspace(QObject* workspace) {
    auto* w = qobject_cast<WorkspaceWindowModel*>(workspace);
    if (w == workspace_) return;
    if (workspace_) disconnect(workspace_, nullptr, this, nullptr);
    workspace_ = w;
    if (workspace_) {
        seenNewPatientRequest_ = workspace_->newPatientRequest();
        connect(workspace_, &WorkspaceWindowModel::searchTextChanged, this, &LibraryPageController::rebuild);
        connect(workspace_, &WorkspaceWindowModel::libraryStarredOnlyChanged, this,
                &LibraryPageController::rebuild);
        connect(workspace_, &WorkspaceWindowModel::librarySortChanged, this, [this] {
            emit sortChanged();
            rebuild();
        });
        connect(workspace_, &WorkspaceWindowModel::tabsChanged, this, &LibraryPageController::rebuild);
        connect(workspace_, &WorkspaceWindowModel::selectedRecordingIdChanged, this, [this] {
            emit selectionChanged();
            emit layoutChanged();
            if (density() != lastDensity_) rebuild();
        });
        connect(workspace_, &WorkspaceWindowModel::newPatientRequestChanged, this,
                &LibraryPageController::newPatientRequested);
    }
    emit workspaceChanged();
    emit sortChanged();
    emit selectionChanged();
    rebuild();
    keepSelection();
}

void LibraryPageController::setWidth(qreal width) {
    if (width == width_) return;
    width_ = width;
    emit widthChanged();
    emit layoutChanged();
    if (density() != lastDensity_) rebuild();
}

// ---- lookups --------------------------------------------------------------------------------

const Recording* LibraryPageController::recordingById(const Uuid& id) const {
    if (!app_) return nullptr;
    for (const auto& r : app_->model().recordings()) {
        if (r.id == id) return &r;
    }
    return nullptr;
}

const LibraryPatient* LibraryPageController::patientById(const Uuid& id) const {
    if (!app_) return nullptr;
    for (const auto& p : app_->model().patients()) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

std::optional<lib::LibraryDropTarget> LibraryPageController::targetOfRow(const QString& rowId) const {
    const std::string id = rowId.toStdString();
    for (const auto& row : coreRows_) {
        if (row.id() == id) return lib::dropTarget(row);
    }
    return std::nullopt;
}

// ---- derived state --------------------------------------------------------------------------

int LibraryPageController::recordingCount() const {
    return app_ ? static_cast<int>(app_->model().recordings().size()) : 0;
}

bool LibraryPageController::hasPatients() const {
    return app_ && !app_->model().patients().empty();
}

QString LibraryPageController::emptyResultMessage() const {
    if (!workspace_ || LibraryRow::firstRecording(coreRows_)) return {};
    return text(
        lib::emptyResultMessage(workspace_->core().searchText(), workspace_->core().libraryStarredOnly()));
}

QVariantList LibraryPageController::patientsInOrder() const {
    QVariantList list;
    if (!app_) return list;
    auto patients = app_->model().patients();
    lib::sortPatients(patients);
    for (const auto& p : patients) list.append(QVariantMap{{"id", nevo::qt::idText(p.id)}, {"name", text(p.name)}});
    return list;
}

QString LibraryPageController::density() const {
    return text(nevo::enums::toRaw(lib::tableDensity(width_, hasSelection())));
}

qreal LibraryPageController::columnWidth() const {
    return lib::libraryColumnWidth(width_);
}

QString LibraryPageController::selectedRecordingId() const {
    if (!workspace_) return {};
    return idText(workspace_->core().selectedRecordingID());
}

bool LibraryPageController::hasSelection() const {
    if (!workspace_) return false;
    const auto& id = workspace_->core().selectedRecordingID();
    return id && recordingById(*id);
}

QString LibraryPageController::sortColumn() const {
    return workspace_ ? text(nevo::enums::toRaw(workspace_->core().librarySort().column))
                      : QStringLiteral("imported");
}

bool LibraryPageController::sortAscending() const {
    return workspace_ && workspace_->core().librarySort().ascending;
}

QString LibraryPageController::sortShortTitle() const {
    return text(lib::librarySortShortTitle(workspace_ ? workspace_->core().librarySort() : lib::LibrarySort{}));
}

QVariantList LibraryPageController::sortMenu() const {
    QVariantList list;
    for (const auto& e : lib::librarySortMenu()) {
        list.append(QVariantMap{{"title", text(e.menuTitle)},
                                {"shortTitle", text(e.shortTitle)},
                                {"column", text(nevo::enums::toRaw(e.sort.column))},
                                {"ascending", e.sort.ascending}});
    }
    return list;
}

void LibraryPageController::setSwipedRowId(const QString& id) {
    if (id == swipedRowId_) return;
    swipedRowId_ = id;
    emit swipedRowIdChanged();
}

QString LibraryPageController::dropHoverRowId() const {
    return dropHover_ ? text(dropHover_->rowID) : QString();
}

QString LibraryPageController::dropHoverGroup() const {
    return dropHover_ ? groupRowId(dropHover_->target) : QString();
}

QString LibraryPageController::pendingDeleteTitle() const {
    const Recording* r = pendingDelete_ ? recordingById(*pendingDelete_) : nullptr;
    return r ? text(lib::quotedDeleteTitle(r->displayName)) : QString();
}

QString LibraryPageController::pendingPatientDeleteTitle() const {
    const LibraryPatient* p = pendingPatientDelete_ ? patientById(*pendingPatientDelete_) : nullptr;
    return p ? text(lib::quotedDeleteTitle(p->name)) : QString();
}

QString LibraryPageController::pendingPatientDeleteMessage() const {
    if (!pendingPatientDelete_ || !app_) return {};
    const auto count =
        std::count_if(app_->model().recordings().begin(), app_->model().recordings().end(),
                      [&](const Recording& r) { return r.patientID == pendingPatientDelete_; });
    return text(lib::patientDeleteMessage(count));
}

QString LibraryPageController::importStatusLabel() const {
    if (!app_) return {};
    return text(lib::importStatusLabel(app_->importBatchTotal(), app_->importBatchPosition(),
                                     app_->importPhase().toStdString()));
}

QString LibraryPageController::recordingReferenceType() const {
    return text(lib::kRecordingReferenceMimeType);
}

// ---- rows -----------------------------------------------------------------------------------

void LibraryPageController::rebuild() {
    coreRows_.clear();
    QVariantList rows;
    lastDensity_ = density();
    if (app_ && workspace_) {
        const auto& model = app_->model();
        const auto& ws = workspace_->core();
        const bool searching = lib::isSearching(ws.searchText());
        const bool filtered = searching || ws.libraryStarredOnly();
        coreRows_ = lib::visibleLibraryRows(model.recordings(), model.patients(), ws.librarySort(),
                                            ws.searchText(), ws.libraryStarredOnly());
        const auto densityValue = lib::tableDensity(width_, hasSelection());
        const QStringList open = workspace_->openRecordingIds();
        std::vector<Uuid> preprocessed, analysed;
        for (const auto& run : model.preprocessingRuns()) preprocessed.push_back(run.recordingId);
        for (const auto& run : model.analysisRuns()) analysed.push_back(run.recordingId);

        for (const auto& row : coreRows_) {
            QVariantMap map;
            map["rowId"] = text(row.id());
            if (const auto* p = std::get_if<LibraryRow::Patient>(&row.value)) {
                const bool collapsed = p->patient.isCollapsed.value_or(false);
                const bool shownOpen = !collapsed || filtered;
                map["kind"] = QStringLiteral("patient");
                map["id"] = nevo::qt::idText(p->patient.id);
                map["name"] = text(p->patient.name);
                map["count"] = static_cast<qlonglong>(p->recordingCount);
                map["countText"] = text(lib::patientHeaderCountText(p->recordingCount, collapsed));
                map["isPinned"] = p->patient.isPinned.value_or(false);
                map["isCollapsed"] = collapsed;
                map["isShownOpen"] = shownOpen;
                map["accessibilityValue"] =
                    text(lib::patientHeaderAccessibilityValue(p->recordingCount, shownOpen));
                map["groupId"] = map["rowId"];
            } else if (const auto* h = std::get_if<LibraryRow::NoPatientHeader>(&row.value)) {
                map["kind"] = QStringLiteral("noPatient");
                map["count"] = static_cast<qlonglong>(h->recordingCount);
                map["countText"] = text(lib::noPatientHeaderCountText(h->recordingCount));
                map["groupId"] = QStringLiteral("no-patient");
            } else if (const auto* e = std::get_if<LibraryRow::RecordingEntry>(&row.value)) {
                const Recording& r = e->recording;
                const QString id = nevo::qt::idText(r.id);
                const bool isOpen = open.contains(id);
                std::int64_t analyses = 0;
                for (const auto& a : analysed) analyses += a == r.id ? 1 : 0;
                bool hasExports = false;
                for (const auto& x : model.exportRecords()) hasExports = hasExports || x.recordingId == r.id;
                const bool reviewed = r.reviewedAt.has_value();
                const bool pre =
                    std::find(preprocessed.begin(), preprocessed.end(), r.id) != preprocessed.end();
                QVariantList tags;
                for (const auto& t : lib::workflowTags(reviewed, pre, analyses, hasExports, densityValue))
                    tags.append(QVariantMap{{"text", text(t.text)}, {"tone", text(t.tone)}});
                map["kind"] = QStringLiteral("recording");
                map["id"] = id;
                map["name"] = text(r.displayName);
                map["patientId"] = idText(e->patientID);
                map["isInPatient"] = e->patientID.has_value();
                map["groupId"] = groupRowId(lib::dropTarget(row));
                map["detail"] = text(lib::recordingDetailText(r));
                map["duration"] = text(nevo::clockText(r.durationSeconds));
                map["channels"] = static_cast<qlonglong>(r.channelCount);
                map["format"] = text(r.formatLabel());
                map["tags"] = tags;
                map["isOpen"] = isOpen;
                map["isPinned"] = r.isPinned.value_or(false);
                map["isStarred"] = r.isStarred.value_or(false);
                map["isReviewed"] = reviewed;
                map["accessibilityValue"] = text(lib::recordingAccessibilityValue(r, isOpen));
            }
            rows.append(map);
        }
    }
    rows_ = rows;
    emit rowsChanged();
}

void LibraryPageController::keepSelection() {
    if (!app_ || !workspace_) return;
    auto& ws = workspace_->core();
    const auto kept =
        lib::keptSelection(ws.selectedRecordingID(), app_->model().recordings(), coreRows_, ws.librarySort());
    if (kept != ws.selectedRecordingID()) workspace_->setSelectedRecordingId(idText(kept));
}

// ---- actions --------------------------------------------------------------------------------

void LibraryPageController::pressSortColumn(const QString& column) {
    if (!workspace_) return;
    const auto pressed = nevo::enums::parse<lib::LibrarySort::Column>(column.toStdString());
    if (!pressed) return;
    workspace_->core().setLibrarySort(lib::sortAfterPressing(workspace_->core().librarySort(), *pressed));
}

void LibraryPageController::chooseSort(int menuIndex) {
    const auto& menu = lib::librarySortMenu();
    if (!workspace_ || menuIndex < 0 || menuIndex >= static_cast<int>(menu.size())) return;
    workspace_->core().setLibrarySort(menu[static_cast<std::size_t>(menuIndex)].sort);
}

void LibraryPageController::toggleStarredOnly() {
    if (workspace_) workspace_->setLibraryStarredOnly(!workspace_->libraryStarredOnly());
}

void LibraryPageController::presentImporter() {
    if (workspace_) workspace_->setImporterPresented(true);
}

void LibraryPageController::select(const QString& recordingId) {
    if (workspace_ && nevo::qt::uuid(recordingId)) workspace_->setSelectedRecordingId(recordingId);
}

void LibraryPageController::open(const QString& recordingId) {
    if (workspace_ && nevo::qt::uuid(recordingId)) workspace_->openRecordingTab(recordingId);
}

void LibraryPageController::toggleStar(const QString& recordingId) {
    const auto id = nevo::qt::uuid(recordingId);
    const Recording* r = id ? recordingById(*id) : nullptr;
    if (r) app_->setRecordingStarred(recordingId, !r->isStarred.value_or(false));
}

void LibraryPageController::togglePin(const QString& recordingId) {
    const auto id = nevo::qt::uuid(recordingId);
    const Recording* r = id ? recordingById(*id) : nullptr;
    if (r) app_->setRecordingPinned(recordingId, !r->isPinned.value_or(false));
}

void LibraryPageController::markReviewed(const QString& recordingId) {
    const auto id = nevo::qt::uuid(recordingId);
    const Recording* r = id ? recordingById(*id) : nullptr;
    if (r) app_->model().markRecordingReviewed(*r);
}

void LibraryPageController::copyName(const QString& recordingId) {
    const auto id = nevo::qt::uuid(recordingId);
    const Recording* r = id ? recordingById(*id) : nullptr;
    if (r && QGuiApplication::clipboard()) QGuiApplication::clipboard()->setText(text(r->displayName));
}

void LibraryPageController::moveRecording(const QString& recordingId, const QString& patientId) {
    if (app_) app_->moveRecording(recordingId, patientId);
}

QVariantList LibraryPageController::moveTargets(const QString& recordingId) const {
    QVariantList list;
    const auto id = nevo::qt::uuid(recordingId);
    const Recording* r = id ? recordingById(*id) : nullptr;
    for (const auto& entry : patientsInOrder()) {
        QVariantMap map = entry.toMap();
        map["isCurrent"] = r && r->patientID && text(r->patientID->text()) == map["id"].toString();
        list.append(map);
    }
    return list;
}

bool LibraryPageController::isInExistingPatient(const QString& recordingId) const {
    const auto id = nevo::qt::uuid(recordingId);
    const Recording* r = id ? recordingById(*id) : nullptr;
    return r && r->patientID && patientById(*r->patientID);
}

void LibraryPageController::createSubject(const QString& movingRecordingId) {
    if (!app_) return;
    const QString created = app_->createPatient();
    const auto id = nevo::qt::uuid(created);
    if (!id) return;
    if (nevo::qt::uuid(movingRecordingId)) app_->moveRecording(movingRecordingId, created);
    renamingRecording_.reset();
    newlyAddedPatient_ = id;
    renamingPatient_ = id;
    emit renameChanged();
}

void LibraryPageController::newPatientRequested() {
    if (!workspace_) return;
    const int request = workspace_->newPatientRequest();
    if (request == seenNewPatientRequest_) return;
    seenNewPatientRequest_ = request;
    createSubject();
}

void LibraryPageController::togglePatientPin(const QString& patientId) {
    const auto id = nevo::qt::uuid(patientId);
    const LibraryPatient* p = id ? patientById(*id) : nullptr;
    if (p) app_->setPatientPinned(patientId, !p->isPinned.value_or(false));
}

void LibraryPageController::toggleCollapsed(const QString& patientId) {
    const auto id = nevo::qt::uuid(patientId);
    const LibraryPatient* p = id ? patientById(*id) : nullptr;
    if (p) app_->setPatientCollapsed(patientId, !p->isCollapsed.value_or(false));
}

void LibraryPageController::startPatientRename(const QString& patientId) {
    renamingRecording_.reset();
    newlyAddedPatient_.reset();
    renamingPatient_ = nevo::qt::uuid(patientId);
    emit renameChanged();
}

void LibraryPageController::commitPatientRename(const QString& patientId, const QString& text) {
    if (app_ && !nevo::text::trimmedWhitespace(text.toStdString()).empty())
        app_->renamePatient(patientId, text);
    cancelPatientRename();
}

void LibraryPageController::cancelPatientRename() {
    renamingPatient_.reset();
    newlyAddedPatient_.reset();
    emit renameChanged();
}

void LibraryPageController::startRecordingRename(const QString& recordingId) {
    renamingPatient_.reset();
    newlyAddedPatient_.reset();
    renamingRecording_ = nevo::qt::uuid(recordingId);
    emit renameChanged();
}

void LibraryPageController::commitRecordingRename(const QString& recordingId, const QString& text) {
    if (app_) app_->renameRecording(recordingId, text);
    cancelRecordingRename();
}

void LibraryPageController::cancelRecordingRename() {
    renamingRecording_.reset();
    emit renameChanged();
}

void LibraryPageController::requestDelete(const QString& recordingId) {
    const auto id = nevo::qt::uuid(recordingId);
    if (!id || !recordingById(*id)) return;
    pendingDelete_ = id;
    emit pendingDeleteChanged();
}

void LibraryPageController::confirmDelete() {
    if (!pendingDelete_) return;
    const QString id = idText(pendingDelete_);
    pendingDelete_.reset();
    emit pendingDeleteChanged();
    if (!app_) return;
    const QString error = app_->deleteRecording(id);
    if (!error.isEmpty()) app_->setActiveError(error);
}

void LibraryPageController::cancelDelete() {
    pendingDelete_.reset();
    setSwipedRowId({});
    emit pendingDeleteChanged();
}

void LibraryPageController::requestPatientDelete(const QString& patientId) {
    const auto id = nevo::qt::uuid(patientId);
    if (!id || !patientById(*id)) return;
    pendingPatientDelete_ = id;
    emit pendingDeleteChanged();
}

void LibraryPageController::confirmPatientDelete() {
    if (!pendingPatientDelete_) return;
    const QString id = idText(pendingPatientDelete_);
    pendingPatientDelete_.reset();
    emit pendingDeleteChanged();
    if (app_) app_->deletePatient(id);
}

void LibraryPageController::cancelPatientDelete() {
    pendingPatientDelete_.reset();
    setSwipedRowId({});
    emit pendingDeleteChanged();
}

QString LibraryPageController::dragStarted(const QString& recordingId) {
    const auto id = nevo::qt::uuid(recordingId);
    if (!id || !workspace_) return {};
    workspace_->core().setDraggedRecordingID(id);
    return text(lib::recordingReferencePayload(*id));
}

void LibraryPageController::dragEnded() {
    if (workspace_) workspace_->core().setDraggedRecordingID(std::nullopt);
    if (dropHover_) {
        dropHover_.reset();
        emit dropHoverChanged();
    }
}

void LibraryPageController::setDropTargeted(const QString& rowId, bool targeted) {
    const auto target = targetOfRow(rowId);
    if (!target) return;
    auto next = lib::hoverAfter(dropHover_, *target, rowId.toStdString(), targeted);
    if (next == dropHover_) return;
    dropHover_ = next;
    emit dropHoverChanged();
}

bool LibraryPageController::dropOnRow(const QString& rowId, const QString& payload) {
    const auto target = targetOfRow(rowId);
    if (dropHover_) {
        dropHover_.reset();
        emit dropHoverChanged();
    }
    std::optional<Uuid> stored;
    if (workspace_) {
        stored = workspace_->core().draggedRecordingID();
        workspace_->core().setDraggedRecordingID(std::nullopt);
    }
    const std::string carried = payload.toStdString();
    const auto recording = lib::droppedRecording(
        payload.isEmpty() ? std::nullopt : std::optional<std::string_view>(carried), stored);
    if (target && recording && app_ && recordingById(*recording)) {
        app_->moveRecording(nevo::qt::idText(*recording), idText(target->patient));
    }
    return true;
}
