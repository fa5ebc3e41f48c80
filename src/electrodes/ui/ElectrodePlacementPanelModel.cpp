/*
 * Turns a placement panel object into QML properties and invokables. reload() builds that panel at
 * most once per set of services: it fetches the saved layouts, on a background task unless
 * injected services are in use, and make() then creates and starts the panel. The user's actions
 * are forwarded to the panel, and most of them end in refresh(), which pushes the preview map into
 * the figure and emits changed. Until the panel exists, getters return empty values and most
 * actions do nothing.
 */
#include "electrodes/ui/ElectrodePlacementPanelModel.h"

#include "base/BackgroundTask.h"
#include "base/Executor.h"
#include "electrodes/BuiltInElectrodeLayout.h"
#include "kit/ui/QtConversions.h"
#include "viewer/ui/ViewerAppLink.h"

namespace {

using nevo::qt::text;

}  // namespace

ElectrodePlacementPanelModel::ElectrodePlacementPanelModel(QObject* parent)
    : RecordingPanelBase(parent), figure_(new ElectrodeMapFigureModel(this)) {
    connect(this, &RecordingPanelBase::recordingChanged, this, &ElectrodePlacementPanelModel::refresh);
}

// The read's completion captures a raw this, so a read still running is cancelled before the
// members go.
ElectrodePlacementPanelModel::~ElectrodePlacementPanelModel() {
    if (loading_) loading_->cancel();
}

QString ElectrodePlacementPanelModel::start() const {
    return start_ == nevo::ElectrodeMapPlacementStart::importFile ? QStringLiteral("importFile")
                                                                  : QStringLiteral("chooseLayout");
}

// Every string other than "importFile" selects chooseLayout. start_ is handed to the panel only in
// make(), so a change after that doesn't alter the existing panel.
void ElectrodePlacementPanelModel::setStart(const QString& start) {
    const auto next = start == QLatin1String("importFile") ? nevo::ElectrodeMapPlacementStart::importFile
                                                           : nevo::ElectrodeMapPlacementStart::chooseLayout;
    if (next == start_) return;
    start_ = next;
    emit inputsChanged();
}

// Dropping the panel first matters: reload() returns early while panel_ is set, and the new
// services would then not be used.
void ElectrodePlacementPanelModel::setServices(nevo::ElectrodePlacementServices services) {
    testServices_ = std::move(services);
    panel_.reset();
    reload();
}

// The panel may call these functions after this model is gone, so they hold QPointers instead of
// this. findRecording then answers nullopt, updateRecording false, and the others do nothing.
nevo::ElectrodePlacementServices ElectrodePlacementPanelModel::appServices() {
    nevo::ElectrodePlacementServices s;
    s.executor = app().executor();
    QPointer<ElectrodePlacementPanelModel> self(this);
    // Hands out a copy, so the caller doesn't depend on how long the pointer from current() stays
    // valid.
    s.findRecording = [self]() -> std::optional<nevo::Recording> {
        if (!self) return std::nullopt;
        const nevo::Recording* r = self->current();
        return r ? std::optional<nevo::Recording>(*r) : std::nullopt;
    };
    s.updateRecording = [self](const nevo::Recording& r) { return self && self->update(r); };
    // Keeping the imported layout writes electrode-layouts.json in the background; a refused
    // write is the application's error alert, the placement stands.
    const std::filesystem::path documents = app().documentsFolder();
    const std::shared_ptr<nevo::Executor> executor = s.executor;
    QPointer<ViewerAppLink> link(&app());
    s.saveLayout = [executor, documents, link](const nevo::SavedElectrodeLayout& layout) {
        if (!executor) return;
        // The save belongs to the application, not to the panel (its owner is the executor): a
        // refusal still reaches the alert after the panel has closed.
        nevo::BackgroundTask save;
        save.start<bool>(
            executor, executor,
            [documents, layout](const nevo::CancellationToken&) {
                // The returned true carries no information; the completion looks only at
                // outcome.error.
                nevo::SavedElectrodeLayoutStore(documents).save(layout);
                return true;
            },
            [link](nevo::TaskOutcome<bool> outcome) {
                if (outcome.error && link) link->setActiveError(text(nevo::errorText(outcome.error)));
            });
    };
    s.reportError = [link](const std::string& message) {
        if (link) link->setActiveError(text(message));
    };
    s.bundle = nevo::mainElectrodeBundle();
    s.onClose = [self] {
        if (self) emit self->closeRequested();
    };
    s.onChange = [self] {
        if (self) self->refresh();
    };
    return s;
}

// Safe to call repeatedly: with a panel built, a read running or no current recording, it only
// refreshes. Otherwise it leads to make(), directly with injected services or after the background
// read.
void ElectrodePlacementPanelModel::reload() {
    if (panel_ || loading_ || !current()) {
        refresh();
        return;
    }
    if (testServices_) {
        auto services = *testServices_;
        make(services.loadSavedLayouts ? services.loadSavedLayouts()
                                       : std::vector<nevo::SavedElectrodeLayout>{});
        return;
    }
    // Without an executor no panel is made, and since panel_ and loading_ stay null a later
    // reload() tries again.
    const auto executor = app().executor();
    if (!executor) return;
    // The layouts kept from earlier imports are read off the GUI thread, then the panel starts.
    const std::filesystem::path documents = app().documentsFolder();
    loading_ = std::make_shared<nevo::BackgroundTask>();
    // The completion holds its own reference, so the task outlives loading_.reset() inside that
    // completion. The same pointer tells whether the outcome still belongs to the current read.
    const auto task = loading_;
    task->start<std::vector<nevo::SavedElectrodeLayout>>(
        executor, life_,
        [documents](const nevo::CancellationToken&) {
            // An empty documents path means there is no store to read, so the list is empty.
            return documents.empty() ? std::vector<nevo::SavedElectrodeLayout>{}
                                     : nevo::SavedElectrodeLayoutStore(documents).load();
        },
        [this, task](nevo::TaskOutcome<std::vector<nevo::SavedElectrodeLayout>> outcome) {
            if (loading_ != task) return;
            loading_.reset();
            // A stopped read makes no panel. loading_ is cleared before this check so that a later
            // reload() isn't blocked.
            if (outcome.stopped()) return;
            // A read that gave no result still opens the panel, just without saved layouts.
            make(outcome.result ? std::move(*outcome.result) : std::vector<nevo::SavedElectrodeLayout>{});
        });
}

// Copies the injected services rather than moving them, because testServices_ also marks which
// path reload() takes.
void ElectrodePlacementPanelModel::make(std::vector<nevo::SavedElectrodeLayout> saved) {
    auto services = testServices_ ? *testServices_ : appServices();
    if (!testServices_) {
        QPointer<ElectrodePlacementPanelModel> self(this);
        services.onChange = [self] {
            if (self) self->refresh();
        };
    }
    // Replaces the loader with the list already fetched, so the panel doesn't read the disk on the
    // GUI thread. Each call returns a fresh copy.
    services.loadSavedLayouts = [saved = std::move(saved)] { return saved; };
    panel_ = nevo::ElectrodePlacementPanel::make(std::move(services), start_);
    panel_->start();
    refresh();
}

// Brings the figure and QML in line with the panel. As long as didStart() is false, each refresh
// tries start() again, including the one that follows recordingChanged.
void ElectrodePlacementPanelModel::refresh() {
    if (panel_ && !panel_->didStart()) panel_->start();
    const auto map = panel_ ? panel_->previewMap() : std::nullopt;
    hasPreview_ = map.has_value();
    // With no preview the inputs keep their defaults, and the empty map clears the previous head
    // drawing.
    ElectrodeMapFigureModel::Inputs in;
    if (map) {
        in.names = nevo::electrodePlacementPreviewNames(*map);
        in.map = *map;
    }
    in.showsRegions = true;
    figure_->setInputs(std::move(in));
    // The panel's properties share this one signal, so it comes last, after hasPreview_ and the
    // figure are up to date.
    emit changed();
}

QString ElectrodePlacementPanelModel::previewCount() const {
    const auto count = panel_ ? panel_->previewCount() : std::nullopt;
    return count ? text(*count) : QString();
}

QVariantList ElectrodePlacementPanelModel::previewNotes() const {
    QVariantList list;
    if (!panel_) return list;
    for (const auto& note : panel_->previewNotes())
        list.push_back(QVariantMap{{"text", text(note.text)},
                                   {"warning", note.isWarning},
                                   {"identifier", note.identifier ? text(*note.identifier) : QString()}});
    return list;
}

QString ElectrodePlacementPanelModel::guessTitle() const {
    return panel_ ? text(panel_->namingGuess().title) : QString();
}

QString ElectrodePlacementPanelModel::guessReason() const {
    return panel_ ? text(panel_->namingGuess().reason) : QString();
}

QVariantList ElectrodePlacementPanelModel::candidates() const {
    QVariantList list;
    if (!panel_) return list;
    const auto& all = panel_->candidates();
    // The index is needed for isLast: with three candidates only i = 2 gives 2 + 1 == 3.
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& c = all[i];
        list.push_back(
            QVariantMap{{"id", text(c.id)},
                        {"title", text(c.title)},
                        {"subtitle", text(panel_->candidateSubtitle(c))},
                        {"identifier", QStringLiteral("ElectrodePlacementCandidate-") + text(c.id)},
                        {"chosen", panel_->isChosen(c)},
                        {"isLast", i + 1 == all.size()}});
    }
    return list;
}

QString ElectrodePlacementPanelModel::importError() const {
    return panel_ && panel_->importError() ? text(*panel_->importError()) : QString();
}

QStringList ElectrodePlacementPanelModel::nameFilters() const {
    QString patterns;
    // The separator is added only once something precedes it: extensions "abc" and "xyz" give
    // "*.abc *.xyz", and the fixed patterns follow with their own leading space.
    for (const auto& e : nevo::electrodePositionFileExtensions())
        patterns += (patterns.isEmpty() ? "" : " ") + QStringLiteral("*.") + text(e);
    patterns += QStringLiteral(" *.txt *.csv *.xml");
    return {QStringLiteral("Position files (") + patterns + QLatin1Char(')'),
            QStringLiteral("All files (*)")};
}

void ElectrodePlacementPanelModel::choose(const QString& id) {
    if (!panel_) return;
    panel_->choose(id.toStdString());
    refresh();
}

// Checks canPlace() again, so a call from QML at the wrong moment has no effect.
void ElectrodePlacementPanelModel::place() {
    if (!panel_ || !panel_->canPlace()) return;
    panel_->placeChosen();
    refresh();
}

void ElectrodePlacementPanelModel::removePlacement() {
    if (!panel_) return;
    panel_->removePlacement();
    refresh();
}

// Before the panel exists, for instance while the saved layouts are being read, there is nothing
// to forward to, so the close request is emitted here and the page can still be dismissed.
void ElectrodePlacementPanelModel::cancel() {
    if (panel_)
        panel_->cancel();
    else
        emit closeRequested();
}

void ElectrodePlacementPanelModel::swapLeftRight() {
    if (!panel_) return;
    panel_->turnImported(nevo::kSwapLeftRight);
    refresh();
}

void ElectrodePlacementPanelModel::turnQuarter() {
    if (!panel_) return;
    panel_->turnImported(nevo::kTurnQuarter);
    refresh();
}

void ElectrodePlacementPanelModel::openImporter() {
    if (!panel_) return;
    panel_->openImporter();
    refresh();
}

void ElectrodePlacementPanelModel::importFile(const QUrl& file) {
    if (!panel_) return;
    const QString local = file.isLocalFile() ? file.toLocalFile() : file.toString();
    panel_->importPositionFile(nevo::qt::path(local));
    refresh();
}

void ElectrodePlacementPanelModel::importCancelled() {
    if (!panel_) return;
    panel_->importerCancelled();
    refresh();
}

void ElectrodePlacementPanelModel::importFailed() {
    if (!panel_) return;
    panel_->importFailed();
    refresh();
}

#include "moc_ElectrodePlacementPanelModel.cpp"
