/*
 * Presents a batch handoff session to the compact interface and writes the user's choices back
 * into it. Getters build values from the session's state and evaluation, while actions change that
 * state and then mostly call edited(), or refresh() where only the display is concerned. The
 * session's changed signal runs sessionChanged, which rebuilds the job lists, then the step lists
 * through refreshSteps, and notifies last. Without a model the lists are emptied and the actions
 * that need one return early or only refresh. Sharing a finished export runs beside this as an
 * asynchronous task held in share_.
 */
#include "compact/ui/workspace/CompactBatchHandoffModel.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <QVariantMap>
#include <algorithm>

#include "compact/analysis/PhoneAnalysisHome.h"
#include "compact/workspace/PhoneBatchSteps.h"
#include "exportpanels/ExportPanelAppModel.h"
#include "kit/PhoneTimeTexts.h"
#include "kit/ui/QtConversions.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace bh = nevo::exportpanels::batch;
namespace qt = nevo::qt;
namespace nc = nevo::compact;

namespace {

// fromSecsSinceEpoch gives local time by default, so the dates and clocks built from this follow
// the device's time zone.
QDateTime localTime(const nevo::Timestamp& time) {
    return QDateTime::fromSecsSinceEpoch(time.unixSeconds());
}

// The pattern fixes the order, month before day and no year, while the locale supplies only the
// month's name: 5 March reads "Mar 5" in English.
QString shortDate(const nevo::Timestamp& time) {
    return QLocale().toString(localTime(time).date(), QStringLiteral("MMM d"));
}

// The date abbreviated and the time shortened (hours and minutes) in the user's locale.
QString dateAndTime(const nevo::Timestamp& time) {
    const QLocale locale;
    const QDateTime t = localTime(time);
    QString clock = locale.timeFormat(QLocale::ShortFormat);
    // Drops the seconds together with the separator before them: "HH:mm:ss" becomes "HH:mm" and
    // "HH.mm.ss" becomes "HH.mm". A format without seconds, such as "h:mm AP", is left as it is.
    clock.remove(QRegularExpression(QStringLiteral("[:.]ss")));
    return locale.toString(t.date(), QLocale::ShortFormat) + QStringLiteral(", ") +
           locale.toString(t.time(), clock);
}

template <class E>
QString raw(E value) {
    return qt::text(nevo::enums::toRaw(value));
}

// Gives the source, channel and output choices the same keys, so the three lists can be read
// alike.
QVariantMap choiceRow(const QString& value, std::string_view title, std::string_view line,
                      const QString& identifier, bool isOn) {
    return {{"value", value},
            {"title", qt::text(title)},
            {"line", qt::text(line)},
            {"identifier", identifier},
            {"isOn", isOn}};
}

const char* toneOf(bh::BatchRecordingState state) {
    // The switch has no default, so a compiler can warn when a new state is added. Waiting leaves
    // the switch and shares the final return, which also covers a value outside the enum.
    switch (state) {
        case bh::BatchRecordingState::failed:
            return "failed";
        case bh::BatchRecordingState::done:
            return "done";
        case bh::BatchRecordingState::running:
            return "running";
        case bh::BatchRecordingState::waiting:
            break;
    }
    return "waiting";
}

}  // namespace

// The lists are created as children of this object, which therefore owns them. In each list the
// last function gives the row's key, the job or recording id, by which a row is recognised when
// new rows are set.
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
           {"identifier", [](const BatchFinishedJobRow& r) { return QVariant(r.identifier); }},
           {"isFirst", [](const BatchFinishedJobRow& r) { return QVariant(r.isFirst); }}},
          [](const BatchFinishedJobRow& r) { return r.id; }, this)) {
    // Two lists with the same roles are needed, one for each section of recordings, so a lambda
    // makes them. Each call returns a separate list.
    const auto recordingList = [this] {
        return new RecordList<PhoneBatchRecordingRow>(
            {{"id", [](const PhoneBatchRecordingRow& r) { return QVariant(r.id); }},
             {"recording", [](const PhoneBatchRecordingRow& r) { return QVariant(r.recording); }},
             {"title", [](const PhoneBatchRecordingRow& r) { return QVariant(r.title); }},
             {"value", [](const PhoneBatchRecordingRow& r) { return QVariant(r.value); }},
             {"identifier", [](const PhoneBatchRecordingRow& r) { return QVariant(r.identifier); }},
             {"isOn", [](const PhoneBatchRecordingRow& r) { return QVariant(r.isOn); }}},
            [](const PhoneBatchRecordingRow& r) { return r.id; }, this);
    };
    // Saved windows and preprocessing runs share this row shape. The saved rows leave choices
    // empty, and the run rows fill it.
    const auto valueList = [this] {
        return new RecordList<PhoneBatchValueRow>(
            {{"id", [](const PhoneBatchValueRow& r) { return QVariant(r.id); }},
             {"recording", [](const PhoneBatchValueRow& r) { return QVariant(r.recording); }},
             {"name", [](const PhoneBatchValueRow& r) { return QVariant(r.name); }},
             {"value", [](const PhoneBatchValueRow& r) { return QVariant(r.value); }},
             {"enabled", [](const PhoneBatchValueRow& r) { return QVariant(r.enabled); }},
             {"choices", [](const PhoneBatchValueRow& r) { return QVariant(r.choices); }}},
            [](const PhoneBatchValueRow& r) { return r.id; }, this);
    };
    projectRecordings_ = recordingList();
    otherRecordings_ = recordingList();
    rangeRows_ = new RecordList<PhoneBatchRangeRow>(
        {{"id", [](const PhoneBatchRangeRow& r) { return QVariant(r.id); }},
         {"recording", [](const PhoneBatchRangeRow& r) { return QVariant(r.recording); }},
         {"name", [](const PhoneBatchRangeRow& r) { return QVariant(r.name); }},
         {"startText", [](const PhoneBatchRangeRow& r) { return QVariant(r.startText); }},
         {"endText", [](const PhoneBatchRangeRow& r) { return QVariant(r.endText); }},
         {"startIdentifier", [](const PhoneBatchRangeRow& r) { return QVariant(r.startIdentifier); }},
         {"endIdentifier", [](const PhoneBatchRangeRow& r) { return QVariant(r.endIdentifier); }}},
        [](const PhoneBatchRangeRow& r) { return r.id; }, this);
    savedRows_ = valueList();
    runRows_ = valueList();
    channelRows_ = new RecordList<PhoneBatchChannelRow>(
        {{"id", [](const PhoneBatchChannelRow& r) { return QVariant(r.id); }},
         {"recording", [](const PhoneBatchChannelRow& r) { return QVariant(r.recording); }},
         {"name", [](const PhoneBatchChannelRow& r) { return QVariant(r.name); }},
         {"note", [](const PhoneBatchChannelRow& r) { return QVariant(r.note); }},
         {"chips", [](const PhoneBatchChannelRow& r) { return QVariant(r.chips); }}},
        [](const PhoneBatchChannelRow& r) { return r.id; }, this);
    // Connected last, because sessionChanged writes to every list made above and must not run
    // before they exist.
    connect(session_, &BatchHandoffSession::changed, this, &CompactBatchHandoffModel::sessionChanged);
}

CompactBatchHandoffModel::~CompactBatchHandoffModel() = default;

void CompactBatchHandoffModel::setApplication(
    std::shared_ptr<bh::BatchHandoffModel> model,
    std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> exports,
    std::shared_ptr<nevo::Executor> executor) {
    // The pointer is copied before exports is moved into the session on the next line. In the
    // other order exports_ would be left null.
    exports_ = exports;
    session_->setApplication(std::move(model), std::move(exports), std::move(executor));
}

void CompactBatchHandoffModel::setWorkspace(WorkspaceWindowModel* workspace) {
    // Setting the same workspace again does nothing, so inputsChanged is not emitted for it.
    if (session_->workspace() == workspace) return;
    // An export model already held is kept. The workspace's own is taken only when there is none,
    // and a null workspace supplies nothing.
    if (!exports_ && workspace) exports_ = workspace->context().exportPanels;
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
// The step's own rule is not enough: the session must be ready and no evaluation may be under way,
// so the button stays off while the figures are being worked out.
bool CompactBatchHandoffModel::phoneCanContinue() const {
    return ready() && !isEvaluating() && bh::phoneCanContinue(session_->state(), session_->evaluation());
}
bool CompactBatchHandoffModel::phoneNewJob() const {
    return session_->state().phoneNewJob;
}

// Opening counts as an edit of the session, whereas closePhoneNewJob only clears the flag and
// refreshes.
void CompactBatchHandoffModel::openPhoneNewJob() {
    bh::openPhoneNewJob(session_->state());
    session_->edited();
}
void CompactBatchHandoffModel::closePhoneNewJob() {
    // Closing when nothing is open returns early, which saves a needless refresh.
    if (!session_->state().phoneNewJob) return;
    session_->state().phoneNewJob = false;
    session_->refresh();
}
void CompactBatchHandoffModel::phoneBack() {
    bh::phoneGoBack(session_->state());
    session_->edited();
}
void CompactBatchHandoffModel::phoneNext() {
    auto* model = session_->model();
    if (!model) return;
    // Actions take currentEvaluation(), while the getters read evaluation(). The rule is tested
    // again here because the tap may arrive after the button's state was worked out. If it fails
    // the step stays, yet edited() still runs.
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
// An id that does not parse, or a job whose worker is no longer running, is silently ignored, so a
// late tap on Cancel has no effect.
void CompactBatchHandoffModel::cancelPhoneJob(const QString& id) {
    auto* model = session_->model();
    const auto uuid = qt::uuid(id);
    if (model && uuid && model->isBatchWorkerRunning(*uuid)) model->cancelBatchJob(*uuid);
}
void CompactBatchHandoffModel::openPhoneJob(const QString& id) {
    // A page pushed afresh starts without a share problem, and a share still being prepared for
    // the page that left is dropped.
    if (share_) share_->cancel();
    share_.reset();
    jobProblem_.clear();
    // An id that does not parse leaves no job open, and phoneJobPage then gives an undefined
    // value.
    session_->state().phoneOpenJobID = qt::uuid(id);
    session_->refresh();
}
void CompactBatchHandoffModel::runPhoneJobAction() {
    auto* model = session_->model();
    const auto& open = session_->state().phoneOpenJobID;
    if (!model || !open) return;
    // open refers into the session's state, so the id is copied out and the search compares
    // against a value that cannot change under it.
    const nevo::Uuid id = *open;
    for (const auto& j : model->batchJobs())
        if (j.id == id) {
            // The action is worked out again from the job as it is now, not taken from what the
            // page last showed, and runs only if it is still enabled. The loop then stops, so it
            // does not go on walking a job list that the action may have changed.
            const auto choice = bh::jobAction(bh::BatchJobLayout::compact, j, *model);
            if (choice.enabled) bh::runJobAction(choice.action, j, *model);
            break;
        }
    // Runs even when no job matched or the action was disabled, which brings the page back in line
    // with the job's real state.
    session_->refresh();
}
void CompactBatchHandoffModel::saveOnLeaving() {
    session_->saveDraft();
}

// There are three results to tell apart: undefined when there is no model or no open job, a map
// holding only found = false when the open id names no job in the model, and the full map with
// found = true.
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
                                      {"name", qt::text(nc::phoneRecordingName(r))},
                                      {"value", qt::text(bh::compactRecordingProgress(*j, r.id))}});
    // Having an export id is not enough, since the record itself must also be found. sharePhoneJob
    // makes the same lookup again when Share is tapped.
    const bool canShare = j->exportRecordId && exports_ && exports_->exportRecord(*j->exportRecordId);
    QVariant action;
    // Only retry and rebuild get a button. Any other choice leaves action undefined, and a
    // disabled one is still described, with enabled = false.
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
                       {"action", action},
                       {"canShare", canShare}};
}

// The rows are built from scratch on each change and set at the end, so a missing model clears
// both job lists.
void CompactBatchHandoffModel::sessionChanged() {
    std::vector<BatchRunningJobRow> running;
    std::vector<BatchFinishedJobRow> finished;
    if (const auto* model = session_->model()) {
        // A copy, because the sort works in place and the model's own order must stay as it is.
        std::vector<nevo::BatchHandoffJob> jobs = model->batchJobs();
        bh::sortNewestFirst(jobs);
        for (const auto& j : jobs) {
            // Asked once for each job, so that its place in the running or finished list and the
            // states of its recordings rest on the same answer.
            const bool runs = model->isBatchWorkerRunning(j.id);
            if (!bh::isBatchJobActive(j, runs)) {
                // finished.empty() is read before the row is added, so only the first row gets
                // isFirst. With three finished jobs the values are true, false, false, and the
                // true one belongs to the newest.
                finished.push_back({qt::idText(j.id), qt::text(bh::batchJobTitle(j)),
                                    qt::text(bh::batchJobSummaryLine(j, qt::stdText(shortDate(j.createdAt)))),
                                    QStringLiteral("BatchFinishedJob-") + qt::idText(j.id),
                                    finished.empty()});
                continue;
            }
            BatchRunningJobRow row;
            row.id = qt::idText(j.id);
            row.title = qt::text(bh::batchJobTitle(j));
            row.windowSummary = qt::text(bh::batchWindowModeSummary(j));
            // The count is raised to at least 1 so that a job without window definitions does not
            // divide by zero. With 12 windows and 3 items the progress is 3 / 12 = 0.25, and with
            // neither it is 0 / 1 = 0.
            const double total =
                static_cast<double>(std::max<std::size_t>(j.request.windowDefinitions.size(), 1));
            row.progress = static_cast<double>(j.items.size()) / total;
            row.progressText = qt::text(bh::batchJobProgressText(j));
            // A job already being cancelled can stay in the running list for a while, but it
            // cannot be cancelled a second time.
            row.canCancel = j.status != nevo::BatchJobStatus::cancelling;
            for (const auto& r : j.recordings) {
                // The text and the tone come from this one state, so the words and the colour of a
                // recording cannot disagree.
                const auto state = bh::batchRecordingState(j, r.id, runs);
                row.recordings.append(QVariantMap{{"name", qt::text(nc::phoneRecordingName(r))},
                                                  {"state", qt::text(bh::batchRecordingStateText(state))},
                                                  {"tone", toneOf(state)}});
            }
            running.push_back(std::move(row));
        }
    }
    runningJobs_->setRows(running);
    finishedJobs_->setRows(finished);
    // The step lists are brought up to date before the notice goes out, so whoever reads in answer
    // to it finds the job rows and the step rows already new.
    refreshSteps();
    notices_.emitChanged();
}

// ---- the steps ----

void CompactBatchHandoffModel::refreshSteps() {
    std::vector<PhoneBatchRecordingRow> project, other;
    std::vector<PhoneBatchRangeRow> ranges;
    std::vector<PhoneBatchValueRow> saved, runs;
    std::vector<PhoneBatchChannelRow> channels;
    // The titles are members, unlike the row vectors, so they are cleared first. Otherwise they
    // would outlive a model that has gone.
    projectSection_.clear();
    otherSection_.clear();
    if (const auto* model = session_->model()) {
        const auto& state = session_->state();
        const auto sections =
            nc::phoneBatchRecordingSections(state, model->recordings(), model->researchProjects());
        // Both sections use this lambda, so a recording looks the same in either. The row carries
        // the id twice: as text for its key and identifier, and as the QUuid that
        // togglePhoneRecording takes.
        const auto line = [&](const nevo::Recording& r) {
            PhoneBatchRecordingRow row;
            row.id = qt::idText(r.id);
            row.recording = qt::quuid(r.id);
            row.title = qt::text(nc::phoneRecordingName(r));
            row.value = qt::text(nc::sheetClockText(r.durationSeconds));
            row.identifier = QStringLiteral("BatchRecording-") + row.id;
            row.isOn = state.selectedRecordingIDs.count(r.id) != 0;
            return row;
        };
        for (const auto& r : sections.project) project.push_back(line(r));
        for (const auto& r : sections.other) other.push_back(line(r));
        projectSection_ = qt::text(sections.projectTitle);
        otherSection_ = qt::text(sections.otherTitle);

        const auto selected = bh::selectedRecordings(state, *model);
        for (std::size_t i = 0; i < selected.size(); ++i) {
            const auto& r = selected[i];
            const QString id = qt::idText(r.id);
            const QUuid recording = qt::quuid(r.id);
            const QString name = qt::text(nc::phoneRecordingName(r));
            // The identifiers count positions in the selection, not recordings: the first selected
            // recording has BatchEachStart-0 and BatchEachEnd-0. Deselecting it moves the next one
            // to 0, while the row keys, being ids, do not shift.
            ranges.push_back({id, recording, name,
                              qt::text(nevo::kit::phoneClockTenthsText(bh::perRecordingStartValue(state, r))),
                              qt::text(nevo::kit::phoneClockTenthsText(bh::perRecordingEndValue(state, r))),
                              QStringLiteral("BatchEachStart-%1").arg(i),
                              QStringLiteral("BatchEachEnd-%1").arg(i)});
            saved.push_back({id,
                             recording,
                             name,
                             qt::text(nc::phoneBatchSavedWindowsValue(model->savedWindows(r.id).size())),
                             true,
                             {}});
            // A recording without preprocessing runs still gets a row, but a disabled one with no
            // choices.
            const auto recordingRuns = model->preprocessingRuns(r.id);
            PhoneBatchValueRow run{id,
                                   recording,
                                   name,
                                   qt::text(nc::phoneBatchRunLabel(state, r, recordingRuns)),
                                   !recordingRuns.empty(),
                                   {}};
            // Nothing may have been chosen for this recording, so the iterator is compared with
            // end() before it is read. In that case none of the choices is marked on.
            const auto chosen = state.specificRunIDs.find(r.id);
            for (const auto& candidate : recordingRuns)
                run.choices.append(QVariantMap{
                    {"id", qt::idText(candidate.id)},
                    {"name", qt::text(candidate.name)},
                    {"isOn", chosen != state.specificRunIDs.end() && chosen->second == candidate.id}});
            runs.push_back(std::move(run));
            const auto chips = nc::phoneBatchChannelChips(state, r);
            PhoneBatchChannelRow card{id, recording, name, qt::text(chips.note), {}};
            for (const auto& c : chips.channels)
                card.chips.append(QVariantMap{{"index", static_cast<qlonglong>(c.index)},
                                              {"label", qt::text(c.label)},
                                              {"isSelected", chips.selected.count(c.index) != 0},
                                              {"isBad", false}});
            channels.push_back(std::move(card));
        }
    }
    // Set outside the model test, so that all six lists become empty when there is no model.
    projectRecordings_->setRows(project);
    otherRecordings_->setRows(other);
    rangeRows_->setRows(ranges);
    savedRows_->setRows(saved);
    runRows_->setRows(runs);
    channelRows_->setRows(channels);
}

// A missing model and a missing choice both read "None", matching phoneNoProject, which is true in
// the same two cases.
QString CompactBatchHandoffModel::phoneProjectLabel() const {
    const auto* model = session_->model();
    const auto* project =
        model ? nc::phoneBatchChosenProject(session_->state(), model->researchProjects()) : nullptr;
    return project ? qt::text(project->name) : QStringLiteral("None");
}
bool CompactBatchHandoffModel::phoneNoProject() const {
    const auto* model = session_->model();
    return !model || !nc::phoneBatchChosenProject(session_->state(), model->researchProjects());
}
QVariantList CompactBatchHandoffModel::phoneProjectChoices() const {
    QVariantList out;
    const auto* model = session_->model();
    if (!model) return out;
    // Null when no project is chosen, hence the test before chosen->id is read. Then every row has
    // isOn = false.
    const auto* chosen = nc::phoneBatchChosenProject(session_->state(), model->researchProjects());
    for (const auto& p : model->researchProjects())
        out.append(QVariantMap{
            {"id", qt::idText(p.id)},
            {"name", qt::text(p.name)},
            {"subtitle",
             qt::text(nc::phoneBatchCount(static_cast<std::int64_t>(p.recordingIds.size()), "recording"))},
            {"isOn", chosen && chosen->id == p.id}});
    return out;
}

// The first two tiles describe the current settings, so their lines change with the state, while
// the other two have fixed lines. The values are the raw mode texts, and the tiles do not say
// which mode is selected.
QVariantList CompactBatchHandoffModel::phoneWindowTiles() const {
    const auto& state = session_->state();
    const auto tile = [](nevo::BatchHandoffWindowMode mode, const char* title, const QString& line,
                         const char* identifier) {
        return QVariantMap{{"value", raw(mode)},
                           {"title", QString::fromUtf8(title)},
                           {"line", line},
                           {"isEnabled", true},
                           {"identifier", QString::fromUtf8(identifier)}};
    };
    return {tile(nevo::BatchHandoffWindowMode::fixed, "Same Range", qt::text(nc::phoneBatchFixedLine(state)),
                 "BatchWindows-Fixed"),
            tile(nevo::BatchHandoffWindowMode::fullRecordingSegments, "Whole Recordings",
                 qt::text(nc::phoneBatchSegmentsLine(state)), "BatchWindows-Segments"),
            tile(nevo::BatchHandoffWindowMode::savedWindows, "Saved Windows",
                 QStringLiteral("Each recording's own"), "BatchWindows-Saved"),
            tile(nevo::BatchHandoffWindowMode::perRecording, "Per Recording",
                 QStringLiteral("A range for each"), "BatchWindows-Each")};
}
// reviewedWindows and manualList have no tile in phoneWindowTiles. When the session is in one of
// them this gives false, as no tile matches the mode. A tile added for either must be reflected
// here.
bool CompactBatchHandoffModel::phoneWindowModeOffered() const {
    const auto mode = session_->state().windowMode;
    return mode != nevo::BatchHandoffWindowMode::reviewedWindows &&
           mode != nevo::BatchHandoffWindowMode::manualList;
}
QString CompactBatchHandoffModel::phoneFixedStartText() const {
    return qt::text(nevo::kit::phoneClockTenthsText(session_->state().fixedStart));
}
QString CompactBatchHandoffModel::phoneFixedEndText() const {
    return qt::text(nevo::kit::phoneClockTenthsText(session_->state().fixedEnd));
}
QString CompactBatchHandoffModel::phoneSegmentText() const {
    return qt::text(nevo::kit::phoneClockTenthsText(session_->state().segmentLength));
}

// The number in each identifier is the place in kPhoneBatchSourceOrder, from BatchSource-0 upward,
// so reordering that table renumbers the identifiers. The channel and output choices work the same
// way with their own tables.
QVariantList CompactBatchHandoffModel::phoneSourceChoices() const {
    QVariantList out;
    int i = 0;
    for (const auto mode : nc::kPhoneBatchSourceOrder)
        out.append(choiceRow(raw(mode), nc::phoneBatchSourceTitle(mode), nc::phoneBatchSourceLine(mode),
                             QStringLiteral("BatchSource-%1").arg(i++),
                             mode == session_->state().sourceMode));
    return out;
}
QVariantList CompactBatchHandoffModel::phoneChannelChoices() const {
    QVariantList out;
    int i = 0;
    for (const auto mode : nc::kPhoneBatchChannelOrder)
        out.append(choiceRow(raw(mode), nc::phoneBatchChannelTitle(mode), nc::phoneBatchChannelLine(mode),
                             QStringLiteral("BatchChannels-%1").arg(i++),
                             mode == session_->state().channelMode));
    return out;
}
QVariantList CompactBatchHandoffModel::phoneOutputChoices() const {
    QVariantList out;
    int i = 0;
    for (const auto mode : nc::kPhoneBatchOutputOrder)
        out.append(choiceRow(raw(mode), nc::phoneBatchOutputTitle(mode), nc::phoneBatchOutputLine(mode),
                             QStringLiteral("BatchOutput-%1").arg(i++),
                             mode == session_->state().outputMode));
    return out;
}
QStringList CompactBatchHandoffModel::phoneCommonChannels() const {
    QStringList out;
    for (const auto& label : session_->evaluation().commonChannels) out.append(qt::text(label));
    return out;
}

// The two counts come from the evaluation, and the three titles directly from the state.
QVariantList CompactBatchHandoffModel::phoneConfirmRows() const {
    const auto& state = session_->state();
    const auto& e = session_->evaluation();
    const auto row = [](const char* title, const QString& value) {
        return QVariantMap{{"title", QString::fromUtf8(title)}, {"value", value}};
    };
    return {row("Recordings", QString::number(e.recordings.size())),
            row("Windows", QString::number(e.plan.windows.size())),
            row("Data", qt::text(nc::phoneBatchSourceTitle(state.sourceMode))),
            row("Channels", qt::text(nc::phoneBatchChannelTitle(state.channelMode))),
            row("Makes", qt::text(nc::phoneBatchOutputTitle(state.outputMode)))};
}
QVariantList CompactBatchHandoffModel::phoneChecks() const {
    const auto& e = session_->evaluation();
    const auto check = [](const char* icon, const char* tone, const char* text, std::int64_t value) {
        return QVariantMap{{"icon", QString::fromUtf8(icon)},
                           {"tone", QString::fromUtf8(tone)},
                           {"text", QString::fromUtf8(text)},
                           {"value", QString::number(value)}};
    };
    // These three lines are shown even at zero, but the skipped line appears only when there is
    // something to report. A plan that skipped 2 windows gives four lines, and one that skipped
    // none gives three.
    QVariantList out{check("checkmark.circle", "green", "Ready", e.preflight.readyCount),
                     check("exclamationmark.triangle", "amber", "With a warning", e.preflight.warningCount),
                     check("xmark.octagon", "red", "Blocked", e.preflight.blockedCount)};
    if (e.plan.skippedCount > 0)
        out.append(check("minus.circle", "grey", "Skipped, overlapping excluded", e.plan.skippedCount));
    return out;
}
QString CompactBatchHandoffModel::phoneGenerateTitle() const {
    return qt::text(nc::phoneBatchGenerateTitle(session_->state().outputMode));
}
// Stricter than phoneCanContinue: a batch worker running for any job also blocks it, so a new
// batch is not offered while another is being worked on.
bool CompactBatchHandoffModel::phoneCanGenerate() const {
    const auto* model = session_->model();
    return model && ready() && !isEvaluating() && !model->isAnyBatchWorkerRunning() &&
           bh::canGenerate(session_->state(), session_->evaluation());
}

void CompactBatchHandoffModel::togglePhoneRecording(const QUuid& recording) {
    const auto uuid = qt::uuid(recording);
    if (!uuid) return;
    auto& ids = session_->state().selectedRecordingIDs;
    // erase returns how many ids it removed. Zero means the recording was not selected, so it is
    // inserted, and one lookup serves both directions of the toggle.
    if (!ids.erase(*uuid)) ids.insert(*uuid);
    session_->edited();
}
// Only adds to the selection, and recordings already selected stay so. Any section name other than
// "project" means the other section.
void CompactBatchHandoffModel::selectPhoneSection(const QString& section) {
    const auto* model = session_->model();
    if (!model) return;
    const auto sections =
        nc::phoneBatchRecordingSections(session_->state(), model->recordings(), model->researchProjects());
    for (const auto& r : section == QLatin1String("project") ? sections.project : sections.other)
        session_->state().selectedRecordingIDs.insert(r.id);
    session_->edited();
}
void CompactBatchHandoffModel::commitPhoneTime(const QString& box, const QString& text,
                                               const QUuid& recordingId) {
    const auto v = nevo::kit::parsePhoneClockText(qt::stdText(text));
    auto* model = session_->model();
    // A text that is not a time changes nothing. The refresh is still needed, so that the box can
    // return to the stored time instead of keeping what was typed.
    if (!v || !model) {
        session_->refresh();
        return;
    }
    auto& state = session_->state();
    if (box == QLatin1String("fixedStart")) {
        bh::commitFixedStart(state, *v);
    } else if (box == QLatin1String("fixedEnd")) {
        bh::commitFixedEnd(state, *v);
    } else if (box == QLatin1String("segment")) {
        bh::commitSegmentLength(state, *v);
    } else {
        // Only the boxes of a single recording get this far, and they need recordingId. The three
        // shared boxes above ignore it.
        const auto id = qt::uuid(recordingId);
        const nevo::Recording* recording = nullptr;
        for (const auto& r : model->recordings())
            if (id && r.id == *id) recording = &r;
        // An unknown recording or box name returns before edited(), as the state has not been
        // touched.
        if (!recording) return;
        if (box == QLatin1String("recordingStart"))
            bh::commitRecordingStart(state, recording->id, *v);
        else if (box == QLatin1String("recordingEnd"))
            bh::commitRecordingEnd(state, *recording, *v);
        else
            return;
    }
    session_->edited();
}
void CompactBatchHandoffModel::setPhoneOverlap(double percent) {
    const auto& choices = bh::kCompactOverlapChoices;
    // The comparison is exact, so only a value equal to one of the listed choices is accepted, and
    // one merely close to it is ignored.
    if (std::find(std::begin(choices), std::end(choices), percent) == std::end(choices)) return;
    // Choosing the present overlap again is not an edit.
    if (session_->state().overlapPercent == percent) return;
    session_->state().overlapPercent = percent;
    session_->edited();
}
void CompactBatchHandoffModel::togglePhoneChannel(const QUuid& recordingId, int index) {
    const auto* model = session_->model();
    const auto id = qt::uuid(recordingId);
    if (!model || !id) return;
    // The channel toggle needs the whole recording, so it is looked up by id first. edited() is
    // called only when it is found.
    for (const auto& r : model->recordings())
        if (r.id == *id) {
            nc::togglePhoneBatchChannel(session_->state(), r, index);
            session_->edited();
            return;
        }
}

void CompactBatchHandoffModel::choosePhoneRun(const QUuid& recordingId, const QString& runId) {
    const auto recording = qt::uuid(recordingId);
    const auto run = qt::uuid(runId);
    if (!recording || !run) return;
    // Replaces an earlier choice for the same recording, so there is at most one run for each.
    // refreshSteps reads this map to mark the chosen run.
    session_->state().specificRunIDs[*recording] = *run;
    session_->edited();
}

// ---- the job page's Share ----

void CompactBatchHandoffModel::sharePhoneJob() {
    const auto* model = session_->model();
    const auto& open = session_->state().phoneOpenJobID;
    if (!model || !open || !exports_ || !shareServices_) return;
    std::optional<nevo::LocalExportRecord> record;
    // Both the job and its export record must still be there. Without a record nothing starts, and
    // no problem is reported.
    for (const auto& j : model->batchJobs())
        if (j.id == *open && j.exportRecordId) record = exports_->exportRecord(*j.exportRecordId);
    if (!record) return;
    // share_ holds one share at a time, so an unfinished one is cancelled before the next takes
    // its place.
    if (share_) share_->cancel();
    // The outcome may arrive after this model has been destroyed. The callback holds only a weak
    // pointer to life_, which expires along with the model.
    std::weak_ptr<int> alive = life_;
    share_ = nc::PhoneRecordShares::start(
        *shareServices_, {*record}, [this, alive](nc::PhoneSharesOutcome outcome) {
            // Must come before any member is used, because this may no longer point to a living
            // object.
            if (alive.expired()) return;
            // Cleared before the result is passed on, so that a share started by a handler of
            // phoneShareReady is not wiped afterwards.
            share_.reset();
            if (outcome.error) {
                jobProblem_ = QStringLiteral("The job's files could not be prepared for sharing: ") +
                              qt::text(*outcome.error);
                notices_.emitChanged();
                return;
            }
            // An outcome with neither an error nor shares ends quietly, with no message and no
            // signal.
            if (!outcome.shares) return;
            QVariantList urls;
            QStringList folders;
            // The files go out as local file URLs, but the folders as plain path texts, the form
            // in which phoneShareClosed takes them back.
            for (const auto& url : outcome.shares->urls) urls.append(QUrl::fromLocalFile(qt::pathText(url)));
            for (const auto& folder : outcome.shares->folders) folders.append(qt::pathText(folder));
            emit phoneShareReady(urls, folders);
        });
}
// The second half of a share: the prepared folders have to last until the share is over, so they
// are removed here, when the list sent with phoneShareReady is handed back, and not when the
// signal is emitted.
void CompactBatchHandoffModel::phoneShareClosed(const QStringList& folders) {
    if (!shareServices_) return;
    std::vector<std::filesystem::path> paths;
    for (const QString& folder : folders) paths.push_back(qt::path(folder));
    nc::removeShareFolders(paths, shareServices_->temporaryRoot);
}

#include "moc_CompactBatchHandoffModel.cpp"
