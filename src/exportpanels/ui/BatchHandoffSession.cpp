/*
 * Drives the batch handoff page: one session holds the editable state, the shared model and the
 * latest evaluation, and six parts present slices of them to the page. A part's setter writes into
 * the session's state and calls edited(), which raises a revision, gets the plan evaluated and
 * refreshes the page. Background evaluation runs one worker at a time, while currentEvaluation()
 * is the blocking route for actions that need the plan of the latest edit. refresh() rebuilds the
 * rows of the parts before it notifies them, and is called alone for changes that are no input of
 * the plan. A model has to be set first; the parts' own refresh() methods rely on the session
 * having checked that.
 */
#include "exportpanels/ui/BatchHandoffSession.h"

#include <QDesktopServices>
#include <QMetaObject>
#include <QVariantMap>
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

// Turns the raw text the page sends back into an enum value. The mode setters treat an empty
// result as a request to ignore, so unknown text leaves the state as it was and starts no
// evaluation.
template <class E>
std::optional<E> parsed(const QString& raw) {
    return nevo::enums::parse<E>(raw.toStdString());
}

}  // namespace

// ---- the session ----

BatchHandoffSession::BatchHandoffSession(QObject* parent)
    : QObject(parent),
      evaluation_(std::make_shared<bh::BatchEvaluation>()),
      output_(new BatchOutputPart(*this)),
      recordings_(new BatchRecordingsPart(*this)),
      windows_(new BatchWindowsPart(*this)),
      manual_(new BatchManualWindowsPart(*this)),
      sources_(new BatchSourcesPart(*this)),
      check_(new BatchCheckPart(*this)) {}

// The order matters. The subscription goes first, so a change published while the draft is being
// saved can't reach a session that is being torn down. The worker is cancelled next, as nobody is
// left to take its result. Saving comes last and may evaluate on this thread: if the last edit
// raised the revision to 8 and only 7 has been evaluated, saveDraft() computes 8 before it writes.
BatchHandoffSession::~BatchHandoffSession() {
    changes_ = {};
    if (task_) task_->cancel();
    saveDraft();
}

WorkspaceWindowModel* BatchHandoffSession::workspace() const {
    return workspace_;
}

void BatchHandoffSession::setApplication(std::shared_ptr<bh::BatchHandoffModel> model,
                                         std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> exports,
                                         std::shared_ptr<nevo::Executor> executor) {
    // The first model wins. Later calls change nothing, so the draft is prepared and the
    // subscription made once per session. A null model doesn't count as the first: model_ stays
    // empty, attach() returns early and a later call can still supply one.
    if (model_) return;
    model_ = std::move(model);
    exports_ = std::move(exports);
    executor_ = std::move(executor);
    attach();
}

// The workspace may change at any time and may be null, but it supplies the model only while the
// session has none. After that a new workspace changes just where openInWorkspace() leads; the
// model, exports and executor stay those of the first setup.
void BatchHandoffSession::setWorkspace(WorkspaceWindowModel* workspace) {
    if (workspace_ == workspace) return;
    workspace_ = workspace;
    if (!model_ && workspace_ && workspace_->context().batchHandoff)
        setApplication(workspace_->context().batchHandoff, workspace_->context().exportPanels,
                       workspace_->context().executor);
}

// The page appears: the draft restored, the selections filled in, the first evaluation.
void BatchHandoffSession::attach() {
    if (!model_) return;
    // Without exports there is no reveal_, and showResultInFolder() then does nothing. The
    // callback reports false only when the desktop refuses to open the folder. With opensFolders_
    // off it opens nothing, yet still emits folderRevealed and reports success.
    if (exports_)
        reveal_ = std::make_unique<nevo::exportpanels::SavedExportReveal>(
            [this](const std::filesystem::path& folder) {
                const QUrl url = QUrl::fromLocalFile(qt::pathText(folder));
                if (opensFolders_ && !QDesktopServices::openUrl(url)) return false;
                emit folderRevealed(url);
                return true;
            });
    // Fills state_ before the subscription exists, so whatever the model publishes during the
    // preparation doesn't come back as a change. It also has to precede edited() below, whose
    // evaluation copies state_ as it stands at that moment.
    bh::prepareOnAppear(state_, *model_);
    changes_ = model_->subscribe([this](bool planInputs) { modelChanged(planInputs); });
    emit attached();
    edited();
}

// Every change to an input of the plan has to end here. The raised revision is what marks the
// stored evaluation as out of date; writing to state_ without it would leave the old plan in use.
// With an executor, the refresh shows the new input beside the previous evaluation, and a second
// refresh follows when the worker is done. Without one, the evaluation is finished before the
// refresh.
void BatchHandoffSession::edited() {
    ++revision_;
    evaluateInBackground();
    refresh();
}

// The model publishes before a finished worker leaves its table, so the page reads the model
// again once the publishing code has returned.
void BatchHandoffSession::modelChanged(bool planInputs) {
    // Merges a burst of changes into one queued pass. If three changes arrive as false, true,
    // false before the event loop runs, the flag ends up true, a single call is queued and it runs
    // edited() once. A plain assignment would let the last false hide the change to the plan's
    // inputs.
    planInputsChanged_ = planInputsChanged_ || planInputs;
    if (refreshQueued_) return;
    refreshQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the work starts, so a change published during edited() or refresh()
            // queues a further pass. Clearing it afterwards would lose that change.
            refreshQueued_ = false;
            // Reads and resets the flag in one step, for the same reason: a change to the plan's
            // inputs that arrives during edited() sets it again for the next pass.
            if (std::exchange(planInputsChanged_, false))
                edited();
            else
                refresh();
        },
        Qt::QueuedConnection);
}

// Starts a worker only if there is a model, no worker is running and the latest revision isn't
// evaluated yet. Edits made during a run merely raise revision_; the completion handler calls back
// in here to catch up. Say a worker runs for revision 5 while edits bring 6 and 7: when it ends,
// the next one starts at 7, and 6 is never evaluated by a worker.
void BatchHandoffSession::evaluateInBackground() {
    if (!model_ || inFlight_ || evaluatedRevision_ == revision_) return;
    // With no executor the evaluation runs right here, so the caller's following refresh() already
    // shows the new plan.
    if (!executor_) {
        (void)currentEvaluation();
        return;
    }
    inFlight_ = true;
    // Remembers which revision the inputs copied below belong to. revision_ may have moved on by
    // the time the result arrives, so the handler must not read it there to label the result.
    const std::uint64_t revision = revision_;
    // The snapshot is taken on the calling thread and the task captures its own copy of state_, so
    // the worker uses neither state_ nor *model_ and the page can go on editing. Reading either
    // one inside the task would mix inputs of different revisions.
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
            // Has to be reset before the call to evaluateInBackground() below, which returns at
            // once while it is set.
            inFlight_ = false;
            // A result computed here meanwhile is at least as new.
            if (outcome.result && *outcome.result && evaluatedRevision_ < revision) {
                evaluation_ = *outcome.result;
                evaluatedRevision_ = revision;
            }
            // Comes before the refresh so that edits made during the run get their own evaluation
            // under way. If revision_ is still the one just stored, this does nothing.
            evaluateInBackground();
            refresh();
        });
}

// Returns the evaluation of the latest edit, computing it on the calling thread if it is out of
// date; a repeated call without an edit between costs nothing. A running worker isn't stopped, its
// older result is dropped on arrival. The reference points into the object evaluation_ holds,
// which a later evaluation replaces, so use it before calling edited() and don't store it. Without
// a model it is the evaluation made in the constructor.
const bh::BatchEvaluation& BatchHandoffSession::currentEvaluation() {
    if (evaluatedRevision_ != revision_ && model_) {
        ++evaluations_;
        evaluation_ = std::make_shared<bh::BatchEvaluation>(bh::evaluate(state_, *model_));
        evaluatedRevision_ = revision_;
    }
    return *evaluation_;
}

// Null both when there is no model and when no job is selected, so callers check before use. A
// non-null job also means that a model is set.
const nevo::BatchHandoffJob* BatchHandoffSession::job() const {
    return model_ ? bh::selectedJob(state_, *model_) : nullptr;
}

// The single place where the page is brought up to date. It leaves early without a model, which is
// why the parts' refresh() methods can use session_.model() unchecked; don't call them from
// elsewhere without the same check.
void BatchHandoffSession::refresh() {
    if (!model_) return;
    // Looked up afresh each time, since an export can become unavailable between refreshes. The
    // record is kept only if the selected job names one, the exports still know it, it carries no
    // reason for being unavailable and its saved file has a URL. If one of these fails, it stays
    // empty, hasResult() is false and showResultInFolder() does nothing.
    resultRecord_.reset();
    if (const auto* j = job())
        if (j->exportRecordId && exports_)
            if (auto record = exports_->exportRecord(*j->exportRecordId))
                if (!record->availabilityReason && exports_->savedExportURL(*record)) resultRecord_ = *record;
    // Rows are rebuilt in all parts first and the notifications follow. A listener woken by one
    // part may read another, and would see that part's old rows if the two passes were merged. The
    // output part is missing from this pass because it keeps no rows.
    recordings_->refresh();
    windows_->refresh();
    manual_->refresh();
    sources_->refresh();
    check_->refresh();
    output_->notify();
    recordings_->notify();
    windows_->notify();
    manual_->notify();
    sources_->notify();
    check_->notify();
    emit changed();
}

// Runs a step change against the evaluation of the latest edit, which may mean evaluating on this
// thread first. The callback must not touch the plan's inputs: the revision isn't raised here, so
// the stored plan would wrongly count as current. stepChanged comes after the refresh, so
// listeners find the rows already rebuilt, and it is left out when the step ends where it began.
void BatchHandoffSession::changeStep(const std::function<void(const bh::BatchEvaluation&)>& change) {
    if (!model_) return;
    const auto before = state_.step;
    change(currentEvaluation());
    // The step, the furthest step, the job in view and the status line are no input of the plan.
    refresh();
    if (state_.step != before) emit stepChanged();
}

// Saves the draft together with the evaluation of the latest edit, not the one last shown. The
// outcome of saving is ignored on purpose of the cast, and without a model there is nothing to
// save to.
void BatchHandoffSession::saveDraft() {
    if (model_) (void)bh::saveDraft(state_, currentEvaluation(), *model_);
}

// Works on the record found by the last refresh(). The old problem text is cleared and check_
// notified straight away, so an earlier message doesn't outlive a new attempt. The callback
// notifies again by itself, so its sentence shows even if it arrives after this method has
// returned.
void BatchHandoffSession::showResultInFolder() {
    if (!reveal_ || !exports_ || !resultRecord_) return;
    revealProblem_.clear();
    reveal_->reveal(*exports_, *resultRecord_, [this](const std::string& sentence) {
        revealProblem_ = qt::text(sentence);
        check_->notify();
    });
    check_->notify();
}

// ---- steps 1 and 5 ----

BatchOutputPart::BatchOutputPart(BatchHandoffSession& session) : QObject(&session), session_(session) {}

QString BatchOutputPart::outputMode() const {
    return qt::text(nevo::enums::toRaw(session_.state().outputMode));
}
bool BatchOutputPart::includePSD() const {
    return session_.state().includePSD;
}
// Text that doesn't parse and a value equal to the current one both end here without an edit. The
// comparison keeps a control that writes back the value it has just read from raising the revision
// and starting an evaluation. The other mode setters and the on/off setters for options follow the
// same pattern.
void BatchOutputPart::setOutputMode(const QString& raw) {
    const auto mode = parsed<bh::BatchHandoffWorkspaceMode>(raw);
    if (!mode || *mode == session_.state().outputMode) return;
    session_.state().outputMode = *mode;
    session_.edited();
}
void BatchOutputPart::setIncludePSD(bool on) {
    if (on == session_.state().includePSD) return;
    session_.state().includePSD = on;
    session_.edited();
}

// ---- step 2 ----

BatchRecordingsPart::BatchRecordingsPart(BatchHandoffSession& session)
    : QObject(&session),
      session_(session),
      libraryRows_(new RecordList<BatchLibraryRow>(
          {{"recordingId", [](const BatchLibraryRow& r) { return QVariant(r.id); }},
           {"label", [](const BatchLibraryRow& r) { return QVariant(r.label); }},
           {"detail", [](const BatchLibraryRow& r) { return QVariant(r.detail); }},
           {"identifier", [](const BatchLibraryRow& r) { return QVariant(r.identifier); }},
           {"isOn", [](const BatchLibraryRow& r) { return QVariant(r.isOn); }},
           {"isLast", [](const BatchLibraryRow& r) { return QVariant(r.isLast); }}},
          [](const BatchLibraryRow& r) { return r.id; }, this)) {}

QString BatchRecordingsPart::recordingMode() const {
    return qt::text(nevo::enums::toRaw(session_.state().recordingMode));
}
QString BatchRecordingsPart::projectTitle() const {
    const auto* model = session_.model();
    return model ? qt::text(bh::projectTitle(session_.state().selectedProjectID, model->researchProjects()))
                 : QString();
}
QVariantList BatchRecordingsPart::projectChoices() const {
    QVariantList out;
    const auto* model = session_.model();
    if (!model) return out;
    for (const auto& p : model->researchProjects())
        out.append(QVariantMap{{"id", qt::idText(p.id)},
                               {"name", qt::text(p.name)},
                               {"isOn", session_.state().selectedProjectID == p.id}});
    return out;
}
// Counts ticks by walking the library, not by taking the size of the set, so an id whose recording
// is no longer in the library isn't counted. With A, B and X ticked and a library of A, B, C and
// D, the text is "2 of 4".
QString BatchRecordingsPart::libraryTrailing() const {
    const auto* model = session_.model();
    if (!model) return {};
    std::size_t ticked = 0;
    for (const auto& r : model->recordings()) ticked += session_.state().selectedRecordingIDs.count(r.id);
    return QString::number(ticked) + QStringLiteral(" of ") + QString::number(model->recordings().size());
}
// Counts the recordings of the evaluation, whereas libraryTrailing() counts the ticks in the
// state. The two can differ, for instance after a tick whose evaluation is still running.
int BatchRecordingsPart::selectedRecordingCount() const {
    return static_cast<int>(session_.evaluation().recordings.size());
}
QStringList BatchRecordingsPart::selectedCaptions() const {
    QStringList out;
    const auto* model = session_.model();
    if (!model) return out;
    for (const auto& r : session_.evaluation().recordings)
        out.append(qt::text(bh::recordingCaption(r, model->preprocessingRuns(r.id).size())));
    return out;
}
void BatchRecordingsPart::setRecordingMode(const QString& raw) {
    const auto mode = parsed<bh::BatchRecordingSelection>(raw);
    if (!mode || *mode == session_.state().recordingMode) return;
    session_.state().recordingMode = *mode;
    session_.edited();
}
// An id that can't be read clears the choice, whereas setRecordingSelected() ignores such an id.
// There is no comparison with the current project, so choosing the same one again still evaluates.
void BatchRecordingsPart::chooseProject(const QString& id) {
    session_.state().selectedProjectID = qt::uuid(id);
    session_.edited();
}
void BatchRecordingsPart::setRecordingSelected(const QString& id, bool on) {
    const auto uuid = qt::uuid(id);
    if (!uuid) return;
    if (on)
        session_.state().selectedRecordingIDs.insert(*uuid);
    else
        session_.state().selectedRecordingIDs.erase(*uuid);
    session_.edited();
}
// Lists the whole library whatever the recording mode is, with ticks taken straight from the
// state, so a tick shows at once without waiting for the evaluation.
void BatchRecordingsPart::refresh() {
    std::vector<BatchLibraryRow> library;
    const auto& recordings = session_.model()->recordings();
    for (std::size_t i = 0; i < recordings.size(); ++i) {
        const auto& r = recordings[i];
        BatchLibraryRow row;
        row.id = qt::idText(r.id);
        row.label = qt::text(bh::batchRecordingLabel(r));
        row.detail = qt::text(bh::recordingRowDetail(r));
        row.identifier = QStringLiteral("BatchRecording-") + row.id;
        row.isOn = session_.state().selectedRecordingIDs.count(r.id) != 0;
        row.isLast = i + 1 == recordings.size();
        library.push_back(std::move(row));
    }
    libraryRows_->setRows(library);
}

// ---- step 3 ----

BatchWindowsPart::BatchWindowsPart(BatchHandoffSession& session)
    : QObject(&session),
      session_(session),
      rangeRows_(new RecordList<BatchRangeRow>(
          {{"id", [](const BatchRangeRow& r) { return QVariant(r.id); }},
           {"label", [](const BatchRangeRow& r) { return QVariant(r.label); }},
           {"summary", [](const BatchRangeRow& r) { return QVariant(r.summary); }},
           {"start", [](const BatchRangeRow& r) { return QVariant(r.start); }},
           {"end", [](const BatchRangeRow& r) { return QVariant(r.end); }},
           {"identifier", [](const BatchRangeRow& r) { return QVariant(r.identifier); }}},
          [](const BatchRangeRow& r) { return r.id; }, this)),
      savedWindowRows_(new RecordList<BatchSavedWindowRow>(
          {{"recordingId", [](const BatchSavedWindowRow& r) { return QVariant(r.recordingId); }},
           {"text", [](const BatchSavedWindowRow& r) { return QVariant(r.text); }},
           {"hasWindows", [](const BatchSavedWindowRow& r) { return QVariant(r.hasWindows); }},
           {"isLast", [](const BatchSavedWindowRow& r) { return QVariant(r.isLast); }}},
          [](const BatchSavedWindowRow& r) { return r.recordingId; }, this)) {}

QString BatchWindowsPart::windowMode() const {
    return qt::text(nevo::enums::toRaw(session_.state().windowMode));
}
QString BatchWindowsPart::windowModeTitle() const {
    // The windows step's summary once reached is the mode's title; read it from the mode alone.
    bh::BatchHandoffState reached = session_.state();
    // Only the local copy is moved to the last step, so reading the title doesn't change how far
    // the page has come.
    reached.furthestStep = BatchHandoffStep::checkGenerate;
    return qt::text(bh::stepSummary(BatchHandoffStep::windows, reached, session_.evaluation()));
}
double BatchWindowsPart::fixedStart() const {
    return session_.state().fixedStart;
}
double BatchWindowsPart::fixedEnd() const {
    return session_.state().fixedEnd;
}
double BatchWindowsPart::segmentLength() const {
    return session_.state().segmentLength;
}
double BatchWindowsPart::overlapPercent() const {
    return session_.state().overlapPercent;
}
bool BatchWindowsPart::skipExcludedWindows() const {
    return session_.state().skipExcludedWindows;
}
int BatchWindowsPart::plannedWindowCount() const {
    return static_cast<int>(session_.evaluation().plan.windows.size());
}
QString BatchWindowsPart::tailNote() const {
    return qt::text(bh::tailNote(session_.evaluation().plan.shortTailCount));
}
QString BatchWindowsPart::planTooLargeNote() const {
    return session_.evaluation().plan.tooLarge ? qt::text(bh::kBatchPlanTooLarge) : QString();
}
// The reviewedWindows mode parses as a valid value but is turned away here, so this setter can't
// select it. A state that already has that mode can still be switched to another one.
void BatchWindowsPart::setWindowMode(const QString& raw) {
    const auto mode = parsed<nevo::BatchHandoffWindowMode>(raw);
    auto& state = session_.state();
    if (!mode || *mode == state.windowMode || *mode == nevo::BatchHandoffWindowMode::reviewedWindows) return;
    state.windowMode = *mode;
    session_.edited();
}
// Start and end are stored one at a time and as given, with no check against each other. Moving a
// range from 10–20 to 30–40 start first gives 30–20 for one edit, until the end follows.
void BatchWindowsPart::setFixedStart(double v) {
    session_.state().fixedStart = v;
    session_.edited();
}
void BatchWindowsPart::setFixedEnd(double v) {
    session_.state().fixedEnd = v;
    session_.edited();
}
// Stores an entry for this recording alone, and start and end live in separate maps, so a
// recording may have one and not the other. The rows read the values through
// perRecordingStartValue() and perRecordingEndValue() instead of the maps. An unreadable id
// changes nothing and starts no evaluation.
void BatchWindowsPart::setRecordingStart(const QString& id, double v) {
    if (const auto uuid = qt::uuid(id)) {
        session_.state().perRecordingStart[*uuid] = v;
        session_.edited();
    }
}
void BatchWindowsPart::setRecordingEnd(const QString& id, double v) {
    if (const auto uuid = qt::uuid(id)) {
        session_.state().perRecordingEnd[*uuid] = v;
        session_.edited();
    }
}
void BatchWindowsPart::setSegmentLength(double v) {
    bh::commitSegmentLength(session_.state(), v);
    session_.edited();
}
// The value is converted before it is compared, so two inputs that convert to the same overlap
// count as one and the second causes no evaluation.
void BatchWindowsPart::setOverlapPercent(double v) {
    const double value = bh::wideOverlapValue(v);
    if (value == session_.state().overlapPercent) return;
    session_.state().overlapPercent = value;
    session_.edited();
}
void BatchWindowsPart::setSkipExcludedWindows(bool on) {
    if (on == session_.state().skipExcludedWindows) return;
    session_.state().skipExcludedWindows = on;
    session_.edited();
}
// Mixes two sources: which recordings appear comes from the evaluation, while the ranges come from
// the state. An edited range therefore shows at once, but a newly ticked recording gets its rows
// only when its evaluation is in.
void BatchWindowsPart::refresh() {
    const auto& state = session_.state();
    const auto& selected = session_.evaluation().recordings;
    std::vector<BatchRangeRow> ranges;
    for (const auto& r : selected) {
        BatchRangeRow row;
        row.id = qt::idText(r.id);
        row.label = qt::text(bh::batchRecordingLabel(r));
        row.summary = qt::text(bh::perRecordingRangeSummary(state, r));
        row.start = bh::perRecordingStartValue(state, r);
        row.end = bh::perRecordingEndValue(state, r);
        row.identifier = QStringLiteral("BatchRecordingRange-") + row.id;
        ranges.push_back(std::move(row));
    }
    rangeRows_->setRows(ranges);
    std::vector<BatchSavedWindowRow> saved;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        // Read from the model at each refresh, so the count follows the saved windows without a
        // new evaluation. The braces below fill the row by position, so the order of the fields in
        // BatchSavedWindowRow has to match.
        const auto n = session_.model()->savedWindows(selected[i].id).size();
        saved.push_back({qt::idText(selected[i].id), qt::text(bh::savedWindowRowText(selected[i], n)), n > 0,
                         i + 1 == selected.size()});
    }
    savedWindowRows_->setRows(saved);
}

// ---- step 3's manual windows ----

BatchManualWindowsPart::BatchManualWindowsPart(BatchHandoffSession& session)
    : QObject(&session),
      session_(session),
      manualRows_(new RecordList<BatchManualRow>(
          {{"windowId", [](const BatchManualRow& r) { return QVariant(r.key); }},
           {"label", [](const BatchManualRow& r) { return QVariant(r.label); }},
           {"detail", [](const BatchManualRow& r) { return QVariant(r.detail); }},
           {"isFirst", [](const BatchManualRow& r) { return QVariant(r.isFirst); }},
           {"isLast", [](const BatchManualRow& r) { return QVariant(r.isLast); }}},
          [](const BatchManualRow& r) { return r.key; }, this)) {}

QString BatchManualWindowsPart::manualRecordingLabel() const {
    return qt::text(bh::manualRecordingLabel(session_.state(), session_.evaluation().recordings));
}
QVariantList BatchManualWindowsPart::manualRecordingChoices() const {
    QVariantList out;
    for (const auto& r : session_.evaluation().recordings)
        out.append(QVariantMap{{"id", qt::idText(r.id)},
                               {"name", qt::text(bh::batchRecordingLabel(r))},
                               {"isOn", session_.state().manualRecordingID == r.id}});
    return out;
}
QString BatchManualWindowsPart::manualLabel() const {
    return qt::text(session_.state().manualLabel);
}
double BatchManualWindowsPart::manualStart() const {
    return session_.state().manualStart;
}
double BatchManualWindowsPart::manualEnd() const {
    return session_.state().manualEnd;
}
bool BatchManualWindowsPart::canAddManualWindow() const {
    return bh::canAddManualWindow(session_.state());
}
void BatchManualWindowsPart::chooseManualRecording(const QString& id) {
    session_.state().manualRecordingID = qt::uuid(id);
    session_.edited();
}
void BatchManualWindowsPart::setManualLabel(const QString& text) {
    session_.state().manualLabel = qt::stdText(text);
    session_.edited();
}
void BatchManualWindowsPart::setManualStart(double v) {
    session_.state().manualStart = v;
    session_.edited();
}
void BatchManualWindowsPart::setManualEnd(double v) {
    session_.state().manualEnd = v;
    session_.edited();
}
// Checks the condition again, as the call may come when the page's button is out of date. The
// blocking evaluation is used because the new window takes its recordings and common channels from
// it, and those must match the latest edit. The reference e is finished with before edited(),
// which may replace the evaluation.
void BatchManualWindowsPart::addManualWindow() {
    if (!session_.model() || !bh::canAddManualWindow(session_.state())) return;
    const auto& e = session_.currentEvaluation();
    bh::addManualWindow(session_.state(), e.recordings, e.commonChannels, *session_.model());
    session_.edited();
}
// The position is an index into the state's manual windows, which refresh() lists in the same
// order. Negative values must be stopped before the cast: -1 would turn into the largest
// std::size_t. The upper end is left to the bh function. Moving down and deleting work the same
// way.
void BatchManualWindowsPart::moveManualWindowUp(int position) {
    if (position < 0) return;
    bh::moveManualWindowUp(session_.state(), static_cast<std::size_t>(position));
    session_.edited();
}
void BatchManualWindowsPart::moveManualWindowDown(int position) {
    if (position < 0) return;
    bh::moveManualWindowDown(session_.state(), static_cast<std::size_t>(position));
    session_.edited();
}
void BatchManualWindowsPart::deleteManualWindow(int position) {
    if (position < 0) return;
    bh::deleteManualWindow(session_.state(), static_cast<std::size_t>(position));
    session_.edited();
}
// Reads the state and not the evaluation, so an added, moved or deleted window shows in the
// refresh of the same edit. The flags mark the ends of the list; a single window is both first and
// last.
void BatchManualWindowsPart::refresh() {
    const auto& windows = session_.state().manualWindows;
    std::vector<BatchManualRow> manual;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const auto& w = windows[i];
        BatchManualRow row;
        // The key tells the list which row is which, so it has to be filled: a window without a
        // windowId falls back to the text of its id.
        row.key = qt::text(w.windowId.empty() ? w.id.text() : w.windowId);
        row.label = qt::text(w.windowLabel);
        row.detail = qt::text(bh::manualWindowDetail(w));
        row.isFirst = i == 0;
        row.isLast = i + 1 == windows.size();
        manual.push_back(std::move(row));
    }
    manualRows_->setRows(manual);
}

// ---- step 4 ----

BatchSourcesPart::BatchSourcesPart(BatchHandoffSession& session)
    : QObject(&session),
      session_(session),
      runRows_(new RecordList<BatchRunRow>(
          {{"recordingId", [](const BatchRunRow& r) { return QVariant(r.recording); }},
           {"label", [](const BatchRunRow& r) { return QVariant(r.label); }},
           {"value", [](const BatchRunRow& r) { return QVariant(r.value); }},
           {"identifier", [](const BatchRunRow& r) { return QVariant(r.identifier); }},
           {"isLast", [](const BatchRunRow& r) { return QVariant(r.isLast); }},
           {"choices", [](const BatchRunRow& r) { return QVariant(r.choices); }}},
          [](const BatchRunRow& r) { return r.recordingId; }, this)),
      channelCards_(new RecordList<BatchChannelCardRow>(
          {{"recordingId", [](const BatchChannelCardRow& r) { return QVariant(r.recording); }},
           {"title", [](const BatchChannelCardRow& r) { return QVariant(r.title); }},
           {"summary", [](const BatchChannelCardRow& r) { return QVariant(r.summary); }},
           {"identifier", [](const BatchChannelCardRow& r) { return QVariant(r.identifier); }},
           {"chips", [](const BatchChannelCardRow& r) { return QVariant(r.chips); }}},
          [](const BatchChannelCardRow& r) { return r.recordingId; }, this)) {}

QString BatchSourcesPart::sourceMode() const {
    return qt::text(nevo::enums::toRaw(session_.state().sourceMode));
}
QString BatchSourcesPart::channelMode() const {
    return qt::text(nevo::enums::toRaw(session_.state().channelMode));
}
QString BatchSourcesPart::commonChannelsText() const {
    return qt::text(bh::commonChannelsText(session_.evaluation().commonChannels));
}
// Recordings without a note are skipped, so the list may be shorter than the selection and its
// positions don't match those of the recordings.
QStringList BatchSourcesPart::unitNotes() const {
    QStringList out;
    for (const auto& r : session_.evaluation().recordings)
        if (const auto note = nevo::analysispages::nonVoltageChannelsNote(r, r.anonymizedRecordingId))
            out.append(qt::text(*note));
    return out;
}
void BatchSourcesPart::setSourceMode(const QString& raw) {
    const auto mode = parsed<nevo::BatchHandoffSourceMode>(raw);
    if (!mode || *mode == session_.state().sourceMode) return;
    session_.state().sourceMode = *mode;
    session_.edited();
}
// A run id that can't be read, such as text that is no id at all, removes the recording's entry,
// leaving it without a specific run. An unreadable recording id, in contrast, changes nothing.
void BatchSourcesPart::chooseRun(const QUuid& recordingId, const QString& runId) {
    const auto recording = qt::uuid(recordingId);
    if (!recording) return;
    if (const auto run = qt::uuid(runId))
        session_.state().specificRunIDs[*recording] = *run;
    else
        session_.state().specificRunIDs.erase(*recording);
    session_.edited();
}
void BatchSourcesPart::setChannelMode(const QString& raw) {
    const auto mode = parsed<nevo::BatchHandoffChannelMode>(raw);
    if (!mode || *mode == session_.state().channelMode) return;
    session_.state().channelMode = *mode;
    session_.edited();
}
void BatchSourcesPart::setChannelSelected(const QUuid& recordingId, int index, bool on) {
    if (const auto recording = qt::uuid(recordingId)) {
        bh::setChannelSelected(session_.state(), *recording, index, on);
        session_.edited();
    }
}
// Builds one run row and one channel card for each recording of the evaluation. Both carry the
// recording's id twice: as text for the row key and the identifiers, and as the QUuid that
// chooseRun() and setChannelSelected() expect back from the page.
void BatchSourcesPart::refresh() {
    const auto& state = session_.state();
    const auto& e = session_.evaluation();
    const auto& selected = e.recordings;
    std::vector<BatchRunRow> runs;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        const auto& r = selected[i];
        const auto recordingRuns = session_.model()->preprocessingRuns(r.id);
        BatchRunRow row;
        for (const auto& run : recordingRuns)
            row.choices.append(QVariantMap{{"id", qt::idText(run.id)}, {"name", qt::text(run.name)}});
        row.recordingId = qt::idText(r.id);
        row.recording = qt::quuid(r.id);
        row.label = qt::text(r.anonymizedRecordingId + " run");
        row.value = qt::text(bh::specificRunLabel(state, r, recordingRuns));
        row.identifier = QStringLiteral("BatchRun-") + row.recordingId;
        row.isLast = i + 1 == selected.size();
        runs.push_back(std::move(row));
    }
    runRows_->setRows(runs);
    std::vector<BatchChannelCardRow> cards;
    for (const auto& r : selected) {
        BatchChannelCardRow card;
        card.recordingId = qt::idText(r.id);
        card.recording = qt::quuid(r.id);
        // Only valid voltage channels get a chip. Each carries the channel's own index, not its
        // place in the list, because setChannelSelected() takes that index; leaving out other
        // channels can make the two differ. Channel 3 gets an identifier ending in "-3" even if it
        // is the second chip.
        for (const auto& c : bh::validVoltageChannels(r))
            card.chips.append(QVariantMap{
                {"index", static_cast<qlonglong>(c.index)},
                {"label", qt::text(c.label)},
                {"detail", qt::text(bh::channelChipDetail(r, c))},
                {"isOn", bh::isChannelSelected(state, r.id, c.index)},
                {"identifier", QStringLiteral("BatchChannel-%1-%2").arg(card.recordingId).arg(c.index)}});
        // Taken from channelIndexes(), which is also given the common channels, and not from
        // counting the chips that are on. Keep the two apart when changing either.
        const auto count = bh::channelIndexes(state, r, e.commonChannels).size();
        card.title = qt::text(r.anonymizedRecordingId);
        card.summary = QString::number(count) + QStringLiteral(" selected");
        card.identifier = QStringLiteral("BatchRecordingChannels-") + card.recordingId;
        cards.push_back(std::move(card));
    }
    channelCards_->setRows(cards);
}

// ---- step 6 ----

BatchCheckPart::BatchCheckPart(BatchHandoffSession& session)
    : QObject(&session),
      session_(session),
      checkFacts_(FactList::make(this)),
      issueRows_(new RecordList<BatchIssueRow>(
          {{"message", [](const BatchIssueRow& r) { return QVariant(r.message); }},
           {"isBlocking", [](const BatchIssueRow& r) { return QVariant(r.isBlocking); }}},
          [](const BatchIssueRow& r) { return r.key; }, this)),
      resultCounts_(FactList::make(this)) {}

// Asks whether any batch worker is running, not whether the selected job is, so the line can show
// while a finished job is in view.
QString BatchCheckPart::generatingLine() const {
    const auto* model = session_.model();
    return model && model->isAnyBatchWorkerRunning() ? qt::text(bh::generatingText(session_.state()))
                                                     : QString();
}
QString BatchCheckPart::statusText() const {
    const auto* model = session_.model();
    return model ? qt::text(bh::jobStatusText(session_.state(), *model)) : QString();
}
bool BatchCheckPart::hasResult() const {
    return session_.resultRecord().has_value();
}
// Asks only for an export record id on the job and at least one project. Unlike hasResult(), it
// doesn't require the saved file to be available.
bool BatchCheckPart::hasResultProjects() const {
    const auto* j = session_.job();
    const auto* model = session_.model();
    return model && j && j->exportRecordId && !model->researchProjects().empty();
}
QString BatchCheckPart::resultProjectLabel() const {
    const auto* model = session_.model();
    return model ? qt::text(bh::projectTitle(session_.state().resultProjectID, model->researchProjects()))
                 : QString();
}
QVariantList BatchCheckPart::resultProjectChoices() const {
    QVariantList out;
    const auto* model = session_.model();
    if (!model) return out;
    for (const auto& p : model->researchProjects())
        out.append(QVariantMap{{"id", qt::idText(p.id)},
                               {"name", qt::text(p.name)},
                               {"isOn", session_.state().resultProjectID == p.id}});
    return out;
}
bool BatchCheckPart::canAddToProject() const {
    return session_.state().resultProjectID.has_value();
}
QString BatchCheckPart::revealProblem() const {
    return session_.revealProblem();
}
// The result project is no input of the plan, so this refreshes without raising the revision. An
// unreadable id clears the choice, and canAddToProject() is then false.
void BatchCheckPart::chooseResultProject(const QString& id) {
    session_.state().resultProjectID = qt::uuid(id);
    session_.refresh();
}
void BatchCheckPart::addToProject() {
    // The model needs no check of its own here, because job() returns null without one.
    if (const auto* j = session_.job()) bh::addResultToProject(session_.state(), *j, *session_.model());
}
void BatchCheckPart::showInFolder() {
    session_.showResultInFolder();
}
void BatchCheckPart::openInWorkspace() {
    if (auto* workspace = session_.workspace()) workspace->showHomeSection(QStringLiteral("Workspace"));
}
void BatchCheckPart::refresh() {
    const auto& e = session_.evaluation();
    const bool complete = session_.state().outputMode == bh::BatchHandoffWorkspaceMode::ultimatePackage;
    // Numbers the rows by their position and flags the last one. Both lists below use it, so
    // inserting a fact shifts the ids of those after it.
    const auto facts = [](std::vector<std::pair<const char*, QString>> pairs) {
        std::vector<FactRow> rows;
        for (std::size_t i = 0; i < pairs.size(); ++i)
            rows.push_back({static_cast<int>(i), QString::fromUtf8(pairs[i].first), pairs[i].second,
                            i + 1 == pairs.size()});
        return rows;
    };
    // The warnings counted are the notes shown below: the windows with warnings and the warnings
    // of the batch as a whole (mixed sample rates), which belong to no window.
    std::int64_t batchWarnings = 0;
    // Only warnings that name neither a recording nor a window are added to warningCount. With a
    // warningCount of 3 and one mixed sample rate warning for the whole batch, the page shows 4.
    // Dropping either test would add warnings that belong to a recording or window.
    for (const auto& issue : e.preflight.issues)
        if (issue.severity == nevo::BatchHandoffIssueSeverity::warning && !issue.recordingId &&
            !issue.windowId)
            ++batchWarnings;
    checkFacts_->setRows(
        facts({{"Ready", QString::number(e.preflight.readyCount)},
               {"Warnings", QString::number(e.preflight.warningCount + batchWarnings)},
               {"Blocked", QString::number(e.preflight.blockedCount)},
               {"Skipped by exclusion policy", QString::number(e.plan.skippedCount)},
               {"What will be created", complete ? QStringLiteral("Generate Complete Handoffs")
                                                 : QStringLiteral("Export Batch Setup")},
               {"Saved result name", complete ? QStringLiteral("Ultimate Research Handoff Package")
                                              : QStringLiteral("Research Handoff Package")}}));

    std::vector<BatchIssueRow> issues;
    std::map<QString, int> seen;
    // Issues bring no id, so the key is made of recording, window and message. Repeats get a
    // number, since the list needs to tell equal issues apart: three identical ones become key,
    // key#1 and key#2. The first keeps the plain key, so it stays the same row when a repeat
    // appears or goes.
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

    // Stays empty when no job is selected, and setting the empty rows clears the counts of a job
    // shown before.
    std::vector<FactRow> counts;
    if (const auto* j = session_.job()) {
        const auto s = bh::jobSummary(*j);
        counts = facts({{"Generated", QString::number(s.generated)},
                        {"Skipped", QString::number(s.skipped)},
                        {"Failed", QString::number(s.failed)},
                        {"Cancelled", QString::number(s.cancelled)}});
    }
    resultCounts_->setRows(counts);
}

#include "moc_BatchHandoffSession.cpp"
