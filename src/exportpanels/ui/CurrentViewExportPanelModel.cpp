/*
 * Adapts one QuickExportPanel to QML: the getters turn the panel's state into strings, maps and
 * lists, and the actions pass a press on to the panel and emit changed, on which QML reads the
 * properties again. rebuild() makes the panel once the viewer has a recording and a model,
 * executor and service are there; until then the getters that need it give empty values and the
 * actions do nothing. setViewer() and setApplication() drop the panel and run rebuild() again,
 * while a change of the viewer's rows only gives the living panel a new window.
 */
#include "exportpanels/ui/CurrentViewExportPanelModel.h"

#include <QDesktopServices>
#include <QVariantMap>
#include <filesystem>

#include "analysispages/AnalysisCatalogue.h"
#include "exportpanels/CurrentViewExportPanel.h"
#include "exportpanels/ExportResultActions.h"
#include "exportpanels/ExportService.h"
#include "exportpanels/QuickExports.h"
#include "kit/ui/QtConversions.h"
#include "viewer/ui/ViewerModel.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace ep = nevo::exportpanels;

namespace {

// These names are what QML gets as a tile's tint; grey is sent with the spelling "gray". Its case
// only breaks out, so a value outside the enumeration ends at the same fallback and the switch
// needs no default.
QString tintName(ep::ExportTileTint tint) {
    switch (tint) {
        case ep::ExportTileTint::blue:
            return QStringLiteral("blue");
        case ep::ExportTileTint::green:
            return QStringLiteral("green");
        case ep::ExportTileTint::orange:
            return QStringLiteral("orange");
        case ep::ExportTileTint::purple:
            return QStringLiteral("purple");
        case ep::ExportTileTint::grey:
            break;
    }
    return QStringLiteral("gray");
}

}  // namespace

// folderOpener_ is looked up when a folder is opened, not when the model is made, so
// setFolderOpener() may be called at any time before that. folderRevealed goes out only if the
// opener took the folder, and reveal_ gets the same answer back.
CurrentViewExportPanelModel::CurrentViewExportPanelModel(QObject* parent)
    : QObject(parent), reveal_([this](const std::filesystem::path& folder) {
          const QUrl url = QUrl::fromLocalFile(nevo::qt::pathText(folder));
          const bool opened = folderOpener_ ? folderOpener_(url) : QDesktopServices::openUrl(url);
          if (opened) emit folderRevealed(url);
          return opened;
      }) {}

CurrentViewExportPanelModel::~CurrentViewExportPanelModel() = default;

ViewerModel* CurrentViewExportPanelModel::viewer() const {
    return viewer_;
}

WorkspaceWindowModel* CurrentViewExportPanelModel::window() const {
    return viewer_ ? viewer_->workspace() : nullptr;
}

void CurrentViewExportPanelModel::setApplication(std::shared_ptr<ep::ExportPanelAppModel> model,
                                                 std::shared_ptr<nevo::Executor> executor,
                                                 std::shared_ptr<ep::ExportService> service,
                                                 std::shared_ptr<ep::ExportPanelWriters> writers) {
    ownModel_ = std::move(model);
    ownExecutor_ = std::move(executor);
    ownService_ = std::move(service);
    ownWriters_ = std::move(writers);
    // The old panel was made with the former model, executor, service and writers, and rebuild()
    // leaves a living panel alone, so it has to go first.
    panel_.reset();
    rebuild();
}

void CurrentViewExportPanelModel::setViewer(ViewerModel* viewer) {
    if (viewer_ == viewer) return;
    // From here on the old viewer's rows must not reach refreshWindow(), which would read the new
    // viewer for a change that was not its own.
    QObject::disconnect(rowsWatch_);
    viewer_ = viewer;
    if (viewer_)
        rowsWatch_ =
            connect(viewer_, &ViewerModel::rowsChanged, this, &CurrentViewExportPanelModel::refreshWindow);
    // The panel holds the old viewer's recording, so it goes before inputsChanged: a listener that
    // reads back finds no panel instead of the wrong recording. rebuild() then emits changed
    // whether or not it makes a new one.
    panel_.reset();
    emit inputsChanged();
    rebuild();
}

// The panel is made once its viewer shows a recording and the window (or the test) gives the
// application; it keeps its recording, and its runs, while it lives.
void CurrentViewExportPanelModel::rebuild() {
    std::shared_ptr<ep::ExportPanelAppModel> model = ownModel_;
    std::shared_ptr<nevo::Executor> executor = ownExecutor_;
    std::shared_ptr<ep::ExportService> service = ownService_;
    // Model, executor and service are taken as a set. Once setApplication() gave a model, nothing
    // is filled in from the window, so a null executor or service given with it means no panel.
    // The writers come from setApplication() in both cases.
    if (!model && window()) {
        model = window()->context().exportPanels;
        executor = window()->context().executor;
        service = window()->exportService();
    }
    const nevo::Recording* recording = viewer_ ? viewer_->recording() : nullptr;
    // A living panel is left as it is, with its status and its running export. changed is still
    // emitted, because setViewer() or setApplication() may just have dropped a panel and QML must
    // see `found` turn false.
    if (panel_ || !model || !executor || !service || !recording) {
        emit changed();
        return;
    }
    ep::ExportPanelContext context;
    context.model = model;
    context.executor = std::move(executor);
    context.writers = ownWriters_;
    context.onChange = [this] { emit changed(); };
    model_ = std::move(model);
    panel_ = std::make_unique<ep::QuickExportPanel>(std::move(context), std::move(service), *recording,
                                                    viewer_->currentViewContext());
    // Set before the first export can start, since exports begin only in activateTile(), which
    // needs panel_.
    panel_->offerSaveCopy = [this](const nevo::ResearchExportArtifact& artifact) {
        emit saveCopyOffered(QUrl::fromLocalFile(nevo::qt::pathText(artifact.url)));
    };
    emit changed();
}

void CurrentViewExportPanelModel::refreshWindow() {
    // Without a panel, the changed rows may mean that the viewer's recording has arrived, so
    // rebuild() gets another try.
    if (!panel_) return rebuild();
    if (!viewer_) return;
    // A running export keeps the window it started with; the next one takes the new one.
    panel_->window = viewer_->currentViewContext();
    emit changed();
}

QString CurrentViewExportPanelModel::title() const {
    return nevo::qt::text(ep::current_view_texts::title);
}

QString CurrentViewExportPanelModel::subtitle() const {
    return panel_ ? nevo::qt::text(ep::currentViewHeaderLine(panel_->window)) : QString();
}

QString CurrentViewExportPanelModel::displayLine() const {
    return panel_ ? nevo::qt::text(ep::viewerDisplayLine(panel_->recording(), panel_->window.filterSettings))
                  : QString();
}

QString CurrentViewExportPanelModel::matchesDisplayNote() const {
    return nevo::qt::text(ep::current_view_texts::matchesDisplay);
}

QString CurrentViewExportPanelModel::figureNote() const {
    return nevo::qt::text(ep::current_view_texts::figureInfo);
}

QVariantList CurrentViewExportPanelModel::tiles() const {
    QVariantList out;
    if (!panel_) return out;
    // Printing needs the screen of a workspace tab, which writes and opens the print file.
    const bool hasPrint = viewer_ && viewer_->isWorkspaceTab();
    for (const ep::CurrentViewTile& tile : ep::currentViewTiles(*panel_, hasPrint)) {
        QVariantMap row;
        // The index comes back through activateTile(), which uses it as a position in
        // kViewerQuickExports, so the enumeration's values must follow that table's order from 0.
        // A tile without a kind is the print tile.
        row[QStringLiteral("index")] = tile.kind ? static_cast<int>(*tile.kind) : -1;
        row[QStringLiteral("title")] = nevo::qt::text(tile.title);
        row[QStringLiteral("detail")] = nevo::qt::text(tile.detail);
        row[QStringLiteral("systemImage")] = nevo::qt::text(tile.symbol);
        row[QStringLiteral("tint")] = tintName(tile.tint);
        row[QStringLiteral("isBusy")] = tile.busy;
        row[QStringLiteral("enabled")] = tile.enabled;
        row[QStringLiteral("identifier")] = nevo::qt::text(tile.identifier);
        row[QStringLiteral("accessibilityLabel")] = nevo::qt::text(tile.accessibilityLabel);
        out.append(row);
    }
    return out;
}

bool CurrentViewExportPanelModel::showsStatusCard() const {
    return panel_ && ep::showsStatusCard(*panel_);
}

bool CurrentViewExportPanelModel::isRunning() const {
    return panel_ && panel_->activeExport.has_value();
}

QVariant CurrentViewExportPanelModel::status() const {
    // An invalid QVariant reaches QML as undefined, which a binding can tell apart from a text.
    return panel_ ? nevo::qt::optionalText(panel_->status) : QVariant();
}

QVariant CurrentViewExportPanelModel::artifact() const {
    if (!panel_ || !panel_->artifact) return {};
    QVariantMap out;
    out[QStringLiteral("title")] = nevo::qt::text(panel_->artifact->title);
    out[QStringLiteral("url")] = QUrl::fromLocalFile(nevo::qt::pathText(panel_->artifact->url));
    return out;
}

QVariantList CurrentViewExportPanelModel::linkRows() const {
    QVariantList out;
    if (!panel_) return out;
    for (const ep::CurrentViewLinkRow& link : ep::anotherRangeRows(panel_->recording())) {
        QVariantMap row;
        row[QStringLiteral("title")] = nevo::qt::text(link.title);
        row[QStringLiteral("systemImage")] = nevo::qt::text(link.symbol);
        row[QStringLiteral("identifier")] = nevo::qt::text(link.identifier);
        row[QStringLiteral("isLast")] = link.isLast;
        out.append(row);
    }
    return out;
}

void CurrentViewExportPanelModel::activateTile(int index) {
    if (!panel_) return;
    if (index == -1) {
        if (viewer_ && viewer_->isWorkspaceTab() && !panel_->window.traces.empty())
            viewer_->printCurrentView();
        return;
    }
    // The index comes from QML, so its range and canExport() are checked here and not left to the
    // tile's enabled state. With the four quick exports, 3 starts the last one, while 4 or -2 does
    // nothing.
    if (index < 0 || index >= static_cast<int>(std::size(ep::kViewerQuickExports)) || !panel_->canExport())
        return;
    panel_->startExport(ep::kViewerQuickExports[index]);
    emit changed();
}

void CurrentViewExportPanelModel::cancelExport() {
    if (!panel_ || !panel_->activeExport) return;
    panel_->cancelExport();
    emit changed();
}

void CurrentViewExportPanelModel::showInFolder() {
    if (!panel_ || !panel_->savedExport || !model_) return;
    reveal_.reveal(*model_, *panel_->savedExport, [this](const std::string& sentence) {
        // The panel may have been dropped by the time the sentence comes, so it is looked up again
        // here.
        if (!panel_) return;
        panel_->status = sentence;
        emit changed();
    });
}

void CurrentViewExportPanelModel::noteSavedCopy() {
    // Only this one sentence is cleared. Another status, such as one set by showInFolder(), stays,
    // and if there is none nothing is emitted.
    if (!panel_ || panel_->status != std::optional<std::string>(ep::texts::generatedLocally)) return;
    panel_->status.reset();
    emit changed();
}

bool CurrentViewExportPanelModel::openResearchHandoff() {
    WorkspaceWindowModel* w = window();
    if (!panel_ || !w) return false;
    w->openPage(ep::researchHandoffPageFromCurrentView(panel_->recording(), panel_->window));
    return true;
}

// Works out the launcher's starting state from the displayed window, then turns it into a launch
// context with the recording's saved windows and preprocessing runs. If no context comes out, no
// page is opened and the caller gets false.
bool CurrentViewExportPanelModel::analyzeAnotherSegment() {
    WorkspaceWindowModel* w = window();
    if (!panel_ || !w || !model_) return false;
    const nevo::Recording& recording = panel_->recording();
    const ep::LauncherOpener opener = ep::launcherOpenerFromCurrentView(recording, panel_->window);
    const ep::StartAnalysisState state = ep::launcherStartFromCurrentView(recording, panel_->window);
    const auto context = ep::launcherLaunchContext(state, opener, model_->savedWindows(recording.id),
                                                   model_->preprocessingRuns(recording.id));
    if (!context) return false;
    w->openPage(nevo::workspace::WorkspacePageRequest::module(
        nevo::analysispages::researchAnalysisKind(state.choices.module), *context, recording.id));
    return true;
}

QVariantMap CurrentViewExportPanelModel::segmentOpening() const {
    QVariantMap out;
    if (!panel_ || !viewer_) return out;
    std::vector<std::int64_t> selected;
    for (const ViewerModel::Row& row : viewer_->rows())
        if (row.isSelected) selected.push_back(row.channelIndex);
    QVariantList channels;
    for (const std::int64_t c : ep::segmentChannelsFromCurrentView(selected, panel_->window))
        channels.append(static_cast<qlonglong>(c));
    out[QStringLiteral("channels")] = channels;
    out[QStringLiteral("start")] = panel_->window.startTime;
    out[QStringLiteral("duration")] = panel_->window.duration;
    // The end is derived, not stored: a window that starts at 12 s and lasts 10 s ends at 22 s.
    out[QStringLiteral("end")] = panel_->window.startTime + panel_->window.duration;
    return out;
}

#include "moc_CurrentViewExportPanelModel.cpp"
