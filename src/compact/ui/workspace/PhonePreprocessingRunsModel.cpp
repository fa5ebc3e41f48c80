/*
 * Lists preprocessing runs in sections by recording, optionally limited to one recording, and
 * carries out the actions on a run. reload() rebuilds the flat rows from the pages object, while
 * the actions look the run up again by its id text through findRun(). Exporting a report is a
 * chain: a background task writes it, the result is saved as an export record, share files are
 * prepared from that record, and shareReady() hands over the file. The folders of the latest share
 * stay on disk until the share is closed, another replaces it or the model is destroyed.
 */
#include "compact/ui/workspace/PhonePreprocessingRunsModel.h"

#include <QUrl>
#include <algorithm>

#include "compact/analysis/CompactAnalysisUtilities.h"
#include "compact/analysis/PhoneAnalysisHome.h"
#include "compact/workspace/PhonePreprocessingRuns.h"
#include "compact/workspace/PhoneWorkspaceData.h"
#include "kit/ui/QtConversions.h"

namespace nc = nevo::compact;
using nevo::qt::text;

namespace {

// Section headings and runs share one list, so their keys must not collide: headings use
// "section-" before the recording's id, runs use their own id.
RecordList<PhonePreprocessingRow>* makeRows(QObject* parent) {
    using R = PhonePreprocessingRow;
    return new RecordList<R>(
        {{"key", [](const R& r) { return QVariant(r.key); }},
         {"kind", [](const R& r) { return QVariant(r.kind); }},
         {"title", [](const R& r) { return QVariant(r.title); }},
         {"line", [](const R& r) { return QVariant(r.line); }},
         {"time", [](const R& r) { return QVariant(r.time); }},
         {"count", [](const R& r) { return QVariant(r.count); }},
         {"runId", [](const R& r) { return QVariant(r.runId); }},
         {"isFirst", [](const R& r) { return QVariant(r.isFirst); }},
         {"isLast", [](const R& r) { return QVariant(r.isLast); }},
         {"identifier", [](const R& r) { return QVariant(r.identifier); }}},
        [](const R& r) { return r.key; }, parent);
}

}  // namespace

PhonePreprocessingRunsModel::PhonePreprocessingRunsModel(PhoneWorkspaceSources sources,
                                                         std::optional<nevo::Uuid> recordingID,
                                                         std::optional<nevo::Uuid> highlighted,
                                                         QObject* parent)
    : QObject(parent),
      sources_(std::move(sources)),
      recordingID_(recordingID),
      highlighted_(highlighted),
      rows_(makeRows(this)) {
    if (sources_.pages) subscription_ = sources_.pages->subscribe([this] { reload(); });
    reload();
}

// Work in progress is cancelled before the folders of the last share are removed, as both
// callbacks write to this object.
PhonePreprocessingRunsModel::~PhonePreprocessingRunsModel() {
    if (reportTask_) reportTask_->cancel();
    if (preparing_) preparing_->cancel();
    nc::removeShareFolders(shareFolders_, sources_.shares.temporaryRoot);
}

void PhonePreprocessingRunsModel::reload() {
    if (!sources_.pages) return;
    const auto& app = *sources_.pages;
    const nevo::Timestamp now = sources_.now();
    std::vector<PhonePreprocessingRow> rows;
    for (const auto& section :
         nc::preprocessingSections(app.preprocessingRuns(), app.recordings(), recordingID_)) {
        // Only headings fill the count: a section of three runs carries "3", and its run rows
        // leave the field empty.
        rows.push_back({"section-" + nevo::qt::idText(section.recordingID),
                        "section",
                        text(section.title),
                        {},
                        {},
                        QString::number(section.runs.size()),
                        {},
                        false,
                        false,
                        {}});
        bool first = true;
        for (const auto& run : section.runs) {
            const QString id = nevo::qt::idText(run.id);
            rows.push_back({id,
                            "run",
                            text(run.name),
                            text(nc::PhoneWorkspaceData::preprocessingSummary(run)),
                            text(nc::phoneShortDateText(run.createdAt, now, sources_.calendar.calendar)),
                            {},
                            id,
                            first,
                            false,
                            "WorkspacePreprocessingRun-" + id});
            first = false;
        }
        // The heading was pushed just above, so back() has a row to return. With one run in the
        // section, that row is both first and last.
        rows.back().isLast = true;
    }
    rows_->setRows(rows);
    // findRun() searches all the runs and not just the listed sections, so the request is dropped
    // only when the run itself is gone.
    if (deleting_ && !findRun(nevo::qt::idText(deleting_->id))) deleting_.reset();
    emit changed();
}

// Empty when the page isn't limited to one recording. The fixed word stands in when the recording
// can't be found.
QString PhonePreprocessingRunsModel::subtitle() const {
    if (!recordingID_ || !sources_.pages) return {};
    for (const auto& r : sources_.pages->recordings())
        if (r.id == *recordingID_) return text(nevo::compact::phoneRecordingName(r));
    return QStringLiteral("Recording");
}

// The index counts headings too: the second run of the first section is row 2, after the heading
// at 0 and the first run at 1. It gives -1 when no run was to be highlighted.
int PhonePreprocessingRunsModel::highlightedRow() const {
    return highlighted_ ? rows_->indexOf(nevo::qt::idText(*highlighted_)) : -1;
}

// The result points into the pages object's own list, so use it at once or copy what must outlive
// a change to the runs. Malformed and unknown ids both give nullptr.
const nevo::PreprocessingRun* PhonePreprocessingRunsModel::findRun(const QString& id) const {
    const auto uuid = nevo::qt::uuid(id);
    if (!uuid || !sources_.pages) return nullptr;
    for (const auto& run : sources_.pages->preprocessingRuns())
        if (run.id == *uuid) return &run;
    return nullptr;
}

// Reads sources_.pages unchecked: callers pass a run from findRun(), which finds one only when
// pages is set.
const nevo::Recording* PhonePreprocessingRunsModel::recordingOf(const nevo::PreprocessingRun& run) const {
    for (const auto& r : sources_.pages->recordings())
        if (r.id == run.recordingId) return &r;
    return nullptr;
}

QString PhonePreprocessingRunsModel::deletingId() const {
    return deleting_ ? nevo::qt::idText(deleting_->id) : QString();
}

QString PhonePreprocessingRunsModel::deletingTitle() const {
    return deleting_ ? text("Delete “" + deleting_->name + "”?") : QString();
}

QString PhonePreprocessingRunsModel::runName(const QString& id) const {
    const auto* run = findRun(id);
    return run ? text(run->name) : QString();
}

bool PhonePreprocessingRunsModel::hasRun(const QString& id) const {
    return findRun(id) != nullptr;
}

// A missing run or recording gives "available" false along with the id asked for. "start" is
// present only if the recording has a last viewed position.
QVariantMap PhonePreprocessingRunsModel::cleanedSignal(const QString& id) const {
    const auto* run = findRun(id);
    const nevo::Recording* recording = run ? recordingOf(*run) : nullptr;
    if (!recording) return {{"available", false}, {"runId", id}};
    QVariantMap out{{"available", true}, {"recordingId", nevo::qt::idText(recording->id)}, {"runId", id}};
    if (recording->lastViewedSeconds) out.insert("start", *recording->lastViewedSeconds);
    return out;
}

// Returns what keepRoute gives for the route, or an empty string if the run, its recording or
// keepRoute is missing.
QString PhonePreprocessingRunsModel::useInAnalysis(const QString& id) {
    const auto* run = findRun(id);
    const nevo::Recording* recording = run ? recordingOf(*run) : nullptr;
    if (!recording || !sources_.keepRoute) return {};
    return sources_.keepRoute(nc::preprocessingAnalysisRoute(*recording, *run));
}

// Proposes the recording's selected channels and at most its first 30 seconds: a 12 second
// recording ends at 12, a 90 second one at 30. An empty map means the run or its recording wasn't
// found.
QVariantMap PhonePreprocessingRunsModel::cleanedExport(const QString& id) const {
    const auto* run = findRun(id);
    const nevo::Recording* recording = run ? recordingOf(*run) : nullptr;
    if (!recording) return {};
    QVariantList channels;
    for (const auto index : recording->selectedSignalChannelIndexes())
        channels.push_back(static_cast<int>(index));
    return {{"recordingId", nevo::qt::idText(recording->id)},
            {"runId", id},
            {"channels", channels},
            {"start", 0.0},
            {"end", std::min(30.0, recording->durationSeconds)}};
}

void PhonePreprocessingRunsModel::exportReport(const QString& id) {
    const auto* found = findRun(id);
    const nevo::Recording* foundRecording = found ? recordingOf(*found) : nullptr;
    if (!foundRecording || !sources_.writeReport || !sources_.executor) return;
    // Only one report is made at a time; a new request replaces the one in progress.
    if (reportTask_) reportTask_->cancel();
    reportStatus_ = text(std::string(nc::preprocessing_page_texts::making));
    emit changed();
    // Copies, because the worker runs while the pages object's lists may change under the pointers
    // found above. The work lambda captures these and the writer, not this.
    const nevo::Recording recording = *foundRecording;
    const nevo::PreprocessingRun run = *found;
    auto write = sources_.writeReport;
    reportTask_ = std::make_unique<nevo::BackgroundTask>();
    // Kept only to recognise the task in its completion callback.
    auto* task = reportTask_.get();
    task->start<nevo::ResearchExportArtifact>(
        sources_.executor, life_,
        [write, recording, run](const nevo::CancellationToken&) { return write(recording, run); },
        [this, task, recording](nevo::TaskOutcome<nevo::ResearchExportArtifact> outcome) {
            // A later export may have replaced this task, and its outcome must not overwrite the
            // newer one's status or clear its task.
            if (reportTask_.get() != task) return;
            reportTask_.reset();
            if (outcome.stopped()) return;
            if (!outcome.result) {
                reportStatus_ = text(nevo::errorText(outcome.error));
                emit changed();
                return;
            }
            // The record is saved before finishPreprocessingReport() runs, since that call is
            // given the save result, the export records and the active error as they stand after
            // saving.
            const auto record = nc::preprocessingReportRecord(recording, *outcome.result, sources_.now());
            const bool saved = sources_.pages->saveExportRecord(record);
            const auto finished = nc::finishPreprocessingReport(
                record, saved, sources_.pages->exportRecords(), sources_.pages->activeError());
            reportStatus_ = text(finished.status);
            emit changed();
            // Without a stored record there is nothing to share, and the status set above is the
            // final word.
            if (!finished.stored) return;
            const QString title = text(finished.stored->title);
            preparing_ = nc::PhoneRecordShares::start(
                sources_.shares, {*finished.stored}, [this, title](nc::PhoneSharesOutcome shared) {
                    preparing_.reset();
                    if (shared.error) {
                        reportStatus_ = text(*shared.error);
                        emit changed();
                        return;
                    }
                    if (!shared.shares || shared.shares->urls.empty()) return;
                    // The previous share's folders go first, because the assignment below drops
                    // the only list of them kept here.
                    nc::removeShareFolders(shareFolders_, sources_.shares.temporaryRoot);
                    shareFolders_ = shared.shares->folders;
                    // One record was passed to start(), and the first file is the one handed on.
                    emit shareReady(
                        QUrl::fromLocalFile(QString::fromStdString(shared.shares->urls.front().string())),
                        title);
                });
        });
}

void PhonePreprocessingRunsModel::shareClosed() {
    nc::removeShareFolders(shareFolders_, sources_.shares.temporaryRoot);
    // Emptied so that the next share or the destructor doesn't try to remove the same folders
    // again.
    shareFolders_.clear();
}

void PhonePreprocessingRunsModel::rename(const QString& id, const QString& name) {
    const auto uuid = nevo::qt::uuid(id);
    if (uuid && sources_.pages) sources_.pages->renamePreprocessingRun(*uuid, name.toStdString());
}

void PhonePreprocessingRunsModel::duplicate(const QString& id) {
    const auto uuid = nevo::qt::uuid(id);
    if (uuid && sources_.pages) sources_.pages->duplicatePreprocessingRun(*uuid);
}

void PhonePreprocessingRunsModel::requestDelete(const QString& id) {
    if (const auto* run = findRun(id)) {
        // Holds a copy, so the confirmation keeps its name and id without relying on the pointer
        // from findRun().
        deleting_ = *run;
        emit changed();
    }
}

void PhonePreprocessingRunsModel::confirmDelete() {
    if (!deleting_ || !sources_.pages) return;
    // Copied before reset() destroys the pending run. Clearing and announcing first closes the
    // confirmation before the run list changes.
    const nevo::Uuid id = deleting_->id;
    deleting_.reset();
    emit changed();
    sources_.pages->deletePreprocessingRun(id);
}

void PhonePreprocessingRunsModel::cancelDelete() {
    // With no pending request there is no change to announce.
    if (!deleting_) return;
    deleting_.reset();
    emit changed();
}

#include "moc_PhonePreprocessingRunsModel.cpp"
