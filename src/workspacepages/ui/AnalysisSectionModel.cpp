/*
 * Feeds the Analysis section's QML from the application model: module catalogue, guided setup,
 * recent runs, run column and history. Setters and actions change a few state fields and then call
 * refresh, refreshRun or the plain change notice; most getters compute their maps anew from the
 * model at each read. shownRun alone decides which run is on display, and the column, figures,
 * viewer and export all start from it. refreshRun starts a background check of that run, whose
 * result unlocks the figure, the curves and the viewer. attach has to supply the model and
 * executor first; until then getters that need a model return empty or default values.
 */
#include "workspacepages/ui/AnalysisSectionModel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

#include "analysispages/ui/ProvenanceDetailValue.h"
#include "analysispages/ui/SavedResultViewerModel.h"
#include "viewer/ui/LiveSpectrumModel.h"
#include "export/engine/WorkspaceRecordExports.h"
#include "library/LibraryOrder.h"
#include "analysispages/AnalysisLaunch.h"
#include "kit/ui/QtConversions.h"
#include "workspace/ui/WorkspaceWindowContext.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "workspacepages/analysis/RunGlance.h"
#include "workspacepages/analysis/SavedRunCheck.h"
#include "kit/ShortDate.h"
#include "workspacepages/research/AnalysisHistory.h"
#include "workspacepages/research/SafetyNoticeFold.h"
#include "workspacepages/research/WorkspaceActivity.h"

namespace wp = nevo::workspacepages;
using nevo::qt::idText;
using nevo::qt::quuid;
using nevo::qt::text;
using nevo::qt::uuid;

namespace {

// These words are the values QML receives under "tone"; a value outside the enum gives an empty
// string.
QString toneName(wp::ChipTone tone) {
    switch (tone) {
        case wp::ChipTone::neutral:
            return QStringLiteral("neutral");
        case wp::ChipTone::green:
            return QStringLiteral("green");
        case wp::ChipTone::blue:
            return QStringLiteral("blue");
        case wp::ChipTone::orange:
            return QStringLiteral("orange");
    }
    return {};
}

QVariantList chipList(const std::vector<wp::ChipText>& chips) {
    QVariantList out;
    for (const auto& c : chips) out.append(QVariantMap{{"text", text(c.text)}, {"tone", toneName(c.tone)}});
    return out;
}

// Gives nothing for a text that names no module; selectModule then ignores the call, while
// openGuidedPanel falls back to a default module.
std::optional<wp::ResearchAnalysisModule> moduleNamed(const QString& title) {
    return nevo::enums::parse<wp::ResearchAnalysisModule>(title.toStdString());
}

// gridWidths reads the same "fixed" and "value" keys back, so the two methods have to change
// together.
QVariantList columnList(const std::vector<wp::GridColumn>& columns) {
    QVariantList out;
    for (const auto& c : columns)
        out.append(QVariantMap{{"fixed", c.kind == wp::GridColumn::Kind::fixed}, {"value", c.value}});
    return out;
}

}  // namespace

// Each pair names a field for QML and says how to read it from a row, so a new field of the row
// text needs a pair here before QML can see it.
AnalysisSectionModel::AnalysisSectionModel(QObject* parent)
    : QObject(parent),
      recent_(new RecordList<wp::AnalysisRunRowText>(
          {{"runId", [](const wp::AnalysisRunRowText& r) { return QVariant(idText(r.id)); }},
           {"module", [](const wp::AnalysisRunRowText& r) { return QVariant(text(r.module)); }},
           {"recording", [](const wp::AnalysisRunRowText& r) { return QVariant(text(r.recording)); }},
           {"range", [](const wp::AnalysisRunRowText& r) { return QVariant(text(r.range)); }},
           {"saved", [](const wp::AnalysisRunRowText& r) { return QVariant(text(r.saved)); }},
           {"savedHelp", [](const wp::AnalysisRunRowText& r) { return QVariant(text(r.savedHelp)); }},
           {"spoken", [](const wp::AnalysisRunRowText& r) { return QVariant(text(r.spoken)); }},
           {"identifier", [](const wp::AnalysisRunRowText& r) { return QVariant(text(r.identifier)); }}},
          [](const wp::AnalysisRunRowText& r) { return text(r.id.text()); }, this)) {
    // The engine's own export is the default; setRunExporter can put another function in its
    // place.
    exporter_ = nevo::ResearchExportEngine::exportSavedAnalysisRun;
}

// Defaulted here, where SavedRunCheck is a complete type, as the unique_ptr holding it needs for
// deletion.
AnalysisSectionModel::~AnalysisSectionModel() = default;

void AnalysisSectionModel::setApplication(std::shared_ptr<wp::WorkspacePagesAppModel> model,
                                          std::shared_ptr<nevo::Executor> executor) {
    attach(std::move(model), std::move(executor));
}

// Once set, this context also fixes "now" for every text made here; until then each refresh or
// read takes the current time.
void AnalysisSectionModel::setDateContext(const wp::DateContext& dates) {
    dates_ = dates;
    refresh();
}

void AnalysisSectionModel::setRunExporter(
    std::function<nevo::ResearchExportArtifact(const nevo::Recording&, const nevo::AnalysisRunRecord&)>
        exporter) {
    // No refresh is needed: nothing on display depends on the exporter, which is read at the next
    // exportRunFiles.
    exporter_ = std::move(exporter);
}

WorkspaceWindowModel* AnalysisSectionModel::workspace() const {
    return workspace_;
}

void AnalysisSectionModel::setWorkspace(WorkspaceWindowModel* workspace) {
    // Setting the same workspace again must not reach attach, which would delete the viewer and
    // start the run's check over.
    if (workspace_ == workspace) return;
    workspace_ = workspace;
    emit workspaceChanged();
    if (workspace_) {
        // The selected recording lives in the workspace, so a change made elsewhere has to bring a
        // refresh here. UniqueConnection prevents a double connection when a workspace used before
        // is set again.
        connect(workspace_, &WorkspaceWindowModel::selectedRecordingIdChanged, this,
                &AnalysisSectionModel::refresh, Qt::UniqueConnection);
        attach(workspace_->context().workspacePages, workspace_->context().executor);
    }
}

// Puts a new model and executor in place and drops what was built on the old ones. The check and
// the viewer both need an executor, so without one they are null and the code below tests for
// that.
void AnalysisSectionModel::attach(std::shared_ptr<wp::WorkspacePagesAppModel> model,
                                  std::shared_ptr<nevo::Executor> executor) {
    model_ = std::move(model);
    executor_ = std::move(executor);
    check_ = executor_ ? std::make_unique<wp::SavedRunCheck>(executor_) : nullptr;
    delete viewer_;
    viewer_ = executor_ ? new SavedResultViewerModel(executor_, this) : nullptr;
    // Both ids must be forgotten with the old objects. Otherwise refreshRun would take the same
    // run as already checked and already handed over, and the new viewer would stay empty.
    viewerRun_.reset();
    checkedRun_.reset();
    // Each piece of news from the model leads to a full refresh; without a model an empty
    // Subscription replaces the former one.
    subscription_ = model_ ? model_->subscribe([this] { refresh(); }) : nevo::Subscription{};
    refresh();
}

wp::TextMeasurer AnalysisSectionModel::measurer() const {
    // The 12.5-point text as QML draws it: the application's font, sized in points per inch.
    QFont font = QGuiApplication::font();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A point is 1/72 inch, so this gives text 12.5 logical pixels high: at 96 dots per inch 12.5
    // * 72 / 96 = 9.375 points. 96 is assumed when there is no screen.
    font.setPointSizeF(12.5 * 72 / (screen ? screen->logicalDotsPerInchY() : 96));
    // Shared, so the returned function keeps the metrics alive after this method ends and its
    // copies use the same object.
    auto metrics = std::make_shared<QFontMetricsF>(font);
    return [metrics](std::string_view t) {
        // The length is passed along because a string_view need not end in a zero byte.
        return metrics->horizontalAdvance(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
    };
}

std::optional<nevo::Uuid> AnalysisSectionModel::workspaceSelectedRecording() const {
    // With a workspace its selection is the only one that counts; the local choice serves a
    // section used without one.
    if (workspace_) return uuid(workspace_->selectedRecordingId());
    return localSelectedRecording_;
}

// Rebuilds the stored parts, which are the recent rows and their column widths, then passes on to
// refreshRun. Called whenever the model, the width, the dates, the page or a selection may have
// changed.
void AnalysisSectionModel::refresh() {
    if (!model_) {
        notices_.emitChanged();
        return;
    }
    // One context for all rows, so they are dated against the same moment.
    const auto dates = dates_.value_or(wp::DateContext{nevo::Timestamp::now(), {}, {}});
    std::vector<wp::AnalysisRunRowText> rows;
    for (const auto& run : wp::recentRuns(model_->analysisRuns(), 5))
        rows.push_back(wp::runRowText(run, model_->recordings(), dates));
    recent_->setRows(rows);
    // The widths come from the very rows just set and from the section's width, so the two always
    // need recomputing together.
    columns_ = wp::continueColumns(rows, wp::moduleColumnWidth(state_.width), measurer());
    notices_.emitChanged();
    refreshRun();
}

// An open run page comes first, then the history's selection, then the run of the detail column.
// The pointer leads into the model's list and holds only until that list changes, so callers that
// trigger changes must copy the run or finish with it first.
const nevo::AnalysisRunRecord* AnalysisSectionModel::shownRun() const {
    if (!model_) return nullptr;
    std::optional<nevo::Uuid> id = state_.detail.run;
    if (state_.page && state_.page->run) {
        id = state_.page->run;
    } else if (state_.page) {
        // The history's detail: the chosen run among the searched ones, else the first.
        const auto searched = wp::searchedRuns(wp::scopedRuns(model_->analysisRuns(), historyRecording_),
                                               historySearch_.toStdString());
        const auto selected = wp::historySelectedRun(searched, historySelected_);
        // A search without matches shows no run at all; it does not fall back to the detail
        // column's run.
        id = selected ? std::optional(selected->id) : std::nullopt;
    }
    if (!id) return nullptr;
    // The id is looked up afresh at each call, so a deleted run gives null even while the state
    // still holds its id.
    for (const auto& r : model_->analysisRuns())
        if (r.id == *id) return &r;
    return nullptr;
}

// Brings the check, the figure and the viewer in line with shownRun. It is safe to call
// repeatedly, also from the check's own callback, because stored ids tell what is already done and
// the check starts only when the run's id differs.
void AnalysisSectionModel::refreshRun() {
    const auto* run = shownRun();
    if (!run) {
        if (check_) check_->cancel();
        // Forgetting the id means the run is checked again should it come back into view.
        checkedRun_.reset();
    } else if (checkedRun_ != run->id) {
        // A fresh column: its check starts over, its export result is empty.
        checkedRun_ = run->id;
        // Set before the check starts, so that a result delivered during start is not overwritten
        // by the initial state.
        check_state_ = wp::initialRunCheck(*run);
        exportResult_ = {};
        if (check_) {
            const nevo::Uuid id = run->id;
            // The check gets its own copy of the run, since the model may replace its list while
            // the check is under way.
            check_->start(std::make_shared<const nevo::AnalysisRunRecord>(*run),
                          [this, id](const wp::RunCheck& c) {
                              // Drops a late answer: if run A is being checked and B is chosen,
                              // checkedRun_ is B when A's result arrives, and B's state stays
                              // untouched.
                              if (checkedRun_ != id) return;
                              check_state_ = c;
                              refreshRun();
                          });
        }
    }
    // The glance's figure is drawn only after the seal passed.
    const bool verified = run && run->completedSnapshot && check_state_.state == wp::RunCheckState::verified;
    const std::optional<nevo::Uuid> glanceRun = verified ? std::optional(run->id) : std::nullopt;
    // The figure is made once per verified run rather than at each pass. It is also cleared as
    // soon as the shown run is not verified, so A's figure never stands beside B while B is being
    // checked.
    if (glanceRun_ != glanceRun) {
        glanceRun_ = glanceRun;
        // Stays empty when the snapshot has nothing to draw.
        glanceFigure_ = {};
        if (verified)
            if (auto figure = wp::glanceFigure(*run->completedSnapshot); !figure.isEmpty())
                glanceFigure_ =
                    chartFigureOf(std::move(figure), text(wp::runGlance(*run->completedSnapshot).title));
    }
    // The viewer shows numbers only after the seal passed.
    if (viewer_ && run && check_state_.state == wp::RunCheckState::verified && viewerRun_ != run->id) {
        // Remembered so that the viewer gets each run once. Going from A to an unverified B and
        // back to A leaves A in the viewer without a second setRun.
        viewerRun_ = run->id;
        viewer_->setRun(*run);
    }
    // Sent on every pass, changed or not, since the column also depends on recordings and dates
    // that are not compared here.
    emit runChanged();
}

// Not tied to the check: provenance is available while the run is still being verified or has
// failed.
QVariant AnalysisSectionModel::provenance() const {
    const auto* run = shownRun();
    return run ? QVariant::fromValue(ProvenanceDetailValue(run->provenance)) : QVariant();
}

// Empty unless the run is verified and its result is a power spectrum; get_if gives null for the
// other kinds of result. The channel indexes come from the glance of the same snapshot, which is
// what makes them fit channelResults.
QVariant AnalysisSectionModel::glanceCurves() const {
    LiveSpectrumCurves curves;
    const auto* run = shownRun();
    if (run && run->completedSnapshot && check_state_.state == wp::RunCheckState::verified)
        if (const auto* spectrum =
                std::get_if<nevo::PowerSpectrumAnalysis>(&run->completedSnapshot->result()))
            for (const auto i : wp::runGlance(*run->completedSnapshot).channels)
                curves.channels.push_back(spectrum->channelResults[i]);
    return QVariant::fromValue(curves);
}

QObject* AnalysisSectionModel::savedResult() const {
    return viewer_;
}

void AnalysisSectionModel::setWidth(double width) {
    if (state_.width == width) return;
    state_.width = width;
    // A full refresh, because the stored column widths of the recent runs depend on the section's
    // width.
    refresh();
}

double AnalysisSectionModel::detailColumnWidth() const {
    return wp::detailColumnWidth(state_.width);
}

bool AnalysisSectionModel::showsModuleCount() const {
    return wp::showsModuleCount(wp::moduleColumnWidth(state_.width));
}

QString AnalysisSectionModel::moduleCountText() const {
    return text(wp::moduleCountText());
}

bool AnalysisSectionModel::moduleRowsWide() const {
    return wp::moduleRowIsWide(wp::moduleColumnWidth(state_.width));
}

QVariantList AnalysisSectionModel::catalogue() const {
    QVariantList out;
    for (const auto& section : wp::moduleCatalogue()) {
        QVariantList modules;
        for (const auto& m : section.modules)
            modules.append(QVariantMap{{"title", text(m.title)},
                                       {"question", text(m.question)},
                                       {"summary", text(m.summary)},
                                       {"systemImage", text(m.systemImage)},
                                       {"spokenValue", text(m.spokenValue)},
                                       {"identifier", text(m.identifier)}});
        out.append(QVariantMap{{"title", text(section.title)},
                               {"detail", text(section.detail)},
                               {"identifier", text(section.identifier)},
                               {"modules", modules}});
    }
    return out;
}

QString AnalysisSectionModel::selectedModule() const {
    return state_.detail.module ? text(std::string(nevo::analysispages::moduleTitle(*state_.detail.module)))
                                : QString();
}

QString AnalysisSectionModel::selectedRunId() const {
    return state_.detail.run ? idText(*state_.detail.run) : QString();
}

// Empty without a page; a page that holds no run is the history.
QString AnalysisSectionModel::page() const {
    if (!state_.page) return {};
    return state_.page->run ? QStringLiteral("run") : QStringLiteral("history");
}

QString AnalysisSectionModel::panel() const {
    return state_.panel ? text(state_.panel->id()) : QString();
}

QString AnalysisSectionModel::panelRecordingId() const {
    // The panel opened by openResearchHandoff has no guided module, so it gets no recording.
    if (!model_ || !state_.panel || !state_.panel->guided) return {};
    const auto chosen = wp::selectedRecording(model_->recordings(), workspaceSelectedRecording());
    return chosen ? nevo::qt::idText(chosen->id) : QString();
}

QString AnalysisSectionModel::panelModule() const {
    return state_.panel && state_.panel->guided ? text(nevo::enums::toRaw(*state_.panel->guided)) : QString();
}

RecordListModel* AnalysisSectionModel::recentRuns() const {
    return recent_;
}

// Read from the result stored by the last refresh, unlike the module and history columns, which
// are computed when asked for.
QVariantList AnalysisSectionModel::continueColumns() const {
    return columnList(columns_.columns);
}

QStringList AnalysisSectionModel::continueTitles() const {
    QStringList out;
    for (const auto& t : columns_.titles) out.append(text(t));
    return out;
}

bool AnalysisSectionModel::hasRecordings() const {
    return model_ && !model_->recordings().empty();
}

QString AnalysisSectionModel::recordingMenuValue() const {
    if (!model_) return QStringLiteral("None");
    const auto chosen = wp::selectedRecording(model_->recordings(), workspaceSelectedRecording());
    return chosen ? text(nevo::analysispages::analysisTitle(*chosen)) : QStringLiteral("None");
}

QVariantList AnalysisSectionModel::recordingMenu() const {
    QVariantList out;
    if (!model_) return out;
    // Chosen from the model's own order, as in recordingMenuValue, so the checked entry and the
    // shown value are the same recording.
    const auto chosen = wp::selectedRecording(model_->recordings(), workspaceSelectedRecording());
    // A copy, because the sort works in place and the model's list must keep its order.
    std::vector<nevo::Recording> sorted = model_->recordings();
    nevo::library::sortRecordings(sorted, nevo::library::RecordingSortOrder::importedNewestFirst);
    for (const auto& r : sorted)
        out.append(QVariantMap{{"id", quuid(r.id)},
                               {"title", text(nevo::analysispages::analysisTitle(r))},
                               {"checked", chosen && chosen->id == r.id}});
    return out;
}

// Empty until a module is selected. The heading and the setup values are made from the same chosen
// recording, and values that do not apply become empty strings, so QML finds a string under each
// of those keys.
QVariantMap AnalysisSectionModel::guided() const {
    QVariantMap out;
    if (!state_.detail.module || !model_) return out;
    const auto module = *state_.detail.module;
    const auto chosen = wp::selectedRecording(model_->recordings(), workspaceSelectedRecording());
    const auto heading = wp::guidedHeading(module, chosen);
    out["title"] = text(heading.title);
    out["chips"] = chipList(heading.chips);
    out["sentence"] = heading.sentence ? text(*heading.sentence) : QString();
    out["analyseTitle"] = heading.analyseTitle ? text(*heading.analyseTitle) : QString();
    out["analyseSymbol"] = text(heading.analyseSymbol);
    const auto list = wp::guidedRecordingList(module, model_->recordings(), workspaceSelectedRecording(),
                                              state_.showsAllRecordings);
    QVariantList rows;
    for (const auto& r : list.rows)
        rows.append(QVariantMap{{"id", quuid(r.id)},
                                {"title", text(r.title)},
                                {"value", text(r.value)},
                                {"spokenValue", text(r.spokenValue)},
                                {"identifier", text(r.identifier)},
                                {"help", text(r.help)},
                                {"isLast", r.isLast}});
    out["recordings"] = rows;
    out["moreTitle"] = text(list.moreTitle);
    out["recordingInfo"] = text(list.info);
    const auto values = wp::guidedSetupValues(chosen);
    out["range"] = values.range ? text(*values.range) : QString();
    out["channels"] = values.channels ? text(*values.channels) : QString();
    out["dataSource"] = values.dataSource ? text(*values.dataSource) : QString();
    return out;
}

QString AnalysisSectionModel::checkState() const {
    // Tested first because check_state_ keeps the last run's state after no run is shown.
    if (!shownRun()) return {};
    return text(std::string(wp::runCheckStateName(check_state_.state)));
}

QVariantMap AnalysisSectionModel::runColumn() const {
    QVariantMap out;
    const auto* run = shownRun();
    // Set before the early return, so QML can read "found" in either case; the other keys are
    // there only when it is true.
    out["found"] = run != nullptr;
    if (!run || !model_) return out;
    const auto dates = dates_.value_or(wp::DateContext{nevo::Timestamp::now(), {}, {}});
    // The flag tells the view whether a workspace is attached, which createHandoffFromRecipe and
    // openRunRecording need in order to do anything.
    const auto view =
        wp::runColumnView(*run, model_->recordings(), check_state_, workspace_ != nullptr, dates);
    out["runId"] = idText(run->id);
    out["title"] = text(view.title);
    out["runTitle"] = text(run->title);
    out["deleteTitle"] = text(wp::deleteRunConfirmationTitle(*run));
    out["summary"] = text(run->summary);
    QVariantList historyFacts;
    for (const auto& f : wp::historyRunFacts(*run, dates))
        historyFacts.append(QVariantMap{{"label", text(f.label)}, {"value", text(f.value)}});
    out["historyFacts"] = historyFacts;
    out["chips"] = chipList(view.chips);
    out["savedHelp"] = text(view.savedHelp);
    out["showsGlance"] = view.showsGlance;
    // Reading completedSnapshot here relies on showsGlance being true only for a run that has one.
    if (view.showsGlance) {
        const auto glance = wp::runGlance(*run->completedSnapshot);
        QStringList legend;
        for (const auto& l : glance.legend) legend.append(text(l));
        out["glance"] =
            QVariantMap{{"title", text(glance.title)}, {"note", text(glance.note)}, {"legend", legend}};
    }
    out["exportEnabled"] = view.exportEnabled;
    QVariantList facts;
    for (const auto& f : view.facts)
        facts.append(QVariantMap{{"label", text(f.label)},
                                 {"symbol", text(f.symbol)},
                                 {"value", text(f.value)},
                                 {"help", text(f.help)},
                                 {"isLast", f.isLast}});
    out["facts"] = facts;
    const auto fold = wp::foldSafetyNotices(run->warnings);
    QStringList shown, hidden;
    for (const auto& n : fold.shown) shown.append(text(n.text));
    for (const auto& n : fold.hidden) hidden.append(text(n.text));
    out["notices"] = QVariantMap{{"shown", shown}, {"hidden", hidden}, {"moreText", text(fold.moreText)}};
    out["actionsInfo"] = view.actionsInfo ? text(*view.actionsInfo) : QString();
    QVariantList actions;
    for (const auto& a : view.actions)
        actions.append(QVariantMap{{"title", text(a.title)},
                                   {"symbol", text(a.symbol)},
                                   {"identifier", text(a.identifier)},
                                   {"isLast", a.isLast}});
    out["actions"] = actions;
    out["caution"] = view.caution ? text(*view.caution) : QString();
    // Indexed by the value of savedResult, so the words must follow the order of its enumerators.
    static const char* kinds[] = {"legacy", "result", "error", "verifying"};
    out["savedResult"] = QString::fromLatin1(kinds[static_cast<int>(view.savedResult)]);
    out["savedResultText"] = text(view.savedResultText);
    return out;
}

QVariantMap AnalysisSectionModel::exportResult() const {
    QVariantMap out;
    // Both keys are left out until an export has set them, and they vanish again when another run
    // is shown.
    if (exportResult_.status) out["status"] = text(*exportResult_.status);
    if (exportResult_.artifact)
        out["artifact"] =
            QVariantMap{{"title", text(exportResult_.artifact->title)},
                        {"url", QUrl::fromLocalFile(text(exportResult_.artifact->url.string()))}};
    return out;
}

void AnalysisSectionModel::setHistorySearch(const QString& value) {
    if (historySearch_ == value) return;
    historySearch_ = value;
    // No full refresh: the search affects only the history and the run it shows. refreshRun is
    // still needed, because the new text may hide the chosen run and bring up another.
    notices_.emitChanged();
    refreshRun();
}

QVariantMap AnalysisSectionModel::history() const {
    QVariantMap out;
    if (!model_) return out;
    // These three steps must match those in shownRun; otherwise the row marked as selected and the
    // run in the detail could differ.
    const auto scoped = wp::scopedRuns(model_->analysisRuns(), historyRecording_);
    const auto searched = wp::searchedRuns(scoped, historySearch_.toStdString());
    const auto selected = wp::historySelectedRun(searched, historySelected_);
    const auto dates = dates_.value_or(wp::DateContext{nevo::Timestamp::now(), {}, {}});
    // Built once per read and used for every row, in place of a search through the recordings for
    // each.
    const auto labels = wp::recordingLabelMap(model_->recordings());
    QVariantList rows;
    for (const auto& r : searched)
        rows.append(QVariantMap{{"id", idText(r.id)},
                                {"runId", idText(r.id)},
                                {"title", text(r.title)},
                                {"summary", text(r.summary)},
                                {"module", text(std::string(nevo::enums::toRaw(r.analysisModule)))},
                                {"recording", text(wp::historyRecordingText(r, labels))},
                                {"saved", text(nevo::kit::workspaceShortDate(r.savedAt, dates.now,
                                                                             dates.locale, dates.timeZone))},
                                {"identifier", text("AnalysisRun-" + r.title)},
                                {"deleteTitle", text(wp::deleteRunConfirmationTitle(r))},
                                {"selected", selected && selected->id == r.id}});
    // The list form: every scoped run (no search), its date without a time.
    QVariantList listRows;
    for (const auto& r : wp::compactHistoryRows(scoped, dates))
        listRows.append(QVariantMap{{"runId", idText(r.id)},
                                    {"title", text(r.title)},
                                    {"summary", text(r.summary)},
                                    {"saved", text(r.savedDate)},
                                    {"identifier", text(r.identifier)}});
    out["listRows"] = listRows;
    out["showsClearRecording"] = wp::historyShowsClearRecording(scoped, historyRecording_);
    out["isEmpty"] = scoped.empty();
    out["rows"] = rows;
    // Appears only when the search hides everything: with 4 runs in scope and no match there is a
    // note, with none in scope isEmpty is true and the note is empty.
    out["note"] =
        searched.empty() && !scoped.empty() ? text(wp::noMatchNote(historySearch_.toStdString())) : QString();
    out["canStartAnalysis"] = wp::historyCanStartAnalysis(model_->recordings(), historyRecording_);
    out["recordingId"] = historyRecording_ ? idText(*historyRecording_) : QString();
    out["detailWidth"] = wp::listDetailWidth(state_.width);
    out["selectedRunId"] = selected ? idText(selected->id) : QString();
    return out;
}

// A column without a set width passes an invalid QVariant, which QML sees as undefined. Only
// "saved" is aligned right.
QVariantList AnalysisSectionModel::historyColumns() const {
    QVariantList out;
    for (const auto& column : wp::historyColumns())
        out.append(
            QVariantMap{{"id", text(column.id)},
                        {"title", text(column.title)},
                        {"width", column.width ? QVariant(*column.width) : QVariant()},
                        {"minimumWidth", column.minimumWidth},
                        {"dropOrder", column.dropOrder},
                        {"alignment", column.id == "saved" ? int(Qt::AlignRight) : int(Qt::AlignLeft)}});
    return out;
}

QString AnalysisSectionModel::historyDeleteMessage() const {
    return text(wp::kDeleteRunMessage);
}

// Turns the maps made by columnList back into grid columns and lets columnWidths share out the
// width. A map without the keys reads as a parts column of value 0.
QVariantList AnalysisSectionModel::gridWidths(const QVariantList& columns, double gap, double width) const {
    std::vector<wp::GridColumn> grid;
    for (const auto& c : columns) {
        const auto m = c.toMap();
        const double value = m.value("value").toDouble();
        grid.push_back(m.value("fixed").toBool() ? wp::GridColumn::fixed(value)
                                                 : wp::GridColumn::parts(value));
    }
    QVariantList out;
    for (const double w : wp::columnWidths(grid, gap, width)) out.append(w);
    return out;
}

QVariantList AnalysisSectionModel::moduleColumns() const {
    return columnList(wp::moduleRowColumns(moduleRowsWide()));
}

// ---- actions ----

void AnalysisSectionModel::selectModule(const QString& title) {
    const auto module = moduleNamed(title);
    if (!module) return;
    const auto next = wp::AnalysisPageDetail::ofModule(*module);
    // Choosing the selected module again changes nothing, so the refresh is spared.
    if (state_.detail == next) return;
    state_.detail = next;
    refresh();
}

// The id is not looked up here; one that matches no run simply leaves shownRun with null.
void AnalysisSectionModel::selectRun(const QString& runId) {
    const auto id = uuid(runId);
    if (!id) return;
    const auto next = wp::AnalysisPageDetail::ofRun(*id);
    if (state_.detail == next) return;
    state_.detail = next;
    refresh();
}

void AnalysisSectionModel::chooseRecording(const QUuid& recordingId) {
    if (workspace_)
        workspace_->setSelectedRecordingId(idText(uuid(recordingId)));
    else
        localSelectedRecording_ = uuid(recordingId);
    // The workspace also reports its change through the connected signal, but a local choice has
    // no signal and depends on this call.
    refresh();
}

void AnalysisSectionModel::showAllRecordings() {
    // No method here sets it back, so the long list stays for the rest of this model's life.
    state_.showsAllRecordings = true;
    notices_.emitChanged();
}

void AnalysisSectionModel::openRequest(const nevo::workspace::WorkspacePageRequest& request) {
    // Without a workspace the request is dropped silently.
    if (workspace_) workspace_->openPage(request);
}

void AnalysisSectionModel::openModulePage(const QUuid& recordingId) {
    if (!model_ || !state_.detail.module) return;
    std::optional<nevo::Recording> recording;
    // A given id opens just that recording, and an unknown one opens nothing. The selected
    // recording is used only when no id is given.
    if (const auto id = uuid(recordingId)) {
        for (const auto& r : model_->recordings())
            if (r.id == *id) recording = r;
    } else {
        recording = wp::selectedRecording(model_->recordings(), workspaceSelectedRecording());
    }
    if (recording) openRequest(wp::modulePageRequest(*state_.detail.module, *recording));
}

void AnalysisSectionModel::openGuidedPanel(const QString& module) {
    // An empty text means the selected module. If that is missing too, or the text names no
    // module, the power spectrum is used, so this panel always has a guided module.
    const auto m = module.isEmpty() ? state_.detail.module : moduleNamed(module);
    state_.panel = wp::AnalysisSectionPanel{m.value_or(wp::ResearchAnalysisModule::powerSpectrum)};
    notices_.emitChanged();
}

void AnalysisSectionModel::dismissPanel() {
    if (!state_.panel) return;
    state_.panel.reset();
    notices_.emitChanged();
}

void AnalysisSectionModel::openResearchHandoff() {
    if (!model_) return;
    const auto chosen = wp::selectedRecording(model_->recordings(), workspaceSelectedRecording());
    // A handoff page needs a recording, so without one a panel with no guided module opens in its
    // place.
    if (!chosen) {
        state_.panel = wp::AnalysisSectionPanel{};
        notices_.emitChanged();
        return;
    }
    openRequest(nevo::workspace::WorkspacePageRequest::researchHandoff(*chosen));
}

void AnalysisSectionModel::showHistory() {
    // Widens the history to all recordings; the search text and the chosen row are kept.
    historyRecording_.reset();
    state_.page = wp::AnalysisSectionPage::history();
    refresh();
}

void AnalysisSectionModel::showRecordingHistory(const QUuid& recordingId) {
    const auto id = uuid(recordingId);
    if (!id) return;
    // Selection and search belong to one recording's history and are cleared on a change.
    // closePage resets the recording, so reopening after a close also starts clean.
    if (historyRecording_ != id) {
        historyRecording_ = id;
        historySelected_.reset();
        historySearch_.clear();
    }
    state_.page = wp::AnalysisSectionPage::history();
    refresh();
}

void AnalysisSectionModel::clearRecordingHistory() {
    // Works only on a history limited to one recording; the full history is never cleared from
    // here.
    if (model_ && historyRecording_) model_->clearAnalysisRuns(*historyRecording_);
}

void AnalysisSectionModel::showRunPage() {
    const auto* run = shownRun();  // the detail column's run, or the history's
    if (!run) return;
    // Set after shownRun was asked, since the answer depends on the page that is being replaced.
    state_.page = wp::AnalysisSectionPage::ofRun(run->id);
    refresh();
}

// Leaves the detail column's selection alone, so the module or run chosen before the page was
// opened is shown again.
void AnalysisSectionModel::closePage() {
    state_.page.reset();
    historyRecording_.reset();
    refresh();
}

void AnalysisSectionModel::returnToColumns() {
    closePage();
}

void AnalysisSectionModel::exportRunFiles() {
    const auto* run = shownRun();
    if (!run || !model_) return;
    // A run with a snapshot may be exported only once its check has passed; a run without one has
    // no such condition and goes ahead.
    if (run->completedSnapshot && check_state_.state != wp::RunCheckState::verified) return;
    wp::SavedRunExportPorts ports;
    ports.exportRun = exporter_;
    // The ports ask the model at the moment they are called, so firstExportRecord and activeError
    // reflect a save made earlier in the same export.
    ports.saveExportRecord = [this](const nevo::LocalExportRecord& r) { return model_->saveExportRecord(r); };
    ports.firstExportRecord = [this]() -> std::optional<nevo::LocalExportRecord> {
        // front() on an empty vector is undefined, hence the test.
        if (model_->exportRecords().empty()) return std::nullopt;
        return model_->exportRecords().front();
    };
    ports.savedExportURL = [this](const nevo::LocalExportRecord& r) { return model_->savedExportURL(r); };
    ports.activeError = [this] { return model_->activeError(); };
    const nevo::AnalysisRunRecord copy = *run;  // the store's news may replace the list meanwhile
    // Fills exportResult_ in place. If the save causes a refresh, the run's id is still the
    // checked one, so refreshRun does not empty the result.
    wp::exportSavedRunFiles(copy, model_->recordings(), ports, exportResult_);
    emit runChanged();
}

void AnalysisSectionModel::createHandoffFromRecipe() {
    const auto* run = shownRun();
    if (!run || !model_ || !workspace_) return;
    // The recipe depends on whether the check has passed; when none comes back, nothing is opened.
    const auto recipe = wp::handoffRecipe(*run, wp::runRecording(*run, model_->recordings()),
                                          check_state_.state == wp::RunCheckState::verified);
    if (!recipe) return;
    openRequest(wp::frozenHandoffRequest(*run, *recipe));
}

void AnalysisSectionModel::openRunRecording() {
    const auto* run = shownRun();
    if (!run || !workspace_) return;
    workspace_->openRecordingTab(nevo::qt::quuid(run->recordingId));
}

void AnalysisSectionModel::selectHistoryRun(const QString& runId) {
    // A text that is no id clears the choice, and the history then shows its first run.
    historySelected_ = uuid(runId);
    notices_.emitChanged();
    refreshRun();
}

void AnalysisSectionModel::deleteHistoryRun(const QString& runId) {
    const auto id = uuid(runId);
    if (!id || !model_) return;
    // Cleared before the deletion, so a refresh set off by the model no longer looks for the
    // deleted run.
    if (historySelected_ == id) historySelected_.reset();
    model_->deleteAnalysisRun(*id);
    refresh();
}

// Unlike deleteHistoryRun, this leaves historySelected_ as it is: once the run is gone the id
// matches nothing, and the first searched run is shown.
void AnalysisSectionModel::deleteShownHistoryRun(const QString& runId) {
    const auto id = uuid(runId);
    if (!id || !model_) return;
    model_->deleteAnalysisRun(*id);
    refresh();
}

void AnalysisSectionModel::deleteHistoryRunsAt(const QVariantList& positions) {
    if (!model_) return;
    std::vector<std::size_t> at;
    for (const auto& p : positions)
        if (p.toInt() >= 0) at.push_back(static_cast<std::size_t>(p.toInt()));
    // Positions count within the scoped runs, without the search, as in "listRows". They are all
    // turned into ids before the first deletion because each deletion shifts the rest: after
    // removing position 0, the run that was at 1 would be at 0.
    const auto ids = wp::runIdsAtPositions(wp::scopedRuns(model_->analysisRuns(), historyRecording_), at);
    for (const auto& id : ids) model_->deleteAnalysisRun(id);
    if (!ids.empty()) refresh();
}

#include "moc_AnalysisSectionModel.cpp"
