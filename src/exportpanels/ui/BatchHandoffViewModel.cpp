/*
 * Puts the wide page's step rail, footer and job panel over one BatchHandoffSession, whose state,
 * model and evaluation the three parts share. When the session emits changed, sessionChanged()
 * rebuilds the step and child rows and then sends the parts' notices, and the getters read the
 * session afresh. Step moves and Generate go through changeStep(), which hands them the evaluation
 * of the current revision; choosing a job or running its action ends in refresh(). The getters use
 * the evaluation delivered last, possibly of an older revision, so canContinue() and
 * generateEnabled() also test isEvaluating().
 */
#include "exportpanels/ui/BatchHandoffViewModel.h"

#include <QDateTime>
#include <QLocale>
#include <QVariantMap>

#include "kit/ui/QtConversions.h"

namespace bh = nevo::exportpanels::batch;
namespace qt = nevo::qt;
using bh::BatchHandoffStep;

namespace {

// Whole seconds since the epoch become a QDateTime in the system's time zone; any fraction of a
// second is dropped, which the short formats below do not need.
QDateTime localTime(const nevo::Timestamp& time) {
    return QDateTime::fromSecsSinceEpoch(time.unixSeconds());
}

}  // namespace

// ---- the page ----

BatchHandoffViewModel::BatchHandoffViewModel(QObject* parent)
    : QObject(parent),
      session_(new BatchHandoffSession(this)),
      steps_(new BatchStepsPart(*this)),
      footer_(new BatchFooterPart(*this)),
      job_(new BatchJobPart(*this)) {
    // The parts call page.session() while they are constructed, so session_ has to be initialised
    // before them. Only changed gets a handler here; the other two session signals are passed on
    // as the page's own.
    connect(session_, &BatchHandoffSession::changed, this, &BatchHandoffViewModel::sessionChanged);
    connect(session_, &BatchHandoffSession::stepChanged, this, &BatchHandoffViewModel::stepChanged);
    connect(session_, &BatchHandoffSession::folderRevealed, this, &BatchHandoffViewModel::folderRevealed);
}

BatchHandoffViewModel::~BatchHandoffViewModel() = default;

void BatchHandoffViewModel::setApplication(std::shared_ptr<bh::BatchHandoffModel> model,
                                           std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> exports,
                                           std::shared_ptr<nevo::Executor> executor) {
    session_->setApplication(std::move(model), std::move(exports), std::move(executor));
}

void BatchHandoffViewModel::setWorkspace(WorkspaceWindowModel* workspace) {
    // Setting the same workspace again is a no-op, so inputsChanged() goes out only for a
    // different pointer.
    if (session_->workspace() == workspace) return;
    session_->setWorkspace(workspace);
    emit inputsChanged();
}

// The row lists are rebuilt before any notice goes out, so whoever reacts to a notice finds rows
// and values of the same state. The footer has no rows and needs only its notice; the page's own
// notice comes last.
void BatchHandoffViewModel::sessionChanged() {
    steps_->refresh();
    job_->refresh();
    steps_->notify();
    footer_->notify();
    job_->notify();
    notices_.emitChanged();
}

// Maps the layout chosen for this width to the string the page compares against. singleColumn
// leaves the switch and shares the final return, which is also the fallback for a value outside
// the enum.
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
    session_->saveDraft();
}

// ---- the steps ----

BatchStepsPart::BatchStepsPart(BatchHandoffViewModel& page)
    : QObject(&page),
      session_(page.session()),
      stepRows_(new RecordList<BatchStepRow>(
          {{"number", [](const BatchStepRow& r) { return QVariant(r.number); }},
           {"title", [](const BatchStepRow& r) { return QVariant(r.title); }},
           {"summary", [](const BatchStepRow& r) { return QVariant(r.summary); }},
           {"current", [](const BatchStepRow& r) { return QVariant(r.current); }},
           {"enabled", [](const BatchStepRow& r) { return QVariant(r.enabled); }},
           {"done", [](const BatchStepRow& r) { return QVariant(r.done); }},
           {"accessibilityLabel", [](const BatchStepRow& r) { return QVariant(r.accessibilityLabel); }},
           {"accessibilityValue", [](const BatchStepRow& r) { return QVariant(r.accessibilityValue); }},
           {"identifier", [](const BatchStepRow& r) { return QVariant(r.identifier); }}},
          [](const BatchStepRow& r) { return QString::number(r.number); }, this)) {}

QString BatchStepsPart::subtitle() const {
    return qt::text(bh::panelSubtitle(session_.state()));
}
// Zero-based, unlike the row numbers and the argument of goToStep(), which start at 1.
int BatchStepsPart::step() const {
    return static_cast<int>(session_.state().step);
}
QString BatchStepsPart::stepTitle() const {
    return qt::text(bh::stepTitle(session_.state().step));
}
QString BatchStepsPart::stepCounter() const {
    // The first step has the value 0 and reads "1 / 6". The total is fixed text here, while
    // goToStep() takes its limit from kBatchHandoffStepCount, so the two have to be kept in
    // agreement.
    return QString::number(step() + 1) + QStringLiteral(" / 6");
}
QString BatchStepsPart::stepIndicatorLabel() const {
    return qt::text(bh::stepIndicatorLabel(session_.state()));
}
// Takes the one-based number of a step row: 3 becomes the step with value 2. Numbers outside 1 to
// kBatchHandoffStepCount are ignored before the cast, so no invalid enum value reaches the state.
void BatchStepsPart::goToStep(int number) {
    if (number < 1 || number > bh::kBatchHandoffStepCount) return;
    session_.changeStep([&](const bh::BatchEvaluation& e) {
        bh::goToStep(session_.state(), static_cast<BatchHandoffStep>(number - 1), e, *session_.model());
    });
}
void BatchStepsPart::back() {
    session_.changeStep([&](const bh::BatchEvaluation&) { bh::stepBack(session_.state()); });
}
void BatchStepsPart::next() {
    session_.changeStep([&](const bh::BatchEvaluation& e) {
        // Completeness is tested again with the evaluation passed in, because canContinue() may
        // have been read before the latest edit. An incomplete step leaves the state as it is.
        if (bh::isStepComplete(session_.state().step, session_.state(), e))
            bh::stepForward(session_.state(), e, *session_.model());
    });
}
void BatchStepsPart::refresh() {
    std::vector<BatchStepRow> rows;
    // Reads the last delivered evaluation instead of forcing a new one, so a refresh stays cheap;
    // the rows are set again on the refresh that follows a newer result. The braces below fill
    // BatchStepRow by position, in the struct's member order and not in the order of the roles
    // above.
    for (const auto& row : bh::stepRows(session_.state(), session_.evaluation()))
        rows.push_back({row.number, qt::text(row.title), qt::text(row.summary),
                        qt::text(row.accessibilityLabel), qt::text(row.accessibilityValue),
                        qt::text(row.identifier), row.current, row.enabled, row.done});
    stepRows_->setRows(rows);
}

// ---- the footer ----

BatchFooterPart::BatchFooterPart(BatchHandoffViewModel& page) : QObject(&page), session_(page.session()) {}

QString BatchFooterPart::footerNote() const {
    return qt::text(bh::footerNote(session_.state()));
}
bool BatchFooterPart::canContinue() const {
    const auto& state = session_.state();
    // ready() is tested separately because isEvaluating() only compares two revision counters,
    // both initialised to 0, and says nothing about whether there is a model. The last step,
    // checkGenerate, has no Continue.
    return session_.ready() && !session_.isEvaluating() && state.step != BatchHandoffStep::checkGenerate &&
           bh::isStepComplete(state.step, state, session_.evaluation());
}
bool BatchFooterPart::isGenerating() const {
    return session_.model() && session_.model()->isAnyBatchWorkerRunning();
}
QString BatchFooterPart::generateTitle() const {
    return qt::text(bh::generateButtonTitle(session_.state(), session_.evaluation()));
}
// Besides a current evaluation that allows generating, this needs the model to have no batch
// worker running, so the button stays off while isGenerating() is true.
bool BatchFooterPart::generateEnabled() const {
    return session_.ready() && !session_.isEvaluating() && !isGenerating() &&
           bh::canGenerate(session_.state(), session_.evaluation());
}
QString BatchFooterPart::generateSymbol() const {
    return qt::text(bh::generateSymbol(session_.state()));
}
QString BatchFooterPart::generateIdentifier() const {
    return qt::text(bh::generateIdentifier(session_.state()));
}
void BatchFooterPart::generate() {
    // Runs inside changeStep() so that the job is made from the plan of the current revision, even
    // if the background evaluation has not arrived yet. The return value is dropped on purpose.
    session_.changeStep(
        [&](const bh::BatchEvaluation& e) { (void)bh::generate(session_.state(), e, *session_.model()); });
}
void BatchFooterPart::cancelGeneration() {
    if (session_.model()) bh::cancelGeneration(*session_.model());
}

// ---- the job panel ----

BatchJobPart::BatchJobPart(BatchHandoffViewModel& page)
    : QObject(&page),
      session_(page.session()),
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

bool BatchJobPart::hasJob() const {
    return session_.job() != nullptr;
}
QString BatchJobPart::jobId() const {
    const auto* j = session_.job();
    return j ? qt::idText(j->id) : QString();
}
QString BatchJobPart::jobStatusLine() const {
    const auto* model = session_.model();
    return hasJob() && model ? qt::text(bh::jobStatusText(session_.state(), *model)) : QString();
}
double BatchJobPart::jobProgress() const {
    const auto* j = session_.job();
    return j ? bh::jobProgress(*j) : 0.0;
}
bool BatchJobPart::showsJobHistory() const {
    // The history appears from two jobs on; with a single job there is nothing to choose between.
    return session_.model() && session_.model()->batchJobs().size() >= 2;
}
QString BatchJobPart::jobHistoryLabel() const {
    const auto* j = session_.job();
    if (!j) return {};
    const QLocale locale;
    const QDateTime time = localTime(j->createdAt);
    return locale.toString(time.date(), QLocale::ShortFormat) + QStringLiteral(", ") +
           locale.toString(time.time(), QLocale::ShortFormat);
}
QVariantList BatchJobPart::jobHistory() const {
    QVariantList out;
    const auto* model = session_.model();
    if (!model) return out;
    const QLocale locale;
    // The job in view is the chosen one or else the newest, so an entry is marked isOn even when
    // the user has picked none.
    const auto* shown = session_.job();
    for (const auto& j : model->batchJobs()) {
        const QDateTime time = localTime(j.createdAt);
        out.append(QVariantMap{{"id", qt::idText(j.id)},
                               {"text", locale.toString(time, QLocale::ShortFormat) + QStringLiteral(" | ") +
                                            qt::text(bh::jobStatusRawValue(j.status))},
                               {"isOn", shown && shown->id == j.id}});
    }
    return out;
}
// Describes the job's one button as a map. Without a job, or when the action is none, the result
// is an invalid QVariant, which QML sees as undefined. A button can be present but disabled, since
// enabled is passed through separately from the kind.
QVariant BatchJobPart::jobAction() const {
    const auto* j = session_.job();
    if (!j) return {};
    const auto choice = bh::jobAction(bh::BatchJobLayout::wide, *j, *session_.model());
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
// Counts the windows the job was asked for, not its items, so it agrees with the number of rows
// refresh() builds, including windows that have no item yet.
int BatchJobPart::childCount() const {
    const auto* j = session_.job();
    return j ? static_cast<int>(j->request.windowDefinitions.size()) : 0;
}
QString BatchJobPart::leavingNote() const {
    return qt::text(bh::leavingPageNote());
}
void BatchJobPart::chooseJob(const QString& id) {
    // The job in view is not an input of the plan, so refresh() is enough and no new evaluation is
    // started.
    session_.state().selectedJobID = qt::uuid(id);
    session_.refresh();
}
void BatchJobPart::runJobAction() {
    const auto* j = session_.job();
    if (!j) return;
    auto& model = *session_.model();
    // The action is worked out again at the click, with the same layout as jobAction(), so a job
    // that has moved on since the button was drawn gets its present action, or nothing if that is
    // disabled. The refresh below runs in both cases.
    if (const auto [action, enabled] = bh::jobAction(bh::BatchJobLayout::wide, *j, model); enabled)
        bh::runJobAction(action, *j, model);
    session_.refresh();
}
// Builds one row for each window definition in the job's request, in request order, and fills in
// the outcome from the matching item.
void BatchJobPart::refresh() {
    std::vector<BatchChildRow> children;
    if (const auto* j = session_.job()) {
        const auto& windows = j->request.windowDefinitions;
        children.reserve(windows.size());
        for (std::size_t i = 0; i < windows.size(); ++i) {
            const auto& w = windows[i];
            BatchChildRow row;
            // The recording and the window id together form the key, the same pair the item search
            // below compares, so equal window ids in two recordings still give separate rows.
            row.key = qt::idText(w.recordingId) + '|' + qt::text(w.windowId);
            row.title = qt::text(w.recordingAnonymizedId + " | " + w.windowLabel);
            row.status = qt::text(bh::childStatusText(*j, w));
            row.statusIdentifier = QStringLiteral("BatchChildStatus-") + qt::text(w.windowId);
            row.range = qt::text(bh::childRangeText(w));
            // The first item with both ids supplies the results. If none matches, path, checksum
            // and warnings stay empty while title, status and range are still shown.
            for (const auto& item : j->items)
                if (item.recordingId == w.recordingId && item.windowId == w.windowId) {
                    row.path = qt::text(item.bundleRelativePath);
                    // The checksum is optional; without one the row's text stays empty rather than
                    // showing a bare label.
                    if (item.checksum) row.checksum = qt::text("Manifest SHA-256: " + *item.checksum);
                    row.warnings = qt::textList(item.warnings);
                    break;
                }
            row.isLast = i + 1 == windows.size();
            children.push_back(std::move(row));
        }
    }
    // Outside the test for a job, so that with no job in view an empty list replaces the rows of
    // the previous one.
    childRows_->setRows(children);
}

#include "moc_BatchHandoffViewModel.cpp"
