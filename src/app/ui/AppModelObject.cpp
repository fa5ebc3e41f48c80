/*
 * Turns calls from QML into calls on the one AppModel held in model_, and turns the model's
 * publications back into Qt signals. Data goes out through getters that read the model afresh on
 * each call and convert the result to texts, variants or maps; apart from the picker counter no
 * state is cached here. Edits come in with ids as text, which are parsed to UUIDs before the model
 * is asked. A change made by an edit returns through published(), which emits the signal that
 * makes bindings read the getters again.
 */
#include "app/ui/AppModelObject.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QStandardPaths>

#include "base/Files.h"
#include "kit/ui/QtConversions.h"

namespace app = nevo::app;
using app::Published;

namespace {

using nevo::qt::idText;
using nevo::qt::optionalText;
using nevo::qt::optionalTime;
using nevo::qt::stdText;
using nevo::qt::text;
using nevo::qt::timeText;

// The keys are the contract with the QML code: a renamed key raises no error there, it just reads
// as undefined. The map is a snapshot, so later changes to the recording show only after the list
// or the map is read again.
QVariantMap recordingMap(const nevo::Recording& r) {
    QVariantMap m;
    m.insert(QStringLiteral("id"), idText(r.id));
    m.insert(QStringLiteral("displayName"), text(r.displayName));
    m.insert(QStringLiteral("researchNote"), text(r.researchNote));
    m.insert(QStringLiteral("anonymizedRecordingId"), text(r.anonymizedRecordingId));
    m.insert(QStringLiteral("format"), text(toRaw(r.format)));
    m.insert(QStringLiteral("durationSeconds"), r.durationSeconds);
    m.insert(QStringLiteral("channelCount"), static_cast<qlonglong>(r.channelCount));
    m.insert(QStringLiteral("annotationCount"), static_cast<qlonglong>(r.annotationCount));
    m.insert(QStringLiteral("importedAt"), timeText(r.importedAt));
    m.insert(QStringLiteral("lastOpenedAt"), optionalTime(r.lastOpenedAt));
    m.insert(QStringLiteral("reviewedAt"), optionalTime(r.reviewedAt));
    // An invalid QVariant reaches QML as undefined, so a recording without a patient differs from
    // one with an id by type and not by an empty text.
    m.insert(QStringLiteral("patientId"), r.patientID ? QVariant(idText(*r.patientID)) : QVariant());
    // A flag that was never stored counts as false, so QML gets a plain bool and never undefined.
    m.insert(QStringLiteral("isPinned"), r.isPinned.value_or(false));
    m.insert(QStringLiteral("isStarred"), r.isStarred.value_or(false));
    m.insert(QStringLiteral("conversionNote"), optionalText(r.conversionNote));
    return m;
}

// Follows the same rules as recordingMap: ids and times as texts, missing flags as false.
QVariantMap patientMap(const nevo::store::LibraryPatient& p) {
    QVariantMap m;
    m.insert(QStringLiteral("id"), idText(p.id));
    m.insert(QStringLiteral("name"), text(p.name));
    m.insert(QStringLiteral("createdAt"), timeText(p.createdAt));
    m.insert(QStringLiteral("isPinned"), p.isPinned.value_or(false));
    m.insert(QStringLiteral("isCollapsed"), p.isCollapsed.value_or(false));
    return m;
}

}  // namespace

// Only builds the standard services and delegates, so both ways of construction share the callback
// wiring of the other constructor.
AppModelObject::AppModelObject(const std::filesystem::path& documents,
                               std::shared_ptr<nevo::Settings> settings,
                               std::shared_ptr<nevo::Executor> executor, QObject* parent)
    : AppModelObject(app::AppModelServices::standard(documents, std::move(settings), std::move(executor)),
                     parent) {}

// While the AppModel constructor runs, model_ is still null although published() may already be
// called. That works because published() only emits and does not touch model_; a getter called at
// that moment would dereference null. The callback holds a plain this, which stays valid because
// this object owns the model.
AppModelObject::AppModelObject(app::AppModelServices services, QObject* parent) : QObject(parent) {
    // The launch sequence runs inside the model's constructor; its changes reach no view yet.
    model_ =
        std::make_unique<app::AppModel>(std::move(services), [this](Published which) { published(which); });
}

// model_ is destroyed as a member, before the QObject base, so the base its callback emits through
// still exists while the model shuts down.
AppModelObject::~AppModelObject() = default;

std::filesystem::path AppModelObject::standardDocumentsFolder() {
    // Qt derives this location from the organisation and application names, so both must be set on
    // QCoreApplication before the call, or the folder is a different one.
    const std::filesystem::path folder(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
    // Private, with the organisation's folder above it, also when an older version made them wider.
    nevo::files::createPrivateFolders(folder);
    ::chmod(folder.c_str(), 0700);
    // The parent is narrowed only when its name is exactly the organisation's. With an
    // organisation "Org" and a folder ending in Org/App, Org becomes 0700; with no organisation
    // set, the parent is the user's shared data folder, whose mode must stay as it is.
    const QString organisation = QCoreApplication::organizationName();
    if (!organisation.isEmpty() && folder.parent_path().filename() == organisation.toStdString())
        ::chmod(folder.parent_path().c_str(), 0700);
    return folder;
}

// Several published values share one signal when their properties share a NOTIFY signal in the
// header, and the two must be changed together. The switch has no default, so a compiler that
// warns about unhandled enumerators points out a new Published value that is not mapped.
void AppModelObject::published(Published which) {
    switch (which) {
        case Published::recordings:
            emit recordingsChanged();
            break;
        case Published::patients:
            emit patientsChanged();
            break;
        case Published::selectedRecording:
            emit selectedRecordingChanged();
            break;
        case Published::activeError:
            emit activeErrorChanged();
            break;
        // These lists have no property of their own here. Listeners learn only that one of them
        // changed and have to read what they need through model().
        case Published::analysisRuns:
        case Published::analysisParameterPresets:
        case Published::regionPresets:
        case Published::preprocessingRuns:
        case Published::preprocessingPresets:
        case Published::excludedWindows:
        case Published::savedWindows:
        case Published::researchProjects:
        case Published::exportRecords:
        case Published::batchHandoffDraft:
        case Published::batchJobs:
        case Published::batchRuntimeFailures:
            emit workspaceRecordsChanged();
            break;
        case Published::workspaceRecoveryRequired:
        case Published::libraryRecoveryRequired:
        case Published::importRecoveryRequired:
            emit recoveryChanged();
            break;
        case Published::pendingDraft:
            emit pendingDraftChanged();
            break;
        // Progress of a single import arrives as several of these values, and each one makes all
        // bindings on importStateChanged read again, so those getters should stay cheap.
        case Published::isImporting:
        case Published::importPhase:
        case Published::importFraction:
        case Published::importFileName:
        case Published::importQueue:
        case Published::importBatchTotal:
        case Published::importBatchPosition:
            emit importStateChanged();
            break;
        case Published::recordingToPresent:
            emit recordingToPresentChanged();
            break;
        case Published::isPreparingSample:
            emit isPreparingSampleChanged();
            break;
        case Published::pendingCSVImport:
        case Published::isConvertingCSV:
        case Published::csvConversionProgress:
        case Published::csvConversionError:
            emit csvStateChanged();
            break;
        case Published::accent:
            emit accentChanged();
            break;
        case Published::appearance:
            emit appearanceChanged();
            break;
        case Published::controlStyle:
            emit controlStyleChanged();
            break;
    }
}

// The property is CONSTANT and has no change signal, so bindings read the path once; the services'
// folder must not change during the life of this object.
QString AppModelObject::documentsFolder() const {
    return QString::fromStdString(model_->services().documents.string());
}

// Each read converts the whole library again. Code that needs one entry or just the number should
// use recording() or recordingCount() instead.
QVariantList AppModelObject::recordings() const {
    QVariantList list;
    list.reserve(static_cast<qsizetype>(model_->recordings().size()));
    for (const auto& r : model_->recordings()) list.append(recordingMap(r));
    return list;
}

int AppModelObject::recordingCount() const {
    return static_cast<int>(model_->recordings().size());
}

QVariantList AppModelObject::patients() const {
    QVariantList list;
    for (const auto& p : model_->patients()) list.append(patientMap(p));
    return list;
}

QString AppModelObject::selectedRecordingId() const {
    const auto& selected = model_->selectedRecording();
    return selected ? idText(selected->id) : QString();
}

QString AppModelObject::activeError() const {
    const auto& error = model_->activeError();
    return text(error);
}

// An empty message clears the error instead of storing an empty one, so assigning "" from QML
// makes hasActiveError false.
void AppModelObject::setActiveError(const QString& message) {
    if (message.isEmpty())
        model_->setActiveError(std::nullopt);
    else
        model_->setActiveError(stdText(message));
}

bool AppModelObject::hasActiveError() const {
    return model_->activeError().has_value();
}
bool AppModelObject::workspaceRecoveryRequired() const {
    return model_->workspaceRecoveryRequired();
}
bool AppModelObject::libraryRecoveryRequired() const {
    return model_->libraryRecoveryRequired();
}
bool AppModelObject::importRecoveryRequired() const {
    return model_->importRecoveryRequired();
}
// Bindings on this refresh with patientsChanged, which is why the two recovery methods at the end
// emit that signal themselves.
bool AppModelObject::patientsUnreadable() const {
    return model_->patientsUnreadable();
}
bool AppModelObject::hasPendingDraft() const {
    return model_->pendingDraft().has_value();
}

QString AppModelObject::pendingDraftId() const {
    const auto& draft = model_->pendingDraft();
    return draft ? idText(draft->id) : QString();
}

QString AppModelObject::pendingDraftName() const {
    const auto& draft = model_->pendingDraft();
    return draft ? text(draft->recording.displayName) : QString();
}

bool AppModelObject::isImporting() const {
    return model_->isImporting();
}
QString AppModelObject::importPhase() const {
    return text(model_->importPhase());
}

// The test is for presence, not for the value: a fraction of 0.0 is handed out as 0, and only a
// missing one becomes undefined.
QVariant AppModelObject::importFraction() const {
    const auto& fraction = model_->importFraction();
    return fraction ? QVariant(*fraction) : QVariant();
}

QString AppModelObject::importFileName() const {
    const auto& name = model_->importFileName();
    return text(name);
}

int AppModelObject::importQueueLength() const {
    return static_cast<int>(model_->importQueue().size());
}
int AppModelObject::importBatchTotal() const {
    return model_->importBatchTotal();
}
int AppModelObject::importBatchPosition() const {
    return model_->importBatchPosition();
}

QString AppModelObject::recordingToPresent() const {
    const auto& id = model_->recordingToPresent();
    return idText(id);
}

// A text that yields no UUID is passed on as an empty value rather than ignored, so QML can assign
// "" to reset the property.
void AppModelObject::setRecordingToPresent(const QString& id) {
    model_->setRecordingToPresent(nevo::qt::uuid(id));
}

bool AppModelObject::isPreparingSample() const {
    return model_->isPreparingSample();
}
bool AppModelObject::hasPendingCSVImport() const {
    return model_->pendingCSVImport().has_value();
}

QString AppModelObject::pendingCSVImportId() const {
    const auto& session = model_->pendingCSVImport();
    return session ? idText(session->id) : QString();
}

bool AppModelObject::isConvertingCSV() const {
    return model_->isConvertingCSV();
}
double AppModelObject::csvConversionProgress() const {
    return model_->csvConversionProgress();
}

QString AppModelObject::csvConversionError() const {
    const auto& error = model_->csvConversionError();
    return text(error);
}

QString AppModelObject::accent() const {
    return text(toRaw(model_->accent()));
}

// The text must parse to a known accent; otherwise the model is not called and no signal follows.
// setAppearance and setControlStyle work the same way.
void AppModelObject::setAccent(const QString& raw) {
    if (const auto accent = nevo::enums::parse<app::AppAccent>(stdText(raw))) model_->setAccent(*accent);
}

// Its property listens to accentChanged, so a change in the effective accent alone reaches
// bindings only if the model publishes Published::accent for it.
QString AppModelObject::effectiveAccent() const {
    return text(toRaw(model_->effectiveAccent()));
}
QString AppModelObject::appearance() const {
    return text(toRaw(model_->appearance()));
}

void AppModelObject::setAppearance(const QString& raw) {
    if (const auto appearance = nevo::enums::parse<app::AppAppearance>(stdText(raw)))
        model_->setAppearance(*appearance);
}

QString AppModelObject::controlStyle() const {
    return text(toRaw(model_->controlStyle()));
}

void AppModelObject::setControlStyle(const QString& raw) {
    if (const auto style = nevo::enums::parse<app::AppControlStyle>(stdText(raw)))
        model_->setControlStyle(*style);
}

// Ids are compared as parsed UUIDs in a linear search. An id that does not parse and one that
// matches nothing both give the empty map.
QVariantMap AppModelObject::recording(const QString& id) const {
    const auto uuid = nevo::qt::uuid(id);
    if (!uuid) return {};
    for (const auto& r : model_->recordings())
        if (r.id == *uuid) return recordingMap(r);
    return {};
}

void AppModelObject::clearActiveError() {
    model_->setActiveError(std::nullopt);
}

// Counting makes every request a real change: two in a row go from 0 to 1 to 2, and the layout
// sees both without anyone resetting a flag.
void AppModelObject::requestImportPicker() {
    ++importPickerRequest_;
    emit importPickerRequestChanged();
}

void AppModelObject::importRecordings(const QList<QUrl>& urls) {
    std::vector<std::filesystem::path> files;
    for (const QUrl& url : urls)
        if (url.isLocalFile()) files.emplace_back(url.toLocalFile().toStdString());
    // Runs also when every URL was left out, so the model can get an empty list.
    model_->importRecordings(files);
}

void AppModelObject::importFiles(const QStringList& paths) {
    std::vector<std::filesystem::path> files;
    for (const QString& path : paths) files.emplace_back(path.toStdString());
    model_->importRecordings(files);
}

// A subjectId that yields no UUID, such as the empty default, does not stop the call; the model
// receives it as no subject.
bool AppModelObject::savePendingRecording(const QString& displayName, const QString& note, bool openAfterSave,
                                          const QString& subjectId) {
    return model_->savePendingRecording(stdText(displayName), stdText(note), openAfterSave,
                                        nevo::qt::uuid(subjectId));
}

void AppModelObject::cancelImport(bool dropQueued) {
    model_->cancelImport(dropQueued);
}
void AppModelObject::cancelCSVImport() {
    model_->cancelCSVImport();
}
void AppModelObject::openSampleRecording() {
    model_->openSampleRecording();
}

// An id that is empty or matches nothing clears the selection. The match is copied out of the list
// first, so what the model receives does not point into its own list.
void AppModelObject::selectRecording(const QString& id) {
    const auto uuid = nevo::qt::uuid(id);
    std::optional<nevo::Recording> selected;
    if (uuid)
        for (const auto& r : model_->recordings())
            if (r.id == *uuid) selected = r;
    model_->setSelectedRecording(std::move(selected));
}

void AppModelObject::markRecordingOpened(const QString& id) {
    const auto uuid = nevo::qt::uuid(id);
    if (!uuid) return;
    for (const auto& r : model_->recordings())
        if (r.id == *uuid) {
            const nevo::Recording copy = r;  // the call replaces the list the reference points into
            model_->markRecordingOpened(copy);
            // The loop must end here, because the call may have invalidated the iterators it runs
            // on.
            return;
        }
}

// The && keeps a bad id from reaching the model and guards the dereference: without a UUID the
// result is false at once. The other edits that return bool follow this pattern.
bool AppModelObject::setRecordingPinned(const QString& id, bool pinned) {
    const auto uuid = nevo::qt::uuid(id);
    return uuid && model_->setRecordingPinned(*uuid, pinned);
}

bool AppModelObject::setRecordingStarred(const QString& id, bool starred) {
    const auto uuid = nevo::qt::uuid(id);
    return uuid && model_->setRecordingStarred(*uuid, starred);
}

bool AppModelObject::renameRecording(const QString& id, const QString& name) {
    const auto uuid = nevo::qt::uuid(id);
    return uuid && model_->renameRecording(*uuid, stdText(name));
}

// Only the recording's id has to parse. A subjectId without a UUID is passed on as no subject
// instead of failing the call.
bool AppModelObject::moveRecording(const QString& id, const QString& subjectId) {
    const auto uuid = nevo::qt::uuid(id);
    return uuid && model_->moveRecording(*uuid, nevo::qt::uuid(subjectId));
}

// Failures of the model arrive as exceptions and are turned into text here, since an exception
// must not pass through Qt's meta-call into the QML engine. The text is copied into the QString
// before the exception object goes away.
QString AppModelObject::deleteRecording(const QString& id) {
    const auto uuid = nevo::qt::uuid(id);
    if (!uuid) return {};
    try {
        model_->deleteRecording(*uuid);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

QString AppModelObject::createPatient(const QString& name) {
    const auto patient = model_->createPatient(nevo::qt::optionalStdText(name));
    return patient ? idText(patient->id) : QString();
}

bool AppModelObject::renamePatient(const QString& id, const QString& name) {
    const auto uuid = nevo::qt::uuid(id);
    return uuid && model_->renamePatient(*uuid, stdText(name));
}

bool AppModelObject::setPatientPinned(const QString& id, bool pinned) {
    const auto uuid = nevo::qt::uuid(id);
    return uuid && model_->setPatientPinned(*uuid, pinned);
}

bool AppModelObject::setPatientCollapsed(const QString& id, bool collapsed) {
    const auto uuid = nevo::qt::uuid(id);
    return uuid && model_->setPatientCollapsed(*uuid, collapsed);
}

bool AppModelObject::deletePatient(const QString& id) {
    const auto uuid = nevo::qt::uuid(id);
    return uuid && model_->deletePatient(*uuid);
}

// The signal has to come after the reload, because bindings read patientsUnreadable during the
// emit and would otherwise keep the old value.
void AppModelObject::retryLoadingSavedData() {
    model_->retryLoadingSavedData();
    emit patientsChanged();  // patientsUnreadable is not published on its own
}

void AppModelObject::restorePreviousKnownGoodBackup() {
    model_->restorePreviousKnownGoodBackup();
    // Needed for the same reason as in retryLoadingSavedData(): restoring can change
    // patientsUnreadable too.
    emit patientsChanged();
}

#include "moc_AppModelObject.cpp"
