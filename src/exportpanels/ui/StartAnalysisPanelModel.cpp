/*
 * Holds one launcher state for one recording and derives from it what QML shows. Input setters go
 * through rebuild(), which fills the opener, starts the state and calls appear() to load saved
 * windows and runs. User actions edit the state's choices and call refresh(), which recomputes the
 * view, pushes the range choice to both editors, refills the two lists and then notifies. Without
 * a state, the choice actions do nothing and the view is a default one. A setter whose value must
 * affect the starting choices has to clear the state first, because rebuild() keeps a state that
 * already belongs to the recording.
 */
#include "exportpanels/ui/StartAnalysisPanelModel.h"

#include <QVariantMap>

#include "analysispages/AnalysisLaunch.h"
#include "analysispages/AnalysisSetupControls.h"
#include "kit/PlatformWording.h"
#include "exportpanels/SourceRunTexts.h"
#include "exportpanels/ui/ResearchScopeEditorModel.h"
#include "kit/ui/QtConversions.h"
#include "viewer/ui/ViewerModel.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace ep = nevo::exportpanels;
using nevo::qt::text;

namespace {

// Empty when the title is not one of the enum's names, which chooseModule() treats as no choice.
std::optional<ep::ResearchAnalysisModule> moduleOf(const QString& title) {
    return nevo::enums::parse<ep::ResearchAnalysisModule>(nevo::qt::stdText(title));
}

}  // namespace

// The editors and lists are created once and parented to this object, so the pointers QML reads as
// constant properties stay the same while their contents change. Channel rows are keyed by index
// written as text, module rows by title.
StartAnalysisPanelModel::StartAnalysisPanelModel(QObject* parent)
    : QObject(parent),
      rangeEditor_(new ResearchScopeEditorModel(this)),
      channelEditor_(new ResearchScopeEditorModel(this)),
      channels_(new RecordList<StartAnalysisChannelRow>(
          {{"index", [](const StartAnalysisChannelRow& r) { return QVariant(r.index); }},
           {"label", [](const StartAnalysisChannelRow& r) { return QVariant(r.label); }},
           {"isSelected", [](const StartAnalysisChannelRow& r) { return QVariant(r.isSelected); }},
           {"identifier", [](const StartAnalysisChannelRow& r) { return QVariant(r.identifier); }}},
          [](const StartAnalysisChannelRow& r) { return QString::number(r.index); }, this)),
      modules_(new RecordList<StartAnalysisModuleListRow>(
          {{"title", [](const StartAnalysisModuleListRow& r) { return QVariant(r.title); }},
           {"detail", [](const StartAnalysisModuleListRow& r) { return QVariant(r.detail); }},
           {"trailingDetail", [](const StartAnalysisModuleListRow& r) { return QVariant(r.trailingDetail); }},
           {"systemImage", [](const StartAnalysisModuleListRow& r) { return QVariant(r.systemImage); }},
           {"identifier", [](const StartAnalysisModuleListRow& r) { return QVariant(r.identifier); }},
           {"isOn", [](const StartAnalysisModuleListRow& r) { return QVariant(r.isOn); }},
           {"isLast", [](const StartAnalysisModuleListRow& r) { return QVariant(r.isLast); }}},
          [](const StartAnalysisModuleListRow& r) { return r.title; }, this)) {
    // The same prefix builds the identifiers of the channel rows in refresh(), so an editor chip
    // and a grid row for one channel are named alike.
    channelEditor_->setChipIdentifierPrefix(std::string(ep::ids::launcherChannelPrefix));
    // Both editors share this writer and hand over the whole range choice, not just the part they
    // show. refresh() then sets the stored choice on both, so an edit in one reaches the other.
    const auto write = [this](const ep::ResearchRangeChoice& choice) {
        if (!state_) return;
        state_->choices.range = choice;
        refresh();
    };
    rangeEditor_->setWriter(write);
    channelEditor_->setWriter(write);
}

StartAnalysisPanelModel::~StartAnalysisPanelModel() = default;

// Null again once the window is destroyed, since the member is a QPointer; callers have to test it
// each time.
WorkspaceWindowModel* StartAnalysisPanelModel::workspace() const {
    return workspace_;
}

// This model takes precedence over the window's. A state already started for the same recording is
// kept, so swapping the application does not restart the choices.
void StartAnalysisPanelModel::setApplication(std::shared_ptr<ep::ExportPanelAppModel> model) {
    ownModel_ = std::move(model);
    rebuild();
}

// Needs no rebuild: the opener is only looked at when analyze() runs.
void StartAnalysisPanelModel::setPageOpener(
    std::function<void(const nevo::workspace::WorkspacePageRequest&)> open) {
    pageOpener_ = std::move(open);
}

// The memory is not owned and must outlive its use here. Starting choices are read from it only
// when a state is created, so set it before the recording if it is to shape them.
void StartAnalysisPanelModel::setMemory(ep::AnalysisScopeLauncherMemory* memory) {
    memory_ = memory;
    rebuild();
}

void StartAnalysisPanelModel::setViewerContext(const nevo::ExportWindowContext& context) {
    viewerContext_ = context;
    // Without this reset, rebuild() would return early for the same recording and the new context
    // would never reach opener_.
    state_.reset();
    rebuild();
}

void StartAnalysisPanelModel::useViewer(QObject* viewer) {
    // The cast gives null for a null pointer or another kind of object, and the context then stays
    // as it was.
    if (auto* screen = qobject_cast<ViewerModel*>(viewer)) setViewerContext(screen->currentViewContext());
}

void StartAnalysisPanelModel::setWorkspace(WorkspaceWindowModel* workspace) {
    if (workspace_ == workspace) return;
    workspace_ = workspace;
    emit inputsChanged();
    rebuild();
}

void StartAnalysisPanelModel::setRecordingId(const QString& id) {
    if (recordingId_ == id) return;
    recordingId_ = id;
    state_.reset();
    emit inputsChanged();
    rebuild();
}

void StartAnalysisPanelModel::setPresented(bool on) {
    if (presented_ == on) return;
    presented_ = on;
    emit inputsChanged();
    // Only the view depends on this flag. Saved windows and runs are not read again here; that is
    // what appear() does.
    refresh();
}

void StartAnalysisPanelModel::setHasClose(bool on) {
    if (hasClose_ == on) return;
    hasClose_ = on;
    // Written in both places: a running panel reads opener_, while rebuild() replaces opener_ and
    // copies the flag back from hasClose_.
    opener_.hasPanelClose = on;
    emit inputsChanged();
    refresh();
}

void StartAnalysisPanelModel::setInitialDataSourceId(const QString& id) {
    // An empty id means "raw", so assigning "" to a panel still on "raw" counts as no change and
    // keeps its choices.
    const QString source = id.isEmpty() ? QStringLiteral("raw") : id;
    if (initialSource_ == source) return;
    initialSource_ = source;
    state_.reset();  // the choices start again from the new source
    emit inputsChanged();
    rebuild();
}

// Null when there is neither an own model nor a living window; rebuild() then drops the state, and
// appear() keeps the lists it last read.
std::shared_ptr<ep::ExportPanelAppModel> StartAnalysisPanelModel::appModel() const {
    if (ownModel_) return ownModel_;
    return workspace_ ? workspace_->context().exportPanels : nullptr;
}

ep::AnalysisScopeLauncherMemory& StartAnalysisPanelModel::memory() const {
    return memory_ ? *memory_ : ep::AnalysisScopeLauncherMemory::shared();
}

// The choices start once, when the panel has its application and its recording; the saved
// windows and runs are read again at each appearance.
void StartAnalysisPanelModel::rebuild() {
    const auto model = appModel();
    const auto id = nevo::qt::uuid(recordingId_);
    std::optional<nevo::Recording> recording;
    if (model && id) recording = model->currentRecording(*id);
    // No application, an id that does not parse and a recording the application does not know all
    // end here: the state goes and refresh() empties the rows.
    if (!recording) {
        state_.reset();
        refresh();
        return;
    }
    // The state is tested first because opener_ still holds the former recording after a reset.
    // With a state for this recording, the user's choices survive a repeated rebuild.
    if (state_ && opener_.recording.id == recording->id) return;
    // Starts from a blank opener so nothing of the previous recording carries over; the lasting
    // inputs are copied back from the members below.
    opener_ = ep::LauncherOpener{};
    // The local recording is moved from here, so later lines read opener_.recording.
    opener_.recording = std::move(*recording);
    opener_.viewerContext = viewerContext_;
    if (viewerContext_) opener_.pageAnchorRecordingID = opener_.recording.id;
    opener_.hasPanelClose = hasClose_;
    opener_.initialDataSourceID = nevo::qt::stdText(initialSource_);
    // Comes after every opener field is filled, since the starting choices are worked out from the
    // opener and the memory.
    state_ = ep::startAnalysisInitialState(opener_, memory());
    appear();
}

void StartAnalysisPanelModel::appear() {
    if (!state_) return;
    const auto model = appModel();
    // Without an application the lists from the last reading stay in use.
    if (model) {
        savedWindows_ = model->savedWindows(opener_.recording.id);
        runs_ = model->preprocessingRuns(opener_.recording.id);
    }
    // Repair needs the fresh lists and has to precede the refresh below, which shows the choices
    // and hands them to the editors.
    ep::repairOnAppearance(*state_, opener_.recording, savedWindows_, runs_);
    ep::ResearchScopeEditorSetup range;
    range.rangeTitle = std::string(ep::texts::analysisRange);
    range.workspacePart = ep::ResearchScopeWorkspacePart::range;
    rangeEditor_->setSource(opener_.recording, opener_.viewerContext, savedWindows_, range);
    // Copies the range editor's setup, title included, and then changes only the part shown and
    // the channel selection.
    ep::ResearchScopeEditorSetup channels = range;
    channels.workspacePart = ep::ResearchScopeWorkspacePart::channels;
    channels.showsChannelSelection = true;
    channelEditor_->setSource(opener_.recording, opener_.viewerContext, savedWindows_, channels);
    refresh();
}

void StartAnalysisPanelModel::refresh() {
    if (state_) {
        // The getters read view_, so it is replaced before any notice goes out.
        view_ = ep::startAnalysisPanelView(*state_, opener_, presented_, savedWindows_, runs_);
        // Which channels can be analysed depends on the chosen data source, so the set is rebuilt
        // at each refresh. The channel editor gets it before the choice that is shown over it.
        std::set<std::int64_t> analysable;
        for (const nevo::EDFChannel& channel :
             ep::analysableChannels(opener_.recording, state_->choices.dataSourceID, runs_))
            analysable.insert(channel.index);
        channelEditor_->setAvailableChannels(analysable);
        rangeEditor_->setChoice(state_->choices.range);
        channelEditor_->setChoice(state_->choices.range);
    } else {
        // Resets the texts and flags, so nothing of the earlier recording is still shown.
        view_ = {};
    }
    std::vector<StartAnalysisChannelRow> channels;
    if (state_)
        for (const nevo::EDFChannel& channel : view_.channels)
            channels.push_back(
                {static_cast<int>(channel.index), text(channel.label),
                 text(std::string(ep::ids::launcherChannelPrefix) + std::to_string(channel.index)),
                 state_->choices.range.channelIndexes.contains(channel.index)});
    // Also runs without a state, where the empty vector clears the grid.
    channels_->setRows(channels);
    std::vector<StartAnalysisModuleListRow> modules;
    for (const ep::StartAnalysisModuleRow& row : view_.modules)
        modules.push_back({text(row.title), text(row.detail), text(row.trailingDetail), text(row.systemImage),
                           text(row.identifier), row.isOn, row.isLast});
    modules_->setRows(modules);
    // Last on purpose: QML reads properties back when notified and must find the view, the editors
    // and both lists already updated.
    notices_.emitChanged();
}

QString StartAnalysisPanelModel::title() const {
    return found() ? text(view_.title) : text(ep::texts::startAnalysisTitle);
}

QString StartAnalysisPanelModel::subtitle() const {
    return text(view_.subtitle);
}

QObject* StartAnalysisPanelModel::rangeEditor() const {
    return rangeEditor_;
}

QObject* StartAnalysisPanelModel::channelEditor() const {
    return channelEditor_;
}

QString StartAnalysisPanelModel::dataSourceId() const {
    return state_ ? text(state_->choices.dataSourceID) : QString();
}

QString StartAnalysisPanelModel::dataSourceTitle() const {
    // Derived on each read from the current runs and choice, as in the other data source getters,
    // so there is no cached copy to keep in step.
    if (!state_) return {};
    return text(nevo::analysispages::dataSourceControl(opener_.recording, runs_, state_->choices.dataSourceID)
                    .currentTitle);
}

QVariantList StartAnalysisPanelModel::dataSourceChoices() const {
    QVariantList out;
    if (!state_) return out;
    for (const nevo::AnalysisDataSourceSnapshot& choice :
         nevo::analysispages::dataSourceControl(opener_.recording, runs_, state_->choices.dataSourceID)
             .choices)
        out.append(QVariantMap{{"id", text(choice.id())},
                               {"title", text(nevo::analysispages::dataSourceTitle(choice))},
                               {"isSelected", choice.id() == state_->choices.dataSourceID}});
    return out;
}

QString StartAnalysisPanelModel::savedWindowFootnote() const {
    return text(ep::texts::savedWindowChannelsCaption);
}
QString StartAnalysisPanelModel::emptyChannelsWarning() const {
    return text(ep::texts::emptyChannelsWarning);
}
QString StartAnalysisPanelModel::moduleFootnote() const {
    return text(ep::texts::moduleChoiceFootnote);
}
QString StartAnalysisPanelModel::modulePageFootnote() const {
    return text(ep::texts::modulePageCaption);
}

QVariantList StartAnalysisPanelModel::dataSourceOptions() const {
    QVariantList out;
    if (!state_) return out;
    const auto control =
        nevo::analysispages::dataSourceControl(opener_.recording, runs_, state_->choices.dataSourceID);
    // The control decides whether buttons are worth showing; otherwise the list is empty, while
    // dataSourceChoices() still offers its entries.
    if (!control.showsOptions()) return out;
    for (const auto& option : control.options)
        out.append(QVariantMap{{"id", text(option.id)},
                               {"title", text(option.title)},
                               {"isSelected", option.isSelected},
                               {"identifier", text(option.identifier)},
                               {"systemImage", text(option.systemImage)}});
    return out;
}

QStringList StartAnalysisPanelModel::dataSourceChips() const {
    if (!state_) return {};
    return nevo::qt::textList(
        nevo::analysispages::dataSourceControl(opener_.recording, runs_, state_->choices.dataSourceID).chips);
}

QStringList StartAnalysisPanelModel::dataSourceWarnings() const {
    if (!state_) return {};
    return nevo::qt::textList(
        nevo::analysispages::dataSourceControl(opener_.recording, runs_, state_->choices.dataSourceID)
            .warnings);
}

QString StartAnalysisPanelModel::missingRunNote() const {
    return text(ep::texts::unavailableRunCaution);
}

QString StartAnalysisPanelModel::savedWindowChannelCount() const {
    return text(view_.savedWindowChannelCount);
}

int StartAnalysisPanelModel::selectedChannelCount() const {
    // Counts the stored set itself, not the grid rows marked as selected.
    return state_ ? static_cast<int>(state_->choices.range.channelIndexes.size()) : 0;
}

QString StartAnalysisPanelModel::moduleTitle() const {
    return text(view_.moduleTitle);
}

QString StartAnalysisPanelModel::footerText() const {
    return text(view_.footer.text);
}

QString StartAnalysisPanelModel::footerIdentifier() const {
    return text(view_.footer.identifier);
}

QString StartAnalysisPanelModel::analyzeIdentifier() const {
    // Without a state view_ holds no identifier, so the disabled button's one is given.
    return found() ? text(view_.analyze.identifier) : text(ep::ids::analyzeButtonDisabled);
}

QString StartAnalysisPanelModel::analyzeSymbol() const {
    return text(view_.analyze.systemImage);
}

QString StartAnalysisPanelModel::pushedModule() const {
    // Both the module and its context must be set for a page to count as pushed.
    if (!state_ || !state_->openedWorkspaceModule || !state_->openedWorkspaceContext) return {};
    return text(nevo::analysispages::moduleTitle(*state_->openedWorkspaceModule));
}

QString StartAnalysisPanelModel::pushedSummary() const {
    if (!state_ || !state_->openedWorkspaceContext) return {};
    return text(ep::scopeSummaryText(*state_->openedWorkspaceContext, runs_));
}

void StartAnalysisPanelModel::chooseKind(const QString& kind) {
    // The kind arrives as text; one that does not parse leaves the range untouched.
    const auto parsed = nevo::enums::parse<nevo::ResearchScopeKind>(nevo::qt::stdText(kind));
    if (!state_ || !parsed) return;
    state_->choices.range.kind = *parsed;
    refresh();
}

// Stores both ends as given, without ordering or clamping them, and refreshes once for the pair.
void StartAnalysisPanelModel::setCustomBounds(double start, double end) {
    if (!state_) return;
    state_->choices.range.customStart = start;
    state_->choices.range.customEnd = end;
    refresh();
}

void StartAnalysisPanelModel::setCustomStart(double start) {
    // Passes the other end through unchanged: with 10 to 20 stored, a start of 12 gives 12 to 20.
    if (state_) setCustomBounds(start, state_->choices.range.customEnd);
}

void StartAnalysisPanelModel::setCustomEnd(double end) {
    if (state_) setCustomBounds(state_->choices.range.customStart, end);
}

void StartAnalysisPanelModel::chooseSavedWindow(const QString& id) {
    const auto parsed = nevo::qt::uuid(id);
    if (!state_ || !parsed) return;
    // Sets only the window's id. The range kind is a separate choice made through chooseKind().
    state_->choices.range.savedWindowID = *parsed;
    refresh();
}

void StartAnalysisPanelModel::chooseDataSource(const QString& id) {
    if (!state_) return;
    // Goes through the launcher's own function with the recording and runs, where the other
    // choices are assigned directly.
    ep::setLauncherDataSource(*state_, nevo::qt::stdText(id), opener_.recording, runs_);
    refresh();
}

void StartAnalysisPanelModel::toggleChannel(int index) {
    if (!state_) return;
    auto& selection = state_->choices.range.channelIndexes;
    // erase() returns how many entries it removed, so 0 means the channel was not selected and is
    // added. From {1, 4}, toggling 4 leaves {1}; toggling it again gives {1, 4}.
    if (!selection.erase(index)) selection.insert(index);
    refresh();
}

void StartAnalysisPanelModel::selectAllChannels() {
    if (!state_) return;
    auto& selection = state_->choices.range.channelIndexes;
    // Clearing first drops indexes that the current source's list does not contain; the loop then
    // adds exactly the channels of the last refresh.
    selection.clear();
    for (const nevo::EDFChannel& channel : view_.channels) selection.insert(channel.index);
    refresh();
}

void StartAnalysisPanelModel::selectNoChannels() {
    if (!state_) return;
    state_->choices.range.channelIndexes.clear();
    refresh();
}

void StartAnalysisPanelModel::chooseModule(const QString& title) {
    const auto module = moduleOf(title);
    if (!state_ || !module) return;
    state_->choices.module = *module;
    refresh();
}

void StartAnalysisPanelModel::openModule(const QString& title) {
    // Has to come first, because analyze() opens whichever module the state holds.
    chooseModule(title);
    analyze();
}

void StartAnalysisPanelModel::analyze() {
    if (!state_) return;
    // Tells the launcher whether a page tab can be opened; with neither target, the module is
    // pushed on the panel instead.
    const bool opensPages = workspace_ != nullptr || pageOpener_ != nullptr;
    const auto request = ep::openChosenModule(*state_, opener_, opensPages, savedWindows_, runs_, memory());
    // Runs before the early return, so a page pushed into the state, or any other change to it,
    // shows even when no request comes back.
    refresh();
    if (!request) return;
    // A given opener wins over the window, so a host can redirect pages even with a workspace set.
    if (pageOpener_)
        pageOpener_(*request);
    else if (workspace_)
        workspace_->openPage(*request);
    // Reached only with a page request. A pushed module does not emit it, so the host keeps the
    // panel that shows the page.
    emit launched();
}

void StartAnalysisPanelModel::popPushedModule() {
    if (!state_) return;
    // Only the launcher state changes; the refresh then lets pushedModule() and pushedSummary() be
    // read again.
    ep::closePushedModule(*state_);
    refresh();
}

#include "moc_StartAnalysisPanelModel.cpp"
