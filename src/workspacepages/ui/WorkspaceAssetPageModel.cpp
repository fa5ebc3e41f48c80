/*
 * Turns the workspace's stored records into one list-and-detail page for QML, with `destination_`
 * deciding which kind of record is shown. A model notification or a changed input goes through
 * `modelChanged`, which may start a check of hand-off files, then `rebuild`, which fills `rows_`,
 * `detail_` and `effectiveSelection_` from scratch, and last `publish`. `selected_` holds the row
 * QML asked for, while `effectiveSelection_` is the row whose detail is shown, and the project
 * actions work on the latter. Edits and deletions go to the application model; the rows are read
 * back from it and never patched in place. An application has to be set, directly or through the
 * window, before a page has rows.
 */
#include "workspacepages/ui/WorkspaceAssetPageModel.h"

#include <QUrl>

#include "export/engine/WorkspaceRecordExports.h"
#include "base/Text.h"
#include "kit/ShortDate.h"
#include "kit/ui/QtConversions.h"
#include "workspace/ui/WorkspaceWindowContext.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "workspacepages/analysis/AnalysisRunTexts.h"
#include "workspacepages/research/AnalysisHistory.h"
#include "workspacepages/research/PreprocessingRunsPage.h"
#include "workspacepages/ui/AssetAvailabilityCache.h"

namespace wp = nevo::workspacepages;
using D = wp::WorkspaceDestination;
using nevo::qt::text;

namespace {

// Empty when the text is not an id. The setters store that result as it is, so such text clears
// the filter, highlight or selection, while the actions that need a record return without doing
// anything.
std::optional<nevo::Uuid> parseId(const QString& id) {
    return nevo::Uuid::parse(id.toStdString());
}

// `deleteRow` and `renamePreset` have a parameter of the same name, which hides this function
// inside them.
QString idText(const nevo::Uuid& id) {
    return text(id.text());
}

// One entry of a detail's `facts` list. `stacked` is set for the hand-off page's folder,
// processing history ID and asset entries.
QVariantMap fact(const std::string& label, const std::string& value, bool stacked = false) {
    return {{"label", text(label)}, {"value", text(value)}, {"stacked", stacked}};
}

// The text is worked out against the present moment at each rebuild, so it stays as it was until
// the next one.
std::string dateHelp(nevo::Timestamp t) {
    return wp::savedDateHelp(t, {nevo::Timestamp::now(), {}, {}});
}

}  // namespace

WorkspaceAssetPageModel::WorkspaceAssetPageModel(QObject* parent)
    : QObject(parent), rowList_(TableRows::make(this)) {}

// After every change: the table's rows follow, then QML hears what changed.
void WorkspaceAssetPageModel::publish() {
    rowList_->setRows(TableRows::rows(rows_));
    notices_.emitChanged();
}

// The cache's callback captures `this`. Clearing it stops a cache that outlives the page from
// calling into a destroyed object.
WorkspaceAssetPageModel::~WorkspaceAssetPageModel() {
    if (availability_) availability_->updated = nullptr;
}

// May be called again with another model. The old cache is cut off first, then the new cache and
// subscription take over, and the closing `modelChanged` fills the page at once instead of waiting
// for the first notification. With a null model the page is published empty.
void WorkspaceAssetPageModel::setApplication(
    std::shared_ptr<wp::WorkspaceAssetsAppModel> model, std::shared_ptr<nevo::Executor> executor,
    std::function<nevo::ResearchExportArtifact(const nevo::ResearchProject&)> projectWriter) {
    model_ = std::move(model);
    executor_ = std::move(executor);
    if (projectWriter) {
        projectWriter_ = std::move(projectWriter);
    } else {
        // The writer is kept in a member and handed on to the export, so it holds the model weakly
        // and does not prolong its life. If the model has gone by the time it is called, it throws
        // instead of writing a record with empty lists.
        std::weak_ptr<wp::WorkspaceAssetsAppModel> weak = model_;
        projectWriter_ = [weak](const nevo::ResearchProject& project) {
            const auto m = weak.lock();
            if (!m) throw std::runtime_error("The workspace is not available.");
            return nevo::ResearchExportEngine::exportProjectRecord(project, m->recordings(),
                                                                   m->analysisRuns(), m->exportRecords());
        };
    }
    if (availability_) availability_->updated = nullptr;
    // The cache needs both the model and the executor. Without it, the hand-off rows fall back on
    // the availability reason stored in each record.
    availability_ = model_ && executor_ ? wp::AssetAvailabilityCache::make(model_, executor_) : nullptr;
    // This calls `rebuild` and not `modelChanged`, because `modelChanged` would ask the cache for
    // another refresh each time a result came in.
    if (availability_) availability_->updated = [this] { rebuild(); };
    subscription_ = model_ ? model_->subscribe([this] { modelChanged(); }) : nevo::Subscription{};
    modelChanged();
}

void WorkspaceAssetPageModel::setWorkspace(WorkspaceWindowModel* workspace) {
    // Setting the same window again does nothing, so the cache and subscription are not made anew.
    if (workspace_ == workspace) return;
    workspace_ = workspace;
    if (workspace_) setApplication(workspace_->context().workspaceAssets, workspace_->context().executor);
}

QString WorkspaceAssetPageModel::destination() const {
    return destination_ ? text(std::string(nevo::enums::toRaw(*destination_))) : QString();
}

// Choosing the page already shown keeps its selection and typed name. When no destination results,
// `rebuild` publishes a page without rows or detail.
void WorkspaceAssetPageModel::setDestination(const QString& raw) {
    const auto d = wp::parseDestination(raw.toStdString());
    if (d == destination_) return;
    destination_ = d;
    // The selected id belongs to the former page's kind of record, so it has to go before
    // `modelChanged` builds the new rows.
    selected_.reset();
    // `newName_` is shared by the parameter preset page and the preprocessing preset page. It
    // starts with a ready name on the first and empty on every other page, so text typed on one
    // page does not reach the next.
    newName_ = d == D::analysisParameterPresets ? text(std::string(wp::kNewParameterPresetName)) : QString();
    modelChanged();
}

QString WorkspaceAssetPageModel::recordingId() const {
    return recordingFilter_ ? idText(*recordingFilter_) : QString();
}
// The filter affects only the hand-off list. It still goes through `modelChanged` so that the
// files of the newly listed hand-offs are checked too.
void WorkspaceAssetPageModel::setRecordingId(const QString& id) {
    recordingFilter_ = parseId(id);
    modelChanged();
}
QString WorkspaceAssetPageModel::highlightedRecordId() const {
    return highlighted_ ? idText(*highlighted_) : QString();
}
// The highlighted record shapes the hand-off list and also decides, together with the recordings,
// whether a hand-off can be created.
void WorkspaceAssetPageModel::setHighlightedRecordId(const QString& id) {
    highlighted_ = parseId(id);
    modelChanged();
}

// No row depends on the typed text, so this and the two setters below publish without a rebuild.
// The equality test keeps a two-way binding from going round in a loop.
void WorkspaceAssetPageModel::setNewName(const QString& name) {
    if (newName_ == name) return;
    newName_ = name;
    publish();
}
void WorkspaceAssetPageModel::setProjectName(const QString& name) {
    if (projectName_ == name) return;
    projectName_ = name;
    publish();
}
void WorkspaceAssetPageModel::setProjectNote(const QString& note) {
    if (projectNote_ == note) return;
    projectNote_ = note;
    publish();
}

QString WorkspaceAssetPageModel::activeError() const {
    return model_ ? text(model_->activeError()) : QString();
}

QString WorkspaceAssetPageModel::title() const {
    // Without a destination there is nothing to dereference, so the title is empty; `intro` guards
    // itself the same way.
    if (!destination_) return {};
    switch (*destination_) {
        case D::analysisParameterPresets:
            return QStringLiteral("Parameter Presets");
        default:
            return text(std::string(wp::destinationTitle(*destination_)));
    }
}

QString WorkspaceAssetPageModel::intro() const {
    if (!destination_) return {};
    switch (*destination_) {
        case D::analysisParameterPresets:
            return QStringLiteral(
                "Parameter Presets are local reusable analysis settings for Power Spectral Analysis, "
                "Time-Frequency Analysis, and Band Power Timeline.");
        case D::preprocessingPresets:
            return QStringLiteral(
                "Save Settings as Preset in Preprocess Signal adds a preset here, and Apply Preset there "
                "sets its "
                "settings again on any recording.");
        case D::savedWindows:
            return QStringLiteral(
                "Saved Windows are reusable data ranges. They are different from Excluded Windows: saved "
                "windows "
                "select data to analyze or hand off; excluded windows mark ranges to skip or warn about.");
        case D::excludedWindows:
            return QStringLiteral(
                "Choose a recording to add or review its excluded windows: local research inspection markers "
                "you "
                "set by hand or add from Preprocess Signal\u2019s bad stretches.");
        case D::badChannelDecisions:
            return QStringLiteral(
                "Bad channel decisions are manual local review/preparation notes from preprocessing runs. "
                "They are "
                "not clinical findings or automated labels.");
        case D::projectWorkspace:
            return QStringLiteral(
                "Project Workspace is local-only organization for recordings, saved analysis runs, exports, "
                "parameter presets, excluded windows, and notes.");
        case D::researchHandoffs:
            return text(std::string(wp::handoff_texts::intro));
        default:
            return {};
    }
}

// With no destination both comparisons are false, and the ordinary list width applies.
double WorkspaceAssetPageModel::detailWidth(double w) const {
    if (destination_ == D::savedWindows || destination_ == D::excludedWindows)
        return wp::windowsDetailWidth(w);
    return wp::listDetailWidth(w);
}

// Both the file check in `modelChanged` and the rows in `rebuild` take their records from here, so
// the hand-offs checked are the ones shown.
std::vector<nevo::LocalExportRecord> WorkspaceAssetPageModel::handoffs() const {
    if (!model_) return {};
    return wp::listedHandoffs(model_->exportRecords(), recordingFilter_, highlighted_);
}

bool WorkspaceAssetPageModel::canCreateHandoff() const {
    return model_ && wp::canCreateHandoff(model_->recordings(), highlighted_);
}

void WorkspaceAssetPageModel::modelChanged() {
    // The refresh is asked for before the rows are built. The rows use whatever the cache answers
    // at that moment, and its `updated` callback rebuilds them when it has more to tell. Other
    // pages do not read the cache, so they skip this.
    if (destination_ == D::researchHandoffs && availability_) availability_->refresh(handoffs());
    rebuild();
}

// Everything is cleared first, so a page that sets no detail, such as the two preset pages, shows
// none left over from the page before. Each path through the method ends in one `publish`, also
// when there is no model or destination.
void WorkspaceAssetPageModel::rebuild() {
    rows_.clear();
    detail_.clear();
    effectiveSelection_.clear();
    if (!model_ || !destination_) {
        publish();
        return;
    }
    switch (*destination_) {
        case D::analysisParameterPresets:
            // The identifiers are made from the name: a preset called "Alpha" gets
            // "ParameterPreset-Alpha" and "ParameterPresetRename-Alpha". Two presets of the same
            // name therefore share identifiers, and only `id` tells them apart.
            for (const auto& p : model_->parameterPresets())
                rows_.append(QVariantMap{{"id", idText(p.id)},
                                         {"name", text(p.name)},
                                         {"overlap", text(std::string(nevo::enums::toRaw(p.overlap)))},
                                         {"algorithm", text(std::string(nevo::enums::toRaw(p.algorithm)))},
                                         {"window", text(p.windowPresetName)},
                                         {"summary", text(wp::parameterPresetSummary(p))},
                                         {"identifier", text("ParameterPreset-" + p.name)},
                                         {"renameIdentifier", text("ParameterPresetRename-" + p.name)},
                                         {"deleteIdentifier", text("ParameterPresetDelete-" + p.name)}});
            break;
        case D::preprocessingPresets:
            for (const auto& p : model_->preprocessingPresets())
                rows_.append(QVariantMap{{"id", idText(p.id)},
                                         {"name", text(p.name)},
                                         {"summary", text(p.summary)},
                                         {"steps", text(wp::presetStepsText(p))},
                                         {"infraslowSafe", p.isInfraslowSafe ? "Yes" : "No"},
                                         {"identifier", text("PreprocessingPreset-" + p.name)},
                                         {"deleteIdentifier", text("PreprocessingPresetDelete-" + p.name)}});
            break;
        case D::channelGroupPresets: {
            const auto& list = model_->regionPresets();
            for (const auto& p : list)
                rows_.append(QVariantMap{
                    {"id", idText(p.id)},
                    {"name", text(p.name)},
                    {"groups", QString::number(p.regions.size())},
                    {"groupCount", text(wp::groupCountText(p))},
                    {"updated", text(nevo::kit::workspaceShortDate(p.updatedAt, nevo::Timestamp::now()))},
                    {"identifier", text("RegionPreset-" + p.name)}});
            // The pointer refers to an entry of `list` and is null when there is nothing to show,
            // in which case the selection and detail stay empty. It is used only within this case,
            // before anything can change the model.
            if (const auto* p = wp::chosenOrFirst(list, selected_)) {
                effectiveSelection_ = idText(p->id);
                QVariantList groups;
                // `isLast` marks the closing entry: with three groups it is set at i = 2, since 2
                // + 1 equals 3. A preset without groups gives an empty list, and the rest of the
                // detail is still filled.
                for (std::size_t i = 0; i < p->regions.size(); ++i)
                    groups.append(QVariantMap{
                        {"name", text(p->regions[i].name)},
                        {"value", text(wp::regionChannelText(p->regions[i], *p, model_->recordings()))},
                        {"isLast", i + 1 == p->regions.size()}});
                detail_ = {{"id", effectiveSelection_},
                           {"title", text(p->name)},
                           {"caption", text(wp::groupCountText(*p))},
                           {"facts",
                            QVariantList{fact("Channel groups", std::to_string(p->regions.size())),
                                         fact("Channels in multiple groups",
                                              p->allowsChannelsInMultipleRegions ? "Allowed" : "Not allowed"),
                                         fact("Updated", dateHelp(p->updatedAt))}},
                           {"groups", groups}};
            }
            break;
        }
        case D::savedWindows:
        case D::excludedWindows: {
            // Both window pages list recordings, not windows. A recording without windows keeps
            // its row with a count of 0, so it can still be chosen to add the first one.
            const bool saved = *destination_ == D::savedWindows;
            const auto& recordings = model_->recordings();
            for (const auto& r : recordings) {
                std::size_t count = 0;
                if (saved) {
                    // The comparison adds 1 when true and 0 when false. For windows belonging to
                    // recordings A, B and A, the count for A is 2 and for B is 1.
                    for (const auto& w : model_->savedWindows()) count += w.recordingId == r.id;
                } else {
                    for (const auto& w : model_->excludedWindows()) count += w.recordingId == r.id;
                }
                // The saved page takes the shared display label. The excluded page uses the
                // trimmed display name, and the anonymized id when nothing is left after trimming,
                // so a name of only spaces does not give a blank row.
                const std::string label =
                    saved ? wp::recordingDisplayLabel(r)
                          : std::string(nevo::text::trimmedWhitespace(r.displayName).empty()
                                            ? r.anonymizedRecordingId
                                            : nevo::text::trimmedWhitespace(r.displayName));
                rows_.append(QVariantMap{
                    {"id", idText(r.id)},
                    {"label", text(label)},
                    {"count", QString::number(count)},
                    {"countText",
                     text(saved ? wp::savedWindowCountText(count) : wp::excludedWindowCountText(count))},
                    {"identifier",
                     text((saved ? "SavedWindowsRecording-" : "ExcludedWindowsRecording-") + label)}});
            }
            if (const auto* r = wp::chosenOrFirst(recordings, selected_)) {
                effectiveSelection_ = idText(r->id);
                // The detail's title and caption are copied from the row just built, so the label
                // and count cannot differ between list and detail. The row is found because `r`
                // comes from the same recordings the loop above went through.
                for (const auto& row : rows_)
                    if (row.toMap().value("id") == effectiveSelection_) {
                        const auto m = row.toMap();
                        detail_ = {
                            {"id", effectiveSelection_}, {"title", m["label"]}, {"caption", m["countText"]}};
                    }
            }
            break;
        }
        case D::badChannelDecisions: {
            // `runs` has to stay alive while `r` below points into it; the texts are copied into
            // `detail_` before the case ends.
            const auto runs = wp::decisionRuns(model_->preprocessingRuns());
            for (const auto& r : runs)
                rows_.append(QVariantMap{{"id", idText(r.id)},
                                         {"name", text(r.name)},
                                         {"recording", text(r.recordingAnonymizedId)},
                                         {"channels", text(wp::decisionChannelList(r))},
                                         {"warnings", QString::number(wp::sourceWarningCount(r))},
                                         {"countText", text(wp::decisionCountText(r))},
                                         {"identifier", text("BadChannelDecision-" + r.name)}});
            if (const auto* r = wp::chosenOrFirst(runs, selected_)) {
                effectiveSelection_ = idText(r->id);
                detail_ = {
                    {"id", effectiveSelection_},
                    {"title", text(r->name)},
                    {"caption", text(wp::decisionCountText(*r))},
                    {"facts", QVariantList{fact("Recording", r->recordingAnonymizedId), fact("Run", r->name),
                                           fact("Manual bad channels", wp::decisionChannelList(*r)),
                                           fact("Warnings", std::to_string(wp::sourceWarningCount(*r)))}}};
            }
            break;
        }
        case D::projectWorkspace: {
            const auto& projects = model_->projects();
            // The rows count the ids stored in the project. The detail's `recordingCount`,
            // `runCount` and `exportCount` count the records `projectMembers` returned, so the two
            // need not agree.
            for (const auto& p : projects)
                rows_.append(QVariantMap{{"id", idText(p.id)},
                                         {"name", text(p.name)},
                                         {"recordings", QString::number(p.recordingIds.size())},
                                         {"runs", QString::number(p.analysisRunIds.size())},
                                         {"exports", QString::number(p.exportRecordIds.size())},
                                         {"summary", text(wp::projectCountSummary(p))},
                                         {"identifier", text("ResearchProject-" + p.name)}});
            if (const auto* p = wp::chosenOrFirst(projects, selected_)) {
                effectiveSelection_ = idText(p->id);
                const auto members = wp::projectMembers(*p, model_->recordings(), model_->analysisRuns(),
                                                        model_->exportRecords());
                // Builds one member list of the detail, with `row` supplying the map for a record.
                // Two recordings give two entries with `isLast` false, then true.
                const auto section = [](const auto& items, const auto& row, const char* empty) {
                    QVariantList out;
                    for (std::size_t i = 0; i < items.size(); ++i) {
                        auto m = row(*items[i]);
                        m["isLast"] = i + 1 == items.size();
                        out.append(m);
                    }
                    // An empty list gets one placeholder entry, which has `isEmpty` and no `id`.
                    // The counts in the detail are taken from `members`, so the placeholder is not
                    // counted and the number stays 0.
                    if (out.isEmpty())
                        out.append(QVariantMap{{"text", QString::fromUtf8(empty)}, {"isEmpty", true}});
                    return out;
                };
                QVariantMap result;
                // An export's outcome is shown only with the project it was made for. Choosing
                // another project leaves `result` empty, and choosing the first again brings the
                // outcome back.
                if (exportedProject_ == p->id) {
                    if (projectExport_.status) result["status"] = text(*projectExport_.status);
                    if (projectExport_.artifact)
                        result["artifact"] = QVariantMap{
                            {"title", text(projectExport_.artifact->title)},
                            {"url", QUrl::fromLocalFile(text(projectExport_.artifact->url.string()))}};
                }
                detail_ = {
                    {"id", effectiveSelection_},
                    {"title", text(p->name)},
                    {"note", text(p->note.empty() ? std::string("Local research project") : p->note)},
                    {"recordings", section(
                                       members.recordings,
                                       [](const nevo::Recording& r) {
                                           return QVariantMap{{"id", idText(r.id)},
                                                              {"text", text(r.displayName)},
                                                              {"detail", text(r.anonymizedRecordingId)}};
                                       },
                                       "No recordings assigned.")},
                    {"runs", section(
                                 members.runs,
                                 [](const nevo::AnalysisRunRecord& r) {
                                     return QVariantMap{{"id", idText(r.id)}, {"text", text(r.title)}};
                                 },
                                 "No saved analysis runs assigned.")},
                    {"exports", section(
                                    members.exports,
                                    [](const nevo::LocalExportRecord& r) {
                                        return QVariantMap{{"id", idText(r.id)}, {"text", text(r.title)}};
                                    },
                                    "No exports assigned.")},
                    {"recordingCount", static_cast<int>(members.recordings.size())},
                    {"runCount", static_cast<int>(members.runs.size())},
                    {"exportCount", static_cast<int>(members.exports.size())},
                    {"result", result}};
            }
            break;
        }
        case D::researchHandoffs: {
            const auto listed = handoffs();
            for (const auto& r : listed) {
                // Without a cache, a record counts as present when it carries no availability
                // reason. The detail below applies the same rule, so the row's chip and the
                // detail's "Asset" entry agree.
                const bool present = availability_ ? availability_->available(r) : !r.availabilityReason;
                const std::string label = wp::handoffRecordingLabel(r, model_->recordings());
                // Here the identifier holds the record's id instead of its title, so hand-offs
                // with equal titles still have different identifiers.
                rows_.append(QVariantMap{
                    {"id", idText(r.id)},
                    {"title", text(r.title)},
                    {"recording", text(label)},
                    {"created", text(nevo::kit::workspaceShortDate(r.createdAt, nevo::Timestamp::now()))},
                    {"createdLine", text(dateHelp(r.createdAt) + " - " + label)},
                    {"kind", text(r.exportType)},
                    {"present", present},
                    {"chip", present ? "Files available" : "Missing"},
                    {"chipTone", present ? "green" : "orange"},
                    {"identifier", text("ResearchHandoffRecord-" + r.id.text())}});
            }
            if (const auto* r = wp::chosenOrFirst(listed, selected_)) {
                effectiveSelection_ = idText(r->id);
                const bool present = availability_ ? availability_->available(*r) : !r->availabilityReason;
                QVariantList facts{fact("Recording", wp::handoffRecordingLabel(*r, model_->recordings())),
                                   fact("Created", dateHelp(r->createdAt)),
                                   fact("Saved result type", r->exportType),
                                   fact("Saved folder", r->localPath, true)};
                // The processing history entry exists only for records that have such an id. It is
                // appended before "Asset", which stays the last entry either way.
                if (r->provenanceId)
                    facts.append(fact("Processing history ID", r->provenanceId->text(), true));
                facts.append(fact(
                    "Asset",
                    std::string(present ? wp::handoff_texts::filesAvailable : wp::handoff_texts::missing),
                    true));
                detail_ = {
                    {"id", effectiveSelection_},
                    {"title", text(r->title)},
                    {"facts", facts},
                    {"availabilityReason", r->availabilityReason ? text(*r->availabilityReason) : QString()}};
            }
            break;
        }
        // A destination without a case here is published with no rows and no detail.
        default:
            break;
    }
    publish();
}

// A selection changes no record, so this rebuilds directly and does not ask for another file
// check.
void WorkspaceAssetPageModel::selectRow(const QString& id) {
    selected_ = parseId(id);
    rebuild();
}

// The destination decides which kind of record the id is deleted from. The two window pages reach
// the default branch, since their rows are recordings, and nothing is deleted there.
void WorkspaceAssetPageModel::deleteRow(const QString& idText) {
    const auto id = parseId(idText);
    if (!id || !model_ || !destination_) return;
    switch (*destination_) {
        case D::analysisParameterPresets:
            model_->deleteParameterPreset(*id);
            break;
        case D::preprocessingPresets:
            model_->deletePreprocessingPreset(*id);
            break;
        case D::channelGroupPresets:
            model_->deleteRegionPreset(*id);
            break;
        case D::badChannelDecisions:
            // The selection is dropped before the deletion, because a notification from the model
            // can rebuild the page during the call, and that rebuild should already run without
            // the deleted id.
            if (selected_ == id) selected_.reset();
            model_->deletePreprocessingRun(*id);
            break;
        case D::projectWorkspace:
            model_->deleteProject(*id);
            break;
        case D::researchHandoffs:
            if (selected_ == id) selected_.reset();
            model_->deleteExportRecord(*id);
            break;
        default:
            break;
    }
    // Runs whether or not the deletion led to a notification, so the page matches the model when
    // this returns.
    rebuild();
}

// Offsets are turned into ids before the first deletion, because each `deleteRow` rebuilds `rows_`
// and moves the later rows up. With rows A, B, C, D and offsets 1 and 2, B and C are deleted;
// going by offset each time would take B and then D.
void WorkspaceAssetPageModel::deleteOffsets(const QVariantList& offsets) {
    std::vector<std::size_t> at;
    for (const auto& o : offsets)
        if (o.toInt() >= 0) at.push_back(static_cast<std::size_t>(o.toInt()));
    struct Row {
        nevo::Uuid id;
    };
    std::vector<Row> shown;
    // A row left out here would shift the offsets of those after it. That does not arise, as the
    // ids in `rows_` were written by `rebuild` from real ids.
    for (const auto& r : rows_)
        if (const auto id = parseId(r.toMap().value("id").toString())) shown.push_back({*id});
    for (const auto& id : wp::idsAtOffsets(shown, at)) deleteRow(idText(id));
}

// Looks only at the rows now shown and returns an empty text when the id is not among them.
// Hand-off rows carry `title` where the preset, run and project rows carry `name`.
QString WorkspaceAssetPageModel::deletionTitle(const QString& id) const {
    for (const auto& r : rows_) {
        const auto m = r.toMap();
        if (m.value("id").toString() == id)
            return text(wp::presetDeletionTitle(
                (m.contains("name") ? m["name"] : m["title"]).toString().toStdString()));
    }
    return {};
}

// The typed name is kept after saving, unlike in `createPreprocessingPreset`. There is no rebuild
// here: the new row appears when the model's notification reaches `modelChanged`.
void WorkspaceAssetPageModel::savePreset() {
    if (model_)
        model_->saveParameterPreset(wp::newParameterPreset(newName_.toStdString(), nevo::Timestamp::now()));
}

// The new name does not come from `newName_`: `renamedParameterPreset` gets only the preset and
// the time.
void WorkspaceAssetPageModel::renamePreset(const QString& idText) {
    const auto id = parseId(idText);
    if (!id || !model_) return;
    for (const auto& p : model_->parameterPresets())
        if (p.id == *id) {
            model_->saveParameterPreset(wp::renamedParameterPreset(p, nevo::Timestamp::now()));
            // Saving may change the list this loop is going through, so the method has to leave at
            // once and not step to the next entry.
            return;
        }
}

void WorkspaceAssetPageModel::resetPresets() {
    if (model_) model_->restoreDefaultParameterPresets();
}

void WorkspaceAssetPageModel::createPreprocessingPreset() {
    if (!model_) return;
    // The name field is emptied only after a successful save, so a failed one leaves the typed
    // name for another try.
    if (model_->savePreprocessingPreset(
            wp::customPreprocessingPreset(newName_.toStdString(), nevo::Timestamp::now())))
        setNewName({});
}

void WorkspaceAssetPageModel::createProject() {
    if (!model_) return;
    const auto project = wp::newResearchProject(projectName_.toStdString(), projectNote_.toStdString(),
                                                nevo::Timestamp::now());
    // On success both fields go back to their starting texts for the next project; on failure they
    // keep what was typed. They are set directly and not through their setters, so the rebuild
    // below publishes both together.
    if (model_->saveProject(project)) {
        projectName_ = QStringLiteral("Research Project");
        projectNote_.clear();
    }
    rebuild();
}

void WorkspaceAssetPageModel::addAllRecordings() {
    // The shown project is meant, even if no row was ever picked. Its id is read before the loop,
    // since a notification during the saves can rebuild the page and write `effectiveSelection_`
    // again.
    const auto id = parseId(effectiveSelection_);
    if (!id || !model_ || destination_ != D::projectWorkspace) return;
    const auto recordings = model_->recordings();  // taken once: each save publishes the lists again
    for (const auto& r : recordings) model_->addRecordingToProject(r.id, *id);
}

void WorkspaceAssetPageModel::exportProjectRecord() {
    const auto id = parseId(effectiveSelection_);
    if (!id || !model_ || destination_ != D::projectWorkspace) return;
    // A copy is taken because the export also saves an export record, and the model's lists may
    // change while it runs.
    nevo::ResearchProject project;
    for (const auto& p : model_->projects())
        if (p.id == *id) project = p;
    // A former outcome is dropped only when it belongs to another project. Exporting the same
    // project again passes the earlier outcome on to `wp::exportProjectRecord`.
    if (exportedProject_ != project.id) projectExport_ = {};
    exportedProject_ = project.id;
    wp::ProjectRecordServices services;
    services.write = projectWriter_;
    services.saveExportRecord = [this](const nevo::LocalExportRecord& r) {
        return model_->saveExportRecord(r);
    };
    // The return type is written out to keep the reference. Without it the lambda would return a
    // plain vector and copy the whole list at each call.
    services.exportRecords = [this]() -> const std::vector<nevo::LocalExportRecord>& {
        return model_->exportRecords();
    };
    services.savedExportURL = [this](const nevo::LocalExportRecord& r) { return model_->savedExportURL(r); };
    // The error is read when the service is called, so it can tell of a failure that happened
    // during this export.
    services.activeError = [this] { return model_->activeError(); };
    wp::exportProjectRecord(project, services, nevo::Timestamp::now(), projectExport_);
    // Brings the status and artifact now in `projectExport_` into the detail's `result`.
    rebuild();
}

WorkspaceWindowModel* WorkspaceAssetPageModel::workspace() const {
    return workspace_;
}

#include "moc_WorkspaceAssetPageModel.cpp"
