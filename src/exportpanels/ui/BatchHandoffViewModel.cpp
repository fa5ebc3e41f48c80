#include "exportpanels/ui/BatchHandoffViewModel.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QUrl>
#include <QLocale>
#include <QMetaObject>
#include <QVariantMap>
#include <algorithm>
#include <map>
#include <utility>

#include "analysispages/AnalysisSetupControls.h"
#include "base/Executor.h"
#include "exportpanels/ExportPanelAppModel.h"
#include "exportpanels/ExportResultActions.h"
#include "kit/ui/QtConversions.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace bh = nevo::exportpanels::batch;
namespace qt = nevo::qt;
using bh::BatchHandoffStep;

namespace {

template <class E>
std::optional<E> parsed(const QString& raw) {
    return nevo::enums::parse<E>(raw.toStdString());
}

QDateTime localTime(const nevo::Timestamp& time) {
    return QDateTime::fromSecsSinceEpoch(time.unixSeconds());
}

}  // namespace

BatchHandoffViewModel::BatchHandoffViewModel(QObject* parent)
    : QObject(parent),
      evaluation_(std::make_shared<bh::BatchEvaluation>()),
      libraryRows_(new RecordList<BatchLibraryRow>(
          {{"recordingId", [](const BatchLibraryRow& r) { return QVariant(r.id); }},
           {"label", [](const BatchLibraryRow& r) { return QVariant(r.label); }},
           {"detail", [](const BatchLibraryRow& r) { return QVariant(r.detail); }},
           {"identifier", [](const BatchLibraryRow& r) { return QVariant(r.identifier); }},
           {"isOn", [](const BatchLibraryRow& r) { return QVariant(r.isOn); }},
           {"isLast", [](const BatchLibraryRow& r) { return QVariant(r.isLast); }}},
          [](const BatchLibraryRow& r) { return r.id; }, this)),
      issueRows_(new RecordList<BatchIssueRow>(
          {{"message", [](const BatchIssueRow& r) { return QVariant(r.message); }},
           {"isBlocking", [](const BatchIssueRow& r) { return QVariant(r.isBlocking); }}},
          [](const BatchIssueRow& r) { return r.key; }, this)),
      manualRows_(new RecordList<BatchManualRow>(
          {{"windowId", [](const BatchManualRow& r) { return QVariant(r.key); }},
           {"label", [](const BatchManualRow& r) { return QVariant(r.label); }},
           {"detail", [](const BatchManualRow& r) { return QVariant(r.detail); }},
           {"isFirst", [](const BatchManualRow& r) { return QVariant(r.isFirst); }},
           {"isLast", [](const BatchManualRow& r) { return QVariant(r.isLast); }}},
          [](const BatchManualRow& r) { return r.key; }, this)),
      childRows_(new RecordList<BatchChildRow>(
          {{"title", [](const BatchChildRow& r) { return QVariant(r.title); }},
           {"status", [](const BatchChildRow& r) { return QVariant(r.status); }},
           {"statusIdentifier", [](const BatchChildRow& r) { return QVariant(r.statusIdentifier); }},
           {"range", [](const BatchChildRow& r) { return QVariant(r.range); }},
           {"path", [](const BatchChildRow& r) { return QVariant(r.path); }},
           {"checksum", [](const BatchChildRow& r) { return QVariant(r.checksum); }},
           {"warnings", [](const BatchChildRow& r) { return QVariant(r.warnings); }},
           {"isLast", [](const BatchChildRow& r) { return QVariant(r.isLast); }}},
          [](const BatchChildRow& r) { return r.key; }, this)) {}

// Leaving the page keeps its choices.
BatchHandoffViewModel::~BatchHandoffViewModel() {
    changes_ = {};
    if (task_) task_->cancel();
    saveOnLeaving();
}

WorkspaceWindowModel* BatchHandoffViewModel::workspace() const {
    return workspace_;
}

void BatchHandoffViewModel::setApplication(std::shared_ptr<bh::BatchHandoffModel> model,
                                           std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> exports,
                                           std::shared_ptr<nevo::Executor> executor) {
    if (model_) return;
    model_ = std::move(model);
    exports_ = std::move(exports);
    executor_ = std::move(executor);
    attach();
}

void BatchHandoffViewModel::setWorkspace(WorkspaceWindowModel* workspace) {
    if (workspace_ == workspace) return;
    workspace_ = workspace;
    emit inputsChanged();
    if (!model_ && workspace_ && workspace_->context().batchHandoff) {
        model_ = workspace_->context().batchHandoff;
        exports_ = workspace_->context().exportPanels;
        executor_ = workspace_->context().executor;
        attach();
    }
}

// The page appears: the draft restored, the selections filled in, the first evaluation.
void BatchHandoffViewModel::attach() {
    if (!model_) return;
    if (exports_)
        reveal_ = std::make_unique<nevo::exportpanels::SavedExportReveal>(
            [this](const std::filesystem::path& folder) {
                const QUrl url = QUrl::fromLocalFile(qt::pathText(folder));
                emit folderRevealed(url);
                if (!opensFolders_) return;
                QDesktopServices::openUrl(url);
            });
    bh::prepareOnAppear(state_, *model_);
    changes_ = model_->subscribe([this](bool planInputs) { modelChanged(planInputs); });
    edited();
}

void BatchHandoffViewModel::edited() {
    ++revision_;
    evaluateInBackground();
    refresh();
}

// The model publishes before a finished worker leaves its table, so the page reads the model
// again once the publishing code has returned.
void BatchHandoffViewModel::modelChanged(bool planInputs) {
    planInputsChanged_ = planInputsChanged_ || planInputs;
    if (refreshQueued_) return;
    refreshQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            refreshQueued_ = false;
            if (std::exchange(planInputsChanged_, false))
                edited();
            else
                refresh();
        },
        Qt::QueuedConnection);
}

void BatchHandoffViewModel::evaluateInBackground() {
    if (!model_ || inFlight_ || evaluatedRevision_ == revision_) return;
    if (!executor_) {
        (void)currentEvaluation();
        return;
    }
    inFlight_ = true;
    const std::uint64_t revision = revision_;
    std::shared_ptr<bh::BatchHandoffModel> snapshot = bh::evaluationSnapshot(state_, *model_);
    task_ = std::make_unique<nevo::BackgroundTask>();
    ++evaluations_;
    task_->start<std::shared_ptr<const bh::BatchEvaluation>>(
        executor_, alive_,
        [state = state_, snapshot](const nevo::CancellationToken&) {
            return std::shared_ptr<const bh::BatchEvaluation>(
                std::make_shared<bh::BatchEvaluation>(bh::evaluate(state, *snapshot)));
        },
        [this, revision](nevo::TaskOutcome<std::shared_ptr<const bh::BatchEvaluation>> outcome) {
            inFlight_ = false;
            // A result computed here meanwhile is at least as new.
            if (outcome.result && *outcome.result && evaluatedRevision_ < revision) {
                evaluation_ = *outcome.result;
                evaluatedRevision_ = revision;
            }
            evaluateInBackground();
            refresh();
        });
}

const bh::BatchEvaluation& BatchHandoffViewModel::currentEvaluation() {
    if (evaluatedRevision_ != revision_ && model_) {
        ++evaluations_;
        evaluation_ = std::make_shared<bh::BatchEvaluation>(bh::evaluate(state_, *model_));
        evaluatedRevision_ = revision_;
    }
    return *evaluation_;
}

const nevo::BatchHandoffJob* BatchHandoffViewModel::job() const {
    return model_ ? bh::selectedJob(state_, *model_) : nullptr;
}

const nevo::Recording* BatchHandoffViewModel::recording(const QString& id) const {
    if (!model_) return nullptr;
    const auto uuid = qt::uuid(id);
    if (!uuid) return nullptr;
    for (const auto& r : model_->recordings())
        if (r.id == *uuid) return &r;
    return nullptr;
}

void BatchHandoffViewModel::refresh() {
    if (!model_) return;
    const auto& e = evaluation();

    std::vector<BatchLibraryRow> library;
    const auto& recordings = model_->recordings();
    for (std::size_t i = 0; i < recordings.size(); ++i) {
        const auto& r = recordings[i];
        BatchLibraryRow row;
        row.id = qt::idText(r.id);
        row.label = qt::text(bh::batchRecordingLabel(r));
        row.detail = qt::text(bh::recordingRowDetail(r));
        row.identifier = QStringLiteral("BatchRecording-") + row.id;
        row.isOn = state_.selectedRecordingIDs.count(r.id) != 0;
        row.isLast = i + 1 == recordings.size();
        library.push_back(std::move(row));
    }
    libraryRows_->setRows(library);

    std::vector<BatchIssueRow> issues;
    std::map<QString, int> seen;
    for (const auto& issue : e.preflight.issues) {
        BatchIssueRow row;
        row.message = qt::text(issue.message);
        row.isBlocking = issue.severity == nevo::BatchHandoffIssueSeverity::blocked;
        QString key = qt::idText(issue.recordingId) + '|' + qt::text(issue.windowId) + '|' + row.message;
        const int n = seen[key]++;
        row.key = n == 0 ? key : key + '#' + QString::number(n);
        issues.push_back(std::move(row));
    }
    issueRows_->setRows(issues);

    std::vector<BatchManualRow> manual;
    for (std::size_t i = 0; i < state_.manualWindows.size(); ++i) {
        const auto& w = state_.manualWindows[i];
        BatchManualRow row;
        row.key = qt::text(w.windowId.empty() ? w.id.text() : w.windowId);
        row.label = qt::text(w.windowLabel);
        row.detail = qt::text(bh::manualWindowDetail(w));
        row.isFirst = i == 0;
        row.isLast = i + 1 == state_.manualWindows.size();
        manual.push_back(std::move(row));
    }
    manualRows_->setRows(manual);

    std::vector<BatchChildRow> children;
    resultRecord_.reset();
    if (const auto* j = job()) {
        const auto& windows = j->request.windowDefinitions;
        children.reserve(windows.size());
        for (std::size_t i = 0; i < windows.size(); ++i) {
            const auto& w = windows[i];
            BatchChildRow row;
            row.key = qt::idText(w.recordingId) + '|' + qt::text(w.windowId);
            row.title = qt::text(w.recordingAnonymizedId + " | " + w.windowLabel);
            row.status = qt::text(bh::childStatusText(*j, w));
            row.statusIdentifier = QStringLiteral("BatchChildStatus-") + qt::text(w.windowId);
            row.range = qt::text(bh::childRangeText(w));
            for (const auto& item : j->items)
                if (item.recordingId == w.recordingId && item.windowId == w.windowId) {
                    row.path = qt::text(item.bundleRelativePath);
                    if (item.checksum) row.checksum = qt::text("Manifest SHA-256: " + *item.checksum);
                    row.warnings = qt::textList(item.warnings);
                    break;
                }
            row.isLast = i + 1 == windows.size();
            children.push_back(std::move(row));
        }
        // The saved export, while its record is there, available and its files in the store.
        if (j->exportRecordId && exports_)
            if (auto record = exports_->exportRecord(*j->exportRecordId))
                if (!record->availabilityReason && exports_->savedExportURL(*record)) resultRecord_ = *record;
    }
    childRows_->setRows(children);
    emit changed();
}

template <class Change>
void BatchHandoffViewModel::changeStep(Change change) {
    if (!model_) return;
    const auto before = state_.step;
    change(currentEvaluation());
    // The step, the furthest step, the job in view and the status line are no input of the plan.
    refresh();
    if (state_.step != before) emit stepChanged();
}

// ---- the frame ----

QString BatchHandoffViewModel::subtitle() const {
    return qt::text(bh::panelSubtitle(state_));
}
QString BatchHandoffViewModel::footerNote() const {
    return qt::text(bh::footerNote(state_));
}
QString BatchHandoffViewModel::stepTitle() const {
    return qt::text(bh::stepTitle(state_.step));
}
QString BatchHandoffViewModel::stepCounter() const {
    return QString::number(step() + 1) + QStringLiteral(" / 6");
}
QString BatchHandoffViewModel::stepIndicatorLabel() const {
    return qt::text(bh::stepIndicatorLabel(state_));
}

QVariantList BatchHandoffViewModel::stepRows() const {
    QVariantList out;
    for (const auto& row : bh::stepRows(state_, evaluation()))
        out.append(QVariantMap{{"number", row.number},
                               {"title", qt::text(row.title)},
                               {"summary", qt::text(row.summary)},
                               {"current", row.current},
                               {"enabled", row.enabled},
                               {"done", row.done},
                               {"accessibilityLabel", qt::text(row.accessibilityLabel)},
                               {"accessibilityValue", qt::text(row.accessibilityValue)},
                               {"identifier", qt::text(row.identifier)}});
    return out;
}

bool BatchHandoffViewModel::canContinue() const {
    return ready() && !isEvaluating() && state_.step != BatchHandoffStep::checkGenerate &&
           bh::isStepComplete(state_.step, state_, evaluation());
}
bool BatchHandoffViewModel::isGenerating() const {
    return model_ && model_->isAnyBatchWorkerRunning();
}
QString BatchHandoffViewModel::generateTitle() const {
    return qt::text(bh::generateButtonTitle(state_, evaluation()));
}
bool BatchHandoffViewModel::generateEnabled() const {
    return ready() && !isEvaluating() && !isGenerating() && bh::canGenerate(state_, evaluation());
}
QString BatchHandoffViewModel::generateSymbol() const {
    return qt::text(bh::generateSymbol(state_));
}
QString BatchHandoffViewModel::generateIdentifier() const {
    return qt::text(bh::generateIdentifier(state_));
}

void BatchHandoffViewModel::goToStep(int number) {
    if (number < 1 || number > bh::kBatchHandoffStepCount) return;
    changeStep([&](const bh::BatchEvaluation& e) {
        bh::goToStep(state_, static_cast<BatchHandoffStep>(number - 1), e, *model_);
    });
}
void BatchHandoffViewModel::back() {
    changeStep([&](const bh::BatchEvaluation&) { bh::stepBack(state_); });
}
void BatchHandoffViewModel::next() {
    changeStep([&](const bh::BatchEvaluation& e) {
        if (bh::isStepComplete(state_.step, state_, e)) bh::stepForward(state_, e, *model_);
    });
}
void BatchHandoffViewModel::generate() {
    changeStep([&](const bh::BatchEvaluation& e) { (void)bh::generate(state_, e, *model_); });
}
void BatchHandoffViewModel::cancelGeneration() {
    if (model_) bh::cancelGeneration(*model_);
}
QString BatchHandoffViewModel::arrangement(double width) const {
    switch (bh::wideArrangement(width)) {
        case bh::BatchWideArrangement::threeColumns:
            return QStringLiteral("threeColumns");
        case bh::BatchWideArrangement::twoColumns:
            return QStringLiteral("twoColumns");
        case bh::BatchWideArrangement::singleColumn:
            break;
    }
    return QStringLiteral("singleColumn");
}
void BatchHandoffViewModel::saveOnLeaving() {
    if (model_) (void)bh::saveDraft(state_, currentEvaluation(), *model_);
}

// ---- steps 1 and 5 ----

QString BatchHandoffViewModel::outputMode() const {
    return qt::text(nevo::enums::toRaw(state_.outputMode));
}
void BatchHandoffViewModel::setOutputMode(const QString& raw) {
    const auto mode = parsed<bh::BatchHandoffWorkspaceMode>(raw);
    if (!mode || *mode == state_.outputMode) return;
    state_.outputMode = *mode;
    edited();
}
void BatchHandoffViewModel::setIncludePSD(bool on) {
    if (on == state_.includePSD) return;
    state_.includePSD = on;
    edited();
}

// ---- step 2 ----

QString BatchHandoffViewModel::recordingMode() const {
    return qt::text(nevo::enums::toRaw(state_.recordingMode));
}
QString BatchHandoffViewModel::projectTitle() const {
    return model_ ? qt::text(bh::projectTitle(state_.selectedProjectID, model_->researchProjects()))
                  : QString();
}
QVariantList BatchHandoffViewModel::projectChoices() const {
    QVariantList out;
    if (!model_) return out;
    for (const auto& p : model_->researchProjects())
        out.append(QVariantMap{{"id", qt::idText(p.id)},
                               {"name", qt::text(p.name)},
                               {"isOn", state_.selectedProjectID == p.id}});
    return out;
}
QString BatchHandoffViewModel::libraryTrailing() const {
    if (!model_) return {};
    std::size_t ticked = 0;
    for (const auto& r : model_->recordings()) ticked += state_.selectedRecordingIDs.count(r.id);
    return QString::number(ticked) + QStringLiteral(" of ") + QString::number(model_->recordings().size());
}
QStringList BatchHandoffViewModel::selectedCaptions() const {
    QStringList out;
    if (!model_) return out;
    for (const auto& r : evaluation().recordings)
        out.append(qt::text(bh::recordingCaption(r, model_->preprocessingRuns(r.id).size())));
    return out;
}
void BatchHandoffViewModel::setRecordingMode(const QString& raw) {
    const auto mode = parsed<bh::BatchRecordingSelection>(raw);
    if (!mode || *mode == state_.recordingMode) return;
    state_.recordingMode = *mode;
    edited();
}
void BatchHandoffViewModel::chooseProject(const QString& id) {
    state_.selectedProjectID = qt::uuid(id);
    edited();
}
void BatchHandoffViewModel::setRecordingSelected(const QString& id, bool on) {
    const auto uuid = qt::uuid(id);
    if (!uuid) return;
    if (on)
        state_.selectedRecordingIDs.insert(*uuid);
    else
        state_.selectedRecordingIDs.erase(*uuid);
    edited();
}

// ---- step 3 ----

QString BatchHandoffViewModel::windowMode() const {
    return qt::text(nevo::enums::toRaw(state_.windowMode));
}
QString BatchHandoffViewModel::windowModeTitle() const {
    // The windows step's summary once reached is the mode's title; read it from the mode alone.
    bh::BatchHandoffState reached = state_;
    reached.furthestStep = BatchHandoffStep::checkGenerate;
    return qt::text(bh::stepSummary(BatchHandoffStep::windows, reached, evaluation()));
}
QVariantList BatchHandoffViewModel::rangeRows() const {
    QVariantList out;
    for (const auto& r : evaluation().recordings) {
        const QString id = qt::idText(r.id);
        out.append(QVariantMap{{"id", id},
                               {"label", qt::text(bh::batchRecordingLabel(r))},
                               {"summary", qt::text(bh::perRecordingRangeSummary(state_, r))},
                               {"start", bh::perRecordingStartValue(state_, r)},
                               {"end", bh::perRecordingEndValue(state_, r)},
                               {"identifier", QStringLiteral("BatchRecordingRange-") + id}});
    }
    return out;
}
QString BatchHandoffViewModel::tailNote() const {
    return qt::text(bh::tailNote(evaluation().plan.shortTailCount));
}
QString BatchHandoffViewModel::planTooLargeNote() const {
    return evaluation().plan.tooLarge ? qt::text(bh::kBatchPlanTooLarge) : QString();
}
QVariantList BatchHandoffViewModel::savedWindowRows() const {
    QVariantList out;
    if (!model_) return out;
    const auto& selected = evaluation().recordings;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        const auto n = model_->savedWindows(selected[i].id).size();
        out.append(QVariantMap{{"text", qt::text(bh::savedWindowRowText(selected[i], n))},
                               {"hasWindows", n > 0},
                               {"isLast", i + 1 == selected.size()}});
    }
    return out;
}
QString BatchHandoffViewModel::manualRecordingLabel() const {
    return qt::text(bh::manualRecordingLabel(state_, evaluation().recordings));
}
QVariantList BatchHandoffViewModel::manualRecordingChoices() const {
    QVariantList out;
    for (const auto& r : evaluation().recordings)
        out.append(QVariantMap{{"id", qt::idText(r.id)},
                               {"name", qt::text(bh::batchRecordingLabel(r))},
                               {"isOn", state_.manualRecordingID == r.id}});
    return out;
}
QString BatchHandoffViewModel::manualLabel() const {
    return qt::text(state_.manualLabel);
}
bool BatchHandoffViewModel::canAddManualWindow() const {
    return bh::canAddManualWindow(state_);
}
void BatchHandoffViewModel::setWindowMode(const QString& raw) {
    const auto mode = parsed<nevo::BatchHandoffWindowMode>(raw);
    if (!mode || *mode == state_.windowMode || *mode == nevo::BatchHandoffWindowMode::reviewedWindows) return;
    state_.windowMode = *mode;
    edited();
}
void BatchHandoffViewModel::setFixedStart(double v) {
    state_.fixedStart = v;
    edited();
}
void BatchHandoffViewModel::setFixedEnd(double v) {
    state_.fixedEnd = v;
    edited();
}
void BatchHandoffViewModel::setRecordingStart(const QString& id, double v) {
    if (const auto uuid = qt::uuid(id)) {
        state_.perRecordingStart[*uuid] = v;
        edited();
    }
}
void BatchHandoffViewModel::setRecordingEnd(const QString& id, double v) {
    if (const auto uuid = qt::uuid(id)) {
        state_.perRecordingEnd[*uuid] = v;
        edited();
    }
}
void BatchHandoffViewModel::setSegmentLength(double v) {
    bh::commitSegmentLength(state_, v);
    edited();
}
void BatchHandoffViewModel::setOverlapPercent(double v) {
    const double value = bh::wideOverlapValue(v);
    if (value == state_.overlapPercent) return;
    state_.overlapPercent = value;
    edited();
}
void BatchHandoffViewModel::setSkipExcludedWindows(bool on) {
    if (on == state_.skipExcludedWindows) return;
    state_.skipExcludedWindows = on;
    edited();
}
void BatchHandoffViewModel::chooseManualRecording(const QString& id) {
    state_.manualRecordingID = qt::uuid(id);
    edited();
}
void BatchHandoffViewModel::setManualLabel(const QString& text) {
    state_.manualLabel = qt::stdText(text);
    edited();
}
void BatchHandoffViewModel::setManualStart(double v) {
    state_.manualStart = v;
    edited();
}
void BatchHandoffViewModel::setManualEnd(double v) {
    state_.manualEnd = v;
    edited();
}
void BatchHandoffViewModel::addManualWindow() {
    if (!model_ || !bh::canAddManualWindow(state_)) return;
    const auto& e = currentEvaluation();
    bh::addManualWindow(state_, e.recordings, e.commonChannels, *model_);
    edited();
}
void BatchHandoffViewModel::moveManualWindowUp(int position) {
    if (position < 0) return;
    bh::moveManualWindowUp(state_, static_cast<std::size_t>(position));
    edited();
}
void BatchHandoffViewModel::moveManualWindowDown(int position) {
    if (position < 0) return;
    bh::moveManualWindowDown(state_, static_cast<std::size_t>(position));
    edited();
}
void BatchHandoffViewModel::deleteManualWindow(int position) {
    if (position < 0) return;
    bh::deleteManualWindow(state_, static_cast<std::size_t>(position));
    edited();
}

// ---- step 4 ----

QString BatchHandoffViewModel::sourceMode() const {
    return qt::text(nevo::enums::toRaw(state_.sourceMode));
}
QVariantList BatchHandoffViewModel::runRows() const {
    QVariantList out;
    if (!model_) return out;
    const auto& selected = evaluation().recordings;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        const auto& r = selected[i];
        const auto runs = model_->preprocessingRuns(r.id);
        QVariantList choices;
        for (const auto& run : runs)
            choices.append(QVariantMap{{"id", qt::idText(run.id)}, {"name", qt::text(run.name)}});
        const QString id = qt::idText(r.id);
        out.append(QVariantMap{{"recordingId", qt::quuid(r.id)},
                               {"label", qt::text(r.anonymizedRecordingId + " run")},
                               {"value", qt::text(bh::specificRunLabel(state_, r, runs))},
                               {"identifier", QStringLiteral("BatchRun-") + id},
                               {"isLast", i + 1 == selected.size()},
                               {"choices", choices}});
    }
    return out;
}
QString BatchHandoffViewModel::channelMode() const {
    return qt::text(nevo::enums::toRaw(state_.channelMode));
}
QString BatchHandoffViewModel::commonChannelsText() const {
    return qt::text(bh::commonChannelsText(evaluation().commonChannels));
}
QStringList BatchHandoffViewModel::unitNotes() const {
    QStringList out;
    for (const auto& r : evaluation().recordings)
        if (const auto note = nevo::analysispages::nonVoltageChannelsNote(r, r.anonymizedRecordingId))
            out.append(qt::text(*note));
    return out;
}
QVariantList BatchHandoffViewModel::channelCards() const {
    QVariantList out;
    const auto& e = evaluation();
    for (const auto& r : e.recordings) {
        const QString id = qt::idText(r.id);
        QVariantList chips;
        for (const auto& c : bh::validVoltageChannels(r))
            chips.append(
                QVariantMap{{"index", static_cast<qlonglong>(c.index)},
                            {"label", qt::text(c.label)},
                            {"detail", qt::text(bh::channelChipDetail(r, c))},
                            {"isOn", bh::isChannelSelected(state_, r.id, c.index)},
                            {"identifier", QStringLiteral("BatchChannel-%1-%2").arg(id).arg(c.index)}});
        const auto count = bh::channelIndexes(state_, r, e.commonChannels).size();
        out.append(QVariantMap{{"recordingId", qt::quuid(r.id)},
                               {"title", qt::text(r.anonymizedRecordingId)},
                               {"summary", QString::number(count) + QStringLiteral(" selected")},
                               {"identifier", QStringLiteral("BatchRecordingChannels-") + id},
                               {"chips", chips}});
    }
    return out;
}
void BatchHandoffViewModel::setSourceMode(const QString& raw) {
    const auto mode = parsed<nevo::BatchHandoffSourceMode>(raw);
    if (!mode || *mode == state_.sourceMode) return;
    state_.sourceMode = *mode;
    edited();
}
void BatchHandoffViewModel::chooseRun(const QUuid& recordingId, const QString& runId) {
    const auto recording = qt::uuid(recordingId);
    if (!recording) return;
    if (const auto run = qt::uuid(runId))
        state_.specificRunIDs[*recording] = *run;
    else
        state_.specificRunIDs.erase(*recording);
    edited();
}
void BatchHandoffViewModel::setChannelMode(const QString& raw) {
    const auto mode = parsed<nevo::BatchHandoffChannelMode>(raw);
    if (!mode || *mode == state_.channelMode) return;
    state_.channelMode = *mode;
    edited();
}
void BatchHandoffViewModel::setChannelSelected(const QUuid& recordingId, int index, bool on) {
    if (const auto recording = qt::uuid(recordingId)) {
        bh::setChannelSelected(state_, *recording, index, on);
        edited();
    }
}

// ---- step 6 ----

QVariantList BatchHandoffViewModel::checkFacts() const {
    const auto& e = evaluation();
    const bool complete = state_.outputMode == bh::BatchHandoffWorkspaceMode::ultimatePackage;
    const auto fact = [](const char* label, const QString& value) {
        return QVariantMap{{"label", QString::fromUtf8(label)}, {"value", value}};
    };
    return {fact("Ready", QString::number(e.preflight.readyCount)),
            fact("Warnings", QString::number(e.preflight.warningCount)),
            fact("Blocked", QString::number(e.preflight.blockedCount)),
            fact("Skipped by exclusion policy", QString::number(e.plan.skippedCount)),
            fact("What will be created", complete ? QStringLiteral("Generate Complete Handoffs")
                                                  : QStringLiteral("Export Batch Setup")),
            fact("Saved result name", complete ? QStringLiteral("Ultimate Research Handoff Package")
                                               : QStringLiteral("Research Handoff Package"))};
}
QString BatchHandoffViewModel::generatingLine() const {
    return isGenerating() ? qt::text(bh::generatingText(state_)) : QString();
}
QString BatchHandoffViewModel::statusText() const {
    return model_ ? qt::text(bh::jobStatusText(state_, *model_)) : QString();
}
QVariantList BatchHandoffViewModel::resultCounts() const {
    QVariantList out;
    const auto* j = job();
    if (!j) return out;
    const auto s = bh::jobSummary(*j);
    const auto fact = [](const char* label, std::int64_t value) {
        return QVariantMap{{"label", QString::fromUtf8(label)}, {"value", QString::number(value)}};
    };
    return {fact("Generated", s.generated), fact("Skipped", s.skipped), fact("Failed", s.failed),
            fact("Cancelled", s.cancelled)};
}
bool BatchHandoffViewModel::hasResultProjects() const {
    const auto* j = job();
    return model_ && j && j->exportRecordId && !model_->researchProjects().empty();
}
QString BatchHandoffViewModel::resultProjectLabel() const {
    return model_ ? qt::text(bh::projectTitle(state_.resultProjectID, model_->researchProjects()))
                  : QString();
}
QVariantList BatchHandoffViewModel::resultProjectChoices() const {
    QVariantList out;
    if (!model_) return out;
    for (const auto& p : model_->researchProjects())
        out.append(QVariantMap{
            {"id", qt::idText(p.id)}, {"name", qt::text(p.name)}, {"isOn", state_.resultProjectID == p.id}});
    return out;
}
void BatchHandoffViewModel::chooseResultProject(const QString& id) {
    state_.resultProjectID = qt::uuid(id);
    refresh();
}
void BatchHandoffViewModel::addToProject() {
    if (const auto* j = job()) bh::addResultToProject(state_, *j, *model_);
}
void BatchHandoffViewModel::showInFolder() {
    if (!reveal_ || !exports_ || !resultRecord_) return;
    revealProblem_.clear();
    reveal_->reveal(*exports_, *resultRecord_, [this](const std::string& sentence) {
        revealProblem_ = qt::text(sentence);
        emit changed();
    });
    emit changed();
}
void BatchHandoffViewModel::openInWorkspace() {
    if (workspace_) workspace_->showHomeSection(QStringLiteral("Workspace"));
}

// ---- the job panel ----

bool BatchHandoffViewModel::hasJob() const {
    return job() != nullptr;
}
QString BatchHandoffViewModel::jobId() const {
    const auto* j = job();
    return j ? qt::idText(j->id) : QString();
}
QString BatchHandoffViewModel::jobStatusLine() const {
    return hasJob() ? statusText() : QString();
}
double BatchHandoffViewModel::jobProgress() const {
    const auto* j = job();
    return j ? bh::jobProgress(*j) : 0.0;
}
bool BatchHandoffViewModel::showsJobHistory() const {
    return model_ && model_->batchJobs().size() >= 2;
}
QString BatchHandoffViewModel::jobHistoryLabel() const {
    const auto* j = job();
    if (!j) return {};
    const QLocale locale;
    const QDateTime time = localTime(j->createdAt);
    return locale.toString(time.date(), QLocale::ShortFormat) + QStringLiteral(", ") +
           locale.toString(time.time(), QLocale::ShortFormat);
}
QVariantList BatchHandoffViewModel::jobHistory() const {
    QVariantList out;
    if (!model_) return out;
    const QLocale locale;
    const auto* shown = job();
    for (const auto& j : model_->batchJobs()) {
        const QDateTime time = localTime(j.createdAt);
        out.append(QVariantMap{{"id", qt::idText(j.id)},
                               {"text", locale.toString(time, QLocale::ShortFormat) + QStringLiteral(" | ") +
                                            qt::text(bh::jobStatusRawValue(j.status))},
                               {"isOn", shown && shown->id == j.id}});
    }
    return out;
}
QVariant BatchHandoffViewModel::jobAction() const {
    const auto* j = job();
    if (!j) return {};
    const auto choice = bh::jobAction(bh::BatchJobLayout::wide, *j, *model_);
    switch (choice.action) {
        case bh::BatchJobAction::cancel:
            return QVariantMap{{"kind", "cancel"},
                               {"title", "Cancel Job"},
                               {"identifier", "BatchCancelJobButton"},
                               {"enabled", choice.enabled},
                               {"quiet", true}};
        case bh::BatchJobAction::retry:
            return QVariantMap{{"kind", "retry"},
                               {"title", "Retry Frozen Job"},
                               {"identifier", "BatchRetryFrozenJobButton"},
                               {"enabled", choice.enabled},
                               {"quiet", false}};
        case bh::BatchJobAction::rebuild:
            return QVariantMap{{"kind", "rebuild"},
                               {"title", "Rebuild Missing Export (New ID)"},
                               {"identifier", "RebuildMissingBatchExportButton"},
                               {"enabled", choice.enabled},
                               {"quiet", false}};
        case bh::BatchJobAction::none:
            break;
    }
    return {};
}
int BatchHandoffViewModel::childCount() const {
    const auto* j = job();
    return j ? static_cast<int>(j->request.windowDefinitions.size()) : 0;
}
QString BatchHandoffViewModel::leavingNote() const {
    return qt::text(bh::leavingPageNote());
}
void BatchHandoffViewModel::chooseJob(const QString& id) {
    state_.selectedJobID = qt::uuid(id);
    refresh();
}
void BatchHandoffViewModel::runJobAction() {
    const auto* j = job();
    if (!j) return;
    const auto choice = bh::jobAction(bh::BatchJobLayout::wide, *j, *model_);
    if (choice.enabled) bh::runJobAction(choice.action, *j, *model_);
    refresh();
}

// ---- the compact wizard ----

QString BatchHandoffViewModel::phoneSubtitle() const {
    return qt::text(bh::phoneSubtitle(state_.phoneStep));
}
QString BatchHandoffViewModel::phoneBarNote() const {
    return qt::text(bh::phoneBarNote(state_, evaluation()));
}
bool BatchHandoffViewModel::phoneCanContinue() const {
    return ready() && !isEvaluating() && bh::phoneCanContinue(state_, evaluation());
}
void BatchHandoffViewModel::openPhoneNewJob() {
    bh::openPhoneNewJob(state_);
    edited();
}
void BatchHandoffViewModel::phoneBack() {
    bh::phoneGoBack(state_);
    edited();
}
void BatchHandoffViewModel::phoneNext() {
    if (!model_) return;
    const auto& e = currentEvaluation();
    if (bh::phoneCanContinue(state_, e)) bh::phoneContinue(state_, e, *model_);
    edited();
}
void BatchHandoffViewModel::phoneGenerate() {
    if (!model_) return;
    bh::phoneGenerate(state_, currentEvaluation(), *model_);
    edited();
}

namespace {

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

QVariantList BatchHandoffViewModel::phoneRunningJobs() const {
    QVariantList out;
    if (!model_) return out;
    std::vector<nevo::BatchHandoffJob> jobs = model_->batchJobs();
    bh::sortNewestFirst(jobs);
    for (const auto& j : jobs) {
        const bool runs = model_->isBatchWorkerRunning(j.id);
        if (!bh::isBatchJobActive(j, runs)) continue;
        QVariantList recordings;
        for (const auto& r : j.recordings)
            recordings.append(QVariantMap{
                {"name", qt::text(r.displayName)},
                {"state", qt::text(bh::batchRecordingStateText(bh::batchRecordingState(j, r.id, runs)))}});
        const double total =
            static_cast<double>(std::max<std::size_t>(j.request.windowDefinitions.size(), 1));
        out.append(QVariantMap{{"id", qt::idText(j.id)},
                               {"title", qt::text(bh::batchJobTitle(j))},
                               {"windowSummary", qt::text(bh::batchWindowModeSummary(j))},
                               {"progress", static_cast<double>(j.items.size()) / total},
                               {"progressText", qt::text(bh::batchJobProgressText(j))},
                               {"canCancel", j.status != nevo::BatchJobStatus::cancelling},
                               {"recordings", recordings}});
    }
    return out;
}

QVariantList BatchHandoffViewModel::phoneFinishedJobs() const {
    QVariantList out;
    if (!model_) return out;
    std::vector<nevo::BatchHandoffJob> jobs = model_->batchJobs();
    bh::sortNewestFirst(jobs);
    for (const auto& j : jobs) {
        if (bh::isBatchJobActive(j, model_->isBatchWorkerRunning(j.id))) continue;
        out.append(QVariantMap{
            {"id", qt::idText(j.id)},
            {"title", qt::text(bh::batchJobTitle(j))},
            {"summary", qt::text(bh::batchJobSummaryLine(j, qt::stdText(shortDate(j.createdAt))))},
            {"identifier", QStringLiteral("BatchFinishedJob-") + qt::idText(j.id)}});
    }
    return out;
}

QVariant BatchHandoffViewModel::phoneJobPage() const {
    if (!model_ || !state_.phoneOpenJobID) return {};
    const nevo::BatchHandoffJob* j = nullptr;
    for (const auto& candidate : model_->batchJobs())
        if (candidate.id == *state_.phoneOpenJobID) j = &candidate;
    if (!j) return QVariantMap{{"found", false}};
    QVariantList recordings;
    for (const auto& r : j->recordings)
        recordings.append(QVariantMap{{"id", qt::idText(r.id)},
                                      {"name", qt::text(r.displayName)},
                                      {"value", qt::text(bh::compactRecordingProgress(*j, r.id))}});
    QVariant action;
    const auto choice = bh::jobAction(bh::BatchJobLayout::compact, *j, *model_);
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

void BatchHandoffViewModel::cancelPhoneJob(const QString& id) {
    const auto uuid = qt::uuid(id);
    if (model_ && uuid && model_->isBatchWorkerRunning(*uuid)) model_->cancelBatchJob(*uuid);
}

void BatchHandoffViewModel::openPhoneJob(const QString& id) {
    state_.phoneOpenJobID = qt::uuid(id);
    refresh();
}

void BatchHandoffViewModel::runPhoneJobAction() {
    if (!model_ || !state_.phoneOpenJobID) return;
    const nevo::Uuid id = *state_.phoneOpenJobID;
    for (const auto& j : model_->batchJobs())
        if (j.id == id) {
            const auto choice = bh::jobAction(bh::BatchJobLayout::compact, j, *model_);
            if (choice.enabled) bh::runJobAction(choice.action, j, *model_);
            break;
        }
    refresh();
}

#include "moc_BatchHandoffViewModel.cpp"
