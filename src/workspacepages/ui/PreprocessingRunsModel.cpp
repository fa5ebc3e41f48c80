/*
 * Turns the application's runs and recordings into row lists and maps for QML, and carries QML's
 * actions back by run id. The application's notifications and the setters for the recording and
 * the highlight lead to refresh, which rebuilds the three lists and then emits changed.
 * selectedRun is worked out afresh at each read from the filtered runs and state_, which holds the
 * choice, the name drafts, the open rows and the last report. Rename, duplicate and delete don't
 * touch the rows themselves; these follow when the subscription calls refresh.
 */
#include "workspacepages/ui/PreprocessingRunsModel.h"

#include <QUrl>

#include "kit/ui/QtConversions.h"
#include "workspace/ui/WorkspaceWindowContext.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "workspacepages/research/AnalysisHistory.h"
#include "workspacepages/research/PreprocessingRecordingPicker.h"

namespace wp = nevo::workspacepages;
using nevo::qt::text;

namespace {

std::optional<nevo::Uuid> parseId(const QString& id) {
    return nevo::Uuid::parse(id.toStdString());
}

// The match is exact and case-sensitive: "csv" gives a format, "CSV" gives nullopt, and
// exportReport then does nothing.
std::optional<wp::PreprocessingReportFormat> formatNamed(const QString& name) {
    if (name == QLatin1String("csv")) return wp::PreprocessingReportFormat::csv;
    if (name == QLatin1String("json")) return wp::PreprocessingReportFormat::json;
    if (name == QLatin1String("png")) return wp::PreprocessingReportFormat::png;
    if (name == QLatin1String("complete")) return wp::PreprocessingReportFormat::complete;
    return std::nullopt;
}

// A missing status or artifact leaves its key out of the map instead of adding an empty value, so
// QML can test for the key itself.
QVariantMap resultMap(const wp::ExportResultState& result) {
    QVariantMap out;
    if (result.status) out["status"] = text(*result.status);
    if (result.artifact)
        out["artifact"] = QVariantMap{{"title", text(result.artifact->title)},
                                      {"url", QUrl::fromLocalFile(text(result.artifact->url.string()))}};
    return out;
}

}  // namespace

// The three lists are created once and given this object as parent. Their pointers must stay the
// same afterwards, since the properties that expose them are CONSTANT; refresh therefore changes
// the rows in them and not the lists.
PreprocessingRunsModel::PreprocessingRunsModel(QObject* parent)
    : QObject(parent),
      writers_(wp::engineReportWriters()),
      rows_(new RecordList<PreprocessingRunRow>(
          {{"runId", [](const PreprocessingRunRow& r) { return QVariant(text(r.id.text())); }},
           {"name", [](const PreprocessingRunRow& r) { return QVariant(r.name); }},
           {"steps", [](const PreprocessingRunRow& r) { return QVariant(r.steps); }},
           {"recording", [](const PreprocessingRunRow& r) { return QVariant(r.recording); }},
           {"badChannels", [](const PreprocessingRunRow& r) { return QVariant(r.badChannels); }},
           {"warnings", [](const PreprocessingRunRow& r) { return QVariant(r.warnings); }},
           {"identifier", [](const PreprocessingRunRow& r) { return QVariant(r.identifier); }}},
          [](const PreprocessingRunRow& r) { return text(r.id.text()); }, this)),
      tableRows_(TableRows::make(this)),
      pickerRows_(TableRows::make(this)) {}

PreprocessingRunsModel::~PreprocessingRunsModel() = default;

void PreprocessingRunsModel::setApplication(std::shared_ptr<wp::WorkspacePagesAppModel> model,
                                            std::optional<wp::ReportWriters> writers) {
    model_ = std::move(model);
    // Without writers the current ones stay, so a window set later, which passes none, keeps those
    // given here before.
    if (writers) writers_ = *writers;
    // The assignment lets go of the former model's subscription. With a null model an empty one
    // takes its place, and the refresh below clears the lists.
    subscription_ = model_ ? model_->subscribe([this] { refresh(); }) : nevo::Subscription{};
    refresh();
}

WorkspaceWindowModel* PreprocessingRunsModel::workspace() const {
    return workspace_;
}

void PreprocessingRunsModel::setWorkspace(WorkspaceWindowModel* workspace) {
    if (workspace_ == workspace) return;
    workspace_ = workspace;
    // Setting a null window keeps the last application and its rows; only the actions that open
    // something in a window stop working.
    if (workspace_) setApplication(workspace_->context().workspacePages);
}

QString PreprocessingRunsModel::recordingId() const {
    return recordingId_ ? text(recordingId_->text()) : QString();
}

void PreprocessingRunsModel::setRecordingId(const QString& id) {
    // Text that doesn't parse as an id leaves no recording set; the former one isn't kept.
    recordingId_ = parseId(id);
    refresh();
}

QString PreprocessingRunsModel::highlightedRunId() const {
    return highlightedRunId_ ? text(highlightedRunId_->text()) : QString();
}

void PreprocessingRunsModel::setHighlightedRunId(const QString& id) {
    highlightedRunId_ = parseId(id);
    // Only the open rows are taken from a starting state. Rows opened by hand are forgotten, while
    // the chosen run, the name drafts and the last report result in state_ stay.
    state_.expandedRunIds = wp::PreprocessingRunsState::starting(highlightedRunId_).expandedRunIds;
    refresh();
}

bool PreprocessingRunsModel::isExpanded(const QString& runId) const {
    const auto id = parseId(runId);
    return id && state_.isExpanded(*id);
}

void PreprocessingRunsModel::setExpanded(const QString& runId, bool expanded) {
    const auto id = parseId(runId);
    // A row already in the wanted state emits nothing, so a view writing back the value it has
    // just read doesn't start another round of changed.
    if (!id || state_.isExpanded(*id) == expanded) return;
    state_.setExpanded(*id, expanded);
    emit changed();
}

RecordListModel* PreprocessingRunsModel::runs() const {
    return rows_;
}

// Both the row lists and the detail draw on this filter, so they agree on which runs are on the
// page. Without a model it gives no runs, which is how refresh empties the lists.
std::vector<nevo::PreprocessingRun> PreprocessingRunsModel::visible() const {
    if (!model_) return {};
    return wp::visiblePreprocessingRuns(model_->preprocessingRuns(), recordingId_, highlightedRunId_);
}

// Searches all the application's runs, not only the visible ones. A result implies that model_ is
// set, and rename, duplicate and delete rely on this when they use model_ unchecked. The returned
// copy stays valid even if the action changes the application's list.
std::optional<nevo::PreprocessingRun> PreprocessingRunsModel::run(const QString& runId) const {
    const auto id = parseId(runId);
    if (!id || !model_) return std::nullopt;
    for (const auto& r : model_->preprocessingRuns())
        if (r.id == *id) return r;
    return std::nullopt;
}

void PreprocessingRunsModel::refresh() {
    std::vector<PreprocessingRunRow> rows;
    for (const auto& r : visible())
        rows.push_back({r.id, text(r.name), text(wp::stepsText(r)), text(r.recordingAnonymizedId),
                        text(wp::badChannelsCell(r)), QString::number(wp::sourceWarningCount(r)),
                        text("PreprocessingRun-" + r.name)});
    rows_->setRows(rows);
    // Built from the rows just made, so the list form and the wide table show the same texts for a
    // run, and each record is keyed by the same id.
    std::vector<TableRecordRow> table;
    for (const auto& r : rows)
        table.push_back({text(r.id.text()), QVariantMap{{"id", text(r.id.text())},
                                                        {"name", r.name},
                                                        {"steps", r.steps},
                                                        {"recording", r.recording},
                                                        {"badChannels", r.badChannels},
                                                        {"warnings", r.warnings},
                                                        {"identifier", r.identifier}}});
    tableRows_->setRows(table);
    // Filled only with a model, but set either way, so losing the model also clears the picker.
    // These rows ignore the recording and highlight filters.
    std::vector<TableRecordRow> picker;
    if (model_)
        for (const auto& row : wp::preprocessingPickerRows(model_->recordings()))
            picker.push_back(
                {nevo::qt::idText(row.id), QVariantMap{{"id", nevo::qt::idText(row.id)},
                                                       {"title", text(row.title)},
                                                       {"anonymisedLine", text(row.anonymisedLine)},
                                                       {"anonymisedID", text(row.anonymisedID)},
                                                       {"duration", text(row.duration)},
                                                       {"channels", text(row.channels)},
                                                       {"identifier", text(row.identifier)}}});
    pickerRows_->setRows(picker);
    // Goes out after all three lists are set, so whoever reads a property on this signal finds
    // rows that match it.
    emit changed();
}

bool PreprocessingRunsModel::canChooseRecording() const {
    return model_ && wp::canChooseRecordingToPreprocess(model_->recordings(), highlightedRunId_);
}

QVariantMap PreprocessingRunsModel::selectedRun() const {
    QVariantMap out;
    const auto selected = wp::selectedPreprocessingRun(visible(), state_.selectedRunID);
    // An empty map stands for no detail to show, either because no run is visible or because there
    // is no application.
    if (!selected || !model_) return out;
    const bool hasRecording = wp::preprocessingRunRecording(*selected, model_->recordings()) != nullptr;
    out["runId"] = text(selected->id.text());
    out["name"] = text(selected->name);
    out["draftName"] = text(state_.draftName(*selected));
    QVariantList facts;
    for (const auto& f : wp::preprocessingRunFacts(*selected))
        facts.append(QVariantMap{{"label", text(f.label)}, {"value", text(f.value)}, {"stacked", f.stacked}});
    out["facts"] = facts;
    // The signal needs both the run's input contract and its recording still in the library; the
    // handoff below needs only the recording.
    out["hasSignal"] = selected->inputContract.has_value() && hasRecording;
    out["signalTrailing"] = selected->icaRemoval ? QStringLiteral("ICA cleaned") : QString();
    // The result belongs to the run whose report was started last. Choosing another run leaves the
    // key out, and coming back shows it again as long as no other run has been exported in
    // between.
    if (state_.exportedRunID == selected->id) out["result"] = resultMap(state_.result);
    out["handoffAvailable"] = hasRecording;
    out["handoffUnavailableText"] = text(std::string(wp::preprocessing_texts::handoffUnavailable));
    out["handoffIdentifier"] = text("PreprocessingRunCreateResearchHandoff-" + selected->id.text());
    return out;
}

double PreprocessingRunsModel::detailWidth(double pageWidth) const {
    return wp::listDetailWidth(pageWidth);
}

void PreprocessingRunsModel::selectRun(const QString& runId) {
    // An id that doesn't parse clears the choice, and selectedPreprocessingRun then decides what
    // the detail shows.
    state_.selectedRunID = parseId(runId);
    emit changed();
}

void PreprocessingRunsModel::setDraftName(const QString& runId, const QString& value) {
    // Drafts are kept per run id, so a name half typed for one run survives a look at another. The
    // rows don't contain drafts, which is why changed is enough here and refresh isn't needed.
    if (const auto id = parseId(runId)) state_.draftNames[*id] = value.toStdString();
    emit changed();
}

void PreprocessingRunsModel::renameRun(const QString& runId) {
    // The new name is taken from state_, so the typed text must have reached setDraftName before
    // this call.
    if (const auto r = run(runId)) model_->renamePreprocessingRun(r->id, state_.renameText(*r));
}

void PreprocessingRunsModel::duplicateRun(const QString& runId) {
    if (const auto r = run(runId)) model_->duplicatePreprocessingRun(r->id);
}

void PreprocessingRunsModel::deleteRun(const QString& runId) {
    if (const auto r = run(runId)) model_->deletePreprocessingRun(r->id);
}

void PreprocessingRunsModel::deleteRunFromTable(const QString& runId) {
    const auto r = run(runId);
    if (!r) return;
    // Cleared before the delete, so that a notification raised by the delete already finds the
    // choice gone. Another run's choice is left alone.
    if (state_.selectedRunID == r->id) state_.selectedRunID.reset();
    model_->deletePreprocessingRun(r->id);
}

QString PreprocessingRunsModel::deleteConfirmationTitle(const QString& runId) const {
    const auto r = run(runId);
    return r ? text(wp::deletePreprocessingRunTitle(*r)) : QString();
}

void PreprocessingRunsModel::exportReport(const QString& runId, const QString& format) {
    const auto r = run(runId);
    const auto f = formatNamed(format);
    if (!r || !f) return;
    // state_ goes along because it holds the exported run's id and the result; the emit makes
    // selectedRun read them again.
    wp::startPreprocessingReport(*r, *f, model_->recordings(), writers_, state_);
    emit changed();
}

void PreprocessingRunsModel::openInTab(const QString& runId) {
    const auto r = run(runId);
    if (!r || !workspace_) return;
    // Needs only the recording's id from the run, so unlike openHandoff it doesn't look the
    // recording up first.
    workspace_->core().openCleanedRunTab(r->recordingId, *r);
}

void PreprocessingRunsModel::openHandoff(const QString& runId) {
    const auto r = run(runId);
    if (!r || !workspace_ || !model_) return;
    // A run whose recording has left the library opens nothing, which agrees with handoffAvailable
    // being false in selectedRun.
    if (const auto* recording = wp::preprocessingRunRecording(*r, model_->recordings()))
        workspace_->openPage(wp::preprocessingHandoffRequest(*recording, *r));
}

// A column without a width of its own passes an invalid QVariant, which QML sees as undefined.
// Alignment goes over as the plain number of the Qt flag: 2 (right) for the warnings count and 1
// (left) for the rest.
QVariantList PreprocessingRunsModel::runColumns() const {
    QVariantList out;
    for (const auto& column : wp::preprocessingRunColumns())
        out.append(
            QVariantMap{{"id", text(column.id)},
                        {"title", text(column.title)},
                        {"width", column.width ? QVariant(*column.width) : QVariant()},
                        {"minimumWidth", column.minimumWidth},
                        {"dropOrder", column.dropOrder},
                        {"alignment", column.id == "warnings" ? int(Qt::AlignRight) : int(Qt::AlignLeft)}});
    return out;
}

QVariantList PreprocessingRunsModel::pickerColumns() const {
    QVariantList out;
    for (const auto& column : wp::preprocessingPickerColumns()) {
        // Only the name is flexible and leading; the others fixed, Duration and Channels trailing.
        const bool trailing = column.id == "duration" || column.id == "channels";
        out.append(QVariantMap{{"id", text(column.id)},
                               {"title", text(column.title)},
                               {"width", column.width ? QVariant(*column.width) : QVariant()},
                               {"minimumWidth", column.minimumWidth},
                               {"dropOrder", column.dropOrder},
                               {"alignment", trailing ? int(Qt::AlignRight) : int(Qt::AlignLeft)}});
    }
    return out;
}

void PreprocessingRunsModel::openPickedRecording(const QString& recordingId) {
    const auto id = parseId(recordingId);
    if (!id || !model_ || !workspace_) return;
    for (const auto& recording : model_->recordings())
        if (recording.id == *id) {
            // Returns straight after opening, so the loop doesn't go on over a list that opening
            // the page may have changed.
            workspace_->openPage(wp::preprocessingPickerRequest(recording));
            return;
        }
}

#include "moc_PreprocessingRunsModel.cpp"
