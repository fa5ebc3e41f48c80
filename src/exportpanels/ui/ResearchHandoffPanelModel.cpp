/*
 * Turns the state of a research handoff panel into values QML can bind to, and passes the user's
 * choices back to it. The setters collect inputs in whatever order they arrive and call rebuild(),
 * which makes the panel as soon as a model, a service, an engine and starting values are all
 * there. From then on the panel owns the state: a choice goes to the panel, its change notice runs
 * refresh(), and refresh() updates the editor and the cached summary and footer before it raises
 * the property signals. Most getters read the panel directly and give an empty or undefined value
 * while there is none.
 */
#include "exportpanels/ui/ResearchHandoffPanelModel.h"

#include <QLocale>
#include <QVariantMap>
#include <filesystem>

#include "exportpanels/ExportResultActions.h"
#include "exportpanels/ui/ResearchScopeEditorModel.h"
#include "kit/ui/QtConversions.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace ep = nevo::exportpanels;
namespace ht = nevo::exportpanels::handoff_texts;
namespace qt = nevo::qt;

namespace {

// An invalid QVariant reaches QML as undefined, so a view can tell a note that does not apply from
// one with empty text.
QVariant optionalText(bool shown, std::string_view text) {
    return shown ? QVariant(qt::text(text)) : QVariant();
}

}  // namespace

// The editor is a child of this object, so Qt deletes it along with the model and no delete is
// needed here.
ResearchHandoffPanelModel::ResearchHandoffPanelModel(QObject* parent)
    : QObject(parent), editor_(new ResearchScopeEditorModel(this)), generatedFacts_(FactList::make(this)) {
    // The editor exists before the panel does, hence the check: a range chosen too early is
    // dropped, and the first refresh() then sets the editor to the panel's own choice.
    editor_->setWriter([this](const ep::ResearchRangeChoice& choice) {
        if (panel_) panel_->setRangeChoice(choice);
    });
}

// The generation goes on in the window's service; only the panel's watch ends here.
ResearchHandoffPanelModel::~ResearchHandoffPanelModel() {
    // The subscription goes first, so that nothing the next steps change in the panel can call
    // refresh() on an object being destroyed.
    panelChanges_ = {};
    // The run's id is read from the panel's state, so the service has to be told before the panel
    // is reset.
    if (panel_ && panel_->state().generationRun && ownService_)
        ownService_->panelClosed(*panel_->state().generationRun);
    // Reset by hand, so the panel goes while the model it refers to and the other members still
    // exist.
    panel_.reset();
}

// The QPointer turns null when the window is destroyed, so code here that uses workspace_ checks
// it first.
WorkspaceWindowModel* ResearchHandoffPanelModel::workspace() const {
    return workspace_;
}

void ResearchHandoffPanelModel::setApplication(std::shared_ptr<ep::ExportPanelAppModel> model,
                                               std::shared_ptr<nevo::Executor> executor,
                                               std::shared_ptr<ep::HandoffEngine> engine,
                                               std::shared_ptr<ep::ExportService> service) {
    ownModel_ = std::move(model);
    ownExecutor_ = std::move(executor);
    ownEngine_ = std::move(engine);
    // A given service wins; otherwise one is made over the executor. With neither it stays null
    // and rebuild() makes no panel. The test reads ownExecutor_ because the executor parameter has
    // already been moved from.
    ownService_ =
        service ? std::move(service) : (ownExecutor_ ? ep::ExportService::make(ownExecutor_) : nullptr);
    rebuild();
}

// May come before or after setApplication(): whichever call completes the inputs makes the panel.
void ResearchHandoffPanelModel::setPageInputs(nevo::workspace::ResearchHandoffPageInputs inputs) {
    ownInputs_ = std::move(inputs);
    rebuild();
}

void ResearchHandoffPanelModel::setWorkspace(WorkspaceWindowModel* workspace) {
    if (workspace_ == workspace) return;
    workspace_ = workspace;
    emit inputsChanged();
    rebuild();
}

void ResearchHandoffPanelModel::setTabKey(const QString& key) {
    if (tabKey_ == key) return;
    tabKey_ = key;
    emit inputsChanged();
    rebuild();
}

void ResearchHandoffPanelModel::setHasClose(bool on) {
    if (hasClose_ == on) return;
    hasClose_ = on;
    emit inputsChanged();
    // closeTitle() depends on hasClose_ but is announced by resultChanged, so inputsChanged alone
    // would leave its bindings stale. The panel itself needs no rebuild.
    refresh();
}

// The panel is made once, when it has its application and its starting values; later changes of
// the inputs leave a panel (and its generation) as it is.
void ResearchHandoffPanelModel::rebuild() {
    if (panel_) return;
    std::shared_ptr<ep::ExportPanelAppModel> model = ownModel_;
    std::shared_ptr<ep::ExportService> service = ownService_;
    std::shared_ptr<ep::HandoffEngine> engine = ownEngine_;
    std::vector<nevo::Recording> library;
    std::optional<nevo::workspace::ResearchHandoffPageInputs> inputs = ownInputs_;
    // A model from setApplication() takes precedence: the window's context, service and engine are
    // used when there is no such model.
    if (!model && workspace_) {
        model = workspace_->context().exportPanels;
        service = workspace_->exportService();
        engine = ep::standardHandoffEngine();
        library = workspace_->recordings();
        // A tab that is not found, or holds another kind of page, leaves the inputs as
        // setPageInputs() gave them, possibly unset.
        if (const auto* tab = workspace_->pageTab(tabKey_))
            if (const auto* found = std::get_if<nevo::workspace::ResearchHandoffPageInputs>(&tab->content))
                inputs = *found;
    } else if (model && inputs) {
        // Without a window the library is just the model's current version of this one recording,
        // or empty if the model has none.
        if (auto current = model->currentRecording(inputs->recording.id))
            library.push_back(std::move(*current));
    }
    // An early return is the normal case while the setters are still coming in; the next one tries
    // again.
    if (!model || !service || !engine || !inputs) return;

    const auto start = nevo::workspace::researchHandoffPageStart(library, *inputs);
    ep::ResearchHandoffPanelInputs panelInputs;
    panelInputs.recording = start.recording;
    panelInputs.viewerContext = inputs->viewerContext;
    panelInputs.preferredPreprocessingRunID = start.preferredPreprocessingRunID;
    panelInputs.frozenPreprocessingRun = start.frozenPreprocessingRun;
    panelInputs.sourceIsFrozen = start.sourceIsFrozen;
    // Fixed here because closeTitle() applies hasClose_ itself, which lets that property change
    // after the panel is made.
    panelInputs.hasPanelClose = true;
    panelInputs.isPresented = true;
    // The panel takes the model by reference, so model_ has to hold it for as long as the panel
    // lives.
    model_ = model;
    // Also keeps the window's service, so the destructor can reach it when the window is already
    // gone.
    ownService_ = service;
    panel_ =
        std::make_unique<ep::ResearchHandoffPanel>(*model_, service, engine, std::move(panelInputs), start);
    // Subscribed before appear(), so changes made there are noticed. From here the code reads
    // panel_->inputs(), since panelInputs has been moved from.
    panelChanges_ = panel_->subscribe([this] { refresh(); });
    editor_->setSource(panel_->inputs().recording, panel_->inputs().viewerContext,
                       model_->savedWindows(panel_->inputs().recording.id),
                       {"Data Range", true, panel_->availableChannelIndexes(), std::nullopt});
    panel_->appear();
    refresh();
}

// Brings everything derived from the panel up to date in one pass; summary_ and footer_ are what
// the range, title and generateEnabled getters return until the next pass.
void ResearchHandoffPanelModel::refresh() {
    if (!panel_) {
        generatedFacts_->setRows({});
        notices_.emitChanged();
        return;
    }
    // The windows and channels go in ahead of the choice, so the choice meets current lists.
    editor_->setSavedWindows(model_->savedWindows(panel_->inputs().recording.id));
    editor_->setAvailableChannels(panel_->availableChannelIndexes());
    editor_->setChoice(panel_->rangeChoice());
    summary_ = panel_->rangeSummary();
    footer_ = panel_->footer();
    generatedFacts_->setRows(FactList::rows(panel_->generatedFacts(QLocale().name().toStdString())));
    // Last on purpose: bindings read the getters as soon as a signal arrives and would otherwise
    // pick up the old summary and footer.
    notices_.emitChanged();
}

QString ResearchHandoffPanelModel::subtitle() const {
    return panel_ ? qt::text(panel_->subtitle()) : QString();
}

QVariantList ResearchHandoffPanelModel::sourceChoices() const {
    QVariantList out;
    if (!panel_) return out;
    for (const ep::HandoffSourceChoice& choice : panel_->sourceChoices()) {
        QVariantMap row;
        row[QStringLiteral("title")] = qt::text(choice.title);
        row[QStringLiteral("value")] = qt::text(choice.value);
        row[QStringLiteral("isChosen")] = choice.value == panel_->state().dataSourceID;
        out.append(row);
    }
    return out;
}

QString ResearchHandoffPanelModel::sourceSummary() const {
    return panel_ ? qt::text(panel_->sourceSummaryText()) : QString();
}

bool ResearchHandoffPanelModel::sourcePickerEnabled() const {
    return panel_ && panel_->sourcePickerEnabled();
}

QVariant ResearchHandoffPanelModel::selectedSourceFact() const {
    if (!panel_) return {};
    const auto fact = panel_->selectedSourceFact();
    if (!fact) return {};
    QVariantMap out;
    out[QStringLiteral("label")] = qt::text(fact->label);
    out[QStringLiteral("value")] = qt::text(fact->value);
    return out;
}

QVariant ResearchHandoffPanelModel::frozenFootnote() const {
    return optionalText(panel_ && panel_->showsFrozenFootnote(), ht::frozenFootnote);
}

QVariant ResearchHandoffPanelModel::displayFilterNote() const {
    return optionalText(panel_ && panel_->showsDisplayFilterNote(), ht::displayFilterNote);
}

QVariant ResearchHandoffPanelModel::unavailableRunNote() const {
    return optionalText(panel_ && panel_->showsUnavailableRunNote(), ht::unavailableRunNote);
}

QStringList ResearchHandoffPanelModel::standardContents() const {
    QStringList out;
    for (std::string_view row : ep::handoffStandardContents()) out.append(qt::text(row));
    return out;
}

QString ResearchHandoffPanelModel::eventPolicyNote() const {
    return qt::text(ht::eventPolicyNote);
}
QString ResearchHandoffPanelModel::fixedCoreNote() const {
    return qt::text(ht::fixedCoreNote);
}
QString ResearchHandoffPanelModel::addOnsFootnote() const {
    return qt::text(ht::addOnsFootnote);
}

bool ResearchHandoffPanelModel::includePSD() const {
    return panel_ && panel_->state().includePSD;
}

void ResearchHandoffPanelModel::setIncludePSD(bool on) {
    // Setting the value it already has does not reach the panel, so a binding that writes back
    // what it just read causes no further change.
    if (panel_ && panel_->state().includePSD != on) panel_->setIncludePSD(on);
}

bool ResearchHandoffPanelModel::includeAnonymisedEDF() const {
    return panel_ && panel_->state().includeAnonymisedEDF;
}

void ResearchHandoffPanelModel::setIncludeAnonymisedEDF(bool on) {
    if (panel_ && panel_->state().includeAnonymisedEDF != on) panel_->setIncludeAnonymisedEDF(on);
}

QString ResearchHandoffPanelModel::rangeTitle() const {
    return qt::text(summary_.title);
}

QString ResearchHandoffPanelModel::rangeText() const {
    return qt::text(summary_.text);
}

QStringList ResearchHandoffPanelModel::rangeWarnings() const {
    return qt::textList(summary_.warnings);
}

// The stored folder, never the temporary one.
QVariant ResearchHandoffPanelModel::artifact() const {
    // Both are required: an artifact without its saved export record is not yet offered to QML.
    if (!panel_ || !panel_->state().artifact || !panel_->state().savedExport) return {};
    QVariantMap out;
    out[QStringLiteral("title")] = qt::text(panel_->state().artifact->title);
    // The generation's artifact is already the stored folder's, as the store resolved it.
    out[QStringLiteral("url")] = QUrl::fromLocalFile(qt::pathText(panel_->state().artifact->url));
    out[QStringLiteral("isDirectory")] = true;
    return out;
}

QString ResearchHandoffPanelModel::artifactId() const {
    return panel_ && panel_->state().savedExport ? qt::idText(panel_->state().savedExport->id) : QString();
}

bool ResearchHandoffPanelModel::isGenerating() const {
    return panel_ && panel_->state().isGenerating;
}

QVariant ResearchHandoffPanelModel::closeTitle() const {
    // Undefined without a close action, whatever title the footer holds.
    if (!hasClose_) return {};
    return qt::optionalText(footer_.closeTitle);
}

QString ResearchHandoffPanelModel::generateTitle() const {
    return qt::text(footer_.generateTitle);
}

QVariant ResearchHandoffPanelModel::status() const {
    return panel_ ? qt::optionalText(panel_->state().status) : QVariant();
}

QVariantList ResearchHandoffPanelModel::individualExports() const {
    QVariantList out;
    if (!panel_) return out;
    for (const ep::ResearchHandoffIndividualExport value : panel_->individualExports()) {
        QVariantMap row;
        row[QStringLiteral("raw")] = qt::text(ep::rawValue(value));
        row[QStringLiteral("title")] = qt::text(ep::menuTitle(value));
        out.append(row);
    }
    return out;
}

QString ResearchHandoffPanelModel::individualExport() const {
    // An empty string stands for no choice, matching what chooseIndividualExport() accepts to go
    // back to the panel.
    if (!panel_ || !panel_->state().individualExport) return {};
    return qt::text(ep::rawValue(*panel_->state().individualExport));
}

QString ResearchHandoffPanelModel::recordingId() const {
    return panel_ ? qt::idText(panel_->inputs().recording.id) : QString();
}

bool ResearchHandoffPanelModel::hasActivityStrip() const {
    return workspace_ && workspace_->context().activityStrips != nullptr;
}

ActivityStripFeed ResearchHandoffPanelModel::activityStrip() const {
    if (!workspace_) return {};
    return ActivityStripFeed{workspace_->context().activityStrips, workspace_->context().executor};
}

QUuid ResearchHandoffPanelModel::recordingUuid() const {
    return panel_ ? qt::quuid(panel_->inputs().recording.id) : QUuid();
}

void ResearchHandoffPanelModel::chooseDataSource(const QString& value) {
    if (panel_) panel_->setDataSourceID(qt::stdText(value));
}

void ResearchHandoffPanelModel::generate() {
    // Tests the same cached flag that the button binds to, so a call made while generation is
    // disabled does nothing.
    if (panel_ && footer_.generateEnabled) panel_->generate();
}

void ResearchHandoffPanelModel::cancelGeneration() {
    if (panel_ && panel_->state().isGenerating) panel_->cancelGeneration();
}

void ResearchHandoffPanelModel::chooseIndividualExport(const QString& raw) {
    if (!panel_) return;
    panel_->chooseIndividualExport(ep::individualExportFromRaw(qt::stdText(raw)));
}

void ResearchHandoffPanelModel::openViewerWindow() {
    // Needs a window to open the tab in and a viewer context for the start time; lacking either,
    // nothing happens.
    if (!panel_ || !workspace_ || !panel_->inputs().viewerContext) return;
    workspace_->openRecordingTab(recordingId(), panel_->inputs().viewerContext->startTime);
}

bool ResearchHandoffPanelModel::saveArtifactCopy(const QUrl& source, const QUrl& target) {
    if (!source.isLocalFile() || !target.isLocalFile()) return false;
    const std::filesystem::path from = qt::path(source.toLocalFile());
    // The target is the folder to copy into, so the copy keeps the source's own name:
    // /store/handoff1 saved to /home/out becomes /home/out/handoff1.
    const std::filesystem::path to = qt::path(target.toLocalFile()) / from.filename();
    // Choosing the folder that already holds the source, such as /store for /store/handoff1,
    // counts as success with nothing written; going on would fail because the name is taken.
    if (from == to) return true;
    // An item of that name there already is never replaced from here.
    return ep::saveExportCopy(from, to, false).kind == ep::SaveAsOutcome::Kind::saved;
}

#include "moc_ResearchHandoffPanelModel.cpp"
