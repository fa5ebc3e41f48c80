/*
 * Turns the workspace's analysis runs into the flat rows and filter chips that a QML page shows.
 * The state behind the page is the kind filter, the query, the search flag and the run waiting for
 * a delete confirmation. The filter, query and search setters end in reload(), which derives the
 * chips and rows again and then emits changed(). Rename, duplicate and confirmed delete go to the
 * pages object and leave the rows alone, since only reload() writes them.
 */
#include "compact/ui/workspace/PhoneAnalysisHistoryModel.h"

#include <algorithm>
#include <unordered_map>

#include "compact/analysis/CompactAnalysisUtilities.h"
#include "compact/workspace/PhoneWorkspaceData.h"
#include "kit/ui/QtConversions.h"

namespace nc = nevo::compact;
using nevo::qt::text;

namespace {

// The last lambda gives the key by which the list tells rows that stay from new ones, so keys must
// be unique across headings and runs. The "group-" prefix keeps a heading's key apart from a run
// id.
RecordList<PhoneHistoryRow>* makeRows(QObject* parent) {
    using R = PhoneHistoryRow;
    return new RecordList<R>(
        {{"key", [](const R& r) { return QVariant(r.key); }},
         {"kind", [](const R& r) { return QVariant(r.kind); }},
         {"title", [](const R& r) { return QVariant(r.title); }},
         {"line", [](const R& r) { return QVariant(r.line); }},
         {"time", [](const R& r) { return QVariant(r.time); }},
         {"runId", [](const R& r) { return QVariant(r.runId); }},
         {"isFirst", [](const R& r) { return QVariant(r.isFirst); }},
         {"isLast", [](const R& r) { return QVariant(r.isLast); }},
         {"identifier", [](const R& r) { return QVariant(r.identifier); }}},
        [](const R& r) { return r.key; }, parent);
}

}  // namespace

PhoneAnalysisHistoryModel::PhoneAnalysisHistoryModel(PhoneWorkspaceSources sources, QObject* parent)
    : QObject(parent), sources_(std::move(sources)), rows_(makeRows(this)) {
    // The first reload() runs directly, so the rows exist before any change is reported.
    if (sources_.pages) subscription_ = sources_.pages->subscribe([this] { reload(); });
    reload();
}

void PhoneAnalysisHistoryModel::reload() {
    if (!sources_.pages) return;
    const auto& app = *sources_.pages;
    const nevo::Timestamp now = sources_.now();
    const auto list = nc::historyList(app.analysisRuns(), app.recordings(), module_, query_.toStdString(),
                                      now, sources_.calendar);
    hasRuns_ = !list.runs.empty();
    chips_.clear();
    for (const auto& chip : list.chips) {
        // A chip without a kind gets the empty string, the value setModule() takes as no filter.
        // Two empty optionals compare equal, so that chip is on while module_ is empty. A chip
        // titled "All" with count 12 reads "All 12".
        const QString kind = chip.kind ? text(std::string(nevo::toRaw(*chip.kind))) : QString();
        chips_.push_back(QVariantMap{{"title", text(chip.title) + " " + QString::number(chip.count)},
                                     {"kind", kind},
                                     {"isOn", chip.kind == module_},
                                     {"identifier", "WorkspaceFilter-" + text(chip.title)}});
    }
    // Looks up each run's recording by id without a scan per run. The pointers are used only
    // within this call, and a run whose recording is gone passes nullptr to runLine().
    std::unordered_map<nevo::Uuid, const nevo::Recording*> recordings;
    for (const auto& r : app.recordings()) recordings.emplace(r.id, &r);
    std::vector<PhoneHistoryRow> rows;
    for (const auto& group : list.groups) {
        rows.push_back(
            {"group-" + text(group.title), "group", text(group.title), {}, {}, {}, false, false, {}});
        bool first = true;
        for (const auto& run : group.runs) {
            const auto found = recordings.find(run.recordingId);
            const QString id = nevo::qt::idText(run.id);
            rows.push_back({id, "run", text(run.title),
                            text(nc::PhoneWorkspaceData::runLine(
                                run, found != recordings.end() ? found->second : nullptr)),
                            text(nc::phoneShortDateText(run.savedAt, now, sources_.calendar.calendar)), id,
                            first, false, "WorkspaceRun-" + id});
            first = false;
        }
        // The heading pushed above means rows is not empty here. A group of two runs gives
        // heading, run with isFirst, run with isLast; a single run has both flags.
        rows.back().isLast = true;
    }
    // Must come before changed(), because hasMatches() reads the row count.
    rows_->setRows(rows);
    // A run deleted elsewhere leaves nothing to confirm.
    if (deleting_ && std::none_of(app.analysisRuns().begin(), app.analysisRuns().end(),
                                  [&](const nevo::AnalysisRunRecord& r) { return r.id == deleting_->id; }))
        deleting_.reset();
    emit changed();
}

QString PhoneAnalysisHistoryModel::noMatchLine() const {
    return text(nc::historyNoMatchLine(query_.toStdString()));
}

QString PhoneAnalysisHistoryModel::module() const {
    return module_ ? text(std::string(nevo::toRaw(*module_))) : QString();
}

// Takes the raw kind text that module() returns. Empty text, or a parse that gives no value,
// clears the filter.
void PhoneAnalysisHistoryModel::setModule(const QString& module) {
    const auto parsed =
        module.isEmpty() ? std::nullopt : nevo::parseResearchAnalysisKind(module.toStdString());
    if (parsed == module_) return;
    module_ = parsed;
    reload();
}

void PhoneAnalysisHistoryModel::setQuery(const QString& query) {
    if (query == query_) return;
    query_ = query;
    reload();
}

void PhoneAnalysisHistoryModel::setSearching(bool on) {
    if (on == searching_) return;
    searching_ = on;
    // Cleared directly and not through setQuery(), so closing the search reloads once.
    if (!on) query_.clear();
    reload();
}

QString PhoneAnalysisHistoryModel::deletingId() const {
    return deleting_ ? nevo::qt::idText(deleting_->id) : QString();
}

QString PhoneAnalysisHistoryModel::deletingTitle() const {
    return deleting_ ? text("Delete “" + deleting_->title + "”?") : QString();
}

QString PhoneAnalysisHistoryModel::runTitle(const QString& id) const {
    const auto uuid = nevo::qt::uuid(id);
    if (!uuid || !sources_.pages) return {};
    for (const auto& r : sources_.pages->analysisRuns())
        if (r.id == *uuid) return text(r.title);
    return {};
}

void PhoneAnalysisHistoryModel::rename(const QString& id, const QString& title) {
    const auto uuid = nevo::qt::uuid(id);
    if (uuid && sources_.pages) sources_.pages->renameAnalysisRun(*uuid, title.toStdString());
}

void PhoneAnalysisHistoryModel::duplicate(const QString& id) {
    const auto uuid = nevo::qt::uuid(id);
    if (uuid && sources_.pages) sources_.pages->duplicateAnalysisRun(*uuid);
}

// Deletes nothing yet. An id that is malformed or matches no run leaves an earlier request in
// place.
void PhoneAnalysisHistoryModel::requestDelete(const QString& id) {
    const auto uuid = nevo::qt::uuid(id);
    if (!uuid || !sources_.pages) return;
    for (const auto& r : sources_.pages->analysisRuns())
        if (r.id == *uuid) {
            // A copy of the record, so deletingTitle() doesn't depend on the run staying in the
            // list.
            deleting_ = r;
            emit changed();
            return;
        }
}

void PhoneAnalysisHistoryModel::confirmDelete() {
    if (!deleting_ || !sources_.pages) return;
    // The id is copied out first because reset() destroys the record that holds it. The request is
    // cleared and announced before the delete, so a reload caused by the delete finds nothing
    // pending.
    const nevo::Uuid id = deleting_->id;
    deleting_.reset();
    emit changed();
    sources_.pages->deleteAnalysisRun(id);
}

void PhoneAnalysisHistoryModel::cancelDelete() {
    if (!deleting_) return;
    deleting_.reset();
    emit changed();
}

#include "moc_PhoneAnalysisHistoryModel.cpp"
