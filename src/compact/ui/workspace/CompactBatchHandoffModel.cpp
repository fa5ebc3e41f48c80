#include "compact/ui/workspace/CompactBatchHandoffModel.h"

#include <QDateTime>
#include <QLocale>
#include <QVariantMap>
#include <algorithm>

#include "kit/ui/QtConversions.h"

namespace bh = nevo::exportpanels::batch;
namespace qt = nevo::qt;

namespace {

QDateTime localTime(const nevo::Timestamp& time) {
    return QDateTime::fromSecsSinceEpoch(time.unixSeconds());
}

QString shortDate(const nevo::Timestamp& time) {
    return QLocale().toString(localTime(time).date(), QStringLiteral("MMM d"));
}

QString dateAndTime(const nevo::Timestamp& time) {
    const QLocale locale;
    const QDateTime t = localTime(time);
    return locale.toString(t.date(), QLocale::ShortFormat) + QStringLiteral(", ") +
           locale.toString(t.time(), QLocale::ShortFormat);
}

}  // namespace

CompactBatchHandoffModel::CompactBatchHandoffModel(QObject* parent)
    : QObject(parent),
      session_(new BatchHandoffSession(this)),
      runningJobs_(new RecordList<BatchRunningJobRow>(
          {{"id", [](const BatchRunningJobRow& r) { return QVariant(r.id); }},
           {"title", [](const BatchRunningJobRow& r) { return QVariant(r.title); }},
           {"windowSummary", [](const BatchRunningJobRow& r) { return QVariant(r.windowSummary); }},
           {"progress", [](const BatchRunningJobRow& r) { return QVariant(r.progress); }},
           {"progressText", [](const BatchRunningJobRow& r) { return QVariant(r.progressText); }},
           {"canCancel", [](const BatchRunningJobRow& r) { return QVariant(r.canCancel); }},
           {"recordings", [](const BatchRunningJobRow& r) { return QVariant(r.recordings); }}},
          [](const BatchRunningJobRow& r) { return r.id; }, this)),
      finishedJobs_(new RecordList<BatchFinishedJobRow>(
          {{"id", [](const BatchFinishedJobRow& r) { return QVariant(r.id); }},
           {"title", [](const BatchFinishedJobRow& r) { return QVariant(r.title); }},
           {"summary", [](const BatchFinishedJobRow& r) { return QVariant(r.summary); }},
           {"identifier", [](const BatchFinishedJobRow& r) { return QVariant(r.identifier); }}},
          [](const BatchFinishedJobRow& r) { return r.id; }, this)) {
    connect(session_, &BatchHandoffSession::changed, this, &CompactBatchHandoffModel::sessionChanged);
}

CompactBatchHandoffModel::~CompactBatchHandoffModel() = default;

void CompactBatchHandoffModel::setApplication(
    std::shared_ptr<bh::BatchHandoffModel> model,
    std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> exports,
    std::shared_ptr<nevo::Executor> executor) {
    session_->setApplication(std::move(model), std::move(exports), std::move(executor));
}

void CompactBatchHandoffModel::setWorkspace(WorkspaceWindowModel* workspace) {
    if (session_->workspace() == workspace) return;
    session_->setWorkspace(workspace);
    emit inputsChanged();
}

int CompactBatchHandoffModel::phoneStep() const {
    return static_cast<int>(session_->state().phoneStep);
}
QString CompactBatchHandoffModel::phoneSubtitle() const {
    return qt::text(bh::phoneSubtitle(session_->state().phoneStep));
}
QString CompactBatchHandoffModel::phoneBarNote() const {
    return qt::text(bh::phoneBarNote(session_->state(), session_->evaluation()));
}
bool CompactBatchHandoffModel::phoneCanContinue() const {
    return ready() && !isEvaluating() && bh::phoneCanContinue(session_->state(), session_->evaluation());
}
bool CompactBatchHandoffModel::phoneNewJob() const {
    return session_->state().phoneNewJob;
}

void CompactBatchHandoffModel::openPhoneNewJob() {
    bh::openPhoneNewJob(session_->state());
    session_->edited();
}
void CompactBatchHandoffModel::phoneBack() {
    bh::phoneGoBack(session_->state());
    session_->edited();
}
void CompactBatchHandoffModel::phoneNext() {
    auto* model = session_->model();
    if (!model) return;
    const auto& e = session_->currentEvaluation();
    if (bh::phoneCanContinue(session_->state(), e)) bh::phoneContinue(session_->state(), e, *model);
    session_->edited();
}
void CompactBatchHandoffModel::phoneGenerate() {
    auto* model = session_->model();
    if (!model) return;
    bh::phoneGenerate(session_->state(), session_->currentEvaluation(), *model);
    session_->edited();
}
void CompactBatchHandoffModel::cancelPhoneJob(const QString& id) {
    auto* model = session_->model();
    const auto uuid = qt::uuid(id);
    if (model && uuid && model->isBatchWorkerRunning(*uuid)) model->cancelBatchJob(*uuid);
}
void CompactBatchHandoffModel::openPhoneJob(const QString& id) {
    session_->state().phoneOpenJobID = qt::uuid(id);
    session_->refresh();
}
void CompactBatchHandoffModel::runPhoneJobAction() {
    auto* model = session_->model();
    const auto& open = session_->state().phoneOpenJobID;
    if (!model || !open) return;
    const nevo::Uuid id = *open;
    for (const auto& j : model->batchJobs())
        if (j.id == id) {
            const auto choice = bh::jobAction(bh::BatchJobLayout::compact, j, *model);
            if (choice.enabled) bh::runJobAction(choice.action, j, *model);
            break;
        }
    session_->refresh();
}
void CompactBatchHandoffModel::saveOnLeaving() {
    session_->saveDraft();
}

QVariant CompactBatchHandoffModel::phoneJobPage() const {
    const auto* model = session_->model();
    const auto& open = session_->state().phoneOpenJobID;
    if (!model || !open) return {};
    const nevo::BatchHandoffJob* j = nullptr;
    for (const auto& candidate : model->batchJobs())
        if (candidate.id == *open) j = &candidate;
    if (!j) return QVariantMap{{"found", false}};
    QVariantList recordings;
    for (const auto& r : j->recordings)
        recordings.append(QVariantMap{{"id", qt::idText(r.id)},
                                      {"name", qt::text(r.displayName)},
                                      {"value", qt::text(bh::compactRecordingProgress(*j, r.id))}});
    QVariant action;
    const auto choice = bh::jobAction(bh::BatchJobLayout::compact, *j, *model);
    if (choice.action == bh::BatchJobAction::retry)
        action = QVariantMap{{"kind", "retry"},
                             {"title", "Retry"},
                             {"identifier", "BatchRetryJob"},
                             {"enabled", choice.enabled}};
    else if (choice.action == bh::BatchJobAction::rebuild)
        action = QVariantMap{{"kind", "rebuild"},
                             {"title", "Rebuild Missing Export"},
                             {"identifier", "RebuildMissingBatchExportButton"},
                             {"enabled", choice.enabled}};
    return QVariantMap{{"found", true},
                       {"subtitle", dateAndTime(j->createdAt)},
                       {"recordings", recordings},
                       {"failure", qt::text(j->failure)},
                       {"action", action}};
}

void CompactBatchHandoffModel::sessionChanged() {
    std::vector<BatchRunningJobRow> running;
    std::vector<BatchFinishedJobRow> finished;
    if (const auto* model = session_->model()) {
        std::vector<nevo::BatchHandoffJob> jobs = model->batchJobs();
        bh::sortNewestFirst(jobs);
        for (const auto& j : jobs) {
            const bool runs = model->isBatchWorkerRunning(j.id);
            if (!bh::isBatchJobActive(j, runs)) {
                finished.push_back({qt::idText(j.id), qt::text(bh::batchJobTitle(j)),
                                    qt::text(bh::batchJobSummaryLine(j, qt::stdText(shortDate(j.createdAt)))),
                                    QStringLiteral("BatchFinishedJob-") + qt::idText(j.id)});
                continue;
            }
            BatchRunningJobRow row;
            row.id = qt::idText(j.id);
            row.title = qt::text(bh::batchJobTitle(j));
            row.windowSummary = qt::text(bh::batchWindowModeSummary(j));
            const double total =
                static_cast<double>(std::max<std::size_t>(j.request.windowDefinitions.size(), 1));
            row.progress = static_cast<double>(j.items.size()) / total;
            row.progressText = qt::text(bh::batchJobProgressText(j));
            row.canCancel = j.status != nevo::BatchJobStatus::cancelling;
            for (const auto& r : j.recordings)
                row.recordings.append(QVariantMap{{"name", qt::text(r.displayName)},
                                                  {"state", qt::text(bh::batchRecordingStateText(
                                                                bh::batchRecordingState(j, r.id, runs)))}});
            running.push_back(std::move(row));
        }
    }
    runningJobs_->setRows(running);
    finishedJobs_->setRows(finished);
    notices_.emitChanged();
}

#include "moc_CompactBatchHandoffModel.cpp"
